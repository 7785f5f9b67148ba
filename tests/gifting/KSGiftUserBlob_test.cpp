// The gift record: stamping on creation and on every update, per-friend
// stamps, and what is read from and written to the player record.
#include "gifting/KSGiftUserBlob.h"

#include "framework/core/ZBRJSONParser.h"
#include "gifting/KSGiftingDataVO.h"
#include "support/GiftingTestKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGiftUserBlob;
using zbrtest::GiftingWorld;

// Each test runs against its own GiftingWorld, whose clock is moved with SetNow. Stamps can
// therefore be compared exactly with kNow plus an offset, with no tolerance for real time passing.
class KSGiftUserBlobTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        world.Install();
    }
    GiftingWorld world;
};

TEST_F(KSGiftUserBlobTest, UpdatesCountAndStampTheRecordAndTheFriend) {
    auto* record = new KSGiftUserBlob();
    record->retain();
    // Creation alone stamps the time, although nothing has been counted yet and no friend list
    // exists.
    EXPECT_EQ(record->time, GiftingWorld::kNow);
    EXPECT_EQ(record->count, 0);
    EXPECT_EQ(record->users, nullptr);

    // The clock moves before each update, so a stamp left over from creation or from the previous
    // update could not pass for the new one.
    GiftingWorld::SetNow(GiftingWorld::kNow + 50);
    record->UpdateData();
    EXPECT_EQ(record->count, 1);
    EXPECT_EQ(record->time, GiftingWorld::kNow + 50);
    GiftingWorld::SetNow(GiftingWorld::kNow + 70);
    record->UpdateData("f1");
    // Updates with and without a friend share one count, so the second update makes it 2. A friend
    // without a stamp, such as f2, reads 0.
    EXPECT_EQ(record->count, 2);
    EXPECT_EQ(record->GetUserTime("f1"), GiftingWorld::kNow + 70);
    EXPECT_EQ(record->GetUserTime("f2"), 0);

    Json::Value written = zbrtest::ParseJsonText(record->GetAsString());
    EXPECT_EQ(written["count"].asInt64(), 2);
    EXPECT_EQ(written["time"].asInt64(), GiftingWorld::kNow + 70);
    EXPECT_EQ(written["users"]["f1"].asInt64(), GiftingWorld::kNow + 70) << "a bare number";
    record->release();
}

TEST_F(KSGiftUserBlobTest, ARecordReadWithoutKeysReadsZeroAndWritesAnEmptyFriendList) {
    auto* record = new KSGiftUserBlob();
    record->retain();
    // Reading replaces the stamp made at creation: without a "time" key the time drops from kNow
    // to 0.
    ASSERT_TRUE(record->InitWithDictionaryString("{}"));
    EXPECT_EQ(record->time, 0);
    EXPECT_EQ(record->count, 0);
    Json::Value written = zbrtest::ParseJsonText(record->GetAsString());
    EXPECT_EQ(written["count"].asInt64(), 0);
    EXPECT_EQ(written["time"].asInt64(), 0);
    // The type is checked as well as the size, because a JSON null also has size 0.
    EXPECT_TRUE(written["users"].isObject());
    EXPECT_EQ(written["users"].size(), 0u);
    record->release();
}

TEST_F(KSGiftUserBlobTest, TheValueKeyOfAGift) {
    const struct {
        const char* type;
        const char* value;
        const char* key;
    } cases[] = {{"powerup", "7", "7"},
                 {"energy", "5", "energy"},
                 {"coins", "100", "coins"},
                 {"collectibles", "c7", "collectibles"},
                 {"giftBox", "box", "box"}};
    // A powerup and a giftBox are keyed by their value, the other types by the type itself:
    // collectible "c7" gives "collectibles", not "c7".
    for (const auto& c : cases) {
        auto* gift = new kestova::KSGiftingDataVO();
        gift->type = c.type;
        gift->value = c.value;
        EXPECT_EQ(gift->UpdateValueKey(), c.key) << c.type;
    }
}

}  // namespace
