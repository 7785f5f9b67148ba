// The quest singleton: the player's quest progress as it is held in memory
// (the record's objective details, its last saved time and its active quest
// ids). So far it keeps the progress and drops it on request; the quest
// content, the actions that advance it and the notifications arrive with the
// quests. Created on first use; after DistroyDataAfterFBSync the next
// GetInstance makes a new, empty one. The manager holds one reference to each
// object it keeps.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace kestova {

class KSQuestManager {
public:
    static KSQuestManager* GetInstance();
    // Empties the objective details it holds (the dictionary inside the
    // player's record) and drops what it holds, and forgets the instance.
    // Nothing when no manager exists.
    static void DistroyDataAfterFBSync();

    // "activeQuests", "objectiveDetails" and "lastSavedTime" of the player's
    // quest entry; an absent key (or a null entry) stores null.
    void SetUserQuestData(engine::Dictionary* questData);

    virtual engine::Dictionary* getUserObjectiveDetails() const { return m_objectiveDetails; }
    virtual void setUserObjectiveDetails(engine::Dictionary* details);
    virtual engine::Array* getActiveQuestIds() const { return m_activeQuestIds; }
    virtual void setActiveQuestIds(engine::Array* ids);
    virtual engine::String* getUserLastSavedTime() const { return m_lastSavedTime; }
    virtual void setUserLastSavedTime(engine::String* time);

private:
    KSQuestManager() = default;
    virtual ~KSQuestManager();

    engine::Dictionary* m_objectiveDetails = nullptr;
    engine::Array* m_activeQuestIds = nullptr;
    engine::String* m_lastSavedTime = nullptr;
};

}  // namespace kestova
