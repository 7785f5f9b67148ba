// The achievement configuration: the sheet's rows by id, read once on first
// use, and none when the sheet is missing.
#include "quests/AchievementConfigManager.h"

#include "engine/AutoreleasePool.h"
#include "game/data/KSGameDataManager.h"
#include "support/QuestTestKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::AchievementConfigManager;

// These tests feed JSON sheets to the game data and look rows up through the configuration
// singleton. The singleton keeps the rows it read first, so a new sheet shows only after Purge,
// and each test must leave neither instance nor game data behind.
class AchievementConfigManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The instance goes before the data it was read from, and the pool is drained last.
        AchievementConfigManager::Purge();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        engine::AutoreleasePool::shared().drain();
    }
};

TEST_F(AchievementConfigManagerTest, RowsAreReadOnceAndFoundById) {
    zbrtest::AddQuestSheets(R"({"achievementConfig":[
        {"id":"a1","eventCount":"5000000000","achievementID":"CgkI_a1"},{"id":"a2"},
        {"id":"a1","eventCount":"7","achievementID":"later"}]})");
    AchievementConfigManager* config = AchievementConfigManager::GetInstance();
    EXPECT_EQ(AchievementConfigManager::GetInstance(), config);
    ASSERT_NE(config->GetAchievementConfig("a1"), nullptr);
    EXPECT_EQ(config->GetAchievementConfig("a1")->achievementID, "later") << "a later row replaces";
    // The later "a1" replaces the whole row: 7 stands, not 5000000000.
    EXPECT_EQ(config->GetAchievementConfig("a1")->eventCount, 7);
    // "a2" has no count column, which reads as 0.
    EXPECT_EQ(config->GetAchievementConfig("a2")->eventCount, 0);
    EXPECT_EQ(config->GetAchievementConfig("a3"), nullptr);

    // Read once: a changed sheet is not seen by the same instance.
    zbrtest::AddQuestSheets(R"({"achievementConfig":[{"id":"a3","eventCount":"5000000000"}]})");
    EXPECT_EQ(config->GetAchievementConfig("a3"), nullptr);
    AchievementConfigManager::Purge();
    ASSERT_NE(AchievementConfigManager::GetInstance()->GetAchievementConfig("a3"), nullptr);
    // 5000000000 is above 4294967295, so the count must be held in 64 bits.
    EXPECT_EQ(AchievementConfigManager::GetInstance()->GetAchievementConfig("a3")->eventCount, 5000000000LL);
}

TEST_F(AchievementConfigManagerTest, AMissingSheetGivesNoRows) {
    ASSERT_NE(AchievementConfigManager::GetInstance()->getConfigDict(), nullptr);
    // The dictionary exists even without a sheet, so callers can look up ids without a null check.
    EXPECT_EQ(AchievementConfigManager::GetInstance()->getConfigDict()->count(), 0u);
    EXPECT_EQ(AchievementConfigManager::GetInstance()->GetAchievementConfig("a1"), nullptr);
}

}  // namespace
