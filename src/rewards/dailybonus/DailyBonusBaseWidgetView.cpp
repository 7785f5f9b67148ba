/*
 * Builds the collect panel from its layout, counts the shown total up when the model's total
 * changes, and turns button presses into delegate calls. Layout creation records the labels,
 * buttons and share widget, and OnViewUpdate compares the model with what is already displayed. A
 * collect press is reported at once unless a link share starts; then sharePending holds the report
 * back until the share result has run through a short tween.
 */
#include "rewards/dailybonus/DailyBonusBaseWidgetView.h"

#include "analytics/KSPlatformSDKManager.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetModel.h"
#include "rewards/dailybonus/KSCurrencyType.h"
#include "support/sharing/ActionSheetShareWidget.h"

namespace zobrin {

DailyBonusBaseWidgetView::DailyBonusBaseWidgetView(DailyBonusBaseWidgetViewDelegate* delegate,
                                                   const std::string& name)
    : KSWidgetView(name), delegate(delegate) {}

DailyBonusBaseWidgetView::~DailyBonusBaseWidgetView() {
    // The count-up and after-share tweens call back into this view, so they are removed before it
    // goes; one left running would reach a destroyed object.
    Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(animationSequence);
}

ZBRDrawable* DailyBonusBaseWidgetView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                          bool animated) {
    auto* panel = GetModel<DailyBonusBaseWidgetModel>();
    if (entry.type == "Label") {
        if (entry.name == "TotalAmount") {
            totalAmountLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>("0", frameName, entry);
            return totalAmountLabel;
        }
        if (entry.name == "CollectAndBuyPriceTxt") {
            priceLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(panel->GetBtnLabelText(), frameName, entry);
            return priceLabel;
        }
        return nullptr;
    }
    if (entry.type == "Currency") {
        // Hidden until the payout currency is known; found later by its "Cur_N" name.
        auto* icon = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(icon);
        icon->SetVisible(false);
        return icon;
    }
    if (entry.type == "Button") {
        engine::SEL_CallFuncO callback = nullptr;
        if (entry.name == "CollectBtn")
            callback = engine::callfuncO_selector(&DailyBonusBaseWidgetView::CollectButtonPressed);
        else if (entry.name == "CollectAndBuyBtn")
            callback = engine::callfuncO_selector(&DailyBonusBaseWidgetView::CollectAndBuyButtonPressed);
        if (callback) {
            auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
            button->SetCallback(this, callback);
            button->SetVisible(true);
            AddToInteractiveList(button);
            addDisplayChild(button);
            (entry.name == "CollectBtn" ? collectButton : collectAndBuyButton) = button;
            return button;
        }
        if (entry.name == "ShareButton") {
            // Each coordinate is reduced by a quarter of the entry's size: x 200 with w 80 gives
            // 180, and y 100 with h 40 gives 90.
            const engine::Point anchor{entry.x - entry.w / 4, entry.y - entry.h / 4};
            shareWidget = ActionSheetShareWidget::CreateWidget(kShareConfigId, anchor, this, "main_lobby",
                                                               "DailyBonusPopup", false);
            AddWidget(shareWidget);
            AddToInteractiveList(shareWidget);
        }
        return nullptr;
    }
    if (entry.type == "ButtonLbl" && entry.name == "CollectAndBuy" && !panel->GetAdMode())
        addDisplayChild(CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated));
    return nullptr;
}

void DailyBonusBaseWidgetView::OnInitcompleted() {
    // The total known at this point is the baseline, so only a later change starts the count-up.
    displayedTotal = GetModel<DailyBonusBaseWidgetModel>()->GetTotalBonus();
    animationSequence = new kestova::KSAnimationSequenceV2(this);
}

void DailyBonusBaseWidgetView::OnViewUpdate() {
    auto* panel = GetModel<DailyBonusBaseWidgetModel>();
    const int64_t total = panel->GetTotalBonus();
    // With displayedTotal 500 and a model total of 800, the tween runs from 500 to 800 while
    // displayedTotal becomes 800 at once, so the next update sees no change and starts no second
    // tween.
    if (total != displayedTotal) {
        // A count-up still running goes on: the new one starts from its target.
        Tweener::AddTween(zobrin::kTweenEaseNone, static_cast<float>(displayedTotal),
                          static_cast<float>(total), kCountUpFrames, this, nullptr,
                          engine::callfuncO_selector(&DailyBonusBaseWidgetView::UpdateDispalyValue), 0);
        displayedTotal = total;
        // The sequence exists only after OnInitcompleted; if it is absent or its file fails to
        // preload, the count-up runs alone.
        if (animationSequence && animationSequence->PreLoadAnimations(kAnimationFile))
            animationSequence->PlayAnimationAndInit(kAnimationName, 0);
    }
    const KSCurrencyType currency = panel->GetBonusPayoutCurrency();
    // A missing icon leaves currencyShown false, so the lookup is repeated at the next update;
    // once one is shown, a changed currency is ignored.
    if (!currencyShown && currency != KSCurrencyTypeNone) {
        if (ZBRBasicObject* icon = GetLayoutObjectByName(CurrencyIconName(currency))) {
            icon->SetVisible(true);
            currencyShown = true;
        }
    }
}

// Receives the count-up's current value as a boxed double and ignores any other object. The cast
// drops the fraction, so 1234.7 is formatted as 1234.
void DailyBonusBaseWidgetView::UpdateDispalyValue(engine::Object* value) {
    auto* number = dynamic_cast<BoxedNumber<double>*>(value);
    if (!number || !totalAmountLabel) return;
    totalAmountLabel->SetText(ZBRUtils::FormatNumberWithComma(static_cast<long long>(number->getValue())));
}

// The button must not be null, which the callers check first. A centre of 120.8 is converted as
// 120.
float DailyBonusBaseWidgetView::WorldX(KSButton* button) const {
    return static_cast<float>(GetWorldCoordinateX(static_cast<int>(button->GetCenterX())));
}

float DailyBonusBaseWidgetView::WorldY(KSButton* button) const {
    return static_cast<float>(GetWorldCoordinateY(static_cast<int>(button->GetCenterY())));
}

void DailyBonusBaseWidgetView::ReportCollect() {
    if (delegate && collectButton) delegate->CollectBtnPressed(WorldX(collectButton), WorldY(collectButton));
}

void DailyBonusBaseWidgetView::CollectButtonPressed(engine::Object*) {
    // Touch goes off first, so that a second press cannot start another collect while the share is
    // still open.
    DisableWidget();
    if (shareWidget) {
        shareWidget->DisableWidget();
        // A started share delays the report until its result arrives; if none starts, no result
        // will follow, so the collect is reported now.
        if (shareWidget->TriggerLinkShare())
            sharePending = true;
        else
            ReportCollect();
    } else {
        ReportCollect();
    }
    kestova::KSPlatformSDKManager::GetInstance()->LogCustomEvent(kCollectEvent);
}

void DailyBonusBaseWidgetView::CollectAndBuyButtonPressed(engine::Object*) {
    DisableWidget();
    if (!delegate || !collectAndBuyButton) return;
    const float x = WorldX(collectAndBuyButton);
    const float y = WorldY(collectAndBuyButton);
    if (GetModel<DailyBonusBaseWidgetModel>()->GetAdMode())
        delegate->CollectAndShowAd(x, y);
    else
        delegate->CollectAndBuyBtnPressed(x, y);
}

void DailyBonusBaseWidgetView::DisableWidget() {
    if (collectButton) collectButton->DisableTouch();
    if (collectAndBuyButton) collectAndBuyButton->DisableTouch();
}

void DailyBonusBaseWidgetView::EnableWidget() {
    if (collectButton) collectButton->EnableButton();
    if (collectAndBuyButton) collectAndBuyButton->EnableButton();
}

// Turns the plain collect button and the share widget back on after a press; the collect-and-buy
// button stays as it was.
void DailyBonusBaseWidgetView::EnableButtonsForReRun() {
    if (collectButton) collectButton->EnableTouch();
    if (shareWidget) shareWidget->EnableWidget();
}

void DailyBonusBaseWidgetView::ShareStatusChanged(bool enabled) {
    engine::log("shareStatus : %s", enabled ? "true" : "false");
}

void DailyBonusBaseWidgetView::ShareSuccessful() {
    engine::log("Share Successful!");
    // The tween from 0 to 1 has no update callback and moves nothing; it serves as a delay before
    // CollectAfterShare, which checks whether a share is pending.
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kCollectAfterShareFrames, this,
                      engine::callfunc_selector(&DailyBonusBaseWidgetView::CollectAfterShare), nullptr, 0);
}

void DailyBonusBaseWidgetView::ShareCancelled() {
    engine::log("Share Cancelled!");
    // A cancelled share leads to the same collect, so the bonus does not depend on sharing.
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kCollectAfterShareFrames, this,
                      engine::callfunc_selector(&DailyBonusBaseWidgetView::CollectAfterShare), nullptr, 0);
}

void DailyBonusBaseWidgetView::CollectAfterShare() {
    // Share results reach every toggle alive, and a share may report twice:
    // only the end of this panel's own pending share collects, once.
    if (!sharePending) return;
    // Cleared before the report, so that a share result handled during the delegate call cannot
    // collect again.
    sharePending = false;
    ReportCollect();
}

}  // namespace zobrin
