/*
 * Turns the casino's requests into changes of the player record, the level manager and the
 * marketing services. Balances are read from the record afresh on each call, and the record, the
 * delegate and the HUD are looked up each time because they may be absent. A wager passes through
 * AddXPForCoinAmount, which leaves its bet amount in the level manager and its bet status in
 * WLUtility; NotifyResultToCasino then closes the round, also using the bingo cost and last bet
 * that WLUtility holds. Some calls go back through KSCasinoManager, so the installed interface
 * answers them.
 */
#include "casino/WLCasinoInterface.h"

#include "analytics/KSPlatformSDKManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/BetBucketVO.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlatformEventManager.h"
#include "webgames/service/FennicManager.h"

namespace whitelabel {

namespace {

WLUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<WLUserData>();
}

// Null when there is no delegate and also when the installed one is not a WLGameDelegate, so
// callers check it.
WLGameDelegate* Delegate() {
    return dynamic_cast<WLGameDelegate*>(kestova::KSGame::GetKSGameDelegate());
}

// Takes over the caller's reference: the placement is released here and must not be used by the
// caller afterwards.
void Place(kestova::KSPlacementObject* placement) {
    kestova::KSPlacementManager::GetInstance()->NotifyEventTriggerToPlacementManager(placement);
    placement->release();
}

}  // namespace

void WLCasinoInterface::AddPrimaryCurrency(int64_t amount) {
    if (WLUserData* record = Record()) record->AddCoins(amount);
}

void WLCasinoInterface::AddPrimaryCurrencyForDisplay(int64_t amount) {
    WLUserData* record = Record();
    if (!record) return;
    record->AddCoinOffsetForDisplay(amount);
    // The HUD gets the balance read back from the record after the offset was added, not the
    // amount itself.
    if (kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD())
        hud->SetPrimaryCurrencyInHUD(record->GetPrimaryCurrency());
}

void WLCasinoInterface::AddSecondaryCurrencyForDisplay(int64_t amount) {
    WLUserData* record = Record();
    if (!record) return;
    record->AddEnergyOffsetForDisplay(amount);
    if (kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD())
        hud->SetSecondaryCurrencyInHUD(record->GetSecondaryCurrency());
}

void WLCasinoInterface::AddXP(int64_t xp) {
    kestova::KSLevelManager::GetInstance()->UpdateXP(xp);
}

void WLCasinoInterface::AddXPForCoinAmount(int64_t coins) {
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    // The bet amount has to be set first, since UpdateXPFromBetAmount takes no argument and works
    // from what the level manager holds.
    levels->SetBetAmount(coins);
    levels->UpdateXPFromBetAmount();
    WLUtility* utility = WLUtility::GetInstance();
    if (kestova::BetBucketVO* bucket = levels->GetCurrentBetBucketVO()) {
        // Within this method the status can only rise: a bucket of status 3 lifts a current 2 to
        // 3, while a bucket of status 1 leaves the 2 in place.
        if (bucket->betStatus > utility->getCurrentBetStatus())
            utility->setCurrentBetStatus(bucket->betStatus);
    }
    if (!utility->getIsBlackJackMachine()) utility->PlayPiggyBankNativeHUD(utility->getCurrentBetStatus());
}

int64_t WLCasinoInterface::GetPrimaryCurrency() {
    WLUserData* record = Record();
    return record ? record->GetPrimaryCurrency() : 0;
}

int64_t WLCasinoInterface::GetXP() {
    WLUserData* record = Record();
    return record ? record->GetXp() : 0;
}

void WLCasinoInterface::SetCurrentLevel(long level) {
    if (WLUserData* record = Record()) record->SetUserLevel(level);
}

long WLCasinoInterface::GetCurrentLevel() {
    return static_cast<long>(kestova::KSLevelManager::GetInstance()->GetCurrentLevel());
}

void WLCasinoInterface::NotifyResultToCasino(kestova::KSCasinoResult*) {
    WLUtility* utility = WLUtility::GetInstance();
    // A pending bingo card cost becomes the bet amount before the level-up check below. Setting it
    // back to 0 keeps the next result from using the same cost again.
    if (utility->getBingoCardCost() > 0) {
        kestova::KSLevelManager::GetInstance()->SetBetAmount(utility->getBingoCardCost());
        if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
            users->SaveOffsetUserData();
        utility->setBingoCardCost(0);
    }
    // The mark is taken off once the balance covers the last bet: with a last bet of 500, a
    // balance of 500 is enough and 499 is not. Clearing the flag too avoids sending the attribute
    // again after each round.
    if (utility->getIsOOCAttributeSet() &&
        kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency() >= utility->getLastBet()) {
        kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeLowOnCoins(false);
        utility->setIsOOCAttributeSet(false);
    }
    kestova::KSLevelManager::GetInstance()->TriggerLevelUpEvent();
    WLGameDelegate* delegate = Delegate();
    kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
    // Waiting popups stop the running machine's auto spin, so that further spins do not start by
    // themselves.
    if (zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize() > 0 && machine) {
        kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
        fennics::FennicManager::StopSlotsAutoSpin(users ? users->GetUserIdWithPrefix() : std::string(),
                                                  machine->machine_name);
    }
    // The platform event of the finished round, by the kind of machine.
    kestova::KSPlatformEventManager* events = kestova::KSPlatformEventManager::GetInstance();
    switch (delegate ? delegate->getCurrentMachineType() : kMachineTypeNone) {
        case 0:
            events->TriggerSpinComplete();
            break;
        case 1:
            events->TriggerBlackjackDeal();
            break;
        case 2:
            events->TriggerKenoDraw();
            break;
        // Four machine types share the poker event; a type without a case triggers no platform
        // event.
        case 5:
        case 6:
        case 7:
        case 8:
            events->TriggerPokerDeal();
            break;
        default:
            break;
    }
}

void WLCasinoInterface::NotifyMetaGameResultToCasino(kestova::KSCasinoMetaGameResult* result) {
    if (!result) return;
    kestova::KSPlacementManager* placements = kestova::KSPlacementManager::GetInstance();
    // Guards the division below. A round without a wager skips BigWin but still reports
    // GameResult.
    if (result->betAmount != 0) {
        auto* bigWin = new kestova::KSPlacementObject("BigWin");
        bigWin->factor = static_cast<float>(result->winAmount / result->betAmount);
        placements->NotifyEventTriggerToPlacementManager(bigWin);
        if (placements->getFacCondition()) placements->NotifyConditionTriggerToPlacementManager("BigWin");
        bigWin->release();
    }
    auto* gameResult = new kestova::KSPlacementObject("GameResult");
    gameResult->secondValue = result->winAmount;
    gameResult->value = result->betAmount;
    Place(gameResult);
}

void WLCasinoInterface::NotifyOutOfCoinsToCasino(int64_t amount, int, bool useSecondary) {
    // With an energy balance of 40 the reported amount is 41, one more than the player has; the
    // amount passed in is then ignored. Asking through the manager lets a derived interface supply
    // the balance, as this class answers 0.
    if (useSecondary) amount = kestova::KSCasinoManager::GetInstance()->GetSecondaryCurrency() + 1;
    auto* moment = new kestova::KSPlacementObject("OOCMoment");
    moment->value = amount;
    Place(moment);
    kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeLowOnEnergy(true);
}

void WLCasinoInterface::TriggerHUDBtnActions(const std::string& buttonName) {
    if (kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate())
        delegate->HandleHudButtons(buttonName);
}

void WLCasinoInterface::SetVisibleHTMLViews(bool visible) {
    if (visible)
        fennics::FennicManager::ShowGame(true);
    else
        fennics::FennicManager::HideGame(true);
}

void WLCasinoInterface::LoadMachineForJackpotLounge(const std::string& machine, int64_t amount) {
    WLUtility::GetInstance()->LoadSlotMachineForJackpotLounge(machine, amount);
}

void WLCasinoInterface::TriggerGameExitFromDoDMachine() {
    WLGameDelegate* delegate = Delegate();
    // Without a running machine there is nothing to exit and the request is dropped.
    if (delegate && delegate->getActiveMachine()) delegate->ExitGameFromDoDMachine();
}

}  // namespace whitelabel
