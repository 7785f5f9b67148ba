#include "marketing/KSPlacementManager.h"

#include "marketing/KSGameEvent.h"
#include "marketing/KSPlacementObject.h"

namespace kestova {

KSPlacementManager* KSPlacementManager::GetInstance() {
    static KSPlacementManager* manager = new KSPlacementManager();  // lives for the process
    return manager;
}

void KSPlacementManager::NotifyGameEventsToPlacementManager(KSGameEvent* event) {
    if (event) m_notified.push_back(event->getName());
}

void KSPlacementManager::NotifyEventTriggerToPlacementManager(KSPlacementObject* placement) {
    if (!placement) return;
    m_triggers.push_back({placement->eventName, placement->value, placement->secondValue, placement->factor});
}

}  // namespace kestova
