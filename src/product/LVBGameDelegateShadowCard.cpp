// The two server conversations that follow a room's bonus game: the reset of
// the room's shadow card once its set's reward is saved, and the save of the
// placed collectibles when the bonus-game popup closes; both on the server
// outbox, sent again until the server settles them.
#include "bingo/bonusgame/BonusGamePopup.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRTimer.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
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
constexpr const char* kCollectiblesSpinner = "BonusGameClosePopup";
constexpr int kSpinnerTweenFrames = 500;
constexpr double kSpinnerSeconds = 3.5;

kestova::KSUserDataManager* Users() {
    return kestova::KSGame::GetUserDataManager();
}

}  // namespace

void LVBGameDelegate::ResetShadowCardInServer(const std::string& roomId) {
    kestova::KSUserDataManager* users = Users();
    if (!users) return;
    const std::string shadowId = GetMachineIDForShadowCard(roomId);
    if (shadowId.empty()) engine::log("[LVBGameDelegate] no shadow card for the room %s", roomId.c_str());
    // Setting the card to its reset value again changes nothing, so the
    // outbox may send it until the server settles it.
    zobrin::ServerOutbox::GetInstance()->Send(kShadowCardResetKind, kResetMethod,
                                              users->GetUserIdWithPrefix(), shadowId, kResetValue,
                                              zobrin::JSONRPCClient::kParamsEnd);
}

void LVBGameDelegate::RegisterShadowCardResetWithOutbox() {
    // Settled by the product's delegate of the moment: a reset read back
    // after a restart is settled by the one made then.
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kShadowCardResetKind,
        zobrin::ServerOutbox::HandlersOf(&kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>,
                                         &LVBGameDelegate::ResetShadowCardInServerSuccess,
                                         &LVBGameDelegate::ResetShadowCardInServerRefused,
                                         &LVBGameDelegate::HideShadowCardResetSpinner));
}

void LVBGameDelegate::ResetShadowCardInServerSuccess(engine::Object*) {
    kestova::KSUserDataManager* users = Users();
    const std::string userId = users ? users->GetUserIdWithPrefix() : std::string();
    fennics::FennicManager::PostResetShadowCardToKSMachines("reset_shadow_card", "Shadow Card Reset", userId,
                                                            "BINGO");
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0.0f, 1.0f, kSpinnerTweenFrames, this,
                              engine::callfunc_selector(&LVBGameDelegate::HideShadowCardResetSpinner),
                              nullptr, 0);
    if (users) users->UserDataRefreshServer(std::string());
    // The timer comes well before the tween ends; whichever is first hides
    // the spinner and the other finds it hidden.
    m_shadowCardSpinnerTimer.invalidate();
    m_shadowCardSpinnerTimer = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kSpinnerSeconds, this, engine::callfunc_selector(&LVBGameDelegate::HideShadowCardResetSpinner),
        false));
}

void LVBGameDelegate::ResetShadowCardInServerRefused(engine::Object*) {
    // The reward was paid by its own confirmed save and stays; the record
    // shows the card as the server keeps it.
    engine::log("[LVBGameDelegate] the shadow-card reset was refused by the server");
    HideShadowCardResetSpinner();
    if (kestova::KSUserDataManager* users = Users()) users->UserDataRefreshServer(std::string());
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
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kCollectiblesKind,
        zobrin::ServerOutbox::HandlersOf(&kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>,
                                         &LVBGameDelegate::UpdateCollectiblesSuccess,
                                         &LVBGameDelegate::UpdateCollectiblesFailure,
                                         &LVBGameDelegate::HideCollectiblesSpinner));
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
