// The quest singleton: the player's quest progress as it is held in memory
// (the record's objective details, its last saved time and its active quest
// ids) and the quest-action status. So far it keeps the progress and drops
// it on request, keeps the quest actions it is asked about and the quests it
// is handed; reading the quest content, what the actions advance and the
// notifications arrive with the quests. Created on first use; after DistroyDataAfterFBSync the next
// GetInstance makes a new, empty one. The manager holds one reference to each
// object it keeps.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "quests/KSQuest.h"
#include "quests/KSQuestAction.h"
#include "quests/KSQuestManagerNotificationDelegate.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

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

    // Whether the action counts for the active quest; the answer is left in
    // the action status. With no quest content yet the status stays as it
    // was, and the action is kept (one reference) for inspection.
    void CheckAction(KSQuestAction* action);
    // Passes the action to the active quest; kept the same way until quests arrive.
    void TriggerAction(KSQuestAction* action);
    // Set when a finished round's action advanced a quest.
    bool getQuestActionStatus() const { return m_questActionStatus; }
    void setQuestActionStatus(bool status) { m_questActionStatus = status; }
    const std::vector<KSQuestAction*>& GetCheckedActions() const { return m_checkedActions; }
    const std::vector<KSQuestAction*>& GetTriggeredActions() const { return m_triggeredActions; }

    // The quest of that id, or null. Valid until a quest of the same id is
    // added or the manager goes (longer for whoever retains it).
    const KSQuest* GetQuest(const std::string& id) const;
    // A copy is kept under its id, replacing an earlier quest of that id; the
    // quest content hands its quests over here.
    void AddQuest(const KSQuest& quest);

    // Told of objective count changes (not owned); null for none.
    void SetNotificationDelegate(KSQuestManagerNotificationDelegate* delegate) {
        m_notificationDelegate = delegate;
    }
    KSQuestManagerNotificationDelegate* GetNotificationDelegate() const { return m_notificationDelegate; }
    // Reads the quest content from the named sheets; the sheets are read when
    // the quest content arrives, so far the names are kept.
    void InitWithSheetNames(std::vector<std::string> sheetNames) { m_sheetNames = std::move(sheetNames); }
    const std::vector<std::string>& GetSheetNames() const { return m_sheetNames; }
    // A quest is active while the player's active quest ids hold one.
    bool HasActiveQuest() const { return m_activeQuestIds && m_activeQuestIds->count() > 0; }

private:
    KSQuestManager() = default;
    virtual ~KSQuestManager();

    engine::Dictionary* m_objectiveDetails = nullptr;
    engine::Array* m_activeQuestIds = nullptr;
    engine::String* m_lastSavedTime = nullptr;
    bool m_questActionStatus = false;
    std::vector<KSQuestAction*> m_checkedActions;
    std::vector<KSQuestAction*> m_triggeredActions;
    std::map<std::string, KSQuest*> m_quests;  // one reference each
    KSQuestManagerNotificationDelegate* m_notificationDelegate = nullptr;
    std::vector<std::string> m_sheetNames;
};

}  // namespace kestova
