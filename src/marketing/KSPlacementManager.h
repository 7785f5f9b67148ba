// The marketing placements triggered by game events. A singleton created on
// first use, never destroyed. It accepts game events and does nothing with
// them yet; the names it was given are kept for inspection.
#pragma once

#include <string>
#include <vector>

namespace kestova {

class KSGameEvent;

class KSPlacementManager {
public:
    // The event name of the end of a loading.
    static constexpr const char* loadingComplete = "loadingComplete";

    static KSPlacementManager* GetInstance();

    // Takes no reference to the event.
    void NotifyGameEventsToPlacementManager(KSGameEvent* event);
    const std::vector<std::string>& GetNotifiedEvents() const { return m_notified; }
    void ClearNotifiedEvents() { m_notified.clear(); }

private:
    KSPlacementManager() = default;
    std::vector<std::string> m_notified;
};

}  // namespace kestova
