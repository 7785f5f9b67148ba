// The placement manager: registration of the sheet's rows, the activations at
// "LoadingComplete", trigger and check-action placements ending in the
// delegate handler's popups, cumulative queues, the counters in the settings
// store, the day index and the daily session count.
#include "marketing/KSPlacementManager.h"

#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlacementsVO.h"
#include "platform/KSGenericUtils.h"
#include "support/PlacementsTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The setters of this store take the value first and the key second, while the getters take the
// key first and then a default.
zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// The conditions are a ready JSON array. The extra text goes in before the closing brace, so it
// has to start with its own comma. Rows made here are always enabled; a disabled one is written
// out by hand.
std::string Row(const std::string& trigger, const std::string& action, const std::string& name,
                const std::string& conditions, const std::string& extra = "") {
    return R"({"triggerType":")" + trigger + R"(","enabled":"true","actionType":")" + action +
           R"(","actionName":")" + name + R"(","condition":)" + conditions + extra + "}";
}

// An active "Flow" from the load on, checked on "SinkEvent", opening "Popup".
const std::string kFlow = Row("Activate", "AddToAL", "Flow", R"([{"TA":"LoadingComplete"}])") + "," +
                          Row("Trigger", "CheckAL", "Flow", R"([{"TA":"SinkEvent"}])");

class PlacementManagerTest : public zbrtest::PlacementsTest {};

// The average bet is 100, so the popup is due once the energy is below 300: 1000 opens nothing and
// 250 does.
TEST_F(PlacementManagerTest, TheServersSheetOpensTheLowOnEnergyPopupTwiceADayOnceEnergyFallsBelowThreeBets) {
    ServerSheet();
    Load();
    SetBalances(5000, 1000);
    // Six bets go into a queue that keeps five, so the list read below has five entries and not
    // six.
    for (int i = 0; i < 6; ++i) Event("SinkEvent", 100);
    EXPECT_TRUE(TakePopups().empty());
    EXPECT_EQ(placements->GetCumulativeAmounts("AvgBet"), (std::vector<int64_t>{100, 100, 100, 100, 100}));

    // Only the energy changes. The next event checks 250 against three average bets of 100.
    SetBalances(5000, 250);
    Event("SinkEvent", 100);
    EXPECT_EQ(TakePopups(), Strings{"LOCPopup"});
    // One display raises the total under the plain name and the day's count under the name plus
    // day index, and "Last_" remembers the day's key for the clean-up on a later day.
    EXPECT_EQ(Settings()->getInt("LOCPopup", 0), 1);
    EXPECT_EQ(Settings()->getInt("LOCPopup_0", 0), 1);
    EXPECT_EQ(Settings()->getString("Last_LOCPopup", ""), "LOCPopup_0");
    // The first of these two events opens the second popup of the day; the next meets the limit
    // and opens nothing.
    Event("SinkEvent", 100);
    Event("SinkEvent", 100);
    EXPECT_EQ(TakePopups(), Strings{"LOCPopup"}) << "two a day";
    EXPECT_EQ(Settings()->getInt("LOCPopup", 0), 2);

    // The next day the per-day count starts again and the old day's key goes.
    SetDayIndex(1);
    // The new dates take effect at the load, which works out the day index again. The per-day
    // limit then starts over, while the total goes on from 2 to 3.
    Load();
    Event("SinkEvent", 100);
    EXPECT_EQ(TakePopups(), Strings{"LOCPopup"});
    EXPECT_FALSE(Settings()->haveInt("LOCPopup_0"));
    EXPECT_EQ(Settings()->getInt("LOCPopup_1", 0), 1);
    EXPECT_EQ(Settings()->getInt("LOCPopup", 0), 3);
}

// Each row is a small sheet, a list of events and the popups they should open, and differs from
// the plain chain in one point of registration.
TEST_F(PlacementManagerTest, RegistrationFollowsTheFirstNameAndTheActivatedFlag) {
    struct Case {
        const char* what;
        std::string rows;
        Strings events;
        Strings popups;
    };
    // This row waits for the check action "Flow" and not for a game event, so it opens only after
    // a "CheckAL" row found "Flow" on the active list.
    const std::string popup = Row("Trigger", "AddToPopup", "Popup", R"([{"CA":"Flow"}])");
    // In the last row the popup's own row stands before the one that raises "Raised". On the first
    // "SinkEvent" the condition is not raised yet, so nothing opens; on the second it is, which
    // gives one popup for two events. In the third row "SinkEvent" is ignored and only
    // "GameResult", the first name, runs the check.
    const Case cases[] = {
        {"the chain opens the popup", kFlow + "," + popup, {"SinkEvent"}, {"Popup"}},
        {"an event of no placement opens nothing", kFlow + "," + popup, {"GameResult", "Bingo"}, {}},
        {"a trigger answers only the first of its names",
         Row("Activate", "AddToAL", "Flow", R"([{"TA":"LoadingComplete"}])") + "," +
             Row("Trigger", "CheckAL", "Flow", R"([{"TA":"GameResult"},{"TA":"SinkEvent"}])") + "," + popup,
         {"SinkEvent", "GameResult"},
         {"Popup"}},
        {"a trigger that adds to the active list never joins it",
         Row("Trigger", "AddToAL", "Flow", R"([{"TA":"Bingo"}])") + "," +
             Row("Trigger", "CheckAL", "Flow", R"([{"TA":"SinkEvent"}])") + "," + popup,
         {"Bingo", "SinkEvent"},
         {}},
        {"a row marked activated is registered nowhere",
         Row("Activate", "AddToAL", "Flow", R"([{"TA":"LoadingComplete"}])", R"(,"activated":"true")") + "," +
             Row("Trigger", "CheckAL", "Flow", R"([{"TA":"SinkEvent"}])") + "," + popup,
         {"SinkEvent"},
         {}},
        {"a disabled activation stays off",
         R"({"triggerType":"Activate","enabled":"false","actionType":"AddToAL","actionName":"Flow",)"
         R"("condition":[{"TA":"LoadingComplete"}]},)" +
             Row("Trigger", "CheckAL", "Flow", R"([{"TA":"SinkEvent"}])") + "," + popup,
         {"SinkEvent"},
         {}},
        {"an activation whose conditions fail stays off",
         Row("Activate", "AddToAL", "Flow", R"([{"TA":"LoadingComplete","DO":"3"}])") + "," +
             Row("Trigger", "CheckAL", "Flow", R"([{"TA":"SinkEvent"}])") + "," + popup,
         {"SinkEvent"},
         {}},
        {"a raised condition opens a later check",
         kFlow + "," + Row("Trigger", "AddToPopup", "Popup", R"([{"CA":"Flow","CFT":"Raised"}])") + "," +
             Row("Trigger", "TriggerCondition", "Raised", R"([{"CA":"Flow"}])"),
         {"SinkEvent", "SinkEvent"},
         {"Popup"}},
    };
    for (const Case& c : cases) {
        // A new manager for each row drops the active list and the raised conditions of the row
        // before, which could otherwise open a popup that this sheet does not allow.
        kestova::KSPlacementManager::Purge();
        placements = kestova::KSPlacementManager::GetInstance();
        Sheet("[" + c.rows + "]");
        Load();
        for (const std::string& event : c.events) Event(event, 10);
        EXPECT_EQ(TakePopups(), c.popups) << c.what;
    }
}

TEST_F(PlacementManagerTest, ACumulativeQueueKeepsTheLastAmountsOfItsSizeWhateverItsOwnConditions) {
    // The row is disabled and its "DO" of 99 does not hold, yet the queue must exist. Its size
    // stands in the second condition object, so the search for it cannot stop at the first.
    Sheet(std::string("[") +
          R"({"triggerType":"Activate","enabled":"false","actionType":"AddToCQ","actionName":"Bets",)"
          R"("condition":[{"DO":"99"},{"size":"3"}]},)" +
          Row("Trigger", "CheckCQ", "Bets", R"([{"TA":"SinkEvent"}])") + "]");
    Load();
    ASSERT_EQ(placements->GetCumulativeQueueList()->count(), 1u);
    // With a size of 3 the fourth amount pushes out the 10, which leaves 20, 30 and 40 with an
    // average of 90 / 3 = 30.
    for (int amount : {10, 20, 30, 40}) Event("SinkEvent", amount);
    EXPECT_EQ(placements->GetCumulativeAmounts("Bets"), (std::vector<int64_t>{20, 30, 40}));
    EXPECT_EQ(placements->GetAverageOfCumulativeAmount("Bets"), 30);
    // An unknown queue name answers 0, so a caller cannot tell it from a queue that averages 0.
    EXPECT_EQ(placements->GetAverageOfCumulativeAmount("Other"), 0);
    // The queue is fed by "SinkEvent" alone. Had the 500 gone in, the average would be 570 / 3 =
    // 190.
    Event("GameResult", 500);
    EXPECT_EQ(placements->GetAverageOfCumulativeAmount("Bets"), 30);
}

TEST_F(PlacementManagerTest, AQueueWithoutAPositiveSizeKeepsNothing) {
    // The three cases are no size at all, a size of zero and a negative one.
    for (const char* size : {R"({"DO":"0"})", R"({"size":"0"})", R"({"size":"-2"})"}) {
        kestova::KSPlacementManager::Purge();
        placements = kestova::KSPlacementManager::GetInstance();
        Sheet("[" + Row("Activate", "AddToCQ", "Bets", std::string("[") + size + "]") + "," +
              Row("Trigger", "CheckCQ", "Bets", R"([{"TA":"SinkEvent"}])") + "]");
        Load();
        // Two amounts are sent, so a queue that kept just the latest one would show up as well.
        Event("SinkEvent", 10);
        Event("SinkEvent", 20);
        EXPECT_TRUE(placements->GetCumulativeAmounts("Bets").empty()) << size;
    }
}

TEST_F(PlacementManagerTest, TwoChecksOfOneNameBothOpenUnlessOneDependsOnTheOther) {
    // "First" may open once in all, and "Second" opens only in an event that has not queued
    // "First".
    Sheet("[" + kFlow + "," + Row("Trigger", "AddToPopup", "First", R"([{"CA":"Flow","DISC":"1"}])") + "," +
          Row("Trigger", "AddToPopup", "Second", R"([{"CA":"Flow","DINA":"First"}])") + "," +
          Row("Trigger", "AddToPopup", "Third", R"([{"CA":"Flow"}])") + "]");
    Load();
    Event("SinkEvent");
    // On the first event "First" opens and blocks "Second", while "Third" depends on nothing and
    // opens too.
    EXPECT_EQ(TakePopups(), (Strings{"First", "Third"}));
    // The queue of the event's popups is emptied after the event.
    Event("SinkEvent");
    // "First" has used up its single display, so it no longer stands in the way of "Second".
    EXPECT_EQ(TakePopups(), (Strings{"Second", "Third"}));
    EXPECT_EQ(Settings()->getInt("Third", 0), 2);
    EXPECT_EQ(Settings()->getInt("Third_0", 0), 2);
}

TEST_F(PlacementManagerTest, WithoutAHandlerAPopupActionDoesNothingAtAll) {
    // The limit of one display makes a wrongly counted popup visible: had the event without a
    // handler been counted, the later one would open nothing.
    Sheet("[" + kFlow + "," + Row("Trigger", "AddToPopup", "Popup", R"([{"CA":"Flow","DISC":"1"}])") + "]");
    Load();
    // The handler goes only after the load, so the placements are registered and active and just
    // the last step of the chain is cut.
    placements->setDelegateHandler(nullptr);
    Event("SinkEvent");
    EXPECT_FALSE(Settings()->haveInt("Popup"));
    EXPECT_FALSE(Settings()->haveInt("Popup_0"));
    placements->setDelegateHandler(&handler);
    Event("SinkEvent");
    EXPECT_EQ(TakePopups(), Strings{"Popup"}) << "its display count did not grow";
    // A null event object has to be accepted and simply return.
    placements->NotifyEventTriggerToPlacementManager(nullptr);
}

TEST_F(PlacementManagerTest, AReloadReplacesTheTableAndAnEventStillRunsEachPlacementOnce) {
    // If a load added its rows to those already there, three loads would open three popups for one
    // event. The session count still grows with each of them.
    Sheet("[" + kFlow + "," + Row("Trigger", "AddToPopup", "Popup", R"([{"CA":"Flow"}])") + "]");
    Load();
    Load();
    Load();
    Event("SinkEvent");
    EXPECT_EQ(TakePopups(), Strings{"Popup"});
    EXPECT_EQ(placements->GetSessionCount(), 3);
}

TEST_F(PlacementManagerTest, ReadinessConsidersEveryPlacementAndRunsNoAction) {
    // Asks with a new event object each time and gives it back before returning the answer.
    auto ready = [this](const char* name) {
        auto* object = new kestova::KSPlacementObject(name);
        const bool answer = placements->IsPlacementReady(object);
        object->release();
        return answer;
    };
    // No sheet has been loaded yet, so the manager has to answer without a table.
    EXPECT_FALSE(ready("GameResult")) << "no table";
    Sheet("[" + kFlow + "," + Row("Trigger", "AddToPopup", "Popup", R"([{"CA":"Flow"}])") + "]");
    Load();
    // Readiness matches the names in the conditions of all rows, so the load event and the check
    // action "Flow" count just as a game event does.
    EXPECT_TRUE(ready("SinkEvent"));
    EXPECT_TRUE(ready("LoadingComplete"));
    EXPECT_TRUE(ready("Flow"));
    EXPECT_FALSE(ready("GameResult"));
    EXPECT_FALSE(placements->IsPlacementReady(nullptr));
    // None of the questions above may have run the chain, or "Popup" would be waiting here.
    EXPECT_TRUE(TakePopups().empty());
    // An empty list replaces the earlier table, so "SinkEvent", ready before, no longer is.
    Sheet("[]");
    Load();
    EXPECT_FALSE(ready("SinkEvent")) << "an empty table";
}

TEST_F(PlacementManagerTest, DeactivatingATriggerNameTakesItsPlacementsOffTheActiveList) {
    // Two "Flow" activations hang on "LoadingComplete", and "Other" becomes active by its day
    // condition without any trigger name. That makes three on the active list after the load.
    Sheet("[" + kFlow + "," + Row("Activate", "AddToAL", "Flow", R"([{"TA":"LoadingComplete"}])") + "," +
          Row("Activate", "AddToAL", "Other", R"([{"DO":"0"}])") + "," +
          Row("Trigger", "AddToPopup", "Popup", R"([{"CA":"Flow"}])") + "]");
    Load();
    ASSERT_EQ(placements->GetActiveList()->count(), 3u);
    placements->DeactivateAllPlacementsFor("LoadingComplete");
    // Both "Flow" rows went and "Other" stayed, because it does not belong to the trigger name.
    ASSERT_EQ(placements->GetActiveList()->count(), 1u);
    // The "CheckAL" row still answers the event but finds no "Flow" on the active list, so the
    // popup's condition is never met.
    Event("SinkEvent");
    EXPECT_TRUE(TakePopups().empty());
    // Their flags are clear, so the next activation takes them back.
    placements->ActivateAllPlacementsFor("LoadingComplete");
    // Two come back to the one that stayed. A count of 4 would mean that "Other" was taken in
    // twice.
    EXPECT_EQ(placements->GetActiveList()->count(), 3u);
    Event("SinkEvent");
    EXPECT_EQ(TakePopups(), Strings{"Popup"});
}

TEST_F(PlacementManagerTest, CountingATriggerLocallyRaisesTheCountAndMarksTheGameVersion) {
    const std::string version = kestova::KSGenericUtils::GetInstance()->GetGameVersion();
    // A start at 4 shows that the call adds one to the stored count; from an empty store a fixed 1
    // would look the same.
    Settings()->setInt(4, "RateUsFlow");
    placements->UpdateTriggerCountLocally("RateUsFlow");
    EXPECT_EQ(Settings()->getInt("RateUsFlow", 0), 5);
    // This mark belongs to the running game version, so a new version starts without it.
    EXPECT_TRUE(Settings()->getBool("RateUsFlow_" + version, false));
    placements->UpdateUserAction("RateUsFlow");
    EXPECT_TRUE(Settings()->getBool("RateUsFlow_UserAction", false));
}

// The index is the difference in whole days of 86400 seconds: 432000 gives 5 and 86399 gives 0.
// Before the joining date, -86300 gives 0, where rounding down would give -1, and -172800 gives
// -2. A last login of "0" means none and must not give a huge negative day. The row without a
// joining date needs a test clock near 1700000000 to reach 2.
TEST_F(PlacementManagerTest, TheDayIndexRunsFromTheJoiningDateToTheLastLogin) {
    struct Case {
        const char* joining;
        const char* lastLogin;
        int64_t day;
    };
    const Case cases[] = {
        {"1700000000", "1700432000", 5},     // five days in seconds
        {"1700000000000", "1700172800", 2},  // joining in milliseconds, last login in seconds
        {"1700000000", "1700086399", 0},     // a day not yet whole
        {"1700000000", "0", 0},              // never logged in since
        {"1700000000", "1699913700", 0},     // a last login before joining truncates toward zero
        {"1700000000", "1699827200", -2},
        {"", "1700172800", 2},  // no joining date: the server clock's now
    };
    for (const Case& c : cases) {
        SetDates(c.joining, c.lastLogin);
        // The index is worked out in Initialize, so the dates have to be in place before it.
        placements->Initialize();
        EXPECT_EQ(placements->GetDayIndex(), c.day) << c.joining << " " << c.lastLogin;
    }
}

TEST_F(PlacementManagerTest, TheSessionCountGrowsPerLoadAndRestartsWhenTheDayIndexGrows) {
    std::vector<int> sessions;
    // The sixth load goes back from day 1 to day 0. That is no growth, so the count goes on to 3;
    // the jump to day 3 then starts it again at 1.
    const int64_t days[] = {0, 0, 0, 1, 1, 0, 3};
    for (int64_t day : days) {
        SetDayIndex(day);
        placements->Initialize();
        sessions.push_back(placements->GetSessionCount());
    }
    EXPECT_EQ(sessions, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    // Day and session are stored together as one dictionary, both as text, which is why they are
    // read as strings below.
    auto* stored = dynamic_cast<engine::Dictionary*>(
        Settings()->getEngineObject(kestova::KSPlacementManager::KS_DAILY_SESSION_COUNT));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(dynamic_cast<engine::String*>(stored->objectForKey("day"))->getString(), "3");
    EXPECT_EQ(dynamic_cast<engine::String*>(stored->objectForKey("session"))->getString(), "1");
}

TEST_F(PlacementManagerTest, TheHubsGameEventsAndTheFeatureAndBetCallsChangeNoPlacement) {
    // "NAF" keeps the popup shut while the feature named "Bonus" is active.
    Sheet("[" + kFlow + "," + Row("Trigger", "AddToPopup", "Popup", R"([{"CA":"Flow","NAF":"Bonus"}])") +
          "]");
    Load();
    placements->EnterFeature("Bonus");
    ASSERT_NE(placements->getActiveFeatureName(), nullptr);
    // The chain runs as usual up to the popup's row, where the active feature stops it.
    Event("SinkEvent");
    EXPECT_TRUE(TakePopups().empty());
    placements->ExitFeature();
    // Leaving a feature sets the name back to null and not to an empty text.
    EXPECT_EQ(placements->getActiveFeatureName(), nullptr);
    Event("SinkEvent");
    EXPECT_EQ(TakePopups(), Strings{"Popup"});
    placements->NotifyBetChangeToPlacementManager(250);
    EXPECT_EQ(placements->GetLastBet(), 250);
    // A new load forgets the last bet, so 250 cannot be taken for a bet of the new session.
    placements->Initialize();
    EXPECT_EQ(placements->GetLastBet(), 0);
}

}  // namespace
