// The currency-reward mediator against the local server: the hashed reward
// request with its parameters, the outcome notifications (the failure's object
// a dictionary or none) and the spinner.
#include "analytics/KSPlatformMediator.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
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

TEST_F(RewardMediatorThreads, AFailureIsAnnouncedWithTheFailureDictionaryOrWithNoObject) {
    struct Case {
        const char* name;
        const char* action;  // the scripted answer of the reward call
        bool dictionary;     // whether the failure notice carries the answer
    };
    const Case cases[] = {
        {"transport failure", R"({"drop": true})", false},
        {"error reply", R"({"rpc_error": {"code": -32000, "message": "busy"}})", false},
        {"spoiled hash", R"({"bad_hash": true})", false},
        {"refused reward", R"({"failed": true})", true},
    };
    const char* kinds[] = {
        KSPlatformMediator::IN_GAME_REWARD_WATCH_AD, KSPlatformMediator::IN_GAME_REWARD_CLUBQ,
        KSPlatformMediator::IN_GAME_REWARD_EMAIL_SHARED, KSPlatformMediator::OOC_REWARD_WATCH_AD};
    zbrtest::NotificationCatcher failed(KSPlatformMediator::IN_GAME_REWARD_FAILED);
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const Case& c = cases[i];
        ScriptNext(KSPlatformMediator::kRewardMethod, zbrtest::ParseJsonText(c.action));
        KSPlatformMediator::GetInstance()->RewardInGameCurrecny(kinds[i]);
        Deliver();
        ASSERT_EQ(failed.Count(), i + 1) << c.name << ": the observers learn of every failure";
        engine::Object* object = failed.ObjectAt(i);
        auto* answer = dynamic_cast<engine::Dictionary*>(object);
        if (c.dictionary) {
            ASSERT_NE(answer, nullptr) << c.name;
            auto* status = dynamic_cast<engine::String*>(answer->objectForKey("status"));
            ASSERT_NE(status, nullptr) << c.name;
            EXPECT_EQ(status->getString(), "failed") << c.name;
        } else {
            EXPECT_EQ(object, nullptr) << c.name << ": no response record or failure code reaches observers";
        }
    }
}

}  // namespace
