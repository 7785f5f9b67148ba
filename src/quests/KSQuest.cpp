/*
 * Drives one quest from its loaded row to completion. Loading resolves the objective lists and
 * restores the status from them. An active quest hands each event to its lists, and when one of
 * them completes it switches to its reward and posts a notification. CheckAction asks the same
 * question in advance and reports a yes to the quest manager. An inactive quest ignores events
 * until its prerequisites allow it again.
 */
#include "quests/KSQuest.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "quests/KSQuestManager.h"

namespace kestova {

void KSQuest::SetVOVariables() {
    SetVOVariable(&m_id, "id");
    SetVOVariable(&m_title, "title");
    SetVOVariable(&m_description, "description");
    SetVOVariable(&m_rewardId, "rewardId");
    int actionType = 0;
    SetVOVariable(&actionType, "questActionType");
    m_questActionType = actionType;
    SetVOVariable(&m_questAction, "questAction");
    SetVOVariable(&m_buttonText, "buttonText");
    SetVOVariable(&m_objectiveListIds, "objectiveLists");
    SetVOVariable(&m_skippable, "skippable");
    m_objectiveLists.clear();
    if (m_objectiveListIds) {
        for (engine::Object* element : *m_objectiveListIds) {
            auto* id = dynamic_cast<engine::String*>(element);
            // Unknown list ids are dropped, so the lists must be loaded before the quests.
            if (KSObjectiveList* list =
                    id ? KSQuestManager::GetInstance()->GetObjectiveList(id->getString()) : nullptr)
                m_objectiveLists.push_back(list);
        }
    }
    // The rule of play: any one complete list completes the quest. Judging
    // the record by all lists would reopen a quest completed in play and
    // announce (and reward) its completion again.
    m_status = false;
    for (KSObjectiveList* list : m_objectiveLists) m_status = m_status || list->GetStatus();
    // Has to follow the reading of the reward and the action fields, since it overwrites the
    // latter; done earlier, the row would put the original action back.
    if (m_status) MarkComplete();
}

// Turns the quest's action into its reward for both ways of completing, loading and play. It posts
// nothing, so a quest restored as complete is not announced again.
void KSQuest::MarkComplete() {
    m_status = true;
    m_questActionType = 0;
    m_questAction = m_rewardId;
}

bool KSQuest::TriggerAction(KSQuestAction* action) {
    if (m_inactive) {
        // The event that re-activates the quest does not count for it.
        UpdateActiveStatus();
        return false;
    }
    // Returns before the lists and the notification, so completion is announced once and later
    // events still get true.
    if (m_status) return true;
    bool completed = false;
    // Each list is called before the OR, so all of them progress on the event even when an earlier
    // one has just completed.
    for (KSObjectiveList* list : m_objectiveLists) completed = list->TriggerAction(action) || completed;
    if (!completed) return false;
    // Runs before the notification because observers receive this quest and should find its status
    // and reward action already set.
    MarkComplete();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSQuestManager::KSQUEST_COMPLETED, this, false);
    return true;
}

bool KSQuest::CheckAction(KSQuestAction* action) {
    // Unlike TriggerAction, asking does not refresh the active status.
    if (m_inactive) return false;
    if (m_status) return true;
    bool any = false;
    for (KSObjectiveList* list : m_objectiveLists) any = list->CheckAction(action) || any;
    // Set only when a list says this event would finish the quest; a quest already complete
    // returned above without touching it.
    if (any) KSQuestManager::GetInstance()->setQuestActionStatus(true);
    return any;
}

void KSQuest::UpdateActiveStatus() {
    bool active = true;
    // All lists must be active, although one complete list is enough to finish the quest. A quest
    // without lists counts as active.
    for (KSObjectiveList* list : m_objectiveLists) active = list->GetActiveStatus() && active;
    m_inactive = !active;
}

}  // namespace kestova
