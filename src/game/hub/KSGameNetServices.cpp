/*
 * Forwards each request of the net layer to the hub object that can answer it. The target is
 * looked up afresh on every call, so a delegate or user-data manager that is installed or replaced
 * later is used from the next call on.
 */
#include "game/hub/KSGameNetServices.h"

#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserDataManager.h"

namespace kestova {

// Built on the first call and shared by all callers, who must not delete it.
KSGameNetServices* KSGameNetServices::GetInstance() {
    static KSGameNetServices services;
    return &services;
}

engine::Dictionary* KSGameNetServices::GetMachineData() {
    return KSGameDataManager::GetInstance()->getMachineData();
}

std::string KSGameNetServices::GetCdnURL() {
    return KSGameDataManager::GetInstance()->getCdnURL();
}

engine::Array* KSGameNetServices::GetSheetData(const std::string& sheet) {
    return KSGameDataManager::GetInstance()->getSheetData(sheet);
}

void KSGameNetServices::ShowLoadSpinner(const std::string& tag) {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->ShowLoadSpinner(tag);
}

void KSGameNetServices::HideLoadSpinner(const std::string& tag) {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(tag);
}

void KSGameNetServices::RefreshPlayerData() {
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->UserDataRefreshServer("");
}

void KSGameNetServices::HandleNetworkRetry() {
    KSGame::GetInstance()->HandleEvent(KSGameEvents::NetworkRetry);
}

}  // namespace kestova
