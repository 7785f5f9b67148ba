// The product gifting's app-request records: expiry by the gift type's
// cool-down, unreadable data blocks, the value key of a gift, and the data
// block written back with the gift's JSON text inside it.
#include "gifting/FBAppRequestDetailVO.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "gifting/NBGiftingManager.h"
#include "support/FacebookGiftingKit.h"
#include "support/HeldClock.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

namespace {

using zbrtest::FacebookGiftingKit;

// Feeds app-request records through InitWithDictionary and checks the expiry flag, a gift's value
// key and the JSON text written back. The fixture loads a one-row gift sheet, coins with a
// 3600-second cool-down, and holds the server clock at kNow before a test reads a record. Block
// builds the data text and Read wraps it in a dictionary with fixed ids, so only the data differs
// between records.
constexpr int64_t kNow = 1'800'000'000;

class FBAppRequestDetailVOTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        engine::Dictionary* sheets = engine::Dictionary::create();
        sheets->setObject(zobrin::ZBRJSONParser::ParseData(
                              R"([{"type": "coins", "value": "100", "coolDownTime": "3600"}])"),
                          "giftingConfig");
        kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
        // Held: a request sent exactly a cool-down ago is still open, and one
        // second more would expire it.
        zbrtest::SetServerTimeHeld(kNow);
        lvb::NBGiftingManager::GetInstance()->InitManager();
    }
    static lvb::FBAppRequestDetailVO* Read(const std::string& data) {
        // Nothing here retains the object, so the returned pointer is for use within the running
        // test only.
        auto* request = new lvb::FBAppRequestDetailVO();  // autoreleased
        engine::Dictionary* fields = engine::Dictionary::create();
        fields->setObject(zobrin::ZBRString::createWithString("r1"), "request_id");
        fields->setObject(zobrin::ZBRString::createWithString("f1"), "id");
        fields->setObject(zobrin::ZBRString::createWithString(data), "data");
        request->InitWithDictionary(fields);
        return request;
    }
    static std::string Block(const std::string& type, int64_t sentAt) {
        return FacebookGiftingKit::DataBlock("send", FacebookGiftingKit::GiftJson(type, "5"), sentAt);
    }
};

TEST_F(FBAppRequestDetailVOTest, ExpiryFollowsTheTypesCoolDown) {
    const struct {
        const char* name;
        // Owns its text: Block returns a temporary string, and a plain pointer into it would
        // dangle by the time the loop reads the row.
        std::string data;
        bool expired;
    } cases[] = {
        {"sent exactly a cool-down ago", Block("coins", kNow - 3600), false},
        {"a second later", Block("coins", kNow - 3601), true},
        {"a type without a row", Block("tickets", kNow - 1), true},
        {"data that is no JSON", "not json", true},
        {"a gift text that is no object",
         R"({"action_type": "send", "gift_type": "[1]", "request_time": 1799999999})", true},
    };
    // Coins sent at 1799996400 are exactly 3600 seconds old and still open; one second older is
    // over the limit. The last row spells out kNow - 1 as 1799999999 because raw JSON text can't
    // use the constant, so the two must change together.
    for (const auto& c : cases) EXPECT_EQ(Read(c.data)->expired, c.expired) << c.name;
}

TEST_F(FBAppRequestDetailVOTest, TheValueKeyIsTheTypeOnlyForAmountsAndCollectibles) {
    const struct {
        const char* type;
        const char* key;
    } cases[] = {{"coins", "coins"},
                 {"energy", "energy"},
                 {"collectibles", "collectibles"},
                 {"giftBox", "v1"},
                 {"randomCollectibles", "v1"}};
    for (const auto& c : cases) {
        auto* gift = new lvb::FBGiftDataVO();  // autoreleased
        gift->type = c.type;
        // Differs from every type name in the table, so the key shows whether it came from the
        // value or the type.
        gift->value = "v1";
        EXPECT_EQ(gift->UpdateValueKey(), c.key) << c.type;
    }
}

TEST_F(FBAppRequestDetailVOTest, WritingBackNestsTheGiftsTextInTheDataBlock) {
    lvb::FBAppRequestDetailVO* request = Read(Block("coins", kNow));
    // Set after parsing, so the written text has to come from the gift's current fields. A quote
    // takes 1 backslash in the gift's JSON, 3 in the block and 7 in the outer record, and each
    // parse below removes one layer.
    request->requestData->gift->name = "A \"quoted\" / name";
    Json::Value written =
        zbrtest::ParseJsonText(zobrin::ZBRJSONParser::GetEscapedJsonString(request->GetAsDictionary()));
    Json::Value block = zbrtest::ParseJsonText(written["data"].asString());
    EXPECT_EQ(block["action_type"].asString(), "send");
    EXPECT_EQ(block["request_time"].asInt64(), kNow);
    Json::Value gift = zbrtest::ParseJsonText(block["gift_type"].asString());
    EXPECT_EQ(gift["type"].asString(), "coins");
    EXPECT_EQ(gift["name"].asString(), "A \"quoted\" / name");
}

}  // namespace
