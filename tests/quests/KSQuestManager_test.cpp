// The quest progress held in memory: taken from the player's quest entry,
// and dropped by DistroyDataAfterFBSync, which also empties the record's
// objective details and leaves a new, empty manager for the next use; the
// quest actions it is asked about, kept with what they carry, the action
// status, and the quests it is handed, found by id.
#include "quests/KSQuestManager.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "quests/KSBingoAction.h"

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

TEST_F(KSQuestManagerTest, ABingoRoundsActionIsKeptWithItsArraysAndLeavesTheStatusAsSet) {
    KSQuestManager* manager = KSQuestManager::GetInstance();
    EXPECT_FALSE(manager->getQuestActionStatus());
    auto* ranks = engine::Array::create();
    ranks->addObject(engine::String::create("2"));
    auto* action = new kestova::KSBingoAction("LVB_HA", 30, 3, 1, ranks, 41, engine::Array::create(), nullptr,
                                              25, 170, 40, 2);
    manager->setQuestActionStatus(true);
    manager->CheckAction(action);
    manager->TriggerAction(action);
    manager->CheckAction(nullptr);
    action->release();
    engine::AutoreleasePool::shared().drain();  // the caller's arrays are gone; the action keeps its own

    ASSERT_EQ(manager->GetCheckedActions().size(), 1u);
    ASSERT_EQ(manager->GetTriggeredActions().size(), 1u);
    auto* kept = dynamic_cast<kestova::KSBingoAction*>(manager->GetCheckedActions()[0]);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetKind(), "bingo");
    EXPECT_EQ(kept->machineId, "LVB_HA");
    EXPECT_EQ(kept->cardCost, 30);
    EXPECT_EQ(kept->secondaryWon, 170);
    ASSERT_NE(kept->ranks, nullptr);
    EXPECT_EQ(static_cast<engine::String*>(kept->ranks->objectAtIndex(0))->getString(), "2");
    EXPECT_EQ(kept->powerUpsUsed->count(), 0u);
    EXPECT_EQ(kept->extra, nullptr);
    EXPECT_TRUE(manager->getQuestActionStatus());
    manager->setQuestActionStatus(false);
    EXPECT_FALSE(manager->getQuestActionStatus());
}

TEST_F(KSQuestManagerTest, QuestsAreFoundByIdAndALaterOneReplacesItsNamesake) {
    using kestova::KSObjective;
    using kestova::KSObjectiveList;
    using kestova::KSQuest;
    KSQuestManager* manager = KSQuestManager::GetInstance();
    EXPECT_EQ(manager->GetQuest("q1"), nullptr);
    manager->AddQuest(KSQuest("q1", {KSObjectiveList({KSObjective("o1", 3), KSObjective("o2", 5)})}));
    manager->AddQuest(KSQuest("q2", {}));
    const KSQuest* quest = manager->GetQuest("q1");
    ASSERT_NE(quest, nullptr);
    ASSERT_EQ(quest->GetObjectiveLists().size(), 1u);
    ASSERT_EQ(quest->GetObjectiveLists()[0].GetObjectives().size(), 2u);
    EXPECT_EQ(quest->GetObjectiveLists()[0].GetObjectives()[1].GetID(), "o2");
    EXPECT_EQ(quest->GetObjectiveLists()[0].GetObjectives()[1].GetCount(), 5);

    manager->AddQuest(KSQuest("q1", {KSObjectiveList({}), KSObjectiveList({KSObjective("o9", 1)})}));
    ASSERT_NE(manager->GetQuest("q1"), nullptr);
    EXPECT_EQ(manager->GetQuest("q1")->GetObjectiveLists().size(), 2u);
    EXPECT_NE(manager->GetQuest("q2"), nullptr);
    EXPECT_EQ(manager->GetQuest(""), nullptr);

    // A new manager after the account sync starts without quests.
    KSQuestManager::DistroyDataAfterFBSync();
    EXPECT_EQ(KSQuestManager::GetInstance()->GetQuest("q1"), nullptr);
}

}  // namespace
