// The placement manager: runs the game-data "placements" (when a marketing
// popup or moment opens) on the placement events the game reports. Activate
// placements switch on at a named moment, Trigger placements answer an event
// name, check-action placements run the final action; each is ready when one
// of its condition objects holds. It makes no server calls: its counters live
// in the settings store and the popup it decides on goes to the delegate
// handler (not owned; the game delegate installs and forgets itself).
// A singleton created on first use, never destroyed by the game. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace kestova {

class KSGameEvent;
class KSPlacementDelegateHandler;
class KSPlacementObject;
class KSPlacementsVO;

class KSPlacementManager {
public:
    // The hub's game event at the end of a loading (ignored here).
    static constexpr const char* loadingComplete = "loadingComplete";
    static constexpr const char* KS_DAILY_SESSION_COUNT = "KSPlacementManager::KS_DAILY_SESSION_COUNT";

    static KSPlacementManager* GetInstance();
    static void Purge();

    // ---- Properties ----------------------------------------------------------
    virtual KSPlacementDelegateHandler* getDelegateHandler() const { return m_delegateHandler; }
    virtual void setDelegateHandler(KSPlacementDelegateHandler* handler) { m_delegateHandler = handler; }
    // The placement table, in sheet row order (retained).
    virtual engine::Array* getPlacementsDataArray() const { return m_placementsDataArray; }
    virtual void setPlacementsDataArray(engine::Array* placements);
    // Null when no feature is entered (retained).
    virtual engine::String* getActiveFeatureName() const { return m_activeFeatureName; }
    virtual void setActiveFeatureName(engine::String* name);
    virtual std::string getTriggeredPlacementName() const { return m_triggeredPlacementName; }
    virtual void setTriggeredPlacementName(const std::string& name) { m_triggeredPlacementName = name; }
    // Whether the last "FAC" check held.
    virtual bool getFacCondition() const { return m_facCondition; }
    virtual void setFacCondition(bool on) { m_facCondition = on; }

    // ---- Game calls ------------------------------------------------------------
    // Day index, session count and a new placement table from the sheet.
    void Initialize();
    void ActivateAllPlacementsFor(const std::string& momentName);
    // Null does nothing. Takes no reference to the object.
    void NotifyEventTriggerToPlacementManager(KSPlacementObject* object);
    void NotifyConditionTriggerToPlacementManager(const std::string& name);
    // Runs no action; the conditions it checks still leave their marks.
    bool IsPlacementReady(KSPlacementObject* object);
    void UpdateTriggerCountLocally(const std::string& actionName);
    void NotifyGameEventsToPlacementManager(KSGameEvent* event);

    // ---- Not called by the game ----------------------------------------------------
    void DeactivateAllPlacementsFor(const std::string& triggerName);
    void NotifyBetChangeToPlacementManager(int64_t amount) { m_lastBet = amount; }
    int64_t GetLastBet() const { return m_lastBet; }
    void UpdateUserAction(const std::string& actionName);
    void EnterFeature(const std::string& name);
    void ExitFeature() { setActiveFeatureName(nullptr); }
    void CoinBalanceOnGameLoad(int64_t amount) { m_coinBalanceOnGameLoad = amount; }

    // ---- Registration (while a sheet row is read) --------------------------------
    void AddTriggerPlacement(const std::string& eventName, KSPlacementsVO* placement);
    void AddTriggerCheckActionList(const std::string& actionName, KSPlacementsVO* placement);

    // ---- Conditions --------------------------------------------------------------
    // Every pair of the object must hold; pairs after a failing one are not checked.
    bool CheckAllConditions(engine::Dictionary* condition, const std::string& eventName,
                            KSPlacementsVO* placement, KSPlacementObject* object);
    bool CheckForCondition(const std::string& code, engine::Object* value, const std::string& eventName,
                           KSPlacementsVO* placement, KSPlacementObject* object);
    int64_t GetAverageOfCumulativeAmount(const std::string& actionName) const;
    // False while a placement of that action name opened its popup during the current event.
    bool CheckForDependentActions(const std::string& actionName) const;
    void DeleteLastPerDayKeyFromUserDefaults(const std::string& actionName, const std::string& perDayKey);

    // ---- State, for the game's readers and for observation --------------------------
    int64_t GetDayIndex() const { return m_dayIndex; }
    int GetSessionCount() const { return m_sessionCount; }
    engine::Array* GetActiveList() const { return m_activeList; }
    engine::Array* GetCumulativeQueueList() const { return m_cumulativeQueueList; }
    engine::Dictionary* GetTriggerTable() const { return m_triggerTable; }
    engine::Dictionary* GetCheckActionTable() const { return m_checkActionTable; }
    std::vector<int64_t> GetCumulativeAmounts(const std::string& actionName) const;
    // The raised conditions, in order (never emptied).
    const std::vector<std::string>& GetConditionTriggers() const { return m_raisedConditions; }
    // The settings key of the action's popups on the current day index.
    std::string PerDayKey(const std::string& actionName) const;

    // What callers handed in, kept so that their behaviour can be observed.
    struct TriggerRecord {
        std::string eventName;
        int64_t value = 0;
        int64_t secondValue = 0;
        float factor = 0;
    };
    const std::vector<TriggerRecord>& GetEventTriggers() const { return m_triggers; }
    const std::vector<std::string>& GetNotifiedEvents() const { return m_notified; }
    const std::vector<std::string>& GetReadinessQuestions() const { return m_readinessQuestions; }
    const std::vector<std::string>& GetActivations() const { return m_activations; }
    int GetStartCount() const { return m_starts; }
    void ClearTriggers() {
        m_triggers.clear();
        m_readinessQuestions.clear();
    }
    void ClearNotifiedEvents() { m_notified.clear(); }

private:
    KSPlacementManager();
    virtual ~KSPlacementManager();

    int64_t GetNumberOfDays() const;
    void InitializeSession();
    bool GetPlacementStatus(KSPlacementsVO* placement, const std::string& eventName,
                            KSPlacementObject* object);
    void PerformAction(KSPlacementsVO* placement, const std::string& eventName);
    void TriggerActionForPlacement(KSPlacementsVO* placement);
    void TriggerActionToGame(KSPlacementsVO* placement);
    void UpdatePlacementTriggerCount(KSPlacementsVO* placement);
    void UpdatePlacementPerDayTriggerCount(KSPlacementsVO* placement);
    void UpdateCumulativeActionFor(KSPlacementsVO* placement, KSPlacementObject* object);
    void UpdaeteCumulativeAction(KSPlacementsVO* placement, KSPlacementObject* object);
    void ClearCurrentActionsQueue() { m_currentActionsQueue->removeAllObjects(); }
    void AddToTable(engine::Dictionary* table, const std::string& name, KSPlacementsVO* placement);

    KSPlacementDelegateHandler* m_delegateHandler = nullptr;
    engine::Array* m_placementsDataArray = nullptr;
    engine::Array* m_activeList = nullptr;
    engine::Array* m_cumulativeQueueList = nullptr;
    engine::Dictionary* m_checkActionTable = nullptr;
    engine::Dictionary* m_triggerTable = nullptr;
    std::map<std::string, std::deque<int64_t>> m_cumulativeAmounts;
    engine::Array* m_currentActionsQueue = nullptr;
    std::vector<std::string> m_raisedConditions;
    int64_t m_dayIndex = 0;
    int m_sessionCount = 0;
    int64_t m_lastBet = 0;
    int64_t m_coinBalanceOnGameLoad = 0;
    engine::String* m_activeFeatureName = nullptr;
    std::string m_triggeredPlacementName;
    bool m_facCondition = false;

    std::vector<TriggerRecord> m_triggers;
    std::vector<std::string> m_notified;
    std::vector<std::string> m_readinessQuestions;
    std::vector<std::string> m_activations;
    int m_starts = 0;
};

}  // namespace kestova
