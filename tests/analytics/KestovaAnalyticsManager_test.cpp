// The analytics facade: the record positions and tracking targets of each
// event family, the level and VIP texts, held loading events, load timing in
// and out of the background, economy sink counting, the transaction
// de-duplication and the attribution events sent once per player.
#include "analytics/KestovaAnalyticsManager.h"

#include "analytics/KSInHouseAnalytics.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::KestovaAnalyticsManager;

// Drives the analytics facade and reads back what came out of it: in-house records, error reports,
// and the calls that reached the fake marketing and attribution Java sides. The fixture gives each
// test a player record, a fake clock, a restarted tracker, a level and a VIP status. Tests move
// g_now by hand between calls, so elapsed times can be compared exactly. Records pile up until
// they are cleared, so a test that counts all of them clears them first or filters by name or
// label.
time_t g_now = 1800000000;
// g_now is not put back between tests, so a test must work with differences or with g_now itself,
// not with the starting number.
time_t FakeNow() {
    return g_now;
}

// This order is the layout of every expected row: nine texts of the event itself, then the level
// and three VIP texts. Changing it means changing With, Bare and the case table too.
const char* kKeys[] = {
    "category", "action", "opt_label", "opt_value1", "opt_value2",        "opt_value3",       "coins",
    "xp",       "other",  "level",     "vip_tier",   "vip_status_points", "vip_reward_points"};

class AnalyticsFacadeTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();  // the player's record
        // Set before the tracker restarts, so that times taken from ZBRClock during the restart
        // already come from g_now.
        zobrin::ZBRClock::SetSource(&FakeNow);
        zbrtest::RestartAnalytics();
        A()->InitializeCurrentLevel(12);
        // Tier 3, 1500 and 20 become the last three texts that With appends; the level set just
        // above is the "12" before them.
        A()->TrackVIPEvent("status", 3, 1500, 20, "", "", "");
    }
    void TearDown() override {
        // Purged while the fake clock and the hub are still in place, the reverse of the order in
        // SetUp.
        KestovaAnalyticsManager::Purge();
        zobrin::ZBRClock::SetSource(nullptr);
        HubTest::TearDown();
    }
    static KestovaAnalyticsManager* A() { return KestovaAnalyticsManager::GetInstance(); }
    // A key missing from the record reads as null, and null gives an empty text, so an absent
    // field and an empty one compare equal here.
    static std::vector<std::string> Positions(const Json::Value& record) {
        std::vector<std::string> texts;
        for (const char* key : kKeys) texts.push_back(record[key].asString());
        return texts;
    }
};

struct EventCase {
    const char* name;
    // Called in the loop, not while the table is built, so each case sends its event after the
    // records are cleared.
    std::function<void()> send;
    std::vector<std::string> positions;  // the thirteen texts; empty: no record
};

// "L" and the VIP texts: what the records of events that carry them end with.
std::vector<std::string> With(std::vector<std::string> nine) {
    // Appended in the order of kKeys: level, tier, status points, reward points. They must match
    // what SetUp stored.
    nine.insert(nine.end(), {"12", "3", "1500", "20"});
    return nine;
}
std::vector<std::string> Bare(std::vector<std::string> nine) {
    // For events that carry no level or VIP status. The four empty texts keep the row thirteen
    // long, since comparing vectors also compares their lengths.
    nine.insert(nine.end(), {"", "", "", ""});
    return nine;
}

// Each row sends one event and expects one record or none. Among the targets used, 1 and 3 give an
// in-house record while 0 and 2 give none. A few events ignore an argument or leave a position
// empty, and the rows fix that as well.
TEST_F(AnalyticsFacadeTest, EachEventFillsItsPositionsAndHonoursItsTarget) {
    KestovaAnalyticsManager* a = A();
    // The lambdas copy the facade pointer, so nothing in the table may purge the singleton while
    // the loop runs.
    const std::vector<EventCase> cases = {
        {"in-house event", [a] { a->TrackInHouseEvent("c", "a", "l", "1", "2", "3", "co", "x", "o"); },
         With({"c", "a", "l", "1", "2", "3", "co", "x", "o"})},
        {"target 1", [a] { a->TrackAnalyticsEvent("c", "a", "l", "1", "2", "3", "co", "x", "o", 1); },
         With({"c", "a", "l", "1", "2", "3", "co", "x", "o"})},
        {"target 2", [a] { a->TrackAnalyticsEvent("c", "a", "l", "1", "2", "3", "co", "x", "o", 2); }, {}},
        {"target 0", [a] { a->TrackGUI("s", "l", "1", "co", "x", "o", 0, "2", "3"); }, {}},
        {"game action", [a] { a->TrackGameAction("push_notification", "game_launch"); },
         Bare({"game_action", "game_launch", "push_notification", "", "", "", "", "", ""})},
        {"launch, two texts", [a] { a->TrackGameLaunch("t-1", "popup"); },
         Bare({"game_action", "popup", "launch", "t-1", "", "", "", "", ""})},
        {"launch, three texts", [a] { a->TrackGameLaunch("t-1", "fb-1", "popup"); },
         Bare({"game_action", "popup", "launch", "t-1", "fb-1", "", "", "", ""})},
        {"game enter", [a] { a->TrackGameEnter("lobby", "Slot1", "100", "5", "6", "v2", "v3"); },
         With({"player_action", "session_start", "lobby", "Slot1", "v2", "v3", "100", "5", "6"})},
        {"game stop", [a] { a->TrackGameStop("lobby", "Slot1", "100", "5", "6", "v2", "v3"); },
         With({"player_action", "session_stop", "lobby", "Slot1", "v2", "v3", "100", "5", "6"})},
        {"retention", [a] { a->TrackRetention(7, "100", "5", "6"); },
         With({"game_action", "retention", "day7", "", "", "", "100", "5", "6"})},
        {"facebook sync", [a] { a->TrackFbSyncEvent("Bingo1", "Reward", "100", "5", "12", 3); },
         With({"player_action", "user_sync", "facebook", "Bingo1", "Reward", "", "100", "5", "12"})},
        {"slots drops its second text",
         [a] { a->TrackSlotsGameAction("max_bet", "x", "100", "5", "6", "7", 3, "9"); },
         With({"slot_game_action", "max_bet", "", "9", "100", "", "5", "6", "7"})},
        {"bingo", [a] { a->TrackBingoGameAction("win", "room", "3", "100", "5", "6", 3, "7"); },
         With({"bingo_game_action", "win", "room", "7", "3", "", "100", "5", "6"})},
        {"keno target 2", [a] { a->TrackKenoGameAction("win", "x", "3", "100", "5", "6", 2, "7"); }, {}},
        {"poker", [a] { a->TrackPokerGameAction("deal", "l", "1", "2", "3", "100", "5", "6", 3); },
         With({"poker_game_action", "deal", "l", "1", "2", "3", "100", "5", "6"})},
        {"blackjack", [a] { a->TrackBlackJackGameAction("deal", "2", "100", "5", "6", 1, "7"); },
         With({"blackjack_game_action", "deal", "", "7", "2", "", "100", "5", "6"})},
        {"purchase success out of coins",
         [a] {
             // The product id loses the part up to its dot, so "store.pack5" is recorded as
             // "pack5". The price is written in hundredths: "4.99" becomes "499" and "0.99"
             // becomes "99", while a text with no number, such as "free", becomes "0". Passing
             // true then false for the flags adds "_ooc" to the action.
             a->TrackPurchaseSuccess("coins", "store.pack5", "4.99", "", "av", "100", "5", "6", "", "", true,
                                     false);
         },
         With({"economy", "purchase_coins_ooc", "success", "av", "pack5", "499", "100", "5", "6"})},
        {"purchase cancel",
         [a] { a->TrackPurchaseCancel("coins", "pack", "0.99", "100", "5", "6", "", false); },
         With({"economy", "purchase_coins", "cancel", "", "pack", "99", "100", "5", "6"})},
        {"purchase fail, no price",
         [a] { a->TrackPurchaseFail("coins", "pack", "free", "r", "100", "5", "6", "", "why", false); },
         With({"economy", "purchase_coins", "fail", "why", "pack", "0", "100", "5", "6"})},
        {"free source",
         [a] { a->TrackEconomySource(0, "coins", "daily_bonus", "d", "x", "500", "100", "5", "6", 3); },
         With({"economy", "free_source_coins", "daily_bonus", "500", "d", "x", "100", "5", "6"})},
        {"neutral source", [a] { a->TrackEconomySource(2, "coins", "s", "", "", "1", "", "", "", 3); },
         With({"economy", "source_coins", "s", "1", "", "", "", "", ""})},
        {"unknown source type", [a] { a->TrackEconomySource(5, "coins", "s", "", "", "1", "", "", "", 3); },
         With({"economy", "", "s", "1", "", "", "", "", ""})},
        {"paid sink",
         [a] { a->TrackEconomySink(1, "coins", "spin", "Slot1", "50", "100", "5", "6", "e", 3); },
         With({"economy", "paid_sink_coins", "spin", "50", "Slot1", "e", "100", "5", "6"})},
        {"close interface", [a] { a->TrackCloseGUI("store", "lobby", 10, 2, 3); },
         With({"gui", "store", "close", "open_from_lobby", "", "", "10", "2", "3"})},
        {"gift sent", [a] { a->TrackFacebookGiftSent("coins", 3, "100", "5", "6"); },
         With({"virality", "gift", "gift_sent", "gift_coins", "3", "", "100", "5", "6"})},
        {"screenshot, manual", [a] { a->TrackScreenShotShare(0, "", "100", "5", "6"); },
         With({"virality", "screenshot", "manual", "", "1", "", "100", "5", "6"})},
        {"screenshot, og without stream", [a] { a->TrackScreenShotShare(1, "", "100", "5", "6"); }, {}},
        {"screenshot, other type", [a] { a->TrackScreenShotShare(7, "s", "100", "5", "6"); },
         With({"virality", "screenshot", "", "s", "1", "", "100", "5", "6"})},
        {"vip tier up", [a] { a->TrackVIPTierUp(4, "x", 1, 2, "100", "5", "6"); },
         With({"game_action", "vip_tierup", "vip_tierup_4", "", "", "", "100", "5", "6"})},
        {"first use disabled", [a] { a->TrackFUEDisabled("Slot1", true, "100", "5", "6"); },
         With({"sysops", "fue_disabled", "forced", "", "Slot1", "", "100", "5", "6"})},
        {"ks id", [a] { a->TrackKSIDGenerated(); },
         Bare({"game_action", "ks_id generated", "", "", "", "", "", "", ""})},
        {"banned", [a] { a->TrackBannedUser(); },
         Bare({"sysops", "loading", "banned_user", "", "", "", "", "", ""})},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's record, and for the first case whatever SetUp left behind.
        zbrtest::ClearAnalyticsRecords();
        c.send();
        const std::vector<Json::Value> records = zbrtest::AnalyticsRecords();
        if (c.positions.empty()) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        // A wrong count ends the whole test, not just this case, because the next line reads the
        // first record.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(Positions(records[0]), c.positions);
    }
}

TEST_F(AnalyticsFacadeTest, WithoutATrackerNothingIsQueuedButTheOtherEffectsHappen) {
    // Removes the tracker that SetUp started; the next A() builds a facade that has none. The
    // level 12 outlives the purge, as the last check shows.
    KestovaAnalyticsManager::Purge();
    // Needed because the marketing facade drops calls made before its set-up.
    zbrtest::StartMarketingAutomation();
    A()->TrackGameEnter("lobby", "Slot1", "250", "9", "", "", "");
    EXPECT_EQ(A()->GetInHouseAnalytics(), nullptr);
    EXPECT_EQ(A()->GetInhouseSessionId(), "");
    // With no tracker both calls answer true, even for an empty user. With a tracker, an empty
    // user is refused, as the next test shows.
    EXPECT_TRUE(A()->UpdateServerTimeStamp(1));
    EXPECT_TRUE(A()->ReinitializeInHouseAnalyticsWithUser("", "", 0));
    const auto calls = zbrtest::MarketingCalls("SetUserAttributesCoinAndXP");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asLong(), 250);
    EXPECT_EQ(calls[0].args[2].asLong(), 12) << "the stored level";
}

TEST_F(AnalyticsFacadeTest, HeldLoadingEventsAreReplayedOnEveryCallWithAUser) {
    A()->StartSession();
    A()->TrackStartGameLoading();
    g_now += 4;
    // Its time is fixed at this call: 4 seconds after the loading started, whatever passes before
    // it is sent.
    A()->TrackInitConfigLoading();
    // Tracked at 4 seconds but replayed 3 seconds later, so its record says 7, unlike init_config,
    // which keeps its 4.
    A()->TrackLoginScreenLoading();  // before the tracker has a user: held
    A()->TrackFBReconnectScreenLoading();
    EXPECT_TRUE(zbrtest::AnalyticsRecordsNamed("started_loading").empty());
    g_now += 3;
    // The refused call must not replay anything: the single started_loading record below comes
    // from the successful call alone.
    EXPECT_FALSE(A()->ReinitializeInHouseAnalyticsWithUser("", "", g_now)) << "no user";
    ASSERT_TRUE(A()->ReinitializeInHouseAnalyticsWithUser("1000001", "", g_now));
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("started_loading").size(), 1u);
    ASSERT_EQ(zbrtest::AnalyticsRecordsNamed("init_config").size(), 1u);
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("init_config")[0]["opt_value1"].asString(), "4");
    ASSERT_EQ(zbrtest::AnalyticsRecordsNamed("login_screen").size(), 1u);
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("login_screen")[0]["opt_value1"].asString(), "7")
        << "timed when sent";
    EXPECT_TRUE(zbrtest::AnalyticsRecordsNamed("fb_reconnect_screen").empty()) << "never sent later";
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("install").size(), 1u);

    const std::string session = A()->GetInhouseSessionId();
    // The held events are kept after being sent, so the same user logging in again records them a
    // second time. The install and the session start are guarded separately and stay at one.
    A()->ReinitializeInHouseAnalyticsWithUser("1000001", "", g_now);
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("started_loading").size(), 2u);
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("init_config").size(), 2u);
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("install").size(), 1u) << "once per installation";
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("session_start").size(), 1u) << "the session was not restarted";
    EXPECT_EQ(A()->GetInhouseSessionId(), session);
}

TEST_F(AnalyticsFacadeTest, TheLoadTimeLeavesOutTheBackgroundAndScreensNeverLeft) {
    // total runs from the start of loading to its end and includes background, the seconds between
    // StopSession and StartSession.
    struct Case {
        const char* name;
        bool leaveLogin;
        int64_t total;
        int64_t background;
        std::string loadTime;
        std::string screenTime;
        bool reported;
    };
    // An error report needs more than 3600 seconds: exactly an hour passes, 3601 is reported. A
    // login screen that was never left counts as 0 seconds, not as the whole load.
    const Case cases[] = {
        {"30 s away of 100", true, 100, 30, "70", "5", false},
        {"login screen never left", false, 100, 0, "100", "0", false},
        {"exactly an hour", true, 3600, 0, "3600", "5", false},
        {"over an hour", true, 3601, 0, "3601", "5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zbrtest::ClearErrorReports();
        zbrtest::ClearAnalyticsRecords();
        A()->TrackStartGameLoading();
        A()->TrackLoginScreenLoading();
        g_now += 5;
        if (c.leaveLogin) A()->TrackLoginScreenExit();
        A()->StopSession();
        g_now += c.background;
        A()->StartSession();
        // The rest of the load after the 5 seconds on the login screen and the time away. In the
        // first case that is 100 - 5 - 30 = 65, and the load time comes out as 5 + 65 = 70.
        g_now += c.total - 5 - c.background;
        A()->TrackFinishGameLoading("100", "5", "6");
        const std::vector<Json::Value> loads = zbrtest::AnalyticsRecordsNamed("load_time");
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0]["opt_value1"].asString(), c.loadTime);
        EXPECT_EQ(loads[0]["opt_value2"].asString(), c.screenTime);
        EXPECT_EQ(loads[0]["opt_value3"].asString(), "guest");
        EXPECT_EQ(loads[0]["level"].asString(), "12");
        // This record carries the level but no VIP texts, so it fits neither With nor Bare.
        EXPECT_EQ(loads[0]["vip_tier"].asString(), "");
        bool reported = false;
        for (const auto& report : zbrtest::QueuedErrorReports())
            reported = reported || report.tag == "LoadingTimeError";
        EXPECT_EQ(reported, c.reported);
    }
    // No load is timed any more: the background no longer counts.
    A()->StopSession();
    g_now += 40;
    A()->StartSession();
    A()->TrackForceReload();
    // With no load start to measure from, the value is the whole clock reading. Had the 40 seconds
    // away been counted, it would be 40 lower.
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("force_reload").at(0)["opt_value1"].asString(),
              std::to_string(g_now));
}

TEST_F(AnalyticsFacadeTest, GenericSinksAreParkedUntilTheNextPrimarySink) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // Starts the parked count at zero, so that the sums below do not depend on what the settings
    // held before.
    settings->setInt(0, KestovaAnalyticsManager::kParkedSinksKey);
    kestova::KSUserData* user = kestova::KSGame::GetUserData();
    ASSERT_NE(user, nullptr);
    // Only the growth is checked, so the player's record may start with any count.
    const long before = user->GetTotalSinkCount();
    A()->TrackEconomySink(0, "coins", "spin", "", "5", "", "", "", "", 2);  // no record, still counted
    // Of the 500 spent, 200 were paid, which splits into a paid sink of 200 and a free one of 300.
    // Both are parked: 1 + 2 = 3.
    A()->TrackEconomySinkWithPaid("coins", "spin", "", 500, 200, "", "", "", "", 3);
    EXPECT_EQ(settings->getInt(KestovaAnalyticsManager::kParkedSinksKey, 0), 3);
    // A primary sink counts itself and brings in the parked ones, 1 + 3 = 4, and then empties the
    // parked count.
    A()->TrackPrimarySink("spin", 10, "", "", "", "", 0, "");
    EXPECT_EQ(user->GetTotalSinkCount(), before + 4);
    // The default of -1 tells a stored zero from a key that was removed.
    EXPECT_EQ(settings->getInt(KestovaAnalyticsManager::kParkedSinksKey, -1), 0);
    std::vector<std::string> split;
    for (const Json::Value& r : zbrtest::AnalyticsRecords())
        if (r["opt_label"].asString() == "spin")
            split.push_back(r["action"].asString() + ":" + r["opt_value1"].asString());
    EXPECT_EQ(split, (std::vector<std::string>{"paid_sink_coins:200", "free_sink_coins:300",
                                               "free_sink_primary:10"}));

    zbrtest::ClearAnalyticsRecords();
    // The paid part is capped at the amount spent: 700 of 500 becomes 500, and with nothing left
    // over no free sink is recorded.
    A()->TrackEconomySinkWithPaid("coins", "spin", "", 500, 700, "", "", "", "", 3);
    ASSERT_EQ(zbrtest::AnalyticsRecords().size(), 1u);
    EXPECT_EQ(zbrtest::AnalyticsRecords()[0]["action"].asString(), "paid_sink_coins");
    EXPECT_EQ(zbrtest::AnalyticsRecords()[0]["opt_value1"].asString(), "500");
}

TEST_F(AnalyticsFacadeTest, ATransactionIsReportedToFacebookOnceAndTheLastTenAreKept) {
    A()->InitializeFBAnalytics("fb-app");
    engine::hosttest::LogCapture log;
    A()->TrackPurchaseToAdjustFlurryFacebook("coins", "pack", "4.99", "tx-1", "", "", "", "", "", "");
    EXPECT_TRUE(A()->FindTransactionId("tx-1"));
    // The same id again: the Facebook report is skipped and a duplicate record is written, but the
    // in-house success record is still made.
    A()->TrackPurchaseToAdjustFlurryFacebook("coins", "pack", "4.99", "tx-1", "", "", "", "", "", "");
    EXPECT_TRUE(log.contains("Skipping duplicate transaction ID 'tx-1'"));
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("duplicate_transactionId").size(), 1u);
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("success").size(), 2u) << "logged both times";
    // Adds ten ids, tx-2 to tx-11, to the tx-1 already kept, one more than the list holds.
    for (int i = 2; i <= 11; ++i) A()->SaveTranactionId("tx-" + std::to_string(i));
    EXPECT_FALSE(A()->FindTransactionId("tx-1")) << "the oldest of eleven is dropped";
    EXPECT_TRUE(A()->FindTransactionId("tx-11"));
    EXPECT_FALSE(A()->CheckTransactionId(""));
}

TEST_F(AnalyticsFacadeTest, AttributionEventsNeedATokenAndGoOutOncePerPlayer) {
    A()->InitialiseAppsFlyerSDK(1, "Lorvane_1", false);
    engine::Dictionary* tokens = engine::Dictionary::create();
    tokens->setObject(zobrin::ZBRString::createWithString("tok"), "levelUp10");
    // An empty token counts as none, just like "maxBet", which has no entry at all; neither event
    // is sent.
    tokens->setObject(zobrin::ZBRString::createWithString(""), "install");
    A()->SetAdjustTokens(tokens);
    A()->TrackAdjustEvent("install", "");
    A()->TrackAdjustEvent("maxBet", "");
    A()->TrackLevelUp(10, 9, "", "", "");
    // The same level-up again is held back by the mark the first one left on the player, so one
    // call is expected for the two.
    A()->TrackLevelUp(10, 9, "", "", "");
    const auto calls = zbrtest::AttributionCalls("TrackEventWithName");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), "levelUp10");
    EXPECT_EQ(calls[0].args[1].asString(), "10");
    // A mark set here would use up the event's one sending before a token was there to send it
    // with.
    EXPECT_FALSE(kestova::KSGame::GetUserData()->GetAppsFlayerEvents("install"))
        << "not marked without a token";
}

TEST_F(AnalyticsFacadeTest, ASecondAttributionSetUpKeepsTheFirstCustomer) {
    A()->InitialiseAppsFlyerSDK(1, "first", true);
    // Ignored as a whole: the session started afterwards still carries 1 and "first", and the
    // install trigger was set only once.
    A()->InitialiseAppsFlyerSDK(2, "second", false);
    A()->StartAppsFlyerSession();
    const auto starts = zbrtest::AttributionCalls("StartSession");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].args[0].asInt(), 1);
    EXPECT_EQ(starts[0].args[1].asString(), "first");
    EXPECT_EQ(zbrtest::AttributionCalls("SetAfInstallTriggerEnabled").size(), 1u);
}

TEST_F(AnalyticsFacadeTest, TheCardSelectionStartsTheRoundIdThatLaterActionsCarry) {
    A()->StartSession();
    // The tracker needs a user and a session first, because the round id is built from the session
    // id.
    A()->ReinitializeInHouseAnalyticsWithUser("7", "", g_now);
    zbrtest::ClearAnalyticsRecords();
    A()->TrackCardSelect("room", "4", "", "100", "5", "6", 3);
    // The round id is the session id, an underscore and the clock at the card selection. It can be
    // rebuilt here because g_now has not moved since.
    const std::string round = A()->GetInhouseSessionId() + "_" + std::to_string(g_now);
    A()->TrackInhousePlayerAction("daub", "room", "", "", "", "", "", 3, "");
    // An id passed by the caller wins over the running round; the call above passes an empty one
    // and so takes the running one.
    A()->TrackInhousePlayerAction("daub", "room", "", "", "", "", "", 3, "own");
    A()->ResetRoundID();
    // After the reset there is no round to fall back on, so the empty id stays empty in the
    // record.
    A()->TrackBingoGameActionWithRoundID("win", "room", "", "", "", "", 3, "");
    const std::vector<Json::Value> records = zbrtest::AnalyticsRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["action"].asString(), "card_select");
    EXPECT_EQ(records[0]["opt_value3"].asString(), round);
    EXPECT_EQ(records[1]["opt_value3"].asString(), round);
    EXPECT_EQ(records[2]["opt_value3"].asString(), "own");
    EXPECT_EQ(records[3]["opt_value3"].asString(), "");
}

}  // namespace
