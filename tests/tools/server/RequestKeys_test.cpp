// The local game server's request keys and ledger: a call carrying a request
// key is applied once per player and every repeat gets the first result again
// (also when the first reply was lost, spoiled or overtaken), a call without
// a key is applied as before, the ledger lists each change once with the key
// that made it, and a debit the record cannot pay is refused with the final
// answer {"status": "failed"} and changes nothing. A request dropped on its way
// in changes nothing; a state file carries everything across a restart. A
// fault rule can take only the calls that carry a request key.
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kBlob = "Lorvane_4200001";
constexpr const char* kOther = "Lorvane_4200002";
constexpr const char* kRewards = "User.saveBingoRewardsV1";
constexpr const char* kOffset = "User.setOffsetDataWithHashing";
constexpr const char* kStats = "User.saveStatsInfo";
constexpr const char* kRewardBody =
    R"({"coinsOffset":170,"energyOffset":25,"XpOffset":40,"CollectiblesOffset":["ha_c1"],)"
    R"("PowerupsOffset":{"powerItem2":3},"cardCount":4,"bingoWins":3,"roomId":"LVB_HA","level":2,)"
    R"("levelXPOffset":40,"currentXP":140,"levelFactor":0.4,"levelBonus":500,"levelBonusPowerups":0})";
constexpr const char* kRewardResult = R"({"levelupPowerupOffset":{},"status":"200"})";

class RequestKeysThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        ASSERT_TRUE(server.Reset());
    }

    // The request text the client sends for a save, signed with the user-data key.
    std::string Signed(const std::string& method, const std::string& blob, const std::string& body) {
        const std::string key = Users()->getFBSecretKey();
        return zobrin::JSONRPCClient::BuildRequestText(
            method, {blob, body, zobrin::JSONRPCClient::kParamsEnd}, &key, 1700000000);
    }
    static std::string Plain(const std::string& method, const std::vector<std::string>& params) {
        return zobrin::JSONRPCClient::BuildRequestText(method, params);
    }
    // Gives the player the balances with an unkeyed full save.
    void Give(const std::string& blob, int coins, int energy) {
        const Json::Value reply = server.PostCall(
            "User.setData",
            Plain("User.setData", {blob,
                                   R"({"coins":{"Value":{"N":")" + std::to_string(coins) +
                                       R"("}},"energy":{"Value":{"N":")" + std::to_string(energy) + R"("}}})",
                                   zobrin::JSONRPCClient::kParamsEnd}),
            "");
        ASSERT_TRUE(reply.isMember("result")) << reply;
    }
    // A number of the player's record as the server holds it.
    double Stored(const std::string& blob, const char* name) {
        return std::stod(server.Kept("player")["records"][blob][name].get("N", "0").asString());
    }
    // The entries the ledger holds for the player with that key.
    size_t EntriesWithKey(const std::string& blob, const std::string& key) {
        size_t count = 0;
        for (const Json::Value& entry : server.Ledger(blob))
            if (entry["key"].isString() && entry["key"].asString() == key) ++count;
        return count;
    }
    // What the entries with that key changed of the player's holding.
    double KeyedChange(const std::string& blob, const std::string& key, const char* name) {
        double total = 0;
        for (const Json::Value& entry : server.Ledger(blob))
            if (entry["key"].isString() && entry["key"].asString() == key)
                total += entry["changes"][name].asDouble();
        return total;
    }
    static Json::Value Result(const Json::Value& reply) {
        return zbrtest::ParseJsonText(reply["result"].asString());
    }
};

TEST_F(RequestKeysThreads, EachSavingCallWithAKeyIsAppliedOnceAndItsRepeatGetsTheFirstReply) {
    const std::string hourlyDigest = zbrtest::Md5Hex("100|" + Users()->getFBSecretKey());
    const struct {
        const char* method;
        std::string text;
        const char* name;  // the holding it changes
        double amount;
    } cases[] = {
        {kRewards, Signed(kRewards, kBlob, kRewardBody), "coins", 670},
        {"User.saveSpinWheelRewards",
         Signed("User.saveSpinWheelRewards", kBlob,
                R"({"coinsOffset":70,"energyOffset":0,"xpOffset":0,"powerupsOffset":{"powerItem1":2}})"),
         "powerUps.powerItem1", 2},
        {kStats,
         Signed(kStats, kBlob,
                R"({"cardCount":3,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,)"
                R"("enabled":"false"})"),
         "energy", -30},
        {kOffset, Signed(kOffset, kBlob, R"({"energy":{"Value":{"N":"-40"}},"xp":{"Value":{"N":"15"}}})"),
         "xp", 15},
        {"Gifting.collectGifts",
         Plain("Gifting.collectGifts", {kBlob, R"({"coins":40,"energy":0,"powerup":0,"giftBox":0})",
                                        "android", "7.1.0", zobrin::JSONRPCClient::kParamsEnd}),
         "coins", 40},
        {"User.getHourlyBonusStatus",
         Plain("User.getHourlyBonusStatus", {kBlob, "android", "7.1.0", "true", "100", hourlyDigest, "0",
                                             zobrin::JSONRPCClient::kParamsEnd}),
         "coins", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        ASSERT_TRUE(server.Reset());
        Give(kBlob, 1000, 100);

        const Json::Value first = server.PostCall(c.method, c.text, "key-1");
        ASSERT_TRUE(first.isMember("result")) << first;
        EXPECT_EQ(Result(first)["status"].asString(), "200") << first;
        const Json::Value record = server.Kept("player");
        for (int repeat = 0; repeat < 2; ++repeat)
            EXPECT_EQ(server.PostCall(c.method, c.text, "key-1"), first);

        // The repeats changed nothing; the ledger shows the change once, with its key.
        EXPECT_EQ(server.Kept("player"), record);
        ASSERT_EQ(EntriesWithKey(kBlob, "key-1"), 1u);
        EXPECT_EQ(server.Ledger(kBlob)[1]["method"].asString(), c.method);
        EXPECT_DOUBLE_EQ(KeyedChange(kBlob, "key-1", c.name), c.amount);
    }
}

TEST_F(RequestKeysThreads, ACallWithoutAKeyIsAppliedEachTimeAndItsAddressCarriesNoKey) {
    Give(kBlob, 1000, 100);
    for (int i = 0; i < 2; ++i) {
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithHashing(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), Users()->getFBSecretKey(),
            Users()->GetCurrentServerTime(), kOffset, kBlob, R"({"coins":{"Value":{"N":"25"}}})",
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        ASSERT_EQ(target.count(), 1u);
        EXPECT_TRUE(target.last().success);
    }
    EXPECT_EQ(Stored(kBlob, "coins"), 1050);
    const Json::Value ledger = server.Ledger(kBlob);
    ASSERT_EQ(ledger.size(), 3u);  // the full save, then both offset saves
    for (Json::ArrayIndex i = 1; i < 3; ++i) {
        EXPECT_TRUE(ledger[i]["key"].isNull());
        EXPECT_EQ(ledger[i]["method"].asString(), kOffset);
        EXPECT_EQ(ledger[i]["changes"], zbrtest::ParseJsonText(R"({"coins":25})"));
    }
    for (const Json::Value& request : server.Requests())
        EXPECT_EQ(request["query"].asString().find("requestKey"), std::string::npos) << request["query"];
}

TEST_F(RequestKeysThreads, AFirstReplyLostOrSpoiledIsAppliedOnceAndAFailureBeforeApplyingLeavesTheKeyFree) {
    const struct {
        const char* action;
        bool firstReplyJson;  // the first call's reply arrived as JSON
    } cases[] = {
        {R"({"drop":true})", false},
        {R"({"status":500})", false},
        {R"({"malformed":true})", false},
        {R"({"bad_hash":true})", true},  // with a digest the client refuses
        {R"({"rpc_error":{"code":-32000,"message":"Server error."}})", true},
    };
    const std::string text = Signed(kRewards, kBlob, kRewardBody);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(server.Reset());
        Json::Value rule;
        rule["match"]["kvcall"] = kRewards;
        rule["action"] = zbrtest::ParseJsonText(c.action);
        ASSERT_TRUE(server.Script(rule));

        const Json::Value first = server.PostCall(kRewards, text, "lost-1");
        EXPECT_EQ(first.isNull(), !c.firstReplyJson) << first;
        const Json::Value again = server.PostCall(kRewards, text, "lost-1");
        ASSERT_TRUE(again.isMember("result")) << again;
        EXPECT_EQ(again["result"].asString(), kRewardResult);
        EXPECT_EQ(server.PostCall(kRewards, text, "lost-1"), again);

        EXPECT_EQ(EntriesWithKey(kBlob, "lost-1"), 1u);
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 670);
        EXPECT_EQ(Stored(kBlob, "coins"), 670);
        EXPECT_EQ(server.Kept("bingo_saves")[kBlob].size(), 1u);
    }
}

TEST_F(RequestKeysThreads, ARequestDroppedOnItsWayInChangesNothingAndItsResendIsApplied) {
    Json::Value rule;
    rule["match"]["kvcall"] = kRewards;
    rule["action"]["drop_request"] = true;
    ASSERT_TRUE(server.Script(rule));
    const std::string text = Signed(kRewards, kBlob, kRewardBody);
    EXPECT_TRUE(server.PostCall(kRewards, text, "in-1").isNull());
    EXPECT_TRUE(server.Ledger(kBlob).empty());
    EXPECT_TRUE(server.Kept("bingo_saves").isNull());

    const Json::Value again = server.PostCall(kRewards, text, "in-1");
    ASSERT_TRUE(again.isMember("result")) << again;
    EXPECT_EQ(again["result"].asString(), kRewardResult);
    EXPECT_EQ(EntriesWithKey(kBlob, "in-1"), 1u);
    EXPECT_EQ(Stored(kBlob, "coins"), 670);
}

// A method with calls of both sorts (a status call and its keyed collect):
// the rule that asks for the key leaves the unkeyed call alone.
TEST_F(RequestKeysThreads, ARuleForKeyedCallsOnlyPassesOverACallWithoutAKey) {
    Json::Value rule;
    rule["match"]["kvcall"] = kRewards;
    rule["match"]["query_has"] = "requestKey";
    rule["action"]["drop_request"] = true;
    rule["times"] = 1;
    ASSERT_TRUE(server.Script(rule));
    const std::string text = Signed(kRewards, kBlob, kRewardBody);
    const Json::Value unkeyed = server.PostCall(kRewards, text, "");
    ASSERT_TRUE(unkeyed.isMember("result")) << "the rule passed over it: " << unkeyed;
    EXPECT_TRUE(server.PostCall(kRewards, text, "keyed-1").isNull()) << "the keyed call took the fault";
    EXPECT_EQ(EntriesWithKey(kBlob, "keyed-1"), 0u);
    const Json::Value again = server.PostCall(kRewards, text, "keyed-1");
    ASSERT_TRUE(again.isMember("result")) << "the rule was used up: " << again;
    EXPECT_EQ(EntriesWithKey(kBlob, "keyed-1"), 1u);
}

// With a state file the records, the keys applied and the ledger outlast the
// server: one started again on it answers a repeat with the first result.
TEST_F(RequestKeysThreads, AStateFileKeepsRecordsKeysAndLedgerAcrossARestart) {
    zbrtest::LocalGameServer::Options options;
    options.stateFile = zbrtest::TempAppFolders::ScratchPath() + "/server-state.json";
    const std::string text = Signed(kRewards, kBlob, kRewardBody);
    Json::Value ledger;
    {
        zbrtest::LocalGameServer first(options);
        ASSERT_TRUE(first.IsRunning());
        ASSERT_TRUE(first.PostCall(kRewards, text, "kept-1").isMember("result"));
        ledger = first.Ledger(kBlob);
        ASSERT_EQ(ledger.size(), 1u);
    }
    {
        zbrtest::LocalGameServer second(options);
        ASSERT_TRUE(second.IsRunning());
        EXPECT_EQ(second.Ledger(kBlob), ledger);
        EXPECT_EQ(second.Kept("player")["records"][kBlob]["coins"]["N"].asString(), "670");
        const Json::Value repeat = second.PostCall(kRewards, text, "kept-1");
        EXPECT_EQ(Result(repeat), zbrtest::ParseJsonText(kRewardResult)) << repeat;
        EXPECT_EQ(second.Ledger(kBlob), ledger);
        // A reset forgets it for the next start too.
        ASSERT_TRUE(second.Reset());
    }
    zbrtest::LocalGameServer third(options);
    ASSERT_TRUE(third.IsRunning());
    EXPECT_TRUE(third.Ledger(kBlob).empty());
    EXPECT_TRUE(third.Kept("player").isNull());
}

TEST_F(RequestKeysThreads, ARepeatArrivingWhileTheFirstIsDelayedIsAppliedOnce) {
    const std::string text = Signed(kRewards, kBlob, kRewardBody);
    ASSERT_TRUE(
        server.Script(R"({"match":{"kvcall":"User.saveBingoRewardsV1"},"action":{"delay_ms":1500}})"));
    Json::Value delayed;
    std::thread first([&] { delayed = server.PostCall(kRewards, text, "slow-1"); });
    // The resend leaves once the first has arrived and waits, as after the client's time-out.
    ASSERT_TRUE(zbrtest::WaitFor([&] { return server.Requests().size() == 1; }));
    const Json::Value resent = server.PostCall(kRewards, text, "slow-1");
    first.join();

    ASSERT_TRUE(resent.isMember("result")) << resent;
    EXPECT_EQ(delayed, resent);
    EXPECT_EQ(EntriesWithKey(kBlob, "slow-1"), 1u);
    EXPECT_EQ(Stored(kBlob, "coins"), 670);
}

TEST_F(RequestKeysThreads, AKeyBelongsToOneRequestOfOnePlayer) {
    const Json::Value first = server.PostCall(kRewards, Signed(kRewards, kBlob, kRewardBody), "shared");
    ASSERT_EQ(first["result"].asString(), kRewardResult);

    // The same key on another request of the player: refused, nothing changed.
    const std::string otherBody = R"({"coinsOffset":70,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})";
    const Json::Value reused = server.PostCall(
        "User.saveSpinWheelRewards", Signed("User.saveSpinWheelRewards", kBlob, otherBody), "shared");
    EXPECT_EQ(reused["error"]["code"].asInt(), -32602) << reused;
    EXPECT_EQ(reused["error"]["message"].asString(), "Request key already used by another request.");
    EXPECT_EQ(Stored(kBlob, "coins"), 670);

    // The same key of another player is that player's own.
    const Json::Value other = server.PostCall(kRewards, Signed(kRewards, kOther, kRewardBody), "shared");
    EXPECT_EQ(other["result"].asString(), kRewardResult);
    EXPECT_EQ(Stored(kOther, "coins"), 670);
    EXPECT_EQ(EntriesWithKey(kBlob, "shared"), 1u);
    EXPECT_EQ(EntriesWithKey(kOther, "shared"), 1u);
}

TEST_F(RequestKeysThreads, ADebitTheRecordCannotPayIsRefusedAndChangesNothing) {
    const struct {
        const char* method;
        const char* body;
        const char* key;
        const char* refusal;  // the result's "message"; empty: accepted
    } cases[] = {
        {kOffset, R"({"energy":{"Value":{"N":"-101"}},"xp":{"Value":{"N":"5"}}})", "", "Not enough energy."},
        {kOffset, R"({"energy":{"Value":{"N":"-101"}}})", "offset-1", "Not enough energy."},
        {kOffset, R"({"coins":{"Value":{"N":"-50"}},"energy":{"Value":{"N":"-1"}}})", "",
         "Not enough coins."},
        {kOffset, R"({"coins":{"Value":{"N":"-40"}},"energy":{"Value":{"N":"-100"}}})", "", ""},
        {kStats, R"({"cardCount":11,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})",
         "cards-1", "Not enough energy."},
        {kStats, R"({"cardCount":1,"roomId":"LVB_TL","cardCostToDeductInTutorial":101,"enabled":"false"})",
         "cards-2", "Not enough energy."},
        {kStats, R"({"cardCount":10,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})",
         "cards-3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " key " + c.key);
        ASSERT_TRUE(server.Reset());
        Give(kBlob, 40, 100);
        const Json::Value before = server.Kept("player");
        const std::string text = Signed(c.method, kBlob, c.body);
        const Json::Value reply = server.PostCall(c.method, text, c.key);
        ASSERT_TRUE(reply.isMember("result")) << reply;
        const Json::Value result = Result(reply);
        if (*c.refusal) {
            EXPECT_EQ(result, zbrtest::ParseJsonText(std::string(R"({"status":"failed","message":")") +
                                                     c.refusal + R"("})"));
            EXPECT_EQ(server.Kept("player"), before);
            EXPECT_EQ(server.Ledger(kBlob).size(), 1u);  // the full save only
            // Repeated, the refusal stands and still changes nothing.
            EXPECT_EQ(server.PostCall(c.method, text, c.key), reply);
            EXPECT_EQ(server.Kept("player"), before);
        } else {
            EXPECT_EQ(result["status"].asString(), "200") << reply;
            EXPECT_EQ(Stored(kBlob, "energy"), 0);
        }
    }
}

// A balance past the 53 bits a float holds exactly (the top of a 64-bit
// number) moves by exactly what each offset save sends.
TEST_F(RequestKeysThreads, AnOffsetOnABalanceAtTheTopOfTheRangeAddsExactly) {
    const std::string top = std::to_string(std::numeric_limits<int64_t>::max());
    const Json::Value given = server.PostCall(
        "User.setData",
        Plain("User.setData",
              {kBlob, R"({"coins":{"Value":{"N":")" + top + R"("}}})", zobrin::JSONRPCClient::kParamsEnd}),
        "");
    ASSERT_TRUE(given.isMember("result")) << given;
    for (const char* amount : {"-200", "200", "-1", "1"}) {
        SCOPED_TRACE(amount);
        const Json::Value reply = server.PostCall(
            kOffset, Signed(kOffset, kBlob, std::string(R"({"coins":{"Value":{"N":")") + amount + R"("}}})"),
            "");
        ASSERT_EQ(Result(reply)["status"].asString(), "200") << reply;
    }
    EXPECT_EQ(server.Kept("player")["records"][kBlob]["coins"]["N"].asString(), top);
    const Json::Value ledger = server.Ledger(kBlob);
    ASSERT_EQ(ledger.size(), 5u);
    EXPECT_EQ(ledger[1]["changes"]["coins"].asInt64(), -200);
    EXPECT_EQ(ledger[2]["changes"]["coins"].asInt64(), 200);
}

TEST_F(RequestKeysThreads, ACardSaveWithoutAKeyKeepsItsErrorForEnergyItLacks) {
    Give(kBlob, 0, 20);
    const std::string text =
        Signed(kStats, kBlob,
               R"({"cardCount":3,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})");
    const Json::Value reply = server.PostCall(kStats, text, "");
    EXPECT_EQ(reply["error"]["code"].asInt(), -32602) << reply;
    EXPECT_EQ(reply["error"]["message"].asString(), "Not enough energy.");
    EXPECT_EQ(Stored(kBlob, "energy"), 20);
}

}  // namespace
