/*
 * Builds a set from its row and decides when the set as a whole is complete. The quest manager
 * must already hold the quests, as ids it cannot resolve are dropped. An event goes to each quest,
 * and completion is written to the player's entry before it is announced.
 */
#include "quests/KSQuestSet.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "quests/KSQuestManager.h"

namespace kestova {

KSQuestSet::~KSQuestSet() {
    engine::safeRelease(m_userQuestSetData);
}

void KSQuestSet::setUserQuestSetData(engine::Dictionary* data) {
    engine::assignRetained(m_userQuestSetData, data);
}

void KSQuestSet::SetVOVariables() {
    SetVOVariable(&m_id, "id");
    SetVOVariable(&m_rewardId, "rewardId");
    SetVOVariable(&m_questIds, "questList");
    m_quests.clear();
    if (m_questIds) {
        for (engine::Object* element : *m_questIds) {
            auto* id = dynamic_cast<engine::String*>(element);
            if (KSQuest* quest = id ? KSQuestManager::GetInstance()->GetQuest(id->getString()) : nullptr)
                m_quests.push_back(quest);
        }
    }
    // A set without quests starts incomplete, although the loop alone would call it complete.
    m_status = !m_quests.empty();
    for (KSQuest* quest : m_quests) m_status = m_status && quest->GetStatus();
}

bool KSQuestSet::TriggerAction(KSQuestAction* action) {
    if (m_status) return true;
    if (m_quests.empty()) return false;
    bool all = true;
    // The call stands before "&& all" so that a quest still gets the event after an earlier one
    // reported incomplete.
    for (KSQuest* quest : m_quests) all = quest->TriggerAction(action) && all;
    if (!all || !m_userQuestSetData) return false;
    m_status = true;
    m_userQuestSetData->setObject(zobrin::ZBRString::createWithBool(true), "st");
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSQuestManager::KSQUEST_SET_COMPLETED, this, true);
    return true;
}

bool KSQuestSet::CheckAction(KSQuestAction* action) {
    if (m_status) return true;
    if (m_quests.empty()) return false;
    bool all = true;
    for (KSQuest* quest : m_quests) all = quest->CheckAction(action) && all;
    return all && m_userQuestSetData;
}

void KSQuestSet::UpdateActiveStatus() {
    for (KSQuest* quest : m_quests) quest->UpdateActiveStatus();
}

}  // namespace kestova
