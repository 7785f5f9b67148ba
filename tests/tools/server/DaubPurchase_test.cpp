// The local game server's dauber purchase ("InGamePurchase.updateDaub"): an
// item the record does not hold is sold for its sheet price, one it holds
// (from the record or bought before under another request key) is refused
// with the final answer {"status": "failed"} and changes nothing, and a
// repeat under the first purchase's key gets that purchase's reply again.
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

namespace {

constexpr const char* kBlob = "Lorvane_4300001";
constexpr const char* kUpdateDaub = "InGamePurchase.updateDaub";

class DaubPurchaseThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        ASSERT_TRUE(server.Reset());
    }

    // The purchase's request text as the client sends it, signed with the user-data key.
    std::string Purchase(const std::string& item) {
        const std::string key = Users()->getFBSecretKey();
        return zobrin::JSONRPCClient::BuildRequestText(
            kUpdateDaub, {kBlob, item, "android", "7.1.0", zobrin::JSONRPCClient::kParamsEnd}, &key,
            1700000000);
    }
    // Gives the player the coins and the owned daubers (a JSON array's text)
    // with an unkeyed full save.
    void Give(int coins, const std::string& owned) {
        Json::Value update;
        update["coins"]["Value"]["N"] = std::to_string(coins);
        update["paidCoins"]["Value"]["N"] = "0";
        update["daubSymbols_"]["Value"]["S"] = owned;
        const Json::Value reply = server.StoreUpdate(kBlob, update);
        ASSERT_TRUE(reply.isMember("result")) << reply;
    }
    // What the server's record of the player holds.
    Json::Value Stored() { return server.Kept("player")["records"][kBlob]; }
    static Json::Value Result(const Json::Value& reply) {
        return zbrtest::ParseJsonText(reply["result"].asString());
    }
};

TEST_F(DaubPurchaseThreads, AnItemIsSoldOnlyToAPlayerWhoDoesNotOwnIt) {
    const struct {
        const char* what;
        const char* owned;         // the record's daubers to start with
        const char* boughtBefore;  // bought under "key-0" first (null: nothing)
        const char* item;
        const char* status;
        double coinsChange;  // of the purchase under "key-1", in the ledger
        const char* ownedAfter;
    } cases[] = {
        {"an item not owned", R"(["custom_daub_1"])", nullptr, "custom_daub_2", "200", -5000,
         R"(["custom_daub_1","custom_daub_2"])"},
        {"an item the record holds", R"(["custom_daub_1","custom_daub_2"])", nullptr, "custom_daub_2",
         "failed", 0, R"(["custom_daub_1","custom_daub_2"])"},
        {"the free item the record holds", R"(["custom_daub_1"])", nullptr, "custom_daub_1", "failed", 0,
         R"(["custom_daub_1"])"},
        {"an item bought before under another key", R"(["custom_daub_1"])", "custom_daub_2", "custom_daub_2",
         "failed", 0, R"(["custom_daub_1","custom_daub_2"])"},
        {"another item after one bought before", R"(["custom_daub_1"])", "custom_daub_2", "custom_daub_3",
         "200", -12000, R"(["custom_daub_1","custom_daub_2","custom_daub_3"])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Reset());
        Give(20000, c.owned);
        double coins = 20000;
        if (c.boughtBefore) {
            const Json::Value first = server.PostCall(kUpdateDaub, Purchase(c.boughtBefore), "key-0");
            ASSERT_EQ(Result(first)["status"].asString(), "200") << first;
            coins = std::stod(Stored()["coins"]["N"].asString());
        }
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");

        const Json::Value reply = server.PostCall(kUpdateDaub, Purchase(c.item), "key-1");
        ASSERT_TRUE(reply.isMember("result")) << reply;
        EXPECT_EQ(Result(reply)["status"].asString(), c.status) << reply;
        EXPECT_DOUBLE_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, c.coinsChange);
        EXPECT_DOUBLE_EQ(std::stod(Stored()["coins"]["N"].asString()), coins + c.coinsChange);
        EXPECT_EQ(Stored()["daubSymbols_"]["S"].asString(), c.ownedAfter);
        const Json::Value kept = server.Kept("daub_purchases")[kBlob];
        EXPECT_EQ(kept[kept.size() - 1]["status"].asString(), c.status);

        // A resend of the same purchase gets its first reply and changes nothing more.
        EXPECT_EQ(server.PostCall(kUpdateDaub, Purchase(c.item), "key-1"), reply);
        EXPECT_DOUBLE_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, c.coinsChange);
        EXPECT_EQ(Stored()["daubSymbols_"]["S"].asString(), c.ownedAfter);
    }
}

}  // namespace
