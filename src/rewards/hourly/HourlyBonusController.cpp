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
    observing = true;
}

void HourlyBonusController::OnControllerRemoved() {
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kestova::KSUserDataManager::kHourlyBonusCollectNotification);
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
    // One collect at a time: a second tap while one is out asks for nothing more.
    if (collecting) return;
    kestova::KSGenericUtils::GetInstance()->ShowCustomLoader(kLoaderName);
    collecting = true;
    SendCollect(biHourlyRewardCurrency);
}

void HourlyBonusController::HourlyBonusCollect(engine::Object* result) {
    if (!collecting) return;
    auto* text = dynamic_cast<engine::String*>(result);
    if (text && text->boolValue()) {
        collecting = false;
        kestova::KSGenericUtils::GetInstance()->HideCustomLoader();
        if (delegate) delegate->OnHBCollectButtonClick(collectionOrigin);
        if (auto* view = GetView<HourlyBonusView>()) view->OnCollectSuccess();
        return;
    }
    ++failedCollects;
    if (failedCollects > kRetriedFailures) {
        collecting = false;
        kestova::KSGenericUtils::GetInstance()->HideCustomLoader();
        // Not sent again: the player may tap once more.
        if (auto* view = GetView<HourlyBonusView>()) view->OnCollectFailed();
        return;
    }
    // The retry goes with currency 0 whatever the first call sent.
    SendCollect(0);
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
