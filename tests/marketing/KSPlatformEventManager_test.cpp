// The platform event manager: the event status, the pair key, the walk over a
// pair's records with its day, session and rewarded-video caps, the cool-down
// and the trigger conditions, game sessions, the day counters under a moved
// clock, the out-of-coins moments and a delayed perform.
#include "marketing/KSPlatformEventManager.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "java/AdNetworkControl.h"
#include "sales/KSSalesManager.h"
#include "support/PlatformEventsTestKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kestova::KSPlatformEventManager;
using zbrtest::PlatformEventsTest;

// The manager is a shared singleton and this plain TEST has no fixture, so it clears the statuses
// itself before and after. An unknown pair reads false just like a pair set to false, and the
// match is case-sensitive: "clicktowatchad" does not find "ClickToWatchAd".
TEST(PlatformEventStatus, AStatusIsReadForItsEventAndPopupOnly) {
    KSPlatformEventManager* events = KSPlatformEventManager::GetInstance();
    events->ClearEventStatus();
    events->SetEventStatus("ClickToWatchAd", "HourlyBonus", true);
    events->SetEventStatus("ClickToWatchAd", "GiftCenter", false);
    struct Case {
        const char* event;
        const char* popup;
        bool status;
    } cases[] = {
        {"ClickToWatchAd", "HourlyBonus", true},  {"ClickToWatchAd", "GiftCenter", false},
        {"ClickToWatchAd", "GiftWatchAd", false}, {"ClickToWatchSurvey", "HourlyBonus", false},
        {"clicktowatchad", "HourlyBonus", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(events->GetEventStatus(c.event, c.popup), c.status) << c.event << c.popup;
    events->ClearEventStatus();
    EXPECT_FALSE(events->GetEventStatus("ClickToWatchAd", "HourlyBonus"));
}

// One record answering "Settings" whose action opens the sale tagged `tag`.
std::string Record(const std::string& tag, const std::string& action = "", const std::string& condition = "",
                   const std::string& trigger = "Settings") {
    // The text is pasted together without escaping. `action` is a run of bare JSON members that
    // goes inside triggerAction, such as "repeatCountPerSession":2, while `condition` must be a
    // whole object with its own braces. Record("r1") opens the sale r1 under the analytics name
    // n_r1.
    std::string record =
        "{\"triggerEvent\":\"" + trigger + "\",\"triggerAction\":{\"perform\":\"SALE\",\"action\":\"" + tag +
        "\",\"analyticsName\":\"n_" + tag + "\"" + (action.empty() ? "" : "," + action) + "}";
    if (!condition.empty()) record += ",\"triggerCondition\":" + condition;
    return record + "}";
}

// Builds a reply with a single pair. Type PopupClose and name Settings end up in the manager's
// table under the key PopupClose_Settings, and the records keep their given order, which the walk
// depends on.
std::string Reply(const std::string& type, const std::string& name, const std::vector<std::string>& records) {
    std::string list;
    for (const std::string& r : records) list += (list.empty() ? "" : ",") + r;
    return "{\"" + type + "\":{\"" + name + "\":[" + list + "]}}";
}

// Which record performed on each report ("-" for none).
std::vector<std::string> Walk(PlatformEventsTest* test, KSPlatformEventManager* events, int reports,
                              const std::function<std::vector<std::string>()>& offers) {
    // `offers` has to hand over and forget what was opened since the last call, otherwise an
    // earlier sale would be read again as the result of a later report.
    std::vector<std::string> performed;
    for (int i = 0; i < reports; ++i) {
        // The return value is left aside here: what counts is the sale that actually opened, so a
        // report without one becomes "-".
        events->TriggerEvent("PopupClose", "Settings", false, false);
        std::vector<std::string> opened = offers();
        // An offer reads like "sale r1 n_r1 0". Skipping the five characters of "sale " and
        // stopping at the next space, at index 7, leaves "r1". A tag must therefore contain no
        // space. Just the first offer of a report is looked at.
        performed.push_back(opened.empty() ? "-" : opened[0].substr(5, opened[0].find(' ', 5) - 5));
    }
    (void)test;
    return performed;
}

// Adds a way to send a number of identical PopupClose/Settings reports and get back one tag or "-"
// for each, so that a whole sequence can be compared in one expectation.
class PlatformEventManagerTest : public PlatformEventsTest {
protected:
    std::vector<std::string> Reports(int count) {
        return Walk(this, events, count, [this] { return TakeOffers(); });
    }
};

// Traces which record answers each successive report. With a session cap of 2 on r1, reports one
// and two go to r1, the third passes on to r2 and the fourth finds nothing. With MOD 1 the
// remainder is zero at any count, so the condition holds each time and the records simply take
// turns.
TEST_F(PlatformEventManagerTest, RecordsOfAPairFormACycle) {
    const struct {
        const char* what;
        std::vector<std::string> records;
        bool statusOn;
        std::vector<std::string> expected;
    } cases[] = {
        {"no caps, no conditions: the first always", {Record("r1"), Record("r2")}, false, {"r1", "r1", "r1"}},
        {"MOD 1: each in turn, the last reopens the cycle",
         {Record("r1", "", R"({"condition":"MOD","count":1})"),
          Record("r2", "", R"({"condition":"MOD","count":1})")},
         false,
         {"r1", "r2", "r1", "r2"}},
        {"a session cap passes on to the next record, whose close of the cycle stops the walk",
         {Record("r1", R"("repeatCountPerSession":2)"), Record("r2")},
         true,
         {"r1", "r1", "r2", "-"}},
        {"a single capped record clears its own mark and then stops",
         {Record("r1", R"("repeatCountPerSession":2)")},
         false,
         {"r1", "r1", "-", "-"}},
        {"records of another event name are passed over",
         {Record("r1", "", "", "Other"), Record("r2")},
         false,
         {"r2", "r2"}},
        {"numbers may come as texts",
         {Record("r1", R"("repeatCountPerSession":"1")"), Record("r2", R"("repeatCountPerSession":"1")")},
         false,
         {"r1", "r2", "-"}},
    };
    for (const auto& c : cases) {
        // Marks, counts and statuses must not run over from the case before. A case with statusOn
        // false sets nothing, so it is the reset that has to take back the status an earlier case
        // switched on.
        events->ResetForTesting();
        if (c.statusOn) events->SetEventStatus("PopupClose", "Settings", true);
        ServeEvents(Reply("PopupClose", "Settings", c.records));
        // The length of the expected list is also the number of reports sent, so a trailing "-" is
        // a real report that opened nothing and cannot be trimmed.
        EXPECT_EQ(Reports(static_cast<int>(c.expected.size())), c.expected) << c.what;
    }
}

// The report is counted first and tested afterwards, so the four reports see the counts 1, 2, 3
// and 4. isLessThan 2 thus holds once, and MOD 2 holds at 2 and 4. A MOD of 0, an unknown
// condition word and a missing one let nothing perform.
TEST_F(PlatformEventManagerTest, ConditionsTestTheCountIncludingTheCurrentReport) {
    const struct {
        const char* condition;
        std::vector<std::string> expected;
    } cases[] = {
        {R"({"condition":"isEqualTo","count":2})", {"-", "r1", "-", "-"}},
        {R"({"condition":"isGreaterThan","count":2})", {"-", "-", "r1", "r1"}},
        {R"({"condition":"isLessThan","count":2})", {"r1", "-", "-", "-"}},
        {R"({"condition":"MOD","count":2})", {"-", "r1", "-", "r1"}},
        {R"({"condition":"MOD","count":0})", {"-", "-", "-"}},
        {R"({"condition":"isBetween","count":1})", {"-", "-"}},
        {R"({"count":1})", {"-", "-"}},
    };
    for (const auto& c : cases) {
        events->ResetForTesting();
        ServeEvents(Reply("PopupClose", "Settings", {Record("r1", "", c.condition)}));
        EXPECT_EQ(Reports(static_cast<int>(c.expected.size())), c.expected) << c.condition;
        // Reports that performed nothing are counted too. Mind the argument order: GetTriggerCount
        // takes the name before the type, the reverse of TriggerEvent.
        EXPECT_EQ(events->GetTriggerCount("Settings", "PopupClose"), static_cast<int>(c.expected.size()));
    }
}

TEST_F(PlatformEventManagerTest, PerformingMarksTheRecordAndNamesTheCurrentEvent) {
    ServeEvents(Reply("PopupClose", "Settings", {Record("r1")}));
    // Both flags go in as true and come back through getShowNoAdPopup and getOverlay below, so
    // this test cannot tell if the two were swapped.
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", true, true));
    EXPECT_EQ(events->getCurrentEventName(), "PopupClose_Settings");
    EXPECT_EQ(events->getEventAnalyticsName(), "n_r1");
    EXPECT_EQ(TakeOffers(), std::vector<std::string>{"sale r1 n_r1 0"});
    auto* record = dynamic_cast<engine::Dictionary*>(Records("PopupClose_Settings")->objectAtIndex(0));
    // A pointer comparison: the current event details are the very record held in the table, not a
    // copy, so the marks written while performing can be read from either side.
    EXPECT_EQ(events->getCurrentEventDetails(), record);
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(record->objectForKey("actionTriggerCount")), "1");
    EXPECT_TRUE(events->getShowNoAdPopup());
    EXPECT_TRUE(events->getOverlay());
    // Another pair, or the same words in another order, finds nothing.
    EXPECT_FALSE(events->TriggerEvent("PopupOpen", "Settings", false, false));
    // The lookup key joins type and name in that order, so this asks for Settings_PopupClose,
    // which is not in the table.
    EXPECT_FALSE(events->TriggerEvent("Settings", "PopupClose", false, false));
}

TEST_F(PlatformEventManagerTest, AShownInterstitialCountsForTheDayUntilTheCountersReset) {
    // Starts the day's counter with its time before anything is shown, so that the shown ad is
    // counted in a dictionary the later reset can date.
    events->CheckAndResetEventCountForTheDay(nullptr);
    ServeEvents(
        Reply("PopupClose", "Settings",
              {R"({"triggerEvent":"Settings","triggerAction":{"perform":"show","action":"interstitial ad",
                           "analyticsName":"settings_ad","repeatCountPerDay":1}})"}));
    using jni::hosttest::AdKind;
    jni::hosttest::setAdReady(AdKind::Interstitial, true);
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
    EXPECT_EQ(jni::hosttest::adShows(AdKind::Interstitial), 1);
    auto* counter = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject("PlatformEventCounter"));
    ASSERT_NE(counter, nullptr);
    // The day count is kept in the user defaults under the pair key, apart from the marks in the
    // record itself. It reaches 1 here, which is the record's repeatCountPerDay.
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(counter->objectForKey("PopupClose_Settings")), "1");

    // The ad is made ready again so that the refusal below can only come from the day cap and not
    // from a missing ad.
    jni::hosttest::setAdReady(AdKind::Interstitial, true);
    EXPECT_FALSE(events->TriggerEvent("PopupClose", "Settings", false, false));
    EXPECT_EQ(jni::hosttest::adShows(AdKind::Interstitial), 1);

    // 86400 seconds are exactly 24 hours, the point from which the counters are reset. After that
    // the same record may show its ad once more.
    SetServerTime(now + 86400);
    events->CheckAndResetEventCountForTheDay(nullptr);
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
    EXPECT_EQ(jni::hosttest::adShows(AdKind::Interstitial), 2);
}

TEST_F(PlatformEventManagerTest, AReplyThatReplacesAPairIsWalkedByItsOwnRecords) {
    // The walk keeps what it read of a pair's records between moments; a new
    // reply, an emptied table or a record added in place must not be walked
    // by the old reading.
    ServeEvents(Reply("PopupClose", "Settings", {Record("first", R"("repeatCountPerSession":1)")}));
    EXPECT_EQ(Reports(2), (std::vector<std::string>{"first", "-"}));
    // The first record had used up its session cap. The new reply brings its own records under the
    // same key, and neither the old cap nor the old marks may hold them back.
    ServeEvents(Reply("PopupClose", "Settings", {Record("second")}));
    EXPECT_EQ(Reports(1), (std::vector<std::string>{"second"}));
    events->ClearAllEvents();
    // The record that answers now stands at index 1, behind one for another event name. A reading
    // left over from the earlier single-record list would miss it.
    ServeEvents(Reply("PopupClose", "Settings", {Record("third", "", "", "Other"), Record("fourth")}));
    EXPECT_EQ(Reports(1), (std::vector<std::string>{"fourth"}));
    auto* grown = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(Record("fifth")));
    // No reply announces this change: the list grows in place. The new record goes to the front,
    // and having no cap or condition it is the one that must perform.
    Records("PopupClose_Settings")->insertObject(grown, 0);
    EXPECT_EQ(Reports(1), (std::vector<std::string>{"fifth"}));
}

// A false return does not mean the record was left untouched. The record is chosen and marked
// before the missing ad stops it, so actionTriggerCount is already 1. A record blocked by the
// rewarded-video cap, in contrast, gets no mark.
TEST_F(PlatformEventManagerTest, AnInterstitialThatIsNotReadyKeepsTheMarksAndReportsNothingPerformed) {
    ServeEvents(Reply(
        "PopupClose", "Settings",
        {R"({"triggerEvent":"Settings","triggerAction":{"perform":"show","action":"interstitial ad"}})"}));
    EXPECT_FALSE(events->TriggerEvent("PopupClose", "Settings", false, false));
    auto* record = dynamic_cast<engine::Dictionary*>(Records("PopupClose_Settings")->objectAtIndex(0));
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(record->objectForKey("actionTriggerCount")), "1");
}

// The limit is inclusive: a time 23 hours back keeps the counters, one of 24 hours back resets
// them. A stored time ahead of now, as after a clock moved back, resets them as well, while a
// counter without a time is kept as it is.
TEST_F(PlatformEventManagerTest, DayCountersResetAfterAWholeDayOrWhenTheirTimeIsAhead) {
    const struct {
        const char* what;
        bool stored;
        bool withTime;
        int64_t offset;  // of the stored time from now
        bool resets;
    } cases[] = {
        {"none stored", false, false, 0, true},         {"23 hours ago", true, true, -23 * 3600, false},
        {"24 hours ago", true, true, -24 * 3600, true}, {"in the future", true, true, 3600, true},
        {"no time in it", true, false, 0, false},
    };
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    for (const auto& c : cases) {
        // Removes what the previous case stored; otherwise "none stored" would find an old
        // counter.
        settings->setEngineObject(nullptr, "PlatformEventCounter");
        if (c.stored) {
            auto* counter = engine::Dictionary::create();
            counter->setObject(zobrin::ZBRString::createWithInt(3), "PopupClose_Settings");
            if (c.withTime)
                counter->setObject(zobrin::ZBRString::createWithLongLong(now + c.offset),
                                   "eventInitializationTime");
            settings->setEngineObject(counter, "PlatformEventCounter");
        }
        // A value other than 0 makes the reset visible, since the rewarded-video play count is
        // reset together with the pair counters.
        settings->setInt(5, "rewardedVideoPlayCount");
        events->CheckAndResetEventCountForTheDay(nullptr);
        // Read again from the settings, because a reset may have stored a different dictionary
        // from the one put in above.
        auto* counter = dynamic_cast<engine::Dictionary*>(settings->getEngineObject("PlatformEventCounter"));
        ASSERT_NE(counter, nullptr) << c.what;
        EXPECT_EQ(counter->objectForKey("PopupClose_Settings") == nullptr, c.resets) << c.what;
        // The default of -1 keeps a missing entry apart from one that was really set to 0.
        EXPECT_EQ(settings->getInt("rewardedVideoPlayCount", -1), c.resets ? 0 : 5) << c.what;
        if (c.resets) {
            EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(counter->objectForKey("eventInitializationTime")),
                      std::to_string(now))
                << c.what;
        }
    }
}

TEST_F(PlatformEventManagerTest, ARunningCoolDownNeitherCountsNorPerformsUntilItEndsOrTheGameIsLeft) {
    ServeEvents(Reply("PopupClose", "Settings", {Record("r1", R"("cooldownTime":60)")}));
    EXPECT_EQ(Reports(1), std::vector<std::string>{"r1"});
    events->EnableCooldownTimer();
    // The length comes from the cooldownTime of the record that just performed, 60 seconds counted
    // from the server time.
    EXPECT_EQ(events->GetCooldownEndTime(), now + 60);
    EXPECT_EQ(Reports(2), (std::vector<std::string>{"-", "-"}));
    // Still 1 after three reports: the two made during the cool-down were not counted, so they
    // cannot push a count-based condition forward.
    EXPECT_EQ(events->GetTriggerCount("Settings", "PopupClose"), 1);
    // The end time itself is already outside the cool-down: at exactly 60 seconds the record
    // performs again.
    SetServerTime(now + 60);
    EXPECT_EQ(Reports(1), std::vector<std::string>{"r1"});

    events->EnableCooldownTimer();
    EXPECT_EQ(Reports(1), std::vector<std::string>{"-"});
    // Leaving the game ends the running cool-down although the clock has not moved since it was
    // started.
    events->TriggerGameExit("Slots");
    EXPECT_EQ(Reports(1), std::vector<std::string>{"r1"});
}

TEST_F(PlatformEventManagerTest, GameSessionCountsAreDroppedByTheNextPerformedAction) {
    ServeEvents(R"({"SlotSpin":{"SpinCount":[{"triggerEvent":"SpinCount",
                      "triggerAction":{"perform":"SALE","action":"spin"},
                      "triggerCondition":{"condition":"isGreaterThan","count":0}}]},
                    "PopupClose":{"Settings":[{"triggerEvent":"Settings","triggerAction":{"perform":"SALE","action":"s"}}]}})");
    events->TriggerGameEnter("Slots");
    EXPECT_TRUE(events->getInGame());
    events->TriggerSpinComplete();
    EXPECT_EQ(TakeOffers().size(), 1u);
    // The count survives the action it triggered itself: the first spin makes it 1, which is
    // greater than 0, and it is still 1 after the sale opened.
    EXPECT_EQ(events->GetTriggerCount("SpinCount", "SlotSpin"), 1);
    events->TriggerEvent("PopupClose", "Settings", false, false);
    // The action of another pair drops the in-game count to 0, while the count of the PopupClose
    // pair that performed stays at 1.
    EXPECT_EQ(events->GetTriggerCount("SpinCount", "SlotSpin"), 0);
    EXPECT_EQ(events->GetTriggerCount("Settings", "PopupClose"), 1);
    // Leaving the game clears the marks of the session's pairs.
    events->TriggerGameExit("Slots");
    EXPECT_FALSE(events->getInGame());
    auto* record = dynamic_cast<engine::Dictionary*>(Records("SlotSpin_SpinCount")->objectAtIndex(0));
    // The mark is written back as the text "false" and not removed, so code reading it must
    // compare the text and not test for presence.
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(record->objectForKey("actionPerformed")), "false");
}

TEST_F(PlatformEventManagerTest, TheRewardedVideoCapBlocksOnlyRewardedVideoRecords) {
    engine::Dictionary* status = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(R"({"rewardedVideoCap":2,"rewardedVideoCapSurvey":4})"));
    events->GetEventStatusSuccess(status);
    EXPECT_EQ(events->GetRewardedVideoCap(), 2);
    EXPECT_EQ(events->GetSurveyMaxLimit(), 4);
    // The play count equals the cap of 2, and that is enough to block: the cap is the number of
    // videos allowed, not the last one still permitted to start.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setInt(2, "rewardedVideoPlayCount");
    ServeEvents(
        Reply("PopupClose", "Settings",
              {R"({"triggerEvent":"Settings","triggerAction":{"perform":"show","action":"reward video ad"}})",
               Record("r2")}));
    // The blocked first record is not marked, so the walk stops there.
    EXPECT_EQ(Reports(1), std::vector<std::string>{"-"});
    auto* record = dynamic_cast<engine::Dictionary*>(Records("PopupClose_Settings")->objectAtIndex(0));
    EXPECT_EQ(record->objectForKey("actionTriggerCount"), nullptr);
    // A status reply without the caps keeps them.
    events->GetEventStatusSuccess(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData("{}")));
    EXPECT_EQ(events->GetRewardedVideoCap(), 2);
}

TEST_F(PlatformEventManagerTest, OutOfCoinsMomentsFollowTheSalesManager) {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    ServeEvents(
        R"({"OOCMoment":{"OOCFirstFlow":[{"triggerEvent":"OOCFirstFlow","triggerAction":{"perform":"SALE","action":"sale"}}],
                                  "SaleSubsequentFlow":[{"triggerEvent":"SaleSubsequentFlow","triggerAction":{"perform":"SALE","action":"sub"}}]}})");
    // A sink before any out-of-coins moment does nothing.
    events->HandleGameSink(100);
    EXPECT_FALSE(sales->getSubsequentOOCFlowEnabled());

    // While a moment is already running, a second one opens nothing. The flag is in the sales
    // manager, so the test lowers it by hand before each new moment.
    sales->setIsOOCMoment(true);
    events->TriggerOOC("lobby");
    EXPECT_TRUE(TakeOffers().empty());
    sales->setIsOOCMoment(false);

    events->TriggerOOC("lobby");
    EXPECT_EQ(events->getOOCEventAnalyticsName(), "lobby");
    // "sale" in an out-of-coins moment opens the "ooe" sale under the moment's name.
    EXPECT_EQ(TakeOffers(), std::vector<std::string>{"sale ooe lobby 0"});
    EXPECT_TRUE(sales->getIsOOCMoment());
    sales->setIsOOCMoment(false);
    // The same sink that did nothing earlier now switches on the subsequent flow, because an
    // out-of-coins moment has gone before. The next TriggerOOC therefore uses SaleSubsequentFlow
    // instead of OOCFirstFlow.
    events->HandleGameSink(100);
    EXPECT_TRUE(sales->getSubsequentOOCFlowEnabled());
    events->TriggerOOC("slots");
    // The two spaces are intended: this offer carries an empty analytics name between the tag and
    // the final 0.
    EXPECT_EQ(TakeOffers(), std::vector<std::string>{"sale sub  0"});
    // The flag belongs to the sales manager's own singleton, so it is put back here for the tests
    // that follow.
    sales->setSubsequentOOCFlowEnabled(false);
}

TEST_F(PlatformEventManagerTest, AMomentWithoutAnActionEndsTheSalesMoment) {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    ServeEvents(Reply("PopupClose", "Settings", {Record("r1")}));
    events->TriggerLOC("lobby");
    // The table holds no record for this moment, so nothing opens that could end it later. The
    // flag must be down again on return, or it would stay raised.
    EXPECT_FALSE(sales->getIsLOCMoment());
    EXPECT_TRUE(TakeOffers().empty());
}

TEST_F(PlatformEventManagerTest, ADelayedActionWaitsHalfASecond) {
    ServeEvents(
        R"({"BingoRound":{"RoundsPlayed":[{"triggerEvent":"RoundsPlayed","triggerAction":{"perform":"SALE","action":"bingo"}}]}})");
    events->TriggerBingoRoundOver(true);
    EXPECT_TRUE(TakeOffers().empty());
    // Half a second is 30 updates at 60 a second. After 29 the sale must still be waiting, and two
    // more updates step past the limit with one frame to spare for rounding.
    for (int frame = 0; frame < 29; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_TRUE(TakeOffers().empty());
    for (int frame = 0; frame < 2; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_EQ(TakeOffers().size(), 1u);
}

TEST_F(PlatformEventManagerTest, ClearAllEventsEmptiesTheTableButKeepsTheCounts) {
    ServeEvents(Reply("PopupClose", "Settings", {Record("r1")}));
    Reports(1);
    events->ClearAllEvents();
    EXPECT_EQ(events->GetEvents()->count(), 0u);
    EXPECT_EQ(events->GetTriggerCount("Settings", "PopupClose"), 1);
    // The remaining count alone performs nothing: without a record in the table the report finds
    // no action.
    EXPECT_EQ(Reports(1), std::vector<std::string>{"-"});
}

}  // namespace
