// Widget views: building from the model (hooks, blocker, fonts, layouts),
// lazy building spread over calls, the child tree (updates, ids, removal),
// touches passed down in local coordinates through the valid area and the
// full-screen blocker, reloading, destruction with its tweens; then geometry,
// colour, drawing transforms and tweens of the view and its subtree.
#include "framework/ui/widgets/KSWidgetView.h"

#include "audio/AudioRecorder.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/PlatformSoundManager.h"
#include "framework/display/EasingCurves.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "support/UITestScene.h"
#include "support/WidgetTestViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using zbrtest::EventLog;
using zbrtest::Marker;
using zbrtest::RecordingTouchable;
using zbrtest::TestModel;
using zbrtest::TestView;
using zobrin::EngineUtils;
using zobrin::KSWidgetView;
using zobrin::Tweener;

class KSWidgetViewTest : public zbrtest::UITestScene {
protected:
    // Views are destroyed before the base scene is torn down. They write to the log while dying,
    // which works because the log is a member of the fixture and outlives this call.
    void TearDown() override {
        for (TestView* view : m_views) view->Destroy();
        m_views.clear();
        UITestScene::TearDown();
    }
    // A top-level view destroyed at the end of the test.
    TestView* Make(const std::string& id) {
        auto* view = new TestView(id, &log);
        m_views.push_back(view);
        return view;
    }
    // A child for AddWidget; its parent destroys it.
    TestView* Child(const std::string& id) { return new TestView(id, &log); }
    TestModel* Model(const std::string& name = "model") { return new TestModel(&log, name); }
    // Entries are compared as whole strings, so "Lobby init" does not match a longer line that
    // merely contains it.
    size_t Count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    // A test that destroys a view itself must call this first, otherwise TearDown would destroy
    // the same view a second time.
    void Forget(TestView* view) {
        m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    }

    // Views and models of a test share this one log, so the order of events between different
    // objects can be checked as well as their number.
    EventLog log;

private:
    std::vector<TestView*> m_views;
};

// ---- Building ----

TEST_F(KSWidgetViewTest, InitialisationRunsTheModelHookFontsLayoutsAndThenInitCompleted) {
    TestView* view = Make("Inbox");
    EXPECT_EQ(view->getName(), "Inbox");
    EXPECT_TRUE(view->GetinitLoadCompletedStatus());
    TestModel* model = Model();
    model->AddLayout(zbrtest::kWidgetLayoutA, 1);
    model->fontConfigFile = zbrtest::kWidgetFontConfig;
    model->fontConfigCustomPath = "/downloads";
    view->initWithModel(model);
    // The model's hook comes first and the view's completion hook last. Loading the fonts and the
    // layout adds no entries of its own.
    EXPECT_EQ(log, (EventLog{"model loaded", "Inbox init"}));
    EXPECT_EQ(view->GetModel<TestModel>(), model);
    EXPECT_EQ(view->GetFontConfigFileName(), zbrtest::kWidgetFontConfig);
    EXPECT_EQ(view->GetFontConfigFileCustomPath(), "/downloads");
    ASSERT_NE(view->GetCustomFontVOFromConfig("Title"), nullptr);
    EXPECT_EQ(view->GetCustomFontVOFromConfig(""), nullptr);

    // The label styled by the configuration, and the marker, are in the display list.
    auto* title = view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Title");
    EXPECT_NE(view->GetLayoutObjectByName<Marker>("Icon"), nullptr);
    EXPECT_EQ(view->getNumberOfChildren(), 2);
}

TEST_F(KSWidgetViewTest, LabelsComeOnlyFromAFontManagerThatKnowsTheName) {
    TestView* view = Make("Bare");
    zobrin::layoutData entry;
    entry.name = "Title";
    entry.w = 100;
    entry.h = 20;
    // No font manager has been set at this point, so both loaders return null and nothing joins
    // the display list.
    EXPECT_EQ(view->LoadLabelFromConfig<zobrin::KSBMFontLabel>("x", nullptr, entry), nullptr);
    EXPECT_EQ(view->LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("x", nullptr, entry), nullptr);
    EXPECT_EQ(view->GetCustomFontVOFromConfig("Title"), nullptr);
    EXPECT_EQ(view->GetFontConfigFileName(), "");
    EXPECT_EQ(view->GetFontConfigFileCustomPath(), "");

    // A shared manager is used but not owned.
    zobrin::PlatformFontAssetManager shared;
    shared.LoadFontConfigFile(zbrtest::kWidgetFontConfig, "");
    // The manager stays the property of the test. The view must let go of it before the local
    // variable goes out of scope, since the view itself lives on until TearDown.
    view->SetPlatformFontAssetManager(&shared);
    zobrin::KSBMFontLabel* label = view->LoadLabelFromConfig<zobrin::KSBMFontLabel>("Hi", nullptr, entry);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Hi");
    // LoadLabelFromConfig only creates the label. It is not in the display list, so the view will
    // not destroy it and the caller has to, as on the next line.
    EXPECT_EQ(view->getNumberOfChildren(), 0);
    label->Destroy();
    // With a manager in place the name still decides: the configuration has no style called
    // "Unstyled", so no label is made.
    entry.name = "Unstyled";
    EXPECT_EQ(view->LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("x", nullptr, entry), nullptr);

    // Loading a configuration of its own replaces the shared one, which survives.
    view->LoadFontConfig(zbrtest::kWidgetFontConfig, "");
    EXPECT_NE(view->GetPlatformFontAssetManager(), &shared);
    // Going back to the shared manager drops the view's own one. The shared one still knows its
    // configuration file, so it was neither deleted nor reloaded.
    view->SetPlatformFontAssetManager(&shared);
    EXPECT_EQ(view->GetPlatformFontAssetManager(), &shared);
    EXPECT_EQ(shared.getFontConfigFile(), zbrtest::kWidgetFontConfig);
    view->SetPlatformFontAssetManager(nullptr);
}

TEST_F(KSWidgetViewTest, SoundConfigurationIsLoadedIntoAManagerOfItsOwn) {
    TestView* view = Make("Loud");
    EXPECT_EQ(view->GetSoundManager(), nullptr);
    view->LoadSoundConfig(zbrtest::kWidgetSoundConfig, "");
    ASSERT_NE(view->GetSoundManager(), nullptr);
    EXPECT_NE(view->GetSoundManager()->GetCustomSoundVOFromConfig("tap"), nullptr);
    // Loading a second time must leave a usable manager behind, not a null one.
    view->LoadSoundConfig(zbrtest::kWidgetSoundConfig, "");
    EXPECT_NE(view->GetSoundManager(), nullptr);
}

// The first call builds the view plus a and b, the second c and d, and the third e. The call that
// finds nothing left to build after its work returns true, and further calls return true without
// running the init hook again.
TEST_F(KSWidgetViewTest, LazyBuildingWithAModelTakesTheViewAndTwoChildrenPerCall) {
    TestView* view = Make("Lobby");
    // The children are added from e to a, so a build order of a, b, c shows that the ids decide
    // and not the order of adding.
    for (const char* id : {"e", "d", "c", "b", "a"}) {
        TestView* child = Child(id);
        // Each child is made lazy before it is added. Otherwise it would already count as complete
        // and the calls below would have nothing to build.
        child->LazyInitWithModel(Model(std::string(id) + "-model"));
        view->AddWidget(child);
    }
    view->LazyInitWithModel(Model());
    EXPECT_FALSE(view->GetinitLoadCompletedStatus());
    // Adding children has logged their load hooks, so the log is emptied to make the model's load
    // the first entry of the build.
    log.clear();

    // Collects the ids of the finished children in alphabetical order, so the progress after each
    // call can be compared as one short string.
    auto built = [view]() {
        std::string ids;
        for (const char* id : {"a", "b", "c", "d", "e"})
            if (view->GetWidget(id)->GetinitLoadCompletedStatus()) ids += id;
        return ids;
    };
    EXPECT_FALSE(view->LazyLoadInUpdate());
    EXPECT_TRUE(view->GetinitLoadCompletedStatus());
    EXPECT_EQ(built(), "ab");
    EXPECT_EQ(log.front(), "model loaded");
    EXPECT_FALSE(view->LazyLoadInUpdate());
    EXPECT_EQ(built(), "abcd");
    EXPECT_TRUE(view->LazyLoadInUpdate());
    EXPECT_EQ(built(), "abcde");
    EXPECT_TRUE(view->LazyLoadInUpdate());
    EXPECT_EQ(Count("Lobby init"), 1u);
}

// Without a model the order is reversed: the children come first, one per call, and the view is
// completed last. Five children therefore take five calls that return false, the fifth included,
// and the sixth call completes the view and returns true.
TEST_F(KSWidgetViewTest, LazyBuildingWithoutAModelTakesOneChildPerCall) {
    TestView* view = Make("Strip");
    for (const char* id : {"1", "2", "3", "4", "5"}) {
        TestView* child = Child(id);
        child->LazyInitWithModel(nullptr);
        view->AddWidget(child);
    }
    view->LazyInitWithModel(nullptr);
    for (int call = 1; call <= 5; ++call) {
        EXPECT_FALSE(view->LazyLoadInUpdate()) << call;
        EXPECT_FALSE(view->GetinitLoadCompletedStatus()) << call;
        EXPECT_TRUE(view->GetWidget(std::to_string(call))->GetinitLoadCompletedStatus()) << call;
    }
    EXPECT_TRUE(view->LazyLoadInUpdate());
    EXPECT_TRUE(view->GetinitLoadCompletedStatus());
}

// The middle view has no model while the one below it has, so the build must pass through a level
// with nothing of its own to load and still reach the grandchild.
TEST_F(KSWidgetViewTest, LazyLoadBuildsTheWholeSubtreeAtOnce) {
    TestView* view = Make("Tree");
    TestView* child = Child("child");
    TestView* grandchild = Child("grandchild");
    grandchild->LazyInitWithModel(Model("grandchild-model"));
    child->AddWidget(grandchild);
    child->LazyInitWithModel(nullptr);
    view->AddWidget(child);
    view->LazyInitWithModel(Model());
    view->LazyLoad();
    EXPECT_TRUE(view->GetinitLoadCompletedStatus());
    EXPECT_TRUE(child->GetinitLoadCompletedStatus());
    EXPECT_TRUE(grandchild->GetinitLoadCompletedStatus());
    EXPECT_EQ(Count("grandchild init"), 1u);
    // A view that was never made lazy just reports itself complete.
    TestView* plain = Make("Plain");
    plain->LazyLoad();
    EXPECT_TRUE(plain->LazyLoadInUpdate());
}

// ---- Child widgets ----

TEST_F(KSWidgetViewTest, UpdatesReachChildrenInIdOrderBeforeTheParentAndNotBeforeItIsBuilt) {
    TestView* view = Make("Hud");
    view->AddWidget(Child("b"));
    view->AddWidget(Child("a"));
    // The children are complete from the start and only the parent is lazy. The silence that
    // follows shows that an unbuilt parent holds back the updates of its whole subtree.
    view->LazyInitWithModel(Model());
    log.clear();
    view->UpdateWidgets();
    view->NotifyUIUpdate();
    EXPECT_TRUE(log.empty());
    view->LazyLoad();
    log.clear();
    view->UpdateWidgets();
    // The children were added as b, a but update as a, b, and the parent comes after both.
    EXPECT_EQ(log, (EventLog{"a update", "b update", "Hud update"}));
}

// The walk over the children must survive changes to the child list made by their own update
// hooks. In the log, b is destroyed before its turn and gets no update, c goes right after its own
// update, and the parent's update still runs last.
TEST_F(KSWidgetViewTest, AChildMayRemoveItselfOrASiblingDuringTheUpdate) {
    TestView* view = Make("Board");
    TestView* a = Child("a");
    TestView* b = Child("b");
    TestView* c = Child("c");
    for (TestView* child : {a, b, c}) view->AddWidget(child);
    // a removes b (not yet updated); c removes itself.
    a->onUpdate = [view, b]() { view->RemoveWidget(b); };
    c->onUpdate = [view, c]() { view->RemoveWidget(c); };
    log.clear();
    view->UpdateWidgets();
    EXPECT_EQ(log, (EventLog{"a update", "b unload", "b deleted", "c update", "c unload", "c deleted",
                             "Board update"}));
    EXPECT_EQ(view->GetWidget("b"), nullptr);
    // Only a is left of the three children.
    EXPECT_EQ(view->getNumberOfChildren(), 1);
}

// A child's world origin is the parent's world origin plus the parent's own origin: 100 + 10 = 110
// and 200 + 20 = 220. The load hook is the last entry, and the child sits at the highest index, so
// it is drawn over what was there before.
TEST_F(KSWidgetViewTest, AddingAChildGivesItTheWorldOriginAndLoadsItOnTop) {
    SetHD(false);
    TestView* view = Make("Parent");
    view->SetWorldOrigin(100, 200);
    view->SetOrigin(10, 20);
    TestView* child = Child("child");
    view->AddWidget(child);
    EXPECT_EQ(child->GetWorldOriginX(), 110);
    EXPECT_EQ(child->GetWorldOriginY(), 220);
    EXPECT_EQ(log.back(), "child load");
    EXPECT_EQ(view->GetWidget("child"), child);
    EXPECT_EQ(view->GetWidget("nobody"), nullptr);
    EXPECT_EQ(view->getIndexOfDisplayChild(child), view->getNumberOfChildren() - 1);
    // Not in the touch list until asked.
    EXPECT_EQ(view->GetZBRInteractionHandler(), nullptr);
}

TEST_F(KSWidgetViewTest, ASecondChildWithTheSameIdHidesTheFirstFromLookupsButNotFromDrawing) {
    TestView* view = Make("Dup");
    TestView* first = Child("x");
    TestView* second = Child("x");
    view->AddWidget(first);
    view->AddWidget(second);
    EXPECT_EQ(view->GetWidget("x"), second);
    // The id lookup holds one view per id and the later one wins, while the display list keeps
    // both. Removing the hidden view must therefore compare pointers and not just ids, or the
    // second view would lose its entry.
    EXPECT_EQ(view->getNumberOfChildren(), 2);
    // Removing the hidden first one leaves the second indexed.
    view->RemoveWidget(first);
    EXPECT_EQ(view->GetWidget("x"), second);
    EXPECT_EQ(view->getNumberOfChildren(), 1);
}

TEST_F(KSWidgetViewTest, RemovingAChildDestroysItWithItsModelOrAfterTheTouchInProgress) {
    TestView* view = Make("Host");
    TestView* child = Child("child");
    child->initWithModel(Model("child-model"));
    view->AddWidget(child);
    // The child is put in the touch list as well, because removal has to clear it from there too.
    // A leftover entry would point to a deleted view.
    view->AddToInteractiveList(child);
    log.clear();
    view->RemoveWidget(child);
    // The view's unload and destructor come first and the model follows, so the view can still use
    // its model while it unloads.
    EXPECT_EQ(log,
              (EventLog{"child unload", "child deleted", "child-model unloaded", "child-model deleted"}));
    EXPECT_TRUE(view->GetZBRInteractionHandler()->GetInteractionList().empty());

    // During a touch the child stays drawn until the touch-up has been dispatched.
    zobrin::ZBRScreenManager* manager = EngineUtils::GetInstance()->screenManager;
    ASSERT_NE(manager, nullptr);
    TestView* late = Child("late");
    view->AddWidget(late);
    log.clear();
    // The touch lands far outside every view. It only has to put the screen manager into the state
    // of a touch in progress.
    manager->HandleTouchAtX(-1000, -1000);
    // Removal during a touch works in two steps. The id lookup forgets the child at once, but the
    // child stays in the display list and alive until the touch ends. This keeps objects valid
    // while a touch may still be on its way through them.
    view->RemoveWidget(late);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(view->GetWidget("late"), nullptr);
    EXPECT_EQ(view->getNumberOfChildren(), 1);
    manager->HandleTouchEndAtX(-1000, -1000);
    EXPECT_EQ(log, (EventLog{"late unload", "late deleted"}));
    EXPECT_EQ(view->getNumberOfChildren(), 0);
}

TEST_F(KSWidgetViewTest, ReloadRebuildsTheLayoutsWithoutInitCompletedAndForgetsTheOldObjects) {
    TestView* view = Make("Store");
    TestModel* model = Model();
    model->AddLayout(zbrtest::kWidgetLayoutB, 1);
    view->initWithModel(model);
    view->AddWidget(Child("tab"));
    RecordingTouchable button;
    // The button belongs to the test and not to the view. A reload takes it out of the touch list
    // but does not destroy it, so the owner has to register it again.
    view->AddToInteractiveList(&button);
    Marker* old = view->GetLayoutObjectByName<Marker>("Badge");
    ASSERT_NE(old, nullptr);
    log.clear();
    EXPECT_TRUE(view->ReloadView());
    // Child widgets go first, then the old layout objects, then the reload hook runs. "Store init"
    // is absent, so code that must run after a reload belongs in the reload hook.
    EXPECT_EQ(log, (EventLog{"tab unload", "tab deleted", "Badge destroyed", "Store reloaded"}));
    EXPECT_EQ(view->GetWidget("tab"), nullptr);
    EXPECT_TRUE(view->GetZBRInteractionHandler()->GetInteractionList().empty());
    // The list of created names grows over both loads, so the two names of the layout appear
    // twice.
    EXPECT_EQ(view->created, (std::vector<std::string>{"Badge", "Unstyled", "Badge", "Unstyled"}));
    // Only the marker counts as an object: "Unstyled" is requested but has no style in this view,
    // so nothing is made for it.
    EXPECT_EQ(view->GetLayoutObjectCount(), 1);
    // The object has to be looked up again after a reload. Comparing it with the old pointer would
    // prove nothing, because freed memory may be handed out again at the same address.
    Marker* fresh = view->GetLayoutObjectByName<Marker>("Badge");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(view->getNumberOfChildren(), 1);
}

// The popup dies after one of its ten frames, with position and scale tweens still running. The
// other view's tween shows that removal is limited to the destroyed view: it finishes its five
// frames and reaches 90 degrees.
TEST_F(KSWidgetViewTest, DestructionRemovesTheViewsTweensSoNoneReachesItAfterwards) {
    TestView* view = Make("Popup");
    view->TweenWidgetViewTo("EaseNone", 10, engine::Point{0, 0}, engine::Point{50, 50});
    view->TweenProportionalScaleTo(0, 0, "EaseNone", 10, 1, 2);
    TestView* other = Make("Other");
    other->TweenRotateBy(0, 0, "EaseNone", 5, 90, 0);
    Tweener::UpdateTweens();
    // The view is destroyed by hand below, so TearDown must no longer know it.
    Forget(view);
    view->Destroy();
    // Under the address sanitizer a step reaching the destroyed view would fail here.
    for (int frame = 0; frame < 20; ++frame) Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(other->GetRotation(), 90);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

// ---- Touch ----

TEST_F(KSWidgetViewTest, TouchesPassDownTheSubtreeInLocalCoordinates) {
    SetHD(true);
    TestView* view = Make("Screen");
    view->SetOrigin(100, 50);
    TestView* child = Child("child");
    child->SetOrigin(10, 5);
    view->AddWidget(child);
    view->AddToInteractiveList(child);
    RecordingTouchable button;
    child->AddToInteractiveList(&button);

    EXPECT_TRUE(view->HandleTouchAtX(130, 80));
    EXPECT_TRUE(view->HandleTouchMoveAtX(131, 81));
    EXPECT_TRUE(view->HandleTouchEndAtX(132, 82));
    ASSERT_EQ(button.touches.size(), 3u);
    EXPECT_EQ(button.touches[0].kind, "down");
    EXPECT_EQ(button.touches[0].x, 20);
    EXPECT_EQ(button.touches[0].y, 25);
    EXPECT_EQ(button.touches[2].kind, "up");
    EXPECT_EQ(button.touches[2].x, 22);
}

TEST_F(KSWidgetViewTest, DisabledViewsAndViewsWithoutATouchListTakeNoTouch) {
    TestView* empty = Make("Empty");
    EXPECT_FALSE(empty->HandleTouchAtX(0, 0));
    EXPECT_FALSE(empty->HandleTouchMoveAtX(0, 0));
    EXPECT_FALSE(empty->HandleTouchEndAtX(0, 0));
    // Adding null still creates the interaction handler, and removing null is accepted. The view
    // goes from having no handler to having an empty list.
    empty->AddToInteractiveList(nullptr);
    ASSERT_NE(empty->GetZBRInteractionHandler(), nullptr);
    empty->RemoveFromInteractiveList(nullptr);

    TestView* view = Make("Buttons");
    RecordingTouchable button;
    view->AddToInteractiveList(&button);
    // Disabling reaches the entries of the list as well as the view, so the button changes its own
    // flag, and enabling switches both back.
    view->DisableTouch();
    EXPECT_FALSE(button.enabled);
    EXPECT_FALSE(view->HandleTouchAtX(1, 1));
    EXPECT_FALSE(view->HandleTouchEndAtX(1, 1));
    EXPECT_TRUE(button.touches.empty());
    view->EnableTouch();
    EXPECT_TRUE(button.enabled);
    EXPECT_TRUE(view->HandleTouchAtX(1, 1));
    view->RemoveFromInteractiveList(&button);
    EXPECT_FALSE(view->HandleTouchAtX(1, 1));
}

// Tapped is passed as a KSWidgetView::TouchCallback, a more general member pointer type, hence the
// casts below. Calling it through that type is valid only on an object that really is a
// TapCounter.
class TapCounter : public RecordingTouchable {
public:
    void Tapped() { ++taps; }
    int taps = 0;
};

TEST_F(KSWidgetViewTest, OnlyTouchesInsideTheValidAreaReachTheTouchList) {
    TestView* view = Make("Image");
    view->SetOrigin(20, 30);
    RecordingTouchable button;
    view->AddToInteractiveList(&button);
    TapCounter target;
    // The area is given in the view's own coordinates, so the origin (20, 30) is subtracted before
    // the test: 170 - 20 = 150 lies outside a width of 100, while 70 - 20 = 50 lies inside.
    view->SetValidTouchArea(0, 0, 100, 50, &target,
                            static_cast<KSWidgetView::TouchCallback>(&TapCounter::Tapped));
    EXPECT_FALSE(view->HandleTouchAtX(170, 40));  // local (150, 10)
    EXPECT_TRUE(button.touches.empty());
    EXPECT_TRUE(view->HandleTouchAtX(70, 40));  // local (50, 10)
    ASSERT_EQ(button.touches.size(), 1u);
    EXPECT_EQ(button.touches[0].x, 50);
    // A touch-down inside the area reaches the list but does not call the target. The callback
    // belongs to the touch-up, and an up outside the area does not call it either.
    EXPECT_EQ(target.taps, 0);
    EXPECT_TRUE(view->HandleTouchEndAtX(70, 40));
    EXPECT_EQ(target.taps, 1);
    EXPECT_FALSE(view->HandleTouchEndAtX(170, 40));
    EXPECT_EQ(target.taps, 1);

    // A later call moves the area and keeps the first target.
    TapCounter ignored;
    view->SetValidTouchArea(100, 0, 100, 50, &ignored,
                            static_cast<KSWidgetView::TouchCallback>(&TapCounter::Tapped));
    // Local x 150 missed the first area from 0 to 100 but falls into the new one from 100 to 200.
    // The tap goes to the first target, so a later call cannot be used to change who is told.
    EXPECT_TRUE(view->HandleTouchEndAtX(170, 40));
    EXPECT_EQ(target.taps, 2);
    EXPECT_EQ(ignored.taps, 0);
    // The valid area makes no sound.
    for (const auto& call : engine::hosttest::audioCalls()) EXPECT_NE(call.action, "playEffect");
}

TEST_F(KSWidgetViewTest, TheFullScreenBlockerTakesEveryTouchOnTheScreen) {
    SetHD(false);
    EngineUtils* utils = EngineUtils::GetInstance();
    TestView* view = Make("Inventory");
    view->SetWorldOrigin(40, 10);
    view->SetOrigin(60, 20);
    TestModel* model = Model();
    model->fullScreenTouchBlocker = true;
    view->initWithModel(model);
    RecordingTouchable button;
    view->AddToInteractiveList(&button);
    // The area is set with neither target nor callback, so it only limits touches and the up
    // inside it has nobody to call.
    view->SetValidTouchArea(0, 0, 100, 100, nullptr, nullptr);

    // Screen corners in the parent's coordinates: the view's world is 40, 10 away.
    const int left = -40, bottom = -10;
    // With a design area of 480 by 320 the far corner is at (440, 310) in the parent's
    // coordinates. Both corners must be taken, so the edges of the screen belong to the blocker.
    const int right = left + utils->designWidth, top = bottom + utils->designHeight;
    log.clear();
    EXPECT_TRUE(view->HandleTouchAtX(left, bottom));
    EXPECT_TRUE(view->HandleTouchAtX(right, top));
    EXPECT_TRUE(view->HandleTouchAtX(70, 30));  // inside the valid area too
    EXPECT_TRUE(view->HandleTouchEndAtX(70, 30));
    // The point (70, 30) is local (10, 10), inside the valid area, yet the button gets nothing:
    // the blocker takes the touch before the touch list sees it.
    EXPECT_TRUE(button.touches.empty());
    // Three downs and one up leave a single entry, so the hook does not run for every touch the
    // blocker takes.
    EXPECT_EQ(log, (EventLog{"Inventory invalid"}));
    // Off the screen nothing takes it.
    EXPECT_FALSE(view->HandleTouchAtX(right + 5, top));
}

// ---- Geometry, colour, drawing and tweens ----

TEST_F(KSWidgetViewTest, OriginsReachTheSubtreeAndDoubleForDrawingOnHD) {
    SetHD(true);
    TestView* view = Make("Root");
    view->SetWorldOrigin(3, 4);
    view->SetOrigin(10, 20);
    // The draw origin is the view's own origin doubled for HD, 10 to 20 and 20 to 40, without the
    // world origin. World coordinates stay in points and add all parts: 3 + 10 + 5 = 18 and 4 + 20
    // + 5 = 29.
    EXPECT_EQ(view->GetDrawOriginX(), 20);
    EXPECT_EQ(view->GetDrawOriginY(), 40);
    EXPECT_EQ(view->GetWorldCoordinateX(5), 18);
    EXPECT_EQ(view->GetWorldCoordinateY(5), 29);
    TestView* child = Child("child");
    child->SetOrigin(1, 2);
    TestView* grandchild = Child("grandchild");
    // The grandchild is attached before the child has a parent, so adding the child to the root
    // must pass the world origin down more than one level.
    child->AddWidget(grandchild);
    view->AddWidget(child);
    // A world origin leaves out the view's own origin. The child gets 3 + 10 = 13 and only the
    // grandchild includes the child's 1, giving 14.
    EXPECT_EQ(child->GetWorldOriginX(), 13);
    EXPECT_EQ(grandchild->GetWorldOriginX(), 14);
    // Moving the root moves every world origin below it.
    view->SetOrigin(30, 20);
    EXPECT_EQ(child->GetWorldOriginX(), 33);
    EXPECT_EQ(grandchild->GetWorldOriginX(), 34);
    EXPECT_EQ(grandchild->GetWorldOriginY(), 26);
    EXPECT_FLOAT_EQ(view->GetOrigin().x, 30);
}

TEST_F(KSWidgetViewTest, CentresAndLayoutPlacementTruncate) {
    TestView* view = Make("Box");
    zobrin::layoutData entry;
    entry.name = "Box-entry";
    entry.x = 100;
    entry.y = 50;
    entry.w = 62;  // 31 points
    entry.h = 41;
    view->InitWithLayoutData(entry);
    EXPECT_EQ(view->getName(), "Box-entry");
    // Layout sizes are halved to points and cut to whole numbers: 62 / 2 = 31, and 41 / 2 = 20.5
    // becomes 20.
    EXPECT_EQ(view->GetWidth(), 31);
    EXPECT_EQ(view->GetHeight(), 20);
    // The origin is worked out from the uncut size and truncated at the end, so 84.5 becomes 84
    // and 39.75 becomes 39.
    EXPECT_FLOAT_EQ(view->GetOrigin().x, 84);  // 100 - 15.5
    EXPECT_FLOAT_EQ(view->GetOrigin().y, 39);  // 50 - 10.25
    EXPECT_FLOAT_EQ(view->GetCenterX(), 99);   // 84 + 31 / 2
    view->SetCenterX(100);
    // Setting a centre subtracts half the whole-number size, itself truncated: 100 - 31 / 2 = 100
    // - 15 = 85, and for the height 100 - 20 / 2 = 90.
    EXPECT_FLOAT_EQ(view->GetOrigin().x, 85);
    view->SetCenterY(100);
    EXPECT_FLOAT_EQ(view->GetOrigin().y, 90);
}

// Hiding a view also disables the entries of its touch list and showing it enables them again, so
// visibility and touch cannot be set independently through this call.
TEST_F(KSWidgetViewTest, VisibilityAlsoSwitchesTouches) {
    TestView* view = Make("Tab");
    RecordingTouchable button;
    view->AddToInteractiveList(&button);
    view->SetVisibility(false);
    EXPECT_FALSE(view->GetVisibility());
    EXPECT_FALSE(button.enabled);
    EXPECT_FALSE(view->HandleTouchAtX(0, 0));
    view->SetVisibility(true);
    EXPECT_TRUE(button.enabled);
    EXPECT_TRUE(view->HandleTouchAtX(0, 0));
}

TEST_F(KSWidgetViewTest, ColourAndAlphaReachTheWholeTree) {
    TestView* view = Make("Tinted");
    TestModel* model = Model();
    model->AddLayout(zbrtest::kWidgetLayoutB, 1);
    view->initWithModel(model);
    TestView* child = Child("child");
    TestModel* childModel = Model("child-model");
    childModel->AddLayout(zbrtest::kWidgetLayoutB, 1);
    child->initWithModel(childModel);
    view->AddWidget(child);
    // The colour replaces that of the children and of the layout objects at both levels. SetAlpha
    // then changes the fourth component down the tree and keeps the red of 0.5.
    view->SetColor(0.5f, 0.25f, 1, 0.75f);
    EXPECT_FLOAT_EQ(view->GetColor().g, 0.25f);
    EXPECT_FLOAT_EQ(child->GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(child->GetLayoutObjectByName<Marker>("Badge")->colour.b, 1);
    EXPECT_FLOAT_EQ(view->GetLayoutObjectByName<Marker>("Badge")->colour.a, 0.75f);
    view->SetAlpha(0.1f);
    EXPECT_FLOAT_EQ(view->GetColor().a, 0.1f);
    EXPECT_FLOAT_EQ(view->GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(child->GetColor().a, 0.1f);
}

class DrawTest : public KSWidgetViewTest {
protected:
    // A view at origin (10, 20) holding the "WidgetB" layout, with a child at (5, 5) holding it too.
    void Build() {
        SetHD(false);
        view = Make("Drawn");
        TestModel* model = Model();
        model->AddLayout(zbrtest::kWidgetLayoutB, 1);
        view->initWithModel(model);
        view->SetOrigin(10, 20);
        child = Child("child");
        TestModel* childModel = Model("child-model");
        childModel->AddLayout(zbrtest::kWidgetLayoutB, 1);
        child->initWithModel(childModel);
        child->SetOrigin(5, 5);
        view->AddWidget(child);
        marker = view->GetLayoutObjectByName<Marker>("Badge");
        childMarker = child->GetLayoutObjectByName<Marker>("Badge");
        // A failed ASSERT only returns from the function it stands in, which must return void. It
        // ends Build here and not the test that called it.
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(childMarker, nullptr);
    }
    // Runs a local point of the marker through the matrix it was drawn under. The tolerance
    // absorbs the rounding of rotations, and the point is printed to show which check failed.
    static void ExpectAt(const Marker* m, float x, float y, engine::Point expected) {
        engine::Point p = m->Transformed(x, y);
        EXPECT_NEAR(p.x, expected.x, 1e-3) << x << ", " << y;
        EXPECT_NEAR(p.y, expected.y, 1e-3) << x << ", " << y;
    }
    TestView* view = nullptr;
    TestView* child = nullptr;
    Marker* marker = nullptr;
    Marker* childMarker = nullptr;
};

TEST_F(DrawTest, TheDisplayListDrawsUnderTheViewsOriginAndChildrenUnderTheirsOnTop) {
    Build();
    view->Draw();
    EXPECT_EQ(marker->draws, 1);
    EXPECT_EQ(childMarker->draws, 1);
    ExpectAt(marker, 0, 0, {10, 20});
    // The child's origin adds to the view's: 10 + 5 = 15 and 20 + 5 = 25.
    ExpectAt(childMarker, 0, 0, {15, 25});
    // A depth of 1 after drawing means that every matrix pushed on the way was popped again.
    EXPECT_EQ(engine::matrixDepth(engine::MatrixMode::ModelView), 1);
}

TEST_F(DrawTest, ScaleAndRotationApplyAboutTheirPoints) {
    Build();
    // Scale 2 about (10, 20): the origin stays, local (1, 0) doubles.
    view->SetWidgetScale(10, 20, 2, 2);
    view->Draw();
    ExpectAt(marker, 0, 0, {10, 20});
    // Local (1, 0) is first moved to (11, 20) by the origin and then scaled about (10, 20): 10 +
    // (11 - 10) * 2 = 12. The scale point is thus given in the parent's space and not in the
    // view's.
    ExpectAt(marker, 1, 0, {12, 20});
    EXPECT_FLOAT_EQ(view->GetScaleFromCenter(), 2);

    // 90 degrees about (10, 20), no scale: local (1, 0) goes up.
    view->SetWidgetScale(0, 0, 1, 1);
    view->SetRotation(90, 10, 20);
    view->Draw();
    // The point starts at (11, 20), one to the right of the pivot, and a quarter turn puts it one
    // above, at (10, 21).
    ExpectAt(marker, 1, 0, {10, 21});
    EXPECT_EQ(view->GetRotationCenterX(), 10);

    // The centre forms use drawOrigin + size.
    view->SetRotation(45);
    // The view has no size of its own in this test, so the draw origin plus the size is just 10.
    EXPECT_EQ(view->GetRotationCenterX(), 10);
    view->SetScaleFromCenter(3);
    EXPECT_FLOAT_EQ(view->GetScalePoint().x, 10);
    EXPECT_FLOAT_EQ(view->GetScaleX(), 3);
}

TEST_F(DrawTest, ParallaxLayersFollowTheCameraLess) {
    Build();
    SetHD(true);
    // Build set the origin with HD off. It is set again after the switch so that the draw origin
    // is doubled to (20, 40).
    view->SetOrigin(10, 20);
    // The layer number divides the camera offset, so a higher layer moves less. The negative
    // camera y of -5 points adds to the position: 40 + 5 = 45.
    view->setObjectLayer(2);
    EngineUtils::GetInstance()->setCameraX(10.7f);
    EngineUtils::GetInstance()->setCameraY(-5);
    view->Draw();
    // Drawing origin (20, 40) less trunc(trunc(10.7 * 2) / 2) = 10 and trunc(-10 / 2) = -5.
    ExpectAt(marker, 0, 0, {10, 45});
}

TEST_F(DrawTest, HiddenViewsDrawNothingAndPushNoMatrix) {
    Build();
    view->SetVisibility(false);
    // Starts a fresh recording, so work from building the scene is not mixed with the hidden
    // passes.
    gl::hosttest::BeginFrame();
    view->Draw();
    view->PostDraw();
    EXPECT_EQ(marker->draws, 0);
    EXPECT_EQ(childMarker->draws, 0);
    EXPECT_EQ(view->postDraws, 0);
    // A hidden child alone is skipped.
    view->SetVisibility(true);
    child->SetVisibility(false);
    view->Draw();
    EXPECT_EQ(marker->draws, 1);
    EXPECT_EQ(childMarker->draws, 0);
}

TEST_F(DrawTest, PostDrawAppliesTheSameTransformWithoutTheDisplayList) {
    Build();
    view->SetWidgetScale(0, 0, 2, 2);
    // PostDraw is a pass of its own that sets up the transform again. Draw has not run here, and
    // the marker's count stays at 0 because this pass leaves out the display list.
    view->PostDraw();
    EXPECT_EQ(view->postDraws, 1);
    EXPECT_EQ(marker->draws, 0);
    EXPECT_FLOAT_EQ(view->postDrawMatrix.m[12], 20);  // origin 10 scaled by 2
    EXPECT_FLOAT_EQ(view->postDrawMatrix.m[0], 2);
    EXPECT_EQ(engine::matrixDepth(engine::MatrixMode::ModelView), 1);
}

TEST_F(KSWidgetViewTest, PositionTweensMoveTheOriginAxisByAxis) {
    SetHD(false);
    TestView* view = Make("Slide");
    // Start and end are equal on both axes, so no tween is made and the flag stays off. A flag set
    // here would have no tween to clear it.
    view->TweenWidgetViewTo("EaseNone", 4, engine::Point{0, 0}, engine::Point{0, 0});
    EXPECT_FALSE(view->getTweeningWidget());
    EXPECT_FALSE(Tweener::IsTweenerActive());

    // Only x changes, so y gets no tween, although both points have a y of 7.
    view->TweenWidgetViewTo("EaseNone", 4, engine::Point{0, 7}, engine::Point{40, 7});
    EXPECT_TRUE(view->getTweeningWidget());
    for (int frame = 0; frame < 10; ++frame) Tweener::UpdateTweens();
    EXPECT_FALSE(view->getTweeningWidget());
    EXPECT_FLOAT_EQ(view->GetOrigin().x, 40);
    ASSERT_FALSE(view->tweenSteps.empty());
    // A step carries the value of the axis it moves and 0 for the other. The last x value is the
    // target 40 itself and not the distance of one frame.
    for (const auto& step : view->tweenSteps) EXPECT_EQ(step.second, 0.0);
    EXPECT_DOUBLE_EQ(view->tweenSteps.back().first, 40);

    // Both axes: two tweens.
    view->tweenSteps.clear();
    view->TweenWidgetViewTo("EaseNone", 2, engine::Point{40, 7}, engine::Point{0, 17});
    Tweener::UpdateTweens();
    bool sawY = false;
    // An entry with x 0 and a y other than 0 can only come from the tween of the y axis, so
    // finding one proves that the second tween exists.
    for (const auto& step : view->tweenSteps) sawY = sawY || (step.first == 0.0 && step.second != 0.0);
    EXPECT_TRUE(sawY);
    for (int frame = 0; frame < 5; ++frame) Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(view->GetOrigin().x, 0);
    EXPECT_FLOAT_EQ(view->GetOrigin().y, 17);
}

TEST_F(KSWidgetViewTest, ScaleTweensSetTheirPointAndReportTheEnd) {
    struct Case {
        // The kind picks the tween call, and sx and sy are the scales expected at its end: the
        // axis that is not tweened stays at 1.
        int kind;  // 0 x, 1 y, 2 both
        float sx, sy;
    } cases[] = {{0, 2, 1}, {1, 1, 2}, {2, 2, 2}};
    for (const Case& c : cases) {
        TestView* view = Make("Scale" + std::to_string(c.kind));
        if (c.kind == 0) view->TweenXScaleTo(5, 6, "EaseOutQuad", 3, 1, 2);
        if (c.kind == 1) view->TweenYScaleTo(5, 6, "EaseOutQuad", 3, 1, 2);
        if (c.kind == 2) view->TweenProportionalScaleTo(5, 6, "EaseOutQuad", 3, 1, 2);
        EXPECT_TRUE(view->getTweeningWidgetScale());
        EXPECT_FLOAT_EQ(view->GetScalePoint().x, 5);
        EXPECT_FLOAT_EQ(view->GetScalePoint().y, 6);
        // Six updates for a tween of three frames, so the extra ones also show that nothing
        // happens after the end.
        for (int frame = 0; frame < 6; ++frame) Tweener::UpdateTweens();
        EXPECT_FALSE(view->getTweeningWidgetScale());
        EXPECT_FLOAT_EQ(view->GetScaleX(), c.sx) << c.kind;
        EXPECT_FLOAT_EQ(view->GetScaleY(), c.sy) << c.kind;
        // The end is reported once per call, also for the proportional form, which changes two
        // axes. The kind in the view's id keeps the three cases apart in the shared log.
        EXPECT_EQ(Count(view->GetWidgetId() + " scaled"), 1u);
    }
}

TEST_F(KSWidgetViewTest, RotationTweensStartAfterTheirDelayFromTheCurrentAngle) {
    TestView* view = Make("Wheel");
    view->SetRotation(30, 0, 0);
    view->TweenRotateBy(7, 8, "EaseNone", 3, 90, 5);
    EXPECT_TRUE(view->getTweeningWidgetRotation());
    // The rotation centre is set by the call itself and does not wait for the delay, and the flag
    // is already on as well.
    EXPECT_EQ(view->GetRotationCenterX(), 7);
    // These five updates are used up by the delay of 5, so the angle is still 30. The three frames
    // that follow add 90 to it, which gives 120.
    for (int frame = 0; frame < 5; ++frame) Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(view->GetRotation(), 30);
    for (int frame = 0; frame < 10; ++frame) Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(view->GetRotation(), 120);
    EXPECT_FALSE(view->getTweeningWidgetRotation());

    // Without a delay it starts at once.
    view->TweenRotateBy(0, 0, "EaseNone", 2, -120, 0);
    Tweener::UpdateTweens();
    // A single update has already changed the angle, so no frame was spent waiting. The turn of
    // -120 then brings 120 back to 0.
    EXPECT_LT(view->GetRotation(), 120);
    for (int frame = 0; frame < 5; ++frame) Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(view->GetRotation(), 0);
}

TEST_F(KSWidgetViewTest, RotationTweensHandTheirCurveParameterToTheCurve) {
    TestView* view = Make("Dial");
    view->TweenRotateBy(0, 0, "EaseInOutBack", 10, 100, 0, 0.48f);
    Tweener::UpdateTweens();
    // The expected value is the curve at frame 1 of 10, from 0 over a change of 100, with 0.48 as
    // its last argument.
    EXPECT_FLOAT_EQ(view->GetRotation(), static_cast<float>(zobrin::easeInOutBack(1, 0, 100, 10, 0.48f)));
    // With a parameter of 0 the curve gives another value at this frame, so the check above would
    // fail if the parameter were lost on the way.
    EXPECT_NE(view->GetRotation(), static_cast<float>(zobrin::easeInOutBack(1, 0, 100, 10, 0)));
    for (int frame = 0; frame < 10; ++frame) Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(view->GetRotation(), 100);
    EXPECT_FALSE(view->getTweeningWidgetRotation());
}

TEST_F(KSWidgetViewTest, TweensPlayedOutAtTheEngineLimitLeaveNoFlagSet) {
    TestView* filler = Make("Filler");
    // Fills every tween slot with tweens of 100 frames, long enough that none becomes free during
    // the test.
    for (int i = 0; i < Tweener::kMaxTweens; ++i)
        Tweener::AddTween("EaseNone", 0, 1, 100, filler, nullptr, nullptr, 0);
    TestView* view = Make("Late");
    view->TweenWidgetViewTo("EaseNone", 10, engine::Point{0, 0}, engine::Point{30, 0});
    // No update has run, yet the view is already at its target of 30: without a free slot the
    // tween is played out inside the call. The flag must end up off, because no later step would
    // ever clear it.
    EXPECT_FALSE(view->getTweeningWidget());
    EXPECT_FLOAT_EQ(view->GetOrigin().x, 30);
    view->TweenProportionalScaleTo(0, 0, "EaseNone", 10, 1, 3);
    EXPECT_FALSE(view->getTweeningWidgetScale());
    // The delay of 3 is skipped too, and the angle is 45 as soon as the call returns.
    view->TweenRotateBy(0, 0, "EaseNone", 10, 45, 3);
    EXPECT_FALSE(view->getTweeningWidgetRotation());
    EXPECT_FLOAT_EQ(view->GetRotation(), 45);
    // The tween list is shared by all tests, so the fillers are removed before they can take slots
    // from the next one.
    Tweener::RemoveAllTweens();
}

}  // namespace
