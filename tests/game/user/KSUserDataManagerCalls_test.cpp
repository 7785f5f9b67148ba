// The user-data manager's reimbursement, power-up sink, subscription calendar and message-flag calls,
// and another player's entries settling after a switch of account without holding the new player's saves.
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRAppendJournal.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "rewards/popups/RewardSaveSequence.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::KSUserDataManager;

// SetUp gives this id to both the manager and the outbox. The manager's id is the first parameter
// of the calls, while an outbox entry carries the player it was made for, so the switch tests
// change the two apart.
constexpr const char* kBlob = "Lorvane_1000001";
constexpr const char* kDates = "Subscription.getCollectedDates";

// The casino record with a record of what the manager hands it.
class HookRecord : public whitelabel::WLUserData {
public:
    // The amount is only noted and the base class is not called, so a credit shows in this list
    // and not in a balance.
    void UpdateReimbursement(int32_t amount) override { credits.push_back(amount); }
    void UpdatePowerupData(engine::Dictionary* answer) override {
        // The answer is turned into text at once, so the checks do not depend on how long the
        // dictionary lives after the call.
        sinkAnswers.push_back(zobrin::ZBRJSONParser::GetJsonString(answer));
    }
    void OnSaveUpdateCompleted() override { ++savesCompleted; }
    std::vector<int32_t> credits;
    std::vector<std::string> sinkAnswers;
    int savesCompleted = 0;
};

// Key and outcome are joined into one text, so comparing the whole list checks which call
// reported, how it ended and that it reported once.
class Waiting : public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object*) override {
        calls.push_back(key + (success ? ":ok" : ":failed"));
    }
    std::vector<std::string> calls;
};

class KSUserDataCallsThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        record = new HookRecord();
        Users()->setKSUserObject(record);
        // This gives up the reference from new. The manager's own reference keeps the record alive
        // from here, so the raw pointer is good only while this record is the manager's.
        record->release();
        engine::Dictionary* parameters = engine::Dictionary::create();
        // A value of 1 marks a reimbursement as pending. Only a granted one turns it to 0, so each
        // test starts with a claim to make.
        parameters->setObject(zobrin::ZBRString::createWithInt(1), "reimbursement");
        record->setParameters(parameters);
        zbrtest::RestartAnalytics();
    }
    // Scripts the whole result of a call, where ScriptAction sets a single member of the action.
    // The rule answers the given number of matching calls.
    void ScriptResult(const std::string& method, const Json::Value& result, int times = 1) {
        Json::Value rule;
        rule["match"]["kvcall"] = method;
        rule["action"]["result"] = result;
        rule["times"] = times;
        // A failed ASSERT in a helper returns from the helper only; the test that called it runs
        // on, already marked as failed.
        ASSERT_TRUE(server.Script(rule));
    }
    void ScriptAction(const std::string& method, const char* member, const Json::Value& value) {
        Json::Value action;
        action[member] = value;
        ScriptNext(method, action);
    }
    std::string PendingReimbursement() const {
        auto* value = dynamic_cast<engine::String*>(record->getParameters()->objectForKey("reimbursement"));
        return value ? value->getString() : "<none>";
    }
    // A dictionary of one count, as a sink or an offset save takes it.
    static engine::Dictionary* OneCount(const char* key, int value) {
        engine::Dictionary* counts = engine::Dictionary::create();
        counts->setObject(zobrin::ZBRString::createWithInt(value), key);
        return counts;
    }
    // The server's answer of a call it could not serve.
    static Json::Value Down() {
        // This is the action of a rule, not a result. An outbox call answered so keeps its entry
        // for a resend, which is why tests that use it look at the entries or put the case last.
        Json::Value down;
        down["rpc_error"]["code"] = -32000;
        down["rpc_error"]["message"] = "down";
        return down;
    }
    // A subscription call's parameters: the player, the platform, the game's
    // version, then the text, sent as a text.
    static void ExpectSubscriptionParams(const Json::Value& params, const std::string& text) {
        EXPECT_EQ(params[0].asString(), kBlob);
        EXPECT_EQ(params[1].asString(), "android");
        EXPECT_EQ(params[2].asString(), kGameVersion);
        // asString also turns a number into text, so the comparison below would pass for a number
        // 20261229. Only this check tells the two apart.
        EXPECT_TRUE(params[3].isString());
        EXPECT_EQ(params[3].asString(), text);
    }
    size_t Loaders(const char* method) const { return JavaCalls(method).size(); }
    std::vector<std::string> Popups() const { return delegate->popupsAsked; }
    static std::vector<std::string> GuiEvents() {
        std::vector<std::string> found;
        for (const std::string& event : zbrtest::GuiEvents()) found.push_back(event);
        return found;
    }

    HookRecord* record = nullptr;
    Waiting waiting;
};

// ---- Reimbursement -----------------------------------------------------------------------------

TEST_F(KSUserDataCallsThreads, AReimbursementCreditsTheOffsetClearsThePendingFlagAndOpensItsPopup) {
    ScriptAction("User.addReimbursement", "offset", 500);
    Users()->AddReimbursement();
    // Checked before Deliver: the spinner goes up with the call itself and not with its answer.
    EXPECT_EQ(Loaders("ShowLoader"), 1u);
    Deliver();

    const std::vector<Json::Value> sent = ParamsOf("User.addReimbursement");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), kBlob);
    EXPECT_EQ(sent[0][1].asString(), kPlatform);
    EXPECT_EQ(sent[0][2].asString(), kGameVersion);
    EXPECT_EQ(record->credits, (std::vector<int32_t>{500}));
    EXPECT_EQ(PendingReimbursement(), "0");
    EXPECT_EQ(Loaders("HideLoader"), 1u);
    EXPECT_EQ(GuiEvents(), (std::vector<std::string>{"gui|reimbursement|trigger|500|0|0|0||"}));
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Reimbursement:500"}));
}

TEST_F(KSUserDataCallsThreads, AReimbursementAnswerWithoutAWholeOffsetCreditsNothing) {
    struct Case {
        const char* name;
        Json::Value action;
    };
    Json::Value noOffset;
    noOffset["no_offset"] = true;
    Json::Value notANumber;
    notANumber["offset"] = "five hundred";
    Json::Value fraction;
    fraction["offset"] = "12.5";
    // strtoll skipped the space.
    Json::Value spaced;
    spaced["offset"] = " 500";
    Json::Value beyond;
    // This is 4294967296 + 500, so cutting it to 32 bits would give 500, a believable credit. The
    // range has to be checked before the value is narrowed.
    beyond["offset"] = "4294967796";
    // The error comes last because it leaves the claim waiting in the outbox. Placed earlier, the
    // next check would find that claim and make no new one, and the following case's answer would
    // go to the wrong try.
    const Case cases[] = {{"no offset", noOffset},     {"not a number", notANumber}, {"a fraction", fraction},
                          {"a leading space", spaced}, {"beyond 32 bits", beyond},   {"error", Down()}};
    // Calls to the loader add up over the cases, so the expected count grows by one with each:
    // every bad answer must still take the spinner down.
    size_t shown = 0;
    for (const Case& c : cases) {
        ScriptNext("User.addReimbursement", c.action);
        Users()->AddReimbursement();
        Deliver();
        ++shown;
        EXPECT_TRUE(record->credits.empty()) << c.name;
        EXPECT_EQ(PendingReimbursement(), "1") << c.name << ": the next check asks again";
        EXPECT_EQ(Loaders("HideLoader"), shown) << c.name;
        EXPECT_TRUE(Popups().empty()) << c.name;
        EXPECT_TRUE(GuiEvents().empty()) << c.name;
    }
}

TEST_F(KSUserDataCallsThreads, AnotherPlayersWaitingReimbursementLeavesThisPlayersClaimToBeSent) {
    // Another player's claim, kept on file; it waits while this player is signed in.
    {
        // The inner scope ends this journal object before the outbox is reset and takes up the
        // entry from the same file.
        zobrin::ZBRAppendJournal journal(zobrin::ServerOutbox::kFileName);
        journal.Open();
        Json::Value other;
        other["player"] = "Other_1";
        other["kind"] = KSUserDataManager::kReimbursementKind;
        other["method"] = "User.addReimbursement";
        // The body is the complete request text with the other player's own parameters, so sending
        // it by mistake would show up as a second call in ParamsOf.
        other["body"] = zobrin::JSONRPCClient::BuildRequestText("User.addReimbursement",
                                                                {"Other_1", kPlatform, kGameVersion});
        journal.Put("0123456789abcdef0123456789abcdef-0", Json::Rpc::WriteCompact(other));
    }
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    // The reset makes the outbox take up the entry just written to the file, and the player is
    // named after it. Without this the outbox would not know of the other claim.
    outbox->ResetForTesting();
    outbox->SetPlayer(kBlob);
    ScriptAction("User.addReimbursement", "offset", 500);
    Users()->AddReimbursement();
    Deliver();

    const std::vector<Json::Value> sent = ParamsOf("User.addReimbursement");
    // One call means two things: the other player's claim was not sent, and it was not taken for a
    // pending claim of this player, which would have stopped the new one.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), kBlob);
    EXPECT_EQ(record->credits, (std::vector<int32_t>{500}));
    EXPECT_EQ(Loaders("HideLoader"), 1u) << "its own answer takes the spinner down";
    ASSERT_EQ(outbox->GetEntries().size(), 1u);
    EXPECT_EQ(outbox->GetEntries().front().player, "Other_1");
}

// A check while the player's claim waits long for its resend makes no second
// claim, and its spinner comes down at the first wait's try, not up to 30 s later.
TEST_F(KSUserDataCallsThreads, ACheckWhileTheClaimWaitsLongBringsItsResendForward) {
    // The waits between resends pass on this clock, so the test steps through them with Advance.
    zbrtest::OutboxFaultKit clock;
    const struct {
        const char* what;
        int failsAfterCheck;  // the tries that fail after the five before the check
        std::vector<int32_t> credits;
    } cases[] = {
        {"the resend brought forward is granted", 0, {500}},
        {"the resend brought forward fails too", 1, {}},
    };
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset lets the count of five tries below start from zero in each case.
        ASSERT_TRUE(server.Reset());
        record->credits.clear();
        // Five failures: the resends wait 2, 4, 8 and 16 s, then 30 s.
        Json::Value rule;
        rule["match"]["kvcall"] = "User.addReimbursement";
        rule["action"] = Down();
        // With 0 the first five tries fail and the sixth, brought forward by the check, is
        // granted. With 1 the sixth fails too and the seventh is granted while draining.
        rule["times"] = 5 + c.failsAfterCheck;
        ASSERT_TRUE(server.Script(rule));
        Users()->AddReimbursement();
        Deliver();
        // The first try went out above; each wait here lets one more go, which makes five. The
        // next would come only after 30 s, and that is the long wait the check has to cut short.
        for (int wait : {2, 4, 8, 16}) {
            clock.Advance(wait);
            Deliver();
        }
        ASSERT_EQ(ParamsOf("User.addReimbursement").size(), 5u);
        ASSERT_EQ(outbox->GetEntries().size(), 1u);

        // Forgets the loader calls of the first claim, so the counts below belong to the second
        // check alone.
        jni::hosttest::clearRecordedCalls();
        Users()->AddReimbursement();
        EXPECT_EQ(outbox->GetEntries().size(), 1u) << "no second claim";
        EXPECT_EQ(Loaders("ShowLoader"), 1u);
        int waited = 0;
        // Time moves in steps of one second up to the 30 s the resend would have waited anyway,
        // and stops at the first HideLoader, so waited is the time the spinner stayed up.
        while (waited < 30 && Loaders("HideLoader") == 0) {
            clock.Advance(1);
            Deliver();
            ++waited;
        }
        EXPECT_EQ(Loaders("HideLoader"), 1u);
        EXPECT_LE(waited, 2) << "the spinner goes at the first wait's resend";
        // In the second case nothing is credited yet, though the spinner is already down: a failed
        // try ends the spinner but not the claim.
        EXPECT_EQ(record->credits, c.credits);
        // Lets the remaining resends run until the outbox is empty. In the first case the claim is
        // already settled, and the list must still hold a single 500.
        clock.Drain([this] { Deliver(); });
        EXPECT_TRUE(outbox->GetEntries().empty());
        EXPECT_EQ(record->credits, (std::vector<int32_t>{500})) << "granted once";
    }
}

// ---- Power-up sink -------------------------------------------------------------------------------

TEST_F(KSUserDataCallsThreads, ThePowerupSinkIsSignedAndItsAnswerGoesToTheRecord) {
    // The digest and log checks below are built on the key, so it has to be in place at full
    // length first.
    ASSERT_EQ(Users()->getFBSecretKey().size(), 32u);
    Json::Value held;
    // The player holds 3 of p1. Sinking 1 leaves 2, so the answer must give 2 under powerUps_ and
    // 1 under powerUpsOffset.
    held["powerUps"]["p1"] = 3;
    ScriptAction("User.getData", "player_record", held);
    Users()->GetUserDataFromServer();
    Deliver();

    engine::hosttest::LogCapture log;
    Users()->UpdatePowerup(OneCount("p1", 1));
    Deliver();

    const std::vector<Json::Value> sent = ParamsOf("User.sinkPowerups");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), kBlob);
    const std::string signedCounts = sent[0][1].asString();
    // The digest stands after the last bar and covers all that comes before it, joined to the key
    // by one more bar. Searching from the end keeps any bars inside the signed part out of the
    // way.
    const size_t bar = signedCounts.rfind('|');
    ASSERT_NE(bar, std::string::npos);
    EXPECT_EQ(signedCounts.substr(bar + 1),
              zbrtest::Md5Hex(signedCounts.substr(0, bar) + "|" + Users()->getFBSecretKey()));
    // The counts are the part before the first bar. They are compared as parsed JSON, so spacing
    // does not matter but type does: the count must be sent as a number, though OneCount holds it
    // as a string.
    EXPECT_EQ(zbrtest::ParseJsonText(signedCounts.substr(0, signedCounts.find('|'))),
              zbrtest::ParseJsonText("{\"p1\":1}"));

    ASSERT_EQ(record->sinkAnswers.size(), 1u);
    const Json::Value answer = zbrtest::ParseJsonText(record->sinkAnswers[0]);
    EXPECT_EQ(answer["powerUps_"]["p1"].asString(), "2");
    EXPECT_EQ(answer["powerUpsOffset"]["p1"].asString(), "1");
    // The key signs the counts and must not be readable in any line logged while the sink was made
    // and answered.
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find(Users()->getFBSecretKey()), std::string::npos) << line;
}

TEST_F(KSUserDataCallsThreads, ARefusedPowerupSinkLeavesTheRecordAlone) {
    struct Case {
        const char* name;
        bool wrongKey;       // signed with a key the server does not know: "Invalid digest."
        const char* script;  // the server's scripted answer (JSON), empty for none
        bool settled;        // a refusal, after which the record is read again
    };
    // The refusal first: a wrong digest is answered with an error, which
    // settles nothing, and its entry holds the outbox's line.
    const Case cases[] = {
        {"an answer {\"status\": \"failed\"}", false, R"({"result": {"status": "failed"}})", true},
        {"a wrong digest", true, "", false},
    };
    const std::string ownKey = Users()->getFBSecretKey();
    size_t sinks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is set in each case, so no case depends on the key another one left behind.
        Users()->setFBSecretKey(c.wrongKey ? "0123456789abcdef0123456789abcdef" : ownKey);
        // Without a script the local server checks the digest itself, and the wrong key alone
        // brings the error.
        if (*c.script) ScriptNext("User.sinkPowerups", zbrtest::ParseJsonText(c.script));
        const size_t loadsBefore = ParamsOf("User.getData").size();
        Users()->UpdatePowerup(OneCount("p1", 2));
        Deliver();
        EXPECT_EQ(ParamsOf("User.sinkPowerups").size(), ++sinks);
        EXPECT_TRUE(record->sinkAnswers.empty());
        // A refusal is final, so the record is read once more to match the server. An error leaves
        // the outcome open, and nothing is read.
        EXPECT_EQ(ParamsOf("User.getData").size(), loadsBefore + (c.settled ? 1 : 0));
        EXPECT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), c.settled ? 0u : 1u)
            << "an error keeps the sink for its resend";
    }
    // The last case leaves the wrong key on the manager.
    Users()->setFBSecretKey(ownKey);
}

// ---- Entries of another player --------------------------------------------------------------------

// A's entry is still out when B's load names B (a switch of account): it
// settles on the server for A, and B's record takes nothing of it. An entry
// made before any player was named is the named player's.
TEST_F(KSUserDataCallsThreads, AnEntryOfThePlayerBeforeASwitchLeavesTheNewPlayersRecordAlone) {
    constexpr const char* kOtherBlob = "Lorvane_2000002";
    const auto saveFiveCoins = [](KSUserDataManager* users) {
        users->SaveOffsetUserDataToServer(OneCount("coins", 5));
    };
    const struct {
        const char* name;
        const char* method;
        const char* action;  // with a delay that keeps the entry out past the switch
        std::function<void(KSUserDataManager*)> make;
        bool beforeAnyPlayer;
    } cases[] = {
        {"a reimbursement", "User.addReimbursement", R"({"offset": 500, "delay_ms": 300})",
         [](KSUserDataManager* users) { users->AddReimbursement(); }, false},
        {"a power-up sink", "User.sinkPowerups", R"({"delay_ms": 300})",
         [](KSUserDataManager* users) { users->UpdatePowerup(OneCount("p1", 1)); }, false},
        {"an offset save", "User.setOffsetDataWithHashing", R"({"delay_ms": 300})", saveFiveCoins, false},
        {"a refused offset save", "User.setOffsetDataWithHashing",
         R"({"refuse_offset": true, "delay_ms": 300})", saveFiveCoins, false},
        {"a reimbursement made before any player was named", "User.addReimbursement", R"({"offset": 500})",
         [](KSUserDataManager* users) { users->AddReimbursement(); }, true},
    };
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        // The delegate and its list last for the whole test, so a popup of an earlier case would
        // be counted again here.
        delegate->popupsAsked.clear();
        zbrtest::NotificationLog notices({kestova::KSGameEvents::SaveOffsetDataCallCompleted});
        ScriptNext(c.method, zbrtest::ParseJsonText(c.action));
        if (c.beforeAnyPlayer) {
            // The stored id, before the load names the player to the outbox.
            Users()->SetBlobID(kOtherBlob);
            // An entry takes its player from the outbox and not from the stored id, so this one is
            // made with an empty player though the id is already B's.
            outbox->SetPlayer("");
        } else {
            // The case before left B's id on the manager; A has to be the player again before the
            // entry is made.
            Users()->SetBlobID(kBlob);
        }
        c.make(Users());
        // The entry must still be out at this point, or the case would not cover a switch at all.
        // It also guards the front() below.
        ASSERT_EQ(outbox->GetEntries().size(), 1u);
        const std::string maker = outbox->GetEntries().front().player;
        EXPECT_EQ(maker, c.beforeAnyPlayer ? "" : kBlob);

        // B's load: a new record, B named.
        auto* other = new HookRecord();
        // From here the manager holds this record, and the fixture's own pointer must not be used
        // any more in this test.
        Users()->setKSUserObject(other);
        other->release();
        Users()->SetBlobID(kOtherBlob);
        // Counted before the answer arrives. A refusal can cause the record to be read again, and
        // that must not happen for B when the refused entry was A's.
        const size_t readsBefore = ParamsOf("User.getData").size();
        Deliver();

        EXPECT_TRUE(outbox->GetEntries().empty()) << "settled on the server";
        const std::vector<Json::Value> sent = ParamsOf(c.method);
        ASSERT_EQ(sent.size(), 1u);
        if (c.beforeAnyPlayer) {
            // The entry without a player falls to B, so its effects are expected. The checks after
            // the continue hold only for entries that carry A's id.
            EXPECT_EQ(other->credits, (std::vector<int32_t>{500}));
            EXPECT_EQ(Popups(), (std::vector<std::string>{"Reimbursement:500"}));
            continue;
        }
        EXPECT_EQ(sent[0][0].asString(), kBlob);
        EXPECT_TRUE(other->credits.empty());
        EXPECT_TRUE(other->sinkAnswers.empty());
        EXPECT_EQ(other->savesCompleted, 0);
        EXPECT_TRUE(Popups().empty());
        EXPECT_EQ(notices.Count(kestova::KSGameEvents::SaveOffsetDataCallCompleted), 0u);
        EXPECT_EQ(ParamsOf("User.getData").size(), readsBefore) << "nothing is read for it";
        // What the server counted is A's.
        EXPECT_EQ(server.LedgerTotal(kOtherBlob, "coins"), 0);
        EXPECT_EQ(server.Ledger(kOtherBlob).size(), 0u);
        // The name is made a std::string because comparing two char pointers would compare
        // addresses. The refused save adds no coins, so only the plain one is looked up in A's
        // ledger.
        if (std::string(c.name) == "an offset save") {
            EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 5);
        }
    }
}

// A's offset save is out when A's account is left for B's, and settles (or
// waits unsent) for A: B's saves do not wait for it. A reward's save sends
// B's full save at once.
TEST_F(KSUserDataCallsThreads, AnOffsetSaveOfThePlayerBeforeASwitchHoldsNoneOfTheNewPlayersSaves) {
    constexpr const char* kOtherBlob = "Lorvane_2000002";
    const struct {
        const char* name;
        bool blocked;  // the reload blocks the calls in flight, as a switch does
    } cases[] = {{"settled for A", false}, {"blocked at the switch", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes in what the case before left on its way, so that it does not reach the server
        // after the reset.
        Deliver();
        ASSERT_TRUE(server.Reset());
        Users()->SetBlobID(kBlob);
        // The delay keeps A's save unanswered, so the flag checked below is still up when the
        // switch begins.
        ScriptNext("User.setOffsetDataWithHashing", zbrtest::ParseJsonText(R"({"delay_ms": 300})"));
        engine::Dictionary* offsets = engine::Dictionary::create();
        offsets->setObject(zobrin::ZBRString::createWithInt(5), "coins");
        Users()->SaveOffsetUserDataToServer(offsets);
        // A precondition: if the save had already settled, there would be nothing left that could
        // hold back B's saves.
        ASSERT_TRUE(Users()->getOffsetServerCallInProgress());

        // The switch: the per-login state goes, B's record loads and B is named.
        if (c.blocked) zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
        Users()->ResetLocalVariables();
        auto* other = new HookRecord();
        Users()->setKSUserObject(other);
        other->release();
        Users()->SetBlobID(kOtherBlob);
        Json::Value loaded;
        loaded["player_record"]["firstName"] = "Bea";
        loaded["player_record"]["blobVersion"] = 1;
        ScriptNext("User.getData", loaded);
        Users()->GetUserDataFromServer();
        Deliver();
        other->InitUserData();
        // If A's save still held this flag, B's full save below would be put off and the count of
        // User.setData would not move.
        EXPECT_FALSE(Users()->getOffsetServerCallInProgress());

        // B collects a reward that changes no balance.
        other->setIsVipSurfacingShown(true);
        const size_t saves = ParamsOf("User.setData").size();
        kestova::RewardSaveSequence::SaveOffsetsThenModified();
        Deliver();
        const std::vector<Json::Value> sent = ParamsOf("User.setData");
        ASSERT_EQ(sent.size(), saves + 1);
        EXPECT_EQ(sent.back()[0].asString(), kOtherBlob);
        const Json::Value kept = server.Kept("player")["records"][kOtherBlob];
        EXPECT_EQ(kept["isVipSurfacingShown_"]["S"].asString(), "true") << kept;
        EXPECT_EQ(server.LedgerTotal(kOtherBlob, "coins"), 0);
        // At a blocked switch A's save may still wait unsent, so A's total is checked only where
        // it has settled.
        if (!c.blocked) {
            EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 5) << "A's save counted for A";
        }
    }
}

// ---- Calendar ------------------------------------------------------------------------------------

Json::Value ActiveSubscription() {
    Json::Value subscription;
    subscription["data"] = zbrtest::ParseJsonText("[{\"day\":1,\"collected\":true},{\"day\":2}]");
    // The fraction of .9 tells dropping from rounding: the timer must read 1800000012 and not
    // 1800000013, and the amount 12 and not 13.
    subscription["subscriptionEndTime"] = 1800000012.9;
    subscription["itemValue"] = 12.9;
    subscription["CurrentDayNo"] = 2;
    subscription["currentDayClaimedStatus"] = true;
    subscription["eligibility"] = true;
    subscription["analyticsName"] = "daily_pack";
    subscription["isTrial"] = true;
    subscription["trialDays"] = 7;
    return subscription;
}

TEST_F(KSUserDataCallsThreads, TheCalendarOfADateFillsTheFieldsAndOpensThePopup) {
    ScriptAction(kDates, "subscription", ActiveSubscription());
    // A date of digits only must still travel as a text.
    Users()->SetCalendarDataForDate("20261229", false, &waiting);
    EXPECT_EQ(Loaders("ShowLoader"), 1u);
    Deliver();

    const std::vector<Json::Value> sent = ParamsOf(kDates);
    ASSERT_EQ(sent.size(), 1u);
    ExpectSubscriptionParams(sent[0], "20261229");

    EXPECT_TRUE(Users()->GetSubscriptionActive());
    ASSERT_NE(Users()->getSubscriptionSaleCalendarArray(), nullptr);
    EXPECT_EQ(Users()->getSubscriptionSaleCalendarArray()->count(), 2u);
    EXPECT_EQ(Users()->GetSubscriptionSaleTimer(), 1800000012);
    EXPECT_EQ(Users()->GetSubscriptionAmount(), 12) << "the fraction is dropped";
    // The answer holds no date, so this is the date that was asked for, kept by the manager.
    EXPECT_EQ(Users()->GetSubscriptionSaleCurrentDate(), "20261229");
    EXPECT_EQ(Users()->GetSubscriptionSaleCurrentDay(), 2);
    EXPECT_TRUE(Users()->GetSubscriptionSaleClaimedForCurrentDay());
    EXPECT_TRUE(Users()->GetSubscriptionSaleEligibleForReward());
    EXPECT_EQ(Users()->GetSubscriptionSalePackName(), "daily_pack");
    EXPECT_TRUE(Users()->GetSubscriptionSaleTrialPeriod());
    EXPECT_EQ(Users()->GetSubscriptionTrialDays(), 7);
    EXPECT_EQ(Loaders("HideLoader"), 1u);
    // The key names the request and differs from the one GetCalendarData reports, though both use
    // the same server method.
    EXPECT_EQ(waiting.calls, (std::vector<std::string>{"SetCalendarData:ok"}));
    EXPECT_EQ(Popups(), (std::vector<std::string>{"SubscriptionSaleCalendarPopup"}));
}

TEST_F(KSUserDataCallsThreads, AnInactiveAnswerClearsOnlyTheActiveFlag) {
    ScriptAction(kDates, "subscription", ActiveSubscription());
    Users()->SetCalendarDataForDate("2026-12-29", true, nullptr);
    Deliver();
    ASSERT_TRUE(Users()->GetSubscriptionActive());

    Json::Value inactive;
    inactive["status"] = false;
    // Day 9 and value 99 differ from the 2 and 12 stored before, so a field wrongly taken from an
    // inactive answer would show.
    inactive["CurrentDayNo"] = 9;
    inactive["itemValue"] = 99;
    // The status stands at the top of the result and not under a subscription member, so the whole
    // result is scripted.
    ScriptResult(kDates, inactive);
    Users()->GetCalendarData(&waiting);
    Deliver();
    EXPECT_FALSE(Users()->GetSubscriptionActive());
    EXPECT_EQ(Users()->GetSubscriptionSaleCurrentDay(), 2);
    EXPECT_EQ(Users()->GetSubscriptionAmount(), 12);
    EXPECT_EQ(Users()->GetSubscriptionSaleCurrentDate(), "2026-12-29");
    EXPECT_EQ(Users()->GetSubscriptionSalePackName(), "daily_pack");
    EXPECT_NE(Users()->getSubscriptionSaleCalendarArray(), nullptr);
    EXPECT_EQ(waiting.calls, (std::vector<std::string>{"Subscription.getCollectedDates|withDelegate:ok"}));
}

TEST_F(KSUserDataCallsThreads, ASuppressedCalendarOpensNoPopupAndTheNextOneDoes) {
    ScriptAction(kDates, "subscription", ActiveSubscription());
    Users()->SetCalendarDataForDate("2026-12-29", true, nullptr);
    Deliver();
    EXPECT_TRUE(Popups().empty());
    // The flag counts for its own call only. The single popup below also shows that the suppressed
    // one was not merely put off.
    Users()->SetCalendarDataForDate("2026-12-30", false, nullptr);
    Deliver();
    EXPECT_EQ(Popups(), (std::vector<std::string>{"SubscriptionSaleCalendarPopup"}));
}

TEST_F(KSUserDataCallsThreads, AFailedCalendarOfADateTellsItsDelegateAndIsNotRetried) {
    // Only one failure is scripted. A retry would be answered normally and show as a second call
    // and an ok for the delegate.
    ScriptNext(kDates, Down());
    Users()->SetCalendarDataForDate("2026-12-29", false, &waiting);
    Deliver();
    EXPECT_EQ(ParamsOf(kDates).size(), 1u);
    EXPECT_EQ(waiting.calls, (std::vector<std::string>{"SetCalendarData:failed"}));
    EXPECT_EQ(Loaders("HideLoader"), 1u);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(KSUserDataCallsThreads, AFailingCalendarFetchIsRetriedThreeTimesInAProcess) {
    Json::Value rule;
    rule["match"]["kvcall"] = kDates;
    rule["action"] = Down();
    // With -1 the rule keeps answering for as long as it stands, so every retry fails as well.
    rule["times"] = -1;
    ASSERT_TRUE(server.Script(rule));
    Users()->GetCalendarData(&waiting);
    Deliver();
    // The first fetch and three retries make four calls. The delegate hears of the failure once,
    // after the last of them.
    EXPECT_EQ(ParamsOf(kDates).size(), 4u);
    EXPECT_EQ(waiting.calls,
              (std::vector<std::string>{"Subscription.getCollectedDates|withDelegate:failed"}));
    EXPECT_EQ(Users()->getCalendarRetryCount(), 3);

    // A success in between does not give the retries back.
    ASSERT_TRUE(server.Reset());
    Users()->SetBlobID(kBlob);
    Users()->CheckAndGetCalendarData();
    Deliver();
    ASSERT_TRUE(server.Script(rule));
    Users()->CheckAndGetCalendarData();
    Deliver();
    // One call that succeeds and one that fails with no retry make two. Had the success given the
    // retries back, there would be five.
    EXPECT_EQ(ParamsOf(kDates).size(), 2u);
}

TEST_F(KSUserDataCallsThreads, UnsettingTheMessageFlagSendsTrueAsATextAndRefreshesTheRecord) {
    Users()->SubscriptionSaleUnsetMessageFlag();
    Deliver();
    const std::vector<Json::Value> sent = ParamsOf("Subscription.unsetMessageFlag");
    ASSERT_EQ(sent.size(), 1u);
    ExpectSubscriptionParams(sent[0], "true");
    // The flag lives in the player's record, so the manager reads the record again after the call.
    EXPECT_EQ(ParamsOf("User.getData").size(), 1u);
}

}  // namespace
