// The local game server's power-up save ("User.savePowerupDataWithHashing"):
// a signed save adds its "powerUpOffset" counts to the record's "powerUps_"
// once per request key (a count never below 0) and keeps the data; a wrong
// signature or offsets that are not whole numbers change and keep nothing.
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

namespace {

constexpr const char* kBlob = "Lorvane_4400001";
constexpr const char* kSave = "User.savePowerupDataWithHashing";

class PowerUpSaveThreads : public zbrtest::GameConfigTest {
protected:
    // The save's request text as the client sends it, signed with `key`.
    std::string Save(const std::string& data, const std::string& key) {
        return zobrin::JSONRPCClient::BuildRequestText(
            kSave, {kBlob, data, zobrin::JSONRPCClient::kParamsEnd}, &key, 1700000000);
    }
    // Gives the player the power-up counts (a JSON object's text) with an unkeyed full save.
    void Give(const std::string& powerUps) {
        Json::Value update;
        update["powerUps_"]["Value"]["S"] = powerUps;
        const Json::Value reply = server.StoreUpdate(kBlob, update);
        ASSERT_TRUE(reply.isMember("result")) << reply;
    }
    std::string StoredPowerUps() {
        return server.Kept("player")["records"][kBlob]["powerUps_"]["S"].asString();
    }
};

TEST_F(PowerUpSaveThreads, ASignedSaveAddsItsOffsetsOnceAndAnythingElseChangesNothing) {
    const struct {
        const char* what;
        const char* data;
        bool signedRight;
        const char* status;
        const char* after;  // the record's counts, from {"p1":3}
        double p1Change;    // in the ledger
    } cases[] = {
        {"offsets of held and new power-ups", R"({"powerUpOffset":{"p1":2,"p2":4}})", true, "200",
         R"({"p1":5,"p2":4})", 2},
        {"an offset taking more than is held", R"({"powerUpOffset":{"p1":-5}})", true, "200", R"({"p1":0})",
         -3},
        {"no offsets", R"({"other":1})", true, "200", R"({"p1":3})", 0},
        {"an offset that is not a whole number", R"({"powerUpOffset":{"p1":"2"}})", true, "failed",
         R"({"p1":3})", 0},
        {"offsets that are not an object", R"({"powerUpOffset":[2]})", true, "failed", R"({"p1":3})", 0},
        {"a wrong signature", R"({"powerUpOffset":{"p1":2}})", false, "failed", R"({"p1":3})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Reset());
        Give(R"({"p1":3})");
        const std::string text = Save(c.data, c.signedRight ? Users()->getFBSecretKey() : "not-the-key");
        const Json::Value reply = server.PostCall(kSave, text, "key-1");
        ASSERT_TRUE(reply.isMember("result")) << reply;
        EXPECT_EQ(zbrtest::ParseJsonText(reply["result"].asString())["status"].asString(), c.status);
        EXPECT_EQ(StoredPowerUps(), c.after);
        EXPECT_DOUBLE_EQ(server.LedgerTotal(kBlob, "powerUps.p1"), 3 + c.p1Change);
        EXPECT_EQ(server.Kept("powerup_save")[kBlob].size(), std::string(c.status) == "200" ? 1u : 0u);

        // The outbox's resend of the same save gets its first reply and adds nothing more.
        EXPECT_EQ(server.PostCall(kSave, text, "key-1"), reply);
        EXPECT_EQ(StoredPowerUps(), c.after);
        EXPECT_DOUBLE_EQ(server.LedgerTotal(kBlob, "powerUps.p1"), 3 + c.p1Change);
    }
}

}  // namespace
