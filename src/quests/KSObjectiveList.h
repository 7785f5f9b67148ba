// One row of the objective-lists sheet: objectives that complete together.
// Owned by the quest manager's dictionary; the objectives belong to theirs.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "quests/KSObjective.h"

#include <string>
#include <vector>

namespace kestova {

class KSObjectiveList : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    // True at once when the list loaded complete; else the AND over its objectives.
    bool TriggerAction(KSQuestAction* action);
    bool CheckAction(KSQuestAction* action);
    bool GetActiveStatus();

    std::string GetID() const { return m_id; }
    std::vector<KSObjective*> GetObjectives() const { return m_objectives; }
    bool GetStatus() const { return m_status; }

private:
    std::string m_id;
    engine::Array* m_objectiveIds = nullptr;  // inside the row's parameters
    std::vector<KSObjective*> m_objectives;
    bool m_status = false;
};

}  // namespace kestova
