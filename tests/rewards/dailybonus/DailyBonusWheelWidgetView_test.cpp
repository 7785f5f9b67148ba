// The daily bonus wheel stage built as the screen builds it: its layout
// objects and the wheel within, the countdown to the spin and the quick-stop
// button it enables, the quick stop by the button with its animation, the
// title and wedge sequences it reports through its status, the level and
// extra multipliers in what it hands to the screen, and sheets that give the
// wheel no wedge, whose game ends at once with nothing won.
#include "rewards/dailybonus/DailyBonusWheelWidgetView.h"

#include "audio/AudioRecorder.h"
#include "engine/LogCapture.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetController.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetModel.h"
#include "rewards/dailybonus/KSSpinWheelView.h"
#include "rewards/dailybonus/KSWheelWedgeView.h"
#include "support/DailyBonusWheelKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace zobrin;
using zbrtest::BonusReport;

// Build loads this configuration into the stage, and the layout test expects the wheel inside it
// to carry the same file name.
constexpr const char* kFonts = "DailyBonusWheelFontConfig.json";
constexpr const char* kQuickStopSound = "KSDailyBonusQuickStop.mp3";

// Counts exact path matches among the recorded "playEffect" calls; other audio actions on the same
// path are left out.
size_t AudioCount(const std::string& path) {
    const auto calls = engine::hosttest::audioCalls();
    return static_cast<size_t>(std::count_if(
        calls.begin(), calls.end(),
        [&](const engine::hosttest::AudioCall& c) { return c.action == "playEffect" && c.path == path; }));
}

class DailyBonusWheelWidgetViewTest : public zbrtest::DailyBonusWheelScene {
protected:
    void TearDown() override {
        Destroy();
        DailyBonusWheelScene::TearDown();
    }
    // The controller was built on the view, so it goes first. Clearing the pointer lets this run
    // again without destroying the view twice, as happens when a test calls it and TearDown
    // follows.
    void Destroy() {
        controller.reset();
        if (view) view->Destroy();
        view = nullptr;
    }
    // The order matters: the model has its layout and sheet, and the view its fonts, before
    // initWithModel, because tests read finished wedges and labels straight after Build without
    // running a frame. The controller comes last since it needs both. With withDelegate false the
    // view gets a null delegate and the recorder hears nothing.
    DailyBonusWheelWidgetView* Build(engine::Array* rows, int32_t levelMultiplier = 1,
                                     bool withDelegate = true) {
        // Tests build several stages in a loop, so the previous one is taken down before its
        // pointers are overwritten.
        Destroy();
        auto* model = new DailyBonusWheelWidgetModel(levelMultiplier);
        model->AddLayout("DailyBonusWheelWidget_layout_widget", 1);
        model->SetWheelDataFromSheet(rows);
        view = new DailyBonusWheelWidgetView(withDelegate ? &recorder : nullptr, "DailyBonusWheelWidget");
        view->LoadFontConfig(kFonts, "");
        view->initWithModel(model);
        controller =
            std::make_unique<DailyBonusWheelWidgetController>(model, view, "DailyBonusWheelWidgetController");
        return view;
    }
    DailyBonusWheelWidgetView* BuildFull(int32_t levelMultiplier = 1) {
        return Build(zbrtest::WheelSheet("dailyBonusSpinWheel_full"), levelMultiplier);
    }
    // Asks the current view each time, so a rebuild leaves no stale wheel pointer in the fixture.
    KSSpinWheelView* Wheel() const { return view->GetSpinWheelView(); }
    // A frame as the screen runs it: the tweens, the refresh, the drawing
    // (which advances frame animations).
    void Frames(int count) {
        // A count of 0 runs nothing, which the countdown test relies on when the spin starts on
        // the first update.
        for (int i = 0; i < count; ++i) {
            Tweener::UpdateTweens();
            controller->RefreshUI();
            view->Draw();
        }
    }
    // Any state other than disabled counts as enabled, a pressed button included.
    bool ButtonEnabled() const {
        return view->GetQuickStopButton()->getCurrentState() != kButtonStateDisabled;
    }
    // The touch goes through the view rather than straight to the button, so the stage's own touch
    // routing is exercised too. Both halves are sent at the button's centre, cut to whole pixels.
    void TapQuickStop() {
        KSButton* button = view->GetQuickStopButton();
        const int x = static_cast<int>(button->GetCenterX());
        const int y = static_cast<int>(button->GetCenterY());
        view->HandleTouchAtX(x, y);
        view->HandleTouchEndAtX(x, y);
    }

    // The recorder outlives each stage built in a test, so loops clear its reports before checking
    // the next case.
    zbrtest::BonusRecorder recorder;
    DailyBonusWheelWidgetView* view = nullptr;
    std::unique_ptr<DailyBonusWheelWidgetController> controller;
};

TEST_F(DailyBonusWheelWidgetViewTest, LaysOutTheWheelAndItsSurroundings) {
    BuildFull();
    for (ZBRBasicObject* still :
         {view->GetWheelFrame(), view->GetRing(), view->GetPointer(), view->GetTitle()}) {
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(still->GetFrame(), 0) << still->getName();
        EXPECT_FALSE(still->IsAnimated()) << still->getName();
    }
    EXPECT_EQ(view->GetWheelFrame()->getName(), "WheelFrame");
    EXPECT_EQ(view->GetPointer()->getName(), "Point");
    EXPECT_EQ(view->GetLayoutObjectByName("Title"), view->GetTitle())
        << "the title sequence finds it by name";
    // The frame is reachable through its getter but not by name, unlike the title.
    EXPECT_EQ(view->GetLayoutObjectByName("WheelFrame"), nullptr);
    EXPECT_FLOAT_EQ(view->GetTitle()->GetScaleFromCenter(), 0.5f) << "the title sequence's starting state";

    ASSERT_NE(view->GetQuickStopAnim(), nullptr);
    EXPECT_FALSE(view->GetQuickStopAnim()->IsVisible());
    // More than one frame is needed for the halfway point used by the quick-stop tests to mean
    // anything.
    EXPECT_GT(view->GetQuickStopAnim()->GetMaxFrames(), 1);
    ASSERT_NE(view->GetQuickStopButton(), nullptr);
    EXPECT_FALSE(ButtonEnabled());

    ASSERT_NE(Wheel(), nullptr);
    EXPECT_EQ(Wheel()->GetWidgetId(), "SpinWheel");
    EXPECT_EQ(view->GetWidget("SpinWheel"), Wheel());
    EXPECT_EQ(Wheel()->GetOrigin().x, 150);
    EXPECT_EQ(Wheel()->GetOrigin().y, 70);
    EXPECT_EQ(Wheel()->GetRotationCenterX(), 480);
    EXPECT_EQ(Wheel()->GetRotationCenterY(), 320);
    EXPECT_EQ(Wheel()->getSpinDirection(), SpinDirectionClockwise);
    EXPECT_EQ(Wheel()->GetFontConfigFileName(), kFonts);
    EXPECT_TRUE(Wheel()->CanSpin());
    EXPECT_NE(Wheel()->GetWedgeView(11), nullptr);
    // This is the spin length before StartSpinIn supplies another.
    EXPECT_EQ(view->GetSpinFrames(), 100);
    EXPECT_EQ(view->GetSpinCountdown(), 0);
    EXPECT_EQ(view->GetStatus(), KSSpinWheelView::kStatusNone);
}

TEST_F(DailyBonusWheelWidgetViewTest, TheSpinStartsWhenTheCountdownRunsOutAndItsResultGoesToTheScreen) {
    struct Case {
        uint32_t delay;
        int32_t frames;
        // The update on which the wheel leaves idle. Delays 0 and 1 both give the first update,
        // while 30 gives the thirtieth.
        int startsOnUpdate;
    } cases[] = {{0, 400, 1}, {30, 600, 30}, {1, 50, 1}};
    for (const Case& c : cases) {
        BuildFull();
        recorder.reports.clear();
        zbrtest::ScriptDraws({4000});  // wedge 2: 1,000 in energy
        view->StartSpinIn(c.delay, c.frames);
        // Stops one update short of the start, so the next single frame must be the one that sets
        // the wheel going and enables the button.
        Frames(c.startsOnUpdate - 1);
        EXPECT_TRUE(Wheel()->getIsIdle()) << c.delay;
        EXPECT_FALSE(ButtonEnabled());
        Frames(1);
        EXPECT_FALSE(Wheel()->getIsIdle()) << c.delay;
        EXPECT_TRUE(ButtonEnabled());
        // The report comes one update after the last spin frame. With delay 0 and 400 frames that
        // is 1 + 400 + 1 = 402 updates, the sum behind the frame counts in the other tests.
        Frames(c.frames);
        EXPECT_TRUE(recorder.reports.empty()) << c.delay;
        Frames(1);
        ASSERT_EQ(recorder.reports.size(), 1u) << c.delay;
        EXPECT_EQ(recorder.reports[0], (BonusReport{1000, KSCurrencyTypeSecondary, false}));
        EXPECT_FALSE(ButtonEnabled()) << "disabled with the report";
        // Extra frames show that a finished spin does not report a second time.
        Frames(30);
        EXPECT_EQ(recorder.reports.size(), 1u);
    }
}

TEST_F(DailyBonusWheelWidgetViewTest, ARerunSpinsAgainAfterItsDelayAndClearsTheFirstWin) {
    BuildFull();
    // Each spin takes one draw: 0 lands on wedge 0 and 9999 on wedge 11.
    zbrtest::ScriptDraws({0, 9999});
    view->StartSpinIn(0, 400);
    Frames(402);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Wheel()->GetWedgeView(0)->GetWinGlow()->IsVisible());
    view->StartSpinIn(30, 600);
    // The thirtieth update starts the second spin, and by then the first win's glow must be gone.
    // The 601 frames that follow are the 600 of the spin and the one that reports.
    Frames(30);
    EXPECT_FALSE(Wheel()->GetWedgeView(0)->GetWinGlow()->IsVisible());
    Frames(601);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[1], (BonusReport{50000, KSCurrencyTypePrimary, false}));
    EXPECT_TRUE(Wheel()->GetWedgeView(11)->GetWinGlow()->IsVisible());
}

TEST_F(DailyBonusWheelWidgetViewTest, TheQuickStopButtonEndsTheSpinOnceAndStaysDisabled) {
    BuildFull();
    zbrtest::ScriptDraws({8500});  // wedge 7: 10,000
    view->StartSpinIn(0, 400);
    // One update starts the spin and ten more run, leaving it far from its 400 frames, so a report
    // soon afterwards can come only from the quick stop.
    Frames(11);
    ASSERT_TRUE(ButtonEnabled());
    TapQuickStop();
    EXPECT_TRUE(view->GetQuickStopAnim()->IsVisible());
    // Twelve wedges take 30 degrees each, so wedge 7 sits at 7 x 30 = 210, negative for this
    // direction of turning.
    EXPECT_FLOAT_EQ(Wheel()->GetRotation(), -210) << "stopped on its target at once";
    // The tap places the wheel but does not report; the result follows on the next refresh.
    EXPECT_TRUE(recorder.reports.empty());
    Frames(1);
    ASSERT_EQ(recorder.reports.size(), 1u);
    // The third field is true for a quick stop and false when the spin runs its full length. The
    // payout is still the one drawn before the tap.
    EXPECT_EQ(recorder.reports[0], (BonusReport{10000, KSCurrencyTypePrimary, true}));
    EXPECT_FALSE(ButtonEnabled());

    // The animation plays out and hides itself; the stop is not repeated.
    int frames = 0;
    // The cap ends the loop if the animation fails to hide itself, and the check after it then
    // fails instead of the test hanging.
    while (view->GetQuickStopAnim()->IsVisible() && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 100);
    EXPECT_GT(frames, 1) << "it plays its frames first";
    EXPECT_EQ(view->GetQuickStopAnim()->GetFrame(), 0);
    EXPECT_EQ(AudioCount(kQuickStopSound), 1u);
    TapQuickStop();
    Frames(30);
    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_FALSE(view->GetQuickStopAnim()->IsVisible()) << "a disabled button takes no tap";
}

TEST_F(DailyBonusWheelWidgetViewTest, TheQuickStopAnimationOverAnIdleWheelOnlyDisablesTheButton) {
    BuildFull();
    // No countdown has run, so the button is enabled by hand to make its disabling visible.
    view->GetQuickStopButton()->EnableButton();
    view->StopSpinAbruptly();
    EXPECT_TRUE(view->GetQuickStopAnim()->IsVisible());
    const int halfway = view->GetQuickStopAnim()->GetMaxFrames() / 2;
    // With no spin to end, the button stays enabled until the animation reaches its middle frame,
    // and the frame after that disables it. In a running spin the report disables it sooner.
    while (view->GetQuickStopAnim()->getCurrentFrame() < static_cast<float>(halfway)) {
        EXPECT_TRUE(ButtonEnabled());
        Frames(1);
    }
    Frames(1);
    EXPECT_FALSE(ButtonEnabled());
    EXPECT_FALSE(Wheel()->getQuickStopped());
    // The sound belongs to a real stop, not to the animation, so an idle wheel stays silent.
    EXPECT_EQ(AudioCount(kQuickStopSound), 0u);
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(DailyBonusWheelWidgetViewTest, TheLevelMultiplierIsShownAndPaid) {
    BuildFull(2);
    // The label holds the sheet's 1,000 times the level's 2 before any spin, and the report below
    // must pay the same amount.
    EXPECT_EQ(Wheel()->GetWedgeView(2)->GetPayoutLabel()->GetText(), "2,000");
    zbrtest::ScriptDraws({4000});
    view->StartSpinIn(0, 60);
    Frames(62);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0], (BonusReport{2000, KSCurrencyTypeSecondary, false}));
}

TEST_F(DailyBonusWheelWidgetViewTest, TitleAndMultiplierTransitionsReportThroughTheStatus) {
    BuildFull(2);
    view->SetTitleAnimation();
    int frames = 0;
    // Runs until the status changes, with a cap so that a sequence that never finishes fails the
    // check below.
    while (view->GetStatus() == KSSpinWheelView::kStatusNone && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(view->GetStatus(), KSSpinWheelView::kStatusTitleAnimationFinished);
    EXPECT_GE(frames, 20) << "the title grows over 20 frames first";
    EXPECT_FLOAT_EQ(view->GetTitle()->GetScaleFromCenter(), 1.0f);
    // Called without an argument, this puts the status back to none. Without it the old title
    // status would still stand when the label sequence is checked.
    view->SetStatus();
    EXPECT_EQ(view->GetStatus(), KSSpinWheelView::kStatusNone);

    view->ResetLabelAnimation();
    view->TriggerMultiplierTransition(3);
    // The new multiplier alone must not touch the text: five frames later the label still shows
    // 2,500 x 2 = 5,000.
    Frames(5);
    KSWheelWedgeView* first = Wheel()->GetWedgeView(0);
    EXPECT_EQ(first->GetPayoutLabel()->GetText(), "5,000") << "counted only with the label sequence";
    view->SetLabelAnimation();
    // The status is checked after 12 frames and the text only after 30 more, as the labels may
    // still be counting up when the sequence reports its end.
    Frames(12);
    EXPECT_EQ(view->GetStatus(), KSSpinWheelView::kStatusWedgeLabelAnimationFinished);
    Frames(30);
    EXPECT_EQ(first->GetPayoutLabel()->GetText(), "15,000");

    zbrtest::ScriptDraws({0});
    view->StartSpinIn(0, 60);
    Frames(62);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0], (BonusReport{15000, KSCurrencyTypePrimary, false}))
        << "2,500 times the level's 2 times the day's 3";
}

TEST_F(DailyBonusWheelWidgetViewTest, AWheelWithoutWedgesEndsTheGameAtOnceWithNothingWon) {
    // Three ways to end up without a wedge. The last has a row with full weight, but its id is not
    // a wedge key, so it must not count.
    struct Case {
        const char* what;
        engine::Array* rows;
    } cases[] = {
        {"no sheet", nullptr},
        {"no rows", zbrtest::WheelRows("[]")},
        {"no wedge key", zbrtest::WheelRows(R"([{"id":"Bonus","index":"0","payout":"900","weight":"100"}])")},
    };
    for (const Case& c : cases) {
        Build(c.rows);
        recorder.reports.clear();
        EXPECT_FALSE(Wheel()->CanSpin()) << c.what;
        // Stopping and changing the multiplier on a wheel without wedges must neither crash nor
        // send a report of their own; the single report expected below comes from the spin
        // request.
        view->StopSpinAbruptly();
        view->TriggerMultiplierTransition(2);
        view->StartSpinIn(0, 400);
        Frames(1);
        ASSERT_EQ(recorder.reports.size(), 1u) << c.what;
        EXPECT_EQ(recorder.reports[0], (BonusReport{0, KSCurrencyTypePrimary, false})) << c.what;
        EXPECT_FALSE(ButtonEnabled()) << c.what;
        // 450 frames go past the 402 a real 400-frame spin would need, so a late second report
        // would show up here.
        Frames(450);
        EXPECT_EQ(recorder.reports.size(), 1u) << c.what;
        EXPECT_TRUE(Wheel()->getIsIdle()) << c.what;
    }
}

TEST_F(DailyBonusWheelWidgetViewTest, WithoutADelegateTheResultIsOnlyLogged) {
    Build(zbrtest::WheelSheet("dailyBonusSpinWheel_full"), 1, false);
    // The capture has to exist before the spin ends, because without a delegate the log line is
    // the only trace of the result.
    engine::hosttest::LogCapture log;
    zbrtest::ScriptDraws({0});
    view->StartSpinIn(0, 30);
    Frames(32);
    EXPECT_TRUE(Wheel()->getIsIdle());
    EXPECT_TRUE(log.contains("DailyBonusWheelWidget ---- GameOver :  Payout : 2500"));
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(DailyBonusWheelWidgetViewTest, AStageDestroyedMidSpinLeavesNoCallbackBehind) {
    BuildFull();
    view->SetTitleAnimation();
    view->StartSpinIn(0, 200);
    Frames(5);
    // The stage is now in the middle of three things: the title sequence, the stop animation and a
    // result due on the next refresh.
    view->StopSpinAbruptly();
    Destroy();
    // Only the tweens can run, since Frames would use the destroyed controller and view. A tween
    // still bound to the stage would call into it during these 60 updates, which outlast the
    // title's 20 frames.
    for (int i = 0; i < 60; ++i) Tweener::UpdateTweens();
    EXPECT_TRUE(recorder.reports.empty());
}

}  // namespace
