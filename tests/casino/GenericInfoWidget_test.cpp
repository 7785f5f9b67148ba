// The generic info widget: buttons by their layout type closing the hosting
// popup (continue then its event, contact us, Facebook connect, play), the
// reconnect that reloads once without closing, labels from the font
// configuration (the bet value with separators), the coin icon, the
// "BetUnlock" analytics and events, the unload event, and the web-game views
// hidden while a model exists.
#include "casino/GenericInfoWidget.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/GenericInfoWidgetModel.h"
#include "engine/LogCapture.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/data/KSMachineVO.h"
#include "java/JavaSideControl.h"

#include "support/AnalyticsTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zobrin::GenericInfoWidget;
using zobrin::GenericInfoWidgetModel;

// The packaged asset and the model's fontConfigFile both use this name; if the two differed, the
// widget would look for a font configuration that was never packaged.
constexpr const char* kFontConfig = "InfoTestFontConfig.json";

// Counts the closes, and how many hub events had been raised at each.
class TestParent : public zobrin::KSWidgetViewParent {
public:
    // Nothing is really closed, so a test can tap several buttons of one view in a row. The stored
    // number is the length of the hub's event list at that moment: 0 means the close came before
    // any event, 1 means one event was already out. With no list attached it stores 0.
    void TriggerClose() override { eventsAtClose.push_back(events ? events->size() : 0); }
    void DisableCloseButton() override {}
    std::vector<size_t> eventsAtClose;
    // Borrowed from the fixture's delegate and set in SetUp.
    const std::vector<std::string>* events = nullptr;
};

// Button positions of the fixture layout, by type.
struct ButtonAt {
    // The type serves twice: as the second field of the layout entry and as the key by which
    // TapButton finds the spot to touch.
    const char* type;
    int x;
};
// The places lie 60 apart on one row, so that a tap is meant for a single button. ShareBtn is the
// odd one out: it goes into the layout like the others, but the widget is expected to build
// nothing for it.
const ButtonAt kButtonPlaces[] = {{"ContinueBtn", 40},   {"TryAgainBtn", 100}, {"ContactUs", 160},
                                  {"FBConnectBtn", 220}, {"PlayBtn", 280},     {"ReconnectBtn", 340},
                                  {"ShareBtn", 400}};
constexpr int kButtonY = 40;

class GenericInfoWidgetTest : public zbrtest::SysPopupTest {
protected:
    // The base fixture has to run first, because the lines after it use its delegate and folders.
    // The layout is packaged before any widget is built, since Make initialises the view from it
    // at once.
    void SetUp() override {
        SysPopupTest::SetUp();
        parent.events = &delegate->events;
        // Two traps are laid here. Footer is a label for which the model sets no text, and Gem is
        // an icon that must not be taken for the coin. The four labels share the name "Label" and
        // the two icons the name "Icon", so only the second field tells them apart.
        std::vector<zbrtest::LayoutEntry> entries{
            {"Label", "Title", 200, 250, 300, 40},
            {"Label", "Message", 200, 200, 300, 40},
            {"Label", "BetValue", 200, 150, 300, 40},
            {"Label", "Footer", 200, 120, 300, 40},
            {"Icon", "Coin", 100, 150},
            {"Icon", "Gem", 300, 150},
        };
        // The cast is required: place.x is not a constant, and brace initialisation refuses to
        // narrow a run-time int to float. kButtonY needs no cast because it is a constant that
        // float holds exactly.
        for (const ButtonAt& place : kButtonPlaces)
            entries.push_back({"Button", place.type, static_cast<float>(place.x), kButtonY});
        zbrtest::Assets extra = zbrtest::WidgetLayout("InfoTest", entries);
        // The "labels" part maps the name "Label", which the layout entries share, to the font id
        // "title", and the "fonts" part defines that id. Both halves are needed to get from a
        // label to its font.
        extra.emplace_back(kFontConfig,
                           "{\"labels\": {\"Label\": \"title\"}, \"fonts\": [{\"id\": \"title\", "
                           "\"fontName\": \"fonts/TestFont\", \"isLocal\": true, \"fontSize\": 1}]}");
        zbrtest::PackageSysPopupFixtures(folders, {"Button", "Icon"}, extra);
        zbrtest::RestartAnalytics();
        // Gives the Facebook login call an answer, so that tapping FBConnectBtn can run through in
        // a host test and be counted afterwards.
        jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "DoFBLoginWithPermissions",
                                      "()V", jni::Value());
    }
    // The views go first, while the parent and the delegate they may still call exist; destroying
    // a view can raise its unload event. The delegate then forgets the machine before the fixture
    // gives up its own reference, and the base fixture is taken down last.
    void TearDown() override {
        for (GenericInfoWidget* view : views) view->Destroy();
        views.clear();
        delegate->setActiveMachine(nullptr);
        if (machine) machine->release();
        SysPopupTest::TearDown();
    }
    // A test may change the model until it passes it to Make, and none releases it: the unload
    // test expects the web-game views back once the view is destroyed, so the model has to go with
    // its view. Passing false leaves fontConfigFile as the constructor set it.
    GenericInfoWidgetModel* Model(bool withFonts = true) {
        auto* model = new GenericInfoWidgetModel(nullptr);
        model->AddLayout("InfoTest_layout_widget", 1);
        if (withFonts) model->fontConfigFile = kFontConfig;
        model->title = "Oh no";
        model->message = "Your purchase failed";
        // Plain digits on purpose: the separators in the expected "1,234,567" must come from the
        // widget.
        model->betValue = "1234567";
        return model;
    }
    // The children are built and the BetUnlock trigger is reported by the time this returns, so an
    // active machine or a model field must be set beforehand. The view is noted for TearDown; a
    // test that destroys it itself has to take it out of the list first.
    GenericInfoWidget* Make(const std::string& type, GenericInfoWidgetModel* model) {
        auto* view = new GenericInfoWidget(type);
        view->initWithModel(model);
        view->SetParent(&parent);
        views.push_back(view);
        return view;
    }
    // A tap is a touch start and a touch end on the same point; PlayBtn, for example, is touched
    // at 280,40. A type missing from the table touches nothing and reports no failure, so a
    // misspelt name shows only in the later expectations.
    static void TapButton(GenericInfoWidget* view, const char* type) {
        for (const ButtonAt& place : kButtonPlaces) {
            if (std::string(place.type) != type) continue;
            view->HandleTouchAtX(place.x, kButtonY);
            view->HandleTouchEndAtX(place.x, kButtonY);
        }
    }
    // Counts lines, not occurrences: a line holding the fragment twice counts once. The lines are
    // copied into one vector first, because both iterators must come from the same container.
    static size_t Count(const engine::hosttest::LogCapture& lines, const std::string& fragment) {
        std::vector<std::string> all = lines.lines();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
    static size_t Buttons(GenericInfoWidget* view) {
        size_t count = 0;
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (dynamic_cast<zobrin::KSButton*>(child)) ++count;
        return count;
    }
    // Builds a new list at each call, so a test calls it again after an action instead of keeping
    // an earlier result.
    static std::vector<std::string> Interface() {
        std::vector<std::string> gui;
        for (const std::string& event : zbrtest::GuiEvents()) gui.push_back(event);
        return gui;
    }
    // The retain keeps the machine past the autorelease, and TearDown pays it back. Call this once
    // per test, since a second call would overwrite the only pointer to the first machine.
    void SetActiveMachine(const std::string& identifier) {
        machine = new kestova::KSMachineVO();  // autoreleased: value objects are
        machine->retain();
        machine->machine_identifier = identifier;
        delegate->setActiveMachine(machine);
    }

    TestParent parent;
    std::vector<GenericInfoWidget*> views;
    // Stays null in tests that need no machine, which is why TearDown checks it.
    kestova::KSMachineVO* machine = nullptr;
};

TEST_F(GenericInfoWidgetTest, BuildsTheKnownButtonsTheLabelsAndTheCoin) {
    GenericInfoWidget* view = Make("Purchase", Model());
    EXPECT_EQ(view->GetWidgetId(), "GenericInfoWidget");
    EXPECT_EQ(Buttons(view), 6u) << "a Button of an unknown type makes nothing";
    std::vector<std::string> texts;
    for (zobrin::ZBRDrawable* child : view->getChildren())
        if (auto* label = dynamic_cast<zobrin::KSBMFontLabel*>(child)) texts.push_back(label->GetText());
    // Three texts for four placed labels: Footer gets no label. The order is that of the layout
    // entries.
    EXPECT_EQ(texts, (std::vector<std::string>{"Oh no", "Your purchase failed", "1,234,567"}));
    // Several labels answer to this name; the position 200,250 shows that the lookup gives the
    // first one, the title.
    auto* title = view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("Label");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->GetOrigin().x, 200);
    EXPECT_FLOAT_EQ(title->GetOrigin().y, 250);
    zobrin::ZBRBasicObject* coin = view->GetLayoutObjectByName("Icon");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->IsVisible());
    EXPECT_FLOAT_EQ(coin->GetCenterX(), 100) << "the coin, not the gem";
}

TEST_F(GenericInfoWidgetTest, WithoutAFontConfigurationThereAreNoLabels) {
    GenericInfoWidget* view = Make("Purchase", Model(false));
    for (zobrin::ZBRDrawable* child : view->getChildren())
        EXPECT_EQ(dynamic_cast<zobrin::KSBMFontLabel*>(child), nullptr);
    EXPECT_EQ(Buttons(view), 6u);
}

TEST_F(GenericInfoWidgetTest, ContinueAndTryAgainCloseThenRaiseTheContinueEvent) {
    GenericInfoWidgetModel* model = Model();
    model->continueEvent = "SHOW_STORE";
    GenericInfoWidget* view = Make("Purchase", model);
    engine::hosttest::LogCapture lines;
    TapButton(view, "ContinueBtn");
    TapButton(view, "TryAgainBtn");
    // The first close sees no event; its SHOW_STORE follows, so the second close sees exactly one.
    // Raising the event before closing would give 1 and 2 instead.
    EXPECT_EQ(parent.eventsAtClose, (std::vector<size_t>{0, 1})) << "each closes before its event";
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "SHOW_STORE"), 2);
    EXPECT_EQ(Count(lines, "On continue now button clicked"), 2u);
}

TEST_F(GenericInfoWidgetTest, ContactUsFacebookAndPlayClose) {
    GenericInfoWidget* view = Make("Purchase", Model());
    engine::hosttest::LogCapture lines;
    TapButton(view, "ContactUs");
    EXPECT_TRUE(lines.contains("On contact now button clicked"));
    // Drops calls recorded while the view was built, so the count of one belongs to this tap
    // alone.
    jni::hosttest::clearRecordedCalls();
    TapButton(view, "FBConnectBtn");
    EXPECT_EQ(
        jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/KSFacebookManager", "DoFBLoginWithPermissions")
            .size(),
        1u);
    TapButton(view, "PlayBtn");
    EXPECT_TRUE(lines.contains("On play now button clicked"));
    EXPECT_EQ(parent.eventsAtClose.size(), 3u);
    EXPECT_TRUE(delegate->events.empty()) << "no continue event set, and not BetUnlock";
    EXPECT_TRUE(Interface().empty());
}

TEST_F(GenericInfoWidgetTest, ReconnectReloadsOnceWithoutClosing) {
    GenericInfoWidget* view = Make("Reconnect", Model());
    // Set to true first, so that the false expected below can only come from the reload.
    hub->setGameLoadingCompleted(true);
    TapButton(view, "ReconnectBtn");
    EXPECT_TRUE(view->IsReloadRequested());
    EXPECT_EQ(delegate->loadingsReinitiated, 1);
    EXPECT_FALSE(hub->getGameLoadingCompleted()) << "loading started again";
    TapButton(view, "ReconnectBtn");
    // Calls the handler directly, past the touch handling, to show that the guard against a second
    // reload sits in the widget and does not depend on the button refusing touches.
    view->OnReconnectBtnClicked(nullptr);
    EXPECT_EQ(delegate->loadingsReinitiated, 1) << "one reload however often it is tapped";
    EXPECT_TRUE(parent.eventsAtClose.empty());
}

TEST_F(GenericInfoWidgetTest, BetUnlockReportsAndRaisesItsEvents) {
    // Must come before Make, because the trigger report is sent while the view is set up and
    // carries the machine's identifier.
    SetActiveMachine("bingo_room_3");
    GenericInfoWidget* view = Make("BetUnlock", Model());
    EXPECT_EQ(Interface(),
              (std::vector<std::string>{"gui|max_bet_unlocked|trigger|open_from_bingo_room_3|0|0|||"}));
    // This is the path of a popup that is already closing: the widget reports and raises its event
    // but must not ask the parent to close again.
    view->ClosingParent();
    EXPECT_EQ(Interface().back(), "gui|max_bet_unlocked|close|open_from_bingo_room_3|0|0|||");
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"BETUNLOCK_CLOSEPOPUP"}));
    EXPECT_TRUE(parent.eventsAtClose.empty()) << "the popup closes itself";
    TapButton(view, "PlayBtn");
    EXPECT_EQ(Interface().back(), "gui|max_bet_unlocked|click|open_from_bingo_room_3|0|0|||");
    EXPECT_EQ(Interface().size(), 3u);
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"BETUNLOCK_CLOSEPOPUP", "BETUNLOCK_CLOSE_PLAYMAXBET"}));
    // Two events were out when the close came, so for BetUnlock the play event precedes the close.
    // That is the reverse of the continue buttons, which close first.
    EXPECT_EQ(parent.eventsAtClose, (std::vector<size_t>{2}));
}

TEST_F(GenericInfoWidgetTest, OtherTypesSendNothingOnClosingOrPlay) {
    GenericInfoWidget* view = Make("Purchase", Model());
    view->ClosingParent();
    TapButton(view, "PlayBtn");
    EXPECT_TRUE(Interface().empty());
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(GenericInfoWidgetTest, TheUnloadEventAndTheWebViewsFollowTheModel) {
    // The capture has to start before Model(), since the constructor of the model already hides
    // the views.
    engine::hosttest::LogCapture lines;
    GenericInfoWidgetModel* model = Model();
    model->unloadEvent = "INFO_CLOSED";
    EXPECT_EQ(Count(lines, "[KSCasinoManager] web-game views hidden"), 1u) << "hidden from construction";
    GenericInfoWidget* view = Make("Purchase", model);
    EXPECT_EQ(Count(lines, "web-game views shown"), 0u);
    // Emptied before the Destroy below, or TearDown would destroy the same view a second time.
    views.clear();
    view->Destroy();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"INFO_CLOSED"}));
    EXPECT_EQ(Count(lines, "[KSCasinoManager] web-game views shown"), 1u);
}

TEST_F(GenericInfoWidgetTest, WithoutAParentTheButtonsCloseNothingButStillRaiseTheirEvent) {
    GenericInfoWidgetModel* model = Model();
    model->continueEvent = "SHOW_STORE";
    GenericInfoWidget* view = Make("Purchase", model);
    // Make has attached the test parent, so it is detached here. The missing parent may only
    // suppress the close; the continue event must still go out.
    view->SetParent(nullptr);
    TapButton(view, "ContinueBtn");
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"SHOW_STORE"}));
    EXPECT_TRUE(parent.eventsAtClose.empty());
}

}  // namespace
