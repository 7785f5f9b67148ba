/*
 * Judges events against one objective's conditions and keeps the player's progress towards its
 * count. Loading sorts the row's conditions into judging ones, prerequisites and a genre, then
 * takes the stored count from the quest manager. TriggerAction filters by genre, asks the judging
 * conditions, moves the count and passes the new state to the manager, observers and delegate.
 * CheckAction follows the same path as a question and stores nothing in the player's record.
 * Prerequisites take no part in either; they are read through GetActiveStatus.
 */
#include "quests/KSObjective.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "quests/KSQuestManager.h"

namespace kestova {

void KSObjective::SetVOVariables() {
    SetVOVariable(&m_id, "id");
    SetVOVariable(&m_description, "description");
    SetVOVariable(&m_updateType, "updateType");
    // SetVOVariable is given a long long here because int64_t is a different type on some
    // platforms.
    long long count = 0;
    SetVOVariable(&count, "count");
    m_count = count;
    SetVOVariable(&m_streek, "streek");
    SetVOVariable(&m_conditionIds, "conditions");

    KSQuestManager* manager = KSQuestManager::GetInstance();
    // Emptied first so that loading the row again does not list a condition twice.
    m_conditions.clear();
    m_prerequisiteConditions.clear();
    if (m_conditionIds) {
        for (engine::Object* element : *m_conditionIds) {
            auto* id = dynamic_cast<engine::String*>(element);
            KSCondition* condition = id ? manager->GetCondition(id->getString()) : nullptr;
            // An id that is not a string or names no condition is dropped, so the manager must
            // already hold the conditions when objectives load.
            if (!condition) continue;
            if (condition->IsQuestIdCondition()) {
                m_prerequisiteConditions.push_back(condition);
            } else if (condition->IsGenreCondition()) {
                // With several genre conditions the last one listed wins.
                m_genre = condition->GetGenre();
            } else {
                m_conditions.push_back(condition);
            }
        }
    }
    // Needs the id and the count read above. A stored 10 against a count of 10 loads as complete,
    // and so does a count of 0 with nothing stored.
    m_currentCount = manager->GetUserObjectiveCount(m_id);
    m_status = m_currentCount >= m_count;
}

bool KSObjective::PassesConditions(KSQuestAction* action, bool mayRetarget) {
    bool passes = true;
    for (KSCondition* condition : m_conditions) {
        // The loop goes on after a failure, so a counting condition further down can still set the
        // update type below.
        if (!condition->CheckAction(action)) passes = false;
        // A counting condition makes the objective count occurrences of its first value.
        if (mayRetarget && m_updateType == "count" && condition->IsCountCondition()) {
            engine::Array* values = condition->GetValues();
            auto* first = values && values->count() > 0
                              ? dynamic_cast<engine::String*>(values->objectAtIndex(0))
                              : nullptr;
            // Once "count" is replaced, later counting conditions normally no longer match, so the
            // first one decides. Without a string value the update type becomes empty.
            m_updateType = first ? first->getString() : std::string();
        }
    }
    return passes;
}

bool KSObjective::TriggerAction(KSQuestAction* action) {
    // An event of another genre neither counts nor breaks a streak. The test comes before the
    // status, so even a complete objective answers false to it.
    if (!m_genre.empty() && !action->CheckGenre(m_genre)) return false;
    // A complete objective keeps answering true, which lets its list complete when the remaining
    // objectives do.
    if (m_status) return true;
    const bool passes = PassesConditions(action, true);
    bool completedNow = false;
    bool save = false;
    if (passes) {
        // The update type is read after the conditions have had their chance to change it. The sum
        // is not capped: 80 plus a bet of 25 against a count of 100 stores 105.
        m_currentCount += action->UpdateCount(m_updateType);
        if (m_currentCount >= m_count) {
            m_status = true;
            completedNow = true;
        }
        save = true;
    } else if (m_streek) {
        // One failing event of the right genre sends a streak back to zero; without the streak
        // flag the count stays and nothing is saved.
        m_currentCount = 0;
        save = true;
    }
    KSQuestManager* manager = KSQuestManager::GetInstance();
    if (completedNow) {
        // The status goes to the manager before the notification is posted, so observers are told
        // after the completion has been handed over.
        manager->SetUserObjectiveStatus(m_id, 1);
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            KSQuestManager::KSQUEST_OBJECTIVE_COMPLETED, true);
    }
    if (save) {
        // The bet is added for an event that breaks a streak as well as for one that counts.
        m_currentSink += action->UpdateCount("bet_amount");
        manager->SetUserObjectiveProgress(m_id, m_currentCount, m_currentSink, !m_status);
        if (KSQuestManagerNotificationDelegate* delegate = manager->getNotificationDelegate())
            delegate->KSQuestObjectiveCountUpdate(this);
    }
    return completedNow;
}

bool KSObjective::CheckAction(KSQuestAction* action) {
    if (!m_genre.empty() && !action->CheckGenre(m_genre)) return false;
    if (m_status) return true;
    // The sum is only compared, never kept: 80 plus 25 against 100 answers true and leaves the
    // count at 80.
    if (PassesConditions(action, false)) return m_currentCount + action->UpdateCount(m_updateType) >= m_count;
    // Asking about a failing event still breaks a streak, in memory only.
    if (m_streek) m_currentCount = 0;
    return false;
}

bool KSObjective::GetActiveStatus() {
    bool active = true;
    // The condition is asked before the AND, so each one is evaluated. An objective without
    // prerequisites is active.
    for (KSCondition* condition : m_prerequisiteConditions) active = condition->GetActiveStatus() && active;
    return active;
}

}  // namespace kestova
