// The local game server's bingo saves, reached through the library's hashed
// calls: each save's members checked by name, order and kind, its digest
// checked, its offsets applied to the record "User.getData" answers, the
// answers the client reads, and scripted failures leaving the record alone.
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

// The player the calls in this fixture are made for; the server files its kept saves under the
// same id, which is how KeptSaves finds them.
constexpr const char* kBlob = "Lorvane_4000001";

// The three saves do not share one spelling: the rewards body has "XpOffset" and "PowerupsOffset",
// the spin wheel body "xpOffset" and "powerupsOffset". A body copied from one method to another is
// refused.
const char* kStats = "User.saveStatsInfo";
const char* kRewards = "User.saveBingoRewardsV1";
const char* kSpin = "User.saveSpinWheelRewards";

// Each helper makes one call and waits for it: it puts a recording target on the stack, hands its
// address to the client, runs Deliver() and then reads the single outcome. Save changes the record
// through the signed calls, Store prepares it, and Record and KeptSaves look at what the server
// holds afterwards.
class BingoSavesThreads : public zbrtest::GameConfigTest {
protected:
    // The base fixture is set up first, because the blob id is then set on the user manager it
    // prepares.
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
    }

    // Sends the save signed with the user-data key (or the one given) and
    // answers whether the server accepted it; the answer is in target.
    bool Save(const std::string& method, const std::string& body, const std::string& key = "") {
        // The client gets the address of this local object for both callbacks, so the answer has
        // to be delivered before the function returns.
        zbrtest::RecordingTarget target;
        // An empty key stands for the user's own key, so a test that wants a bad digest must pass
        // a wrong key that is not empty. The end marker closes the open-ended parameter list.
        zobrin::JSONRPCClient::CallServerMethodWithHashing(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure),
            key.empty() ? Users()->getFBSecretKey() : key, Users()->GetCurrentServerTime(), method, kBlob,
            body, zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        // No answer, or more than one, counts as not accepted and leaves lastAnswer as an earlier
        // call set it; a reported failure resets it to null. Read lastAnswer only after Save has
        // returned true.
        if (target.count() != 1) return false;
        lastAnswer = target.last().success ? zbrtest::ParseJsonText(target.lastJson()) : Json::Value();
        return target.last().success;
    }
    // Stores the values in the record as a full save does.
    void Store(const std::string& updateForm) {
        // The form wraps each field as {"energy":{"Value":{"N":"100"}}}, with "N" for numbers and
        // "S" for texts, and the numbers themselves are written as text.
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "User.setData", kBlob,
            updateForm, zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        // A failed assertion here leaves only this helper, not the test that called it; the helper
        // returns void because ASSERT macros require that.
        ASSERT_EQ(target.count(), 1u);
        ASSERT_TRUE(target.last().success);
    }
    // The record as "User.getData" answers it (its "data", item form).
    Json::Value Record() {
        // A failed call gives a null value, and an answer without a "data" dictionary gives an
        // empty object. Otherwise the result has the shape record["energy"]["N"] == "100".
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "User.getData", kBlob,
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        if (target.count() != 1 || !target.last().success) return Json::Value();
        // Read member by member: the record's collections are texts of JSON.
        Json::Value record(Json::objectValue);
        // The casts yield null for an object of another type, so an answer of an unexpected shape
        // ends in the check below instead of a bad access.
        auto* answer = dynamic_cast<engine::Dictionary*>(target.last().object);
        auto* data = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("data")) : nullptr;
        if (!data) return record;
        for (const auto& entry : *data) {
            auto* item = dynamic_cast<engine::Dictionary*>(entry.object);
            if (!item) continue;
            // Only the kinds an item really has are copied, so isMember on the result tells
            // whether the record holds that field.
            for (const char* kind : {"N", "S"})
                if (auto* text = dynamic_cast<engine::String*>(item->objectForKey(kind)))
                    record[entry.key][kind] = text->getString();
        }
        return record;
    }
    static std::string Number(const Json::Value& record, const char* name) {
        // On a const value a lookup of an absent member gives null, and null reads as "", so a
        // field the record lacks compares as empty text. Comparing as text also keeps "0.4" free
        // of rounding.
        return record[name]["N"].asString();
    }
    // A collection the record keeps as text.
    static Json::Value Collection(const Json::Value& record, const char* name) {
        // Collections are stored under their name with an underscore added, so "powerUps" reads
        // the "S" text of "powerUps_" and parses it.
        return zbrtest::ParseJsonText(record[std::string(name) + "_"]["S"].asString());
    }
    // Counts the saves kept for this player; before the server has kept any, the answer is 0.
    size_t KeptSaves() {
        const Json::Value kept = server.Kept("bingo_saves");
        return kept.isObject() ? kept[kBlob].size() : 0;
    }

    // The parsed answer of the latest accepted Save, or null after a reported failure.
    Json::Value lastAnswer;
};

// Written as text, not built as a Json::Value, because the server checks the order of the members
// and Json::Value sorts its keys. The two parameters replace the XP member's name and the number
// of level-up power-ups, the parts that tests vary.
std::string RewardBody(const std::string& xpName = "XpOffset", const std::string& levelBonusPowerups = "0") {
    return R"({"coinsOffset":170,"energyOffset":25,")" + xpName +
           R"(":40,"CollectiblesOffset":["ha_c1","ha_c2","ha_c1"],"PowerupsOffset":{"powerItem2":3},)"
           R"("cardCount":4,"bingoWins":3,"roomId":"LVB_HA","level":2,"levelXPOffset":40,"currentXP":140,)"
           R"("levelFactor":0.4,"levelBonus":500,"levelBonusPowerups":)" +
           levelBonusPowerups + "}";
}

// The cases run in order on one record, so each figure builds on the one before. The tutorial cost
// takes 100 to 90; three cards in LVB_HA at 10 each take 90 to 60; an unknown room takes nothing.
// Seven cards would need 70 of the 60 left and are refused, while six bring it to exactly 0. A
// case added in between shifts the later figures.
TEST_F(BingoSavesThreads, ACardSelectionTakesTheTutorialCostOrTheRoomsCardsFromTheEnergyItHas) {
    Store(R"({"energy":{"Value":{"N":"100"}}})");
    const struct {
        const char* body;
        bool accepted;
        int energyAfter;
    } cases[] = {
        {R"({"cardCount":1,"roomId":"LVB_TL","cardCostToDeductInTutorial":10,"enabled":"false"})", true, 90},
        {R"({"cardCount":3,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})", true, 60},
        {R"({"cardCount":2,"roomId":"no_such_room","cardCostToDeductInTutorial":0,"enabled":"false"})", true,
         60},
        // Members out of order, missing, of the wrong kind, extra, or the flag on.
        {R"({"roomId":"LVB_HA","cardCount":3,"cardCostToDeductInTutorial":0,"enabled":"false"})", false, 60},
        {R"({"cardCount":3,"roomId":"LVB_HA","cardCostToDeductInTutorial":0})", false, 60},
        {R"({"cardCount":"3","roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})", false,
         60},
        {R"({"cardCount":3,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":false})", false, 60},
        {R"({"cardCount":3,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false","x":1})", false,
         60},
        {R"({"cardCount":3,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"true"})", false, 60},
        {R"(["cardCount",3])", false, 60},
        // A purchase above the energy is refused whole; one of exactly the energy, or free, is not.
        {R"({"cardCount":7,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})", false, 60},
        {R"({"cardCount":1,"roomId":"LVB_TL","cardCostToDeductInTutorial":61,"enabled":"false"})", false, 60},
        {R"({"cardCount":6,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})", true, 0},
        {R"({"cardCount":2,"roomId":"no_such_room","cardCostToDeductInTutorial":0,"enabled":"false"})", true,
         0},
        {R"({"cardCount":1,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})", false, 0},
    };
    // Counts the accepted cases so far. The server must have kept exactly that many saves, which
    // also shows that a refused one is not kept and that a free one is.
    size_t accepted = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Save(kStats, c.body), c.accepted) << c.body;
        if (c.accepted) {
            ++accepted;
            EXPECT_EQ(lastAnswer["status"].asString(), "200") << c.body;
        }
        // Checked after refusals too, where the energy must stay at the previous figure.
        EXPECT_EQ(Number(Record(), "energy"), std::to_string(c.energyAfter)) << c.body;
        EXPECT_EQ(KeptSaves(), accepted) << c.body;
    }
}

TEST_F(BingoSavesThreads, ASaveWithoutTheRightDigestChangesNothing) {
    const std::string body =
        R"({"cardCount":1,"roomId":"LVB_TL","cardCostToDeductInTutorial":10,"enabled":"false"})";
    // A different key gives a different digest over a body that is otherwise accepted, so the
    // digest alone causes the refusal.
    EXPECT_FALSE(Save(kStats, body, std::string(32, 'a')));
    EXPECT_FALSE(Save(kRewards, RewardBody(), std::string(32, 'a')));
    // Unsigned, the body travels as an object.
    zbrtest::RecordingTarget target;
    // The body has the members of a valid spin wheel save; what it lacks is the signature.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
        engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), kSpin, kBlob,
        R"({"coinsOffset":5,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})",
        zobrin::JSONRPCClient::kParamsEnd);
    Deliver();
    ASSERT_EQ(target.count(), 1u);
    EXPECT_FALSE(target.last().success);
    EXPECT_EQ(KeptSaves(), 0u);
    // Nothing was stored in this test, so an "energy" field could only come from a save that was
    // wrongly applied.
    EXPECT_FALSE(Record().isMember("energy"));
}

TEST_F(BingoSavesThreads, ARoundsRewardsReachTheRecordTheRefreshReads) {
    // The power-ups are JSON inside a JSON text, hence the escaped quotes.
    Store(R"({"coins":{"Value":{"N":"1000"}},"energy":{"Value":{"N":"50"}},"xp":{"Value":{"N":"100"}},)"
          R"("powerUps_":{"Value":{"S":"{\"powerItem1\":1,\"powerItem2\":2}"}}})");
    ASSERT_TRUE(Save(kRewards, RewardBody()));
    EXPECT_EQ(lastAnswer["status"].asString(), "200");
    // With "levelBonusPowerups" at 0 the answer still carries the member, as an empty object.
    EXPECT_EQ(lastAnswer["levelupPowerupOffset"], Json::Value(Json::objectValue));

    const Json::Value record = Record();
    // 1000 + 170 + 500 = 1670.
    EXPECT_EQ(Number(record, "coins"), "1670");  // the round's coins and the level bonus
    EXPECT_EQ(Number(record, "energy"), "75");
    EXPECT_EQ(Number(record, "xp"), "140");
    // Level, level XP and level factor are stored as sent, while coins, energy and XP are added to
    // what was there.
    EXPECT_EQ(Number(record, "level"), "2");
    EXPECT_EQ(Number(record, "levelXPOffset"), "40");
    EXPECT_EQ(Number(record, "levelFactor"), "0.4");
    EXPECT_EQ(Number(record, "bingoWins"), "3");
    // Power-ups are merged by name: powerItem1 is not in the body and stays 1, powerItem2 goes
    // from 2 to 2 + 3 = 5.
    EXPECT_EQ(zbrtest::ParseJsonText(R"({"powerItem1":1,"powerItem2":5})"), Collection(record, "powerUps"));
    // The body lists collectibles by name, with repeats; the record counts them, so ha_c1, listed
    // twice, becomes "2". These counts are texts, unlike the power-up numbers.
    EXPECT_EQ(zbrtest::ParseJsonText(R"({"ha_c1":"2","ha_c2":"1"})"), Collection(record, "souvenirs"));

    const Json::Value kept = server.Kept("bingo_saves")[kBlob];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["method"].asString(), kRewards);
    EXPECT_EQ(kept[0]["body"]["roomId"].asString(), "LVB_HA");
}

// Each body differs from the good one in a single place, so a refusal points to that one rule.
TEST_F(BingoSavesThreads, RewardBodiesOutsideTheRecordAreRefused) {
    const std::string good = RewardBody();
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"XP spelt as the spin wheel spells it", RewardBody("xpOffset")},
        {"a collectible that is no text",
         [&] {
             std::string b = good;
             // The lengths given to replace must match the text in RewardBody: 7 covers "ha_c2"
             // with its quotes. If the text is no longer found there, replace throws
             // std::out_of_range.
             b.replace(b.find(R"("ha_c2")"), 7, "7");
             return b;
         }()},
        {"power-ups as a list",
         [&] {
             std::string b = good;
             b.replace(b.find(R"({"powerItem2":3})"), 16, "[]");
             return b;
         }()},
        {"a level factor as text",
         [&] {
             std::string b = good;
             b.replace(b.find("0.4"), 3, R"("0.4")");
             return b;
         }()},
        {"the last member missing", good.substr(0, good.find(R"(,"levelBonusPowerups")")) + "}"},
    };
    for (const auto& c : cases) EXPECT_FALSE(Save(kRewards, c.body)) << c.what;
    EXPECT_EQ(KeptSaves(), 0u);
    EXPECT_FALSE(Record().isMember("coins"));
}

TEST_F(BingoSavesThreads, LevelUpPowerUpsAreGivenAndAnsweredWithTheRewards) {
    ASSERT_TRUE(Save(kRewards, RewardBody("XpOffset", "2")));
    // Unscripted, the level-up power-ups come as powerItem1, in the number the body asks for.
    EXPECT_EQ(lastAnswer["levelupPowerupOffset"], zbrtest::ParseJsonText(R"({"powerItem1":2})"));
    Json::Value action;
    // The script chooses which power-ups the server gives for the next rewards save, in place of
    // powerItem1.
    action["levelup_powerups"]["powerItem3"] = 1;
    ScriptNext(kRewards, action);
    ASSERT_TRUE(Save(kRewards, RewardBody("XpOffset", "1")));
    EXPECT_EQ(lastAnswer["levelupPowerupOffset"], zbrtest::ParseJsonText(R"({"powerItem3":1})"));
    // Both saves also carry three of powerItem2, hence 3 + 3 = 6 beside the two level-up gifts.
    EXPECT_EQ(zbrtest::ParseJsonText(R"({"powerItem1":2,"powerItem2":6,"powerItem3":1})"),
              Collection(Record(), "powerUps"));
}

// The cases share one record and run in order. A loss takes from coins and from paid coins: -40
// brings 1070 to 1030 and 100 to 60. The next loss of 90 exceeds the 60 paid coins left, so they
// stop at 0 while coins fall to 940. The level bonus then adds 750, giving 1690.
TEST_F(BingoSavesThreads, SpinWheelOutcomesAreCheckedAppliedAndAnswered) {
    const struct {
        const char* body;
        bool accepted;
        const char* coins;
        const char* paid;
        const char* answerPaid;  // "initialPaidCoins"
    } cases[] = {
        {R"({"coinsOffset":70,"energyOffset":5,"xpOffset":0,"powerupsOffset":{"powerItem1":3}})", true,
         "1070", "100", "100"},
        {R"({"coinsOffset":-40,"paidCoinsOffset":40,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})",
         true, "1030", "60", "100"},
        {R"({"coinsOffset":-90,"paidCoinsOffset":90,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})",
         true, "940", "0", "60"},
        {R"({"coinsOffset":0,"energyOffset":0,"xpOffset":12,"powerupsOffset":{},"levelXPOffset":12,)"
         R"("currentXP":112,"levelFactor":0.12})",
         true, "940", "0", "0"},
        {R"({"coinsOffset":0,"energyOffset":0,"xpOffset":200,"powerupsOffset":{},"levelXPOffset":50,)"
         R"("currentXP":300,"levelFactor":0.2,"level":3,"levelBonus":750,"levelBonusPowerups":1})",
         true, "1690", "0", "0"},
        // The loss without its paid part, with a different one, a paid part without a loss.
        {R"({"coinsOffset":-40,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})", false, "1690", "0", ""},
        {R"({"coinsOffset":-40,"paidCoinsOffset":30,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})",
         false, "1690", "0", ""},
        {R"({"coinsOffset":40,"paidCoinsOffset":40,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})",
         false, "1690", "0", ""},
        // Level values without XP, XP without them, the round's spelling.
        {R"({"coinsOffset":0,"energyOffset":0,"xpOffset":0,"powerupsOffset":{},"levelXPOffset":1,)"
         R"("currentXP":1,"levelFactor":0.1})",
         false, "1690", "0", ""},
        {R"({"coinsOffset":0,"energyOffset":0,"xpOffset":5,"powerupsOffset":{}})", false, "1690", "0", ""},
        {R"({"coinsOffset":0,"energyOffset":0,"xpOffset":0,"PowerupsOffset":{}})", false, "1690", "0", ""},
    };
    Store(R"({"coins":{"Value":{"N":"1000"}},"paidCoins":{"Value":{"N":"100"}}})");
    for (const auto& c : cases) {
        EXPECT_EQ(Save(kSpin, c.body), c.accepted) << c.body;
        const Json::Value record = Record();
        EXPECT_EQ(Number(record, "coins"), c.coins) << c.body;
        EXPECT_EQ(Number(record, "paidCoins"), c.paid) << c.body;
        // The record has been compared by now for refused cases too; only the answer checks are
        // skipped, as a refusal has no answer to read.
        if (!c.accepted) continue;
        const Json::Value sent = zbrtest::ParseJsonText(c.body);
        EXPECT_EQ(lastAnswer["status"].asString(), "200");
        EXPECT_EQ(lastAnswer["coinsOffset"], sent["coinsOffset"]) << c.body;
        EXPECT_EQ(lastAnswer["energyOffset"], sent["energyOffset"]) << c.body;
        EXPECT_EQ(lastAnswer["xpOffset"], sent["xpOffset"]) << c.body;
        // The answer spells this member with a capital P, the request with a small one.
        EXPECT_EQ(lastAnswer["PowerupsOffset"], sent["powerupsOffset"]) << c.body;
        // This is the paid balance before the save: the loss of 40 answers "100" although the
        // record then holds 60.
        EXPECT_EQ(lastAnswer["initialPaidCoins"].asString(), c.answerPaid) << c.body;
        EXPECT_EQ(lastAnswer["randomPowerupOffset"], sent.isMember("levelBonusPowerups")
                                                         ? zbrtest::ParseJsonText(R"({"powerItem1":1})")
                                                         : Json::Value(Json::objectValue))
            << c.body;
    }
    const Json::Value record = Record();
    EXPECT_EQ(Number(record, "energy"), "5");
    // XP is summed from the offsets, 12 + 200 = 212; the "currentXP" of 300 in the last accepted
    // body does not replace it.
    EXPECT_EQ(Number(record, "xp"), "212");
    EXPECT_EQ(Number(record, "level"), "3");
    // Three from the first spin and one level-up power-up.
    EXPECT_EQ(zbrtest::ParseJsonText(R"({"powerItem1":4})"), Collection(record, "powerUps"));
}

// Save returns false both for a scripted error and for a lost answer, so the record has to tell
// them apart: the error credits nothing, the lost answer comes after the credit.
TEST_F(BingoSavesThreads, AScriptedFailureSavesNothingAndALostAnswerStillSaves) {
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "Server error.";
    ScriptNext(kRewards, failure);
    EXPECT_FALSE(Save(kRewards, RewardBody()));
    EXPECT_FALSE(Record().isMember("coins"));

    Json::Value lost;
    lost["drop"] = true;
    ScriptNext(kRewards, lost);
    EXPECT_FALSE(Save(kRewards, RewardBody()));
    // One round was applied although the client saw a failure: 170 + 500 = 670.
    EXPECT_EQ(Number(Record(), "coins"), "670");

    Json::Value slow;
    // A late answer is still a success, and its round adds a second 670, giving 1340.
    slow["delay_ms"] = 300;
    ScriptNext(kRewards, slow);
    EXPECT_TRUE(Save(kRewards, RewardBody()));
    EXPECT_EQ(Number(Record(), "coins"), "1340");
    // The lost and the slow save were kept; the scripted error was not.
    EXPECT_EQ(KeptSaves(), 2u);
}

}  // namespace
