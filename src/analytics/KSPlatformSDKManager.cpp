#include "analytics/KSPlatformSDKManager.h"

#include "platform/sdk/KSLeanplumManagerJni.h"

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

void KSPlatformSDKManager::InitializeLeanplum(int mode, const std::string& appId,
                                              const std::string& developmentKey,
                                              const std::string& productionKey) {
    m_leanplumStarted = true;
    m_leanplumMode = mode;
    LPInitializeJni(mode == 1, appId.c_str(), developmentKey.c_str(), productionKey.c_str());
}

void KSPlatformSDKManager::SetUserIdentifier(const std::string& id) {
    m_userIdentifier = id;
    if (m_leanplumStarted) LPSetUserIdentifierJni(id.c_str());
}

}  // namespace kestova
