// The gift configuration row: defaults of missing keys, the collect message
// falling back to the request message, the default type, and the messages
// with their placeholders filled.
#include "gifting/KSGiftingConfig.h"

#include "framework/core/ZBRJSONParser.h"
#include "support/GiftingTestKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGiftingConfig;

// Rows are built from JSON text, and the fixture holds one reference to each until TearDown, so
// tests can use the plain pointers freely and release nothing themselves.
class KSGiftingConfigTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
    }
    // A row read from its JSON text (retained by the test).
    KSGiftingConfig* Row(const std::string& json) {
        auto* row = new KSGiftingConfig();
        row->retain();
        // An EXPECT is used because gtest's ASSERT macros need a function returning void. A row
        // that fails to read is still kept and returned, so TearDown releases it too.
        EXPECT_TRUE(row->InitWithDictionaryString(json));
        rows.push_back(row);
        return row;
    }
    void TearDown() override {
        // The rows go before the base fixture is torn down, while what HubTest set up is still in
        // place.
        for (KSGiftingConfig* row : rows) row->release();
        HubTest::TearDown();
    }
    std::vector<KSGiftingConfig*> rows;
};

TEST_F(KSGiftingConfigTest, MissingKeysTakeTheirDefaults) {
    KSGiftingConfig* row = Row(R"({"type": "energy", "rMessage": "Send me energy"})");
    EXPECT_EQ(row->type, "energy");
    // The default name is the fixed text "coins", even for a row whose type is energy. It is not
    // derived from the type.
    EXPECT_EQ(row->name, "coins");
    EXPECT_EQ(row->sCoolDownTime, 86400);
    EXPECT_EQ(row->cCoolDownTime, 86400);
    EXPECT_EQ(row->rCoolDownTime, 86400);
    EXPECT_EQ(row->cExpiryTime, 86400);
    EXPECT_EQ(row->sLimit, 0);
    EXPECT_EQ(row->cLimit, 0);
    EXPECT_EQ(row->rLimit, 0);
    EXPECT_FALSE(row->isDefault);
    EXPECT_EQ(row->value, "");
    EXPECT_EQ(row->cMessage, "Send me energy") << "the collect message falls back to the request message";

    // The numbers are given as JSON strings and must come out as integers. Each value differs from
    // its default and the three limits differ from one another, so a key that is ignored or mixed
    // up with another shows. A cool-down or expiry of -1 is a value in its own right and must not
    // be replaced by 86400.
    KSGiftingConfig* full =
        Row(R"({"type": "coins", "name": "Coins", "sCoolDownTime": "60", "cCoolDownTime": "-1",
                                    "rCoolDownTime": "30", "cExpiryTime": "-1", "sLimit": "4", "cLimit": "5",
                                    "rLimit": "6", "value": "100", "rMessage": "r", "cMessage": "c"})");
    EXPECT_EQ(full->name, "Coins");
    EXPECT_EQ(full->sCoolDownTime, 60);
    EXPECT_EQ(full->cCoolDownTime, -1);
    EXPECT_EQ(full->rCoolDownTime, 30);
    EXPECT_EQ(full->cExpiryTime, -1);
    EXPECT_EQ(full->sLimit, 4);
    EXPECT_EQ(full->cLimit, 5);
    EXPECT_EQ(full->rLimit, 6);
    EXPECT_EQ(full->cMessage, "c");
    EXPECT_EQ(full->GetAsString(), zobrin::ZBRJSONParser::GetJsonString(full->getParameters()))
        << "the row is read-only: nothing is written back";
}

TEST_F(KSGiftingConfigTest, ARowMarkedDefaultMakesItsTypeTheDefault) {
    // Reading a row is enough to change the default type held by the shared gifting system; the
    // row itself is not used afterwards. The order of the three rows matters: "false" must leave
    // the earlier energy in place, and "1" must count as a mark just as "true" does.
    Row(R"({"type": "energy", "isDefault": "true"})");
    EXPECT_EQ(zbrtest::GiftingWorld::Gifting()->GetDefaultGiftType(), "energy");
    Row(R"({"type": "coins", "isDefault": "false"})");
    EXPECT_EQ(zbrtest::GiftingWorld::Gifting()->GetDefaultGiftType(), "energy");
    Row(R"({"type": "powerup", "isDefault": "1"})");
    EXPECT_EQ(zbrtest::GiftingWorld::Gifting()->GetDefaultGiftType(), "powerup")
        << "the last marked row wins";
}

TEST_F(KSGiftingConfigTest, MessagesFillTheNameAndValue) {
    KSGiftingConfig* row =
        Row(R"({"type": "coins", "value": "100", "rMessage": "{name} asks for {value} coins",
                                   "sMessage": "Send {value} to {name}", "cMessage": "{name} sent {value} {value}"})");
    // Kind -1 picks rMessage, 0 picks sMessage and 1 picks cMessage, while a kind on either side
    // of that range gives an empty text. The cMessage holds {value} twice, so "100 100" shows that
    // each occurrence is filled and not just the first.
    const struct {
        int kind;
        const char* name;
        const char* expected;
    } cases[] = {
        {-1, "Player1", "Player1 asks for 100 coins"},
        {0, "Bo", "Send 100 to Bo"},
        {1, "Bo", "Bo sent 100 100"},
        {2, "Bo", ""},
        {-2, "Bo", ""},
        // Outside names stand as they are, format signs and paths included.
        {-1, "50% off/../x", "50% off/../x asks for 100 coins"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(row->GetMessage(c.kind, c.name), c.expected) << c.kind << " " << c.name;
    EXPECT_EQ(row->Replacing("no placeholder here", "Bo"), "no placeholder here");
}

}  // namespace
