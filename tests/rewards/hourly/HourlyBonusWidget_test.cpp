// The hourly-bonus widget at its least: the controller tells its delegate of
// the collect tap, the timer's end and the watch-ad button; the view's refresh
// puts the amount and the watch-ad offer into its model.
#include "rewards/hourly/HourlyBonusWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::HourlyBonusController;
using zobrin::HourlyBonusModel;
using zobrin::HourlyBonusView;

class RecordingBonusDelegate : public zobrin::HourlyBonusControllerDelegate {
public:
    void OnHBCollectButtonClick(engine::Point origin) override {
        calls.push_back("collect " + std::to_string(static_cast<int>(origin.x)) + "," +
                        std::to_string(static_cast<int>(origin.y)));
    }
    void OnHBTimerFinish() override { calls.push_back("timer"); }
    void HBWatchAD() override { calls.push_back("watch ad"); }
    void HBTakeSurvey() override { calls.push_back("survey"); }
    std::vector<std::string> calls;
};

TEST(HourlyBonusWidget, TheControllerTellsItsDelegateAndTheRefreshReachesTheModel) {
    RecordingBonusDelegate delegate;
    auto* model = new HourlyBonusModel(10, false, "HourlyBonusWidget_layout_widget", 1);
    auto* view = new HourlyBonusView("HourlyBonusWidget");
    auto* controller = new HourlyBonusController(model, view, "HourlyBonusWidgetContainer", &delegate);
    view->initWithModel(model);

    controller->CollectTapped(engine::Point{12, 34});
    controller->TimerFinished();
    controller->WatchAdTapped();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"collect 12,34", "timer", "watch ad"}));

    view->RefreshHourlyBonus(25, true);
    EXPECT_EQ(model->GetAmount(), 25);
    EXPECT_TRUE(model->GetWatchAdAvailable());
    EXPECT_TRUE(view->GetTimerWatchAd());
    EXPECT_GT(view->GetStateUpdateCount(), 0);

    // A controller without a delegate tells no one.
    HourlyBonusController alone(nullptr, nullptr, "alone", nullptr);
    alone.CollectTapped(engine::Point{0, 0});
    alone.TimerFinished();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"collect 12,34", "timer", "watch ad"}));
    view->Destroy();
}

}  // namespace
