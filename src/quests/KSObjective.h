// One row of the objectives sheet: what counts (its judging conditions and
// its genre), how much one counted event adds (its update type), the count to
// reach and the player's progress, which lives in the player's record through
// the quest manager. Owned by the quest manager's objectives dictionary; the
// conditions it points at belong to the conditions dictionary.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "quests/KSCondition.h"
#include "quests/KSQuestAction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestova {

class KSObjective : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    // Applies the event; true when the objective completed with this call.
    bool TriggerAction(KSQuestAction* action);
    // Whether the event would complete it; saves nothing.
    bool CheckAction(KSQuestAction* action);
    // The AND of its prerequisite conditions.
    bool GetActiveStatus();

    std::string GetID() const { return m_id; }
    std::string GetDescription() const { return m_description; }
    int64_t GetCurrentCount() const { return m_currentCount; }
    int64_t GetCount() const { return m_count; }
    int64_t GetCurrentSink() const { return m_currentSink; }
    std::vector<KSCondition*> GetConditions() const { return m_conditions; }
    bool GetStatus() const { return m_status; }
    std::string GetGenre() const { return m_genre; }
    std::string GetUpdateType() const { return m_updateType; }

private:
    // Steps shared by applying and asking: the genre and the judging conditions.
    bool PassesConditions(KSQuestAction* action, bool mayRetarget);

    bool m_status = false;
    std::string m_genre;
    std::string m_id;
    std::string m_description;
    std::string m_updateType;
    int64_t m_count = 0;
    int64_t m_currentCount = 0;
    int64_t m_currentSink = 0;
    bool m_streek = false;
    engine::Array* m_conditionIds = nullptr;  // inside the row's parameters
    std::vector<KSCondition*> m_conditions;
    std::vector<KSCondition*> m_prerequisiteConditions;
};

}  // namespace kestova
