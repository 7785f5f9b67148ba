// The two server conversations that follow a room's bonus game: the reset of
// the room's shadow card, retried and, when it cannot be reset, paid for by
// taking the room's collectible reward back; and the save of the placed
// collectibles when the bonus-game popup closes.
#include "bingo/bonusgame/BonusGamePopup.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRTimer.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSMachineCategory.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "product/LVBGameDelegate.h"
#include "webgames/service/FennicManager.h"

namespace lvb {

namespace {

constexpr const char* kResetMethod = "Game.setShadowCardDetails";
constexpr const char* kCollectiblesMethod = "User.updateCollectibles";
// The server's shadow-card value: the card starts empty again.
constexpr const char* kResetValue = "0";
constexpr const char* kBonusSpinner = "BonusGame";
constexpr const char* kRetrySpinner = "ResetShadowCard";
constexpr const char* kCollectiblesSpinner = "BonusGameClosePopup";
// The first call and three retries.
constexpr int kLastRetry = 2;
constexpr int kSpinnerTweenFrames = 500;
constexpr double kSpinnerSeconds = 3.5;

kestova::KSUserDataManager* Users() {
    return kestova::KSGame::GetUserDataManager();
}

}  // namespace

void LVBGameDelegate::ResetShadowCardInServer(const std::string& roomId) {
    const std::string shadowId = GetMachineIDForShadowCard(roomId);
    if (shadowId.empty()) engine::log("[LVBGameDelegate] no shadow card for the room %s", roomId.c_str());
    SendShadowCardReset(shadowId);
    m_pendingShadowCardId = shadowId;
    m_shadowCardResetAttempts = 0;
    m_shadowCardResetInFlight = true;
    setShadowCardSpinnerRemoved(false);
}

void LVBGameDelegate::SendShadowCardReset(const std::string& shadowId) {
    kestova::KSUserDataManager* users = Users();
    if (!users) return;
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&LVBGameDelegate::ResetShadowCardInServerSuccess), this,
        engine::callfuncO_selector(&LVBGameDelegate::ResetShadowCardInServerFail), kResetMethod,
        users->GetUserIdWithPrefix(), shadowId, kResetValue, zobrin::JSONRPCClient::kParamsEnd);
}

void LVBGameDelegate::ResetShadowCardInServerSuccess(engine::Object*) {
    kestova::KSUserDataManager* users = Users();
    const std::string userId = users ? users->GetUserIdWithPrefix() : std::string();
    fennics::FennicManager::PostResetShadowCardToKSMachines("reset_shadow_card", "Shadow Card Reset", userId,
                                                            "BINGO");
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0.0f, 1.0f, kSpinnerTweenFrames, this,
                              engine::callfunc_selector(&LVBGameDelegate::HideShadowCardResetSpinner),
                              nullptr, 0);
    m_pendingShadowCardId.clear();
    m_shadowCardResetInFlight = false;
    if (users) users->UserDataRefreshServer(std::string());
    // The timer comes well before the tween ends; whichever is first hides
    // the spinner and the other finds it hidden.
    m_shadowCardSpinnerTimer.invalidate();
    m_shadowCardSpinnerTimer = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kSpinnerSeconds, this, engine::callfunc_selector(&LVBGameDelegate::HideShadowCardResetSpinner),
        false));
}

void LVBGameDelegate::ResetShadowCardInServerFail(engine::Object*) {
    // A late answer of a reset that has already ended.
    if (!m_shadowCardResetInFlight) return;
    if (m_shadowCardResetAttempts <= kLastRetry) {
        ShowLoadSpinner(kRetrySpinner);
        SendShadowCardReset(m_pendingShadowCardId);
        ++m_shadowCardResetAttempts;
        return;
    }
    engine::log("[LVBGameDelegate] the shadow card %s could not be reset", m_pendingShadowCardId.c_str());
    TakeBackShadowCardReward(m_pendingShadowCardId);
    HideLoadSpinner(kBonusSpinner);
    setShadowCardSpinnerRemoved(true);
    m_pendingShadowCardId.clear();
    m_shadowCardResetInFlight = false;
}

void LVBGameDelegate::TakeBackShadowCardReward(const std::string& shadowId) {
    const std::string roomId = GetRoomIdFromShadowId(shadowId);
    auto* room = dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(roomId, kestova::KSMachineCategoryBingo));
    const std::string rewardId = room ? room->collectibleReward : std::string();
    const int coins = GetRewardCoin(rewardId);
    const int energy = GetRewardEnergy(rewardId);
    engine::Dictionary* powerUps = GetRewardPowerups(rewardId);

    // A balance that no longer holds the reward is left as it is.
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    if (casino->GetPrimaryCurrency() >= coins) casino->AddPrimaryCurrency(-static_cast<int64_t>(coins));
    if (casino->GetSecondaryCurrency() >= energy) casino->AddSecondaryCurrency(-static_cast<int64_t>(energy));
    if (auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>())
        record->AddPowerUpsToBlob(powerUps, true);
}

void LVBGameDelegate::HideShadowCardResetSpinner() {
    if (getShadowCardSpinnerRemoved()) return;
    HideLoadSpinner(kBonusSpinner);
    // A popup that closed was forgotten as it went; one still up shows its
    // bubble once and is no longer kept.
    if (auto* popup = dynamic_cast<BonusGamePopup*>(m_bonusGamePopup)) {
        popup->ShowSpeechView();
        m_bonusGamePopup = nullptr;
    }
    setShadowCardSpinnerRemoved(true);
}

void LVBGameDelegate::SaveCollectableStatusToSearver(engine::Dictionary* status) {
    kestova::KSUserDataManager* users = Users();
    if (!status || !users) {
        engine::log("[LVBGameDelegate] no collectible status to save");
        return;
    }
    if (!m_collectiblesSpinnerShown) ShowLoadSpinner(kCollectiblesSpinner);
    m_collectiblesSpinnerShown = true;
    const std::string text = zobrin::ZBRJSONParser::GetJsonString(status);
    zobrin::ServerOutbox::GetInstance()->SendSigned(
        kCollectiblesKind, kCollectiblesMethod, users->getFBSecretKey(), users->GetCurrentServerTime(),
        users->GetUserIdWithPrefix(), text, zobrin::JSONRPCClient::kParamsEnd);
}

void LVBGameDelegate::RegisterCollectiblesSaveWithOutbox() {
    // The handlers find the product's delegate when they run: a save read
    // back after a restart is settled by the one made then.
    auto product = [] { return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>(); };
    zobrin::ServerOutbox::GetInstance()->RegisterKind(kCollectiblesKind,
                                                      {[product](engine::Object* answer) {
                                                           if (LVBGameDelegate* delegate = product())
                                                               delegate->UpdateCollectiblesSuccess(answer);
                                                       },
                                                       [product](engine::Object* refusal) {
                                                           if (LVBGameDelegate* delegate = product())
                                                               delegate->UpdateCollectiblesFailure(refusal);
                                                       },
                                                       [product](engine::Object*) {
                                                           if (LVBGameDelegate* delegate = product())
                                                               delegate->HideCollectiblesSpinner();
                                                       }});
}

void LVBGameDelegate::HideCollectiblesSpinner() {
    // The screen waits for the first try only; the outbox sends the save
    // again until the server settles it.
    if (!m_collectiblesSpinnerShown) return;
    m_collectiblesSpinnerShown = false;
    HideLoadSpinner(kCollectiblesSpinner);
}

void LVBGameDelegate::UpdateCollectiblesSuccess(engine::Object*) {
    HideCollectiblesSpinner();
}

void LVBGameDelegate::UpdateCollectiblesFailure(engine::Object*) {
    // Refused for good: nothing was kept, and the record shows the server's.
    engine::log("[LVBGameDelegate] the collectible status was refused by the server");
    HideCollectiblesSpinner();
    if (kestova::KSUserDataManager* users = Users()) users->UserDataRefreshServer(std::string());
}

}  // namespace lvb
