#include "marketing/KSPlacementManager.h"

#include "marketing/KSGameEvent.h"

namespace kestova {

KSPlacementManager* KSPlacementManager::GetInstance() {
    static KSPlacementManager* manager = new KSPlacementManager();  // lives for the process
    return manager;
}

void KSPlacementManager::NotifyGameEventsToPlacementManager(KSGameEvent* event) {
    if (event) m_notified.push_back(event->getName());
}

}  // namespace kestova
