// The user-data manager's full and offset saves: signatures, refused or lost answers, device details, and the
// offset saves, the bingo room's saves, the power-up sink and the daily bonus payout waiting in the outbox.
#include "analytics/KSInhouseErrorTracker.h"
#include "bingo/loader/BingoRoundSaves.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "game/user/WLUserData.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "rewards/dailybonus/DailyBonusPayout.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using kestova::KSUserDataManager;

constexpr const char* kBlob = "Lorvane_1000001";
constexpr const char* kText = "()Ljava/lang/String;";

// The casino record with a way to win coins, as a machine would.
class CoinRecord : public whitelabel::WLUserData {
public:
    void Win(long long coins) { m_coins += coins; }
    long long Coins() const { return m_coins; }
    // Counters that only full saves carry.
    void CountPurchaseAndSpin() {
        ++m_monetizationCount;
        ++m_cumulativeSpinsForFUE;
    }
};

class KSUserDataSavingThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        namespace control = jni::hosttest;
        control::registerAnswer(kUtilsClass, "GetDeviceModel", kText, jni::Value("Pixel Test"));
        control::registerAnswer(kUtilsClass, "GetCurrentNetworkInfo", kText, jni::Value("wifi"));
        control::registerAnswer(kUtilsClass, "GetTotalMemory", kText, jni::Value("4096"));
        control::registerAnswer(kUtilsClass, "GetFreeMemory", kText, jni::Value("1024"));
        Users()->SetBlobID(kBlob);
        // The player is known, as after the game's configuration: the outbox sends.
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        record = new CoinRecord();
        Users()->setKSUserObject(record);
        record->release();
        events.Listen(kestova::KSGameEvents::SaveModifiedDataCallCompleted);
        events.Listen(kestova::KSGameEvents::SaveOffsetDataCallCompleted);
    }

    // Moves the clock on, runs the timers and delivers the replies.
    void Advance(int seconds) {
        outboxKit.Advance(seconds);
        Deliver();
    }

    // A known player with coins (and energy, when given) on the server, loaded and live.
    void LoadPlayer(int coins, int energy = 0) {
        Json::Value action;
        action["player_record"]["firstName"] = "Ann";
        action["player_record"]["blobVersion"] = 1;
        action["player_record"]["coins"] = coins;
        if (energy != 0) action["player_record"]["energy"] = energy;
        ScriptNext("User.getData", action);
        Users()->GetUserDataFromServer();
        Deliver();
        record->InitUserData();
        ASSERT_EQ(record->Coins(), coins);
    }
    // The server's stored coins, as a fresh load reads them.
    std::string ServerCoins() {
        zbrtest::RecordingTarget* target = new zbrtest::RecordingTarget();
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "User.getData|check", kBlob,
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        Json::Value answer = zbrtest::ParseJsonText(target->lastJson());
        target->release();
        return answer["data"]["coins"]["N"].asString();
    }
    std::vector<std::string> Results(const char* name) {
        std::vector<std::string> results;
        for (const auto& delivery : events.deliveries())
            if (delivery.name == name) results.push_back(zbrtest::NotificationLog::TextOf(delivery));
        return results;
    }
    // A number of the record the server keeps, as it keeps it.
    std::string ServerNumber(const char* key) {
        return server.Kept("player")["records"][kBlob][key]["N"].asString();
    }
    size_t Sent(const std::string& method) { return ParamsOf(method).size(); }
    // The product's record loads the server's blob of version 1, which it
    // saves whole; then the outbox is let settle everything it holds.
    lvb::LVBUserData* LoadMigratedProductRecordAndSettle() {
        auto* product = new lvb::LVBUserData();
        Users()->setKSUserObject(product);
        product->release();
        const size_t wholeSaves = Sent("User.setData");
        Users()->GetUserDataFromServer();
        Deliver();
        product->InitUserData();
        Deliver();
        EXPECT_EQ(Sent("User.setData"), wholeSaves + 1) << "the blob of version 1 is saved whole";
        outboxKit.Drain([this] { Deliver(); });
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        return product;
    }
    void Script(const char* method, const char* member) {
        Json::Value action;
        action[member] = true;
        ScriptNext(method, action);
    }

    // A clock the test moves, for the outbox's resends.
    zbrtest::OutboxFaultKit outboxKit;
    CoinRecord* record = nullptr;
    zbrtest::NotificationLog events;
};

// Each method's changes of one number on the server's ledger, in order.
std::map<std::string, std::vector<double>> LedgerChanges(zbrtest::LocalGameServer& server, const char* name) {
    std::map<std::string, std::vector<double>> changes;
    for (const Json::Value& entry : server.Ledger(kBlob))
        if (entry["changes"].isMember(name))
            changes[entry["method"].asString()].push_back(entry["changes"][name].asDouble());
    return changes;
}

std::map<std::string, std::vector<double>> CoinChanges(zbrtest::LocalGameServer& server) {
    return LedgerChanges(server, "coins");
}

// ---- Offset saves ---------------------------------------------------------------------------------------

TEST_F(KSUserDataSavingThreads, OffsetSaveIsSignedAndTheAcceptedAmountJoinsTheBaseline) {
    LoadPlayer(1000);
    record->Win(50);
    Users()->SaveOffsetUserData();
    EXPECT_TRUE(Users()->getOffsetServerCallInProgress());
    Deliver();

    std::vector<Json::Value> sent = ParamsOf("User.setOffsetDataWithHashing");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), kBlob);
    // The blob travels signed: blob|time|digest.
    const std::string signedBlob = sent[0][1].asString();
    EXPECT_EQ(std::count(signedBlob.begin(), signedBlob.end(), '|') >= 2, true) << signedBlob;
    EXPECT_EQ(Results(kestova::KSGameEvents::SaveOffsetDataCallCompleted), std::vector<std::string>{"1"});
    EXPECT_FALSE(Users()->getOffsetServerCallInProgress());
    EXPECT_EQ(ServerCoins(), "1050");
    // Nothing is left to send.
    EXPECT_EQ(record->GetOffsetKSUserDataDictionary()->objectForKey("coins"), nullptr);
}

// Numbers of the record that do not read as their fields' kinds (2^32 in a
// 32-bit counter, which atoi read as 0; a fraction in a whole one) are not
// taken, and no save that follows writes a misread over the server's.
TEST_F(KSUserDataSavingThreads, NumbersThatDoNotReadAreNeverSavedOverTheServers) {
    Json::Value action;
    action["player_record"]["firstName"] = "Ann";
    action["player_record"]["blobVersion"] = 1;
    action["player_record"]["coins"] = 1000;
    action["player_record"]["monetization_count"] = Json::Int64(4294967296LL);
    action["player_record"]["cumulativeSpinsForFUE"] = 12.5;
    ScriptNext("User.getData", action);
    Users()->GetUserDataFromServer();
    Deliver();
    record->InitUserData();
    ASSERT_EQ(ServerNumber("monetization_count"), "4294967296");
    ASSERT_EQ(ServerNumber("cumulativeSpinsForFUE"), "12.5");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "after the first read" : "after a refresh");
        record->Win(25);
        record->CountPurchaseAndSpin();
        Users()->SaveModifiedUserData();
        outboxKit.Drain([this] { Deliver(); });
        Deliver();
        EXPECT_EQ(ServerNumber("coins"), std::to_string(1000 + 25 * (round + 1)));
        EXPECT_EQ(ServerNumber("monetization_count"), "4294967296");
        EXPECT_EQ(ServerNumber("cumulativeSpinsForFUE"), "12.5");
        for (const Json::Value& save : ParamsOf("User.setData")) {
            EXPECT_FALSE(save[1].isMember("monetization_count")) << save[1];
            EXPECT_FALSE(save[1].isMember("cumulativeSpinsForFUE")) << save[1];
        }
        Users()->UserDataRefreshServer(std::string());
        Deliver();
    }
    EXPECT_EQ(CoinChanges(server)["User.setOffsetDataWithHashing"], (std::vector<double>{25, 25}));
}

// A read while an offset save waits shows the waiting amounts on top of the
// server's: on top of a balance that does not read whole they would make a
// number of the part that reads ("1e+20" as 1).
TEST_F(KSUserDataSavingThreads, WaitingAmountsAreNotAddedToABalanceThatDoesNotRead) {
    LoadPlayer(1000);
    record->Win(50);
    Script("User.setOffsetDataWithHashing", "drop");
    Users()->SaveOffsetUserData();
    Deliver();
    ASSERT_TRUE(Users()->getOffsetServerCallInProgress());
    Json::Value odd;
    odd["player_record"]["coins"] = 1e20;
    ScriptNext("User.getData", odd);
    Users()->UserDataRefreshServer(std::string());
    Deliver();
    ASSERT_EQ(ServerNumber("coins"), "1e+20");
    EXPECT_EQ(record->Coins(), 1050);
    for (int i = 0; i < 30 && Users()->getOffsetServerCallInProgress(); ++i) Advance(1);
    ASSERT_FALSE(Users()->getOffsetServerCallInProgress());
    Users()->SaveModifiedUserData();
    outboxKit.Drain([this] { Deliver(); });
    EXPECT_EQ(record->Coins(), 1050);
    EXPECT_EQ(ServerNumber("coins"), "1e+20") << "no save wrote a misread over it";
    EXPECT_EQ(CoinChanges(server)["User.setOffsetDataWithHashing"], std::vector<double>{50});
}

TEST_F(KSUserDataSavingThreads, ARefusedOffsetSaveShowsTheServersRecordAndIsNotSentAgain) {
    const struct {
        const char* what;
        const char* action;  // the scripted answer (JSON)
    } refusals[] = {
        {"a hash the server does not accept", R"({"refuse_offset":true})"},
        {"an answer {\"status\": \"failed\"}", R"({"result":{"status":"failed"}})"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const size_t noticesBefore = Results(kestova::KSGameEvents::SaveOffsetDataCallCompleted).size();
        zbrtest::ClearErrorReports();
        LoadPlayer(1000);
        record->Win(50);
        ScriptNext("User.setOffsetDataWithHashing", zbrtest::ParseJsonText(refusal.action));
        const size_t sentBefore = Sent("User.setOffsetDataWithHashing");
        const size_t loadsBefore = Sent("User.getData");
        Users()->SaveOffsetUserData();
        record->Win(7);  // not saved yet when the refusal comes
        Deliver();
        Deliver();
        const std::vector<std::string> notices = Results(kestova::KSGameEvents::SaveOffsetDataCallCompleted);
        EXPECT_EQ(std::vector<std::string>(notices.begin() + noticesBefore, notices.end()),
                  std::vector<std::string>{"0"});
        EXPECT_FALSE(Users()->getOffsetServerCallInProgress());
        // The 50 were never counted: the record is read again and shows the
        // server's, with the 7 the player has won since.
        EXPECT_EQ(Sent("User.getData"), loadsBefore + 1);
        EXPECT_EQ(record->Coins(), 1007);
        EXPECT_EQ(ServerCoins(), "1000");
        auto reports = zbrtest::QueuedErrorReports();
        EXPECT_TRUE(std::any_of(reports.begin(), reports.end(),
                                [](const auto& r) { return r.tag == "Save Offset Data Failed"; }));

        // More coins meanwhile: the next save sends only what was not refused.
        record->Win(25);
        Users()->SaveOffsetUserData();
        Deliver();
        Advance(30);
        EXPECT_EQ(Sent("User.setOffsetDataWithHashing"), sentBefore + 2)
            << "the refused save is not sent again";
        EXPECT_EQ(ServerCoins(), "1032");
        EXPECT_EQ(record->Coins(), 1032);
    }
}

// A refused offset save whose record read after it fails: the refused
// amount is no longer shown (it is never sent), and the next save carries
// only what the player did since.
TEST_F(KSUserDataSavingThreads, ARefusedOffsetSaveIsNotShownWhenTheRecordReadAfterItFails) {
    const struct {
        const char* what;
        int serverCoins;     // what the server holds when the device plays
        long long played;    // the change the refused save carries
        const char* action;  // the scripted answer of the save (JSON); null: the server's own refusal
    } refusals[] = {
        {"a hash the server does not accept", 1000, 50, R"({"refuse_offset":true})"},
        // Another device spent coins: the server refuses the debit itself.
        {"a wager beyond the server's coins", 100, -500, nullptr},
    };
    const zbrtest::OutboxFaultKit::Fault readFaults[] = {
        {"HTTP 500", R"({"status":500})"},
        {"a time-out", R"({"delay_ms":1500})"},
        {"the request dropped", R"({"drop_request":true})"},
        {"the reply lost", R"({"drop":true})"},
        {"a JSON-RPC error", R"({"rpc_error":{"code":-32000,"message":"Server error."}})"},
    };
    for (const auto& refusal : refusals) {
        for (const auto& readFault : readFaults) {
            SCOPED_TRACE(std::string(refusal.what) + ", the record read: " + readFault.what);
            ASSERT_TRUE(server.Reset());
            LoadPlayer(1000);
            Json::Value behind;
            behind["player_record"]["coins"] = refusal.serverCoins;
            ScriptNext("User.getData", behind);
            ASSERT_EQ(ServerCoins(), std::to_string(refusal.serverCoins));
            record->Win(refusal.played);
            if (refusal.action)
                ScriptNext("User.setOffsetDataWithHashing", zbrtest::ParseJsonText(refusal.action));
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "User.getData", readFault));
            zbrtest::ClearErrorReports();
            Users()->SaveOffsetUserData();
            Deliver();
            ASSERT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty()) << "refused for good";
            EXPECT_EQ(Results(kestova::KSGameEvents::SaveOffsetDataCallCompleted).back(), "0");
            const auto reports = zbrtest::QueuedErrorReports();
            ASSERT_TRUE(std::any_of(reports.begin(), reports.end(), [](const auto& r) {
                return r.tag == "Offset Record Recheck Failed";
            })) << "the record read after the refusal failed";
            EXPECT_EQ(record->Coins(), 1000) << "the refused amount is not shown";
            EXPECT_EQ(ServerCoins(), std::to_string(refusal.serverCoins));

            record->Win(25);
            Users()->SaveOffsetUserData();
            outboxKit.Drain([this] { Deliver(); });
            EXPECT_EQ(record->Coins(), 1025) << "the refused amount does not come back";
            EXPECT_EQ(ServerCoins(), std::to_string(refusal.serverCoins + 25));
            EXPECT_EQ(CoinChanges(server)["User.setOffsetDataWithHashing"], std::vector<double>{25})
                << "only what was not refused reached the record";
            // A later read shows the server's record (another device's spending included).
            Users()->UserDataRefreshServer("");
            Deliver();
            EXPECT_EQ(record->Coins(), refusal.serverCoins + 25);
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(readFault);
        }
    }
}

// An offset save with energy, made before a purchase began, is refused while
// the purchase is in progress, and the record is read again. Energy stays out
// of the saves until the purchase ends; after it, the next save carries only
// what the player did since: neither the refused energy nor the server's own
// changes (the purchase's energy, another device's spending) are sent, and a
// later read shows the purchase's energy once.
TEST_F(KSUserDataSavingThreads, EnergyRefusedDuringAPurchaseIsNotSentWhenItEnds) {
    const struct {
        const char* what;
        int serverEnergy;    // what the server holds when the device plays
        long long played;    // the energy change the refused save carries
        const char* action;  // the scripted answer of the save (JSON); null: the server's own refusal
    } refusals[] = {
        {"a hash the server does not accept", 20, 10, R"({"refuse_offset":true})"},
        // Another device spent energy: the server refuses the debit itself.
        {"a spend beyond the server's energy", 5, -10, nullptr},
    };
    const struct {
        const char* what;
        int credited;  // the energy the server's validation credits before the read
    } purchases[] = {
        {"the purchase validated", 100},
        {"the validation failed", 0},
    };
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    for (const auto& refusal : refusals) {
        for (const auto& purchase : purchases) {
            SCOPED_TRACE(std::string(refusal.what) + ", " + purchase.what);
            ASSERT_TRUE(server.Reset());
            LoadPlayer(1000, 20);
            ASSERT_EQ(record->GetSecondaryCurrency(), 20);
            if (refusal.serverEnergy != 20) {
                Json::Value behind;
                behind["player_record"]["energy"] = refusal.serverEnergy;
                ScriptNext("User.getData", behind);
                ServerCoins();
            }
            record->AddEnergy(refusal.played);
            if (refusal.action)
                ScriptNext("User.setOffsetDataWithHashing", zbrtest::ParseJsonText(refusal.action));
            Users()->SaveOffsetUserData();
            hub->setPurchaseInProgress(true);
            if (purchase.credited != 0) {
                Json::Value validated;
                validated["player_record"]["energy"] = refusal.serverEnergy + purchase.credited;
                ScriptNext("User.getData", validated);
            }
            Deliver();
            Deliver();
            ASSERT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty()) << "refused for good";
            ASSERT_EQ(Results(kestova::KSGameEvents::SaveOffsetDataCallCompleted).back(), "0");
            if (purchase.credited != 0)
                hub->PurchaseSuccess(engine::Dictionary::create());
            else
                hub->setPurchaseInProgress(false);

            record->AddEnergy(3);
            Users()->SaveOffsetUserData();
            outboxKit.Drain([this] { Deliver(); });
            const long long held = refusal.serverEnergy + purchase.credited + 3;
            EXPECT_EQ(LedgerChanges(server, "energy")["User.setOffsetDataWithHashing"],
                      std::vector<double>{3})
                << "only what was played after the purchase reached the record";
            EXPECT_EQ(server.LedgerTotal(kBlob, "energy"), held);
            Users()->UserDataRefreshServer("");
            Deliver();
            EXPECT_EQ(record->GetSecondaryCurrency(), held);
        }
    }
    hub->setPurchaseInProgress(false);
}

TEST_F(KSUserDataSavingThreads, OffsetSaveWhoseAnswerIsLostIsSentAgainAndCountedOnce) {
    LoadPlayer(1000);
    record->Win(50);
    // The server counts the amount, then the connection drops.
    Script("User.setOffsetDataWithHashing", "drop");
    Users()->SaveOffsetUserData();
    Deliver();
    EXPECT_EQ(Results(kestova::KSGameEvents::SaveOffsetDataCallCompleted), std::vector<std::string>{"0"})
        << "whoever waits for the save goes on";
    EXPECT_TRUE(Users()->getOffsetServerCallInProgress()) << "the save waits for its resend";
    EXPECT_EQ(ServerCoins(), "1050");

    // A save meanwhile has nothing new to send: the 50 count as sent.
    Users()->SaveOffsetUserData();
    Deliver();
    EXPECT_EQ(Sent("User.setOffsetDataWithHashing"), 1u);
    Advance(2);
    // A loaded machine may hand the resend's answer over a little later.
    for (int i = 0; i < 30 && Users()->getOffsetServerCallInProgress(); ++i) Advance(1);
    EXPECT_EQ(Sent("User.setOffsetDataWithHashing"), 2u);
    EXPECT_FALSE(Users()->getOffsetServerCallInProgress());
    EXPECT_EQ(Results(kestova::KSGameEvents::SaveOffsetDataCallCompleted),
              (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(ServerCoins(), "1050");
    EXPECT_EQ(record->Coins(), 1050);
    record->Win(5);
    Users()->SaveOffsetUserData();
    Deliver();
    EXPECT_EQ(ServerCoins(), "1055");
}

// The test's record installed as the hub's, which the machine catalogue
// reads, until the end of the scope.
struct HubRecord {
    explicit HubRecord(kestova::KSUserData* record) {
        record->retain();
        kestova::KSGame::SetUserData(record);
    }
    ~HubRecord() { kestova::KSGame::SetUserData(nullptr); }
};

// A rewarded ad's 50 coins go in an offset save whose first try does not
// settle; meanwhile the record is read again (or the host restarts and loads
// it). The 50 reach the server once, are shown once, and no later offset
// save sends them again or takes them back.
TEST_F(KSUserDataSavingThreads, ARecordReadWhileAnOffsetSaveWaitsShowsItsAmountsOnceAndSendsThemOnce) {
    HubRecord hubRecord(record);
    const struct {
        const char* what;
        std::function<void()> read;
    } reads[] = {
        {"no read", [] {}},
        {"a record refresh", [this] { Users()->UserDataRefreshServer(""); }},
        {"a machine-entry refresh",
         [] { kestova::KSMachineManager::GetInstance()->HandleMachineEntryRefresh(); }},
    };
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        for (const auto& read : reads) {
            const std::string what = std::string(fault.what) + ", " + read.what;
            SCOPED_TRACE(what);
            ASSERT_TRUE(server.Reset());
            LoadPlayer(1000);
            record->Win(50);
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "User.setOffsetDataWithHashing", fault));
            zbrtest::OutboxFaultKit::Send(fault, [this] { Users()->SaveOffsetUserData(); });
            Deliver();
            if (fault.restart) {
                zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
                // The restarted host loads the record, the waiting 50 on top.
                Users()->GetUserDataFromServer();
                Deliver();
                EXPECT_EQ(record->Coins(), 1050);
            }
            read.read();
            Deliver();
            outboxKit.Drain([this] { Deliver(); });
            EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
            EXPECT_EQ(ServerCoins(), "1050");
            EXPECT_EQ(record->Coins(), 1050) << "the server's record shown";

            record->Win(5);
            Users()->SaveOffsetUserData();
            outboxKit.Drain([this] { Deliver(); });
            EXPECT_EQ(ServerCoins(), "1055");
            EXPECT_EQ(record->Coins(), 1055);
            EXPECT_EQ(CoinChanges(server)["User.setOffsetDataWithHashing"], (std::vector<double>{50, 5}));
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        }
    }
}

// A win of 50 goes in an offset save whose first try does not settle (or the
// host restarts while it waits); then the product's record loads a blob of an
// older version, whose migration saves the whole record, balances as totals.
// The load shows the waiting 50 on top of the server's coins, but the total
// stored must not hold them: the outbox's resend adds them, and a repeat of a
// try the server applied adds nothing.
TEST_F(KSUserDataSavingThreads, AMigratedRecordsWholeSaveLeavesAWaitingOffsetToTheOutbox) {
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        record = new CoinRecord();
        Users()->setKSUserObject(record);
        record->release();
        LoadPlayer(1000);
        record->Win(50);
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "User.setOffsetDataWithHashing", fault));
        zbrtest::OutboxFaultKit::Send(fault, [this] { Users()->SaveOffsetUserData(); });
        Deliver();
        if (fault.restart) zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);

        lvb::LVBUserData* product = nullptr;
        ASSERT_NO_FATAL_FAILURE(product = LoadMigratedProductRecordAndSettle());
        const Json::Value stored = server.Kept("player")["records"][kBlob];
        EXPECT_EQ(stored["blobVersion"]["N"].asString(), "68");
        EXPECT_EQ(stored["coins"]["N"].asString(), "1050");
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 1050);
        EXPECT_EQ(product->GetPrimaryCurrency(), 1050) << "the server's coins shown";
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
}

// A bingo round's, a spin's, a card purchase's or a power-up sink's save
// waits in the outbox (or the host restarts with it waiting) while the
// product's record loads a blob of an older version and saves it whole. The
// whole record's totals are the server's as read, which holds none of the
// waiting amounts (a read adds only waiting offset saves), so the server
// stores what it already had and the resend adds each amount once.
TEST_F(KSUserDataSavingThreads, AMigratedRecordsWholeSaveAndAWaitingRoundOrSinkSaveCountEachAmountOnce) {
    const struct {
        const char* what;
        const char* method;
        std::function<void()> make;
        std::map<std::string, double> held;  // on the server's ledger afterwards
    } saves[] = {
        {"a round's rewards",
         "User.saveBingoRewardsV1",
         [] {
             lvb::BingoRoundSaves::GetInstance()->AddRewardSave(
                 R"({"coinsOffset":70,"energyOffset":4,"XpOffset":20,"CollectiblesOffset":[],)"
                 R"("PowerupsOffset":{"p1":1},"cardCount":1,"bingoWins":1,"roomId":"r1","level":1,)"
                 R"("levelXPOffset":0,"currentXP":20,"levelFactor":0,"levelBonus":0,"levelBonusPowerups":0})");
         },
         {{"coins", 1070}, {"energy", 54}, {"xp", 20}, {"powerUps.p1", 4}}},
        {"a spin's rewards",
         "User.saveSpinWheelRewards",
         [] {
             lvb::BingoRoundSaves::GetInstance()->SendSpinWheelSave(
                 R"({"coinsOffset":70,"energyOffset":4,"xpOffset":0,"powerupsOffset":{"p1":1}})");
         },
         {{"coins", 1070}, {"energy", 54}, {"xp", 0}, {"powerUps.p1", 4}}},
        {"a card purchase",
         "User.saveStatsInfo",
         [] {
             lvb::BingoRoundSaves::GetInstance()->SendStatsSave(
                 R"({"cardCount":1,"roomId":"r1","cardCostToDeductInTutorial":5,"enabled":"false"})");
         },
         {{"coins", 1000}, {"energy", 45}, {"powerUps.p1", 3}}},
        {"a power-up sink",
         "User.sinkPowerups",
         [this] {
             engine::Dictionary* spent = engine::Dictionary::create();
             spent->setObject(zobrin::ZBRString::createWithInt(1), "p1");
             Users()->UpdatePowerup(spent);
         },
         {{"coins", 1000}, {"energy", 50}, {"powerUps.p1", 2}}},
    };
    for (const auto& save : saves) {
        for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
            const std::string what = std::string(save.what) + ", " + fault.what;
            SCOPED_TRACE(what);
            ASSERT_TRUE(server.Reset());
            Json::Value action;
            action["player_record"]["firstName"] = "Ann";
            action["player_record"]["blobVersion"] = 1;
            action["player_record"]["coins"] = 1000;
            action["player_record"]["energy"] = 50;
            action["player_record"]["powerUps"]["p1"] = 3;
            ScriptNext("User.getData", action);
            record = new CoinRecord();
            Users()->setKSUserObject(record);
            record->release();
            Users()->GetUserDataFromServer();
            Deliver();
            record->InitUserData();
            ASSERT_EQ(record->Coins(), 1000);
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, save.method, fault));
            zbrtest::OutboxFaultKit::Send(fault, save.make);
            Deliver();
            if (fault.restart) zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);

            lvb::LVBUserData* product = nullptr;
            ASSERT_NO_FATAL_FAILURE(product = LoadMigratedProductRecordAndSettle());
            const Json::Value stored = server.Kept("player")["records"][kBlob];
            EXPECT_EQ(stored["blobVersion"]["N"].asString(), "68");
            for (const auto& held : save.held)
                EXPECT_EQ(server.LedgerTotal(kBlob, held.first), held.second) << held.first;
            for (const char* balance : {"coins", "energy"})
                EXPECT_EQ(stored[balance]["N"].asString(),
                          std::to_string(static_cast<int>(save.held.at(balance))))
                    << balance;
            EXPECT_EQ(product->GetPrimaryCurrency(), save.held.at("coins")) << "the server's coins shown";
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        }
    }
}

// A load the server read before an offset save was applied and answered
// after the outbox settled that save: the record it brings predates the save
// and no longer has it waiting, so a refresh follows and the save's amounts
// are shown.
TEST_F(KSUserDataSavingThreads, ALoadAnsweredAfterAnOffsetSaveSettledIsFollowedByARefresh) {
    LoadPlayer(1000);
    auto loadsReceived = [this] {
        size_t loads = 0;
        for (const Json::Value& request : server.Requests())
            if (request["body"].asString().find("User.getData") != std::string::npos) ++loads;
        return loads;
    };
    const size_t loadsBefore = loadsReceived();
    Json::Value late;
    late["pieces"][0]["after_ms"] = 1500;
    late["pieces"][0]["bytes"] = 0;
    ScriptNext("User.getData", late);
    Users()->GetUserDataFromServer();
    ASSERT_TRUE(zbrtest::WaitFor([&] { return loadsReceived() > loadsBefore; }));
    record->Win(50);
    Users()->SaveOffsetUserData();
    Deliver();
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
    EXPECT_EQ(ServerCoins(), "1050");
    EXPECT_EQ(record->Coins(), 1050) << "the server's record shown";
}

// A daily bonus payout the server applied but never answered: the machine
// entry's refresh finds the server's coins higher than the record's. The
// payout must be shown, and no later offset save may send it back.
TEST_F(KSUserDataSavingThreads, APayoutWhoseReplyWasLostIsShownAndNeverSentBack) {
    struct Case {
        const char* name;
        const char* action;
    } cases[] = {{"reply lost after the server applied it", R"({"drop": true})"},
                 {"HTTP 500 after the server applied it", R"({"status": 500})"}};
    HubRecord hubRecord(record);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        LoadPlayer(1000);
        ScriptNext("User.getDailyBonusStatus", zbrtest::ParseJsonText(c.action));
        // The payout as the daily bonus screen sends it.
        const std::string key = Users()->getFBSecretKey();
        zbrtest::RecordingTarget* payout = new zbrtest::RecordingTarget();
        kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
        zobrin::JSONRPCClient::CallServerMethodWithHashing(
            payout, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), payout,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), key,
            Users()->GetCurrentServerTime(), "User.getDailyBonusStatus", Users()->GetUserIdWithPrefix(),
            utils->GetApplicationPlatformName(), utils->GetGameVersion(), "true", "3700",
            zobrin::ZBRUtils::digestString("3700|" + key), "0", zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        ASSERT_EQ(payout->count(), 1u);
        EXPECT_FALSE(payout->last().success);
        payout->release();
        ASSERT_EQ(ServerCoins(), "4700");

        // A win, then a machine opens: its offsets go first, then the refresh.
        record->Win(50);
        kestova::KSMachineManager::GetInstance()->HandleMachineEntryRefresh();
        Deliver();
        EXPECT_EQ(record->Coins(), 4750);
        record->Win(5);
        Users()->SaveOffsetUserData();
        Deliver();

        EXPECT_EQ(ServerCoins(), "4755");
        EXPECT_EQ(record->Coins(), 4755);
        // Each change once on the server's record, and no offset taking the payout back.
        std::map<std::string, std::vector<double>> coins = CoinChanges(server);
        EXPECT_EQ(coins["User.getDailyBonusStatus"], std::vector<double>{3700});
        EXPECT_EQ(coins["User.setOffsetDataWithHashing"], (std::vector<double>{50, 5}));
    }
}

// The daily bonus payout through the outbox, its first try under each fault
// (or the host restarted while it waits), with a win saved meanwhile. When
// the server has confirmed it the payout is in the record once and shown, the
// bonus is no longer due, and no offset save sends the payout back.
TEST_F(KSUserDataSavingThreads, AnOutboxPayoutLeavesTheRecordOnceAndNoOffsetSaveSendsItBack) {
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        LoadPlayer(1000);
        Users()->setDailyBonusDue(true);
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "User.getDailyBonusStatus", fault));
        // No screen waits: a payout read back after a restart settles the same way.
        zbrtest::OutboxFaultKit::Send(
            fault, [] { kestova::DailyBonusPayout::Send(nullptr, 3700, zobrin::KSCurrencyTypePrimary); });
        Deliver();
        if (fault.restart) {
            zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        }
        record->Win(50);
        Users()->SaveOffsetUserData();
        outboxKit.Drain([this] { Deliver(); });
        ASSERT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        record->Win(5);
        Users()->SaveOffsetUserData();
        outboxKit.Drain([this] { Deliver(); });

        EXPECT_FALSE(Users()->getDailyBonusDue());
        EXPECT_EQ(ServerCoins(), "4755");
        EXPECT_EQ(record->Coins(), 4755) << "the payout shown once";
        std::map<std::string, std::vector<double>> coins = CoinChanges(server);
        EXPECT_EQ(coins["User.getDailyBonusStatus"], std::vector<double>{3700});
        EXPECT_EQ(coins["User.setOffsetDataWithHashing"], (std::vector<double>{50, 5}));
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
}

TEST_F(KSUserDataSavingThreads, EmptyOrUninitialisedSavesMakeNoCall) {
    Users()->SaveOffsetUserData();  // the record is not live yet
    Users()->SaveModifiedUserData();
    Users()->SaveOffsetUserDataToServer(nullptr);
    Users()->SaveUserDataToServer(engine::Dictionary::create());
    Deliver();
    EXPECT_EQ(Sent("User.setOffsetDataWithHashing"), 0u);
    EXPECT_EQ(Sent("User.setData"), 0u);
    EXPECT_TRUE(events.deliveries().empty());
}

// ---- Full saves -------------------------------------------------------------------------------------------

TEST_F(KSUserDataSavingThreads, DeviceInformationGoesUntilAFullSaveSucceeds) {
    LoadPlayer(1000);
    auto save = [this](int level) {
        record->SetUserLevel(level);
        Users()->SaveModifiedUserData();
        Deliver();
        return ParamsOf("User.setData").back()[1];
    };
    Script("User.setData", "drop");
    Json::Value first = save(2);
    for (const char* member : {"currentPlatform", "currentVersion", "deviceModel", "deviceOS",
                               "currentNetwork", "deviceInfo_", "applicationPlatforms_", "platformVersions_"})
        EXPECT_TRUE(first.isMember(member)) << member;
    EXPECT_EQ(first["deviceModel"]["Value"]["S"].asString(), "Pixel Test");
    // The product never has a session id: the encoder writes "null".
    EXPECT_EQ(first["sessionId"]["Value"]["S"].asString(), "null");
    EXPECT_EQ(Results(kestova::KSGameEvents::SaveModifiedDataCallCompleted), std::vector<std::string>{"0"});

    Json::Value second = save(3);
    for (const char* member : {"currentPlatform", "currentVersion", "deviceInfo_"})
        EXPECT_TRUE(second.isMember(member)) << member;
    for (const char* member : {"deviceModel", "deviceOS", "currentNetwork"})
        EXPECT_FALSE(second.isMember(member)) << member;
    EXPECT_TRUE(Users()->getDeviceInfoSent());

    Json::Value third = save(4);
    for (const char* member : {"currentPlatform", "currentVersion", "deviceInfo_", "deviceModel"})
        EXPECT_FALSE(third.isMember(member)) << member;
    EXPECT_EQ(Results(kestova::KSGameEvents::SaveModifiedDataCallCompleted),
              (std::vector<std::string>{"0", "1", "1"}));
}

TEST_F(KSUserDataSavingThreads, ADroppedFullSaveLosesNoChange) {
    LoadPlayer(1000);
    record->SetUserLevel(9);
    Script("User.setData", "malformed");
    Users()->SaveModifiedUserData();
    Deliver();
    EXPECT_FALSE(Users()->getSetUserDataCallInProgress());
    EXPECT_NE(record->GetModifiedKSUserDataDictionary()->objectForKey("level"), nullptr);
    Users()->SaveModifiedUserData();
    Deliver();
    EXPECT_EQ(ParamsOf("User.setData").back()[1]["level"]["Value"]["N"].asString(), "9");
    // Accepted: the baseline holds it and nothing is pending.
    EXPECT_EQ(record->GetModifiedKSUserDataDictionary()->objectForKey("level"), nullptr);
}

TEST_F(KSUserDataSavingThreads, AFullSaveAskedForWhileAnotherIsInFlightReachesTheServersRecord) {
    LoadPlayer(1000);
    record->SetUserLevel(5);
    Users()->SaveModifiedUserData();
    // Before the first has been answered: the transport would drop a second call.
    record->SetUserLevel(6);
    Users()->SaveModifiedUserData();
    Deliver();
    EXPECT_EQ(server.Kept("player")["records"][kBlob]["level"]["N"].asString(), "6");
    EXPECT_EQ(record->GetModifiedKSUserDataDictionary()->objectForKey("level"), nullptr) << "nothing pending";
    EXPECT_EQ(Results(kestova::KSGameEvents::SaveModifiedDataCallCompleted),
              (std::vector<std::string>{"1", "1"}));
}

TEST_F(KSUserDataSavingThreads, AFullSaveSendsUnsavedBalancesAsOffsetsSoNoChangeIsCountedTwice) {
    LoadPlayer(1000);
    record->Win(50);  // unsaved, as a machine's change between its saves
    record->SetUserLevel(7);
    // The full save lands first; an offset save follows before its answer, as a round's result does.
    Json::Value slow;
    slow["delay_ms"] = 300;
    ScriptNext("User.setOffsetDataWithHashing", slow);
    Users()->SaveModifiedUserData();
    Users()->SaveOffsetUserData();
    Deliver();
    EXPECT_EQ(server.Kept("player")["records"][kBlob]["coins"]["N"].asString(), "1050");
    const Json::Value full = ParamsOf("User.setData").back()[1];
    EXPECT_FALSE(full.isMember("coins")) << "the balance went as an offset";
    EXPECT_EQ(full["level"]["Value"]["N"].asString(), "7");
    EXPECT_EQ(Sent("User.setOffsetDataWithHashing"), 1u);
    EXPECT_EQ(record->Coins(), 1050);
    EXPECT_EQ(record->GetOffsetKSUserDataDictionary()->count(), 0u) << "nothing pending";
}

TEST_F(KSUserDataSavingThreads, BalancesChangedWhileAWholeRecordIsOutWaitForItsAnswer) {
    LoadPlayer(1000);
    // A save of the whole record (a new player's first) carries the balances
    // as totals; its answer trickles in after the server has stored it.
    Json::Value trickle;
    trickle["chunk_size"] = 16;
    trickle["chunk_delay_ms"] = 30;
    ScriptNext("User.setData", trickle);
    engine::Dictionary* whole = engine::Dictionary::create();
    whole->setObject(zobrin::ZBRString::createWithLongLong(1000), "coins");
    Users()->SaveUserDataToServer(whole);
    record->Win(50);
    Users()->SaveModifiedUserData();
    Deliver();
    EXPECT_EQ(server.Kept("player")["records"][kBlob]["coins"]["N"].asString(), "1050");
    EXPECT_EQ(record->Coins(), 1050);
    EXPECT_EQ(record->GetOffsetKSUserDataDictionary()->count(), 0u) << "nothing pending";
}

// A new player's first save carries the whole record, balances as totals,
// and its answer comes late. A credit that lands meanwhile (a win sent by an
// offset save or held for the next save, a grant the server confirmed)
// reaches the server once and is shown once: the late answer's totals do not
// take it off the baseline, so no offset save sends it again.
TEST_F(KSUserDataSavingThreads, ACreditWhileANewRecordsFirstSaveIsOutIsCountedOnce) {
    const struct {
        const char* what;
        std::function<void()> credit;
        int coins;   // on the server and shown, after a win of 5 saved later
        int energy;  // shown; no offset save carries any
    } credits[] = {
        {"a win sent by an offset save at once",
         [this] {
             record->Win(500);
             Users()->SaveOffsetUserData();
         },
         505, 0},
        {"a win the next save carries",
         [this] {
             record->Win(500);
             Users()->SaveModifiedUserData();
         },
         505, 0},
        {"a reimbursement the server granted", [this] { Users()->AddReimbursement(); }, 5, 500},
    };
    for (const auto& credit : credits) {
        SCOPED_TRACE(credit.what);
        ASSERT_TRUE(server.Reset());
        Users()->GetUserDataFromServer();
        Deliver();
        Json::Value late;
        late["pieces"][0]["after_ms"] = 1500;
        late["pieces"][0]["bytes"] = 0;
        ScriptNext("User.setData", late);
        record->InitUserData();
        // The server has stored the new record; its answer is on the way.
        ASSERT_TRUE(zbrtest::WaitFor(
            [this] { return server.Kept("player")["records"][kBlob].isMember("blobVersion"); }));
        credit.credit();
        outboxKit.Drain([this] { Deliver(); });

        record->Win(5);
        Users()->SaveOffsetUserData();
        outboxKit.Drain([this] { Deliver(); });
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), credit.coins);
        EXPECT_EQ(server.Kept("player")["records"][kBlob]["coins"]["N"].asString(),
                  std::to_string(credit.coins));
        EXPECT_EQ(record->Coins(), credit.coins);
        EXPECT_EQ(record->GetSecondaryCurrency(), credit.energy);
        double offsetEnergy = 0;
        for (const Json::Value& entry : server.Ledger(kBlob))
            if (entry["method"].asString() == "User.setOffsetDataWithHashing")
                offsetEnergy += entry["changes"]["energy"].asDouble();
        EXPECT_EQ(offsetEnergy, 0) << "the grant is not sent back as the player's own";
        EXPECT_EQ(record->GetOffsetKSUserDataDictionary()->count(), 0u) << "nothing pending";
    }
}

TEST_F(KSUserDataSavingThreads, KnownPlatformAndVersionAreNotSentAgain) {
    Json::Value action;
    action["player_record"]["firstName"] = "Ann";
    action["player_record"]["applicationPlatforms"].append(kPlatform);
    action["player_record"]["platformVersions"][kPlatform] = kVersionName;
    ScriptNext("User.getData", action);
    Users()->GetUserDataFromServer();
    Deliver();
    engine::Dictionary* values = engine::Dictionary::create();
    values->setObject(zobrin::ZBRString::createWithString("Ann \"the\" \\ winner"), "firstName");
    Users()->SaveUserDataToServer(values);
    Deliver();
    Json::Value sent = ParamsOf("User.setData").back()[1];
    EXPECT_FALSE(sent.isMember("applicationPlatforms_"));
    EXPECT_FALSE(sent.isMember("platformVersions_"));
    EXPECT_TRUE(sent.isMember("currentPlatform"));
    // A text with quote marks and a backslash arrives as it was.
    EXPECT_EQ(sent["firstName"]["Value"]["S"].asString(), "Ann \"the\" \\ winner");
}

TEST_F(KSUserDataSavingThreads, DeviceEntriesAreKeptForTenAccountsAtMost) {
    Users()->KSIDAdvancedFetchCompleted("ks-own");
    struct Case {
        int others;
        bool ownEntry;
        bool sent;
    } cases[] = {{9, false, true}, {10, false, false}, {10, true, true}, {12, true, true}};
    for (const Case& c : cases) {
        engine::Dictionary* devices = engine::Dictionary::create();
        for (int i = 0; i < c.others; ++i)
            devices->setObject(engine::Dictionary::create(), "ks-" + std::to_string(i));
        if (c.ownEntry) devices->setObject(engine::Dictionary::create(), "ks-own");
        engine::Dictionary* parameters = engine::Dictionary::create();
        parameters->setObject(devices, "deviceInfo");
        record->setParameters(parameters);
        engine::Dictionary* saved = engine::Dictionary::create();
        Users()->SetDeviceInfo(saved);
        EXPECT_EQ(saved->objectForKey("deviceInfo") != nullptr, c.sent) << c.others << c.ownEntry;
        auto* own = dynamic_cast<engine::Dictionary*>(devices->objectForKey("ks-own"));
        EXPECT_EQ(own != nullptr, c.sent) << c.others << c.ownEntry;
        if (own) {
            EXPECT_EQ(own->count(), 5u);
            EXPECT_EQ(dynamic_cast<engine::String*>(own->objectForKey("TotalMemory"))->getString(), "4096");
        }
    }
}

TEST_F(KSUserDataSavingThreads, NoRequestKeyReachesTheLog) {
    engine::hosttest::LogCapture log;
    const std::string key = Users()->getFBSecretKey();
    ASSERT_FALSE(key.empty());
    LoadPlayer(1000);
    record->Win(3);
    Users()->SaveOffsetUserData();
    Deliver();
    Script("User.setOffsetDataWithHashing", "refuse_offset");
    record->Win(3);
    Users()->SaveOffsetUserData();
    Users()->SaveOffsetUserData();
    Deliver();
    const std::string hkey = zobrin::JSONRPCClient::GenHKey();
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find(hkey), std::string::npos) << line;
    }
}

}  // namespace
