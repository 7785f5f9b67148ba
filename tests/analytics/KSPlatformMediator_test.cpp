// The currency-reward mediator against the local server: the reward request
// on the server outbox with its parameters, credited once on the server's
// ledger and announced once whatever fault its exchange meets (a restart
// included); a refusal announced with the failure dictionary and never sent
// again; a second ask while the first waits sending nothing; and the spinner
// held for the first try only.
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

constexpr const char* kPlayer = "Lorvane_1000001";

class RewardMediatorThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kPlayer);
        Outbox()->SetPlayer(kPlayer);
    }

    static zobrin::ServerOutbox* Outbox() { return zobrin::ServerOutbox::GetInstance(); }
    static KSPlatformMediator* Mediator() { return KSPlatformMediator::GetInstance(); }
    // How many reward requests changed what the server holds for the player.
    size_t CreditsOnLedger() {
        size_t credits = 0;
        for (const Json::Value& entry : server.Ledger(kPlayer))
            credits += entry["method"].asString() == KSPlatformMediator::kRewardMethod;
        return credits;
    }
    void Drain() {
        kit.Drain([this] { Deliver(); });
    }

    zbrtest::OutboxFaultKit kit;
};

TEST_F(RewardMediatorThreads, TheRewardIsAskedOfTheServerWithItsParametersAndAnnounced) {
    zbrtest::NotificationCatcher granted(KSPlatformMediator::IN_GAME_REWARD_SUCCESS);
    zbrtest::NotificationCatcher failed(KSPlatformMediator::IN_GAME_REWARD_FAILED);
    Mediator()->RewardInGameCurrecny(KSPlatformMediator::IN_GAME_REWARD_WATCH_AD);
    Deliver();
    const std::vector<Json::Value> sent = ParamsOf(KSPlatformMediator::kRewardMethod);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), kPlayer);
    EXPECT_EQ(sent[0][1].asString(), "AD_RWRD");
    EXPECT_EQ(sent[0][2].asString(), kPlatform);
    EXPECT_EQ(sent[0][3].asString(), kGameVersion);
    EXPECT_EQ(granted.Count(), 1u);
    EXPECT_EQ(failed.Count(), 0u);
    EXPECT_EQ(ParamsOf("User.getData").size(), 1u) << "the new balance comes with the reloaded record";
    EXPECT_EQ(delegate->spinnerTags,
              (std::vector<std::string>{"+RewardInGameCurrecny", "-RewardInGameCurrecny"}));
}

TEST_F(RewardMediatorThreads, EveryFaultEndsWithTheRewardCreditedOnceAndAnnouncedOnce) {
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        delegate->spinnerTags.clear();
        zbrtest::NotificationCatcher granted(KSPlatformMediator::IN_GAME_REWARD_SUCCESS);
        zbrtest::NotificationCatcher failed(KSPlatformMediator::IN_GAME_REWARD_FAILED);
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, KSPlatformMediator::kRewardMethod, fault));
        zbrtest::OutboxFaultKit::Send(
            fault, [] { Mediator()->RewardInGameCurrecny(KSPlatformMediator::IN_GAME_REWARD_WATCH_AD); });
        Deliver();
        EXPECT_EQ(delegate->spinnerTags,
                  (std::vector<std::string>{"+RewardInGameCurrecny", "-RewardInGameCurrecny"}))
            << "the spinner goes after the first try, settled or not";
        if (fault.restart) {
            zbrtest::OutboxFaultKit::KillAndRestart();
            Outbox()->SetPlayer(kPlayer);
        }
        Drain();

        EXPECT_TRUE(Outbox()->GetEntries().empty());
        EXPECT_EQ(CreditsOnLedger(), 1u);
        EXPECT_EQ(server.LedgerTotal(kPlayer, "rewardsCredited.AD_RWRD"), 500);
        EXPECT_EQ(granted.Count(), 1u) << "the reward is announced once";
        EXPECT_EQ(failed.Count(), 0u) << "an unsettled try is no failure";
        EXPECT_EQ(delegate->spinnerTags.size(), 2u) << "shown and hidden once";
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
}

TEST_F(RewardMediatorThreads, ARefusalIsAnnouncedWithItsDictionaryAndNeverAskedAgain) {
    zbrtest::NotificationCatcher granted(KSPlatformMediator::IN_GAME_REWARD_SUCCESS);
    zbrtest::NotificationCatcher failed(KSPlatformMediator::IN_GAME_REWARD_FAILED);
    ScriptNext(KSPlatformMediator::kRewardMethod, zbrtest::ParseJsonText(R"({"failed": true})"));
    Mediator()->RewardInGameCurrecny(KSPlatformMediator::IN_GAME_REWARD_CLUBQ);
    Drain();
    EXPECT_TRUE(Outbox()->GetEntries().empty()) << "settled for good";
    EXPECT_EQ(ParamsOf(KSPlatformMediator::kRewardMethod).size(), 1u);
    EXPECT_EQ(CreditsOnLedger(), 0u);
    EXPECT_EQ(granted.Count(), 0u);
    ASSERT_EQ(failed.Count(), 1u);
    auto* answer = dynamic_cast<engine::Dictionary*>(failed.ObjectAt(0));
    ASSERT_NE(answer, nullptr);
    auto* status = dynamic_cast<engine::String*>(answer->objectForKey("status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getString(), "failed");
    EXPECT_EQ(delegate->spinnerTags,
              (std::vector<std::string>{"+RewardInGameCurrecny", "-RewardInGameCurrecny"}));
}

TEST_F(RewardMediatorThreads, AskingAgainWhileTheRewardWaitsSendsNothingMore) {
    // A second tap while the request waits for its resend, and one after a
    // restart that read it back: each would be announced as a second reward.
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "second ask");
        ASSERT_TRUE(server.Reset());
        zbrtest::NotificationCatcher granted(KSPlatformMediator::IN_GAME_REWARD_SUCCESS);
        Json::Value rule;
        rule["match"]["kvcall"] = KSPlatformMediator::kRewardMethod;
        rule["action"] = zbrtest::ParseJsonText(R"({"rpc_error":{"code":-32000,"message":"Server error."}})");
        // After a restart the read-back request goes out at once: it fails
        // too, so that it still waits when the player asks.
        rule["times"] = restart ? 2 : 1;
        ASSERT_TRUE(server.Script(rule));
        Mediator()->RewardInGameCurrecny(KSPlatformMediator::IN_GAME_REWARD_EMAIL_SHARED);
        Deliver();
        if (restart) {
            zbrtest::OutboxFaultKit::KillAndRestart();
            Outbox()->SetPlayer(kPlayer);
            Deliver();
        }
        ASSERT_EQ(Outbox()->GetEntries().size(), 1u) << "waits for its resend";
        Mediator()->RewardInGameCurrecny(KSPlatformMediator::IN_GAME_REWARD_EMAIL_SHARED);
        EXPECT_EQ(Outbox()->GetEntries().size(), 1u);
        Drain();
        EXPECT_EQ(CreditsOnLedger(), 1u);
        EXPECT_EQ(granted.Count(), 1u);
    }
}

}  // namespace
