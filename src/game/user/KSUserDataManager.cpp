#include "game/user/KSUserDataManager.h"

#include "engine/Log.h"

namespace kestova {

void KSUserDataManager::UpdateUserIDFromBackup() {
    engine::log("[KSUserDataManager] UpdateUserIDFromBackup");
}

void KSUserDataManager::ResetLocalVariables() {
    m_retentionCount = -1;
    m_daysFromJoining = 0;
}

void KSUserDataManager::GetServerTime() {
    engine::log("[KSUserDataManager] GetServerTime");
}

void KSUserDataManager::SaveModifiedUserData() {
    engine::log("[KSUserDataManager] SaveModifiedUserData");
}

void KSUserDataManager::SaveOffsetUserData() {
    engine::log("[KSUserDataManager] SaveOffsetUserData");
}

void KSUserDataManager::RemoveAllLogins(KSUserDataUIRefreshDelegate*) {
    engine::log("[KSUserDataManager] RemoveAllLogins");
}

void KSUserDataManager::GetRewardForLoyaltyMall(const std::string& trackId) {
    engine::log("[KSUserDataManager] GetRewardForLoyaltyMall %s", trackId.c_str());
}

void KSUserDataManager::DeleteUserData() {
    engine::log("[KSUserDataManager] DeleteUserData");
    m_blobID.clear();
    m_KSID.clear();
}

}  // namespace kestova
