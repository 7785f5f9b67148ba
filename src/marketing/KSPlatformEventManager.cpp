#include "marketing/KSPlatformEventManager.h"

namespace kestova {

KSPlatformEventManager* KSPlatformEventManager::GetInstance() {
    static KSPlatformEventManager* manager = new KSPlatformEventManager();  // lives for the process
    return manager;
}

void KSPlatformEventManager::ClearAllEvents() {
    m_bonusEvents.clear();
}

bool KSPlatformEventManager::GetEventStatus(const std::string& eventType,
                                            const std::string& popupName) const {
    auto type = m_eventStatus.find(eventType);
    if (type == m_eventStatus.end()) return false;
    auto popup = type->second.find(popupName);
    return popup != type->second.end() && popup->second;
}

}  // namespace kestova
