// The currency-reward mediator against the local server: the reward claim
// through the server outbox with its parameters, a claim of a kind waiting
// not made again, the outcome notifications (the failure's object a
// dictionary, a try left unsettled announced as waiting and settled by its
// resend).
#include "analytics/KSPlatformMediator.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSPlatformMediator;

// Serves as the signed-in id, as the expected first claim parameter and as the key into the
// server's credit ledger, so all three must stay the same value.
constexpr const char* kBlob = "Lorvane_1000001";

class RewardMediatorThreads : public zbrtest::GameConfigTest {
protected:
    // The base fixture is set up first, then the user record and the outbox get the same id;
    // Credited() finds nothing if the claims go out under another one.
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
    }
    static zobrin::ServerOutbox* Outbox() { return zobrin::ServerOutbox::GetInstance(); }
    // The kinds the server credited, with their coins.
    Json::Value Credited() { return server.Kept("rewards_credited")[kBlob]; }

    zbrtest::OutboxFaultKit kit;
};

TEST_F(RewardMediatorThreads, TheRewardIsClaimedOnceAndItsOutcomeAnnounced) {
    zbrtest::NotificationCatcher granted(KSPlatformMediator::IN_GAME_REWARD_SUCCESS);
    zbrtest::NotificationCatcher failed(KSPlatformMediator::IN_GAME_REWARD_FAILED);
    KSPlatformMediator::GetInstance()->RewardInGameCurrecny(KSPlatformMediator::IN_GAME_REWARD_WATCH_AD);
    // Nothing has been delivered yet, so the claim still waits. The second check shows that
    // waiting is tracked per kind.
    EXPECT_TRUE(KSPlatformMediator::IsRewardWaiting(KSPlatformMediator::IN_GAME_REWARD_WATCH_AD));
    EXPECT_FALSE(KSPlatformMediator::IsRewardWaiting(KSPlatformMediator::IN_GAME_REWARD_CLUBQ));
    // This repeat has to come before the drain, while the first claim is unsettled; afterwards it
    // would no longer test the waiting rule.
    KSPlatformMediator::GetInstance()->RewardInGameCurrecny(KSPlatformMediator::IN_GAME_REWARD_WATCH_AD);
    kit.Drain([this] { Deliver(); });
    const std::vector<Json::Value> sent = ParamsOf(KSPlatformMediator::kRewardMethod);
    ASSERT_EQ(sent.size(), 1u) << "the second ask is not made while the first waits";
    EXPECT_EQ(sent[0][0].asString(), kBlob);
    EXPECT_EQ(sent[0][1].asString(), "AD_RWRD");
    EXPECT_EQ(granted.Count(), 1u) << "the hashed answer checked out";
    EXPECT_EQ(failed.Count(), 0u);
    EXPECT_EQ(server.Kept("rewards_granted").size(), 1u);
    EXPECT_EQ(ParamsOf("User.getData").size(), 1u) << "the new balance comes with the reloaded record";
    EXPECT_TRUE(Outbox()->GetEntries().empty());
}

TEST_F(RewardMediatorThreads,
       AnUnsettledTryWaitsAndIsSettledByItsResendARefusalIsAnnouncedWithItsDictionary) {
    struct Case {
        const char* name;
        const char* action;  // the scripted answer of the claim's first try
        bool refused;        // settled for good without a credit (else resent until confirmed)
    };
    // Paired by index with kinds below, so a new case needs a kind of its own. Sharing one would
    // blur the check of 500 coins per kind.
    const Case cases[] = {
        {"reply lost after the credit", R"({"drop": true})", false},
        {"error reply", R"({"rpc_error": {"code": -32000, "message": "busy"}})", false},
        {"spoiled hash", R"({"bad_hash": true})", false},
        {"refused reward", R"({"failed": true})", true},
    };
    const char* kinds[] = {
        KSPlatformMediator::IN_GAME_REWARD_WATCH_AD, KSPlatformMediator::IN_GAME_REWARD_CLUBQ,
        KSPlatformMediator::IN_GAME_REWARD_EMAIL_SHARED, KSPlatformMediator::OOC_REWARD_WATCH_AD};
    zbrtest::NotificationCatcher granted(KSPlatformMediator::IN_GAME_REWARD_SUCCESS);
    zbrtest::NotificationCatcher failed(KSPlatformMediator::IN_GAME_REWARD_FAILED);
    zbrtest::NotificationCatcher waiting(KSPlatformMediator::IN_GAME_REWARD_WAITING);
    // The catchers live through the whole loop, so these are running totals: after the three
    // unsettled cases grants and waits are 3 and failures 0, and the refusal then makes failures
    // 1.
    size_t grants = 0, failures = 0, waits = 0;
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Scripted before the claim is made and for one answer only, so the resend meets the
        // server's ordinary reply.
        ScriptNext(KSPlatformMediator::kRewardMethod, zbrtest::ParseJsonText(c.action));
        const size_t callsBefore = ParamsOf(KSPlatformMediator::kRewardMethod).size();
        KSPlatformMediator::GetInstance()->RewardInGameCurrecny(kinds[i]);
        // A single delivery, without the kit's drain, lets the state between the first try and its
        // resend be checked.
        Deliver();
        if (c.refused) {
            // The increment happens inside the assertion, and a mismatch ends the test before
            // failures - 1 is used as an index.
            ASSERT_EQ(failed.Count(), ++failures);
            auto* answer = dynamic_cast<engine::Dictionary*>(failed.ObjectAt(failures - 1));
            ASSERT_NE(answer, nullptr);
            auto* status = dynamic_cast<engine::String*>(answer->objectForKey("status"));
            ASSERT_NE(status, nullptr);
            EXPECT_EQ(status->getString(), "failed");
            EXPECT_TRUE(Outbox()->GetEntries().empty()) << "settled for good";
        } else {
            EXPECT_EQ(waiting.Count(), ++waits);
            // Unlike a failure, the waiting notice carries no object.
            EXPECT_EQ(waiting.ObjectAt(waits - 1), nullptr);
            EXPECT_EQ(failed.Count(), failures) << "a try left unsettled is no failure";
            EXPECT_EQ(Outbox()->GetEntries().size(), 1u);
            kit.Drain([this] { Deliver(); });
            EXPECT_TRUE(Outbox()->GetEntries().empty());
            EXPECT_EQ(granted.Count(), ++grants) << "announced once, when the resend was confirmed";
            // Matters most for the lost reply, where the first try was already credited and the
            // resend must not add to it.
            EXPECT_EQ(Credited()[kinds[i]].asInt(), 500) << "credited once";
        }
        EXPECT_EQ(granted.Count(), grants);
        // A lower bound, since a resend adds further calls with the same method.
        EXPECT_GE(ParamsOf(KSPlatformMediator::kRewardMethod).size(), callsBefore + 1);
    }
    // The fourth kind was paired with the refusal, so it must have no entry at all.
    EXPECT_FALSE(Credited().isMember(KSPlatformMediator::OOC_REWARD_WATCH_AD));
}

}  // namespace
