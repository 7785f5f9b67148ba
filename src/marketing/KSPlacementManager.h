// The marketing placements triggered by game events. A singleton created on
// first use, never destroyed. It accepts game events and does nothing with
// them yet; the names it was given are kept for inspection.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kestova {

class KSGameEvent;
class KSPlacementDelegateHandler;
class KSPlacementObject;

class KSPlacementManager {
public:
    // The event name of the end of a loading.
    static constexpr const char* loadingComplete = "loadingComplete";

    static KSPlacementManager* GetInstance();

    // Takes no reference to the event.
    void NotifyGameEventsToPlacementManager(KSGameEvent* event);
    const std::vector<std::string>& GetNotifiedEvents() const { return m_notified; }

    // A placement trigger; the placements it runs arrive with the marketing
    // triggers, so far its values are kept for inspection.
    struct TriggerRecord {
        std::string eventName;
        int64_t value = 0;
        int64_t secondValue = 0;
        float factor = 0;
    };
    void NotifyEventTriggerToPlacementManager(KSPlacementObject* placement);
    const std::vector<TriggerRecord>& GetEventTriggers() const { return m_triggers; }
    bool getFacCondition() const { return m_facCondition; }
    void setFacCondition(bool on) { m_facCondition = on; }
    void NotifyConditionTriggerToPlacementManager(const std::string& name) { m_conditions.push_back(name); }
    const std::vector<std::string>& GetConditionTriggers() const { return m_conditions; }
    // Also forgets the readiness marks and questions.
    void ClearTriggers() {
        m_triggers.clear();
        m_conditions.clear();
        m_readyEvents.clear();
        m_readinessQuestions.clear();
    }
    void ClearNotifiedEvents() { m_notified.clear(); }

    // Whether a placement configured for the record's event is ready. No
    // placements are configured until the marketing triggers arrive, so only
    // the event names marked ready here answer true; every question is kept.
    bool IsPlacementReady(KSPlacementObject* placement);
    void setPlacementReady(const std::string& eventName, bool ready);
    const std::vector<std::string>& GetReadinessQuestions() const { return m_readinessQuestions; }

    // Start-up of the placements and the handler that opens their popups (not
    // owned); the placements themselves arrive with the triggers, so the
    // starts and the activations asked for are kept.
    void Initialize() { ++m_starts; }
    int GetStartCount() const { return m_starts; }
    void setDelegateHandler(KSPlacementDelegateHandler* handler) { m_handler = handler; }
    KSPlacementDelegateHandler* getDelegateHandler() const { return m_handler; }
    void ActivateAllPlacementsFor(const std::string& screen) { m_activations.push_back(screen); }
    const std::vector<std::string>& GetActivations() const { return m_activations; }

    // The name of the placement that triggered what is showing now.
    virtual std::string getTriggeredPlacementName() const { return m_triggeredPlacementName; }
    virtual void setTriggeredPlacementName(const std::string& name) { m_triggeredPlacementName = name; }
    // One trigger of the action counted outside the placement flow: its
    // lifetime count goes up and it is marked counted in this game version
    // ("<action>_<version>"); the settings store is saved.
    void UpdateTriggerCountLocally(const std::string& actionName);

private:
    KSPlacementManager() = default;
    std::vector<std::string> m_notified;
    std::vector<TriggerRecord> m_triggers;
    std::vector<std::string> m_conditions;
    bool m_facCondition = false;
    std::vector<std::string> m_readyEvents;
    std::vector<std::string> m_readinessQuestions;
    int m_starts = 0;
    KSPlacementDelegateHandler* m_handler = nullptr;
    std::vector<std::string> m_activations;
    std::string m_triggeredPlacementName;
};

}  // namespace kestova
