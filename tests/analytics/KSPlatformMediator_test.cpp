// The currency-reward mediator against the local server: the hashed reward
// request with its parameters, the outcome notifications and the spinner.
#include "analytics/KSPlatformMediator.h"

#include "support/GameConfigTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSPlatformMediator;

class RewardMediatorThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID("Lorvane_1000001");
    }
};

TEST_F(RewardMediatorThreads, TheRewardIsAskedOfTheServerAndItsOutcomeAnnounced) {
    zbrtest::NotificationCatcher granted(KSPlatformMediator::IN_GAME_REWARD_SUCCESS);
    zbrtest::NotificationCatcher failed(KSPlatformMediator::IN_GAME_REWARD_FAILED);
    KSPlatformMediator::GetInstance()->RewardInGameCurrecny(KSPlatformMediator::IN_GAME_REWARD_WATCH_AD);
    KSPlatformMediator::GetInstance()->RewardInGameCurrecny(KSPlatformMediator::IN_GAME_REWARD_WATCH_AD);
    Deliver();
    const std::vector<Json::Value> sent = ParamsOf(KSPlatformMediator::kRewardMethod);
    ASSERT_EQ(sent.size(), 1u) << "the second ask is dropped while the first is in flight";
    EXPECT_EQ(sent[0][0].asString(), "Lorvane_1000001");
    EXPECT_EQ(sent[0][1].asString(), "AD_RWRD");
    EXPECT_EQ(granted.Count(), 1u) << "the hashed answer checked out";
    EXPECT_EQ(failed.Count(), 0u);
    EXPECT_EQ(server.Kept("rewards_granted").size(), 1u);
    EXPECT_EQ(ParamsOf("User.getData").size(), 1u) << "the new balance comes with the reloaded record";

    Json::Value bad;
    bad["bad_hash"] = true;
    ScriptNext(KSPlatformMediator::kRewardMethod, bad);
    KSPlatformMediator::GetInstance()->RewardInGameCurrecny(KSPlatformMediator::OOC_REWARD_FB_CONNECT);
    Deliver();
    EXPECT_EQ(granted.Count(), 1u);
    EXPECT_EQ(failed.Count(), 1u);
}

}  // namespace
