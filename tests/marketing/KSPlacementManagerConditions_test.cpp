// The placements' condition codes over the day index, the daily session
// count, the event object, the balances, the clock and the settings store,
// the order of the pairs inside one condition object, and the marks the FAC,
// TPN and DISCPD checks leave behind.
#include "marketing/KSPlacementManager.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlacementsVO.h"
#include "platform/KSGenericUtils.h"
#include "support/PlacementsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::KSPlacementManager;

// The store outlives a purged manager, so a key written by one row stays until something removes
// it.
zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

class PlacementConditionsTest : public zbrtest::PlacementsTest {
protected:
    // The "TE" rows move the load start time of a shared machine manager; putting it back to 0
    // keeps it out of the next test.
    void TearDown() override {
        kestova::KSMachineManager::GetInstance()->setMachineLoadStartTime(0);
        PlacementsTest::TearDown();
    }
    // A placement named "Act" with the display count given and the condition object.
    static kestova::KSPlacementsVO* Placement(engine::Dictionary* condition, int displayCount = 0) {
        auto* row = engine::Dictionary::create();
        row->setObject(engine::String::create("Act"), "actionName");
        // The count goes in as text, as the values in the JSON sheets do.
        row->setObject(engine::String::create(std::to_string(displayCount)), "displayCount");
        // A row's "condition" is a list of alternative objects, so the single object is wrapped in
        // an array of one.
        auto* conditions = engine::Array::create();
        conditions->addObject(condition);
        row->setObject(conditions, "condition");
        auto* placement = new kestova::KSPlacementsVO();
        placement->InitWithDictionary(row);
        return placement;
    }
    // Text whose top level is not a JSON object gives null here, because the cast fails.
    static engine::Dictionary* Object(const std::string& json) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    }
    // The manager at the day index after `sessions` loads of that day.
    void StartDay(int64_t day, int sessions) {
        // Purging replaces the manager, so the fixture's pointer has to be fetched again before
        // anything uses it.
        KSPlacementManager::Purge();
        placements = KSPlacementManager::GetInstance();
        // The session count lives in the settings store and would carry on from the previous row;
        // without its key the first load counts as session 1.
        Settings()->RemoveObjectForKey(KSPlacementManager::KS_DAILY_SESSION_COUNT);
        SetDayIndex(day);
        // Each Initialize counts one session and works out the day index from the dates just set,
        // so the dates come first. With sessions = 3 the check then runs in session 3.
        for (int i = 0; i < sessions; ++i) placements->Initialize();
    }
    // The same condition object is passed as the one to check and sits inside the placement, which
    // supplies the name "Act" and the display count. The event name is given apart from the event
    // object, so a check can have a name with a null object.
    bool Check(engine::Dictionary* condition, const std::string& event = "SinkEvent",
               const kestova::KSPlacementObject* object = nullptr, int displayCount = 0) {
        // The checked method takes a non-const object pointer, hence the cast.
        return placements->CheckAllConditions(condition, event, Placement(condition, displayCount),
                                              const_cast<kestova::KSPlacementObject*>(object));
    }
};

// Each row starts a new manager on its own day and session, lets an optional hook prepare the
// state, and runs one check. A row that lists just a condition and a result runs on day 0, in
// session 1, on "SinkEvent" and without an event object.
TEST_F(PlacementConditionsTest, EachCodeHoldsByItsRule) {
    struct Case {
        const char* condition;
        bool holds;
        // The rows fill these members by position, so a row that sets a late one, such as the
        // display count, has to spell out those before it.
        int64_t day = 0;
        int sessions = 1;
        std::function<void(KSPlacementManager*)> prepare = nullptr;
        const char* event = "SinkEvent";
        bool withObject = false;
        int64_t amount = 0;
        float factor = 0;
        int displayCount = 0;
    };
    // The hook raises a named condition before the check. "CFT" wants that very name: "Bingo"
    // raised passes for "Bingo", "BigWin" raised does not.
    auto raise = [](const char* name) {
        return [name](KSPlacementManager* m) { m->NotifyConditionTriggerToPlacementManager(name); };
    };
    // Coins stay at 1000 and only the energy varies. Against a bet of 150, an energy of 100 is
    // less and holds, while 150 is not less and fails.
    auto energy = [this](int64_t amount) {
        return [this, amount](KSPlacementManager*) { SetBalances(1000, amount); };
    };
    // Fills a queue named "Bets" through real events, then sets the energy that is left. The
    // amounts 100, 200 and 300 average 200, so three bets need 600: 599 holds and 600 does not.
    // With 1 in front, the size of 3 pushes it out and the average stays 200; had it stayed in,
    // the average would be about 150 and 599 would be enough energy.
    auto bets = [this](std::vector<int64_t> amounts, int64_t energyLeft) {
        return [this, amounts, energyLeft](KSPlacementManager* m) {
            // The first row makes the queue and gives its size, and the second feeds it on each
            // "SinkEvent". Both are needed, or the average has nothing to work on.
            Sheet(R"([{"triggerType":"Activate","enabled":"true","actionType":"AddToCQ","actionName":"Bets",)"
                  R"("condition":[{"size":"3"}]},{"triggerType":"Trigger","enabled":"true",)"
                  R"("actionType":"CheckCQ","actionName":"Bets","condition":[{"TA":"SinkEvent"}]}])");
            Load();
            for (int64_t amount : amounts) Event("SinkEvent", amount);
            (void)m;
            // The balance is set last, so the check sees this energy whatever the load and the
            // events did before.
            SetBalances(1000, energyLeft);
        };
    };
    // The "OPGV" mark is kept under the placement's name plus this version, so the loop needs it
    // to clear the mark between rows.
    const std::string version = kestova::KSGenericUtils::GetInstance()->GetGameVersion();
    // "DE" and "SE" want the exact day or session, "DO" and "SO" that number or more, and "DM" and
    // "SM" a multiple. Day 0 is no multiple of 7, and a divisor of 0 never holds. "FAC" holds from
    // its value on (5 and 6 pass for 5.0, 4 does not), while "DISC" and "LTT" need a count still
    // below theirs. An object with several pairs needs them all, and an unknown code or an empty
    // object is false.
    const Case cases[] = {
        {R"({"DE":"3"})", true, 3},
        {R"({"DE":"3"})", false, 4},
        {R"({"DM":"7"})", true, 7},
        {R"({"DM":"7"})", true, 14},
        {R"({"DM":"7"})", true, 21},
        {R"({"DM":"7"})", false, 0},
        {R"({"DM":"7"})", false, 8},
        {R"({"DM":"0"})", false, 0},
        {R"({"DM":"0"})", false, 5},
        {R"({"DO":"2"})", true, 2},
        {R"({"DO":"2"})", true, 9},
        {R"({"DO":"2"})", false, 1},
        {R"({"SE":"2"})", true, 0, 2},
        {R"({"SE":"2"})", false, 0, 3},
        {R"({"SM":"3"})", true, 0, 3},
        {R"({"SM":"3"})", true, 0, 6},
        {R"({"SM":"3"})", false, 0, 4},
        {R"({"SM":"0"})", false, 0, 3},
        {R"({"SO":"2"})", false, 0, 1},
        {R"({"TA":"GameResult","SO":"2"})", true, 0, 2, nullptr, "GameResult", true},
        {R"({"TA":"GameResult","SO":"2"})", false, 0, 1, nullptr, "GameResult", true},
        {R"({"TA":"GameResult","SO":"2"})", false, 0, 2, nullptr, "SinkEvent", true},
        {R"({"CA":"Flow"})", true, 0, 1, nullptr, "Flow"},
        {R"({"CA":"Flow"})", false, 0, 1, nullptr, "Other"},
        {R"({"FAC":"5.0"})", true, 0, 1, nullptr, "BigWin", true, 0, 6},
        {R"({"FAC":"5.0"})", true, 0, 1, nullptr, "BigWin", true, 0, 5},
        {R"({"FAC":"5.0"})", false, 0, 1, nullptr, "BigWin", true, 0, 4},
        {R"({"FAC":"5.0"})", false, 0, 1, nullptr, "BigWin", false, 0, 0},
        {R"({"FLAG":"true"})", true},
        {R"({"FLAG":"false"})", false},
        {R"({"DISC":"2"})", true, 0, 1, nullptr, "SinkEvent", false, 0, 0, 1},
        {R"({"DISC":"2"})", false, 0, 1, nullptr, "SinkEvent", false, 0, 0, 2},
        {R"({"TE":"60"})", true, 0, 1,
         [](KSPlacementManager*) {
             // The load began 61 seconds before the current server time, just past the 60 asked
             // for.
             kestova::KSMachineManager::GetInstance()->setMachineLoadStartTime(
                 kestova::KSGame::GetUserDataManager()->GetCurrentServerTime() - 61);
         }},
        {R"({"TE":"60"})", false, 0, 1,
         [](KSPlacementManager*) {
             // Only 30 of the 60 seconds have passed, so the condition does not hold yet.
             kestova::KSMachineManager::GetInstance()->setMachineLoadStartTime(
                 kestova::KSGame::GetUserDataManager()->GetCurrentServerTime() - 30);
         }},
        // The game never records a balance at load, so any coins pass.
        {R"({"CBG":"true"})", true, 0, 1, [this](KSPlacementManager*) { SetBalances(1, 0); }},
        {R"({"CBG":"true"})", false, 0, 1, [this](KSPlacementManager*) { SetBalances(0, 0); }},
        {R"({"CBG":"false"})", false, 0, 1, [this](KSPlacementManager*) { SetBalances(500, 0); }},
        {R"({"CBG":"true"})", false, 0, 1,
         [this](KSPlacementManager* m) {
             // With 500 coins now and 500 recorded at load nothing was gained, so the check fails,
             // although a single coin passes when no balance was recorded.
             SetBalances(500, 0);
             m->CoinBalanceOnGameLoad(500);
         }},
        {R"({"CFT":"Bingo"})", true, 0, 1, raise("Bingo")},
        {R"({"CFT":"Bingo"})", false, 0, 1, raise("BigWin")},
        {R"({"EA":{"CBRemainingForActionLessThanAvgBet":"3","AN":"Bets"}})", true, 0, 1,
         bets({100, 200, 300}, 599)},
        {R"({"EA":{"CBRemainingForActionLessThanAvgBet":"3","AN":"Bets"}})", false, 0, 1,
         bets({100, 200, 300}, 600)},
        {R"({"EA":{"CBRemainingForActionLessThanAvgBet":"3","AN":"Bets"}})", true, 0, 1,
         bets({1, 100, 200, 300}, 599)},
        {R"({"EA":{"CBRemainingForActionLessThanAvgBet":"3","AN":"Other"}})", false, 0, 1,
         bets({100, 200, 300}, 0)},
        {R"({"EA":{"AN":"Bets"}})", false, 0, 1, bets({100, 200, 300}, 0)},
        {R"({"EA":"3"})", false, 0, 1, bets({100, 200, 300}, 0)},
        {R"({"CBLessThanLastBet":""})", true, 0, 1, energy(100), "GameResult", true, 150},
        {R"({"CBLessThanLastBet":""})", false, 0, 1, energy(150), "GameResult", true, 150},
        {R"({"CBLessThanLastBet":""})", false, 0, 1, energy(0), "GameResult", false},
        {R"({"DINA":"Act"})", true},
        {R"({"OPUA":"true"})", true},
        {R"({"OPUA":"true"})", false, 0, 1, [](KSPlacementManager* m) { m->UpdateUserAction("Act"); }},
        {R"({"OPUA":"false"})", true, 0, 1, [](KSPlacementManager* m) { m->UpdateUserAction("Act"); }},
        {R"({"OPGV":"true"})", true},
        {R"({"OPGV":"true"})", false, 0, 1,
         [](KSPlacementManager* m) { m->UpdateTriggerCountLocally("Act"); }},
        {R"({"OPGV":"false"})", true, 0, 1,
         [](KSPlacementManager* m) { m->UpdateTriggerCountLocally("Act"); }},
        // Counted in an earlier version only.
        {R"({"OPGV":"true"})", true, 0, 1,
         [](KSPlacementManager*) { Settings()->setBool(true, "Act_0.0.1"); }},
        {R"({"LTT":"3"})", true, 0, 1, [](KSPlacementManager*) { Settings()->setInt(2, "Act"); }},
        {R"({"LTT":"3"})", false, 0, 1, [](KSPlacementManager*) { Settings()->setInt(3, "Act"); }},
        {R"({"NAF":"Bonus"})", true},
        {R"({"NAF":"Bonus"})", false, 0, 1, [](KSPlacementManager* m) { m->EnterFeature("Bonus"); }},
        {R"({"NAF":"Bonus"})", true, 0, 1, [](KSPlacementManager* m) { m->EnterFeature("Free"); }},
        {R"({"TPN":"RateUs"})", true},
        {R"({"TPN":""})", false},
        {R"({"de":"0"})", false},
        {R"({"size":"3"})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        // This comes first because it replaces the manager that the hook and the check then use.
        StartDay(c.day, c.sessions);
        // The marks of "Act" would leak from row to row. The row that counts a trigger under the
        // current version, for example, would make the later row with only an "Act_0.0.1" mark
        // fail.
        Settings()->RemoveObjectForKey("Act");
        Settings()->RemoveObjectForKey("Act_UserAction");
        Settings()->RemoveObjectForKey("Act_" + version);
        Settings()->RemoveObjectForKey("Act_0.0.1");
        // Default balances are set before the hook, so a hook that sets its own wins.
        SetBalances(1000, 100);
        if (c.prepare) c.prepare(placements);
        // The object is built for each row but handed to the check only when the row asks for it;
        // the others check with null.
        auto* object = new kestova::KSPlacementObject(c.event);
        object->value = c.amount;
        object->factor = c.factor;
        const bool held =
            Check(Object(c.condition), c.event, c.withObject ? object : nullptr, c.displayCount);
        object->release();
        // The message carries the day, session and factor because many rows share the same
        // condition text.
        EXPECT_EQ(held, c.holds) << c.condition << " day " << c.day << " session " << c.sessions << " factor "
                                 << c.factor;
    }
}

TEST_F(PlacementConditionsTest, TheFacCheckLeavesItsFlagAndALaterFailingCheckClearsIt) {
    auto* win = new kestova::KSPlacementObject("BigWin");
    // The factor is the whole number 6, the win of 600 over a bet of 100, which is above the limit
    // of 5.0.
    win->factor = static_cast<float>(600 / 100);
    EXPECT_TRUE(Check(Object(R"({"FAC":"5.0"})"), "BigWin", win));
    EXPECT_TRUE(placements->getFacCondition());
    // A factor of 2 is below 5.0, so this check fails and also has to take back the flag that the
    // passing one left.
    win->factor = 2;
    EXPECT_FALSE(Check(Object(R"({"FAC":"5.0"})"), "BigWin", win));
    EXPECT_FALSE(placements->getFacCondition());
    // The failed check has just cleared the flag, so it is raised by hand; otherwise the last
    // expectation would hold even if a check without an object left the flag alone.
    placements->setFacCondition(true);
    EXPECT_FALSE(Check(Object(R"({"FAC":"5.0"})"), "BigWin"));
    EXPECT_FALSE(placements->getFacCondition()) << "checked without an event";
    win->release();
}

TEST_F(PlacementConditionsTest, PairsAreCheckedInTheirOrderAndStopAtTheFirstFailure) {
    // The pairs are inserted one by one, so the order written in the test is the order in which
    // the check meets them.
    auto ordered = [](std::vector<std::pair<const char*, const char*>> pairs) {
        auto* condition = engine::Dictionary::create();
        for (const auto& pair : pairs) condition->setObject(engine::String::create(pair.second), pair.first);
        return condition;
    };
    // The name starts empty, so any value read later must come from the "TPN" pair of the check in
    // between.
    placements->setTriggeredPlacementName("");
    // "TPN" comes first and leaves its name; then "TA" fails the whole object. The name is not
    // rolled back.
    EXPECT_FALSE(Check(ordered({{"TPN", "RateUs"}, {"TA", "Other"}}), "SinkEvent"));
    EXPECT_EQ(placements->getTriggeredPlacementName(), "RateUs") << "checked before the failing pair";
    // Without this the "RateUs" of the previous check would still be there and hide whether the
    // next one reached its "TPN" pair.
    placements->setTriggeredPlacementName("");
    EXPECT_FALSE(Check(ordered({{"TA", "Other"}, {"TPN", "RateUs"}}), "SinkEvent"));
    EXPECT_EQ(placements->getTriggeredPlacementName(), "") << "never reached";
    EXPECT_TRUE(Check(ordered({{"TA", "SinkEvent"}, {"TPN", "RateUs"}}), "SinkEvent"));
    EXPECT_EQ(placements->getTriggeredPlacementName(), "RateUs");
}

TEST_F(PlacementConditionsTest, AnyOneConditionObjectOfAPlacementMakesItReady) {
    // The first three objects of "Act" cannot make it ready: the wrong day, an unknown code and no
    // pairs. Only the fourth can, and only for "SinkEvent". "Empty" has nothing but an object
    // without pairs and must never be ready, or "Bingo" would find it.
    Sheet(R"([{"triggerType":"Trigger","enabled":"true","actionType":"CheckAL","actionName":"Act",)"
          R"("condition":[{"DE":"9"},{"bogus":"1"},{}, {"TA":"SinkEvent"}]},)"
          R"({"triggerType":"Trigger","enabled":"true","actionType":"CheckAL","actionName":"Empty",)"
          R"("condition":[{}]}])");
    placements->Initialize();
    auto* sink = new kestova::KSPlacementObject("SinkEvent");
    auto* other = new kestova::KSPlacementObject("Bingo");
    EXPECT_TRUE(placements->IsPlacementReady(sink));
    EXPECT_FALSE(placements->IsPlacementReady(other));
    sink->release();
    other->release();
}

TEST_F(PlacementConditionsTest, ThePerDayLimitKeepsOnlyTheCurrentDaysCounter) {
    engine::Dictionary* limit = Object(R"({"DISCPD":"2"})");
    StartDay(4, 1);
    // The day's counter sits under the name plus the day index, and the setters take the value
    // before the key. One display on day 4 is below the limit of 2.
    Settings()->setInt(1, "Act_4");
    EXPECT_TRUE(Check(limit));
    EXPECT_EQ(Settings()->getString("Last_Act", ""), "Act_4");

    StartDay(5, 1);
    // Starting the new day clears neither "Act_4" nor "Last_Act". The check itself follows
    // "Last_Act" to the old counter, removes it and stores the new day's key.
    EXPECT_TRUE(Check(limit));
    EXPECT_FALSE(Settings()->haveInt("Act_4")) << "the day last used is forgotten";
    EXPECT_EQ(Settings()->getString("Last_Act", ""), "Act_5");
    Settings()->setInt(1, "Act_5");
    EXPECT_TRUE(Check(limit));
    // Two displays reach the limit of 2, so the check is false, yet the counter of the running day
    // must survive it.
    Settings()->setInt(2, "Act_5");
    EXPECT_FALSE(Check(limit));
    EXPECT_EQ(Settings()->getInt("Act_5", 0), 2) << "the current day's counter stays";

    // A limit of 0 is false and touches nothing.
    Settings()->setString("Act_3", "Last_Act");
    // "Last_Act" names another day on purpose: a check that went on past the limit of 0 would
    // rewrite it to "Act_5".
    EXPECT_FALSE(Check(Object(R"({"DISCPD":"0"})")));
    EXPECT_EQ(Settings()->getString("Last_Act", ""), "Act_3");
    EXPECT_TRUE(Settings()->haveInt("Act_5"));
}

}  // namespace
