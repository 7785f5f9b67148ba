// The server outbox: an entry on file before it is sent, its request (the
// body as built once, the key as the URL's last parameter), order and one
// call in flight, the resend waits, request keys unique across restarts,
// confirmations and refusals reaching their kind's handlers (or a refresh
// without one), a JSON-RPC error refusing only under its kind's rule,
// another player's entries held back, the signed-in player followed and a
// call made after a player was left kept theirs, entries for another
// endpoint, a reload's discarded reply, a key the server applied to another
// request, a damaged record and a file that cannot be read.
#include "net/jsonrpc/ServerOutbox.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "support/BingoRoomTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using zbrtest::TempAppFolders;
using zobrin::ServerOutbox;

constexpr const char* kSpin = "User.saveSpinWheelRewards";
constexpr const char* kKind = "test.spin";

std::string SpinJson(int coins) {
    return R"({"coinsOffset":)" + std::to_string(coins) +
           R"(,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})";
}

// An owner of a kind, found by its finder when a handler runs; it notes what it heard.
struct Settler {
    void Confirmed(engine::Object* result) { heard.push_back("confirmed " + Text(result)); }
    void Refused(engine::Object* result) { heard.push_back("refused " + Text(result)); }
    void NotSettled(engine::Object*) { heard.push_back("not settled"); }
    void StopWaiting() { heard.push_back("stop waiting"); }
    static std::string Text(engine::Object* object) {
        return object ? zobrin::ZBRJSONParser::GetJsonString(object) : "null";
    }
    std::vector<std::string> heard;
};
Settler* g_settler = nullptr;
Settler* FindSettler() {
    return g_settler;
}

class ServerOutboxThreads : public zbrtest::BingoRoomTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        Outbox()->RegisterKind(kKind, {[this](engine::Object* r) { confirmed.push_back(Json(r)); },
                                       [this](engine::Object* r) { refused.push_back(Json(r)); },
                                       [this](engine::Object*) { ++notSettled; }});
    }
    void TearDown() override {
        Outbox()->RegisterKind(kKind, {});
        BingoRoomTest::TearDown();
    }
    static ServerOutbox* Outbox() { return ServerOutbox::GetInstance(); }
    static std::string Json(engine::Object* object) {
        return object ? zobrin::ZBRJSONParser::GetJsonString(object) : "null";
    }
    // A signed spin-wheel save of the player, as the bingo room makes it.
    std::string AddSpin(int coins, const char* kind = kKind) {
        return Outbox()->SendSigned(kind, kSpin, Users()->getFBSecretKey(), 1700000000, std::string(kBlob),
                                    SpinJson(coins), zobrin::JSONRPCClient::kParamsEnd);
    }
    // Runs until the outbox is empty (resends included) or the time is up.
    void Drain(int seconds = 120) {
        Deliver();
        for (int waited = 0; waited < seconds && !Outbox()->GetEntries().empty(); ++waited) {
            Advance(1);
            Deliver();
        }
    }
    // The process ends and starts again on the same documents folder.
    void Restart() {
        zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
        Outbox()->ResetForTesting();
    }
    // A verified result reaching the outbox's call in flight.
    static void Answer(const char* result) {
        Outbox()->ReplyArrived(zobrin::ZBRJSONParser::ParseData(result));
    }
    std::vector<Json::Value> RequestsOf(const std::string& method) {
        std::vector<Json::Value> found;
        for (const Json::Value& request : server.Requests())
            if (request["query"].asString().find("kvcall=" + method) != std::string::npos)
                found.push_back(request);
        return found;
    }

    std::vector<std::string> confirmed;
    std::vector<std::string> refused;
    int notSettled = 0;
};

TEST_F(ServerOutboxThreads, AnEntryIsOnFileBeforeItIsSentAndGoesAsTheBodyBuiltOnceUnderItsKey) {
    const std::string secret = Users()->getFBSecretKey();
    std::vector<std::string> fileAtSend;
    Outbox()->SetPlayer(kBlob);
    Outbox()->SetSenderForTesting([&](const ServerOutbox::Entry& entry) {
        fileAtSend.push_back(TempAppFolders::ReadDocument(ServerOutbox::kFileName));
        EXPECT_NE(fileAtSend.back().find(entry.key), std::string::npos) << "kept before it is sent";
        return zobrin::JSONRPCClient::SendPreparedRequest(
            Outbox(), engine::callfuncO_selector(&ServerOutbox::ReplyArrived), Outbox(),
            engine::callfuncO_selector(&ServerOutbox::ReplyFailed), entry.method, entry.body, entry.key);
    });
    const std::string key = AddSpin(25);
    ASSERT_EQ(fileAtSend.size(), 1u);
    Deliver();

    const std::vector<Json::Value> sent = RequestsOf(kSpin);
    ASSERT_EQ(sent.size(), 1u);
    const std::string query = sent[0]["query"].asString();
    const std::string keyParameter = "&requestKey=" + key;
    ASSERT_GE(query.size(), keyParameter.size());
    EXPECT_EQ(query.substr(query.size() - keyParameter.size()), keyParameter) << "the last parameter";
    const std::string expectedBody = zobrin::JSONRPCClient::BuildRequestText(
        kSpin, {kBlob, SpinJson(25), zobrin::JSONRPCClient::kParamsEnd}, &secret, 1700000000);
    EXPECT_EQ(sent[0]["body"].asString(), expectedBody) << "\"id\" 2, signed as any hashed call";
    EXPECT_EQ(confirmed.size(), 1u);
    EXPECT_TRUE(Outbox()->GetEntries().empty());
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 25);
    EXPECT_EQ(server.Ledger(kBlob)[0]["key"].asString(), key);
}

TEST_F(ServerOutboxThreads, EntriesGoInOrderOneAtATimeAndUnsettledOnesWaitTwoSecondsDoublingToThirty) {
    std::vector<std::string> sent;
    Outbox()->SetPlayer("");  // as before the game's configuration named the player
    Outbox()->SetSenderForTesting([&](const ServerOutbox::Entry& entry) {
        sent.push_back(entry.key + " " + entry.body);
        return true;
    });
    const std::string first = AddSpin(1);
    const std::string second = AddSpin(2);
    EXPECT_TRUE(sent.empty()) << "nothing goes before the player is known";
    Outbox()->SetPlayer(kBlob);
    ASSERT_EQ(sent.size(), 1u) << "one in flight";
    const std::string firstRequest = sent[0];
    EXPECT_EQ(firstRequest.substr(0, first.size()), first);

    const int waits[] = {2, 4, 8, 16, 30, 30};
    for (int wait : waits) {
        Outbox()->ReplyFailed(nullptr);
        EXPECT_EQ(Outbox()->GetRetryWait(), std::min(wait * 2, 30));
        const size_t before = sent.size();
        Advance(wait - 1);
        EXPECT_EQ(sent.size(), before) << "not before " << wait << " s";
        Advance(1);
        ASSERT_EQ(sent.size(), before + 1) << "after " << wait << " s";
        EXPECT_EQ(sent.back(), firstRequest) << "the same body under the same key";
    }
    EXPECT_EQ(notSettled, 12) << "each try told to the entry tried and to the one waiting behind it";
    Answer(R"({"status":"200"})");
    ASSERT_EQ(sent.size(), 8u) << "the second follows at once";
    EXPECT_EQ(sent.back().substr(0, second.size()), second);
    EXPECT_EQ(Outbox()->GetRetryWait(), 2) << "a settled reply starts the waits again";
    Answer(R"({"status":"200"})");
    EXPECT_EQ(confirmed.size(), 2u);
    EXPECT_TRUE(Outbox()->GetEntries().empty());
}

TEST_F(ServerOutboxThreads, AnEntryWaitingBehindAnUnsettledTryHearsOfItAndAnotherPlayersEntryDoesNot) {
    constexpr const char* kOther = "test.other";
    std::vector<std::string> told;  // the entry each of the other kind's notices named
    Outbox()->RegisterKind(kOther, {nullptr, nullptr, [&](engine::Object*) {
                                        const ServerOutbox::Entry* entry = Outbox()->GetSettlingEntry();
                                        told.push_back(entry ? entry->key : "none");
                                    }});
    std::vector<std::string> sent;
    auto record = [&] {
        Outbox()->SetSenderForTesting([&](const ServerOutbox::Entry& entry) {
            sent.push_back(entry.key);
            return true;
        });
    };
    record();
    auto addOther = [] {
        return Outbox()->Send(kOther, "User.addReimbursement", std::string(kBlob), "android", "7.1.0",
                              zobrin::JSONRPCClient::kParamsEnd);
    };
    // Another player's entry, kept on file while that player was signed in.
    Outbox()->SetPlayer("Other_1");
    const std::string others = addOther();
    Restart();
    record();
    const std::string first = AddSpin(1);  // before any player is named: it goes with this one
    Outbox()->SetPlayer(kBlob);
    const std::string behind = addOther();
    EXPECT_TRUE(told.empty()) << "nothing is told when an entry is made";
    ASSERT_EQ(sent, (std::vector<std::string>{others, first}));

    Outbox()->ReplyFailed(nullptr);
    EXPECT_EQ(notSettled, 1) << "the entry tried";
    EXPECT_EQ(told, std::vector<std::string>{behind}) << "the entry behind it, and not the other player's";
    EXPECT_EQ(Outbox()->GetSettlingEntry(), nullptr);
    Advance(2);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back(), first) << "the order stays";
    Outbox()->RegisterKind(kOther, {});
}

TEST_F(ServerOutboxThreads, AnEntryMadeOrWaitedOnAgainWhileALongWaitRunsBringsTheResendToTheFirstWait) {
    const struct {
        const char* what;
        int waitedBeforeAdding;  // of the 30 s wait
        int resendAfter;         // seconds after the entry was made
        bool newEntry;           // false: the owner of the waiting entry brings it forward
    } cases[] = {
        {"five seconds into the wait", 5, 2, true},
        {"a second before the resend", 29, 1, true},
        {"its owner waiting on it again five seconds into the wait", 5, 2, false},
        {"its owner waiting on it again a second before the resend", 29, 1, false},
    };
    for (const auto& c : cases) {
        Restart();
        Outbox()->SetPlayer(kBlob);
        std::vector<std::string> sent;
        Outbox()->SetSenderForTesting([&](const ServerOutbox::Entry& entry) {
            sent.push_back(entry.key);
            return true;
        });
        const std::string first = AddSpin(1);
        for (int wait : {2, 4, 8, 16}) {
            Outbox()->ReplyFailed(nullptr);
            Advance(wait);
        }
        Outbox()->ReplyFailed(nullptr);  // the resend now waits 30 s
        ASSERT_EQ(Outbox()->GetRetryWait(), 30) << c.what;
        Advance(c.waitedBeforeAdding);
        const size_t before = sent.size();
        if (c.newEntry)
            AddSpin(2);
        else
            Outbox()->BringRetryForward();
        Advance(c.resendAfter - 1);
        EXPECT_EQ(sent.size(), before) << c.what;
        Advance(1);
        ASSERT_EQ(sent.size(), before + 1) << c.what;
        EXPECT_EQ(sent.back(), first) << c.what << ": the oldest still goes first";
        EXPECT_EQ(Outbox()->GetRetryWait(), 30) << c.what << ": the waits after go on doubling as before";
        Answer(R"({"status":"200"})");
        Answer(R"({"status":"200"})");
        EXPECT_TRUE(Outbox()->GetEntries().empty()) << c.what;
    }
}

TEST_F(ServerOutboxThreads, RequestKeysAreNeverReusedAcrossRestartsOrInstalls) {
    std::set<std::string> keys;
    std::set<std::string> installs;
    for (int install = 0; install < 2; ++install) {
        folders.Reset();
        for (int run = 0; run < 3; ++run) {
            Restart();
            // Enough for a run to reserve a second block of numbers.
            for (int i = 0; i < 70; ++i) {
                const std::string key = AddSpin(i);
                EXPECT_TRUE(keys.insert(key).second) << key;
                installs.insert(key.substr(0, key.find('-')));
            }
            if (run == 1) {
                // Emptied: the numbering survives without entries.
                Outbox()->SetSenderForTesting([](const ServerOutbox::Entry&) { return true; });
                Outbox()->SetPlayer(kBlob);
                while (!Outbox()->GetEntries().empty()) Answer(R"({"status":"200"})");
            }
        }
    }
    EXPECT_EQ(installs.size(), 2u) << "one install id per documents folder";
}

TEST_F(ServerOutboxThreads, ARefusalIsRemovedAndReachesThePathAsARefusal) {
    ASSERT_TRUE(server.Script(
        R"({"match":{"kvcall":"User.saveSpinWheelRewards"},"action":{"result":{"status":"failed","message":"No."}}})"));
    Outbox()->SetPlayer(kBlob);
    AddSpin(40);
    Drain();
    EXPECT_TRUE(confirmed.empty());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("failed"), std::string::npos);
    EXPECT_TRUE(Outbox()->GetEntries().empty());
    EXPECT_EQ(RequestsOf(kSpin).size(), 1u) << "not sent again";
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 0);
}

// An entry of a kind under either rule meets each fault of its exchange with
// a second entry (of a kind on the default rule) made behind it. A JSON-RPC
// error refuses the first for good under the refusing rule, so the second
// goes at once; under the default rule the first is kept and the second waits
// for its resend. Every other fault keeps the first under either rule, each
// applied once, in order.
TEST_F(ServerOutboxThreads, AJsonRpcErrorRefusesAnEntryOnlyUnderItsKindsRuleAndEveryOtherFaultKeepsIt) {
    constexpr const char* kFaulted = "test.faulted";
    std::vector<std::string> heard;  // what the faulted kind's handlers got
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    for (ServerOutbox::RpcError rule : {ServerOutbox::RpcError::kKeeps, ServerOutbox::RpcError::kRefuses}) {
        Outbox()->RegisterKind(
            kFaulted, {[&](engine::Object* r) { heard.push_back("confirmed " + Json(r)); },
                       [&](engine::Object* r) { heard.push_back("refused " + Json(r)); }, nullptr, rule});
        for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
            const bool rpcError =
                fault.action && std::string(fault.action).find("rpc_error") != std::string::npos;
            const bool refuses = rpcError && rule == ServerOutbox::RpcError::kRefuses;
            SCOPED_TRACE(std::string(fault.what) +
                         (rule == ServerOutbox::RpcError::kRefuses ? ", refusing rule" : ", default rule"));
            ASSERT_TRUE(server.Reset());
            heard.clear();
            confirmed.clear();
            Outbox()->SetPlayer(kBlob);
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kSpin, fault));
            std::string first;
            zbrtest::OutboxFaultKit::Send(fault, [&] { first = AddSpin(10, kFaulted); });
            const std::string second = AddSpin(20);
            Deliver();
            if (rpcError) {
                EXPECT_EQ(RequestsOf(kSpin).size(), refuses ? 2u : 1u)
                    << "the entry behind goes at once only when the error refused the first";
                EXPECT_EQ(Outbox()->GetEntries().size(), refuses ? 0u : 2u);
            }
            if (fault.restart) {
                Restart();
                Outbox()->SetPlayer(kBlob);
            }
            Drain();
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
            Deliver();

            EXPECT_TRUE(Outbox()->GetEntries().empty());
            ASSERT_EQ(heard.size(), 1u) << "settled once";
            if (refuses) {
                EXPECT_EQ(heard[0], R"(refused {"code":-32000,"message":"Server error."})");
            } else {
                EXPECT_EQ(heard[0].rfind("confirmed ", 0), 0u) << heard[0];
            }
            EXPECT_EQ(confirmed.size(), 1u) << "the entry behind";
            EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), refuses ? 20 : 30) << "each applied once";
            std::vector<std::string> order;  // the entry each call carried
            const std::string firstKey = "&requestKey=" + first;
            for (const Json::Value& request : RequestsOf(kSpin)) {
                const std::string query = request["query"].asString();
                const bool isFirst =
                    query.size() >= firstKey.size() &&
                    query.compare(query.size() - firstKey.size(), firstKey.size(), firstKey) == 0;
                order.push_back(isFirst ? "first" : "second");
            }
            ASSERT_FALSE(order.empty());
            EXPECT_EQ(order.back(), "second") << "nothing of the first after the second";
            if (refuses) {
                EXPECT_EQ(order, (std::vector<std::string>{"first", "second"})) << "not sent again";
            }
        }
    }
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
    Outbox()->RegisterKind(kFaulted, {});
}

TEST_F(ServerOutboxThreads, HandlersOfCallTheOwnerFoundWhenTheyRunWithOrWithoutTheFailure) {
    constexpr const char* kOwned = "test.owned";
    const struct {
        const char* what;
        ServerOutbox::Handlers handlers;
        const char* unsettledNote;
    } cases[] = {
        {"a member taking the failure",
         ServerOutbox::HandlersOf(&FindSettler, &Settler::Confirmed, &Settler::Refused, &Settler::NotSettled),
         "not settled"},
        {"a member taking nothing",
         ServerOutbox::HandlersOf(&FindSettler, &Settler::Confirmed, &Settler::Refused,
                                  &Settler::StopWaiting),
         "stop waiting"},
    };
    Outbox()->SetPlayer(kBlob);
    Outbox()->SetSenderForTesting([](const ServerOutbox::Entry&) { return true; });
    auto add = [&] { Outbox()->Send(kOwned, kSpin, std::string(kBlob), zobrin::JSONRPCClient::kParamsEnd); };
    for (const auto& c : cases) {
        Outbox()->RegisterKind(kOwned, c.handlers);
        Settler settler;
        g_settler = nullptr;
        add();
        Answer(R"({"status":"200"})");  // no owner to find: nothing runs
        g_settler = &settler;
        add();
        Outbox()->ReplyFailed(nullptr);
        Advance(2);
        Answer(R"({"status":"200"})");
        add();
        Answer(R"({"status":"failed"})");
        g_settler = nullptr;
        EXPECT_EQ(settler.heard, (std::vector<std::string>{c.unsettledNote, R"(confirmed {"status":"200"})",
                                                           R"(refused {"status":"failed"})"}))
            << c.what;
        EXPECT_TRUE(Outbox()->GetEntries().empty()) << c.what;
    }
    Outbox()->RegisterKind(kOwned, {});
}

TEST_F(ServerOutboxThreads, AKindWithNoHandlerIsRemovedAndThePlayersDataRefreshed) {
    Outbox()->SetPlayer(kBlob);
    const size_t refreshes = RefreshCount();
    Outbox()->SendSigned("test.unknown", kSpin, Users()->getFBSecretKey(), 1700000000, std::string(kBlob),
                         SpinJson(7), zobrin::JSONRPCClient::kParamsEnd);
    Drain();
    EXPECT_TRUE(Outbox()->GetEntries().empty());
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 7);
    EXPECT_EQ(RefreshCount(), refreshes + 1);
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(ServerOutboxThreads, AnotherPlayersEntriesWaitForThatPlayer) {
    std::vector<std::string> sentFor;
    Outbox()->SetSenderForTesting([&](const ServerOutbox::Entry& entry) {
        sentFor.push_back(entry.player);
        return true;
    });
    Outbox()->SetPlayer("Other_1");
    Outbox()->ReplyFailed(nullptr);  // nothing in flight: ignored
    AddSpin(1);                      // made for Other_1, sent at once
    Outbox()->ReplyFailed(nullptr);  // kept, waits for its resend
    Outbox()->SetPlayer(kBlob);
    AddSpin(2);
    Advance(2);
    ASSERT_EQ(sentFor, (std::vector<std::string>{"Other_1", kBlob})) << "the other player's entry waits";
    Answer(R"({"status":"200"})");
    Advance(30);
    EXPECT_EQ(sentFor.size(), 2u);
    ASSERT_EQ(Outbox()->GetEntries().size(), 1u);
    EXPECT_EQ(Outbox()->GetEntries().front().player, "Other_1");
    Outbox()->SetPlayer("Other_1");
    ASSERT_EQ(sentFor.size(), 3u);
    EXPECT_EQ(sentFor.back(), "Other_1");
}

TEST_F(ServerOutboxThreads, TheOutboxFollowsTheSignedInPlayer) {
    std::vector<std::string> sentFor;
    Outbox()->SetSenderForTesting([&](const ServerOutbox::Entry& entry) {
        sentFor.push_back(entry.player);
        return true;
    });
    // A switch of account names the new player; signing out names none.
    Users()->SetBlobID("Other_1");
    EXPECT_EQ(Outbox()->GetPlayer(), "Other_1");
    AddSpin(1);
    Answer(R"({"status":"200"})");
    Users()->DeleteUserData();
    EXPECT_EQ(Outbox()->GetPlayer(), "");
    Users()->SetBlobID(kBlob);
    AddSpin(2);  // made for the player now signed in
    ASSERT_EQ(sentFor, (std::vector<std::string>{"Other_1", kBlob}));
    Users()->DeleteUserData();
    Answer(R"({"status":"200"})");
    // Made while nobody is signed in: it waits.
    AddSpin(3);
    Advance(30);
    EXPECT_EQ(sentFor.size(), 2u) << "nothing goes out while nobody is signed in";
    Users()->SetBlobID(kBlob);
    EXPECT_EQ(sentFor.size(), 3u);
}

// A switch of account leaves the player before the reload's configuration
// names the next one; the game's ids are still the one left's meanwhile, so a
// call made then names that player: it waits for them, is not sent, nor held
// by its kind, as the next player's, and goes when they sign in again. A
// second leave before anyone is named leaves the same player.
TEST_F(ServerOutboxThreads, AnEntryMadeAfterThePlayerWasLeftIsThatPlayers) {
    std::vector<std::string> sentFor;
    Outbox()->SetSenderForTesting([&](const ServerOutbox::Entry& entry) {
        sentFor.push_back(entry.player);
        return true;
    });
    Users()->SetBlobID(kBlob);
    Users()->LeavePlayer();
    Users()->LeavePlayer();
    const std::string key = AddSpin(1);
    ASSERT_EQ(Outbox()->GetEntries().size(), 1u);
    EXPECT_EQ(Outbox()->GetEntries().front().player, kBlob);
    Users()->SetBlobID("Other_1");
    Advance(30);
    EXPECT_TRUE(sentFor.empty()) << "the next player named does not take it";
    EXPECT_TRUE(Outbox()->IsHeldForAnotherPlayer(key));
    EXPECT_FALSE(Outbox()->HoldsKindFor(kKind, "Other_1"));
    Users()->SetBlobID(kBlob);
    EXPECT_EQ(sentFor, std::vector<std::string>{kBlob});
}

// A direct call of the method an entry is being sent under (a loading step's
// status call beside a collect read back after a restart) is not taken for a
// repeat of the outbox's call: both go, and each hears its own answer.
TEST_F(ServerOutboxThreads, ADirectCallOfTheMethodOfTheEntryInFlightGoesAndIsAnswered) {
    struct DirectCaller : engine::Object {
        void Answered(engine::Object*) { heard.push_back("answered"); }
        void Failed(engine::Object*) { heard.push_back("failed"); }
        std::vector<std::string> heard;
    };
    Json::Value slow;
    slow["delay_ms"] = 300;
    ScriptNext(kSpin, slow);
    Outbox()->SetPlayer(kBlob);
    AddSpin(30);
    ASSERT_TRUE(Outbox()->IsSending());
    DirectCaller* caller = new DirectCaller();
    zobrin::JSONRPCClient::CallServerMethodWithHashing(
        caller, engine::callfuncO_selector(&DirectCaller::Answered), caller,
        engine::callfuncO_selector(&DirectCaller::Failed), Users()->getFBSecretKey(), 1700000000, kSpin,
        std::string(kBlob), SpinJson(5), zobrin::JSONRPCClient::kParamsEnd);
    Drain();
    EXPECT_EQ(caller->heard, std::vector<std::string>{"answered"});
    EXPECT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(RequestsOf(kSpin).size(), 2u);
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 35) << "the entry applied once, the direct call too";
    EXPECT_EQ(zobrin::ZBRDataConnectionContainer::GetConnectionCount(), 0u) << "no mark left in flight";
    caller->release();
}

TEST_F(ServerOutboxThreads, AnEntryKeepsItsEndpointAndOneWrittenWithoutOneGoesToTheGameServer) {
    // An entry as files held it before entries carried an address.
    {
        zobrin::ZBRAppendJournal journal(ServerOutbox::kFileName);
        journal.Open();
        Json::Value old;
        old["player"] = kBlob;
        old["kind"] = kKind;
        old["method"] = kSpin;
        old["body"] = zobrin::JSONRPCClient::BuildRequestText(kSpin, {kBlob, SpinJson(4)});
        journal.Put("0123456789abcdef0123456789abcdef-0", Json::Rpc::WriteCompact(old));
    }
    Restart();
    const std::string club = "https://127.0.0.1:1/club/jsonrpc/v1/";
    Outbox()->SendTo(club, kKind, "KestoRewardClub.updateKestoRewards", "{}", "sig",
                     zobrin::JSONRPCClient::kParamsEnd);
    Restart();
    ASSERT_EQ(Outbox()->GetEntries().size(), 2u);
    EXPECT_EQ(Outbox()->GetEntries().front().url, "") << "the game server's";
    EXPECT_EQ(Outbox()->GetEntries().back().url, club) << "read back with its address";

    std::vector<std::string> sentTo;
    Outbox()->SetSenderForTesting([&](const ServerOutbox::Entry& entry) {
        sentTo.push_back(entry.method + " " + entry.url);
        return true;
    });
    Outbox()->SetPlayer(kBlob);
    Answer(R"({"status":"200"})");
    EXPECT_EQ(sentTo, (std::vector<std::string>{std::string(kSpin) + " ",
                                                "KestoRewardClub.updateKestoRewards " + club}));
    EXPECT_EQ(confirmed.size(), 1u);
}

TEST_F(ServerOutboxThreads, AReplyAReloadDiscardedIsSentAgainAfterTheWaitAndAppliedOnce) {
    Json::Value slow;
    slow["delay_ms"] = 300;
    ScriptNext(kSpin, slow);
    Outbox()->SetPlayer(kBlob);
    AddSpin(30);
    zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
    Deliver();
    EXPECT_EQ(Outbox()->GetEntries().size(), 1u) << "the discarded reply settled nothing";
    EXPECT_FALSE(Outbox()->IsSending());
    Advance(2);
    Deliver();
    EXPECT_TRUE(Outbox()->GetEntries().empty());
    EXPECT_EQ(RequestsOf(kSpin).size(), 2u);
    EXPECT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 30) << "the resend was recognised";
}

TEST_F(ServerOutboxThreads, AResendWhoseCallAReloadDroppedWaitsAgainAndIsAppliedOnce) {
    Json::Value failing;
    failing["status"] = 500;
    ScriptNext(kSpin, failing);
    Outbox()->SetPlayer(kBlob);
    AddSpin(40);
    Deliver();
    ASSERT_EQ(notSettled, 1);
    ASSERT_EQ(Outbox()->GetEntries().size(), 1u);
    // The resend's time comes in the frame that delivers a reload: its call
    // is queued behind the reload, which drops it.
    hub->InitiateReLoading();
    Advance(2);
    EXPECT_EQ(RequestsOf(kSpin).size(), 1u) << "the dropped call sent nothing";
    Drain();
    EXPECT_TRUE(Outbox()->GetEntries().empty());
    EXPECT_EQ(RequestsOf(kSpin).size(), 2u);
    EXPECT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 40);
}

// A record that cannot be used, whatever it holds, loses that record only:
// it is kept aside, every other entry waits on, and numbering goes on past
// every waiting entry's key. Only a file in which nothing reads is kept
// aside whole.
TEST_F(ServerOutboxThreads, ADamagedRecordIsKeptAsideAndEveryOtherEntryStays) {
    using Journal = zobrin::ZBRAppendJournal;
    const std::string linesAside =
        std::string(ServerOutbox::kFileName) + zobrin::ZBRFileSaverAdapter::kDamagedLinesSuffix;
    const std::string fileAside =
        std::string(ServerOutbox::kFileName) + zobrin::ZBRFileSaverAdapter::kDamagedFileSuffix;
    const struct {
        const char* what;
        // Damages the file of the three entries made (their keys given).
        std::function<void(const std::vector<std::string>&)> damage;
        std::vector<int> kept;  // which of the three entries wait after
        const char* aside;      // what the damaged-lines file holds, or the whole file's name
    } cases[] = {
        {"an entry that is not an entry",
         [](const std::vector<std::string>& keys) {
             Journal journal(ServerOutbox::kFileName);
             journal.Open();
             journal.Put(keys[1], "[\"not an entry\"]");
         },
         {0, 2},
         "not an entry"},
        {"a reserve count of 25 digits",
         [](const std::vector<std::string>& keys) {
             Journal journal(ServerOutbox::kFileName);
             journal.Open();
             journal.Put("#install", keys[0].substr(0, keys[0].find('-')) + " 1234567890123456789012345");
         },
         {0, 1, 2},
         "1234567890123456789012345"},
        {"a reserve count just past what numbering can go on from",
         [](const std::vector<std::string>& keys) {
             Journal journal(ServerOutbox::kFileName);
             journal.Open();
             journal.Put("#install", keys[0].substr(0, keys[0].find('-')) + " 18446744073709551615");
         },
         {0, 1, 2},
         "18446744073709551615"},
        {"a reserve below the waiting entries' numbers",
         [](const std::vector<std::string>& keys) {
             Journal journal(ServerOutbox::kFileName);
             journal.Open();
             journal.Put("#install", keys[0].substr(0, keys[0].find('-')) + " 0");
         },
         {0, 1, 2},
         nullptr},
        {"a byte flipped in the middle entry's line",
         [](const std::vector<std::string>& keys) {
             std::string text = TempAppFolders::ReadDocument(ServerOutbox::kFileName);
             text[text.find(keys[1]) + keys[1].size() + 5] ^= 0x20;
             TempAppFolders::WriteDocument(ServerOutbox::kFileName, text);
         },
         {0, 2},
         "User.saveSpinWheelRewards"},
        {"junk appended",
         [](const std::vector<std::string>&) {
             TempAppFolders::WriteDocument(
                 ServerOutbox::kFileName,
                 TempAppFolders::ReadDocument(ServerOutbox::kFileName) + "\x7f junk\n{}\n");
         },
         {0, 1, 2},
         "\x7f junk\n{}\n"},
        {"not a journal",
         [](const std::vector<std::string>&) {
             TempAppFolders::WriteDocument(ServerOutbox::kFileName, "{\"entries\":[1]}\n");
         },
         {},
         nullptr},
    };
    for (const auto& c : cases) {
        folders.Reset();
        Restart();
        // Three entries wait: nobody is signed in.
        const std::vector<std::string> keys = {AddSpin(1), AddSpin(2), AddSpin(3)};
        Restart();
        c.damage(keys);
        std::vector<std::string> waiting;
        for (const ServerOutbox::Entry& entry : Outbox()->GetEntries()) waiting.push_back(entry.key);
        std::vector<std::string> expected;
        for (int kept : c.kept) expected.push_back(keys[kept]);
        EXPECT_EQ(waiting, expected) << c.what;
        if (c.kept.empty()) {
            EXPECT_EQ(TempAppFolders::ReadDocument(fileAside), "{\"entries\":[1]}\n") << c.what;
        } else {
            EXPECT_FALSE(TempAppFolders::DocumentExists(fileAside)) << c.what;
            if (c.aside) {
                EXPECT_NE(TempAppFolders::ReadDocument(linesAside).find(c.aside), std::string::npos)
                    << c.what << ": " << TempAppFolders::ReadDocument(linesAside);
            }
        }
        const std::string added = AddSpin(4);
        for (const std::string& key : keys) EXPECT_NE(added, key) << c.what << ": never a key handed out";
        Restart();
        EXPECT_EQ(Outbox()->GetEntries().size(), c.kept.size() + 1) << c.what << ": the file reads back";
        EXPECT_EQ(Outbox()->GetEntries().back().key, added) << c.what;
    }
}

// A key the server applied to another request (handed out again after a
// power cut took the reserve that covered it, or from a crafted reserve):
// the entry was not applied, takes a key past every number reserved and goes
// again at once; the entries behind it are not held.
TEST_F(ServerOutboxThreads, AKeyTheServerAppliedToAnotherRequestIsReplacedAndTheEntryGoesAgainAtOnce) {
    const std::string secret = Users()->getFBSecretKey();
    {
        zobrin::ZBRAppendJournal journal(ServerOutbox::kFileName);
        journal.Open();
        journal.Put("#install", "feedface 0");
    }
    const std::string other = zobrin::JSONRPCClient::BuildRequestText(
        kSpin, {kBlob, SpinJson(99), zobrin::JSONRPCClient::kParamsEnd}, &secret, 1700000001);
    ASSERT_TRUE(server.PostCall(kSpin, other, "feedface-0").isObject());
    ASSERT_TRUE(server.PostCall(kSpin, other + " ", "feedface-1").isObject());
    Restart();
    Outbox()->SetPlayer(kBlob);
    EXPECT_EQ(AddSpin(25), "feedface-0");
    EXPECT_EQ(AddSpin(7), "feedface-1");
    Drain(4);

    EXPECT_TRUE(Outbox()->GetEntries().empty()) << "neither held the queue";
    EXPECT_EQ(confirmed.size(), 2u);
    const Json::Value ledger = server.Ledger(kBlob);
    ASSERT_EQ(ledger.size(), 4u);
    std::set<std::string> keys;
    for (const Json::Value& entry : ledger) EXPECT_TRUE(keys.insert(entry["key"].asString()).second);
    EXPECT_EQ(ledger[2]["key"].asString(), "feedface-64") << "past the reserve of 64";
    EXPECT_EQ(ledger[2]["changes"]["coins"].asInt(), 25);
    EXPECT_EQ(ledger[3]["changes"]["coins"].asInt(), 7);
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 99 + 99 + 25 + 7) << "each applied once";
    EXPECT_EQ(RequestsOf(kSpin).size(), 6u) << "two replayed keys, each answered once as used";

    Restart();
    const std::string next = AddSpin(1);
    uint64_t number = std::stoull(next.substr(next.find('-') + 1));
    EXPECT_GT(number, 65u) << next << ": the new reserve was kept";
}

// A file that cannot be read is left as it is: the outbox goes on in
// memory, and once the file reads again what it held waits on beside what
// was made meanwhile.
TEST_F(ServerOutboxThreads, AFileThatCannotBeReadIsLeftAsItIsAndTheOutboxGoesOnInMemory) {
    const std::string path = TempAppFolders::DocumentsPath() + "/" + ServerOutbox::kFileName;
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    Restart();
    Outbox()->SetPlayer(kBlob);
    AddSpin(5);
    Drain();
    EXPECT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 5);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << "never written over";

    ASSERT_EQ(rmdir(path.c_str()), 0);
    Outbox()->LeavePlayer();
    const std::string held = AddSpin(6);
    Restart();
    ASSERT_EQ(Outbox()->GetEntries().size(), 1u) << "on file once it can be";
    EXPECT_EQ(Outbox()->GetEntries().front().key, held);
    Outbox()->SetPlayer(kBlob);
    Drain();
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 11);
}

}  // namespace
