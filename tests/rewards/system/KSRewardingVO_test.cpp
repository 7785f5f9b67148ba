// A pending reward's record: its fields, message, amounts and expiry against
// the server's clock.
#include "rewards/system/KSRewardingVO.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/user/KSUserDataManager.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::KSRewardingVO;

class KSRewardingVOTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();  // the hub then has its user-data manager and its clock
    }
    // A reward filled from the JSON record; retained by the test.
    KSRewardingVO* Reward(const std::string& json) {
        auto* record = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
        EXPECT_NE(record, nullptr) << json;
        auto* reward = new KSRewardingVO();
        reward->retain();
        reward->InitWithDictionary(record ? record : engine::Dictionary::create());
        held.push_back(reward);
        return reward;
    }
    void TearDown() override {
        for (KSRewardingVO* reward : held) reward->release();
        HubTest::TearDown();
    }
    std::vector<KSRewardingVO*> held;
};

TEST_F(KSRewardingVOTest, FieldsComeFromTheRecordAndMissingOnesAreEmpty) {
    KSRewardingVO* full = Reward(
        "{\"expiryTime\":1800000000,\"keyId\":\"r7\",\"type\":\"Popup\",\"placement\":\"MainLobby\","
        "\"content\":\"RewardPopup\",\"custom\":{\"coins\":\"500\"},\"analyticsId\":\"promo-3\"}");
    EXPECT_EQ(full->expiryTime, 1800000000LL);
    EXPECT_EQ(full->keyId, "r7");
    EXPECT_EQ(full->type, "Popup");
    EXPECT_EQ(full->placement, "MainLobby");
    EXPECT_EQ(full->content, "RewardPopup");
    EXPECT_EQ(full->analyticsId, "promo-3");
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(full->custom), "{\"coins\":\"500\"}");
    EXPECT_FALSE(full->claimed);

    KSRewardingVO* bare = Reward("{}");
    EXPECT_EQ(bare->expiryTime, 0);
    EXPECT_EQ(bare->type, "");
    EXPECT_EQ(bare->placement, "");
    ASSERT_NE(bare->custom, nullptr) << "a missing \"custom\" is an empty dictionary";
    EXPECT_EQ(bare->custom->count(), 0u);
    EXPECT_EQ(bare->GetMessage(), "");
    EXPECT_EQ(bare->GetData("coins"), 0);
}

TEST_F(KSRewardingVOTest, MessageTurnsEveryBreakIntoALineFeedAndAmountsReadOnlyNumbers) {
    KSRewardingVO* reward = Reward(
        "{\"custom\":{\"message\":\"Well done<br>Here are<br>your coins\",\"coins\":2500,"
        "\"energy\":\"40\",\"half\":\"12.5\",\"sci\":1e3,\"powerup\":\"lots\",\"big\":\"9007199254740993\","
        "\"nested\":{\"a\":1}}}");
    EXPECT_EQ(reward->GetMessage(), "Well done\nHere are\nyour coins");
    const struct {
        const char* key;
        int64_t amount;
    } cases[] = {
        {"coins", 2500},
        {"energy", 40},
        {"half", 12},
        {"sci", 1000},
        {"powerup", 0},
        {"missing", 0},
        {"nested", 0},
        // Beyond a double's exact range: read as a whole number, not rounded.
        {"big", 9007199254740993LL},
    };
    for (const auto& c : cases) EXPECT_EQ(reward->GetData(c.key), c.amount) << c.key;
}

TEST_F(KSRewardingVOTest, ExpiryFollowsTheServersClockNotTheDevices) {
    kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance();
    // Far from the device clock, so that a reading of the device's time shows.
    const int64_t server = 4000000000LL;
    users->SetServerTime(server);
    const struct {
        const char* name;
        long long expiry;
        bool expired;
    } cases[] = {
        {"never", 0, false},
        {"at the server's second", 0, true},  // filled in below
        {"past", server - 60, true},
        {"ahead of the server", server + 3600, false},
    };
    for (auto c : cases) {
        if (std::string(c.name) == "at the server's second") c.expiry = users->GetCurrentServerTime();
        KSRewardingVO* reward = Reward("{}");
        reward->expiryTime = c.expiry;
        EXPECT_EQ(reward->GetExpiryStatus(), c.expired) << c.name;
    }
    // A server behind the device: a time already passed on the device is still ahead.
    users->SetServerTime(1000000000LL);
    KSRewardingVO* reward = Reward("{}");
    reward->expiryTime = 1000000000LL + 3600;
    EXPECT_FALSE(reward->GetExpiryStatus());
}

}  // namespace
