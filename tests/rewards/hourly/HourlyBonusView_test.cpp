// The hourly bonus widget's view: its two sub-views through counting, the
// finish, a refresh and a collect; the watch-ad-with-timer mode; the
// collection origin; and the bonus-collect event a while after a collect.
#include "rewards/hourly/HourlyBonusView.h"

#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "rewards/hourly/HBCollectRewardModel.h"
#include "rewards/hourly/HBCollectRewardView.h"
#include "rewards/hourly/HBTimerModel.h"
#include "rewards/hourly/HBTimerView.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "support/AnalyticsTestKit.h"
#include "support/HourlyBonusTestKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// Runs the whole hourly bonus widget inside an HourlyBonusHost and watches which of its two
// sub-views is up. Host() fixes the end time, the server time and the timers' clock, then builds
// the widget; UpdateAt moves it to a given time, and Shown() and TimerText() tell the result.
// Finishes and taps are heard by the recording delegate, while the marketing attribute and the
// bonus events are read from their own records. The clock source, the user-data manager and the
// event manager are shared between tests, so SetUp and TearDown clear what they can leave behind.
constexpr int64_t kNow = 1'700'000'000;

class RecordingBonusDelegate : public zobrin::HourlyBonusControllerDelegate {
public:
    void OnHBCollectButtonClick(engine::Point origin) override {
        calls.push_back("collect " + std::to_string(static_cast<int>(origin.x)) + "," +
                        std::to_string(static_cast<int>(origin.y)));
    }
    void OnHBTimerFinish() override { calls.push_back("finish"); }
    void HBWatchAD() override { calls.push_back("watch ad"); }
    void HBTakeSurvey() override { calls.push_back("survey"); }
    // Whole strings are compared, so a collect is counted only when its coordinates are given too.
    size_t Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
    std::vector<std::string> calls;
};

// The clock takes a plain function as its source, so the time it returns is kept outside the
// fixture, where that function can reach it.
time_t s_timerClock = 0;
time_t TimerClock() {
    return s_timerClock;
}

class HourlyBonusViewTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        zbrtest::PackageHourlyBonus(folders);
        zbrtest::StartMarketingAutomation();
        kestova::KSPlatformEventManager::GetInstance()->ClearAllEvents();
        // Marketing calls made while setting up are dropped, so ReadyAttributes starts from an
        // empty list.
        jni::hosttest::clearRecordedCalls();
        s_timerClock = 1000;
        zobrin::ZBRClock::SetSource(&TimerClock);
    }
    void TearDown() override {
        // The widget goes first, while the test's clock and the hub it was built on are still
        // there.
        host.reset();
        zobrin::ZBRClock::SetSource(nullptr);
        kestova::KSPlatformEventManager::GetInstance()->ClearAllEvents();
        HubTest::TearDown();
    }
    static kestova::KSUserDataManager* Users() { return kestova::KSGame::GetUserDataManager(); }
    // The widget makes its first count-down while being built, so the end time and the server time
    // must both be set before it. Mind the two flags: this takes mode and then ad, the host takes
    // ad and then mode, and a swap would still compile.
    zbrtest::HourlyBonusHost& Host(int64_t endTime, bool mode = false, bool ad = false) {
        Users()->setHBEndTime(endTime);
        zbrtest::HoldServerTime(kNow);
        // The library has one clock: the timers run on the test's, and the
        // server time is counted on from it.
        zobrin::ZBRClock::SetSource(&TimerClock);
        // Has to follow SetSource: a server time set under another source would be counted on from
        // the wrong start.
        Users()->SetServerTime(kNow);
        host = std::make_unique<zbrtest::HourlyBonusHost>(&delegate, 2500, ad, mode);
        return *host;
    }
    // The marketing attribute's values, oldest first.
    static std::vector<bool> ReadyAttributes() {
        std::vector<bool> values;
        for (const auto& call : zbrtest::MarketingCalls("SetHourlyBonusReady"))
            values.push_back(call.args.at(0).asBool());
        return values;
    }
    static const std::vector<std::string>& BonusEvents() {
        return kestova::KSPlatformEventManager::GetInstance()->GetBonusEvents();
    }
    // Goes second by second, with a timer update and a frame for each, so a test can tell the
    // second in which an event fires.
    static void RunTimers(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            ++s_timerClock;
            zobrin::ZBRTimer::UpdateTimer();
            Frame();
        }
    }

    // Declared before the host, which holds its address, so it is also destroyed after it.
    RecordingBonusDelegate delegate;
    std::unique_ptr<zbrtest::HourlyBonusHost> host;
};

TEST_F(HourlyBonusViewTest, TheWidgetCountsDownFinishesOnceAndCountsDownAgainAfterACollect) {
    zbrtest::HourlyBonusHost& widget = Host(kNow + 3725);
    zobrin::HourlyBonusView* view = widget.View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(widget.Timer(), nullptr);
    ASSERT_NE(widget.Collect(), nullptr);
    EXPECT_EQ(widget.Timer()->GetWidgetId(), "WatchADView");
    EXPECT_EQ(widget.Collect()->GetWidgetId(), "CollectRewardView");
    // Built counting, the text already set.
    EXPECT_EQ(widget.Shown(), "timer");
    EXPECT_TRUE(view->GetShowTimer());
    EXPECT_EQ(widget.TimerText(), "01:02:05");
    ASSERT_NE(widget.Collect()->GetAmountLabel(), nullptr);
    EXPECT_EQ(widget.Collect()->GetAmountLabel()->GetText(),
              zobrin::ZBRUtils::FormatNumberWithSigns(2500, 3));

    // The end time is kNow + 3725, so the rows stand 59 seconds before it, on it, one second past
    // it and 75 seconds past it.
    const struct {
        int64_t now;
        const char* text;
        const char* shown;
    } steps[] = {
        {kNow + 3725 - 59, "00:00:59", "timer"},
        // Equal: not yet passed, the text stays.
        {kNow + 3725, "00:00:59", "timer"},
        {kNow + 3726, "00:00:59", "collect"},
        // Counting has stopped: later updates do not finish again.
        {kNow + 3800, "00:00:59", "collect"},
    };
    for (const auto& step : steps) {
        widget.UpdateAt(step.now);
        EXPECT_EQ(widget.TimerText(), step.text) << step.now;
        EXPECT_EQ(widget.Shown(), step.shown) << step.now;
    }
    EXPECT_FALSE(view->GetShowTimer());
    EXPECT_EQ(delegate.Count("finish"), 1u);
    EXPECT_EQ(ReadyAttributes(), std::vector<bool>{true});

    // The server's new end time after a collect: counting again.
    Users()->setHBEndTime(kNow + 3800 + 7200);
    view->OnCollectSuccess();
    EXPECT_EQ(widget.Shown(), "timer");
    // The attribute turns true at the finish and false at the collect; the updates in between
    // added no value of their own.
    EXPECT_EQ(ReadyAttributes(), (std::vector<bool>{true, false}));
    widget.UpdateAt(kNow + 3800 + 1);
    EXPECT_EQ(widget.TimerText(), "01:59:59");
    EXPECT_EQ(delegate.Count("finish"), 1u);
}

TEST_F(HourlyBonusViewTest, TheBonusCollectEventFiresThreeSecondsAfterACollectUnlessTheWidgetIsGone) {
    zbrtest::HourlyBonusHost& widget = Host(kNow + 10);
    widget.View()->OnCollectSuccess();
    // The event is due in the third second, so the list is checked after two and again after one
    // more. The five seconds that follow show that it does not repeat.
    RunTimers(2);
    EXPECT_TRUE(BonusEvents().empty());
    RunTimers(1);
    EXPECT_EQ(BonusEvents(), std::vector<std::string>{"Hourly"});
    RunTimers(5);
    EXPECT_EQ(BonusEvents().size(), 1u);

    // A widget taken down before the event leaves nothing to fire.
    widget.View()->OnCollectSuccess();
    // From here on the widget reference points to a destroyed host, so only the event manager's
    // list may be read.
    host.reset();
    RunTimers(5);
    EXPECT_EQ(BonusEvents().size(), 1u);
}

TEST_F(HourlyBonusViewTest, InTheWatchAdWithTimerModeTheFinishRunsOnEveryUpdateUntilACollect) {
    // The end time has passed before the widget is built, so the first finish is heard during
    // building.
    zbrtest::HourlyBonusHost& widget = Host(kNow - 1, true, true);
    // Both built for the mode, and the count-down stays up over the collect view.
    EXPECT_TRUE(widget.Timer()->getWatchAdWithTimerEnabledTimerView());
    EXPECT_TRUE(widget.Collect()->getWatchAdWithTimerEnabledRewardView());
    ASSERT_NE(widget.Collect()->GetCloseObject(), nullptr);
    EXPECT_FALSE(dynamic_cast<zobrin::ZBRBasicObject*>(widget.Collect()->GetCloseObject())->IsAnimated());
    EXPECT_NE(widget.Collect()->GetLayoutObjectByName("TimerFrame"), nullptr);
    const size_t afterBuild = delegate.Count("finish");
    EXPECT_EQ(afterBuild, 1u);  // the first count-down at building
    for (int i = 1; i <= 3; ++i) {
        widget.UpdateAt(kNow + i);
        EXPECT_EQ(widget.Shown(), "both");
        // Unlike the plain widget, which stops counting at its first finish, this one adds a
        // finish per update: 2, 3 and then 4 with the one from building.
        EXPECT_EQ(delegate.Count("finish"), afterBuild + static_cast<size_t>(i));
    }
    Users()->setHBEndTime(kNow + 7200);
    widget.View()->OnCollectSuccess();
    widget.UpdateAt(kNow + 4);
    EXPECT_EQ(widget.Shown(), "timer");
    // The new end time is nearly two hours off, so this update adds no finish and the count stays
    // at 4.
    EXPECT_EQ(delegate.Count("finish"), afterBuild + 3);
}

TEST_F(HourlyBonusViewTest, WithoutTheModeTheCollectViewHasNoCloseObjectAndNoTimer) {
    zbrtest::HourlyBonusHost& widget = Host(kNow + 100);
    EXPECT_EQ(widget.Collect()->GetCloseObject(), nullptr);
    EXPECT_EQ(widget.Collect()->GetLayoutObjectByName("TimerFrame"), nullptr);
    EXPECT_NE(widget.Collect()->GetOpenObject(), nullptr);
    EXPECT_NE(widget.Collect()->GetTouchArea(), nullptr);
}

TEST_F(HourlyBonusViewTest, ARefreshSwitchesBackToCountingWhenTimeIsLeftAndStaysCounting) {
    // The end time equals the server time, so the widget is built counting and finishes one second
    // later.
    zbrtest::HourlyBonusHost& widget = Host(kNow);
    zobrin::HourlyBonusView* view = widget.View();
    widget.UpdateAt(kNow + 1);
    ASSERT_EQ(widget.Shown(), "collect");

    // Still due: the refresh leaves the collect view (and the finish is heard again).
    view->RefreshHourlyBonus(4000, false);
    widget.UpdateAt(kNow + 2);
    EXPECT_EQ(widget.Shown(), "collect");
    // The refresh starts the counting again. Without it the update at kNow + 2 would pass unheard,
    // as later updates do once a widget has finished.
    EXPECT_EQ(delegate.Count("finish"), 2u);

    // An account sync brings a later bonus: the next update counts again.
    Users()->setHBEndTime(kNow + 600);
    view->RefreshHourlyBonus(5000, true);
    EXPECT_EQ(widget.Collect()->GetAmountLabel()->GetText(),
              zobrin::ZBRUtils::FormatNumberWithSigns(5000, 3));
    EXPECT_EQ(widget.Collect()->GetCollectModel()->getAmount(), 5000);
    EXPECT_TRUE(view->GetTimerModel()->getIsAdAvailable());
    // The view is checked after an update and not straight after the refresh, since it is the
    // update that finds time left and brings the timer back.
    widget.UpdateAt(kNow + 3);
    EXPECT_EQ(widget.Shown(), "timer");
    // Counting goes on, and the lobby's reload keeps the timer view.
    widget.UpdateAt(kNow + 10);
    // 600 - 10 leaves 590 seconds, which is 9 minutes and 50 seconds.
    EXPECT_EQ(widget.TimerText(), "00:09:50");
    // UpdateViewState must keep whichever view is up, so it is called once while counting and once
    // after the finish.
    view->UpdateViewState();
    EXPECT_EQ(widget.Shown(), "timer");
    widget.UpdateAt(kNow + 601);
    EXPECT_EQ(widget.Shown(), "collect");
    view->UpdateViewState();
    EXPECT_EQ(widget.Shown(), "collect");
}

TEST_F(HourlyBonusViewTest, TheTapsReachTheDelegateThroughTheController) {
    // The last argument makes an ad available, which the tap on the video button below needs.
    zbrtest::HourlyBonusHost& widget = Host(kNow + 100, false, true);
    zobrin::HourlyBonusController* controller = widget.Controller();
    ASSERT_NE(controller, nullptr);
    // Loaded into its parent: the collect button's centre in world points, whole.
    const engine::Point origin = controller->getCollectionOrigin();
    // Casting to int drops a fraction, so equality means that x is whole. Zero would pass this
    // too, hence the checks that follow.
    EXPECT_EQ(origin.x, static_cast<float>(static_cast<int>(origin.x)));
    EXPECT_NE(origin.x, 0.0f);
    EXPECT_NE(origin.y, 0.0f);

    // The tap goes from the button through the timer view and the controller to the delegate; the
    // survey is asked of the controller directly. The exact list also shows that no finish was
    // heard, with 100 seconds still left.
    widget.Timer()->GetVideoButton()->ProcessButton();
    controller->TakeSurvey();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"watch ad", "survey"}));
}

}  // namespace
