// The hourly bonus widget's view: two sub-widgets that alternate, the
// count-down ("WatchADView") while the next bonus is not due and the collect
// view ("CollectRewardView") once it is. It keeps no clock of its own: every
// update recomputes the time left from the end time and the server time. Its
// controller (HourlyBonusController) hears the collect and watch-ad taps and
// the finish. The sub-widgets belong to its display list, their models to them.
#pragma once

#include "framework/core/ZBRTimer.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/hourly/HBCollectRewardViewDelegate.h"
#include "rewards/hourly/HBTimerViewDelegate.h"

#include <cstdint>
#include <string>

namespace zobrin {

class HBCollectRewardModel;
class HBCollectRewardView;
class HBTimerModel;
class HBTimerView;
class HourlyBonusController;
class HourlyBonusModel;

class HourlyBonusView : public KSWidgetView, public HBTimerViewDelegate, public HBCollectRewardViewDelegate {
public:
    explicit HourlyBonusView(const std::string& name);
    ~HourlyBonusView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override;
    void OnViewUnload() override;
    void OnViewUpdate() override;
    void OnTimerFinish() override;
    void OnCollectButtonClick() override;
    void WatchAD() override;
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }
    void SwitchView() override;

    // Shows the current view (timer or collect) and hides the other.
    void UpdateViewState();
    // New amount and ad option; the end time is re-read and, on the next
    // update, the timer view comes back when time is left.
    void RefreshHourlyBonus(int64_t amount, bool isAdAvailable);
    void SwitchTimerView(bool isAdAvailable);
    void HandleWatchAdButton();
    // Before the view is initialised: both sub-views are built for it.
    void SetWatchAdWithTimerEnabled(bool enabled) { watchAdWithTimerEnabled = enabled; }
    // The server has credited the bonus: back to the count-down.
    void OnCollectSuccess();
    // The collect failed for good: the collect view, which switched its
    // touches off at the tap, takes them back at the next update or refresh.
    void OnCollectFailed();
    // The bonus-collect platform event, a while after a collect.
    void TriggerBonusCollect();

    HBTimerView* GetTimerView() const { return timerView; }
    HBCollectRewardView* GetCollectView() const { return collectView; }
    HBTimerModel* GetTimerModel() const { return timerModel; }
    HBCollectRewardModel* GetCollectModel() const { return collectModel; }
    bool GetShowTimer() const { return showTimer; }
    bool GetRefreshRequested() const { return refreshRequested; }
    bool GetSwitchPending() const { return switchPending; }
    bool GetWatchAdWithTimerEnabled() const { return watchAdWithTimerEnabled; }
    bool GetCollectFailed() const { return collectFailed; }

    static constexpr double kBonusCollectEventDelay = 3.0;

private:
    HourlyBonusModel* BonusModel() const;
    HourlyBonusController* BonusController() const;
    static void Show(KSWidgetView* view, bool shown);
    // After a failed collect: a collect view that shows takes touches again.
    void RecoverCollectView();

    HBTimerView* timerView = nullptr;
    HBTimerModel* timerModel = nullptr;
    HBCollectRewardView* collectView = nullptr;
    HBCollectRewardModel* collectModel = nullptr;
    bool showTimer = true;
    bool refreshRequested = false;
    bool switchPending = false;
    bool watchAdWithTimerEnabled = false;
    bool collectFailed = false;
    // Invalidated when the view goes, so the delayed event never reaches a dead view.
    ZBRTimerHandle bonusCollectTimer;
};

}  // namespace zobrin
