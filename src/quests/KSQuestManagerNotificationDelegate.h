// Told by the quest manager after an objective's progress was written into
// the player's record; the product saves the record then.
#pragma once

namespace kestova {

class KSObjective;

class KSQuestManagerNotificationDelegate {
public:
    virtual void KSQuestObjectiveCountUpdate(KSObjective* objective) = 0;

protected:
    ~KSQuestManagerNotificationDelegate() = default;
};

}  // namespace kestova
