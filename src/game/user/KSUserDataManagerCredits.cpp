// Credits the device makes with no call of their own, noted per player on the
// device until an offset save carrying them is in the server outbox.
#include "engine/Log.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"

#include <string>

namespace kestova {

namespace {

std::string UnsentCoinsKey(const std::string& player) {
    return "creditUnsentCoins_" + player;
}

std::string UnsentEnergyKey(const std::string& player) {
    return "creditUnsentEnergy_" + player;
}

}  // namespace

void KSUserDataManager::NoteCreditForNextSave(int64_t coins, int64_t energy) {
    if (m_blobID.empty() || (coins == 0 && energy == 0)) return;
    const std::pair<int64_t, int64_t> noted = GetCreditsForNextSave();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setLongLong(zobrin::SaturatingAdd(noted.first, coins), UnsentCoinsKey(m_blobID));
    settings->setLongLong(zobrin::SaturatingAdd(noted.second, energy), UnsentEnergyKey(m_blobID));
    // On disk before the credit is shown: nothing else would pay it after a kill.
    settings->synchronize();
}

std::pair<int64_t, int64_t> KSUserDataManager::GetCreditsForNextSave() const {
    if (m_blobID.empty()) return {0, 0};
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    return {settings->getLongLong(UnsentCoinsKey(m_blobID), 0),
            settings->getLongLong(UnsentEnergyKey(m_blobID), 0)};
}

void KSUserDataManager::RestoreCreditsForNextSave(KSUserData* record) {
    if (!record || record != m_userObject || !record->IsInitialised()) return;
    auto* casinoRecord = dynamic_cast<whitelabel::WLUserData*>(record);
    if (!casinoRecord) return;
    const std::pair<int64_t, int64_t> noted = GetCreditsForNextSave();
    if (noted.first == 0 && noted.second == 0) return;
    // Plain changes: the baseline stays, so the next offset save sends them.
    if (noted.first != 0) casinoRecord->AddCoins(noted.first);
    if (noted.second != 0) casinoRecord->AddEnergy(noted.second);
    engine::log("[KSUserDataManager] credits no save carried yet put back: %lld coins, %lld energy",
                static_cast<long long>(noted.first), static_cast<long long>(noted.second));
}

void KSUserDataManager::CreditsForNextSaveCarried() {
    if (m_blobID.empty()) return;
    const std::pair<int64_t, int64_t> noted = GetCreditsForNextSave();
    if (noted.first == 0 && noted.second == 0) return;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->RemoveObjectForKey(UnsentCoinsKey(m_blobID));
    settings->RemoveObjectForKey(UnsentEnergyKey(m_blobID));
    settings->synchronize();
}

}  // namespace kestova
