#include "marketing/KSPlacementManager.h"

#include "framework/core/ZBRUserDefaults.h"
#include "marketing/KSGameEvent.h"
#include "marketing/KSPlacementObject.h"
#include "platform/KSGenericUtils.h"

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

bool KSPlacementManager::IsPlacementReady(KSPlacementObject* placement) {
    if (!placement) return false;
    m_readinessQuestions.push_back(placement->eventName);
    return std::find(m_readyEvents.begin(), m_readyEvents.end(), placement->eventName) != m_readyEvents.end();
}

void KSPlacementManager::setPlacementReady(const std::string& eventName, bool ready) {
    m_readyEvents.erase(std::remove(m_readyEvents.begin(), m_readyEvents.end(), eventName),
                        m_readyEvents.end());
    if (ready) m_readyEvents.push_back(eventName);
}

void KSPlacementManager::UpdateTriggerCountLocally(const std::string& actionName) {
    const std::string versionKey = actionName + "_" + KSGenericUtils::GetInstance()->GetGameVersion();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const int count = settings->getInt(actionName, 0);
    settings->setBool(true, versionKey);
    settings->setInt(count + 1, actionName);
    settings->synchronize();
}

}  // namespace kestova
