// The casino record's operations against the hub's live record: plain and
// synced changes of coins, energy, XP and the purchased totals (what the
// next offset save carries after each), sums at the end of the 64-bit range,
// the power-up count, the analytics form of power-up counts and the sink
// answer with its event, the reimbursement credit and the first-use list.
#include "game/user/WLUserData.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using whitelabel::WLUserData;
using zobrin::ZBRJSONParser;

// The ends of the signed 64-bit range that the sum cases push against. kMax can be negated without
// overflow, kMin cannot, which is why the debit from the top uses -kMax.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Text that is not a JSON object gives null here. The failure is recorded but does not stop the
// test, and the null is still handed back, so callers pass it on unchecked.
engine::Dictionary* Parse(const std::string& json) {
    auto* dict = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(json));
    EXPECT_NE(dict, nullptr) << json;
    return dict;
}

// The economy records the tracker holds, each as "economy|", the action and
// the eight texts in the order the source or sink operation takes them.
std::vector<std::string> Events() {
    // Tests compare the whole returned list, so an extra event fails them just as a missing one
    // does.
    std::vector<std::string> events;
    for (const Json::Value& r : zbrtest::AnalyticsRecords()) {
        if (r["category"].asString() != "economy") continue;
        // An absent key reads as an empty text, the same as a key stored empty. An expected "||"
        // therefore covers both.
        auto t = [&r](const char* key) { return r[key].asString(); };
        // Sinks and sources keep their amount and counts under different keys, so the action
        // decides the order. For "paid_sink_tertiary" the spent counts come from opt_value1 and
        // the remaining ones from opt_value3, which goes last. For "free_source_coins" opt_value1
        // holds the 500 credited and follows opt_value3, which is empty there.
        const bool sink = t("action").find("sink_") != std::string::npos;
        const std::vector<std::string> texts =
            sink ? std::vector<std::string>{t("opt_label"), t("opt_value2"), t("opt_value1"), t("coins"),
                                            t("xp"),        t("other"),      t("opt_value3")}
                 : std::vector<std::string>{t("opt_label"), t("opt_value2"), t("opt_value3"), t("opt_value1"),
                                            t("coins"),     t("xp"),         t("other")};
        std::string event = "economy|" + t("action");
        for (const std::string& text : texts) event += "|" + text;
        events.push_back(event);
    }
    return events;
}

// The product delegate, but with the casino layer's record.
class CasinoDelegate : public zbrtest::RecordingDelegate {
public:
    // The hub builds its live record through this, so the cast in the fixture's SetUp finds the
    // casino layer's type.
    kestova::KSUserData* CreateUserObject() override { return new WLUserData(); }
};

// Works on the record the hub itself holds. A record keeps live values and a baseline, the values
// last agreed with the server, and the next offset save carries the difference. A test loads a
// blob, makes a change, then compares the live value, Offsets() and Baseline(): a plain change
// moves the live value alone, a synced one moves both.
class WLUserDataOperationsTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The delegate has to be in place before the hub is asked for its record on the next line,
        // because the record's type comes from it.
        kestova::KSGame::SetDelegate(new CasinoDelegate());
        record = dynamic_cast<WLUserData*>(kestova::KSGame::GetUserData());
        // A fatal failure here keeps the test body from running on a null record; TearDown still
        // runs.
        ASSERT_NE(record, nullptr);
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        zbrtest::RestartAnalytics();
    }
    void TearDown() override {
        // The manager is a singleton and holds a pointer to the fixture's own `casino`, so the
        // pointer must be gone before the fixture is destroyed.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        zbrtest::RestartAnalytics();
        HubTest::TearDown();
    }
    // A known player's blob (versioned: no first save), read as the loading does.
    void Load(const std::string& json) { Load(record, json); }
    // Takes the record as an argument so that tests can load one of their own as well as the
    // hub's. Loading again puts the balances back to the blob's and drops a pending delta, which
    // lets a loop of cases share one record. Power-up counts are merged instead, so the tests that
    // set them make a new record for each case.
    static void Load(WLUserData* into, const std::string& json) {
        into->InitWithDictionary(Parse(json));
        into->InitUserData();
    }
    // Every delta the next offset save would carry, as "key=delta" texts.
    std::vector<std::string> Offsets() {
        std::vector<std::string> deltas;
        engine::Dictionary* offsets = record->GetOffsetKSUserDataDictionary();
        // The fixed key order makes the list comparable as a whole. A field with no delta is left
        // out, so an empty list means that none of these five counters owes the server anything.
        // Other keys of the offset save do not show here; tests that care about them check the
        // dictionary's count instead.
        for (const char* key : {"coins", "paidCoins", "xp", "energy", "paidEnergy"})
            if (auto* delta = dynamic_cast<engine::String*>(offsets->objectForKey(key)))
                deltas.push_back(std::string(key) + "=" + delta->getString());
        return deltas;
    }
    // Gives the baseline value as JSON text, so counters and whole power-up dictionaries are
    // compared in the same way.
    std::string Baseline(const char* key) {
        return ZBRJSONParser::GetJsonString(record->getParameters()->objectForKey(key));
    }
    // Gives four ids their analytics names: "a" is PA, "powerItem1" is Daub. An id such as "zz"
    // must stay out of the sheet, because a case relies on it being unknown.
    static void InstallPowerUpSheet() {
        engine::Dictionary* sheets = Parse(
            "{\"powerups\":[{\"id\":\"a\",\"analyticsID\":\"PA\"},{\"id\":\"b\",\"analyticsID\":\"PB\"},"
            "{\"id\":\"powerItem1\",\"analyticsID\":\"Daub\"},{\"id\":\"powerItem2\",\"analyticsID\":"
            "\"Wild\"}]}");
        kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
    }

    // The casino manager is given this object's address, so it has to live as long as the manager
    // may use it.
    whitelabel::WLCasinoInterface casino;
    // Borrowed, not owned. A test that installs another record in the user-data manager must point
    // this at the new one, since Load(), Offsets() and Baseline() read through it.
    WLUserData* record = nullptr;
};

// The five counters all differ, so a change that lands in the wrong field shows up as a wrong
// number.
constexpr const char* kPlayer =
    "{\"firstName\":\"Ann\",\"blobVersion\":2,\"coins\":1000,\"paidCoins\":40,\"xp\":300,\"energy\":50,"
    "\"paidEnergy\":5}";

// The balance and baseline together tell the two kinds of change apart. AddCoins(200) gives 1200
// over a baseline of 1000, so 200 is owed. AddCoinOffsetForDisplay(200) also gives 1200, but the
// baseline follows to 1200 and nothing is owed.
TEST_F(WLUserDataOperationsTest, PlainChangesTravelAsDeltasAndSyncedOnesDoNot) {
    struct Case {
        const char* name;
        std::function<int64_t(WLUserData*)> change;  // answers the changed field
        int64_t expected;
        // The complete list of deltas, so a change that also touches another counter fails its
        // case.
        std::vector<std::string> offsets;
        const char* baselineKey;
        const char* baseline;
    };
    // A debit is not stopped at zero: 1000 - 1050 leaves -50, and the full -1050 travels to the
    // server.
    const Case cases[] = {
        {"AddCoins credit",
         [](WLUserData* r) { return r->AddCoins(200); },
         1200,
         {"coins=200"},
         "coins",
         "1000"},
        {"AddCoins debit below zero",
         [](WLUserData* r) { return r->AddCoins(-1050); },
         -50,
         {"coins=-1050"},
         "coins",
         "1000"},
        {"AddEnergy", [](WLUserData* r) { return r->AddEnergy(-20); }, 30, {"energy=-20"}, "energy", "50"},
        {"AddPaidCoins (a coin sink)",
         [](WLUserData* r) { return r->AddPaidCoins(-15); },
         25,
         {"paidCoins=-15"},
         "paidCoins",
         "40"},
        {"AddPaidEnergy",
         [](WLUserData* r) { return r->AddPaidEnergy(7); },
         12,
         {"paidEnergy=7"},
         "paidEnergy",
         "5"},
        {"AddCoinOffsetForDisplay",
         [](WLUserData* r) {
             // The result is read back through the getter, so the case checks the balance that the
             // rest of the game would see.
             r->AddCoinOffsetForDisplay(200);
             return r->GetCoins();
         },
         1200,
         {},
         "coins",
         "1200"},
        {"AddEnergyOffsetForDisplay",
         [](WLUserData* r) {
             r->AddEnergyOffsetForDisplay(-10);
             return r->GetSecondaryCurrency();
         },
         40,
         {},
         "energy",
         "40"},
        {"UpdateAndSyncLocalCoins",
         [](WLUserData* r) {
             // Follows the same rule for a debit: 1000 - 300 leaves 700 in both places. If the
             // baseline stayed at 1000, the next save would send -300 for coins the server has
             // already taken.
             r->UpdateAndSyncLocalCoins(-300);
             return r->GetCoins();
         },
         700,
         {},
         "coins",
         "700"},
        {"UpdateAndSyncLocalEnergy",
         [](WLUserData* r) {
             r->UpdateAndSyncLocalEnergy(25);
             return r->GetSecondaryCurrency();
         },
         75,
         {},
         "energy",
         "75"},
        {"UpdateAndSyncLocalXp",
         [](WLUserData* r) {
             // Moves the XP field itself, 300 to 360. This differs from AddXp(), which in this
             // layer goes to the level manager and leaves the field at 300.
             r->UpdateAndSyncLocalXp(60);
             return r->GetXp();
         },
         360,
         {},
         "xp",
         "360"},
        {"UpdateReimbursement credits energy, synced",
         [](WLUserData* r) {
             // The server has already added the reimbursement to its own record. If the 500 also
             // went out as an offset, it would be counted twice.
             r->UpdateReimbursement(500);
             return r->GetSecondaryCurrency();
         },
         550,
         {},
         "energy",
         "550"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the same balances with nothing pending, so the cases do not depend
        // on their order.
        Load(kPlayer);
        EXPECT_EQ(c.change(record), c.expected);
        EXPECT_EQ(Offsets(), c.offsets);
        EXPECT_EQ(Baseline(c.baselineKey), c.baseline);
    }
}

// A synced change must shift the baseline by its own amount and not set it to the live balance.
// Here the balance becomes 1000 + 75 + 200 + 30 = 1305 and the baseline 1000 + 200 + 30 = 1230,
// which leaves the 75 still owed. A baseline set to the balance would lose the unsaved win.
TEST_F(WLUserDataOperationsTest, SyncedChangesKeepAPendingPlainDelta) {
    Load(kPlayer);
    record->AddCoins(75);                  // a win not yet saved
    record->AddCoinOffsetForDisplay(200);  // a display credit the server already has
    record->UpdateAndSyncLocalCoins(30);
    EXPECT_EQ(record->GetCoins(), 1305);
    EXPECT_EQ(Offsets(), std::vector<std::string>{"coins=75"});
    // The display credits store the other counters' baselines again, unchanged.
    EXPECT_EQ(Baseline("paidCoins"), "40");
    EXPECT_EQ(Baseline("xp"), "300");
    EXPECT_EQ(Baseline("paidEnergy"), "5");
}

// XP is spent against the level table. With 100 needed for level 1, 60 stays inside the level as
// its offset, while 150 uses up the 100, moves to level 2 and leaves 50. With an empty table the
// amount has nowhere to go and both the level and its offset stay.
TEST_F(WLUserDataOperationsTest, XpMovesTheLevelThroughTheLevelManager) {
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    // The manager's own save after each XP update would start a server call
    // that outlives the test (no server answers here).
    levels->setEnableAutoSave(false);
    struct Case {
        const char* name;
        const char* table;
        int64_t amount;
        int64_t level;
        int64_t offset;
    };
    const Case cases[] = {
        {"inside the level", "[{\"id\":1,\"xp\":100},{\"id\":2,\"xp\":200}]", 60, 1, 60},
        {"one level up", "[{\"id\":1,\"xp\":100},{\"id\":2,\"xp\":200},{\"id\":3,\"xp\":300}]", 150, 2, 50},
        {"no level table: nothing moves", "[]", 150, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is installed before the manager is initialised with the freshly loaded record,
        // so that AddXp() below works on this case's levels.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            Parse(std::string("{\"LevelData\":") + c.table + ",\"LevelBetBucketData\":[]}"));
        Load("{\"firstName\":\"Ann\",\"blobVersion\":2,\"xp\":300,\"level\":1,\"levelXPOffset\":0}");
        levels->Initialize(record);
        // The casino layer keeps no cumulative XP: its XP field stays.
        EXPECT_EQ(record->AddXp(c.amount), 300);
        EXPECT_EQ(record->GetUserLevel(), c.level);
        EXPECT_EQ(record->GetLevelXpOffset(), c.offset);
        // A level change adds nothing to the five counters of the offset save.
        EXPECT_EQ(Offsets(), std::vector<std::string>{});
    }
    // The level manager and the game data are shared by the whole process. They must not go on
    // holding this test's record or table, nor keep the automatic save off, when the next test
    // begins.
    kestova::KSGameDataManager::GetInstance()->setGameData(
        Parse("{\"LevelData\":[],\"LevelBetBucketData\":[]}"));
    levels->Initialize(nullptr);
    levels->setEnableAutoSave(true);
}

// Sums saturate instead of wrapping: kMax - 5 plus 100 gives kMax, and -10 plus kMin gives kMin.
// The last case, kMax - 100 plus 100, reaches the end exactly and checks that a sum which still
// fits is not cut.
TEST_F(WLUserDataOperationsTest, SumsStopAtTheEndsOfTheRange) {
    struct Case {
        const char* name;
        int64_t start;
        int64_t amount;
        int64_t expected;
    };
    const Case cases[] = {
        {"a win at the top keeps the top", kMax - 5, 100, kMax},
        {"the largest win on a positive balance", 10, kMax, kMax},
        {"the largest debit on a negative balance", -10, kMin, kMin},
        {"a debit from the top comes down", kMax, -kMax, 0},
        {"just inside the range", kMax - 100, 100, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As the record's numbers come, texts: a JSON number this large reads as a double.
        const std::string blob = "{\"firstName\":\"Ann\",\"blobVersion\":2,\"paidCoins\":0,\"coins\":\"" +
                                 std::to_string(c.start) + "\",\"energy\":\"" + std::to_string(c.start) +
                                 "\"}";
        Load(blob);
        EXPECT_EQ(record->AddCoins(c.amount), c.expected);
        // Paid coins start at zero, so the whole amount fits, even kMin, and must arrive uncut.
        EXPECT_EQ(record->AddPaidCoins(c.amount), c.amount);
        // A synced change that stops at the end moves the baseline by what it
        // really added: nothing is sent for it.
        record->UpdateAndSyncLocalEnergy(c.amount);
        // From kMax - 5, an amount of 100 really adds 5. Balance and baseline must both end at
        // kMax; moving the baseline by the requested 100 would put the two apart or overflow it.
        EXPECT_EQ(record->GetSecondaryCurrency(), c.expected);
        EXPECT_EQ(Baseline("energy"), std::to_string(c.expected));
        // Loaded again because AddCoins() and AddPaidCoins() above left deltas of their own, which
        // would hide whether the synced change owes anything.
        Load(blob);
        record->AddEnergyOffsetForDisplay(c.amount);
        EXPECT_EQ(record->GetSecondaryCurrency(), c.expected);
        EXPECT_EQ(Offsets(), std::vector<std::string>{}) << "nothing owed after a synced change";
    }
}

// The manager's credit is a plain change and the two display credits are synced. The balance is
// 1000 + 250 + 100 = 1350, but the offset save carries just the 250, and the 5 energy adds no
// delta.
TEST_F(WLUserDataOperationsTest, CasinoInterfaceCreditsReachTheHubsRecord) {
    Load(kPlayer);
    kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
    manager->AddPrimaryCurrency(250);
    casino.AddPrimaryCurrencyForDisplay(100);
    casino.AddSecondaryCurrencyForDisplay(5);
    EXPECT_EQ(manager->GetPrimaryCurrency(), 1350);
    EXPECT_EQ(manager->GetXP(), 300);
    EXPECT_EQ(Offsets(), std::vector<std::string>{"coins=250"});
    // With no interface installed the manager has no way to the record: a credit is dropped, and
    // the balance it reports is 0, not the record's 1350.
    manager->SetCasinoInterface(nullptr);
    manager->AddPrimaryCurrency(1);
    EXPECT_EQ(record->GetCoins(), 1350) << "no interface, no credit";
    EXPECT_EQ(manager->GetPrimaryCurrency(), 0);
}

// The number of entries sets how far the numbered ids are summed. Two entries mean powerItem1 and
// powerItem2, so {"powerItem1":2,"powerItem3":5} gives 2: item 2 is absent and item 3 lies past
// the limit. A lone "bomb" allows powerItem1, which is absent, so the sum is 0.
TEST_F(WLUserDataOperationsTest, PowerUpCountSumsTheNumberedItemsUpToTheEntryCount) {
    struct Case {
        const char* name;
        const char* counts;  // null: the record has no counts
        int32_t expected;
    };
    const Case cases[] = {
        {"no counts", nullptr, 0},
        {"empty counts", "{}", 0},
        {"two entries: items 1 and 2 only", "{\"powerItem1\":2,\"powerItem3\":5}", 2},
        {"all numbered", "{\"powerItem1\":2,\"powerItem2\":3,\"powerItem3\":4}", 9},
        {"other ids count nothing", "{\"bomb\":7}", 0},
        {"counts as text", "{\"powerItem1\":\"6\",\"powerItem2\":\"1\"}", 7},
        {"a sum beyond 32 bits stops at the top", "{\"powerItem1\":2147483647,\"powerItem2\":5}",
         std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record each time: counts only ever merge.
        auto* fresh = new WLUserData();
        Load(fresh, kPlayer);
        if (c.counts) fresh->UpdateAndSyncLocalPowerUps(Parse(c.counts));
        EXPECT_EQ(fresh->GetUserPowerUpCount(), c.expected);
        EXPECT_EQ(fresh->GetPowerUPCountForItem("powerItem1"), 0);
        // The record was made by this test and never given to the hub, so the reference from `new`
        // is released here.
        fresh->release();
    }
}

// The result is meant to be pasted into a JSON string, so its quotes carry a backslash: the
// expected text is {\"PB\":3} with the backslashes really in it.
TEST_F(WLUserDataOperationsTest, AnalyticsFormUsesTheSheetsNamesEscapedForAJsonString) {
    InstallPowerUpSheet();
    Load(kPlayer);
    struct Case {
        const char* name;
        const char* counts;
        bool skipZero;
        std::string expected;
    };
    const Case cases[] = {
        {"zero left out", "{\"a\":0,\"b\":3}", true, "{\\\"PB\\\":3}"},
        {"zero kept", "{\"a\":0,\"b\":3}", false, "{\\\"PA\\\":0,\\\"PB\\\":3}"},
        {"ids the sheet lacks are skipped", "{\"zz\":4,\"a\":1}", true, "{\\\"PA\\\":1}"},
        {"empty counts", "{}", true, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record->GetPowerAnalyticsList(Parse(c.counts), c.skipZero), c.expected);
    }
    // Null counts give the same form as empty ones, so a caller need not check first.
    EXPECT_EQ(record->GetPowerAnalyticsList(nullptr, true), "{}");
    // Placed inside a JSON string, the form reads back as the object's text.
    const std::string form = record->GetPowerAnalyticsList(Parse("{\"a\":2,\"b\":3}"), true);
    // Parsing takes off one level of escaping. Had the form's quotes been left bare, the first of
    // them would end the string "v" early.
    auto* holder = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData("{\"v\":\"" + form + "\"}"));
    ASSERT_NE(holder, nullptr);
    auto* text = dynamic_cast<engine::String*>(holder->objectForKey("v"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "{\"PA\":2,\"PB\":3}");
}

// One answer does two things: it replaces the counts in the live record and the baseline, and it
// sends one economy event. The event carries the spent counts, the balances 1000, 300 and 50, and
// the counts that remain.
TEST_F(WLUserDataOperationsTest, SinkAnswerSyncsTheCountsAndReportsTheSpentOnes) {
    InstallPowerUpSheet();
    // Gives the room's screen its analytics name, so the event says Paris for "sinkRoom7".
    // "main_lobby" is no machine and is reported under its own name.
    kestova::KSGameDataManager::GetInstance()->setMachineData(
        Parse("{\"BingoMachineConfig\":{\"machines\":[{\"machine_identifier\":\"sinkRoom7\","
              "\"analyticsName\":\"Paris\"}]}}"));
    struct Case {
        const char* name;
        const char* screen;
        const char* answer;
        const char* event;
        const char* counts;  // the record's counts afterwards
    };
    // Non-empty paid counts decide the kind of event and are then the ones reported: the first
    // case spends one paid Daub and two free Wild, and its event names the Daub alone. Empty or
    // absent paid counts make it a free sink, reported from powerUpsOffset. A spent count of 0 is
    // left out, and a powerUpsOffset that is no dictionary gives the empty form.
    const Case cases[] = {
        {"paid sink in a bingo room", "sinkRoom7",
         "{\"powerUps_\":{\"powerItem1\":4,\"powerItem2\":1},\"paidPowerUpsOffset\":{\"powerItem1\":1},"
         "\"powerUpsOffset\":{\"powerItem2\":2}}",
         "economy|paid_sink_tertiary|powerup_activated|Paris|{\\\"Daub\\\":1}|1000|300|50|"
         "{\\\"Daub\\\":4,\\\"Wild\\\":1}",
         "{\"powerItem1\":4,\"powerItem2\":1}"},
        {"empty paid counts: a free sink elsewhere", "main_lobby",
         "{\"powerUps_\":{\"b\":2},\"paidPowerUpsOffset\":{},\"powerUpsOffset\":{\"b\":1}}",
         "economy|free_sink_tertiary|powerup_activated|main_lobby|{\\\"PB\\\":1}|1000|300|50|{\\\"PB\\\":2}",
         "{\"b\":2}"},
        {"no new counts: nothing changes, the event still goes", "", "{\"powerUpsOffset\":{\"a\":0,\"b\":1}}",
         "economy|free_sink_tertiary|powerup_activated||{\\\"PB\\\":1}|1000|300|50|{}", "{}"},
        {"no spent counts: an empty form", "", "{\"powerUpsOffset\":\"x\"}",
         "economy|free_sink_tertiary|powerup_activated||{}|1000|300|50|{}", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fresh = new WLUserData();
        Load(fresh, kPlayer);
        // Puts an empty set of counts into the record and its baseline, so the cases whose answer
        // has no new counts can expect "{}" afterwards.
        fresh->UpdateAndSyncLocalPowerUps(Parse("{}"));
        kestova::KSGame::GetInstance()->setCurrentScreen(c.screen);
        // Comes after the loading and right before the answer, so that Events() holds what the
        // answer caused and nothing earlier.
        zbrtest::RestartAnalytics();

        fresh->UpdatePowerupData(Parse(c.answer));

        EXPECT_EQ(Events(), std::vector<std::string>{c.event});
        // Synced: the baseline's counts are the record's, nothing lands among
        // the blob's own keys and no counter moves.
        engine::Dictionary* baseline = fresh->getParameters();
        EXPECT_EQ(ZBRJSONParser::GetJsonString(baseline->objectForKey("powerUps")), c.counts);
        EXPECT_EQ(baseline->objectForKey("powerItem1"), nullptr);
        EXPECT_EQ(baseline->objectForKey("b"), nullptr);
        // The server made the change itself, so no part of it may go back in a save.
        EXPECT_EQ(fresh->GetOffsetKSUserDataDictionary()->count(), 0u);
        fresh->release();
    }
    // The current screen belongs to the game's singleton and would otherwise reach later tests'
    // events.
    kestova::KSGame::GetInstance()->setCurrentScreen("");
}

// The calendar the manager holds decides whether a reward is due, and the credit is synced because
// the server has already booked it. A trial credits coins alone; a paid subscription credits coins
// and paid coins.
TEST_F(WLUserDataOperationsTest, SubscriptionRewardIsCreditedWhenDueAndSynced) {
    struct Case {
        const char* name;
        const char* calendar;
        bool casinoInstalled;
        bool credited;
        const char* coins;  // balance and baseline alike
        const char* paidCoins;
        std::vector<std::string> events;
    };
    // A fractional itemValue is cut, not rounded: 500.7 credits 500, so coins go from 1000 to 1500
    // and paid coins from 40 to 540. In the last case the event reports balances of 0 and 0, which
    // is what the casino manager answers without an interface.
    const Case cases[] = {
        {"not due",
         "{\"status\":true,\"eligibility\":false,\"itemValue\":500}",
         true,
         false,
         "1000",
         "40",
         {}},
        {"trial: coins only, a free source",
         "{\"status\":true,\"eligibility\":true,\"itemValue\":500,\"isTrial\":true,\"CurrentDayNo\":3,"
         "\"analyticsName\":\"GoldPack\"}",
         true,
         true,
         "1500",
         "40",
         {"economy|free_source_coins|purchase_bonus_day3|GoldPack||500|1500|300|"}},
        {"paid: coins and paid coins, a paid source",
         "{\"status\":true,\"eligibility\":true,\"itemValue\":500.7,\"isTrial\":false,\"CurrentDayNo\":4,"
         "\"analyticsName\":\"GoldPack\"}",
         true,
         true,
         "1500",
         "540",
         {"economy|paid_source_coins|purchase_bonus_day4|GoldPack||500|1500|300|"}},
        // The server has the reward: a credit that did not reach the record
        // must not come back as a debit in the next offset save.
        {"no casino interface: the baseline stays with the balance",
         "{\"status\":true,\"eligibility\":true,\"itemValue\":500,\"isTrial\":true,\"CurrentDayNo\":1}",
         false,
         true,
         "1000",
         "40",
         {"economy|free_source_coins|purchase_bonus_day1|||500|0|0|"}},
    };
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kPlayer);
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(c.casinoInstalled ? &casino : nullptr);
        // The calendar goes in through the handler for the server's answer, so the case also
        // covers how its fields are read.
        users->GetCalendarDataSuccess(Parse(c.calendar));
        zbrtest::RestartAnalytics();

        EXPECT_EQ(record->UpdateCustomSubscription(), c.credited);
        // The record leaves the calendar's eligibility alone; once its owner
        // takes it down, nothing more is credited.
        EXPECT_EQ(users->GetSubscriptionSaleEligibleForReward(), c.credited);
        users->SetSubscriptionSaleEligibleForReward(false);
        EXPECT_FALSE(record->UpdateCustomSubscription());

        // Balance and baseline are held against the same text. A difference between them would be
        // sent as a credit or debit for a reward that the server has settled.
        EXPECT_EQ(std::to_string(record->GetCoins()), c.coins);
        EXPECT_EQ(Baseline("coins"), c.coins);
        EXPECT_EQ(Baseline("paidCoins"), c.paidCoins);
        EXPECT_EQ(Offsets(), std::vector<std::string>{});
        EXPECT_EQ(Events(), c.events);
    }
}

// A machine already in the list is not added again and asks for no save; a new one is appended and
// asks for one. An empty name counts as not completed.
TEST_F(WLUserDataOperationsTest, FirstUseBonusListsEachMachineOnceWithOneSave) {
    Load(
        "{\"firstName\":\"Ann\",\"blobVersion\":2,\"completedFUEBonus\":false,\"machineFUEBonusShown\":["
        "\"s1\"]}");
    EXPECT_TRUE(record->IsMachineFUECompleted("s1"));
    EXPECT_FALSE(record->IsMachineFUECompleted("s2"));
    EXPECT_FALSE(record->IsMachineFUECompleted(""));
    // The save request is what counts; with the record not live the manager sends nothing.
    record->Reiniting();

    struct Step {
        const char* machine;
        bool saves;
        const char* list;
    };
    // The steps build on one another: "s2" saves the first time and does not the second, because
    // the list already holds it by then.
    const Step steps[] = {
        {"s1", false, "[\"s1\"]"},
        {"s2", true, "[\"s1\",\"s2\"]"},
        {"s2", false, "[\"s1\",\"s2\"]"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.machine);
        // A new capture for each step, so a save logged by the step before is not taken for this
        // one's.
        engine::hosttest::LogCapture log;
        record->MachineFUEBonusTriggered(step.machine);
        EXPECT_EQ(log.contains("[KSUserDataManager] SaveModifiedUserData"), step.saves);
        engine::Dictionary* written = engine::Dictionary::create();
        // Writes the record out as a save would, which shows the list that the server would
        // receive.
        record->SetUserDataDictionary(written);
        EXPECT_EQ(ZBRJSONParser::GetJsonString(written->objectForKey("machineFUEBonusShown")), step.list);
        EXPECT_EQ(ZBRJSONParser::GetJsonString(written->objectForKey("completedFUEBonus")), "true");
    }
    EXPECT_TRUE(record->IsMachineFUECompleted("s2"));
}

// The blob has no machineFUEBonusShown key at all, and the lookup has to answer false for that
// too.
TEST_F(WLUserDataOperationsTest, AnEmptyFirstUseListHoldsNoMachine) {
    Load("{\"firstName\":\"Ann\",\"blobVersion\":2}");
    EXPECT_FALSE(record->IsMachineFUECompleted("s1"));
}

// ---- The user-data manager's server calls ------------------------------------------------------

constexpr const char* kBlob = "Lorvane_1000001";

// Runs the calls against the local test server. A test scripts the next answer where it needs one,
// makes the call, and uses Deliver() to let the answer reach the record. ParamsOf() then gives the
// requests of a method that the server received, counted from the start of the test and not since
// the last look.
class WLUserDataServerCallsThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
        // The outbox holds calls back until it knows the player they belong to, so it gets the
        // same id as the user-data manager.
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        record = new WLUserData();
        Users()->setKSUserObject(record);
        // The manager keeps the record from here on, so the reference from `new` is given up and
        // `record` is a borrowed pointer.
        record->release();
    }
    // The player as the server keeps it, loaded and live.
    void LoadPlayer(const Json::Value& playerRecord) {
        Json::Value action;
        action["player_record"] = playerRecord;
        ScriptNext("User.getData", action);
        Users()->GetUserDataFromServer();
        // The answer has to arrive before InitUserData(), because it is what fills the record.
        Deliver();
        record->InitUserData();
    }
    // Has the same coins, XP and energy as kPlayer, but no paid totals.
    static Json::Value Player() {
        Json::Value player;
        player["firstName"] = "Ann";
        player["blobVersion"] = 2;
        player["coins"] = 1000;
        player["xp"] = 300;
        player["energy"] = 50;
        return player;
    }

    // Takes the record as an argument, so a test that swaps in the product's record can name the
    // one it means.
    static std::string Baseline(WLUserData* of, const char* key) {
        return ZBRJSONParser::GetJsonString(of->getParameters()->objectForKey(key));
    }

    WLUserData* record = nullptr;
};

// A claim is sent when the pending mark reads as a number above zero, whether stored as a number
// or as text. Zero, a negative number and a dictionary all count as nothing pending.
TEST_F(WLUserDataServerCallsThreads, ReimbursementIsClaimedOnlyWhenPendingAndCreditedAsSyncedEnergy) {
    struct Case {
        const char* name;
        const char* pending;  // the baseline's "reimbursement" (JSON), null: none
        bool claims;
        int64_t energy;
    };
    const Case cases[] = {
        {"none pending", nullptr, false, 50},
        {"zero", "0", false, 50},
        {"negative", "-3", false, 50},
        {"not a number but a dictionary", "{\"a\":1}", false, 50},
        {"one", "1", true, 300},
        {"as text", "\"2\"", true, 300},
    };
    LoadPlayer(Player());
    // Requests add up on the server across the cases, so the expected total is carried along with
    // them.
    size_t claims = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->InitWithDictionary(Parse("{\"firstName\":\"Ann\",\"blobVersion\":2,\"energy\":50}"));
        // A mark left by the case before must not decide this one.
        record->getParameters()->removeObjectForKey("reimbursement");
        if (c.pending)
            record->UpdateParameterDict(Parse(std::string("{\"reimbursement\":") + c.pending + "}"));
        Json::Value grant;
        // The credit comes from the server's answer and not from the pending mark: marks of 1 and
        // "2" both lead to 50 + 250 = 300 energy.
        grant["offset"] = 250;
        // Scripted just where a claim is expected. An answer that nobody fetched would wait and be
        // used by a later case.
        if (c.claims) ScriptNext("User.addReimbursement", grant);

        EXPECT_EQ(record->ShowReimbersment(), c.claims);
        Deliver();

        if (c.claims) ++claims;
        EXPECT_EQ(ParamsOf("User.addReimbursement").size(), claims);
        EXPECT_EQ(record->GetSecondaryCurrency(), c.energy);
        EXPECT_EQ(record->GetOffsetKSUserDataDictionary()->count(), 0u)
            << "the credit is the server's already";
        if (c.claims) {
            EXPECT_FALSE(record->ShowReimbersment()) << "claimed: the pending mark is down";
        }
    }
}

// The device shows what the server answers: three Daub less one is 2, and the untouched Wild stays
// at 1, so the count is 3. The answer names no paid counts and no screen is set, which makes the
// event a free sink with an empty place.
TEST_F(WLUserDataServerCallsThreads, PowerUpSinkAnswerReplacesTheCountsAndIsReported) {
    kestova::KSGameDataManager::GetInstance()->setGameData(
        Parse("{\"powerups\":[{\"id\":\"powerItem1\",\"analyticsID\":\"Daub\"},"
              "{\"id\":\"powerItem2\",\"analyticsID\":\"Wild\"}]}"));
    Json::Value player = Player();
    player["powerUps"]["powerItem1"] = 3;
    player["powerUps"]["powerItem2"] = 1;
    LoadPlayer(player);
    // Drops the events that the loading may have made, so that the sink's is the one compared.
    zbrtest::RestartAnalytics();

    record->UpdatePowerup(Parse("{\"powerItem1\":1}"));
    Deliver();

    ASSERT_EQ(ParamsOf("User.sinkPowerups").size(), 1u);
    EXPECT_EQ(record->GetUserPowerUpCount(), 3);
    EXPECT_EQ(ZBRJSONParser::GetJsonString(record->getParameters()->objectForKey("powerUps")),
              "{\"powerItem1\":2,\"powerItem2\":1}");
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"economy|free_sink_tertiary|powerup_activated||"
                                        "{\\\"Daub\\\":1}|1000|300|50|{\\\"Daub\\\":2,\\\"Wild\\\":1}"}));
    EXPECT_EQ(record->GetOffsetKSUserDataDictionary()->count(), 0u);
}

// Power-ups go into several sinks during a game, each answered on its own, and
// a full save may go out between two answers. The first answer's counts are
// the server's: a save that sent them back would write them over what the
// second sink has taken off since, and the spent power-up would be back.
TEST_F(WLUserDataServerCallsThreads, AFullSaveBetweenTwoSinkAnswersLeavesTheServersCounts) {
    // The product's record is needed because power-up counts are among the fields of its full
    // save. The manager lets go of the fixture's first record when this one is installed, so
    // `record` must be pointed at the new one before it is used again.
    auto* product = new lvb::LVBUserData();
    Users()->setKSUserObject(product);
    product->release();
    record = product;
    Json::Value player = Player();
    player["blobVersion"] = 68;
    player["powerUps"]["powerItem1"] = 3;
    LoadPlayer(player);
    // Loading may already have sent a full save, so the test counts from here and not from zero.
    const size_t savesBefore = ParamsOf("User.setData").size();

    record->UpdatePowerup(Parse("{\"powerItem1\":1}"));
    Deliver();
    // The second sink is taken off on the server; its answer waits in the queue.
    record->UpdatePowerup(Parse("{\"powerItem1\":1}"));
    // Waits until the exchange with the server is over without handing the answer on. The server
    // now holds 1 while the device still shows 2, which is the gap this test is about; calling
    // Deliver() here would close it.
    ASSERT_TRUE(
        zbrtest::WaitFor([] { return zobrin::JSONRPCClient::GetInstance()->GetPendingCallCount() == 0; }));
    // Adding a machine that is not yet in the list is a simple way to ask for a full save.
    record->MachineFUEBonusTriggered("s1");
    Deliver();

    const std::vector<Json::Value> saves = ParamsOf("User.setData");
    ASSERT_EQ(saves.size(), savesBefore + 1);
    // The whole request is searched, so the counts may not appear under any key that starts with
    // "powerUps". A save holding the device's 2 would overwrite the server's 1.
    EXPECT_EQ(saves.back().toStyledString().find("powerUps"), std::string::npos);
    EXPECT_EQ(Baseline(record, "powerUps"), "{\"powerItem1\":1}");

    // What the server keeps, read afresh.
    Users()->GetUserDataFromServer();
    Deliver();
    EXPECT_EQ(Baseline(record, "powerUps"), "{\"powerItem1\":1}");
}

}  // namespace

// A read that moves the baseline moves every field the device did not change
// with it, so the next full save carries only what the device changed.
TEST_F(WLUserDataOperationsTest, ServerValuesReachEveryFieldTheDeviceDidNotChange) {
    struct Case {
        const char* name;
        std::function<void(WLUserData*)> deviceChange;
        const char* server;
        // The full save's keys afterwards, and the live power-ups.
        std::vector<std::string> saved;
        const char* livePowerUps;
        long long level;
    };
    // For power-ups the device's difference from the old baseline is added to the server's new
    // count. An item used up goes from 1 to 0, a difference of -1, so a server count of 4 becomes
    // 3 and not 0. An item the server does not list keeps the device's 2. Fields that are not
    // counts go one way or the other: the flag set on the device stays true, while the untouched
    // level takes the server's 7.
    const Case cases[] = {
        {"PowerUpsPaidOnTheServer",
         [](WLUserData*) {},
         R"({"powerUps":{"powerItem1":"3"},"level":4})",
         {},
         R"({"powerItem1":"3"})",
         4},
        {"DeviceCountKeptOnTop",
         [](WLUserData* r) {
             // Changes the live dictionary in place and leaves the baseline alone, as play on the
             // device would.
             r->GetPowerUps()->setObject(zobrin::ZBRString::createWithString("2"), "powerItem2");
         },
         R"({"powerUps":{"powerItem1":"3"}})",
         {"powerUps"},
         R"({"powerItem1":"3","powerItem2":"2"})",
         3},
        {"DeviceUseOfAPaidItem",
         [](WLUserData* r) {
             r->GetPowerUps()->setObject(zobrin::ZBRString::createWithString("0"), "powerItem1");
         },
         R"({"powerUps":{"powerItem1":"4"}})",
         {"powerUps"},
         R"({"powerItem1":"3"})",
         3},
        {"DeviceFlagKeptServerLevelTaken",
         [](WLUserData* r) { r->SetWelcomeBonusAwarded(true); },
         R"({"level":7,"welcomeBonusAwarded":false})",
         {"welcomeBonusAwarded"},
         R"({"powerItem1":"1"})",
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The product's record, a new one per case: the power-ups are among its fields.
        auto* product = new lvb::LVBUserData();
        kestova::KSGame::GetUserDataManager()->setKSUserObject(product);
        product->release();
        record = product;
        Load(R"({"firstName":"Ann","blobVersion":68,"coins":1000,"level":3,"powerUps":{"powerItem1":"1"}})");
        // The casino layer's record differs from the blob in a few defaults of its own already.
        std::set<std::string> before;
        // Notes the keys that differ before the device changes anything, so they can be left out
        // of the result. The check below makes sure that none of the tested keys is among them,
        // since it would then be hidden.
        for (const auto& entry : *record->GetModifiedKSUserDataDictionary()) before.insert(entry.key);
        ASSERT_EQ(before.count("powerUps") + before.count("level") + before.count("welcomeBonusAwarded"), 0u);
        c.deviceChange(record);
        // The new baseline is taken while the device's change is still pending, so the order of
        // this call and the one above is the point of the test.
        record->TakeServerValuesKeepingPending(Parse(c.server));
        std::vector<std::string> saved;
        for (const auto& entry : *record->GetModifiedKSUserDataDictionary())
            if (before.count(entry.key) == 0) saved.push_back(entry.key);
        EXPECT_EQ(saved, c.saved);
        // Without a device change the live counts must follow the server as well: powerItem1 goes
        // from "1" to "3". If it stayed at "1", the next full save would take away the two the
        // server added.
        EXPECT_TRUE(ZBRJSONParser::HasSameJsonString(record->GetPowerUps(), Parse(c.livePowerUps)))
            << ZBRJSONParser::GetJsonString(record->GetPowerUps());
        EXPECT_EQ(record->GetUserLevel(), c.level);
    }
}

// Balances of a record taken keeping what is pending (a machine's entry
// check, the read after an offset save) that do not read whole move nothing:
// the shown balance, its baseline and the offsets stay as they were.
TEST_F(WLUserDataOperationsTest, ServerBalancesThatDoNotReadWholeMoveNothing) {
    // Each text breaks the rule in its own way: an exponent, a fraction, trailing letters, one
    // more than the largest 64-bit number, and a leading space. Reading as far as the digits go
    // would turn "1e3" into 1 and "12abc" into 12, and the player would lose the rest.
    const struct {
        const char* key;
        const char* text;
        const char* baseline;  // the player's, kept
    } cases[] = {
        {"coins", "1e3", "1000"},   {"coins", "1000.5", "1000"},
        {"xp", "12abc", "300"},     {"energy", "9223372036854775808", "50"},
        {"paidCoins", " 40", "40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        Load(kPlayer);
        // A pending win makes a wrong read visible in two places: coins taken as 1 would show 1 +
        // 7 = 8 instead of 1007.
        record->AddCoins(7);
        // The server's dictionary holds just the one bad field, so the other balances are also
        // checked to stay when their keys are absent.
        engine::Dictionary* server = engine::Dictionary::create();
        server->setObject(zobrin::ZBRString::createWithString(c.text), c.key);
        record->TakeServerValuesKeepingPending(server);
        EXPECT_EQ(record->GetPrimaryCurrency(), 1007);
        EXPECT_EQ(record->GetSecondaryCurrency(), 50);
        EXPECT_EQ(record->GetXp(), 300);
        EXPECT_EQ(Baseline(c.key), c.baseline);
        EXPECT_EQ(Offsets(), std::vector<std::string>{"coins=7"});
    }
}
