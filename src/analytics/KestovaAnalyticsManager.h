// The analytics facade every subsystem calls. A singleton created on first
// use, never destroyed. So far it keeps the app version, the trackers' set-up
// and the session state; the event records and their trackers arrive with the
// analytics subsystem.
#pragma once

#include <string>

namespace kestova {

class KestovaAnalyticsManager {
public:
    static KestovaAnalyticsManager* GetInstance();

    void SetVersion(const std::string& version) { m_version = version; }
    std::string GetVersion() const { return m_version; }
    // Creates the in-house tracker once; later calls change nothing.
    void InitializeInHouseAnalytics(const std::string& appId, int storeIndex, const std::string& trackerURL);
    bool IsInHouseAnalyticsInitialized() const { return m_inHouseInitialized; }
    int GetStoreIndex() const { return m_storeIndex; }
    // Binds the Facebook app events once.
    void InitializeFBAnalytics(const std::string& appId);
    bool IsFBAnalyticsInitialized() const { return m_fbInitialized; }
    void StartSession();
    void StopSession();
    bool IsSessionActive() const { return m_sessionActive; }
    // Writes the pending event queue to disk.
    void SaveQueData();

private:
    KestovaAnalyticsManager() = default;
    std::string m_version;
    bool m_inHouseInitialized = false;
    bool m_fbInitialized = false;
    int m_storeIndex = -1;
    bool m_sessionActive = false;
};

}  // namespace kestova
