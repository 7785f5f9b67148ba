#include "analytics/KestovaAnalyticsManager.h"

#include "engine/Log.h"
#include "platform/sdk/KSAppsFlyerManagerJni.h"

#include <ctime>

namespace kestova {

KestovaAnalyticsManager* KestovaAnalyticsManager::GetInstance() {
    static KestovaAnalyticsManager* manager = new KestovaAnalyticsManager();  // lives for the process
    return manager;
}

void KestovaAnalyticsManager::InitializeInHouseAnalytics(const std::string&, int storeIndex,
                                                         const std::string&) {
    if (m_inHouseInitialized) return;
    m_inHouseInitialized = true;
    m_storeIndex = storeIndex;
    engine::log("[KestovaAnalyticsManager] in-house analytics for store %d", storeIndex);
}

void KestovaAnalyticsManager::InitializeFBAnalytics(const std::string&) {
    m_fbInitialized = true;
}

void KestovaAnalyticsManager::StartSession() {
    m_sessionActive = true;
    engine::log("[KestovaAnalyticsManager] session started");
}

void KestovaAnalyticsManager::StopSession() {
    m_sessionActive = false;
    engine::log("[KestovaAnalyticsManager] session stopped");
}

void KestovaAnalyticsManager::ReinitializeAAMWithUser(const std::string& user) {
    if (user == m_aamUser) return;
    m_aamUser = user;
    engine::log("[KestovaAnalyticsManager] advanced analytics session restarted");
}

void KestovaAnalyticsManager::SaveQueData() {
    engine::log("[KestovaAnalyticsManager] SaveQueData");
}

bool KestovaAnalyticsManager::ReinitializeInHouseAnalyticsWithUser(const std::string& userId,
                                                                   const std::string&, int64_t) {
    if (m_inHouseInitialized && userId.empty()) return false;
    m_inHouseUser = userId;
    return true;
}

bool KestovaAnalyticsManager::UpdateServerTimeStamp(int64_t serverTime) {
    // A clock two days off means one of the two times is wrong.
    constexpr int64_t kLargestGap = 172801;
    const int64_t gap = serverTime - static_cast<int64_t>(time(nullptr));
    if (m_inHouseInitialized && (gap >= kLargestGap || gap <= -kLargestGap)) return false;
    m_serverTimeStamp = serverTime;
    return true;
}

void KestovaAnalyticsManager::InitialiseAppsFlyerSDK(int mode, const std::string& userId,
                                                     bool installTrigger) {
    m_appsFlyerMode = mode;
    m_appsFlyerUser = userId;
    SetAfInstallTriggerEnabledJni(installTrigger);
}

void KestovaAnalyticsManager::StartAppsFlyerSession() {
    KSAppsFlyerStartSessionJni(m_appsFlyerMode, m_appsFlyerUser.c_str());
}

std::string KestovaAnalyticsManager::GetAdjustAtributionParameter(int number) {
    return KSGetAppsFlyerAtributionParameterJni(number);
}

void KestovaAnalyticsManager::TrackGUI(const std::string& action, const std::string& label,
                                       const std::string& value1, const std::string& coins,
                                       const std::string& xp, const std::string& other, int target,
                                       const std::string& value2, const std::string& value3) {
    if (target != 1 && target != 3) return;
    Track("gui|" + action + "|" + label + "|" + value1 + "|" + coins + "|" + xp + "|" + other + "|" + value2 +
          "|" + value3);
}

}  // namespace kestova
