// The hourly bonus's collect view ("CollectRewardView"): the bonus amount and
// the collect button (and a touch area doing the same). A tap switches its
// touches off and tells its delegate (the hourly bonus view, not owned). The
// layout objects belong to its display list; the touch area is its own.
#pragma once

#include "engine/Types.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/hourly/HBCollectRewardViewDelegate.h"

#include <cstdint>
#include <string>

namespace zobrin {

class HBCollectRewardModel;
class KSBMFontLabel;
class KSButton;
class KSInteractiveRectangle;

class HBCollectRewardView : public KSWidgetView {
public:
    static constexpr const char* kFontConfig = "HourlyBonusFontConfig.json";

    HBCollectRewardView(const std::string& name, HBCollectRewardViewDelegate* delegate);
    ~HBCollectRewardView() override;

    virtual bool getWatchAdWithTimerEnabledRewardView() { return watchAdWithTimerEnabledRewardView; }
    virtual void setWatchAdWithTimerEnabledRewardView(bool enabled) {
        watchAdWithTimerEnabledRewardView = enabled;
    }
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    // The model's amount and the label's text.
    void RefreshHourlyBonusAmount(int64_t amount);
    // The collect button's centre in world coordinates, truncated; (0, 0) without a button.
    engine::Point GetColletOrgin() const;
    // The tap on the button or the touch area.
    void OnCollectButtonClick();

    KSButton* GetCollectButton() const { return collectButton; }
    KSBMFontLabel* GetAmountLabel() const { return amountLabel; }
    KSInteractiveRectangle* GetTouchArea() const { return touchArea; }
    ZBRDrawable* GetOpenObject() const { return openObject; }
    ZBRDrawable* GetCloseObject() const { return closeObject; }
    HBCollectRewardModel* GetCollectModel() const;

private:
    void CollectButtonPressed(engine::Object*) { OnCollectButtonClick(); }
    static std::string AmountText(int64_t amount);

    HBCollectRewardViewDelegate* delegate;
    KSButton* collectButton = nullptr;
    ZBRDrawable* openObject = nullptr;
    ZBRDrawable* closeObject = nullptr;
    KSBMFontLabel* amountLabel = nullptr;
    KSInteractiveRectangle* touchArea = nullptr;
    bool watchAdWithTimerEnabledRewardView = false;
};

}  // namespace zobrin
