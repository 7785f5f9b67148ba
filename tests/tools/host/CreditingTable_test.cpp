// Every crediting path the desktop host's run plays, under every fault on its
// call, end to end: the host binary as a child process against a local game
// server, killed and started again where the row says so. At the end the
// server's ledger shows the path's change exactly once and the balances the
// host shows equal the server's record.
//
// A path whose call is not sent through the outbox yet keeps its own resends
// (or none), so its rows are skipped with that reason; moving a path onto the
// outbox means setting its `onOutbox` below.
#include "support/CreditingRun.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zbrtest::CreditingCase;
using zbrtest::CreditingOutcome;

// The daily bonus is due for a player who joined three days ago and is
// migrated, with the daily bonus sheets in the game data (as ./run.sh
// --daily-bonus arranges it).
Json::Value DailyBonusDue() {
    std::ifstream in(std::string(ZBR_SOURCE_DIR) + "/tools/server/fixtures/daily_bonus_sheets.json");
    std::ostringstream sheets;
    sheets << in.rdbuf();
    const long long now = static_cast<long long>(std::time(nullptr));
    Json::Value rules(Json::arrayValue);
    Json::Value record;
    record["match"]["kvcall"] = "User.getData";
    record["times"] = -1;
    record["action"]["player_record"]["joiningDate"] = Json::Int64(now - 3 * 86400 - 60);
    record["action"]["player_record"]["ismigrated"] = 1;
    rules.append(record);
    Json::Value gameData;
    gameData["match"]["kvcall"] = "GameData.getGameData";
    gameData["times"] = -1;
    gameData["action"]["answer_merge"] = zbrtest::ParseJsonText(sheets.str());
    rules.append(gameData);
    return rules;
}

struct CreditingPath {
    const char* name;
    const char* method;
    // The holding the path changes, as the ledger names it.
    const char* holding;
    // Whether the path's call goes through the outbox.
    bool onOutbox;
    bool dailyBonus;
    // Why the host's run does not play the path yet; null when it does.
    const char* notPlayed = nullptr;
    // The method also has calls that change nothing (a status call): the
    // fault goes to the path's own calls, those the outbox sends.
    bool keyedCallsOnly = false;
};

const CreditingPath kPaths[] = {
    {"BingoReward", "User.saveBingoRewardsV1", "coins", true, false},
    {"SpinWheel", "User.saveSpinWheelRewards", "coins", true, false},
    {"CardSelect", "User.saveStatsInfo", "energy", true, false},
    {"PowerUp", "User.sinkPowerups", "powerUps.powerItem1", true, false},
    {"GiftCollect", "Gifting.collectGifts", "coins", true, false},
    {"DailyBonus", "User.getDailyBonusStatus", "dailyBonusPayouts", true, true},
    {"WelcomeBonus", "User.collectWelcomeBonusV1", "coins", true, false},
    // The product collects the hourly bonus as energy.
    {"HourlyBonus", "User.getHourlyBonusStatus", "energy", true, false, nullptr, true},
    {"OffsetSave", "User.setOffsetDataWithHashing", "coins", true, false},
};

struct CreditingFault {
    const char* name;
    const char* action;  // the scripted action on the call's first try
    CreditingCase::Kill kill;
    // How long the host goes on after its play (after the restart, if any).
    double settleSeconds = 20;
};

// The client gives a call 45 of its network seconds before it counts as timed
// out; the host runs with each of those seconds a quarter of a real one
// (11.25 s), the outbox's waits as they are. The late reply comes after the
// time-out, and the resend after the 2 s backoff.
const int kNetworkSecondMilliseconds = 250;
const CreditingFault kFaults[] = {
    {"RequestDropped", R"({"drop_request": true})", CreditingCase::Kill::None},
    {"ReplyLostAfterApply", R"({"drop": true})", CreditingCase::Kill::None},
    {"Status500", R"({"status": 500})", CreditingCase::Kill::None},
    {"Garbage", R"({"malformed": true})", CreditingCase::Kill::None},
    {"BadHash", R"({"bad_hash": true})", CreditingCase::Kill::None},
    {"JsonRpcError", R"({"rpc_error": {"code": -32000, "message": "Server busy."}})",
     CreditingCase::Kill::None},
    {"DelayPastTheTimeOut", R"({"delay_ms": 13250})", CreditingCase::Kill::None},
    {"KilledWhileWaiting", R"({"status": 500})", CreditingCase::Kill::WhileWaiting},
    // The server applies the held call after the kill, while the restarted host runs.
    {"KilledInFlight", R"({"delay_ms": 20000})", CreditingCase::Kill::InFlight, 40},
};

// Test names and failure messages name the rows, not their bytes.
void PrintTo(const CreditingPath& path, std::ostream* out) {
    *out << path.name;
}
void PrintTo(const CreditingFault& fault, std::ostream* out) {
    *out << fault.name;
}

CreditingCase CaseFor(const CreditingPath& path, const CreditingFault& fault) {
    CreditingCase crediting;
    crediting.method = path.method;
    crediting.fault = zbrtest::ParseJsonText(fault.action);
    crediting.kill = fault.kill;
    crediting.settleSeconds = fault.settleSeconds;
    crediting.networkSecondMilliseconds = kNetworkSecondMilliseconds;
    crediting.keyedCallsOnly = path.keyedCallsOnly;
    if (path.dailyBonus) {
        // The loading step asks for the bonus's status under the same method first.
        crediting.callsBeforeFault = 1;
        crediting.rulesAfterFirstStart = DailyBonusDue();
        crediting.forgetBeforeSecondStart = {"game_data_json_file.json"};
    }
    return crediting;
}

// The last lines of the host's output, for a failure's message; a sanitizer's
// report is given from its first line instead, which names what went wrong.
std::string Tail(const std::string& output) {
    const size_t keep = 6000;
    for (const char* report : {"WARNING: ThreadSanitizer", "ERROR: AddressSanitizer", "runtime error: "}) {
        const size_t found = output.find(report);
        if (found == std::string::npos) continue;
        const size_t line = output.rfind('\n', found);
        return output.substr(line == std::string::npos ? 0 : line + 1, 4 * keep);
    }
    return output.size() > keep ? output.substr(output.size() - keep) : output;
}

// What holds at the end of every case: the screen shows the server's record,
// nothing is negative, and no request key changed anything twice.
void ExpectSettled(const CreditingOutcome& outcome) {
    EXPECT_EQ(outcome.shownCoins, outcome.serverCoins);
    EXPECT_EQ(outcome.shownEnergy, outcome.serverEnergy);
    EXPECT_EQ(outcome.shownXp, outcome.serverXp);
    // Every other count the player owns, as the host's end line compares them.
    std::map<std::string, long long> shown = outcome.shownOwned;
    std::map<std::string, long long> server = outcome.serverOwned;
    for (const auto& count : server) shown.emplace(count.first, 0);
    for (const auto& count : shown) EXPECT_EQ(count.second, server[count.first]) << count.first;
    EXPECT_FALSE(shown.empty()) << "the host printed none of the other counts the player owns";
    EXPECT_GE(outcome.serverCoins, 0);
    EXPECT_GE(outcome.serverEnergy, 0);
    std::set<std::string> keys;
    for (const Json::Value& entry : outcome.ledger) {
        if (!entry["key"].isString()) continue;
        EXPECT_TRUE(keys.insert(entry["key"].asString()).second) << "key applied twice: " << entry["key"];
    }
}

class CreditingTable : public ::testing::TestWithParam<std::tuple<CreditingPath, CreditingFault>> {};

TEST_P(CreditingTable, TheLedgerShowsThePathsChangeOnceAndTheScreenTheServersRecord) {
    const CreditingPath& path = std::get<0>(GetParam());
    const CreditingFault& fault = std::get<1>(GetParam());
    if (path.notPlayed) GTEST_SKIP() << path.notPlayed;
    if (!path.onOutbox)
        GTEST_SKIP() << path.method << " is not sent through the outbox yet: without its resends a fault "
                     << "loses or doubles the change";
    zbrtest::CreditingRun run(ZBR_HOST_BINARY);
    const CreditingOutcome outcome = run.Play(CaseFor(path, fault));
    ASSERT_TRUE(outcome.played) << outcome.failure << "\n" << Tail(outcome.output);
    SCOPED_TRACE(Tail(outcome.output));
    EXPECT_EQ(outcome.LedgerEntries(path.method, path.holding), 1) << outcome.ledger;
    ExpectSettled(outcome);
}

std::string RowName(const ::testing::TestParamInfo<CreditingTable::ParamType>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryPathEveryFault, CreditingTable,
                         ::testing::Combine(::testing::ValuesIn(kPaths), ::testing::ValuesIn(kFaults)),
                         RowName);

// The same run without a fault: the harness itself plays, reads and compares,
// and the play as it stands ends with the server's balances on the screen.
TEST(CreditingRunWithoutFaults, EndsWithTheServersBalancesShownAndEachSaveCountedOnce) {
    zbrtest::CreditingRun run(ZBR_HOST_BINARY);
    CreditingCase crediting;
    crediting.method = "User.saveBingoRewardsV1";
    crediting.settleSeconds = 5;
    const CreditingOutcome outcome = run.Play(crediting);
    ASSERT_TRUE(outcome.played) << outcome.failure << "\n" << Tail(outcome.output);
    SCOPED_TRACE(Tail(outcome.output));
    EXPECT_EQ(outcome.callsReceived, 1);
    EXPECT_EQ(outcome.LedgerEntries("User.saveBingoRewardsV1", "coins"), 1) << outcome.ledger;
    EXPECT_GT(outcome.LedgerTotal("User.saveBingoRewardsV1", "coins"), 0);
    ExpectSettled(outcome);
}

// Two plays in a row on the same documents folder and server record, the
// second without a fresh start (./run.sh twice): the second ends with the
// server's balances shown, none negative, each round's reward counted once.
TEST(CreditingRunWithoutFaults, ASecondRunOnTheSameDataEndsWithTheServersBalancesNoneNegative) {
    zbrtest::CreditingRun run(ZBR_HOST_BINARY);
    CreditingCase crediting;
    crediting.method = "User.saveBingoRewardsV1";
    crediting.settleSeconds = 5;
    crediting.rulesAfterFirstStart = Json::Value(Json::arrayValue);
    const CreditingOutcome outcome = run.Play(crediting);
    ASSERT_TRUE(outcome.played) << outcome.failure << "\n" << Tail(outcome.output);
    SCOPED_TRACE(Tail(outcome.output));
    EXPECT_EQ(outcome.LedgerEntries("User.saveBingoRewardsV1", "coins"), 2) << outcome.ledger;
    ExpectSettled(outcome);
}

// The owned holdings of the server's record, compared field by field.
const char* const kOwnedFields[] = {"coins",     "paidCoins",     "energy",        "paidEnergy",
                                    "xp",        "level",         "levelXPOffset", "bingoWins",
                                    "powerUps_", "collectibles_", "souvenirs_"};

// The reward tutorial 2 pays (row 2 of the server's "tutorialConfig").
constexpr double kTutorialReward = 1500;

// The ledger's entries that changed coins by exactly the tutorial's reward
// through an offset save: the reward reaching the server.
int TutorialRewardEntries(const CreditingOutcome& outcome) {
    int entries = 0;
    for (const Json::Value& entry : outcome.ledger)
        if (entry["method"].asString() == "User.setOffsetDataWithHashing" &&
            entry["changes"]["coins"].isNumeric() && entry["changes"]["coins"].asDouble() == kTutorialReward)
            ++entries;
    return entries;
}

// The tutorial's reward, which no call of its own carries, reaches the
// server once with the record's regular save: in the run itself, and after
// a kill right after the reward, with the start that follows. The killed
// run ends with the same record as the one played through.
TEST(TutorialRewardCrediting, ReachesTheServerOnceAlsoAfterAKillRightAfterTheReward) {
    zbrtest::CreditingRun run(ZBR_HOST_BINARY);
    std::vector<CreditingOutcome> outcomes;
    for (const CreditingCase::Kill kill :
         {CreditingCase::Kill::None, CreditingCase::Kill::AfterTutorialReward}) {
        CreditingCase crediting;
        crediting.method = "User.setOffsetDataWithHashing";
        crediting.tutorial = true;
        crediting.kill = kill;
        crediting.settleSeconds = 10;
        outcomes.push_back(run.Play(crediting));
        const CreditingOutcome& outcome = outcomes.back();
        const char* row = kill == CreditingCase::Kill::None ? "played through" : "killed after the reward";
        ASSERT_TRUE(outcome.played) << row << ": " << outcome.failure << "\n" << Tail(outcome.output);
        SCOPED_TRACE(std::string(row) + "\n" + Tail(outcome.output));
        EXPECT_NE(outcome.output.find("tutorial 2: reward 1500 coins paid"), std::string::npos);
        EXPECT_EQ(TutorialRewardEntries(outcome), 1) << outcome.ledger;
        // Nothing the player owns taken back by a save of the record.
        for (const Json::Value& entry : outcome.ledger) {
            const std::string method = entry["method"].asString();
            if (method != "User.setData" && method != "User.setOffsetDataWithHashing") continue;
            for (const char* field : {"coins", "paidCoins", "energy", "paidEnergy", "xp"}) {
                if (entry["changes"][field].isNumeric()) {
                    EXPECT_GT(entry["changes"][field].asDouble(), 0) << entry;
                }
            }
        }
        ExpectSettled(outcome);
        EXPECT_NE(outcome.output.find(": the same"), std::string::npos);
    }
    ASSERT_EQ(outcomes.size(), 2u);
    for (const char* field : kOwnedFields)
        EXPECT_EQ(outcomes[1].record[field], outcomes[0].record[field]) << field;
}

}  // namespace

// The read of a returning player's record at the next start answers, correctly
// hashed, something that holds no record of the player: it is a failed read,
// asked again, and nothing the device sends takes the record's values back.
struct BadRead {
    const char* name;
    const char* result;  // the read's whole JSON-RPC result
};

const BadRead kBadReads[] = {
    {"EmptyObject", R"({})"},
    {"EmptyData", R"({"status": "200", "data": {}})"},
    {"NullData", R"({"status": "200", "data": null})"},
    {"ListData", R"({"status": "200", "data": []})"},
    {"Status500", R"({"status": "500"})"},
    {"Failed", R"({"status": "failed", "message": "db timeout"})"},
    {"Number", R"(12)"},
    {"Text", R"("no record")"},
    {"CoinsNotANumber",
     R"({"status": "200", "data": {"firstName": {"S": "Guest"}, "blobVersion": {"N": "68"},
        "coins": {"N": "lots"}}})"},
};

void PrintTo(const BadRead& read, std::ostream* out) {
    *out << read.name;
}

// The counts of the record that only the run's own keyed calls may change.
const char* const kRecordNumbers[] = {"coins", "energy", "xp", "paidCoins", "paidEnergy", "blobVersion"};

long long RecordNumber(const Json::Value& record, const char* name) {
    const Json::Value& item = record[name];
    return item.isObject() && item["N"].isString() ? std::strtoll(item["N"].asCString(), nullptr, 10) : 0;
}

// No full save changed a count of what the player owns downwards.
void ExpectNoFullSaveLowered(const CreditingOutcome& outcome) {
    for (const Json::Value& entry : outcome.ledger) {
        if (entry["method"].asString() != "User.setData") continue;
        for (const std::string& name : entry["changes"].getMemberNames())
            if (entry["changes"][name].isNumeric()) {
                EXPECT_GE(entry["changes"][name].asDouble(), 0)
                    << "a full save took back " << name << ": " << entry;
            }
    }
}

// Each count of the record is the first start's plus the ledger's changes since.
void ExpectCountsFollowTheLedger(const CreditingOutcome& outcome, size_t firstStartChanges) {
    const Json::Value& before = outcome.recordAfterFirstStart;
    ASSERT_TRUE(before.isObject()) << "no record after the first start";
    std::map<std::string, double> since;
    for (Json::ArrayIndex i = static_cast<Json::ArrayIndex>(firstStartChanges); i < outcome.ledger.size();
         ++i)
        for (const std::string& name : outcome.ledger[i]["changes"].getMemberNames())
            if (outcome.ledger[i]["changes"][name].isNumeric())
                since[name] += outcome.ledger[i]["changes"][name].asDouble();
    for (const char* name : kRecordNumbers)
        EXPECT_EQ(RecordNumber(outcome.record, name),
                  RecordNumber(before, name) + static_cast<long long>(since[name]))
            << name;
    const std::map<std::string, long long> owned = CreditingOutcome::OwnedCounts(before);
    for (const auto& count : CreditingOutcome::OwnedCounts(outcome.record)) {
        const auto was = owned.find(count.first);
        EXPECT_EQ(count.second,
                  (was == owned.end() ? 0 : was->second) + static_cast<long long>(since[count.first]))
            << count.first;
    }
}

// Neither, and the record is still the first start's player's.
void ExpectNothingTakenBack(const CreditingOutcome& outcome, size_t firstStartChanges) {
    ExpectNoFullSaveLowered(outcome);
    const Json::Value& before = outcome.recordAfterFirstStart;
    ASSERT_TRUE(before.isObject()) << "no record after the first start";
    EXPECT_EQ(outcome.record["firstName"], before["firstName"]);
    EXPECT_EQ(RecordNumber(outcome.record, "blobVersion"), RecordNumber(before, "blobVersion"));
    ExpectCountsFollowTheLedger(outcome, firstStartChanges);
}

// A run whose second start meets `action` on its record reads (`times` of
// them; -1: every one), after a reinstall or not.
CreditingOutcome PlayWithSecondStartReads(const Json::Value& action, int times, bool reinstall) {
    Json::Value rule;
    rule["match"]["kvcall"] = "User.getData";
    rule["action"] = action;
    rule["times"] = times;
    CreditingCase crediting;
    crediting.method = "User.getData";
    crediting.rulesAfterFirstStart = Json::Value(Json::arrayValue);
    crediting.rulesAfterFirstStart.append(rule);
    crediting.reinstallBeforeSecondStart = reinstall;
    crediting.settleSeconds = 5;
    zbrtest::CreditingRun run(ZBR_HOST_BINARY);
    return run.Play(crediting);
}

// The second start's first record read answers `read`: it is read again and
// nothing of the record is taken back.
void ExpectBadReadTakesNothingBack(const BadRead& read, bool reinstall) {
    Json::Value action;
    action["result_text"] = read.result;
    const CreditingOutcome outcome = PlayWithSecondStartReads(action, 1, reinstall);
    ASSERT_TRUE(outcome.played) << outcome.failure << "\n" << Tail(outcome.output);
    SCOPED_TRACE(Tail(outcome.output));
    // The record of the first start holds coins: a wipe would show.
    EXPECT_GT(RecordNumber(outcome.recordAfterFirstStart, "coins"), 0);
    // The second start's changes, told from the first start's ledger.
    ExpectNothingTakenBack(outcome, outcome.ledgerAfterFirstStart);
    ExpectSettled(outcome);
}

class ReturningPlayersBadRead : public ::testing::TestWithParam<BadRead> {};

TEST_P(ReturningPlayersBadRead, IsReadAgainAndNothingOfTheRecordIsTakenBack) {
    ExpectBadReadTakesNothingBack(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ReturningPlayersBadRead, ::testing::ValuesIn(kBadReads),
                         [](const ::testing::TestParamInfo<BadRead>& info) {
                             return std::string(info.param.name);
                         });

// The same after a reinstall (the documents folder gone, the account back
// from the device's ids): the device holds no note of the record, so an empty
// read is read again, and the record the second read holds is the player's.
const BadRead kReinstalledReads[] = {
    {"EmptyData", R"({"status": "200", "data": {}})"},
    {"Status500", R"({"status": "500"})"},
};

class ReinstalledPlayersBadRead : public ::testing::TestWithParam<BadRead> {};

TEST_P(ReinstalledPlayersBadRead, IsReadAgainAndNothingOfTheRecordIsTakenBack) {
    ExpectBadReadTakesNothingBack(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ReinstalledPlayersBadRead, ::testing::ValuesIn(kReinstalledReads),
                         [](const ::testing::TestParamInfo<BadRead>& info) {
                             return std::string(info.param.name);
                         });

// A record whose blob version is past 32 bits is the player's record, on a
// device that knows the player and on a reinstalled one: installed whole, never
// a new player's (saved over the record) nor a known player's empty one (the
// loading parked).
class WideBlobVersion : public ::testing::TestWithParam<bool> {};

TEST_P(WideBlobVersion, IsThePlayersRecord) {
    Json::Value action;
    action["player_record"]["blobVersion"] = Json::Int64(4294967296LL);
    const CreditingOutcome outcome = PlayWithSecondStartReads(action, -1, GetParam());
    ASSERT_TRUE(outcome.played) << outcome.failure << "\n" << Tail(outcome.output);
    SCOPED_TRACE(Tail(outcome.output));
    const Json::Value& before = outcome.recordAfterFirstStart;
    EXPECT_GT(RecordNumber(before, "coins"), 0);
    // The merge counts in the ledger as a change of the read's.
    EXPECT_EQ(RecordNumber(outcome.record, "blobVersion"), 4294967296LL);
    EXPECT_EQ(outcome.record["firstName"], before["firstName"]);
    ExpectNoFullSaveLowered(outcome);
    ExpectCountsFollowTheLedger(outcome, outcome.ledgerAfterFirstStart);
    ExpectSettled(outcome);
}

INSTANTIATE_TEST_SUITE_P(Devices, WideBlobVersion, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Reinstalled" : "Known");
                         });

// The welcome bonus is paid on the server and shown from the read after its
// confirmation; that read and the hourly bonus's both fail. The machine-entry
// refresh then takes the server's record, power-ups with the rest, and no full
// save writes the stale power-ups back.
struct FailedReads {
    const char* name;
    const char* first;
    const char* second;
};

const FailedReads kFailedReads[] = {
    {"TwoDropped", R"({"drop": true})", R"({"drop": true})"},
    {"Two500s", R"({"status": 500})", R"({"status": 500})"},
    {"DelayAndDrop", R"({"delay_ms": 12500})", R"({"drop": true})"},
};

void PrintTo(const FailedReads& reads, std::ostream* out) {
    *out << reads.name;
}

class WelcomeBonusAfterTwoFailedReads : public ::testing::TestWithParam<FailedReads> {};

TEST_P(WelcomeBonusAfterTwoFailedReads, KeepsThePowerUpsTheServerPaid) {
    // The loading's two reads (the second confirms the new player's empty
    // record) and the one after the new player's first save go through; the
    // welcome bonus's read and the hourly bonus's fail.
    CreditingCase crediting;
    crediting.method = "User.getData";
    crediting.networkSecondMilliseconds = kNetworkSecondMilliseconds;
    crediting.settleSeconds = 20;
    crediting.fault = zbrtest::ParseJsonText(GetParam().first);
    crediting.callsBeforeFault = 3;
    Json::Value second;
    second["match"]["kvcall"] = "User.getData";
    second["action"] = zbrtest::ParseJsonText(GetParam().second);
    second["times"] = 1;
    crediting.extraRules = Json::Value(Json::arrayValue);
    crediting.extraRules.append(second);
    zbrtest::CreditingRun run(ZBR_HOST_BINARY);
    const CreditingOutcome outcome = run.Play(crediting);
    ASSERT_TRUE(outcome.played) << outcome.failure << "\n" << Tail(outcome.output);
    SCOPED_TRACE(Tail(outcome.output));
    EXPECT_EQ(outcome.LedgerEntries("User.collectWelcomeBonusV1", "powerUps.powerItem1"), 1)
        << outcome.ledger;
    for (const Json::Value& entry : outcome.ledger)
        for (const std::string& name : entry["changes"].getMemberNames())
            if (name.rfind("powerUps.", 0) == 0 && entry["method"].asString() == "User.setData") {
                EXPECT_GE(entry["changes"][name].asDouble(), 0)
                    << "a full save took back " << name << ": " << entry;
            }
    EXPECT_GT(
        outcome.serverOwned.count("powerUps.powerItem1") ? outcome.serverOwned.at("powerUps.powerItem1") : 0,
        0);
    ExpectSettled(outcome);
}

INSTANTIATE_TEST_SUITE_P(EveryPair, WelcomeBonusAfterTwoFailedReads, ::testing::ValuesIn(kFailedReads),
                         [](const ::testing::TestParamInfo<FailedReads>& info) {
                             return std::string(info.param.name);
                         });
