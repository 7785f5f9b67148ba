#include "analytics/KSPlatformSDKManager.h"

namespace kestova {

KSPlatformSDKManager* KSPlatformSDKManager::GetInstance() {
    static KSPlatformSDKManager* manager = new KSPlatformSDKManager();  // lives for the process
    return manager;
}

void KSPlatformSDKManager::SetUserAttributesCoinAndXP(int64_t coins, int64_t xp, int64_t level) {
    m_coins = coins;
    m_xp = xp;
    m_level = level;
}

}  // namespace kestova
