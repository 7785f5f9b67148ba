// The quest manager: the progress entries taken from the player's quest
// entry and dropped by DistroyDataAfterFBSync (which empties the record's
// objective details and leaves a new, empty manager), the content loaded from
// the five sheets and found by id, the choice of the active set over
// "activeQuests", events applied and asked about, the quest-action status,
// the progress accessors and completions announced once across reloads.
#include "quests/KSQuestManager.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "game/data/KSGameDataManager.h"
#include "game/user/KSUserDataManager.h"
#include "quests/KSBingoAction.h"
#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/QuestTestKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSQuestManager;
using zbrtest::QuestJson;
using zbrtest::ScriptedQuestAction;

// Three sets of one quest each; the quest of s2 has two lists, either completes it.
const char* kSheets = R"({
    "Conditions":[{"id":"c_win","condition":"E","type":"T","values":["win"]},
                  {"id":"c_big","condition":"E","type":"T","values":["big"]},
                  {"id":"c_after1","condition":"E","type":"QIDS","values":["qids1"]}],
    "Objectives":[{"id":"o1","count":"1","updateType":"incrementer","conditions":["c_win"]},
                  {"id":"o2a","count":"2","updateType":"incrementer","conditions":["c_win"]},
                  {"id":"o2b","count":"1","updateType":"incrementer","conditions":["c_big"]},
                  {"id":"o3","count":"1","updateType":"incrementer","conditions":["c_win","c_after1"]}],
    "ObjectiveLists":[{"id":"l1","objectives":["o1"]},{"id":"l2a","objectives":["o2a"]},
                      {"id":"l2b","objectives":["o2b"]},{"id":"l3","objectives":["o3"]}],
    "Quests":[{"id":"q1","objectiveLists":["l1"],"rewardId":"r1","questAction":"play","questActionType":"2"},
              {"id":"q2","objectiveLists":["l2a","l2b"],"rewardId":"r2"},
              {"id":"q3","objectiveLists":["l3"]}],
    "QuestSets":[{"id":"s1","questList":["q1"]},{"id":"s2","questList":["q2"]},
                 {"id":"s3","questList":["q3"]},{"id":"s_empty","questList":[]}]})";

// The manager and the game data outlive a single test, so each test ends by dropping both. Without
// that, the sheets of one test would still be there when the next one adds its own.
class KSQuestManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        KSQuestManager::DistroyDataAfterFBSync();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        zbrtest::NotificationCatcher::DeliverQueued();
        engine::AutoreleasePool::shared().drain();
    }
    // Gives a readable word when no set is active, so the expectations can compare text without
    // testing for null first.
    static std::string ActiveId(KSQuestManager* quests) {
        return quests->GetActiveQuestSet() ? quests->GetActiveQuestSet()->GetId() : "<none>";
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
    // The manager keeps the very objects of the entry, not copies. That is why its later writes,
    // and the emptying below, show up in the player's record.
    EXPECT_EQ(manager->getUserObjectiveDetails(), details);
    EXPECT_EQ(manager->getActiveQuestIds(), ids);
    ASSERT_NE(manager->getUserLastSavedTime(), nullptr);
    EXPECT_EQ(manager->getUserLastSavedTime()->getString(), "1700000000");

    // "manager" must not be used after this call, and the test fetches the instance again.
    // "details" is still valid, since it belongs to the entry as well.
    KSQuestManager::DistroyDataAfterFBSync();
    EXPECT_EQ(details->count(), 0u) << "the record's objective details are emptied";
    KSQuestManager* fresh = KSQuestManager::GetInstance();
    EXPECT_EQ(fresh->getUserObjectiveDetails(), nullptr);
    EXPECT_EQ(fresh->getActiveQuestIds(), nullptr);
    EXPECT_EQ(fresh->getUserLastSavedTime(), nullptr);
    // The two collections start differently: the quests are null until content is loaded, while
    // the array of active sets exists from the start and is empty.
    EXPECT_EQ(fresh->getQuests(), nullptr);
    ASSERT_NE(fresh->getActiveQuestSets(), nullptr);
    EXPECT_EQ(fresh->getActiveQuestSets()->count(), 0u);
    EXPECT_FALSE(fresh->IsActiveQuestAvailable());
}

// Between tests the manager goes as it does after a sync, but the player's
// record is not the manager's to empty: its objective details stay.
TEST_F(KSQuestManagerTest, TheProcessStateResetLetsTheManagerGoAndLeavesTheRecordAlone) {
    auto* details = engine::Dictionary::create();
    details->setObject(engine::String::create("3"), "objective1");
    auto* entry = engine::Dictionary::create();
    entry->setObject(details, "objectiveDetails");
    KSQuestManager::GetInstance()->SetUserQuestData(entry);
    ASSERT_EQ(KSQuestManager::GetInstance()->getUserObjectiveDetails(), details);

    // Compare this with the previous test: the manager is dropped here too, but the count stays 1
    // where DistroyDataAfterFBSync leaves 0.
    zobrin::ZBRProcessState::Reset();
    EXPECT_EQ(details->count(), 1u);
    EXPECT_EQ(KSQuestManager::GetInstance()->getUserObjectiveDetails(), nullptr);
}

TEST_F(KSQuestManagerTest, AbsentKeysStoreNullAndDroppingWithoutAManagerIsHarmless) {
    // Called twice in a row, with no GetInstance in between.
    KSQuestManager::DistroyDataAfterFBSync();
    KSQuestManager::DistroyDataAfterFBSync();
    KSQuestManager* manager = KSQuestManager::GetInstance();
    manager->SetUserQuestData(engine::Dictionary::create());
    EXPECT_EQ(manager->getUserObjectiveDetails(), nullptr);
    // A null entry is accepted like an empty one and leaves the ids null, so a player without any
    // quest entry needs no special case in the caller.
    manager->SetUserQuestData(nullptr);
    EXPECT_EQ(manager->getActiveQuestIds(), nullptr);
}

TEST_F(KSQuestManagerTest, WithoutAnActiveSetEventsChangeNothingAndTheActionStaysTheCreators) {
    KSQuestManager* manager = KSQuestManager::GetInstance();
    EXPECT_FALSE(manager->getQuestActionStatus());
    auto* action =
        new kestova::KSBingoAction("LVB_HA", 30, 3, 1, nullptr, 41, nullptr, nullptr, 25, 170, 40, 2);
    // The status is raised first so that a wrong reset would show. With no active set, CheckAction
    // must leave it true, and null actions must pass without effect.
    manager->setQuestActionStatus(true);
    manager->CheckAction(action);
    manager->TriggerAction(action);
    manager->CheckAction(nullptr);
    manager->TriggerAction(nullptr);
    delete action;  // the manager kept no reference
    EXPECT_TRUE(manager->getQuestActionStatus());
    manager->setQuestActionStatus(false);
    EXPECT_FALSE(manager->getQuestActionStatus());
}

TEST_F(KSQuestManagerTest, ContentIsFoundByIdAndALaterRowReplacesItsNamesake) {
    zbrtest::AddQuestSheets(kSheets);
    // The second sheet brings two more rows for "q1". The last one has a title and no lists, and
    // the empty list checked below shows that it replaces the earlier rows whole instead of
    // merging with them.
    zbrtest::AddQuestSheets(
        R"({"Quests":[{"id":"q1","objectiveLists":["l1"]},{"id":"q1","title":"second"}]})");
    KSQuestManager* quests = zbrtest::LoadQuests(QuestJson("{}"));
    ASSERT_NE(quests->GetQuest("q1"), nullptr);
    EXPECT_EQ(quests->GetQuest("q1")->GetTitle(), "second");
    EXPECT_TRUE(quests->GetQuest("q1")->GetObjectiveLists().empty());
    ASSERT_NE(quests->GetObjectiveList("l2a"), nullptr);
    // The comparison is by pointer: a list holds the same objective object that the manager finds
    // by id, and an objective holds the same condition. Progress made through a set is therefore
    // visible through every lookup.
    EXPECT_EQ(quests->GetObjectiveList("l2a")->GetObjectives()[0], quests->GetObjective("o2a"));
    EXPECT_EQ(quests->GetObjective("o2a")->GetConditions()[0], quests->GetCondition("c_win"));
    EXPECT_NE(quests->GetQuestSet("s1"), nullptr);
    EXPECT_EQ(quests->GetQuest("zz"), nullptr);
    EXPECT_EQ(quests->GetObjective("q1"), nullptr) << "an id of another class";
    EXPECT_FALSE(quests->IsActiveQuestAvailable()) << "no \"activeQuests\"";

    // The loaded content goes with the manager, so a lookup on the next instance finds nothing
    // until the sheets are loaded again.
    KSQuestManager::DistroyDataAfterFBSync();
    EXPECT_EQ(KSQuestManager::GetInstance()->GetQuest("q2"), nullptr);
}

TEST_F(KSQuestManagerTest, TheFirstIncompleteListedSetIsActiveAndTheNextFollowsItsCompletion) {
    zbrtest::AddQuestSheets(kSheets);
    // The entries are tried in order, and the first known set whose "st" is not true becomes
    // active. An entry without an id, or with an unknown one, is passed over. In the last row
    // "s_empty" has no quests to finish, yet its "st" of false keeps it incomplete, so it is
    // chosen ahead of "s1".
    struct {
        const char* name;
        const char* active;
        const char* expected;
    } cases[] = {
        {"first done", R"([{"id":"s1","st":true},{"id":"s2","st":false},{"id":"s3"}])", "s2"},
        {"unknown skipped", R"([{"st":false},{"id":"nope"},{"id":"s3","st":false}])", "s3"},
        {"only unknown", R"([{"id":"nope"}])", "<none>"},
        {"all done", R"([{"id":"s1","st":true},{"id":"s2","st":true}])", "<none>"},
        {"the entry overrides the load", R"([{"id":"s_empty","st":false},{"id":"s1"}])", "s_empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row loads again from its own entry, so the choice does not depend on the set that
        // was active in the row before.
        KSQuestManager* quests = zbrtest::LoadQuests(
            QuestJson(std::string(R"({"objectiveDetails":{},"activeQuests":)") + c.active + "}"));
        EXPECT_EQ(ActiveId(quests), c.expected);
    }

    engine::Dictionary* entry = QuestJson(
        R"({"objectiveDetails":{},"activeQuests":[{"id":"s1","st":true},{"id":"s2","st":false},{"id":"s3"}]})");
    KSQuestManager* quests = zbrtest::LoadQuests(entry);
    // The finished "s1" is counted as well; this array mirrors the player's list and not just what
    // is still open.
    EXPECT_EQ(quests->getActiveQuestSets()->count(), 3u);
    ScriptedQuestAction big;
    big.equal["T:big"] = true;
    // One event runs the whole chain: "big" brings o2b to 1 of 1, which completes l2b, then q2
    // through that one list, then s2. The manager moves on to s3 within the same call.
    quests->TriggerAction(&big);
    EXPECT_EQ(ActiveId(quests), "s3") << "s2 completed; s3 follows without another event";
    auto* second = static_cast<engine::Dictionary*>(
        static_cast<engine::Array*>(entry->objectForKey("activeQuests"))->objectAtIndex(1));
    // Completion is recorded in the player's own entry for the set, at index 1 of "activeQuests",
    // and the set object refers to that same dictionary.
    EXPECT_TRUE(static_cast<engine::String*>(second->objectForKey("st"))->boolValue());
    EXPECT_EQ(quests->GetQuestSet("s2")->getUserQuestSetData(), second);
}

TEST_F(KSQuestManagerTest, CheckingLatchesTheStatusUntilACallerClearsIt) {
    zbrtest::AddQuestSheets(kSheets);
    KSQuestManager* quests =
        zbrtest::LoadQuests(QuestJson(R"({"objectiveDetails":{},"activeQuests":[{"id":"s2","st":false}]})"));
    ScriptedQuestAction win, big, nothing;
    win.equal["T:win"] = true;
    big.equal["T:big"] = true;
    // "win" would bring o2a to 1 of 2, which is not enough. "big" would complete o2b at 1 of 1 and
    // raises the status.
    quests->CheckAction(&win);
    EXPECT_FALSE(quests->getQuestActionStatus()) << "o2a needs two";
    quests->CheckAction(&big);
    EXPECT_TRUE(quests->getQuestActionStatus());
    // An event that completes nothing does not lower the status again. A caller that wants the
    // answer for one event has to clear it beforehand, as is done further down.
    quests->CheckAction(&nothing);
    EXPECT_TRUE(quests->getQuestActionStatus());
    quests->setQuestActionStatus(false);
    quests->CheckAction(&nothing);
    EXPECT_FALSE(quests->getQuestActionStatus());
    // The status was raised by what the event would do. The objective's saved count is still 0,
    // because CheckAction applies nothing.
    EXPECT_EQ(quests->GetUserObjectiveCount("o2b"), 0) << "asking saves nothing";
}

TEST_F(KSQuestManagerTest, AQuestCompletedThroughOneOfTwoListsIsAnnouncedOnceAcrossReloads) {
    zbrtest::AddQuestSheets(kSheets);
    engine::Dictionary* entry = QuestJson(
        R"({"objectiveDetails":{},"activeQuests":[{"id":"s2","st":false},{"id":"s3","st":false}]})");
    // The catchers are created before the load, so an announcement made while loading would be
    // counted too.
    zbrtest::NotificationCatcher quest(KSQuestManager::KSQUEST_COMPLETED);
    zbrtest::NotificationCatcher set(KSQuestManager::KSQUEST_SET_COMPLETED);
    zbrtest::NotificationCatcher objective(KSQuestManager::KSQUEST_OBJECTIVE_COMPLETED);
    ScriptedQuestAction big;
    big.equal["T:big"] = true;
    KSQuestManager* quests = zbrtest::LoadQuests(entry);
    // This event completes o2b, q2 and s2 together, and each announces itself once. The notices
    // are queued, so the counts are read after the delivery.
    quests->TriggerAction(&big);
    zbrtest::NotificationCatcher::DeliverQueued();
    ASSERT_EQ(quest.Count(), 1u);
    EXPECT_EQ(quest.ObjectAt(0), quests->GetQuest("q2"));
    EXPECT_EQ(quests->GetQuest("q2")->GetQuestAction(), "r2") << "a complete quest offers its reward";
    EXPECT_EQ(set.Count(), 1u);
    EXPECT_EQ(objective.Count(), 1u);

    // Each relaunch reads the record back as it was saved, with the set's
    // "st" cleared (as a server may send it back): the quest still loads
    // complete from its one complete list.
    auto* first = static_cast<engine::Dictionary*>(
        static_cast<engine::Array*>(entry->objectForKey("activeQuests"))->objectAtIndex(0));
    first->setObject(zobrin::ZBRString::createWithBool(false), "st");
    // The text is taken after "st" is cleared, and each relaunch parses it anew. Both therefore
    // start from the same state: o2b and q2 done, s2 marked open.
    const std::string saved = zobrin::ZBRJSONParser::GetJsonString(entry);
    for (int relaunch = 0; relaunch < 2; ++relaunch) {
        quests = zbrtest::LoadQuests(QuestJson(saved));
        EXPECT_TRUE(quests->GetQuest("q2")->GetStatus());
        EXPECT_EQ(quests->GetQuest("q2")->GetQuestActionType(), 0);
        // The set's own "st" decides, so s2 is active although its single quest is already
        // complete. It takes one more event to close it.
        EXPECT_EQ(ActiveId(quests), "s2");
        // The set sees that its quest is done and completes, without the quest being announced a
        // second time.
        quests->TriggerAction(&big);
        EXPECT_EQ(ActiveId(quests), "s3") << "the set completes without its quest again";
        zbrtest::NotificationCatcher::DeliverQueued();
    }
    EXPECT_EQ(quest.Count(), 1u) << "\"KSQUEST_COMPLETED\" once";
    // One from the first run and one from each of the two relaunches. Code that listens for this
    // notice must expect repeats for the same set when its "st" is sent back as false.
    EXPECT_EQ(set.Count(), 3u);
}

TEST_F(KSQuestManagerTest, AQuestWaitsForItsPrerequisiteAndTheReactivatingEventDoesNotCount) {
    zbrtest::AddQuestSheets(kSheets);
    // Puts q1 and q3 into one set, in this order. The condition c_after1 on o3 makes q3 wait for
    // q1, so the order decides on which event q3 is looked at again.
    zbrtest::AddQuestSheets(R"({"QuestSets":[{"id":"s13","questList":["q1","q3"]}]})");
    KSQuestManager* quests =
        zbrtest::LoadQuests(QuestJson(R"({"objectiveDetails":{},"activeQuests":[{"id":"s13"}]})"));
    EXPECT_TRUE(quests->GetQuest("q3")->IsInactive());
    EXPECT_FALSE(quests->GetQuest("q1")->IsInactive());
    ScriptedQuestAction win;
    win.equal["T:win"] = true;
    // q1 completes first; q3, after it in the set, re-checks on the same
    // event and becomes active, and that event does not count for it.
    quests->TriggerAction(&win);
    EXPECT_TRUE(quests->GetQuest("q1")->GetStatus());
    EXPECT_FALSE(quests->GetQuest("q3")->IsInactive());
    EXPECT_EQ(quests->GetUserObjectiveCount("o3"), 0);
    EXPECT_FALSE(quests->GetQuest("q3")->GetStatus());
    // q3 is active by now, so this second event counts: o3 goes from 0 to 1 of 1. That completes
    // s13, the one set listed, and leaves nothing active.
    quests->TriggerAction(&win);
    EXPECT_TRUE(quests->GetQuest("q3")->GetStatus());
    EXPECT_FALSE(quests->IsActiveQuestAvailable());
}

TEST_F(KSQuestManagerTest, ASetWithoutItsPlayerEntryNeverCompletes) {
    zbrtest::AddQuestSheets(kSheets);
    // There is no "activeQuests" here, so s1 is loaded but has no player entry in which its
    // completion could be recorded.
    KSQuestManager* quests = zbrtest::LoadQuests(QuestJson(R"({"objectiveDetails":{}})"));
    kestova::KSQuestSet* set = quests->GetQuestSet("s1");
    ScriptedQuestAction win;
    win.equal["T:win"] = true;
    EXPECT_FALSE(set->CheckAction(&win));
    // The event does reach the quest: q1 completes, as the next line shows. The set still answers
    // false, both now and on the following event when its quest is already done.
    EXPECT_FALSE(set->TriggerAction(&win));
    EXPECT_TRUE(quests->GetQuest("q1")->GetStatus());
    EXPECT_FALSE(set->TriggerAction(&win));
    EXPECT_FALSE(set->GetStatus());
    EXPECT_FALSE(quests->GetQuestSet("s_empty")->TriggerAction(&win)) << "a set without quests";
}

// The hub is built first and taken down last, so the server clock is there for as long as the
// quest manager may ask for it.
class KSQuestManagerProgressTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        InstallDelegate();  // the hub's user-data manager keeps the server time
    }
    void TearDown() override {
        KSQuestManager::DistroyDataAfterFBSync();
        zbrtest::HubTest::TearDown();
    }
};

TEST_F(KSQuestManagerProgressTest, TheAccessorsReadAndWriteTheDetailsAndStampTheSavedTime) {
    kestova::KSGame::GetUserDataManager()->SetServerTime(1700000000);
    // The entries cover full, partial and malformed records: "b" lacks two keys, "c" is a string
    // where a dictionary is expected, and "none" is absent. What cannot be read gives 0 rather
    // than an error.
    engine::Dictionary* entry = QuestJson(
        R"({"objectiveDetails":{"a":{"ct":"7","sink":"300","status":"1"},"b":{"ct":"2"},"c":"x"},"lastSavedTime":"0"})");
    KSQuestManager* quests = KSQuestManager::GetInstance();
    quests->SetUserQuestData(entry);
    struct {
        const char* id;
        int64_t count, sink;
        int status;
    } reads[] = {{"a", 7, 300, 1}, {"b", 2, 0, 0}, {"c", 0, 0, 0}, {"none", 0, 0, 0}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(quests->GetUserObjectiveCount(r.id), r.count);
        EXPECT_EQ(quests->GetUserObjectiveSink(r.id), r.sink);
        EXPECT_EQ(quests->GetUserObjectiveStatus(r.id), r.status);
    }

    // The value is beyond 32 bits, so both the writing and the reading back must keep 64 bits. The
    // id has no entry yet, and the write creates one with that single key.
    quests->SetUserObjectiveCount("new", 5000000000LL);
    auto* details = static_cast<engine::Dictionary*>(entry->objectForKey("objectiveDetails"));
    auto* created = dynamic_cast<engine::Dictionary*>(details->objectForKey("new"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->count(), 1u) << "only \"ct\"";
    EXPECT_EQ(quests->GetUserObjectiveCount("new"), 5000000000LL);
    const long long stamped =
        atoll(static_cast<engine::String*>(entry->objectForKey("lastSavedTime"))->getCString());
    // The server time was set in seconds and the stamp is in milliseconds: 1700000000 becomes
    // 1700000000000. The upper bound leaves 600000 ms, ten minutes, for a clock that keeps running
    // during the test.
    EXPECT_GE(stamped, 1700000000000LL);
    EXPECT_LT(stamped, 1700000600000LL);
    // The other two values go into the same new entry and are read back through their own
    // accessors.
    quests->SetUserObjectiveSink("new", 12);
    quests->SetUserObjectiveStatus("new", 1);
    EXPECT_EQ(quests->GetUserObjectiveSink("new"), 12);
    EXPECT_EQ(quests->GetUserObjectiveStatus("new"), 1);

    // Without "lastSavedTime" no time is written; without details nothing is.
    engine::Dictionary* bare = QuestJson(R"({"objectiveDetails":{}})");
    quests->SetUserQuestData(bare);
    // The count is saved although no time can be stamped, so the two writes do not depend on each
    // other.
    quests->SetUserObjectiveCount("x", 1);
    EXPECT_EQ(bare->objectForKey("lastSavedTime"), nullptr);
    EXPECT_EQ(quests->GetUserObjectiveCount("x"), 1);
    quests->SetUserQuestData(QuestJson("{}"));
    // With no "objectiveDetails" to write into, the value is dropped, and the read gives 0 instead
    // of 9.
    quests->SetUserObjectiveCount("x", 9);
    EXPECT_EQ(quests->GetUserObjectiveCount("x"), 0);
}

}  // namespace
