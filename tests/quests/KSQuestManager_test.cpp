// The quest progress held in memory: taken from the player's quest entry,
// and dropped by DistroyDataAfterFBSync, which also empties the record's
// objective details and leaves a new, empty manager for the next use.
#include "quests/KSQuestManager.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSQuestManager;

class KSQuestManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        KSQuestManager::DistroyDataAfterFBSync();
        engine::AutoreleasePool::shared().drain();
    }
};

TEST_F(KSQuestManagerTest, TheProgressIsDroppedAndTheRecordsDetailsEmptied) {
    auto* details = engine::Dictionary::create();
    details->setObject(engine::String::create("3"), "objective1");
    auto* ids = engine::Array::create();
    ids->addObject(engine::String::create("set1"));
    auto* entry = engine::Dictionary::create();
    entry->setObject(details, "objectiveDetails");
    entry->setObject(ids, "activeQuests");
    entry->setObject(engine::String::create("1700000000"), "lastSavedTime");

    KSQuestManager* manager = KSQuestManager::GetInstance();
    EXPECT_EQ(KSQuestManager::GetInstance(), manager);
    manager->SetUserQuestData(entry);
    EXPECT_EQ(manager->getUserObjectiveDetails(), details);
    EXPECT_EQ(manager->getActiveQuestIds(), ids);
    ASSERT_NE(manager->getUserLastSavedTime(), nullptr);
    EXPECT_EQ(manager->getUserLastSavedTime()->getString(), "1700000000");

    KSQuestManager::DistroyDataAfterFBSync();
    EXPECT_EQ(details->count(), 0u) << "the record's objective details are emptied";
    KSQuestManager* fresh = KSQuestManager::GetInstance();
    EXPECT_EQ(fresh->getUserObjectiveDetails(), nullptr);
    EXPECT_EQ(fresh->getActiveQuestIds(), nullptr);
    EXPECT_EQ(fresh->getUserLastSavedTime(), nullptr);
}

TEST_F(KSQuestManagerTest, AbsentKeysStoreNullAndDroppingWithoutAManagerIsHarmless) {
    KSQuestManager::DistroyDataAfterFBSync();
    KSQuestManager::DistroyDataAfterFBSync();
    KSQuestManager* manager = KSQuestManager::GetInstance();
    manager->SetUserQuestData(engine::Dictionary::create());
    EXPECT_EQ(manager->getUserObjectiveDetails(), nullptr);
    manager->SetUserQuestData(nullptr);
    EXPECT_EQ(manager->getActiveQuestIds(), nullptr);
}

}  // namespace
