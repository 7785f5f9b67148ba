// The screen stack: push, cover, uncover and removal in stack order with their
// hooks, the ten-slot limit, per-frame updating and drawing under the overlay
// and the loading screen, the black margin frames, touch routing (HD halving,
// overlay first, the loading screen alone during a transition), deferred
// destruction during a touch, the back and home buttons, and accelerometer
// readings from the engine.
#include "framework/ui/ZBRScreenManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Accelerometer.h"
#include "engine/Director.h"
#include "engine/NativeEntry.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/DisplayContainer.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "gl/GLRecorder.h"

#include "support/AnalyticsTestKit.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::RecordingScreen;
using zobrin::DisplayContainer;
using zobrin::EngineUtils;
using zobrin::ZBRScreenManager;
using Lines = std::vector<std::string>;

// Destroy only records the name and frees nothing, so these can be locals and a double destruction
// would show up as a repeated name.
class NamedDrawable final : public zobrin::ZBRDrawable {
public:
    NamedDrawable(std::string name, std::vector<std::string>* destroyed) : m_destroyed(destroyed) {
        setName(std::move(name));
    }
    void Draw() override {}
    void Destroy() override { m_destroyed->push_back(getName()); }

private:
    std::vector<std::string>* m_destroyed;
};

class ZBRScreenManagerTest : public zbrtest::ScreenTestScene {
protected:
    void TearDown() override {
        // Closes a touch that a test left open, so that destruction is not still being deferred
        // while the scene is taken down.
        manager->setTouchInProgress(false);
        ScreenTestScene::TearDown();
    }
    // The stack takes over the reference made by new, and the returned pointer is only borrowed.
    // When the stack is full the screen is already gone on return, so the result must not be used
    // then.
    RecordingScreen* Push(const std::string& name, bool* destroyed = nullptr) {
        auto* screen = new RecordingScreen(name, &log, destroyed);
        manager->AddScreen(screen);
        return screen;
    }
};

TEST_F(ZBRScreenManagerTest, TouchInProgressFromTouchDownToTouchUp) {
    EXPECT_FALSE(manager->getTouchInProgress());
    // The stack is empty here: the touch window opens even when no screen is there to take the
    // touch.
    manager->HandleTouchAtX(4, 4);
    EXPECT_TRUE(manager->getTouchInProgress());
    manager->HandleTouchMoveAtX(5, 5);
    EXPECT_TRUE(manager->getTouchInProgress());
    manager->HandleTouchEndAtX(5, 5);
    EXPECT_FALSE(manager->getTouchInProgress());
    // A move alone does not start the window.
    manager->HandleTouchMoveAtX(5, 5);
    EXPECT_FALSE(manager->getTouchInProgress());
}

TEST_F(ZBRScreenManagerTest, ClearsQueuedPoolsInQueueOrderAfterTheTouchUp) {
    std::vector<std::string> destroyed;
    NamedDrawable a("a", &destroyed), b("b", &destroyed), c("c", &destroyed);
    DisplayContainer first, second;
    // Made with new so that the test can choose the moment of its destruction, which is when its
    // own pool gets cleared.
    auto* third = new DisplayContainer();
    first.addDisplayChild(&a);
    second.addDisplayChild(&b);
    third->addDisplayChild(&c);

    manager->HandleTouchAtX(0, 0);
    // The second container is emptied before the first so that queue order differs from the order
    // of declaration. The touch-up must then give b before a.
    second.removeAndDestroyDisplayChild(&b);
    first.removeAndDestroyDisplayChild(&a);
    third->removeAndDestroyDisplayChild(&c);
    // Queued twice: the second clearing finds the pool empty.
    manager->HandleDestroyPool(&second);
    // A null container must not disturb the queue: the clearing below still yields exactly b and
    // a.
    manager->HandleDestroyPool(nullptr);
    // Leaving the queue: its pool is cleared when it is destroyed, not at the touch-up.
    manager->RemoveDestroyPool(third);
    EXPECT_TRUE(destroyed.empty());

    manager->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "a"}));
    // The container left the queue while c was still in its pool, so its destructor is what
    // finally destroys c.
    delete third;
    EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "a", "c"}));

    // The queue was emptied: a second touch clears nothing more.
    manager->HandleTouchAtX(0, 0);
    manager->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(destroyed.size(), 3u);
}

}  // namespace

namespace {

TEST_F(ZBRScreenManagerTest, PushCoversTheTopAndRemovalUncoversTheNewTop) {
    RecordingScreen* a = Push("A");
    RecordingScreen* b = Push("B");
    // The old top is told it is covered before the new screen loads its content. The first push
    // has nothing to cover, so A is only loaded.
    EXPECT_EQ(log, (Lines{"A:LoadContent", "A:Minimised", "B:LoadContent"}));
    EXPECT_FALSE(a->getIsTop());
    EXPECT_TRUE(b->getIsTop());
    EXPECT_EQ(manager->GetTopScreen(), b);
    EXPECT_EQ(manager->GetScreenCount(), 2);

    log.clear();
    b->ExitScreen();
    EXPECT_EQ(manager->GetScreenCount(), 2) << "exiting only marks the screen";
    manager->Update(0);
    // The leaving screen unloads before the one below is told it is on top again. Neither is
    // updated in this frame, as the missing Update line shows.
    EXPECT_EQ(log, (Lines{"B:UnloadContent", "A:Maximised"}));
    EXPECT_EQ(manager->GetScreenCount(), 1);
    EXPECT_TRUE(a->getIsTop());

    // A pushed screen that exited before gets its flag cleared by the push.
    log.clear();
    auto* c = new RecordingScreen("C", &log);
    // Marked as exited before it is pushed. If the push kept the mark, the update below would
    // remove the screen at once instead of updating it.
    c->ExitScreen();
    manager->AddScreen(c);
    EXPECT_FALSE(c->getExited());
    manager->Update(0);
    EXPECT_EQ(log, (Lines{"A:Minimised", "C:LoadContent", "A:Update", "C:Update"}));
}

TEST_F(ZBRScreenManagerTest, OneExitedScreenLeavesPerFrameAndThatFrameUpdatesNothingElse) {
    Push("A");
    RecordingScreen* b = Push("B");
    RecordingScreen* c = Push("C");
    RecordingScreen* d = Push("D");
    // C is marked before B, yet B leaves first: the place in the stack decides, not the order of
    // the exits.
    c->ExitScreen();
    b->ExitScreen();
    log.clear();

    manager->Update(0);
    // The lower one leaves first; the top screen keeps its place and is still told.
    EXPECT_EQ(log, (Lines{"B:UnloadContent", "D:Maximised"}));
    manager->Update(0);
    // The stack goes from A, B, C, D to A, C, D and then to A, D. Two frames are spent on
    // removals, so updates resume only in the third.
    EXPECT_EQ(log, (Lines{"B:UnloadContent", "D:Maximised", "C:UnloadContent", "D:Maximised"}));
    EXPECT_EQ(manager->GetTopScreen(), d);
    EXPECT_EQ(manager->GetScreenCount(), 2);
    log.clear();
    manager->Update(0);
    EXPECT_EQ(log, (Lines{"A:Update", "D:Update"}));
}

TEST_F(ZBRScreenManagerTest, ContentUnloadedByItsOwnerIsNotUnloadedAgain) {
    Push("A");
    RecordingScreen* b = Push("B");
    // With this flag set, removal skips UnloadContent, but the screen below is still told it has
    // been uncovered.
    b->setContentUnloaded(true);
    b->ExitScreen();
    log.clear();
    manager->Update(0);
    EXPECT_EQ(log, (Lines{"A:Maximised"}));
}

TEST_F(ZBRScreenManagerTest, AFullStackRefusesTheEleventhScreenAndReportsIt) {
    std::vector<RecordingScreen*> stacked;
    for (int i = 0; i < ZBRScreenManager::kMaxScreens; ++i) stacked.push_back(Push("S" + std::to_string(i)));
    ASSERT_EQ(manager->GetScreenCount(), 10);
    // Drops reports from filling the stack, so the single one counted below must come from the
    // refused push.
    zbrtest::ClearErrorReports();
    log.clear();

    // The pointer Push returns is ignored on purpose, since the refused screen is already
    // destroyed. The flag handed to it is what can still be read.
    Push("Extra", &destroyed[0]);
    EXPECT_TRUE(destroyed[0]) << "the refused screen's reference is given up";
    EXPECT_EQ(manager->GetScreenCount(), 10);
    EXPECT_TRUE(log.empty()) << "neither the top is covered nor the new screen loaded";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(manager->GetScreenAt(i), stacked[i]);
    // Ten screens fill the indexes 0 to 9, so 10 is the first one past the end and gives null.
    EXPECT_EQ(manager->GetScreenAt(10), nullptr);
    EXPECT_TRUE(stacked.back()->getIsTop());
    EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 1u);

    // Room again after one leaves.
    stacked.back()->ExitScreen();
    // The exit alone frees no slot; it takes this update to bring the stack from ten to nine, and
    // the next push then fits.
    manager->Update(0);
    RecordingScreen* again = Push("Again");
    EXPECT_EQ(manager->GetTopScreen(), again);
}

TEST_F(ZBRScreenManagerTest, RemoveAllScreensUnloadsEveryScreenBottomToTop) {
    bool& aGone = destroyed[0];
    bool& bGone = destroyed[1];
    Push("A", &aGone);
    RecordingScreen* b = Push("B", &bGone);
    b->setContentUnloaded(true);  // emptying unloads whatever the flag
    log.clear();
    manager->RemoveAllScreens();
    // Emptying the stack is not a series of single removals: no screen is told it has been
    // uncovered on the way, so A gets no Maximised.
    EXPECT_EQ(log, (Lines{"A:UnloadContent", "B:UnloadContent"}));
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
    EXPECT_EQ(manager->GetScreenCount(), 0);
    EXPECT_EQ(manager->GetTopScreen(), nullptr);
}

TEST_F(ZBRScreenManagerTest, APendingScreenAndAReplacementFromTheEngineUtilitiesComeFirst) {
    Push("Old");
    EngineUtils* u = EngineUtils::GetInstance();
    // With this flag set, the next update empties the stack before it pushes the pending screen,
    // which is then updated in the same frame.
    u->replaceScreens = true;
    u->pendingScreen = new RecordingScreen("New", &log);
    log.clear();
    manager->Update(0);
    EXPECT_EQ(log, (Lines{"Old:UnloadContent", "New:LoadContent", "New:Update"}));
    // Both requests must be used up by the update, or the next frame would replace the screens
    // again.
    EXPECT_FALSE(u->replaceScreens);
    EXPECT_EQ(u->pendingScreen, nullptr);
    EXPECT_EQ(manager->GetScreenCount(), 1);
}

TEST_F(ZBRScreenManagerTest, DrawsScreensBottomToTopThenTheOverlay) {
    Push("A");
    Push("B");
    log.clear();
    manager->Draw();
    // A covered screen is still drawn, and drawn first, so that B ends up over it.
    EXPECT_EQ(log, (Lines{"A:Draw", "B:Draw"}));
}

// ---- Touches ----

// An overlay object that takes touches inside its box and logs them.
class OverlayButton final : public zobrin::ZBRUpdatable, public zobrin::ZBRTouchable {
public:
    OverlayButton(Lines* log, int left, int right) : m_log(log), m_left(left), m_right(right) {}
    void Load() override {}
    void Update() override {}
    void UnLoad() override {}
    void Draw() override {}
    void Destroy() override { delete this; }
    void EnableTouch() override {}
    void DisableTouch() override {}
    bool HandleTouchAtX(int x, int) override { return Take("OverlayDown", x); }
    bool HandleTouchMoveAtX(int x, int) override { return Take("OverlayMove", x); }
    bool HandleTouchEndAtX(int x, int) override { return Take("OverlayUp", x); }

private:
    // The box is horizontal only, with both edges inside, and y is ignored. Returning false
    // declines the touch, which lets it go on to the top screen.
    bool Take(const char* what, int x) {
        if (x < m_left || x > m_right) return false;
        m_log->push_back(what);
        return true;
    }
    Lines* m_log;
    int m_left, m_right;
};

TEST_F(ZBRScreenManagerTest, OnHDDisplaysTouchesAreHalvedBeforeTheyReachTheScreens) {
    Push("A");
    SetHD(true);
    manager->HandleTouchAtX(301, 201);
    manager->HandleTouchMoveAtX(303, 203);
    manager->HandleTouchEndAtX(305, 205);
    // The odd coordinates show that halving drops the remainder: 301 becomes 150 and 201 becomes
    // 100, just as 305 and 205 become 152 and 102.
    EXPECT_EQ(log,
              (Lines{"A:LoadContent", "A:TouchDown 150,100", "A:TouchMove 151,101", "A:TouchUp 152,102"}));
}

TEST_F(ZBRScreenManagerTest, TheOverlayGetsEachTouchFirstAndOnlyTheTopScreenGetsTheRest) {
    Push("Below");
    Push("Top");
    // The button takes x from 0 to 10. Of the four touches below, 5 and 6 fall inside and the two
    // at 50 outside.
    manager->GetOverlay()->AddZBRUpdatable(new OverlayButton(&log, 0, 10), "Button", true);
    log.clear();

    manager->HandleTouchAtX(5, 0);       // taken by the overlay: hidden from the screen
    manager->HandleTouchMoveAtX(50, 0);  // offered to the overlay again, which declines
    manager->HandleTouchMoveAtX(6, 0);
    manager->HandleTouchEndAtX(50, 0);
    // Who gets a touch is settled afresh for each event, not by the touch-down. The top screen
    // therefore sees a move and an up without ever having seen the down, and Below sees nothing.
    EXPECT_EQ(log, (Lines{"OverlayDown", "Top:TouchMove 50,0", "OverlayMove", "Top:TouchUp 50,0"}));

    // Added without the touch flag, an object never takes touches.
    manager->GetOverlay()->RemoveZBRUpdatable("Button", true);
    manager->GetOverlay()->AddZBRUpdatable(new OverlayButton(&log, 0, 10), "Quiet", false);
    log.clear();
    manager->HandleTouchAtX(5, 0);
    manager->HandleTouchEndAtX(5, 0);
    EXPECT_EQ(log, (Lines{"Top:TouchDown 5,0", "Top:TouchUp 5,0"}));
    manager->GetOverlay()->RemoveZBRUpdatable("Quiet", true);
}

TEST_F(ZBRScreenManagerTest, DuringATransitionOnlyTheLoadingScreenHearsTouchesAndUpdates) {
    Push("A");
    // The box spans 0 to 1000, so each touch below would be logged if the overlay were offered it.
    manager->GetOverlay()->AddZBRUpdatable(new OverlayButton(&log, 0, 1000), "Button", true);
    zobrin::ZBRLoadingScreen::GetInstance()->LoadScreen(new RecordingScreen("Next", &log), false, nullptr);
    log.clear();

    manager->HandleTouchAtX(5, 5);
    manager->HandleTouchMoveAtX(6, 6);
    manager->HandleTouchEndAtX(7, 7);
    EXPECT_TRUE(log.empty()) << "neither the overlay nor the stack is offered the touch";
    EXPECT_FALSE(manager->getTouchInProgress());

    // A single frame only starts the transition, so A is still on the stack and gets drawn under
    // the cover.
    Frame();
    // Drawn but not updated.
    EXPECT_EQ(log, (Lines{"A:Draw"}));
    manager->GetOverlay()->RemoveZBRUpdatable("Button", true);
}

// A screen whose touch-down removes and destroys a child of its own display list.
class RemovingScreen : public RecordingScreen {
public:
    // The screen keeps a bare pointer to the child and puts it in its own display list, so that
    // the touch-down can remove it from inside the routing.
    RemovingScreen(Lines* log, zobrin::ZBRDrawable* child) : RecordingScreen("R", log), m_child(child) {
        addDisplayChild(child);
    }
    bool HandleTouchAtX(int, int) override {
        // Runs while a touch is in progress, so the child leaves the list but waits in the destroy
        // pool. Nothing is logged here, as the base handler is not called.
        removeAndDestroyDisplayChild(m_child);
        return true;
    }

private:
    zobrin::ZBRDrawable* m_child;
};

TEST_F(ZBRScreenManagerTest, AChildDestroyedDuringATouchDownLivesUntilTheTouchUpIsRouted) {
    std::vector<std::string> destroyed;
    NamedDrawable child("child", &destroyed);
    // The child is a local while the screen is still on the stack when the test ends. The
    // touch-down below must therefore have taken the child out of the display list by then.
    manager->AddScreen(new RemovingScreen(&log, &child));
    manager->HandleTouchAtX(1, 1);
    EXPECT_TRUE(destroyed.empty());
    manager->Draw();  // still drawn safely
    manager->HandleTouchMoveAtX(2, 2);
    EXPECT_TRUE(destroyed.empty());
    manager->HandleTouchEndAtX(2, 2);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"child"}));
    // The screen still receives the touch-up that ends the window; the pools are cleared only
    // after it has been handled.
    EXPECT_EQ(Matching("R:TouchUp"), (Lines{"R:TouchUp 2,2"})) << "routed before the pool was cleared";
}

TEST_F(ZBRScreenManagerTest, PinchGoesToTheTopScreenOnly) {
    Push("A");
    Push("B");
    log.clear();
    manager->HandlePinchZoom(1.5f, engine::Point{10, 10}, 1);
    EXPECT_EQ(log, (Lines{"B:Pinch"}));
    manager->RemoveAllScreens();
    log.clear();
    // With an empty stack there is no top screen to take the pinch, and the call must simply
    // return.
    manager->HandlePinchZoom(1.5f, engine::Point{10, 10}, 1);  // dropped
    EXPECT_TRUE(log.empty());
}

// ---- Back and home buttons ----

TEST_F(ZBRScreenManagerTest, TheBackButtonReachesTheTopScreenAtTheNextFrame) {
    Push("A");
    Push("B");
    log.clear();
    manager->HandleBackButton();
    // Handling the button only queues a notice; the frame below delivers it, and to the top screen
    // alone.
    EXPECT_TRUE(Matching("B:Back").empty()) << "only posted";
    Frame();
    EXPECT_EQ(Matching("B:Back").size(), 1u);
    EXPECT_TRUE(Matching("A:Back").empty());
}

TEST_F(ZBRScreenManagerTest, BackAndHomeGoToTheLoadingScreenDuringATransitionAndAreDroppedWithoutScreens) {
    // With no screen and no transition both are dropped.
    manager->HandleBackButton();
    // A back press is delivered by the frame after it, so one must run here to show that it is
    // dropped when there is no screen. Home needs no frame.
    Frame();
    manager->HandleHomeButton();

    Push("A");
    log.clear();
    manager->HandleHomeButton();
    EXPECT_EQ(log, (Lines{"A:Home"})) << "home is routed at once";

    // During a transition the loading screen takes both, and does nothing with them.
    zobrin::ZBRLoadingScreen::GetInstance()->LoadScreen(new RecordingScreen("Next", &log), false, nullptr);
    log.clear();
    manager->HandleBackButton();
    manager->HandleHomeButton();
    // Without this frame the queued back press would not have been delivered yet, and its absence
    // from the log would prove nothing.
    Frame();
    EXPECT_TRUE(Matching("A:Back").empty());
    EXPECT_TRUE(Matching("A:Home").empty());
}

// ---- Accelerometer ----

// Hands the engine's readings to the stack, as a game that wants them would.
class StackAccelerometerDelegate : public engine::AccelerometerDelegate {
public:
    // Registers itself with the engine for exactly its own lifetime. The destructor clears the
    // registration, so the engine is not left with a pointer to a local that has gone.
    StackAccelerometerDelegate() { engine::Director::getInstance().getAccelerometer()->setDelegate(this); }
    ~StackAccelerometerDelegate() {
        engine::Director::getInstance().getAccelerometer()->setDelegate(nullptr);
    }
    void didAccelerate(engine::Acceleration* acceleration) override {
        // The manager is looked up for each reading, and the reading is passed on unchanged, time
        // included.
        EngineUtils::GetInstance()->screenManager->HandleAcceleroMeter(acceleration);
    }
};

TEST_F(ZBRScreenManagerTest, AccelerometerReadingsFromTheEngineReachTheTopScreenEvenDuringATransition) {
    StackAccelerometerDelegate delegate;
    engine::native::accelerometerChanged(0.5f, 0, -1, 1);  // no screen: dropped
    Push("A");
    Push("B");
    log.clear();
    engine::native::accelerometerChanged(0.25f, -0.5f, -1, 12.5);
    // The arguments come out as x, y, z and then the time. Only B logs it, so a covered screen
    // gets no readings.
    EXPECT_EQ(log, (Lines{"B:Accelerometer 0.25,-0.5,-1 at 12.5"}));

    // Unlike touches, readings are not taken by the loading screen.
    zobrin::ZBRLoadingScreen::GetInstance()->LoadScreen(new RecordingScreen("Next", &log), false, nullptr);
    log.clear();
    engine::native::accelerometerChanged(0, 1, 0, 13);
    // No frame has run since the transition began, so the stack has not been emptied and B is
    // still the top screen.
    EXPECT_EQ(log, (Lines{"B:Accelerometer 0,1,0 at 13"}));
}

// ---- Margin frames ----

struct FrameCase {
    const char* label;
    // Each offset is the margin on one side, so a width offset of 40 adds 40 on the left and 40 on
    // the right of the design area.
    int widthOffset, heightOffset;
    bool portrait, autoRotate, autoRotatePortrait;
    // Listed in drawing order, since the test compares them by index. Positions count from the
    // corner of the design area, so the left and top bars start at negative values.
    std::vector<engine::Rect> bars;  // in window pixels (no HD)
};

class ZBRScreenManagerFrameTest : public ZBRScreenManagerTest,
                                  public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ZBRScreenManagerFrameTest, DrawsTheBarsOfTheMarginsThereAre) {
    const FrameCase& c = GetParam();
    EngineUtils* u = EngineUtils::GetInstance();
    u->setscreenWidthOffset(c.widthOffset);
    u->setscreenHeightOffset(c.heightOffset);
    u->setGameInPortraitMode(c.portrait);
    u->setAutoRotateMode(c.autoRotate);
    // Portrait suppresses the bars in two ways: by the game's own mode, or by auto-rotation while
    // the current layout is portrait. The last case has auto-rotation on with a layout that is not
    // portrait, and the bars are drawn.
    u->setIsCurrentAutoRotateLayoutPortrait(c.autoRotatePortrait);
    // Starts a fresh recording, so the calls counted below come from the black frame alone.
    gl::hosttest::BeginFrame();
    manager->DrawBlackFrame();
    const auto& calls = gl::hosttest::DrawCalls();
    // Must stop the test on a mismatch, because the loop uses the index of a draw call to read the
    // expected bars.
    ASSERT_EQ(calls.size(), c.bars.size()) << c.label;
    for (size_t i = 0; i < calls.size(); ++i) {
        // The limits start far outside any coordinate used here, so the first corner replaces them
        // all. Comparing the enclosing box keeps the check independent of the order in which
        // corners are drawn.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (size_t k = 0; k < calls[i].vertexCount; ++k) {
            const auto& v = gl::hosttest::Corner(calls[i], k);
            minX = std::min(minX, v.x);
            minY = std::min(minY, v.y);
            maxX = std::max(maxX, v.x);
            maxY = std::max(maxY, v.y);
            EXPECT_FLOAT_EQ(v.a, 1) << c.label;
            // Checks for black through the sum of the three channels, which is 0 for black; the
            // line above requires the bar to be fully opaque.
            EXPECT_FLOAT_EQ(v.r + v.g + v.b, 0) << c.label;
        }
        const engine::Rect& bar = c.bars[i];
        EXPECT_FLOAT_EQ(minX, bar.origin.x) << c.label << " bar " << i;
        EXPECT_FLOAT_EQ(minY, bar.origin.y) << c.label << " bar " << i;
        EXPECT_FLOAT_EQ(maxX - minX, bar.size.width) << c.label << " bar " << i;
        // With margins of 40 and 20, the side bars are 320 + 2 × 20 = 360 high and the other two
        // 480 + 2 × 40 = 560 wide, so they overlap in the corners. With side margins only, the
        // height stays at 320.
        EXPECT_FLOAT_EQ(maxY - minY, bar.size.height) << c.label << " bar " << i;
    }
}

// Design 480 × 320.
INSTANTIATE_TEST_SUITE_P(
    Margins, ZBRScreenManagerFrameTest,
    ::testing::Values(
        FrameCase{"portrait", 40, 20, true, false, false, {}},
        FrameCase{"auto-rotated to portrait", 40, 20, false, true, true, {}},
        FrameCase{"no margins", 0, 0, false, false, false, {}},
        FrameCase{
            "side margins only", 40, 0, false, false, false, {{{-40, 0}, {40, 320}}, {{480, 0}, {40, 320}}}},
        FrameCase{"top and bottom only",
                  0,
                  20,
                  false,
                  false,
                  false,
                  {{{0, -20}, {480, 20}}, {{0, 320}, {480, 20}}}},
        FrameCase{"both",
                  40,
                  20,
                  false,
                  true,
                  false,
                  {{{-40, -20}, {40, 360}},
                   {{480, -20}, {40, 360}},
                   {{-40, -20}, {560, 20}},
                   {{-40, 320}, {560, 20}}}}));

}  // namespace
