#include "rewards/hourly/HourlyBonusController.h"

#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "platform/KSGenericUtils.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "rewards/hourly/HourlyBonusView.h"

namespace zobrin {

int32_t HourlyBonusController::biHourlyRewardCurrency = 0;

namespace {

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "HourlyBonusController reward currency",
                                   [] { HourlyBonusController::biHourlyRewardCurrency = 0; });

}  // namespace

HourlyBonusController::HourlyBonusController(KSWidgetModel* model, KSWidgetView* view,
                                             const std::string& name, HourlyBonusControllerDelegate* delegate)
    : KSWidgetController(model, view, name), delegate(delegate) {}

HourlyBonusController::~HourlyBonusController() {
    // Deleted without being removed from the registry: no callback may reach it.
    if (observing) OnControllerRemoved();
}

void HourlyBonusController::OnControllerAdded() {
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&HourlyBonusController::HourlyBonusCollect),
        kestova::KSUserDataManager::kHourlyBonusCollectNotification, nullptr);
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&HourlyBonusController::HourlyBonusCollectWaiting),
        kestova::KSUserDataManager::kHourlyBonusCollectWaitingNotification, nullptr);
    observing = true;
}

void HourlyBonusController::OnControllerRemoved() {
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kestova::KSUserDataManager::kHourlyBonusCollectNotification);
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kestova::KSUserDataManager::kHourlyBonusCollectWaitingNotification);
    observing = false;
    // The answer will reach no one now: the loader it would have hidden goes
    // down here, or touches stay off for good.
    if (collecting) {
        collecting = false;
        kestova::KSGenericUtils::GetInstance()->HideCustomLoader();
    }
}

int64_t HourlyBonusController::Amount() const {
    auto* bonus = dynamic_cast<HourlyBonusModel*>(m_model);
    return bonus ? bonus->getAmount() : 0;
}

void HourlyBonusController::SendCollect(int32_t currency) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    if (!users) {
        // Nobody to answer: the loader must not stay up.
        collecting = false;
        kestova::KSGenericUtils::GetInstance()->HideCustomLoader();
        return;
    }
    users->SetHourlyBonus(true, Amount(), currency, nullptr);
}

void HourlyBonusController::OnCollectButtonClick() {
    // One collect at a time: a second tap while one is out, or while an
    // earlier claim waits in the outbox, asks for nothing more.
    if (collecting || claimWaiting) return;
    if (kestova::KSUserDataManager::IsHourlyCollectWaiting()) {
        claimWaiting = true;
        return;
    }
    kestova::KSGenericUtils::GetInstance()->ShowCustomLoader(kLoaderName);
    collecting = true;
    SendCollect(biHourlyRewardCurrency);
}

void HourlyBonusController::EndCollectWait() {
    claimWaiting = false;
    if (!collecting) return;
    collecting = false;
    kestova::KSGenericUtils::GetInstance()->HideCustomLoader();
}

void HourlyBonusController::HourlyBonusCollect(engine::Object* result) {
    if (!collecting && !claimWaiting) return;
    EndCollectWait();
    auto* text = dynamic_cast<engine::String*>(result);
    if (text && text->boolValue()) {
        // The server paid: the reward is shown now, once.
        if (delegate) delegate->OnHBCollectButtonClick(collectionOrigin);
        if (auto* view = GetView<HourlyBonusView>()) view->OnCollectSuccess();
        return;
    }
    ++failedCollects;
    // Refused: nothing was paid, and the player may tap once more.
    if (auto* view = GetView<HourlyBonusView>()) view->OnCollectFailed();
}

void HourlyBonusController::HourlyBonusCollectWaiting(engine::Object*) {
    // The first try ended unsettled: the loader goes down, the outbox sends
    // the claim again, and its outcome is shown when it comes.
    if (!collecting) return;
    collecting = false;
    claimWaiting = true;
    kestova::KSGenericUtils::GetInstance()->HideCustomLoader();
}

void HourlyBonusController::WatchAD() {
    if (delegate) delegate->HBWatchAD();
}

void HourlyBonusController::TakeSurvey() {
    if (delegate) delegate->HBTakeSurvey();
}

void HourlyBonusController::OnTimerFinish() {
    if (delegate) delegate->OnHBTimerFinish();
}

void HourlyBonusController::ControllerUpdate(int64_t) {
    if (m_view) m_view->OnViewUpdate();
}

}  // namespace zobrin
