// The framework's hourly-bonus widget at its least: the model keeps the
// amount, the watch-ad option and the layout it names; the view is built
// from that layout; the controller keeps the delegate its collect, timer,
// watch-ad and survey buttons report to. The view owns its model; the
// controller belongs to the widget registry and goes with the view; the
// delegate (the game delegate) is not owned. The timer arrives with the
// rewards.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/hourly/HourlyBonusControllerDelegate.h"

#include <cstdint>
#include <string>

namespace zobrin {

class HourlyBonusModel : public KSWidgetModel {
public:
    // The layout with its sprite-sheet count.
    HourlyBonusModel(int64_t amount, bool watchAdAvailable, const std::string& layoutName, int layoutCount);
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    int64_t GetAmount() const { return m_amount; }
    void SetAmount(int64_t amount) { m_amount = amount; }
    bool GetWatchAdAvailable() const { return m_watchAdAvailable; }
    void setAdAvailable(bool on) { m_watchAdAvailable = on; }
    const std::string& GetLayoutName() const { return m_layoutName; }

private:
    int64_t m_amount;
    bool m_watchAdAvailable;
    std::string m_layoutName;
};

class HourlyBonusView : public KSWidgetView {
public:
    explicit HourlyBonusView(const std::string& layoutName) : KSWidgetView(layoutName) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

    // Shows the timer or the collect state; the timer arrives with the
    // rewards, so far the refreshes are counted.
    void UpdateViewState() { ++m_stateUpdates; }
    int GetStateUpdateCount() const { return m_stateUpdates; }
    // The model's amount and watch-ad offer, then the view state.
    void RefreshHourlyBonus(int64_t amount, bool canWatchAd);
    // The timer view's watch-ad state.
    void SwitchTimerView(bool canWatchAd) { m_timerWatchAd = canWatchAd; }
    bool GetTimerWatchAd() const { return m_timerWatchAd; }
    // The hourly bonus's watch-ad button, handed over by its host.
    void HandleWatchAdButton() { m_watchAdButtonHandled = true; }
    bool GetWatchAdButtonHandled() const { return m_watchAdButtonHandled; }

private:
    int m_stateUpdates = 0;
    bool m_timerWatchAd = false;
    bool m_watchAdButtonHandled = false;
};

class HourlyBonusController : public KSWidgetController {
public:
    // The currency code sent with the collect request, for every controller.
    static int biHourlyRewardCurrency;

    HourlyBonusController(KSWidgetModel* model, KSWidgetView* view, const std::string& name,
                          HourlyBonusControllerDelegate* delegate)
        : KSWidgetController(model, view, name), m_delegate(delegate) {}
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
    HourlyBonusControllerDelegate* GetDelegate() const { return m_delegate; }
    // The collect button's tap (at its point), the end of the bonus timer and
    // the watch-ad button, told to the delegate; the crediting arrives with
    // the rewards.
    void CollectTapped(engine::Point at) {
        if (m_delegate) m_delegate->OnHBCollectButtonClick(at);
    }
    void TimerFinished() {
        if (m_delegate) m_delegate->OnHBTimerFinish();
    }
    void WatchAdTapped() {
        if (m_delegate) m_delegate->HBWatchAD();
    }

private:
    HourlyBonusControllerDelegate* m_delegate;
};

}  // namespace zobrin
