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
            for (unsigned int i = 0; i < count; ++i) m_genre = ValueAt(i);
        }
    }
}

std::string KSCondition::ValueAt(unsigned int index) const {
    auto* text = dynamic_cast<engine::String*>(m_values->objectAtIndex(index));
    return text ? text->getString() : std::string();
}

bool KSCondition::CheckAction(KSQuestAction* action) {
    const unsigned int count = m_values ? static_cast<unsigned int>(m_values->count()) : 0;
    const std::string& type = m_type;
    if (m_condition == "S") {
        // The values open the event's sequence in the listed order.
        int32_t previous = -1;
        for (unsigned int i = 0; i < count; ++i) {
            const int32_t index = action->FindValueIndex(type, ValueAt(i));
            if (index == -1 || index != previous + 1) return false;
            previous = index;
        }
        return true;
    }
    if (count == 0) return false;
    if (m_condition == "N") {
        // Two values next to each other, in either order.
        int32_t first = -1;
        int32_t last = -1;
        for (unsigned int i = 0; i < count; ++i) {
            const int32_t index = action->FindValueIndex(type, ValueAt(i));
            if (index == -1) return false;
            if (i == 0) first = index;
            last = index;
        }
        const int64_t gap = static_cast<int64_t>(first) - last;
        return gap == 1 || gap == -1;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const std::string value = ValueAt(i);
        bool failed = true;
        if (m_condition == "E") {
            failed = !action->EqualValidation(type, value);
        } else if (m_condition == "NE") {
            failed = action->EqualValidation(type, value);
        } else if (m_condition == "LV") {
            failed = !action->LessThanValidation(type, value);
        } else if (m_condition == "LE") {
            failed = !action->LessThanValidation(type, value) && !action->EqualValidation(type, value);
        } else if (m_condition == "GV") {
            failed = !action->GreaterThanValidation(type, value);
        } else if (m_condition == "GE") {
            failed = !action->GreaterThanValidation(type, value) && !action->EqualValidation(type, value);
        } else if (m_condition == "C") {
            const int32_t found = action->FindValueCount(type, value);
            failed = found == 0 || found < m_valueCounts[value];
        } else if (m_condition == "NC") {
            failed = action->FindValueCount(type, value) != 0;
        } else if (m_condition == "CNT") {
            failed = action->FindValueCount(type, value) == 0;
        }
        if (failed) return false;
    }
    return true;
}

bool KSCondition::GetActiveStatus() {
    const unsigned int count = m_values ? static_cast<unsigned int>(m_values->count()) : 0;
    if (count == 0 || m_type != "QIDS") return true;
    bool active = true;
    for (unsigned int i = 0; i < count; ++i) {
        const std::string questId = zobrin::ZBRString::replaceString(ValueAt(i), "qids", "q");
        if (KSQuest* quest = KSQuestManager::GetInstance()->GetQuest(questId))
            active = active && quest->GetStatus();
    }
    return active;
}

}  // namespace kestova
