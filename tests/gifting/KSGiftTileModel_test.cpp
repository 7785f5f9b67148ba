// The gift center's tile models: what each shows (message, amount, icon),
// what their buttons start in the gifting and rewarding systems, the reward
// tile's claim states with its self-claim, and the collect effect.
#include "gifting/KSGiftTileModel.h"
#include "framework/core/ZBRClock.h"
#include "game/user/KSUserDataManager.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "game/hub/KSGame.h"
#include "gifting/KSFBGiftTileModel.h"
#include "gifting/KSGameDataGiftTileModel.h"
#include "gifting/KSRewardTileModel.h"
#include "support/GiftingTestKit.h"
#include "support/HubTestKit.h"
#include "support/WidgetTestViews.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace kestova;
using zbrtest::GiftingWorld;

// The product delegate with the collect effects noted.
class EffectDelegate : public zbrtest::RecordingDelegate {
public:
    // Each effect is kept as one string, so a collect of coins at 3, 4 becomes "coins@3,4" and
    // comparing the whole list also checks how many effects were played.
    void UpdateCurrencyInHudWith(const std::string& kind, int x, int y) override {
        effects.push_back(kind + "@" + std::to_string(x) + "," + std::to_string(y));
    }
    std::vector<std::string> effects;
};

// A tile view with the gifting handler part.
class TileView : public zbrtest::TestView, public KSGiftingSystem::KSGiftingDataRefreshHandler {
public:
    TileView() : TestView("claim0", &Log()) {}
    // The three answers stay empty because these tests only compare the handler pointer the
    // gifting system holds; what a tile does with an answer is not looked at here.
    void HandleGiftingCollection() override {}
    void HandleGiftingSendData() override {}
    void HandleGiftingRequestData() override {}
    static zbrtest::EventLog& Log() {
        static zbrtest::EventLog log;
        return log;
    }
};

class KSGiftTileModelTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        product = new EffectDelegate();
        InstallDelegate(product);
        // Only the coins row is marked as default and carries a message template, so it supplies
        // the fallback icon and the "Send ..." texts expected below.
        world.Install(R"([{"type": "coins", "value": "1500", "isDefault": "true", "iconAsset": "GiftCoins",
                           "sMessage": "Send {value} coins to {name}", "cLimit": "5", "sLimit": "5",
                           "cExpiryTime": "604800"},
                          {"type": "energy", "value": "5", "iconAsset": "GiftEnergy"},
                          {"type": "powerup", "value": "1", "iconAsset": "GiftPowerup"}])");
        world.AddFriends(2);
        // The sender's amount differs from the configured 1500, which lets a test tell which of
        // the two a tile reads.
        world.AddSentGift("r1", "f1", "coins", "999999");
        world.Start();
        tile = new TileView();  // the test's one reference
    }
    void TearDown() override {
        // The models are locals of the test bodies and are gone by now, so this drops the
        // reference the fixture took for each record in Reward.
        for (KSBasicVO* record : kept) record->release();
        tile->release();
        HubTest::TearDown();
    }
    // The record is retained before it is filled and the fixture keeps that reference until
    // TearDown, so the pointer stays valid for the whole test. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    KSRewardingVO* Reward(const std::string& json) {
        auto* reward = new KSRewardingVO();
        reward->retain();
        EXPECT_TRUE(reward->InitWithDictionaryString(json));
        kept.push_back(reward);
        return reward;
    }
    // Yields null when the text does not parse to a dictionary at its top level, since the cast
    // then fails.
    static engine::Dictionary* Row(const std::string& json) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    }
    EffectDelegate* product = nullptr;
    GiftingWorld world;
    TileView* tile = nullptr;
    std::vector<KSBasicVO*> kept;
};

TEST_F(KSGiftTileModelTest, TheFirstRewardAmountOfARewardAndTheLastOfARow) {
    // Coins come first but are "0", so they are passed over; energy with 50 is the first real
    // amount and wins over the later powerup. Amount, type key and icon all follow that one
    // choice.
    KSRewardTileModel reward(Reward(R"({"custom": {"coins": "0", "energy": "50", "powerup": "3",
                                                    "message": "Two<br>lines"}})"));
    EXPECT_EQ(reward.GetAmount(), 50);
    EXPECT_EQ(reward.GetGiftTypeKey(), "energy");
    EXPECT_EQ(reward.GetRewardIconPath(), "GiftEnergy");
    EXPECT_EQ(reward.GetMessage(GIFT_TYPE_HOST_REWARD), "Two\nlines");
    KSRewardTileModel none(Reward(R"({"custom": {}})"));
    EXPECT_EQ(none.GetRewardValue(), "0");
    EXPECT_EQ(none.GetGiftTypeKey(), "");
    EXPECT_EQ(none.GetRewardIconPath(), "GiftCoins") << "the default gift's icon";

    // A row is read the other way round: coins with 100000 stand first, yet the powerup's 2 is the
    // amount and its icon is the one shown.
    KSAdsTileModel row(Row(R"({"message": "Watch!", "coins": "100000", "powerup": "2"})"));
    EXPECT_EQ(row.GetAmount(), 2);
    EXPECT_EQ(row.GetRewardIconPath(), "GiftPowerup");
    EXPECT_EQ(row.GetMessage(GIFT_TYPE_WATCH_AD), "Watch!");
    KSSurveyTileModel coins(Row(R"({"coins": "1234567"})"));
    EXPECT_EQ(coins.GetRewardValue(), "1,234,567");
    EXPECT_EQ(coins.GetGiftTypeKey(), "");

    // The base model has no data behind it and answers with the literal text "value" and an empty
    // icon path.
    KSGiftTileModel plain;
    EXPECT_EQ(plain.GetMessage(GIFT_TYPE_PLAIN), "value");
    EXPECT_EQ(plain.GetRewardValue(), "value");
    EXPECT_EQ(plain.GetRewardIconPath(), "");
}

TEST_F(KSGiftTileModelTest, AReceivedGiftShowsItsConfiguredValueAndClaimsThroughTheSystem) {
    FBAppRequestDetailsVO* request = GiftingWorld::Gifting()->GetAppRequests().at("r1");
    KSFBGiftTileModel claim(request);
    EXPECT_EQ(claim.GetRewardValue(), "1,500") << "never the sender's 999999";
    // The tile type picks the text for one and the same request. The send text fills the
    // configured template with the bare 1500, while the reward label groups the digits as "1,500".
    EXPECT_EQ(claim.GetMessage(GIFT_TYPE_FB_CLAIM), "A gift for you");
    EXPECT_EQ(claim.GetMessage(GIFT_TYPE_FB_SEND), "Send 1500 coins to Friend 1");
    EXPECT_EQ(claim.GetGiftTypeKey(), "coins");
    EXPECT_EQ(claim.GetRewardIconPath(), "GiftCoins");
    EXPECT_EQ(claim.GetUserID(), "f1");
    ASSERT_NE(claim.getRequestData(), nullptr);
    EXPECT_NE(claim.getRequestData(), request) << "the model's own copy";
    EXPECT_EQ(claim.getRequestData()->request_id, "r1");

    // A stranger's request: no friend, the sender id from the request.
    world.AddSentGift("r2", "stranger", "energy", "5");
    // The request was added after Start, so the list has to be loaded again before at("r2") can
    // find it; at throws on an unknown id.
    world.LoadRequests();
    KSFBGiftTileModel stranger(GiftingWorld::Gifting()->GetAppRequests().at("r2"));
    EXPECT_EQ(stranger.getUserData(), nullptr);
    EXPECT_EQ(stranger.GetUserID(), "stranger");
    EXPECT_EQ(stranger.GetRewardValue(), "5");

    // A claim does two things at once: it makes the tile the system's data refresh handler and
    // puts the system into its collecting state.
    EXPECT_TRUE(claim.PerformClaimAction(tile));
    EXPECT_EQ(GiftingWorld::Gifting()->GetDataRefreshHandler(), tile);
    EXPECT_TRUE(GiftingWorld::Gifting()->IsCollecting());
}

TEST_F(KSGiftTileModelTest, ASendTileSendsItsGiftToItsFriend) {
    KSGiftingDataVO* gift = GiftingWorld::Gifting()->GetGiftObject("coins");
    // Built from a gift and a friend, the model has no request behind it. Request data is
    // therefore null and the type key empty, although the gift itself is coins.
    KSFBGiftTileModel send(gift, GiftingWorld::FriendNamed("f2"));
    EXPECT_EQ(send.GetMessage(GIFT_TYPE_FB_SEND), "Send 1500 coins to Friend 2");
    EXPECT_EQ(send.GetMessage(GIFT_TYPE_INVITE_SHARE), "");
    EXPECT_EQ(send.GetRewardValue(), "1,500");
    EXPECT_EQ(send.getRequestData(), nullptr);
    EXPECT_EQ(send.GetGiftTypeKey(), "");
    send.PerformSendAction(tile);
    auto dialogs = world.facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].ids, std::vector<std::string>{"f2"});
    EXPECT_EQ(GiftingWorld::Gifting()->GetDataRefreshHandler(), tile);
    // The same model can also ask for a gift. The local list above is a copy taken before this
    // call, so the dialogs are read anew and the latest one is checked.
    send.PerformRequestAction(tile);
    EXPECT_EQ(world.facebook.Dialogs().back().action, "request");
}

TEST_F(KSGiftTileModelTest, SelfClaimWaitsItsDelayAndBacksOffWhileUnanswered) {
    // The device clock stands still: the waits are exactly the times set.
    zobrin::ZBRClock::SetSource([] { return int64_t{0}; });
    GiftingWorld::SetNow(GiftingWorld::kNow);
    KSRewardTileModel reward(Reward(R"({"keyId": "k1", "custom": {"coins": "10"}})"));
    EXPECT_FALSE(reward.GetAutoClaimStatus()) << "idle";
    // Activating fixes the time of the first self-claim. Activating again succeeds but leaves that
    // time alone, so repeated calls cannot keep postponing the claim.
    ASSERT_TRUE(reward.ActivateAutoClaim());
    const int64_t first = reward.GetAutoClaimTime();
    EXPECT_TRUE(reward.ActivateAutoClaim());
    EXPECT_EQ(reward.GetAutoClaimTime(), first) << "already on: the first time stays";
    EXPECT_FALSE(reward.GetAutoClaimStatus()) << "within the first 500 ms";
    GiftingWorld::SetNow(GiftingWorld::kNow + 1);
    ASSERT_TRUE(reward.GetAutoClaimStatus());

    // Each unanswered self-claim pushes the next one further out, up to a bound.
    std::vector<int64_t> delays;
    for (int attempt = 0; attempt < 8; ++attempt) {
        EXPECT_TRUE(reward.PerformClaimAction(tile));
        // The server time is read right after the claim and the clock stands still, so the
        // difference is exactly the wait this claim has set.
        const int64_t now = KSGame::GetUserDataManager()->GetCurrentServerTimeInMilliSeconds();
        delays.push_back(reward.GetAutoClaimTime() - now);
        EXPECT_FALSE(reward.GetAutoClaimStatus()) << "no claim right after a claim, attempt " << attempt;
        // Attempt 0 moves the time to kNow + 21, attempt 1 to kNow + 41, and so on. Each step has
        // to outlast the longest wait, or the next expectation would fail.
        GiftingWorld::SetNow(GiftingWorld::kNow + 1 + (attempt + 1) * 20);
        EXPECT_TRUE(reward.GetAutoClaimStatus()) << "claims again once the wait is over, attempt " << attempt;
    }
    // Neighbouring waits may be equal once the bound is reached, hence "not smaller" here; strict
    // growth is only asked between the first two. The last wait must lie less than 1000 ms below
    // the bound, or on it.
    for (size_t i = 1; i < delays.size(); ++i) EXPECT_GE(delays[i], delays[i - 1]) << i;
    EXPECT_GT(delays[1], delays[0]);
    EXPECT_LE(delays.back(), KSRewardTileModel::kMaxRetryDelayMs);
    EXPECT_GT(delays.back(), KSRewardTileModel::kMaxRetryDelayMs - 1000);

    // Collecting ends the self-claim for good: the status turns false and a new activation is
    // refused.
    reward.PerformCollectAction(3, 4);
    EXPECT_TRUE(reward.IsCollected());
    EXPECT_FALSE(reward.GetAutoClaimStatus());
    EXPECT_FALSE(reward.ActivateAutoClaim()) << "collected";
    EXPECT_EQ(product->effects, std::vector<std::string>{"coins@3,4"});
}

TEST_F(KSGiftTileModelTest, AClaimAllPlaysNoEffectOfItsOwnAndATapDoes) {
    KSRewardTileModel all(Reward(R"({"custom": {"energy": "7"}, "analyticsId": ""})"));
    all.SetOwnAnalyticsId("email_gift_reward");
    EXPECT_EQ(all.GetAnalyticsId(), "email_gift_reward");
    // Claim state 1 marks the tile as part of a claim all. Turning the self-claim on leaves it at
    // 1, and that state is what keeps the collect silent; the collect then clears it.
    all.ActivateClaimAll();
    EXPECT_TRUE(all.GetAllClaimStatus());
    EXPECT_TRUE(all.ActivateAutoClaim());
    EXPECT_EQ(all.GetClaimState(), 1) << "stays part of the claim all";
    all.PerformCollectAction(1, 1);
    EXPECT_TRUE(product->effects.empty());
    EXPECT_FALSE(all.GetAllClaimStatus());

    KSRewardTileModel tapped(Reward(R"({"custom": {"energy": "7"}, "analyticsId": "server_id"})"));
    EXPECT_EQ(tapped.GetAnalyticsId(), "server_id");
    // A claim made on the tile itself sets state 0, for which the collect plays its effect at the
    // given point. Afterwards the state is -1, so it no longer counts as claimed by either way.
    tapped.PerformClaimAction(tile);
    EXPECT_EQ(tapped.GetClaimState(), 0);
    tapped.PerformCollectAction(5, 6);
    EXPECT_EQ(product->effects, std::vector<std::string>{"energy@5,6"});
    EXPECT_EQ(tapped.GetClaimState(), -1);
}

}  // namespace
