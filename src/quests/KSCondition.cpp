/*
 * Turns a condition's loaded fields into a code and a list of texts, then checks quest actions
 * against them. SetVOVariables must run before CheckAction, which works from the prepared m_code,
 * m_valueTexts and m_valueCounts and not from the raw array. The condition itself knows nothing of
 * the game: it asks the action for comparisons, positions or counts and combines the answers.
 * GetActiveStatus is separate and looks at the state of other quests instead of an action.
 */
#include "quests/KSCondition.h"

#include "engine/Log.h"
#include "quests/KSQuest.h"
#include "quests/KSQuestManager.h"

namespace kestova {

void KSCondition::SetVOVariables() {
    SetVOVariable(&m_id, "id");
    SetVOVariable(&m_values, "values");
    SetVOVariable(&m_condition, "condition");
    SetVOVariable(&m_type, "type");
    static const std::map<std::string, Code> kCodes = {
        {"S", Code::kSequence},     {"N", Code::kNeighbours},      {"E", Code::kEqual},
        {"NE", Code::kNotEqual},    {"LV", Code::kLess},           {"LE", Code::kLessOrEqual},
        {"GV", Code::kGreater},     {"GE", Code::kGreaterOrEqual}, {"C", Code::kContains},
        {"NC", Code::kNotContains}, {"CNT", Code::kCount}};
    auto code = kCodes.find(m_condition);
    // An unknown condition text becomes kOther, which no case in CheckAction handles, so the
    // condition fails instead of passing unnoticed.
    m_code = code == kCodes.end() ? Code::kOther : code->second;
    m_valueTexts.clear();
    const unsigned int values = m_values ? static_cast<unsigned int>(m_values->count()) : 0;
    for (unsigned int i = 0; i < values; ++i) m_valueTexts.push_back(ValueAt(i));
    if (m_condition == "C") {
        // A value listed twice needs two occurrences in the event.
        m_valueCounts.clear();
        const unsigned int count = m_values ? static_cast<unsigned int>(m_values->count()) : 0;
        for (unsigned int i = 0; i < count; ++i) {
            const std::string value = ValueAt(i);
            const int32_t running = ++m_valueCounts[value];
            engine::log("val : %s", value.c_str());
            engine::log("%d", running);
        }
    } else if (m_condition == "E") {
        if (m_type == "QIDS") {
            m_questIdFlag = true;
        } else if (m_type == "GENRE") {
            m_genreFlag = true;
            const unsigned int count = m_values ? static_cast<unsigned int>(m_values->count()) : 0;
            // The genre is a single text, so with several values listed the last one stays.
            for (unsigned int i = 0; i < count; ++i) m_genre = ValueAt(i);
        }
    }
}

// Needs a non-null m_values and an index below its count; the callers take care of both. An
// element that isn't a string becomes an empty text and keeps its place, so positions in
// m_valueTexts match the array.
std::string KSCondition::ValueAt(unsigned int index) const {
    auto* text = dynamic_cast<engine::String*>(m_values->objectAtIndex(index));
    return text ? text->getString() : std::string();
}

bool KSCondition::CheckAction(KSQuestAction* action) {
    const std::vector<std::string>& values = m_valueTexts;
    const std::string& type = m_type;
    if (m_code == Code::kSequence) {
        // The values open the event's sequence in the listed order.
        int32_t previous = -1;
        for (const std::string& value : values) {
            const int32_t index = action->FindValueIndex(type, value);
            // For the values a, b, c the action must report positions 0, 1 and 2. Starting
            // previous at -1 is what ties the first value to position 0.
            if (index == -1 || index != previous + 1) return false;
            previous = index;
        }
        return true;
    }
    // Placed after the sequence check, so an empty sequence holds while the other conditions fail
    // without values.
    if (values.empty()) return false;
    if (m_code == Code::kNeighbours) {
        // Two values next to each other, in either order.
        int32_t first = -1;
        int32_t last = -1;
        for (size_t i = 0; i < values.size(); ++i) {
            const int32_t index = action->FindValueIndex(type, values[i]);
            if (index == -1) return false;
            if (i == 0) first = index;
            last = index;
        }
        // Positions 3 and 4 give -1 and positions 4 and 3 give 1, and both hold. A single value is
        // first and last at once, so its gap is 0 and it fails. The subtraction is done in 64 bits
        // so that it cannot overflow.
        const int64_t gap = static_cast<int64_t>(first) - last;
        return gap == 1 || gap == -1;
    }
    // The values are joined by "and": the first one that fails ends the check. Starting each round
    // with failed set makes an unhandled code fail.
    for (const std::string& value : values) {
        bool failed = true;
        switch (m_code) {
            case Code::kEqual:
                failed = !action->EqualValidation(type, value);
                break;
            case Code::kNotEqual:
                // An action also answers false for a type it doesn't know, so not-equal holds in
                // that case.
                failed = action->EqualValidation(type, value);
                break;
            case Code::kLess:
                failed = !action->LessThanValidation(type, value);
                break;
            case Code::kLessOrEqual:
                failed = !action->LessThanValidation(type, value) && !action->EqualValidation(type, value);
                break;
            case Code::kGreater:
                failed = !action->GreaterThanValidation(type, value);
                break;
            case Code::kGreaterOrEqual:
                failed = !action->GreaterThanValidation(type, value) && !action->EqualValidation(type, value);
                break;
            case Code::kContains: {
                const int32_t found = action->FindValueCount(type, value);
                // A value listed twice has a count of 2, so one occurrence fails (1 < 2) and two
                // pass. The counts are filled for condition "C", the only text that maps to this
                // case.
                failed = found == 0 || found < m_valueCounts[value];
                break;
            }
            case Code::kNotContains:
                failed = action->FindValueCount(type, value) != 0;
                break;
            case Code::kCount:
                // One occurrence is enough here, however often the value is listed; that is the
                // difference from kContains.
                failed = action->FindValueCount(type, value) == 0;
                break;
            default:
                break;
        }
        if (failed) return false;
    }
    return true;
}

// Only quest-id conditions can be inactive; other types, and an empty list, count as active.
bool KSCondition::GetActiveStatus() {
    const unsigned int count = m_values ? static_cast<unsigned int>(m_values->count()) : 0;
    if (count == 0 || m_type != "QIDS") return true;
    bool active = true;
    for (unsigned int i = 0; i < count; ++i) {
        // The listed ids differ from the manager's keys: "qids12" is looked up as "q12". An id
        // with no quest behind it is skipped and doesn't make the condition inactive.
        const std::string questId = zobrin::ZBRString::replaceString(ValueAt(i), "qids", "q");
        if (KSQuest* quest = KSQuestManager::GetInstance()->GetQuest(questId))
            active = active && quest->GetStatus();
    }
    return active;
}

}  // namespace kestova
