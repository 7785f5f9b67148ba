// The collect panel at the bottom of the daily bonus screen: it counts the
// bonus total up whenever the model's total changes, shows the icon of the
// payout currency, and reports the collect, collect-and-buy (or watch-ad)
// presses with the pressed button's world position. A ticked share toggle
// shares before the collect is reported. Buttons, labels and icons belong to
// the view's display list; the view owns its animation sequence and its model.
// The delegate is not owned.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetViewDelegate.h"
#include "support/sharing/ActionSheetShareDelegate.h"

#include <cstdint>
#include <string>

namespace kestova {
class KSAnimationSequenceV2;
}

namespace zobrin {

class ActionSheetShareWidget;
class KSBMFontLabel;
class KSButton;

class DailyBonusBaseWidgetView : public KSWidgetView, public ActionSheetShareDelegate {
public:
    static constexpr const char* kViewName = "DailyBonusBaseWidget";
    static constexpr const char* kAnimationFile = "DailyBonusAnimConfig.json";
    static constexpr const char* kAnimationName = "DailyBonusBaseAnim";
    static constexpr const char* kCollectEvent = "spinwheel_bonus_collect";
    static constexpr const char* kShareConfigId = "daily_bonus_collect";
    // Frames of one count-up, and from a share's end to its collect.
    static constexpr int kCountUpFrames = 40;
    static constexpr int kCollectAfterShareFrames = 5;

    DailyBonusBaseWidgetView(DailyBonusBaseWidgetViewDelegate* delegate, const std::string& name);
    ~DailyBonusBaseWidgetView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    void ShareStatusChanged(bool enabled) override;
    void ShareCancelled() override;
    void ShareSuccessful() override;

    // A count-up step: the tween's value (a BoxedNumber of double), truncated.
    void UpdateDispalyValue(engine::Object* value);
    void CollectButtonPressed(engine::Object* sender);
    void CollectAndBuyButtonPressed(engine::Object* sender);
    // The count-up starts by itself when the model's total changes.
    void StartTotalValueCountUp() {}
    // Both collect buttons off or on; the share toggle is left alone.
    void DisableWidget();
    void EnableWidget();
    // The collect button and the share toggle on; collect-and-buy stays off.
    void EnableButtonsForReRun();
    // The collect that waited for a share.
    void CollectAfterShare();

    int64_t GetDisplayedTotal() const { return displayedTotal; }
    bool GetCurrencyShown() const { return currencyShown; }
    KSBMFontLabel* GetTotalAmountLabel() const { return totalAmountLabel; }
    KSBMFontLabel* GetPriceLabel() const { return priceLabel; }
    KSButton* GetCollectButton() const { return collectButton; }
    KSButton* GetCollectAndBuyButton() const { return collectAndBuyButton; }
    ActionSheetShareWidget* GetShareWidget() const { return shareWidget; }
    kestova::KSAnimationSequenceV2* GetAnimationSequence() const { return animationSequence; }

private:
    // The delegate's report of a press of the button, at its centre in world points.
    float WorldX(KSButton* button) const;
    float WorldY(KSButton* button) const;
    void ReportCollect();

    DailyBonusBaseWidgetViewDelegate* delegate;
    int64_t displayedTotal = 0;
    bool currencyShown = false;
    // A collect waits for the share it started; its end reports that one collect.
    bool sharePending = false;
    KSBMFontLabel* totalAmountLabel = nullptr;
    KSBMFontLabel* priceLabel = nullptr;
    KSButton* collectButton = nullptr;
    KSButton* collectAndBuyButton = nullptr;
    ActionSheetShareWidget* shareWidget = nullptr;
    kestova::KSAnimationSequenceV2* animationSequence = nullptr;
};

}  // namespace zobrin
