// The local game server's welcome bonus and migration reward, reached
// through the library's calls: each paid into the player's record once (a
// repeated call answers without paying), from the server's own sheets and not
// from the amounts asked, per player; the migration marks the record
// migrated; the welcome claim of the other mode is kept and pays nothing;
// malformed calls and scripted failures pay nothing.
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

namespace {

// Two different players, so that a payment booked to the wrong record shows up when the other one
// is read.
constexpr const char* kBlob = "Lorvane_4100001";
constexpr const char* kOther = "Lorvane_4100002";
// What a claim asks for, as a text of JSON. Its amounts are far from the 1500000 coins and 100
// energy the tests expect, so a server that paid what was asked would fail them.
constexpr const char* kAsked = R"({"primary":"999999999","secondary":"1","tertiary":"0"})";

// Every check goes through two steps: Call makes the claim and shows the answer the player gets,
// then Stored reads the record back with a call of its own. The answer alone does not prove a
// payment, nor does the record alone prove what was answered.
class WelcomeServerThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        // Claims and records of an earlier test are dropped here; with them a first claim could be
        // answered as a repeated one.
        ASSERT_TRUE(server.Reset());
    }
    // The call's answer as JSON ("refused" for a failure).
    template <class... Params>
    std::string Call(const std::string& method, const Params&... params) {
        // The target lives on the stack and is handed over by address, so the answer has to come
        // in before this method returns; that is what Deliver() below is for.
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), method, params...,
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        // No callback and more than one both end here. The text is neither "refused" nor JSON, so
        // it cannot pass for either outcome.
        if (target.count() != 1) return "no answer";
        return target.last().success ? target.lastJson() : "refused";
    }
    // A value of the record ("N" or "S" text), as "User.getData" answers it;
    // read member by member, since the record's collections are texts of JSON.
    std::string Stored(const std::string& blob, const char* name) {
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "User.getData", blob,
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        // A failed read gives "no record", not "", so a test that expects "" for an unpaid player
        // cannot pass merely because the read was refused.
        if (target.count() != 1 || !target.last().success) return "no record";
        // The value sits three levels down: "data", then the name, then its type mark. A missing
        // level or one of another kind turns into null and falls through to "".
        auto* answer = dynamic_cast<engine::Dictionary*>(target.last().object);
        auto* data = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("data")) : nullptr;
        auto* item = data ? dynamic_cast<engine::Dictionary*>(data->objectForKey(name)) : nullptr;
        if (!item) return "";
        auto* text = dynamic_cast<engine::String*>(item->objectForKey("N"));
        if (!text) text = dynamic_cast<engine::String*>(item->objectForKey("S"));
        return text ? text->getString() : "";
    }
    std::string Collect(const std::string& blob, const std::string& asked = kAsked) {
        return Call("User.collectWelcomeBonusV1", blob, asked, "android", "7.1.0");
    }
};

TEST_F(WelcomeServerThreads, TheWelcomeBonusIsPaidOncePerPlayerFromTheServersSheet) {
    const Json::Value first = zbrtest::ParseJsonText(Collect(kBlob));
    EXPECT_EQ(first["status"].asString(), "200");
    EXPECT_EQ(first["data"]["status"].asString(), "200");
    EXPECT_TRUE(first["data"]["credited"].asBool());
    // A repeated claim is no error: its status stays "200", and "credited" is the one place where
    // the answer tells the two apart.
    const Json::Value again = zbrtest::ParseJsonText(Collect(kBlob));
    EXPECT_EQ(again["data"]["status"].asString(), "200");
    EXPECT_FALSE(again["data"]["credited"].asBool());
    // The sheet's amounts, whatever was asked; the "WelcomeBonus" row's power-ups.
    EXPECT_EQ(Stored(kBlob, "coins"), "1500000");
    EXPECT_EQ(Stored(kBlob, "energy"), "100");
    EXPECT_EQ(Stored(kBlob, "welcomeBonusAwarded_"), "true");
    // The collection is stored as a text, so it is parsed once more before its count of 3 can be
    // read.
    EXPECT_EQ(zbrtest::ParseJsonText(Stored(kBlob, "powerUps_"))["powerItem1"].asInt(), 3);
    // Another player is paid too, once.
    Collect(kOther);
    EXPECT_EQ(Stored(kOther, "coins"), "1500000");
    // The server keeps the unpaid claim as well: two entries for the first player, who claimed
    // twice, and one for the second.
    const Json::Value kept = server.Kept("welcome");
    EXPECT_EQ(kept[kBlob].size(), 2u);
    EXPECT_EQ(kept[kOther].size(), 1u);
}

TEST_F(WelcomeServerThreads, ScriptedWelcomeFailuresPayNothing) {
    // The claim fails in three ways: by the status inside the answer, by an answer without data,
    // and by an RPC error.
    const char* actions[] = {R"({"welcome_status": "500"})", R"({"no_data": true})",
                             R"({"rpc_error": {"code": -32000}})"};
    for (const char* action : actions) {
        SCOPED_TRACE(action);
        // The previous pass ends with a paid claim. Without a new start the record would already
        // hold 1500000 coins and the last claim of this pass would not be credited.
        ASSERT_TRUE(server.Reset());
        Json::Value rule;
        rule["match"]["kvcall"] = "User.collectWelcomeBonusV1";
        rule["action"] = zbrtest::ParseJsonText(action);
        ASSERT_TRUE(server.Script(rule));
        // The answer is ignored, as its form differs with the action; what counts is that the
        // record has no coins afterwards.
        Collect(kBlob);
        EXPECT_EQ(Stored(kBlob, "coins"), "");
        // The next call is the one that pays.
        EXPECT_TRUE(zbrtest::ParseJsonText(Collect(kBlob))["data"]["credited"].asBool());
        EXPECT_EQ(Stored(kBlob, "coins"), "1500000");
    }
}

TEST_F(WelcomeServerThreads, MalformedClaimsAreRefusedAndPayNothing) {
    // The four calls break one thing after another: a claim that is not JSON, one with "primary"
    // alone, an empty player, and a migration for an empty player.
    EXPECT_EQ(Collect(kBlob, "not an object"), "refused");
    EXPECT_EQ(Collect(kBlob, R"({"primary":"1"})"), "refused");
    EXPECT_EQ(Call("User.collectWelcomeBonusV1", "", kAsked, "android", "7.1.0"), "refused");
    EXPECT_EQ(Call("User.htmlMigration", ""), "refused");
    EXPECT_EQ(Stored(kBlob, "coins"), "");
}

TEST_F(WelcomeServerThreads, TheMigrationRewardIsPaidOnceAndMarksThePlayerMigrated) {
    const Json::Value first = zbrtest::ParseJsonText(Call("User.htmlMigration", kBlob, "android", "7.1.0"));
    EXPECT_EQ(first["status"].asString(), "200");
    EXPECT_EQ(first["reward"]["coins"].asString(), "25000");
    EXPECT_EQ(first["reward"]["energy"].asString(), "40");
    EXPECT_EQ(first["reward"]["powerUps_"]["powerItem2"].asString(), "3");
    const Json::Value again = zbrtest::ParseJsonText(Call("User.htmlMigration", kBlob, "android", "7.1.0"));
    // Unlike the welcome bonus, a repeated migration answers "failed" and leaves out the reward,
    // yet it is still an answer and not a refused call.
    EXPECT_EQ(again["status"].asString(), "failed");
    EXPECT_FALSE(again.isMember("reward"));
    // Still the amount of one reward; a second payment would have made it 50000.
    EXPECT_EQ(Stored(kBlob, "coins"), "25000");
    EXPECT_EQ(Stored(kBlob, "energy"), "40");
    EXPECT_EQ(Stored(kBlob, "ismigrated"), "1");

    // The scripted failure is tried on the other player, who has not migrated yet, so "failed"
    // comes from the script and not from the rule that pays once.
    Json::Value rule;
    rule["match"]["kvcall"] = "User.htmlMigration";
    rule["action"]["reply_status"] = "failed";
    ASSERT_TRUE(server.Script(rule));
    EXPECT_EQ(
        zbrtest::ParseJsonText(Call("User.htmlMigration", kOther, "android", "7.1.0"))["status"].asString(),
        "failed");
    EXPECT_EQ(Stored(kOther, "coins"), "");
}

TEST_F(WelcomeServerThreads, TheOtherModesWelcomeClaimIsKeptAndPaysNothing) {
    const std::string bonus = R"({"coins":500,"energy":5,"powerups":{"powerItem1":"1"}})";
    EXPECT_EQ(zbrtest::ParseJsonText(Call("User.setWelcomeBonus", kBlob, bonus, "android", "7.1.0"))["status"]
                  .asString(),
              "200");
    // What is kept is a list per player, holding the method and its parameters in the order they
    // were passed.
    const Json::Value kept = server.Kept("welcome")[kBlob];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["method"].asString(), "User.setWelcomeBonus");
    // Index 1 is the bonus, after the player at 0. It is kept as an object, although it was sent
    // as a text.
    EXPECT_EQ(kept[0]["params"][1]["coins"].asInt(), 500);
    EXPECT_EQ(Stored(kBlob, "coins"), "");
}

}  // namespace
