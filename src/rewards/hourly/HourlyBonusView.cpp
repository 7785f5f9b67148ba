/*
 * Switches the hourly bonus widget between a count-down and a collect sub-view, both built in
 * OnInitcompleted, with showTimer telling which one is due. Updates drive the count-down through
 * SetTimer; its end arrives at OnTimerFinish, which brings up the collect view, and a collect tap
 * is passed to the controller. The outcome comes back as OnCollectSuccess, which returns to
 * counting, or OnCollectFailed, which leaves a mark for the next update. A refresh likewise sets a
 * flag that OnViewUpdate works off.
 */
#include "rewards/hourly/HourlyBonusView.h"

#include "analytics/KSPlatformSDKManager.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "rewards/hourly/HBCollectRewardModel.h"
#include "rewards/hourly/HBCollectRewardView.h"
#include "rewards/hourly/HBTimerModel.h"
#include "rewards/hourly/HBTimerView.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"

namespace zobrin {

namespace {

constexpr const char* kTimerViewName = "WatchADView";
constexpr const char* kCollectViewName = "CollectRewardView";

void SetHourlyBonusReady(bool ready) {
    kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeHourlyBonusReady(ready);
}

}  // namespace

HourlyBonusView::HourlyBonusView(const std::string& name) : KSWidgetView(name) {}

HourlyBonusView::~HourlyBonusView() {
    bonusCollectTimer.invalidate();
}

// Null when there is no model or it is of another type; OnInitcompleted then falls back to 0 and
// an empty layout name.
HourlyBonusModel* HourlyBonusView::BonusModel() const {
    return dynamic_cast<HourlyBonusModel*>(GetModel<KSWidgetModel>());
}

HourlyBonusController* HourlyBonusView::BonusController() const {
    return dynamic_cast<HourlyBonusController*>(GetController<KSWidgetController>());
}

// Visibility and touches change together, so a hidden sub-view takes no taps. A null view is
// ignored.
void HourlyBonusView::Show(KSWidgetView* view, bool shown) {
    if (!view) return;
    view->SetVisibility(shown);
    if (shown)
        view->EnableTouch();
    else
        view->DisableTouch();
}

void HourlyBonusView::OnInitcompleted() {
    HourlyBonusModel* bonus = BonusModel();
    const std::string layout = bonus ? bonus->getLayoutName() : std::string();
    const int32_t count = bonus ? bonus->getLayoutCount() : 0;

    // Each sub-view gets its mode and its model's layout before initWithModel, which builds it
    // from them.
    timerView = new HBTimerView(kTimerViewName, this);
    timerView->setWatchAdWithTimerEnabledTimerView(watchAdWithTimerEnabled);
    timerModel = new HBTimerModel(bonus ? bonus->getEndTime() : 0, bonus && bonus->getIsAdAvailable());
    if (bonus) timerModel->AddLayout(layout, count);
    timerView->initWithModel(timerModel);
    AddWidget(timerView);
    AddToInteractiveList(timerView);

    collectView = new HBCollectRewardView(kCollectViewName, this);
    collectView->setWatchAdWithTimerEnabledRewardView(watchAdWithTimerEnabled);
    collectModel = new HBCollectRewardModel(bonus ? bonus->getAmount() : 0);
    if (bonus) collectModel->AddLayout(layout, count);
    collectView->initWithModel(collectModel);
    AddWidget(collectView);
    AddToInteractiveList(collectView);

    // In the watch-ad-with-timer mode the count-down stays up over the collect view.
    if (!watchAdWithTimerEnabled) Show(timerView, false);
    Show(collectView, false);
    if (showTimer) {
        Show(timerView, true);
        // Started last, with both sub-views in place, because a finish reported during this call
        // shows the collect view.
        timerView->SetTimer();
    } else {
        Show(collectView, true);
    }
}

void HourlyBonusView::OnViewLoad() {
    if (HourlyBonusController* controller = BonusController())
        controller->setCollectionOrigin(collectView ? collectView->GetColletOrgin() : engine::Point{0, 0});
}

void HourlyBonusView::OnViewUnload() {
    bonusCollectTimer.invalidate();
    KSWidgetsManager::ReleaseControllerOf(this);
}

void HourlyBonusView::OnViewUpdate() {
    if (!timerView) return;
    if (collectFailed) RecoverCollectView();
    if (showTimer) timerView->SetTimer();
    if (refreshRequested) {
        // Armed before SetTimer, so that a SwitchView call made during it takes effect. With the
        // collect view up and showTimer false, this is the call that gets the clock going again
        // after a refresh.
        switchPending = true;
        timerView->SetTimer();
        refreshRequested = false;
    }
}

void HourlyBonusView::SwitchView() {
    // Acts only after a refresh has armed it, so an ordinary count-down tick cannot hide a collect
    // view that is showing.
    if (!switchPending) return;
    Show(collectView, false);
    Show(timerView, true);
    // Back to counting: later updates keep the count-down going and a later
    // UpdateViewState keeps the timer view.
    showTimer = true;
    switchPending = false;
}

void HourlyBonusView::OnTimerFinish() {
    if (HourlyBonusController* controller = BonusController()) controller->OnTimerFinish();
    // Clearing showTimer stops the SetTimer calls of later updates; in the watch-ad-with-timer
    // mode they go on and both sub-views stay up.
    if (!watchAdWithTimerEnabled) {
        Show(timerView, false);
        showTimer = false;
    }
    Show(collectView, true);
    SetHourlyBonusReady(true);
}

void HourlyBonusView::OnCollectButtonClick() {
    if (HourlyBonusController* controller = BonusController()) controller->OnCollectButtonClick();
}

void HourlyBonusView::WatchAD() {
    if (HourlyBonusController* controller = BonusController()) controller->WatchAD();
}

void HourlyBonusView::OnCollectSuccess() {
    collectFailed = false;
    // The end time is read again before the count-down shows, so that it counts towards the next
    // bonus and not the collected one.
    if (timerModel) timerModel->setEndTime(HourlyBonusModel::CurrentHBEndTime());
    Show(collectView, false);
    showTimer = true;
    Show(timerView, true);
    SetHourlyBonusReady(false);
    // The event goes out once, 3 seconds later; the handle is kept so that unloading or destroying
    // the view can cancel it.
    bonusCollectTimer = ZBRTimerHandle(ZBRTimer::setTimerWithDurationInMainThread(
        kBonusCollectEventDelay, this, engine::callfunc_selector(&HourlyBonusView::TriggerBonusCollect),
        false));
}

void HourlyBonusView::OnCollectFailed() {
    collectFailed = true;
}

void HourlyBonusView::RecoverCollectView() {
    collectFailed = false;
    // A collect view that a refresh or the count-down has hidden meanwhile
    // stays as they left it.
    if (collectView && collectView->GetVisibility()) collectView->EnableTouch();
}

void HourlyBonusView::TriggerBonusCollect() {
    kestova::KSPlatformEventManager::GetInstance()->TriggerBonusCollect(
        kestova::KSPlatformEvents::BonusType::HOURLY);
}

void HourlyBonusView::UpdateViewState() {
    Show(timerView, showTimer);
    Show(collectView, !showTimer);
}

void HourlyBonusView::RefreshHourlyBonus(int64_t amount, bool isAdAvailable) {
    // The sub-views get the new values now, while the change between them waits for the next
    // update. A failed collect is recovered here without that wait.
    if (HourlyBonusModel* bonus = BonusModel()) bonus->RefreshHBModel(amount, isAdAvailable);
    if (timerView) timerView->RefreshHBTime();
    if (collectView) collectView->RefreshHourlyBonusAmount(amount);
    SwitchTimerView(isAdAvailable);
    refreshRequested = true;
    if (collectFailed) RecoverCollectView();
}

void HourlyBonusView::SwitchTimerView(bool isAdAvailable) {
    if (timerView) timerView->SwitchTimerView(isAdAvailable);
}

void HourlyBonusView::HandleWatchAdButton() {
    if (timerView) timerView->HandleWatchAdButton();
}

}  // namespace zobrin
