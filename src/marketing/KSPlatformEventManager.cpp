#include "marketing/KSPlatformEventManager.h"

namespace kestova {

KSPlatformEventManager* KSPlatformEventManager::GetInstance() {
    static KSPlatformEventManager* manager = new KSPlatformEventManager();  // lives for the process
    return manager;
}

void KSPlatformEventManager::ClearAllEvents() {
    m_bonusEvents.clear();
}

}  // namespace kestova
