// The local game server's placed-collectible save and shadow-card reset,
// reached through the library's calls: the save's signature checked with the
// request key and its JSON text kept per player; the reset's parameters
// kept, its card cleared in the record, its malformed calls refused, and a
// scripted failure for a number of calls.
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

constexpr const char* kBlob = "Lorvane_4000001";
constexpr const char* kOther = "Lorvane_4000002";
constexpr const char* kUpdate = "User.updateCollectibles";
constexpr const char* kReset = "Game.setShadowCardDetails";

class CollectibleSavesThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        ASSERT_TRUE(server.Reset());
        Users()->SetBlobID(kBlob);
    }

    // The signed save with the user-data key (or the one given); the
    // failure's message when the server refused it, "" when it took it.
    std::string Update(const std::string& blob, const std::string& body, const std::string& key = "") {
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithHashing(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure),
            key.empty() ? Users()->getFBSecretKey() : key, Users()->GetCurrentServerTime(), kUpdate, blob,
            body, zobrin::JSONRPCClient::kParamsEnd);
        return Outcome(target);
    }
    // The plain reset with these parameters after the blob id.
    template <class... Params>
    std::string Reset(const Params&... params) {
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), kReset, kBlob, params...,
            zobrin::JSONRPCClient::kParamsEnd);
        return Outcome(target);
    }
    std::string Outcome(zbrtest::RecordingTarget& target) {
        Deliver();
        if (target.count() != 1) return "no answer";
        return target.last().success ? "" : "refused";
    }
    // The kept calls of the player, oldest first.
    Json::Value Kept(const std::string& blob) {
        const Json::Value kept = server.Kept("collectible_saves");
        return kept.isObject() && kept.isMember(blob) ? kept[blob] : Json::Value(Json::arrayValue);
    }
    // The record's stored shadow cards, as "User.getData" answers them.
    Json::Value ShadowCards() {
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "User.getData", kBlob,
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        if (target.count() != 1 || !target.last().success) return Json::Value();
        // Read member by member: the record's collections are texts of JSON.
        auto* answer = dynamic_cast<engine::Dictionary*>(target.last().object);
        auto* data = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("data")) : nullptr;
        auto* item =
            data ? dynamic_cast<engine::Dictionary*>(data->objectForKey("shadowCardDetails_")) : nullptr;
        auto* text = item ? dynamic_cast<engine::String*>(item->objectForKey("S")) : nullptr;
        return text ? zbrtest::ParseJsonText(text->getString()) : Json::Value();
    }
};

TEST_F(CollectibleSavesThreads, APlacedCollectiblesSaveIsKeptAsSentPerPlayerOnlyWhenItsSignatureHolds) {
    const std::string first = R"({"CollectiblesOffset":{"pz_corner":2}})";
    const std::string second = R"({"CollectiblesOffset":{"pz_middle":"2","pz_corner":2}})";
    EXPECT_EQ(Update(kBlob, first), "");
    EXPECT_EQ(Update(kOther, second), "");
    EXPECT_EQ(Update(kBlob, second), "");

    const Json::Value mine = Kept(kBlob);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]["method"].asString(), kUpdate);
    EXPECT_EQ(mine[0]["text"].asString(), first);
    EXPECT_EQ(mine[1]["text"].asString(), second);
    ASSERT_EQ(Kept(kOther).size(), 1u);
    EXPECT_EQ(Kept(kOther)[0]["text"].asString(), second);

    // Refused saves keep nothing.
    const struct {
        const char* name;
        std::string body;
        std::string key;
    } refused[] = {
        {"another key", first, "NotTheRequestKey"},
        {"another member", R"({"Collectibles":{"pz_corner":2}})", ""},
        {"a second member", R"({"CollectiblesOffset":{"pz_corner":2},"extra":1})", ""},
        {"a state that is no number", R"({"CollectiblesOffset":{"pz_corner":"placed"}})", ""},
        {"not an object", R"(["CollectiblesOffset"])", ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Update(kBlob, c.body, c.key), "refused");
    }
    EXPECT_EQ(Kept(kBlob).size(), 2u);
}

TEST_F(CollectibleSavesThreads, AResetKeepsItsParametersAndScriptedFailuresLastTheirCount) {
    Json::Value rule;
    rule["match"]["kvcall"] = kReset;
    rule["action"]["rpc_error"]["code"] = -32000;
    rule["action"]["rpc_error"]["message"] = "Server unavailable.";
    rule["times"] = 2;
    ASSERT_TRUE(server.Script(rule));

    EXPECT_EQ(Reset("SC_PU", "0"), "refused");
    EXPECT_EQ(Reset("SC_PU", "0"), "refused");
    EXPECT_TRUE(Kept(kBlob).empty()) << "a failed call is not kept";
    EXPECT_EQ(Reset("SC_PU", "0"), "");
    // A numeric card id travels bare and is kept as its text.
    EXPECT_EQ(Reset("12", "0"), "");
    EXPECT_EQ(Reset("", "0"), "");

    const Json::Value kept = Kept(kBlob);
    ASSERT_EQ(kept.size(), 3u);
    for (const auto& [index, id] :
         std::vector<std::pair<int, std::string>>{{0, "SC_PU"}, {1, "12"}, {2, ""}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(kept[index]["method"].asString(), kReset);
        EXPECT_EQ(kept[index]["body"]["shadowCardId"].asString(), id);
        EXPECT_EQ(kept[index]["body"]["value"].asString(), "0");
    }
    Json::Value cards(Json::objectValue);
    cards["SC_PU"] = "0";
    cards["12"] = "0";
    EXPECT_EQ(ShadowCards(), cards) << "an empty id changes no card";

    // Without the card or its value, or with a card that is no text: refused, nothing kept.
    EXPECT_EQ(Reset("SC_PU"), "refused");
    EXPECT_EQ(Reset(), "refused");
    EXPECT_EQ(Reset(R"({"id":"SC_PU"})", "0"), "refused");
    EXPECT_EQ(Kept(kBlob).size(), 3u);
}

}  // namespace
