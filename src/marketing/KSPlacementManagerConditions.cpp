// The condition codes of a placement's condition objects.
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlacementsVO.h"
#include "platform/KSGenericUtils.h"

#include <algorithm>
#include <ctime>
#include <unordered_map>

namespace kestova {

namespace {

// Sheet values arrive as texts; anything else reads as zero, false or empty.
engine::String* AsText(engine::Object* value) {
    return dynamic_cast<engine::String*>(value);
}
int IntOf(engine::Object* value) {
    engine::String* text = AsText(value);
    return text ? text->intValue() : 0;
}
float FloatOf(engine::Object* value) {
    engine::String* text = AsText(value);
    return text ? text->floatValue() : 0.0f;
}
bool BoolOf(engine::Object* value) {
    engine::String* text = AsText(value);
    return text && text->boolValue();
}
std::string TextOf(engine::Object* value) {
    engine::String* text = AsText(value);
    return text ? text->getString() : std::string();
}

int64_t ServerNow() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->GetCurrentServerTime() : static_cast<int64_t>(std::time(nullptr));
}

// A code needs an entry here, in Codes() and in the switch of CheckForCondition; without the
// Codes() entry it counts as unknown and fails its condition object.
enum class Code {
    DE,
    DM,
    DO,
    SE,
    SM,
    SO,
    FAC,
    FLAG,
    DISC,
    DISCPD,
    TE,
    CBG,
    CFT,
    TPN,
    TA,
    CA,
    EA,
    CBLessThanLastBet,
    DINA,
    OPUA,
    OPGV,
    LTT,
    NAF
};

const std::unordered_map<std::string, Code>& Codes() {
    static const std::unordered_map<std::string, Code> codes = {
        {"DE", Code::DE},         {"DM", Code::DM},     {"DO", Code::DO},
        {"SE", Code::SE},         {"SM", Code::SM},     {"SO", Code::SO},
        {"FAC", Code::FAC},       {"FLAG", Code::FLAG}, {"DISC", Code::DISC},
        {"DISCPD", Code::DISCPD}, {"TE", Code::TE},     {"CBG", Code::CBG},
        {"CFT", Code::CFT},       {"TPN", Code::TPN},   {"TA", Code::TA},
        {"CA", Code::CA},         {"EA", Code::EA},     {"CBLessThanLastBet", Code::CBLessThanLastBet},
        {"DINA", Code::DINA},     {"OPUA", Code::OPUA}, {"OPGV", Code::OPGV},
        {"LTT", Code::LTT},       {"NAF", Code::NAF},
    };
    return codes;
}

}  // namespace

// All entries must hold, and the walk stops at the first that fails, so codes after it have no
// side effects. An empty object fails instead of passing by default.
bool KSPlacementManager::CheckAllConditions(engine::Dictionary* condition, const std::string& eventName,
                                            KSPlacementsVO* placement, KSPlacementObject* object) {
    if (!condition || condition->count() == 0) return false;
    for (const auto& entry : *condition)
        if (!CheckForCondition(entry.key, entry.object, eventName, placement, object)) return false;
    return true;
}

bool KSPlacementManager::CheckForCondition(const std::string& code, engine::Object* value,
                                           const std::string& eventName, KSPlacementsVO* placement,
                                           KSPlacementObject* object) {
    auto found = Codes().find(code);
    // A misspelt code in the sheet ends here and keeps its condition object from holding.
    if (found == Codes().end()) return false;
    const std::string& actionName = placement->actionName;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    switch (found->second) {
        case Code::DE:
            return m_dayIndex == IntOf(value);
        // Value 3 holds on days 3, 6, 9. Day 0 is left out, as 0 % 3 is 0 too, and a zero value
        // must not reach the division.
        case Code::DM: {
            const int every = IntOf(value);
            return every != 0 && m_dayIndex >= 1 && m_dayIndex % every == 0;
        }
        case Code::DO:
            return m_dayIndex >= IntOf(value);
        case Code::SE:
            return m_sessionCount == IntOf(value);
        // Sessions are counted from 1, so no lower bound is needed: value 2 holds in sessions 2,
        // 4, 6.
        case Code::SM: {
            const int every = IntOf(value);
            return every != 0 && m_sessionCount % every == 0;
        }
        case Code::SO:
            return m_sessionCount >= IntOf(value);
        case Code::FAC: {
            // Cleared before the tests, so a result from an earlier event does not survive a
            // missing object or a factor below the threshold.
            setFacCondition(false);
            if (!object) return false;
            const bool holds = object->factor >= FloatOf(value);
            if (holds) setFacCondition(true);
            return holds;
        }
        case Code::FLAG:
            return BoolOf(value);
        // displayCount lives in the placement, while LTT reads the count kept in the settings
        // store.
        case Code::DISC:
            return placement->displayCount < IntOf(value);
        // Limit 2 holds while today's count is 0 or 1. A limit of 0 returns before the store is
        // touched. The key of an earlier day is dropped before today's count is read.
        case Code::DISCPD: {
            const int limit = IntOf(value);
            if (limit == 0) return false;
            const std::string key = PerDayKey(actionName);
            DeleteLastPerDayKeyFromUserDefaults(actionName, key);
            return settings->getInt(key, 0) < limit;
        }
        case Code::TE:
            return ServerNow() - KSMachineManager::GetInstance()->getMachineLoadStartTime() > IntOf(value);
        // A false value fails here, unlike in OPUA and OPGV, where it switches the test off and
        // the condition holds.
        case Code::CBG:
            return BoolOf(value) &&
                   KSCasinoManager::GetInstance()->GetPrimaryCurrency() > m_coinBalanceOnGameLoad;
        case Code::CFT: {
            const std::string name = TextOf(value);
            return std::find(m_raisedConditions.begin(), m_raisedConditions.end(), name) !=
                   m_raisedConditions.end();
        }
        // Evaluating this code records the name, even if a later code then fails the condition
        // object. An empty name is recorded too, but fails.
        case Code::TPN: {
            const std::string name = TextOf(value);
            setTriggeredPlacementName(name);
            return !name.empty();
        }
        // For TA eventName is the event itself; for CA it is the action name that
        // TriggerActionForPlacement passes.
        case Code::TA:
        case Code::CA:
            return TextOf(value) == eventName;
        // Multiple 5 with an average of 200 holds while the secondary currency is below 1000. With
        // no amounts recorded the average is 0, and only a negative balance would hold.
        case Code::EA: {
            auto* amounts = dynamic_cast<engine::Dictionary*>(value);
            engine::Object* multiple =
                amounts ? amounts->objectForKey("CBRemainingForActionLessThanAvgBet") : nullptr;
            if (!multiple) return false;
            const int64_t average = GetAverageOfCumulativeAmount(TextOf(amounts->objectForKey("AN")));
            return KSCasinoManager::GetInstance()->GetSecondaryCurrency() < IntOf(multiple) * average;
        }
        // Needs the trigger object, so it fails for placements run from the check table.
        case Code::CBLessThanLastBet:
            return object && KSCasinoManager::GetInstance()->GetSecondaryCurrency() < object->value;
        case Code::DINA:
            return CheckForDependentActions(TextOf(value));
        case Code::OPUA:
            return !BoolOf(value) || !settings->getBool(actionName + "_UserAction", false);
        // A true value holds until UpdateTriggerCountLocally marks the action for this game
        // version; another version looks up another key and so holds again.
        case Code::OPGV:
            return !BoolOf(value) ||
                   !settings->getBool(actionName + "_" + KSGenericUtils::GetInstance()->GetGameVersion(),
                                      false);
        case Code::LTT:
            return settings->getInt(actionName, 0) < IntOf(value);
        case Code::NAF:
            return !m_activeFeatureName || m_activeFeatureName->getString() != TextOf(value);
    }
    return false;
}

// Fails as soon as one queued popup placement has the name; an empty queue holds.
bool KSPlacementManager::CheckForDependentActions(const std::string& actionName) const {
    for (engine::Object* element : *m_currentActionsQueue)
        if (static_cast<KSPlacementsVO*>(element)->actionName == actionName) return false;
    return true;
}

// Keeps the daily counters from piling up. If "Last_Offer" holds "Offer_3" and the key on day 4 is
// "Offer_4", "Offer_3" is removed and "Offer_4" remembered. Later on the same day the two are
// equal and the running count stays.
void KSPlacementManager::DeleteLastPerDayKeyFromUserDefaults(const std::string& actionName,
                                                             const std::string& perDayKey) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const std::string lastKey = "Last_" + actionName;
    const std::string previous = settings->getString(lastKey, "");
    if (!previous.empty() && previous != perDayKey) {
        settings->RemoveObjectForKey(previous);
        zobrin::ZBRUserDefaults::safeSynchronize();
    }
    settings->setString(perDayKey, lastKey);
    zobrin::ZBRUserDefaults::safeSynchronize();
}

}  // namespace kestova
