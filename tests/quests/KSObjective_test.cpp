// Objectives: their conditions, genre and count loaded from the sheets and
// the record, an event counted, completed, failed or breaking a streak, what
// is written into the record and when, and the question that saves nothing.
#include "quests/KSObjective.h"

#include "engine/AutoreleasePool.h"
#include "game/data/KSGameDataManager.h"
#include "support/NotificationCatcher.h"
#include "support/QuestTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::KSObjective;
using kestova::KSQuestManager;
using zbrtest::ScriptedQuestAction;

// Keeps the ids in the order the manager reports them, so a test can check both which objective
// was announced and how many times.
class CountingDelegate : public kestova::KSQuestManagerNotificationDelegate {
public:
    void KSQuestObjectiveCountUpdate(KSObjective* objective) override { told.push_back(objective->GetID()); }
    std::vector<std::string> told;
};

class KSObjectiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three ids carry the edge cases: "nope" in o_win has no condition row, "after" names a
        // quest that no sheet supplies, and o_zero needs a count of 0. The "streek" flag is what
        // separates o_streak from o_win, as both count "win" up to 5.
        zbrtest::AddQuestSheets(R"({
            "Conditions":[
                {"id":"win","condition":"E","type":"T","values":["win"]},
                {"id":"big","condition":"GV","type":"T","values":["big"]},
                {"id":"slots","condition":"E","type":"GENRE","values":["SLOTS"]},
                {"id":"bingo","condition":"E","type":"GENRE","values":["BINGO"]},
                {"id":"after","condition":"E","type":"QIDS","values":["qids9"]},
                {"id":"sym","condition":"CNT","type":"T","values":["sym7","sym8"]}],
            "Objectives":[
                {"id":"o_win","count":"5","updateType":"incrementer","conditions":["win","nope","after"]},
                {"id":"o_streak","count":"5","updateType":"incrementer","streek":"1","conditions":["win"]},
                {"id":"o_slots","count":"5","updateType":"incrementer","streek":"1","conditions":["slots","win"]},
                {"id":"o_genre","count":"2","updateType":"incrementer","conditions":["slots","bingo"]},
                {"id":"o_zero","count":"0","conditions":["win"]},
                {"id":"o_sym","count":"10","updateType":"count","conditions":["sym"]},
                {"id":"o_bet","count":"100","updateType":"bet_amount","conditions":[]}]})");
        // The fixture keeps this pointer because the objectives write their progress into this
        // same dictionary; Detail reads the saved values back from it.
        details =
            zbrtest::QuestJson(R"({"o_win":{"ct":"3","sink":"40","status":"0"},"o_streak":{"ct":"4"}})");
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(details, "objectiveDetails");
        quests = zbrtest::LoadQuests(entry);
        // The delegate is set after the load, so "told" holds just what the test's own events
        // cause. The manager is dropped in TearDown, before this member is destroyed.
        quests->setNotificationDelegate(&delegate);
        // "T:win" is the question that the "win" condition asks. "lose" gets no such answer, so
        // the same condition fails for it, while both actions carry a bet for the sink.
        win.equal["T:win"] = true;
        win.updates["bet_amount"] = 25;
        lose.updates["bet_amount"] = 10;
    }
    // Queued notifications are delivered here so that none reaches a catcher of the next test. The
    // pool is drained last, after the steps that may still use or release engine objects.
    void TearDown() override {
        KSQuestManager::DistroyDataAfterFBSync();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        zbrtest::NotificationCatcher::DeliverQueued();
        engine::AutoreleasePool::shared().drain();
    }
    std::string Detail(const std::string& id, const std::string& key) {
        auto* entry = dynamic_cast<engine::Dictionary*>(details->objectForKey(id));
        auto* value = entry ? dynamic_cast<engine::String*>(entry->objectForKey(key)) : nullptr;
        return value ? value->getString() : "<none>";
    }

    engine::Dictionary* details = nullptr;
    KSQuestManager* quests = nullptr;
    CountingDelegate delegate;
    ScriptedQuestAction win, lose;
};

// Each expectation pairs a sheet row with its record entry: o_win has "ct" 3 of 5 and so loads
// incomplete, while o_genre shows that genre conditions set the genre instead of joining the
// condition list.
TEST_F(KSObjectiveTest, LoadsItsConditionsGenreAndProgress) {
    KSObjective* objective = quests->GetObjective("o_win");
    ASSERT_NE(objective, nullptr);
    // The unknown id is skipped and the quest-id condition is a prerequisite.
    ASSERT_EQ(objective->GetConditions().size(), 1u);
    EXPECT_EQ(objective->GetConditions()[0]->GetCondition(), "E");
    EXPECT_EQ(objective->GetCurrentCount(), 3);
    EXPECT_EQ(objective->GetCurrentSink(), 0) << "the sink is not read back";
    EXPECT_FALSE(objective->GetStatus());
    EXPECT_EQ(quests->GetObjective("o_genre")->GetGenre(), "BINGO") << "the last genre condition wins";
    EXPECT_TRUE(quests->GetObjective("o_genre")->GetConditions().empty());
    EXPECT_TRUE(quests->GetObjective("o_zero")->GetStatus()) << "0 >= 0";
    // Its prerequisite names a quest that is not loaded: ignored.
    EXPECT_TRUE(objective->GetActiveStatus());
}

TEST_F(KSObjectiveTest, ACountedEventIsWrittenAndTheCompletingOneIsAnnouncedOnce) {
    zbrtest::NotificationCatcher completed(KSQuestManager::KSQUEST_OBJECTIVE_COMPLETED);
    KSObjective* objective = quests->GetObjective("o_win");
    // The loaded 3 becomes 4, one short of 5, so the answer is false although the event was
    // counted and saved. The sink starts at 0 and takes the bet of 25, which replaces the stored
    // "40".
    EXPECT_FALSE(objective->TriggerAction(&win));
    EXPECT_EQ(Detail("o_win", "ct"), "4");
    EXPECT_EQ(Detail("o_win", "sink"), "25") << "the sink counts from the load";
    EXPECT_EQ(Detail("o_win", "status"), "0");
    EXPECT_EQ(delegate.told, std::vector<std::string>{"o_win"});

    // 4 + 1 reaches the required 5, so this event both counts and completes, and the status is
    // saved along with the count. The sink is now 25 + 25 = 50.
    EXPECT_TRUE(objective->TriggerAction(&win));
    EXPECT_TRUE(objective->GetStatus());
    EXPECT_EQ(Detail("o_win", "ct"), "5");
    EXPECT_EQ(Detail("o_win", "sink"), "50");
    EXPECT_EQ(Detail("o_win", "status"), "1");
    // Complete: later events change nothing and answer true.
    EXPECT_TRUE(objective->TriggerAction(&win));
    EXPECT_EQ(Detail("o_win", "ct"), "5");
    // Two entries for three events: the one sent after completion is not reported to the delegate.
    EXPECT_EQ(delegate.told.size(), 2u);
    // The completion notice is queued, so the catcher has to be given the queue before its count
    // means anything.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(completed.Count(), 1u);

    // A failing event of an ordinary objective writes nothing.
    KSObjective* other = quests->GetObjective("o_bet");
    // o_bet has an empty condition list, so even "lose" counts for it. Its update type takes the
    // amount from the action: 0 + 60 = 60, short of 100, hence false with the 60 saved.
    lose.updates["bet_amount"] = 60;
    EXPECT_FALSE(other->TriggerAction(&lose)) << "no conditions: every event of its genre counts";
    EXPECT_EQ(Detail("o_bet", "ct"), "60");
}

TEST_F(KSObjectiveTest, AFailingEventResetsAStreakAndSavesIt) {
    KSObjective* streak = quests->GetObjective("o_streak");
    // The failing event takes the count from 4 to 0 and saves it, and its bet still goes into the
    // sink: 0 + 10 = 10. The delegate hears of the reset just as it hears of a counted event.
    EXPECT_FALSE(streak->TriggerAction(&lose));
    EXPECT_EQ(streak->GetCurrentCount(), 0);
    EXPECT_EQ(Detail("o_streak", "ct"), "0");
    EXPECT_EQ(Detail("o_streak", "sink"), "10");
    EXPECT_EQ(Detail("o_streak", "status"), "0");
    EXPECT_EQ(delegate.told, std::vector<std::string>{"o_streak"});

    // An ordinary objective's failure is not saved.
    delegate.told.clear();
    EXPECT_FALSE(quests->GetObjective("o_win")->TriggerAction(&lose));
    EXPECT_EQ(Detail("o_win", "ct"), "3");
    EXPECT_TRUE(delegate.told.empty());
}

TEST_F(KSObjectiveTest, AnEventOfAnotherGenreIsIgnoredEvenByAStreak) {
    KSObjective* slots = quests->GetObjective("o_slots");
    // o_slots is a streak, yet "lose" does not break it, because an action outside the SLOTS genre
    // is turned away before the conditions are tried. That leaves no entry for it in the record.
    EXPECT_FALSE(slots->TriggerAction(&lose));
    EXPECT_FALSE(slots->CheckAction(&lose));
    EXPECT_EQ(Detail("o_slots", "ct"), "<none>");
    EXPECT_EQ(lose.asked.front(), "genre:SLOTS") << "the genre is asked before anything else";
    // Two questions in all, one from TriggerAction and one from CheckAction, so neither call went
    // past the genre.
    EXPECT_EQ(lose.asked.size(), 2u);
}

TEST_F(KSObjectiveTest, AskingSavesNothingButBreaksAStreakInMemory) {
    KSObjective* objective = quests->GetObjective("o_win");
    // The answer depends on what the event would add: 3 + 2 reaches 5, while 3 + 1 is 4. The count
    // stays 3 between the two calls, or the second would have completed.
    win.updates["incrementer"] = 2;
    EXPECT_TRUE(objective->CheckAction(&win)) << "3 + 2 reaches 5";
    win.updates["incrementer"] = 1;
    EXPECT_FALSE(objective->CheckAction(&win));
    EXPECT_EQ(objective->GetCurrentCount(), 3);
    EXPECT_EQ(Detail("o_win", "ct"), "3");
    EXPECT_TRUE(delegate.told.empty());

    KSObjective* streak = quests->GetObjective("o_streak");
    // After this call the count in memory is 0 while the record still holds "4", so a reader of
    // the record and a reader of the objective see different values.
    EXPECT_FALSE(streak->CheckAction(&lose));
    EXPECT_EQ(streak->GetCurrentCount(), 0);
    EXPECT_EQ(Detail("o_streak", "ct"), "4") << "nothing saved";
    EXPECT_TRUE(quests->GetObjective("o_zero")->CheckAction(&lose)) << "complete already";
}

TEST_F(KSObjectiveTest, ACountingConditionMakesACountObjectiveCountItsFirstValue) {
    KSObjective* objective = quests->GetObjective("o_sym");
    ScriptedQuestAction spin;
    spin.count["T:sym7"] = 3;
    spin.count["T:sym8"] = 1;
    spin.updates["sym7"] = 3;
    // Asking does not retarget: "count" is unknown to the action and counts 1.
    EXPECT_FALSE(objective->CheckAction(&spin));
    EXPECT_EQ(spin.asked.back(), "U:count");
    // Triggering replaces the update type "count" with the first value of the CNT condition. The
    // amount is then asked under "sym7" and gives 3; the 1 scripted for "sym8" is not added.
    EXPECT_FALSE(objective->TriggerAction(&spin));
    EXPECT_EQ(objective->GetUpdateType(), "sym7");
    EXPECT_EQ(objective->GetCurrentCount(), 3);
}

}  // namespace
