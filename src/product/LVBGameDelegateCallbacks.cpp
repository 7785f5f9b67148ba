// The product delegate's construction, the managers it leaves when it goes,
// and the callbacks of its interfaces whose reactions arrive with their
// screens, popups and rewards: until then each does nothing or answers none.
#include "bingo/bonusgame/BonusGameSaves.h"
#include "bingo/loader/BingoRoundSaves.h"
#include "casino/bets/WLUtility.h"
#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSMachineManager.h"
#include "gifting/NBGiftingManager.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "product/LVBGameDelegate.h"
#include "quests/KSQuestManager.h"
#include "rewards/welcome/WelcomePopupWidgetView.h"
#include "sales/KSSalesManager.h"
#include "store/InGameCurrencyPurchaseManager.h"

#include "audio/AudioEngine.h"

namespace lvb {

namespace {

const char* const kPreloadedEffects[] = {"DoubleWhip.mp3", "BGShineFX.mp3", "StarSparkle_01.mp3",
                                         "Whip+StarSparkle.mp3"};

}  // namespace

LVBGameDelegate::LVBGameDelegate() {
    setActiveMachine(nullptr);
    setShowSurfacing(false);
    for (const char* effect : kPreloadedEffects) engine::AudioEngine::getInstance().preloadEffect(effect);
    kestova::KSQuestManager::GetInstance()->setQuestActionStatus(false);
    // The casino utility turns the server's reload demand into the flag the
    // popup chain reads; it listens from its creation on, so it is made here
    // rather than by the first lobby, or a demand before the lobby is lost.
    whitelabel::WLUtility::GetInstance();
    // The bingo saves register their outbox handlers as they are made: an
    // entry read back after a restart is settled by them.
    lvb::BingoRoundSaves::GetInstance();
    lvb::BonusGameSaves::GetInstance();
    RegisterOutboxKinds();
    lvb::NBGiftingManager::RegisterWithOutbox();
    RegisterCollectiblesSaveWithOutbox();
    RegisterShadowCardResetWithOutbox();
    WelcomePopupWidgetView::RegisterWithOutbox();
}

void LVBGameDelegate::ForgetInstalledParts() {
    kestova::KSPlatformEventManager* events = kestova::KSPlatformEventManager::GetInstance();
    if (events->getRewardedAdResponseDelegate() == this) events->setRewardedAdResponseDelegate(nullptr);
    kestova::KSPlacementManager* placements = kestova::KSPlacementManager::GetInstance();
    if (placements->getDelegateHandler() == static_cast<kestova::KSPlacementDelegateHandler*>(this))
        placements->setDelegateHandler(nullptr);
    kestova::InGameCurrencyPurchaseManager::GetInstance()->ForgetDelegate(this);
    if (kestova::KSSalesManager::HasInstance()) {
        kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
        if (sales->GetCartLoader() == static_cast<kestova::KSPurchaseCartLoader*>(this))
            sales->SetCartLoader(nullptr);
    }
}

}  // namespace lvb
