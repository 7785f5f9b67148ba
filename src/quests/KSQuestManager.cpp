#include "quests/KSQuestManager.h"

namespace kestova {

namespace {

KSQuestManager* s_instance = nullptr;

}  // namespace

KSQuestManager* KSQuestManager::GetInstance() {
    if (!s_instance) s_instance = new KSQuestManager();
    return s_instance;
}

void KSQuestManager::DistroyDataAfterFBSync() {
    if (!s_instance) return;
    // The dictionary belongs to the player's record too: emptied there as well.
    if (s_instance->m_objectiveDetails) s_instance->m_objectiveDetails->removeAllObjects();
    delete s_instance;
    s_instance = nullptr;
}

KSQuestManager::~KSQuestManager() {
    engine::safeRelease(m_objectiveDetails);
    engine::safeRelease(m_activeQuestIds);
    engine::safeRelease(m_lastSavedTime);
    for (KSQuestAction* action : m_checkedActions) action->release();
    for (KSQuestAction* action : m_triggeredActions) action->release();
    for (auto& entry : m_quests) entry.second->release();
}

void KSQuestManager::CheckAction(KSQuestAction* action) {
    if (!action) return;
    action->retain();
    m_checkedActions.push_back(action);
}

void KSQuestManager::TriggerAction(KSQuestAction* action) {
    if (!action) return;
    action->retain();
    m_triggeredActions.push_back(action);
}

const KSQuest* KSQuestManager::GetQuest(const std::string& id) const {
    auto found = m_quests.find(id);
    return found == m_quests.end() ? nullptr : found->second;
}

void KSQuestManager::AddQuest(const KSQuest& quest) {
    auto* kept = new KSQuest(quest);
    auto found = m_quests.find(quest.GetID());
    if (found != m_quests.end()) {
        found->second->release();
        found->second = kept;
    } else {
        m_quests.emplace(quest.GetID(), kept);
    }
}

void KSQuestManager::SetUserQuestData(engine::Dictionary* questData) {
    setActiveQuestIds(questData ? dynamic_cast<engine::Array*>(questData->objectForKey("activeQuests"))
                                : nullptr);
    setUserObjectiveDetails(
        questData ? dynamic_cast<engine::Dictionary*>(questData->objectForKey("objectiveDetails")) : nullptr);
    setUserLastSavedTime(questData ? dynamic_cast<engine::String*>(questData->objectForKey("lastSavedTime"))
                                   : nullptr);
}

void KSQuestManager::setUserObjectiveDetails(engine::Dictionary* details) {
    engine::assignRetained(m_objectiveDetails, details);
}

void KSQuestManager::setActiveQuestIds(engine::Array* ids) {
    engine::assignRetained(m_activeQuestIds, ids);
}

void KSQuestManager::setUserLastSavedTime(engine::String* time) {
    engine::assignRetained(m_lastSavedTime, time);
}

}  // namespace kestova
