// One row of the quest-sets sheet: quests that all have to complete. Its
// completion is recorded in the player's "activeQuests" entry for the set
// (the user quest-set data, retained while held); a set without that entry
// never completes. Owned by the quest manager's quest-sets dictionary.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "quests/KSQuest.h"

#include <string>
#include <vector>

namespace kestova {

class KSQuestSet : public KSBasicVO {
public:
    ~KSQuestSet() override;

    void SetVOVariables() override;
    void SetVODictionary() override {}
    virtual engine::Dictionary* getUserQuestSetData() const { return m_userQuestSetData; }
    virtual void setUserQuestSetData(engine::Dictionary* data);

    // Applies the event; true when the set is complete after the call.
    bool TriggerAction(KSQuestAction* action);
    bool CheckAction(KSQuestAction* action);
    // Marks the quests whose prerequisites are not complete as inactive.
    void UpdateActiveStatus();

    std::string GetId() const { return m_id; }
    std::string GetRewardId() const { return m_rewardId; }
    std::vector<KSQuest*> GetQuests() const { return m_quests; }
    bool GetStatus() const { return m_status; }
    void SetStatus(bool status) { m_status = status; }

private:
    std::string m_id;
    std::string m_rewardId;
    engine::Array* m_questIds = nullptr;  // inside the row's parameters
    std::vector<KSQuest*> m_quests;
    bool m_status = false;
    engine::Dictionary* m_userQuestSetData = nullptr;
};

}  // namespace kestova
