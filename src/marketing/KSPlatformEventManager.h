// The platform event manager that turns game events into ads, surveys, popups
// and sales; a singleton created on first use, never destroyed. So far it
// keeps the reloaded flag and the bonus events it is told of; the events
// themselves arrive with the marketing triggers.
#pragma once

#include <string>
#include <vector>

namespace kestova {

class KSPlatformEventManager {
public:
    static KSPlatformEventManager* GetInstance();

    // Clears the configured, pending and game-session events.
    void ClearAllEvents();
    bool getGameReloaded() const { return m_gameReloaded; }
    void setGameReloaded(bool reloaded) { m_gameReloaded = reloaded; }
    void TriggerBonusCollect(const std::string& bonusType) { m_bonusEvents.push_back(bonusType); }
    const std::vector<std::string>& GetBonusEvents() const { return m_bonusEvents; }
    // Asks the platform-event service for the player's events (with the
    // game-data manager's token); counted until the service calls arrive.
    void FetchEventsFromServer() { ++m_eventFetches; }
    int GetEventFetchCount() const { return m_eventFetches; }

private:
    KSPlatformEventManager() = default;
    bool m_gameReloaded = false;
    std::vector<std::string> m_bonusEvents;
    int m_eventFetches = 0;
};

}  // namespace kestova
