#include "analytics/KestovaAnalyticsManager.h"

#include "engine/Log.h"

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

void KestovaAnalyticsManager::SaveQueData() {
    engine::log("[KestovaAnalyticsManager] SaveQueData");
}

}  // namespace kestova
