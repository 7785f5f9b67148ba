/*
 * Keeps one lazily built instance that holds the achievement rows by id. GetInstance builds it on
 * first use, GetAchievementConfig looks rows up in its dictionary, and the reset entry registered
 * at the bottom names Purge, which lets the instance go so that the next use rebuilds it.
 */
#include "quests/AchievementConfigManager.h"

#include "framework/core/ZBRProcessState.h"
#include "game/data/KSGameDataManager.h"

namespace kestova {

namespace {

AchievementConfigManager* s_instance = nullptr;

}  // namespace

AchievementConfigManager* AchievementConfigManager::GetInstance() {
    if (!s_instance) s_instance = new AchievementConfigManager();
    return s_instance;
}

void AchievementConfigManager::Purge() {
    if (s_instance) s_instance->release();
    // Cleared so that the next GetInstance builds a new instance rather than handing out the
    // released one.
    s_instance = nullptr;
}

AchievementConfigManager::AchievementConfigManager() {
    setConfigDict(KSBasicVO::GetVODictionary<AchievementConfigVO>(
        KSGameDataManager::GetInstance()->getSheetData("achievementConfig"), "id"));
}

AchievementConfigManager::~AchievementConfigManager() {
    engine::safeRelease(m_configDict);
}

void AchievementConfigManager::setConfigDict(engine::Dictionary* dictionary) {
    engine::assignRetained(m_configDict, dictionary);
}

AchievementConfigVO* AchievementConfigManager::GetAchievementConfig(const std::string& id) const {
    return m_configDict ? dynamic_cast<AchievementConfigVO*>(m_configDict->objectForKey(id)) : nullptr;
}

namespace {

// The achievement rows are read again from the game data on next use.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "AchievementConfigManager",
                                   &AchievementConfigManager::Purge);

}  // namespace

}  // namespace kestova
