// A pending app request read from the facade's record: its data block and
// gift parsed, written back, and its expiry against the server's clock.
#include "gifting/FBAppRequestDetailsVO.h"

#include "framework/core/ZBRJSONParser.h"
#include "support/GiftingTestKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

namespace {

using kestova::FBAppRequestDetailsVO;
using zbrtest::FacebookGiftingKit;
using zbrtest::GiftingWorld;

// Parses pending app requests against a three-row gift sheet and checks their fields, the data
// block written back and the expiry verdict. Sent builds a data block, and Read puts it in a
// facade-style record, parses that and keeps the request in a list the fixture owns. The sheet is
// installed before InitManager runs, and TearDown releases the listed requests before the base
// class is torn down. The expiry test keeps the sending time fixed and moves the server clock
// instead.
class FBAppRequestDetailsVOTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        world.Install(R"([{"type": "coins", "value": "100", "cExpiryTime": "86400"},
                          {"type": "energy", "value": "5", "cExpiryTime": "0"},
                          {"type": "powerup", "value": "1", "cExpiryTime": "-1"}])");
        GiftingWorld::Gifting()->InitManager();
    }
    void TearDown() override {
        for (FBAppRequestDetailsVO* request : requests) request->release();
        HubTest::TearDown();
    }
    FBAppRequestDetailsVO* Read(const std::string& requestId, const std::string& data) {
        engine::Dictionary* record = engine::Dictionary::create();
        record->setObject(zobrin::ZBRString::createWithString(requestId), "request_id");
        record->setObject(zobrin::ZBRString::createWithString("f1"), "id");
        record->setObject(zobrin::ZBRString::createWithString("Bo"), "name");
        record->setObject(zobrin::ZBRString::createWithString("Hi"), "message");
        record->setObject(zobrin::ZBRString::createWithString(data), "data");
        auto* request = new FBAppRequestDetailsVO();
        // This reference belongs to the requests list and is given back in TearDown, so a test
        // must not release what Read returns.
        request->retain();
        request->InitWithDictionary(record);
        requests.push_back(request);
        return request;
    }
    static std::string Sent(const std::string& type, int64_t at) {
        // The value 9 differs from the 100 in the sheet's coins row, so a parsed 9 must have come
        // from the request itself.
        return FacebookGiftingKit::DataBlock("send", FacebookGiftingKit::GiftJson(type, "9", "Nine"), at);
    }
    GiftingWorld world;
    std::vector<FBAppRequestDetailsVO*> requests;
};

TEST_F(FBAppRequestDetailsVOTest, TheDataBlockAndItsGiftAreParsedAndWrittenBack) {
    FBAppRequestDetailsVO* request = Read("r1", Sent("coins", GiftingWorld::kNow));
    EXPECT_EQ(request->id, "f1");
    EXPECT_EQ(request->name, "Bo");
    EXPECT_EQ(request->request_id, "r1");
    EXPECT_EQ(request->appRequest->action_type, "send");
    EXPECT_EQ(request->appRequest->request_time, GiftingWorld::kNow);
    EXPECT_EQ(request->appRequest->giftData->type, "coins");
    EXPECT_EQ(request->appRequest->giftData->value, "9");
    EXPECT_EQ(request->appRequest->giftData->name, "Nine");

    // Written back, "data" holds the block with the gift as its JSON text.
    auto* data = dynamic_cast<engine::String*>(request->GetAsDictionary()->objectForKey("data"));
    ASSERT_NE(data, nullptr);
    Json::Value block = zbrtest::ParseJsonText(data->getString());
    // JsonCpp rejects a lookup by key on a value such as an array or a string, so a malformed
    // block stops the test here and prints its text.
    ASSERT_TRUE(block.isObject()) << data->getString();
    EXPECT_EQ(block["action_type"].asString(), "send");
    EXPECT_EQ(block["request_time"].asInt64(), GiftingWorld::kNow);
    // The gift is a string inside the block, not a nested object, so it needs a parse of its own.
    EXPECT_EQ(zbrtest::ParseJsonText(block["gift_type"].asString())["value"].asString(), "9");
}

TEST_F(FBAppRequestDetailsVOTest, BrokenDataCountsAsSentAtTimeZero) {
    const struct {
        const char* data;
        const char* why;
    } cases[] = {
        {"not json", "no data block"},
        {R"({"action_type": "send", "gift_type": "not json", "request_time": 1800000000})", "no gift"},
        {R"({"action_type": "send", "gift_type": "[1]", "request_time": 1800000000})",
         "a gift that is no object"},
    };
    for (const auto& c : cases) {
        FBAppRequestDetailsVO* request = Read("broken", c.data);
        // The last two rows carry a valid request_time of 1800000000, yet 0 is expected: a gift
        // that can't be read discards the block's time too.
        EXPECT_EQ(request->appRequest->request_time, 0) << c.why;
        EXPECT_TRUE(request->isExpired) << c.why;
    }
}

TEST_F(FBAppRequestDetailsVOTest, AGiftIsClaimableUpToItsExpiryAndExpiredAfter) {
    const int64_t sent = GiftingWorld::kNow;
    const struct {
        const char* type;
        int64_t now;
        bool expired;
    } cases[] = {
        {"coins", sent + 86400, false}, {"coins", sent + 86401, true},        {"energy", sent, false},
        {"energy", sent + 1, true},     {"powerup", sent + 999999999, false},  // -1 never ends
        {"giftBox", sent, false},       {"giftBox", sent + 1, true},           // no row: expiry 0
    };
    // Expiry means an age greater than cExpiryTime: for coins 86400 is not over 86400, but 86401
    // is. With 0, a gift lasts only through the second it was sent. A plain comparison would
    // expire powerup, as 999999999 is greater than -1, so the negative value has to be a case of
    // its own.
    for (const auto& c : cases) {
        // The clock must be moved before Read, because isExpired is checked right after parsing
        // with no call in between to refresh it.
        GiftingWorld::SetNow(c.now);
        FBAppRequestDetailsVO* request = Read(std::string("r-") + c.type, Sent(c.type, sent));
        EXPECT_EQ(request->isExpired, c.expired) << c.type << " at +" << c.now - sent;
        // Asked under the same clock, the method must agree with the field.
        EXPECT_EQ(request->GetExpireStatus(), c.expired) << c.type;
    }
}

}  // namespace
