/*
 * Combines several objectives into one answer that is true only when all of them agree on the same
 * event. Loading resolves the row's ids through the quest manager and takes the initial status
 * from the objectives. Later calls pass each event on and combine the replies, while progress
 * itself stays in the objectives.
 */
#include "quests/KSObjectiveList.h"

#include "quests/KSQuestManager.h"

namespace kestova {

void KSObjectiveList::SetVOVariables() {
    SetVOVariable(&m_id, "id");
    SetVOVariable(&m_objectiveIds, "objectives");
    m_objectives.clear();
    if (m_objectiveIds) {
        for (engine::Object* element : *m_objectiveIds) {
            auto* id = dynamic_cast<engine::String*>(element);
            // Ids that resolve to no objective are left out, so the objectives have to be loaded
            // before the lists.
            if (KSObjective* objective =
                    id ? KSQuestManager::GetInstance()->GetObjective(id->getString()) : nullptr)
                m_objectives.push_back(objective);
        }
    }
    // A list with no objectives must not load as complete, which an AND starting from true would
    // make it.
    m_status = !m_objectives.empty();
    for (KSObjective* objective : m_objectives) m_status = m_status && objective->GetStatus();
}

bool KSObjectiveList::TriggerAction(KSQuestAction* action) {
    if (m_status) return true;
    bool complete = true;
    // The objective is called on the left of the AND so that it receives the event even after
    // another answered false. Swapped, two unfinished objectives would not progress together.
    for (KSObjective* objective : m_objectives) complete = objective->TriggerAction(action) && complete;
    return complete;
}

bool KSObjectiveList::CheckAction(KSQuestAction* action) {
    if (m_status) return true;
    bool complete = true;
    // Same operand order as in TriggerAction, so each objective is asked; a question can reset a
    // streak in memory.
    for (KSObjective* objective : m_objectives) complete = objective->CheckAction(action) && complete;
    return complete;
}

bool KSObjectiveList::GetActiveStatus() {
    bool active = true;
    for (KSObjective* objective : m_objectives) active = objective->GetActiveStatus() && active;
    return active;
}

}  // namespace kestova
