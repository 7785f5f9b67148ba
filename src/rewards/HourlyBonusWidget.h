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
#include "rewards/HourlyBonusControllerDelegate.h"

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

private:
    HourlyBonusControllerDelegate* m_delegate;
};

}  // namespace zobrin
