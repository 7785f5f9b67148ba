// One row of the quests sheet: objective lists of which any one completes the
// quest, its reward row, the action the room views offer, and whether its
// prerequisite quests hold it back (inactive). An engine object so that it
// travels as the object of "KSQUEST_COMPLETED". Owned by the quest manager's
// quests dictionary; its lists belong to theirs.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "quests/KSObjectiveList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestova {

class KSQuest : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    // Applies the event; true when the quest is complete after the call. An
    // inactive quest only re-checks its prerequisites.
    bool TriggerAction(KSQuestAction* action);
    // Whether the event would complete it; latches the manager's quest-action status.
    bool CheckAction(KSQuestAction* action);
    void UpdateActiveStatus();

    std::string GetQuestId() const { return m_id; }
    std::string GetTitle() const { return m_title; }
    std::string GetDescription() const { return m_description; }
    std::vector<KSObjectiveList*> GetObjectiveLists() const { return m_objectiveLists; }
    std::string GetRewardId() const { return m_rewardId; }
    int32_t GetQuestActionType() const { return m_questActionType; }
    std::string GetQuestAction() const { return m_questAction; }
    std::string GetButtonText() const { return m_buttonText; }
    bool GetStatus() const { return m_status; }
    bool IsSkippabble() const { return m_skippable; }
    bool IsInactive() const { return m_inactive; }

private:
    // A complete quest offers its reward instead of its action.
    void MarkComplete();

    std::string m_id;
    std::string m_title;
    std::string m_description;
    std::string m_rewardId;
    int32_t m_questActionType = 0;
    std::string m_questAction;
    std::string m_buttonText;
    engine::Array* m_objectiveListIds = nullptr;  // inside the row's parameters
    bool m_skippable = false;
    std::vector<KSObjectiveList*> m_objectiveLists;
    bool m_status = false;
    bool m_inactive = false;
};

}  // namespace kestova
