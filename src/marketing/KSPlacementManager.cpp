/*
 * Runs the rows of the "placements" sheet against game events and counts how often their actions
 * fire. Initialize comes first in a load: it works out the day and session and reads the rows,
 * which file themselves in the trigger and check tables. An event looks up its placements in the
 * trigger table; a CheckAL placement that finds its name in the active list goes on to the check
 * table, whose placements open popups or raise condition names. The activated flag is shared by
 * the tables and lists and keeps a placement from being filed twice.
 */
#include "marketing/KSPlacementManager.h"

#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSGameEvent.h"
#include "marketing/KSPlacementDelegateHandler.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlacementsVO.h"
#include "platform/KSGenericUtils.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kestova {

namespace {

KSPlacementManager* g_instance = nullptr;

// The records of what callers handed in are for observation only; a long
// session must not grow them without end.
constexpr size_t kKeptRecords = 64;

template <class T>
void Keep(std::vector<T>& records, T record) {
    if (records.size() >= kKeptRecords) records.erase(records.begin());
    records.push_back(std::move(record));
}

// A null dictionary, a missing key and a value that is not a text all read as empty, which lets
// GetNumberOfDays pass null when there is no user.
std::string TextOf(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

int64_t NumberOf(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

int64_t ServerNow() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->GetCurrentServerTime() : static_cast<int64_t>(std::time(nullptr));
}

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

std::string Format(const char* format, const std::string& first, long second) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, first.c_str(), second);
    return buffer;
}

}  // namespace

KSPlacementManager* KSPlacementManager::GetInstance() {
    if (!g_instance) g_instance = new KSPlacementManager();
    return g_instance;
}

// Pointers obtained from GetInstance before this call dangle afterwards. The next GetInstance
// builds a fresh manager, which has no placements until Initialize runs again.
void KSPlacementManager::Purge() {
    delete g_instance;
    g_instance = nullptr;
}

KSPlacementManager::KSPlacementManager()
    : m_activeList(engine::Array::create()),
      m_cumulativeQueueList(engine::Array::create()),
      m_checkActionTable(engine::Dictionary::create()),
      m_triggerTable(engine::Dictionary::create()),
      m_currentActionsQueue(engine::Array::create()) {
    // These containers live as long as the manager, so it takes its own references here and drops
    // them in the destructor.
    m_activeList->retain();
    m_cumulativeQueueList->retain();
    m_checkActionTable->retain();
    m_triggerTable->retain();
    m_currentActionsQueue->retain();
}

KSPlacementManager::~KSPlacementManager() {
    engine::safeRelease(m_placementsDataArray);
    engine::safeRelease(m_activeList);
    engine::safeRelease(m_cumulativeQueueList);
    engine::safeRelease(m_checkActionTable);
    engine::safeRelease(m_triggerTable);
    engine::safeRelease(m_currentActionsQueue);
    engine::safeRelease(m_activeFeatureName);
}

void KSPlacementManager::setPlacementsDataArray(engine::Array* placements) {
    engine::assignRetained(m_placementsDataArray, placements);
}

void KSPlacementManager::setActiveFeatureName(engine::String* name) {
    engine::assignRetained(m_activeFeatureName, name);
}

// ---- Registration ---------------------------------------------------------------

void KSPlacementManager::AddToTable(engine::Dictionary* table, const std::string& name,
                                    KSPlacementsVO* placement) {
    // Registers a placement once only: the flag set below makes later calls, under the same or
    // another name, return here.
    if (!placement || placement->activated) return;
    auto* placements = dynamic_cast<engine::Array*>(table->objectForKey(name));
    if (!placements) {
        placements = engine::Array::create();
        table->setObject(placements, name);
    }
    placements->addObject(placement);
    placement->activated = true;
}

void KSPlacementManager::AddTriggerPlacement(const std::string& eventName, KSPlacementsVO* placement) {
    AddToTable(m_triggerTable, eventName, placement);
}

void KSPlacementManager::AddTriggerCheckActionList(const std::string& actionName, KSPlacementsVO* placement) {
    AddToTable(m_checkActionTable, actionName, placement);
}

// ---- Start of a load ----------------------------------------------------------------

void KSPlacementManager::Initialize() {
    ++m_starts;
    // The tables are emptied before the rows are read, because reading a row registers it;
    // clearing afterwards would throw away the new registrations.
    m_triggerTable->removeAllObjects();
    m_checkActionTable->removeAllObjects();
    // InitializeSession compares the stored day with m_dayIndex, so the day comes first.
    m_dayIndex = GetNumberOfDays();
    InitializeSession();
    setPlacementsDataArray(KSGameDataManager::GetVOArray<KSPlacementsVO>("placements"));
    m_lastBet = 0;
}

// Counts whole days from joining to the last login, not to now: joining at 1000000 and a last
// login at 1200000 give 200000 / 86400 = 2. Without a joining date the current time stands in, and
// without a last login the joining date does, so a user with neither is on day 0.
int64_t KSPlacementManager::GetNumberOfDays() const {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    KSUserData* user = users ? users->getKSUserObject() : nullptr;
    engine::Dictionary* parameters = user ? user->getParameters() : nullptr;
    std::string joiningText = TextOf(parameters, "joiningDate");
    if (joiningText.empty()) joiningText = std::to_string(ServerNow());
    // A joining date of 13 digits or more is in milliseconds.
    const int64_t joining = NumberOf(joiningText) / (joiningText.size() >= 13 ? 1000 : 1);
    int64_t last = NumberOf(TextOf(parameters, "lastLogin"));
    if (last == 0) last = joining;
    return (last - joining) / 86400;
}

// Counts the sessions of one day in the settings store. With day 4 and session 2 stored, another
// start on day 4 gives session 3, and a start on day 5 stores day 5 and session 1.
void KSPlacementManager::InitializeSession() {
    zobrin::ZBRUserDefaults* settings = Settings();
    auto* stored = dynamic_cast<engine::Dictionary*>(settings->getEngineObject(KS_DAILY_SESSION_COUNT));
    engine::Dictionary* session = engine::Dictionary::create();
    const std::string today = std::to_string(static_cast<long>(m_dayIndex));
    if (!stored) {
        session->setObject(engine::String::create(today), "day");
        session->setObject(engine::String::create("1"), "session");
    } else {
        const int64_t storedDay = NumberOf(TextOf(stored, "day"));
        const int64_t storedSession = NumberOf(TextOf(stored, "session"));
        if (storedDay < m_dayIndex) {
            session->setObject(engine::String::create(today), "day");
            session->setObject(engine::String::create("1"), "session");
        } else {
            // A stored day later than m_dayIndex also lands here; that day is kept and its session
            // count goes on.
            session->setObject(engine::String::create(TextOf(stored, "day")), "day");
            session->setObject(engine::String::create(std::to_string(static_cast<long>(storedSession + 1))),
                               "session");
        }
    }
    settings->setEngineObject(session, KS_DAILY_SESSION_COUNT);
    settings->synchronize();
    m_sessionCount = static_cast<int>(NumberOf(TextOf(session, "session")));
}

// Runs the Activate placements for a moment: queue placements join the cumulative list, the others
// act if their conditions hold. There is no trigger object here, so conditions that need one, such
// as FAC, fail.
void KSPlacementManager::ActivateAllPlacementsFor(const std::string& momentName) {
    Keep(m_activations, momentName);
    if (!m_placementsDataArray) return;
    for (engine::Object* element : *m_placementsDataArray) {
        auto* placement = dynamic_cast<KSPlacementsVO*>(element);
        if (!placement || placement->triggerType != KSPlacementsVO::ACTIVATE) continue;
        // Queue placements skip the condition check: their "size" key is not a condition code, and
        // CheckForCondition answers false for an unknown code.
        if (placement->actionType == KSPlacementsVO::ADD_TO_CUMULATIVE_QUEUE) {
            if (!placement->activated) {
                placement->activated = true;
                m_cumulativeQueueList->addObject(placement);
            }
        } else if (GetPlacementStatus(placement, momentName, nullptr)) {
            PerformAction(placement, momentName);
        }
    }
}

// ---- Events -------------------------------------------------------------------------------

void KSPlacementManager::NotifyEventTriggerToPlacementManager(KSPlacementObject* object) {
    if (!object) return;
    Keep(m_triggers, TriggerRecord{object->eventName, object->value, object->secondValue, object->factor});
    // The table may change under an action (a popup that reloads the game), so
    // walk a held copy of the registered placements.
    if (auto* registered = dynamic_cast<engine::Array*>(m_triggerTable->objectForKey(object->eventName))) {
        engine::Array* placements = engine::Array::createWithCapacity(registered->count());
        for (engine::Object* element : *registered) placements->addObject(element);
        for (engine::Object* element : *placements) {
            auto* placement = static_cast<KSPlacementsVO*>(element);
            // A CheckCQ placement passes the event's value to its queue without a look at its
            // conditions or its enabled flag.
            if (placement->actionType == KSPlacementsVO::CHECK_CUMULATIVE_QUEUE)
                UpdateCumulativeActionFor(placement, object);
            else if (GetPlacementStatus(placement, object->eventName, object))
                PerformAction(placement, object->eventName);
        }
    }
    // Comes after the loop because DINA conditions read the queue while it runs: a popup opened by
    // an earlier placement can hold back a later one.
    ClearCurrentActionsQueue();
}

void KSPlacementManager::NotifyConditionTriggerToPlacementManager(const std::string& name) {
    // Not limited by Keep, since CFT conditions search these names and a dropped one would turn
    // its condition false.
    m_raisedConditions.push_back(name);
}

void KSPlacementManager::NotifyGameEventsToPlacementManager(KSGameEvent* event) {
    if (event) Keep(m_notified, event->getName());
}

// Tests the placements whatever their trigger or action type and stops at the first that holds.
// Asking has side effects: evaluating FAC, TPN or DISCPD changes manager state or the settings
// store.
bool KSPlacementManager::IsPlacementReady(KSPlacementObject* object) {
    if (!object) return false;
    Keep(m_readinessQuestions, object->eventName);
    if (!m_placementsDataArray || m_placementsDataArray->count() == 0) return false;
    for (engine::Object* element : *m_placementsDataArray) {
        auto* placement = dynamic_cast<KSPlacementsVO*>(element);
        if (placement && GetPlacementStatus(placement, object->eventName, object)) return true;
    }
    return false;
}

// The condition objects are alternatives, while the codes within one must all hold. One object
// with SE 1 and a true FLAG and another with DM 3 pass in session 1 of a day, or on days 3, 6, 9.
// A placement without condition objects does not pass.
bool KSPlacementManager::GetPlacementStatus(KSPlacementsVO* placement, const std::string& eventName,
                                            KSPlacementObject* object) {
    if (!placement->enabled || !placement->condition || placement->condition->count() == 0) return false;
    for (engine::Object* element : *placement->condition)
        if (CheckAllConditions(dynamic_cast<engine::Dictionary*>(element), eventName, placement, object))
            return true;
    return false;
}

void KSPlacementManager::PerformAction(KSPlacementsVO* placement, const std::string& eventName) {
    (void)eventName;
    if (placement->actionType == KSPlacementsVO::ADD_TO_ACTIVE_LIST) {
        // A placement filed in a table already has the flag set, so it is not added here.
        if (!placement->activated) {
            m_activeList->addObject(placement);
            placement->activated = true;
        }
    } else if (placement->actionType == KSPlacementsVO::CHECK_ACTIVE_LIST) {
        for (engine::Object* element : *m_activeList) {
            // One active placement with the same name is enough. Returning at once also ends the
            // walk of m_activeList, which the triggered action may change.
            if (static_cast<KSPlacementsVO*>(element)->actionName == placement->actionName) {
                TriggerActionForPlacement(placement);
                return;
            }
        }
    }
}

// Runs the check placements filed under the action name. They are tested with that name as the
// event, which is what their CA condition is compared with, and without a trigger object.
void KSPlacementManager::TriggerActionForPlacement(KSPlacementsVO* placement) {
    auto* registered = dynamic_cast<engine::Array*>(m_checkActionTable->objectForKey(placement->actionName));
    if (!registered) return;
    // The checks are walked in a held copy, and the name is copied too, because a popup that
    // reloads the game may change the table or drop the placement.
    engine::Array* checks = engine::Array::createWithCapacity(registered->count());
    for (engine::Object* element : *registered) checks->addObject(element);
    const std::string actionName = placement->actionName;
    for (engine::Object* element : *checks) {
        auto* check = static_cast<KSPlacementsVO*>(element);
        if (GetPlacementStatus(check, actionName, nullptr)) TriggerActionToGame(check);
    }
}

void KSPlacementManager::TriggerActionToGame(KSPlacementsVO* placement) {
    if (placement->actionType == KSPlacementsVO::ADD_TO_POPUP) {
        // With no handler the popup counts as not shown: no counter moves, so the display limits
        // are not used up.
        if (!m_delegateHandler) return;
        m_delegateHandler->LoadPopup(placement->actionName);
        UpdatePlacementTriggerCount(placement);
        UpdatePlacementPerDayTriggerCount(placement);
        m_currentActionsQueue->addObject(placement);
    } else if (placement->actionType == KSPlacementsVO::CONDITIONAL_TRIGGER) {
        NotifyConditionTriggerToPlacementManager(placement->actionName);
    }
}

// ---- Counters -----------------------------------------------------------------------------

std::string KSPlacementManager::PerDayKey(const std::string& actionName) const {
    // Action "Offer" on day 3 gives "Offer_3".
    return Format("%s_%ld", actionName, static_cast<long>(m_dayIndex));
}

// Moves two counts: displayCount, held in memory and tested by DISC, and the stored count under
// the plain action name, tested by LTT.
void KSPlacementManager::UpdatePlacementTriggerCount(KSPlacementsVO* placement) {
    ++placement->displayCount;
    zobrin::ZBRUserDefaults* settings = Settings();
    settings->setInt(settings->getInt(placement->actionName, 0) + 1, placement->actionName);
    zobrin::ZBRUserDefaults::safeSynchronize();
}

void KSPlacementManager::UpdatePlacementPerDayTriggerCount(KSPlacementsVO* placement) {
    const std::string key = PerDayKey(placement->actionName);
    zobrin::ZBRUserDefaults* settings = Settings();
    settings->setInt(settings->getInt(key, 0) + 1, key);
    zobrin::ZBRUserDefaults::safeSynchronize();
}

// Marks the action for the current game version, which OPGV tests, and raises the stored count
// read by LTT. displayCount is untouched, so DISC does not see this trigger.
void KSPlacementManager::UpdateTriggerCountLocally(const std::string& actionName) {
    const std::string versionKey = actionName + "_" + KSGenericUtils::GetInstance()->GetGameVersion();
    zobrin::ZBRUserDefaults* settings = Settings();
    const int count = settings->getInt(actionName, 0);
    settings->setBool(true, versionKey);
    settings->setInt(count + 1, actionName);
    zobrin::ZBRUserDefaults::safeSynchronize();
}

// Once set, this mark makes an OPUA condition with a true value fail for the action.
void KSPlacementManager::UpdateUserAction(const std::string& actionName) {
    Settings()->setBool(true, actionName + "_UserAction");
    zobrin::ZBRUserDefaults::safeSynchronize();
}

// While this name is the active one, a NAF condition that names the same feature fails.
void KSPlacementManager::EnterFeature(const std::string& name) {
    setActiveFeatureName(engine::String::create(name));
}

// ---- Cumulative queues ----------------------------------------------------------------------

void KSPlacementManager::UpdateCumulativeActionFor(KSPlacementsVO* placement, KSPlacementObject* object) {
    for (engine::Object* element : *m_cumulativeQueueList) {
        auto* queue = static_cast<KSPlacementsVO*>(element);
        // The window belongs to the first queue with the action name, so its size comes from that
        // placement and not from the one that got the event.
        if (queue->actionName == placement->actionName) {
            UpdaeteCumulativeAction(queue, object);
            return;
        }
    }
}

void KSPlacementManager::UpdaeteCumulativeAction(KSPlacementsVO* placement, KSPlacementObject* object) {
    int size = 0;
    if (placement->condition) {
        for (engine::Object* element : *placement->condition) {
            auto* condition = dynamic_cast<engine::Dictionary*>(element);
            auto* value =
                condition ? dynamic_cast<engine::String*>(condition->objectForKey("size")) : nullptr;
            if (value) {
                size = value->intValue();
                break;
            }
        }
    }
    // Without a positive size there is no window to keep: the queue stays empty.
    if (size < 1) return;
    // A sliding window: with size 3 and amounts 10, 20, 30, adding 40 drops 10 and leaves 20, 30,
    // 40.
    std::deque<int64_t>& amounts = m_cumulativeAmounts[placement->actionName];
    while (amounts.size() >= static_cast<size_t>(size)) amounts.pop_front();
    amounts.push_back(object->value);
}

std::vector<int64_t> KSPlacementManager::GetCumulativeAmounts(const std::string& actionName) const {
    auto found = m_cumulativeAmounts.find(actionName);
    if (found == m_cumulativeAmounts.end()) return {};
    return std::vector<int64_t>(found->second.begin(), found->second.end());
}

// Amounts 20, 30, 45 give 95 / 3 = 31, as integer division drops the rest. An unknown name or an
// empty window gives 0, which also keeps the divisor above zero.
int64_t KSPlacementManager::GetAverageOfCumulativeAmount(const std::string& actionName) const {
    auto found = m_cumulativeAmounts.find(actionName);
    if (found == m_cumulativeAmounts.end() || found->second.empty()) return 0;
    int64_t sum = 0;
    for (int64_t amount : found->second) sum = zobrin::SaturatingAdd(sum, amount);
    return sum / static_cast<int64_t>(found->second.size());
}

void KSPlacementManager::DeactivateAllPlacementsFor(const std::string& triggerName) {
    // Matches are collected first, since removing from m_activeList during the walk would disturb
    // its iteration.
    std::vector<engine::Object*> leaving;
    for (engine::Object* element : *m_activeList) {
        auto* placement = static_cast<KSPlacementsVO*>(element);
        if (!placement->condition) continue;
        for (engine::Object* conditionElement : *placement->condition) {
            auto* condition = dynamic_cast<engine::Dictionary*>(conditionElement);
            // The key test matters for an empty triggerName, which a condition without TA would
            // otherwise match.
            if (condition && condition->objectForKey("TA") && TextOf(condition, "TA") == triggerName) {
                leaving.push_back(placement);
                break;
            }
        }
    }
    for (engine::Object* element : leaving) {
        // Cleared before the removal, while the list still holds the placement; with the flag
        // clear the placement can be activated again.
        static_cast<KSPlacementsVO*>(element)->activated = false;
        m_activeList->removeObject(element);
    }
}

namespace {

// Placements, triggers and queued actions start empty again on next use.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSPlacementManager",
                                   &KSPlacementManager::Purge);

}  // namespace

}  // namespace kestova
