// The product delegate's side of the bonus games: the popup factory's rows,
// the kept popup, the music fade, the shadow-card reset and the placed
// collectibles' save.
#include "audio/AudioEngine.h"
#include "bingo/bonusgame/BonusGamePopup.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "product/LVBGameDelegate.h"
#include "support/KSTutorialManager.h"

namespace lvb {

namespace {

constexpr const char* kBonusSpinner = "BonusGame";
constexpr const char* kCollectiblesSpinner = "UpdateCollectibles";
// The bubble follows the reset a little later, once the spinner is gone.
constexpr double kSpeechDelaySeconds = 0.5;
constexpr int kTutorialKind = 2;

bool Contains(const std::string& text, const std::string& word) {
    return text.find(word) != std::string::npos;
}

std::string Without(std::string text, const std::string& prefix) {
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix))
        text.erase(at, prefix.size());
    return text;
}

}  // namespace

zobrin::KSPopupScreen* LVBGameDelegate::CreateBonusGamePopup(const std::string& name) {
    BonusGamePopup* popup = nullptr;
    if (Contains(name, "FG_HiddenObject")) {
        popup = new BonusGamePopup(Without(name, BonusGamePopup::kHiddenObjectPrefix));
        popup->LoadLayout(BonusGamePopup::kHiddenObjectLayout, 1);
    } else if (Contains(name, "BG_Tutorial")) {
        if (kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager()) {
            tutorials->setPulsateAnimation(true);
            tutorials->StartTutorial(false, true, kTutorialKind, nullptr);
        }
        popup = new BonusGamePopup(Without(name, BonusGamePopup::kTutorialPrefix));
        m_tutorialBonusGamePopup = popup;
        popup->LoadLayout(BonusGamePopup::kHiddenObjectLayout, 1);
    } else if (Contains(name, "FG_Puzzle")) {
        popup = new BonusGamePopup(Without(name, BonusGamePopup::kPuzzlePrefix));
        // Kept for the bubble that waits for the shadow-card reset.
        m_bonusGamePopup = popup;
        popup->LoadLayout(BonusGamePopup::kPuzzleLayout, 1);
    }
    return popup;
}

void LVBGameDelegate::ForgetBonusGamePopup(zobrin::KSPopupScreen* popup) {
    if (m_tutorialBonusGamePopup == popup) m_tutorialBonusGamePopup = nullptr;
    if (m_bonusGamePopup == popup) m_bonusGamePopup = nullptr;
}

void LVBGameDelegate::ResetShadowCardInServer(const std::string& roomId) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    if (!users) return;
    const std::string shadowCard = GetMachineIDForShadowCard(roomId);
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&LVBGameDelegate::ResetShadowCardSuccess), this,
        engine::callfuncO_selector(&LVBGameDelegate::ResetShadowCardFail), "Game.setShadowCardDetails",
        users->GetUserIdWithPrefix(), shadowCard.empty() ? roomId : shadowCard,
        zobrin::JSONRPCClient::kParamsEnd);
}

void LVBGameDelegate::ResetShadowCardSuccess(engine::Object*) {
    m_bonusSpeechDelay.invalidate();
    m_bonusSpeechDelay = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kSpeechDelaySeconds, this, engine::callfunc_selector(&LVBGameDelegate::ShowKeptBonusGameSpeech),
        false));
}

void LVBGameDelegate::ResetShadowCardFail(engine::Object*) {
    engine::log("[LVBGameDelegate] the shadow card was not reset");
}

void LVBGameDelegate::ShowKeptBonusGameSpeech() {
    HideLoadSpinner(kBonusSpinner);
    // Only a popup still loaded is kept: one that closed was forgotten as it went.
    if (auto* popup = dynamic_cast<BonusGamePopup*>(m_bonusGamePopup)) popup->ShowSpeechView();
    m_bonusGamePopup = nullptr;
}

void LVBGameDelegate::SaveCollectableStatusToSearver(engine::Dictionary* status) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    if (!users || !status) return;
    ShowLoadSpinner(kCollectiblesSpinner);
    zobrin::JSONRPCClient::CallServerMethodWithHashing(
        this, engine::callfuncO_selector(&LVBGameDelegate::SaveCollectableStatusSuccess), this,
        engine::callfuncO_selector(&LVBGameDelegate::SaveCollectableStatusFail), users->getFBSecretKey(),
        users->GetCurrentServerTime(), "User.updateCollectibles", users->GetUserIdWithPrefix(),
        zobrin::ZBRJSONParser::GetJsonString(status), zobrin::JSONRPCClient::kParamsEnd);
}

void LVBGameDelegate::SaveCollectableStatusSuccess(engine::Object*) {
    HideLoadSpinner(kCollectiblesSpinner);
}

void LVBGameDelegate::SaveCollectableStatusFail(engine::Object*) {
    HideLoadSpinner(kCollectiblesSpinner);
}

}  // namespace lvb
