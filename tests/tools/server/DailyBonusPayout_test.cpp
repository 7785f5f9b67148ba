// The local game server's daily bonus calls, reached through the library's
// hashed call: the payout form credits the record while the bonus is due and
// once more for a re-run, then nothing; the status form reports the time
// left; bad digests, amounts and currencies are refused and credit nothing.
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRUtils.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

namespace {

constexpr const char* kBlob = "Lorvane_4000077";
constexpr const char* kMethod = "User.getDailyBonusStatus";

class DailyBonusPayoutThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
    }

    // The call as the client sends it: "true" and the amount signed, or the
    // status form ("false", "0"); the reply's "data", null on failure.
    Json::Value Call(bool payout, const std::string& amount, const std::string& currency,
                     const std::string& digest = "") {
        const std::string key = Users()->getFBSecretKey();
        const std::string signedAmount = payout ? amount : "0";
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithHashing(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), key,
            Users()->GetCurrentServerTime(), kMethod, kBlob, "android", "7.1.0", payout ? "true" : "false",
            signedAmount, digest.empty() ? zobrin::ZBRUtils::digestString(signedAmount + "|" + key) : digest,
            payout ? currency : std::string(zobrin::JSONRPCClient::kParamsEnd),
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        if (target.count() != 1 || !target.last().success) return Json::Value();
        return zbrtest::ParseJsonText(target.lastJson())["data"];
    }
    // The record's number as "User.getData" answers it; "" when it has none.
    std::string RecordNumber(const char* field) {
        zbrtest::RecordingTarget target;
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "User.getData", kBlob,
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        if (target.count() != 1 || !target.last().success) return "<failed>";
        return zbrtest::ParseJsonText(target.lastJson())["data"][field]["N"].asString();
    }
};

TEST_F(DailyBonusPayoutThreads, ADueBonusAndOneReRunAreCreditedThenNothingUntilTheNextDay) {
    Json::Value status = Call(false, "0", "");
    ASSERT_TRUE(status.isObject());
    EXPECT_EQ(status["remainingTime"].asInt64(), 0);  // due

    // Payout, re-run, then a repeat: only the first two reach the record.
    const struct {
        const char* amount;
        const char* currency;
        int64_t added;
        const char* coins;
        const char* energy;
    } steps[] = {
        {"5000", "0", 5000, "5000", ""},
        {"700", "1", 700, "5000", "700"},
        {"5000", "0", 0, "5000", "700"},
        {"40", "1", 0, "5000", "700"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.amount) + " in " + step.currency);
        const Json::Value data = Call(true, step.amount, step.currency);
        ASSERT_TRUE(data.isObject());
        EXPECT_EQ(data["coinsAdded"].asInt64(), step.added);
        EXPECT_GT(data["remainingTime"].asInt64(), 86400 - 60);
        EXPECT_EQ(RecordNumber("coins"), step.coins);
        EXPECT_EQ(RecordNumber("energy"), step.energy);
    }
    status = Call(false, "0", "");
    ASSERT_TRUE(status.isObject());
    EXPECT_GT(status["remainingTime"].asInt64(), 86400 - 60);
    EXPECT_EQ(status["dailyBonusPickedCount"].asInt(), 1);
    EXPECT_EQ(server.Kept("bonus")["daily_payouts"].size(), 4u);
}

TEST_F(DailyBonusPayoutThreads, AWaitOfNoSecondsMakesTheNextPayoutDueAgain) {
    Json::Value rule;
    rule["match"]["kvcall"] = kMethod;
    rule["action"]["daily_interval"] = 0;
    rule["times"] = -1;
    ASSERT_TRUE(server.Script(rule));
    for (int day = 1; day <= 2; ++day) {
        const Json::Value data = Call(true, "100", "0");
        ASSERT_TRUE(data.isObject());
        EXPECT_EQ(data["coinsAdded"].asInt64(), 100);
        EXPECT_EQ(data["dailyBonusPickedCount"].asInt(), day);
    }
    EXPECT_EQ(RecordNumber("coins"), "200");
}

TEST_F(DailyBonusPayoutThreads, RefusedPayoutsFailAndCreditNothing) {
    const struct {
        const char* what;
        const char* amount;
        const char* currency;
        std::string digest;
    } cases[] = {
        {"digest of another amount", "5000", "0",
         zobrin::ZBRUtils::digestString("50|" + Users()->getFBSecretKey())},
        {"digest without the key", "5000", "0", zobrin::ZBRUtils::digestString("5000|")},
        {"negative amount", "-5", "0", ""},
        {"amount as text", "5k", "0", ""},
        {"unknown currency", "5000", "7", ""},
        {"tertiary currency", "5000", "2", ""},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.what);
        EXPECT_TRUE(Call(true, refused.amount, refused.currency, refused.digest).isNull());
    }
    EXPECT_EQ(RecordNumber("coins"), "");
    // Still due: the first good payout is credited in full.
    const Json::Value data = Call(true, "5000", "0");
    ASSERT_TRUE(data.isObject());
    EXPECT_EQ(data["coinsAdded"].asInt64(), 5000);
}

}  // namespace
