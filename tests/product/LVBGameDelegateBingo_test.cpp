// The product delegate's custom dauber lookups by id (read once, the last
// row of an id kept, unknown ids and missing sheets giving none), the colour
// text to RGB conversion, and the losing-streak popup when it is due.
#include "product/LVBGameDelegate.h"

#include "bingo/inventory/CustomDaubColorsVO.h"
#include "bingo/inventory/CustomDaubItemVO.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Serves the sheets through the shared game data manager and empties it again after each test, so
// rows served here do not reach another test.
class LVBGameDelegateBingoTest : public zbrtest::HubTest {
protected:
    void TearDown() override {
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }
    // Replaces the whole game data and does not merge: a sheet left out of the text is gone for a
    // reader that comes later.
    static void ServeSheets(const std::string& json) {
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json)));
    }
};

TEST_F(LVBGameDelegateBingoTest, DauberRowsAreFoundByIdFromTheSheetsAsFirstRead) {
    lvb::LVBGameDelegate* product = InstallDelegate();
    ServeSheets(R"({"customDaubs":[{"id":"custom_daub_1","FrameNo":"1"},{"id":"custom_daub_2","FrameNo":"5"},
                                   {"id":"custom_daub_1","FrameNo":"9"}],
                    "customDaubColors":[{"id":"custom_daubColor_2","hexColor":"00FF00"}]})");
    // The colour lookup first: it reads both sheets too.
    ASSERT_NE(product->GetCustomDaubColorVO("custom_daubColor_2"), nullptr);
    EXPECT_EQ(product->GetCustomDaubColorVO("custom_daubColor_2")->hexColor, "00FF00");
    ASSERT_NE(product->GetCustomDaubItemVO("custom_daub_1"), nullptr);
    EXPECT_EQ(product->GetCustomDaubItemVO("custom_daub_1")->FrameNo, 9);  // the last row of the id
    EXPECT_EQ(product->GetCustomDaubItemVO("custom_daub_2")->FrameNo, 5);
    // An id without a row gives null, so callers have to test the pointer before they read a
    // field.
    EXPECT_EQ(product->GetCustomDaubItemVO("custom_daub_7"), nullptr);
    // The two sheets are kept apart: this id exists among the daubers but not among the colours.
    EXPECT_EQ(product->GetCustomDaubColorVO("custom_daub_1"), nullptr);

    // Answered from what was read, whatever the game data holds now.
    ServeSheets(R"({"customDaubs":[{"id":"custom_daub_7"}]})");
    // The new data does contain this id, so null shows that the sheets were not read a second
    // time; the row from the first reading is still there on the next line.
    EXPECT_EQ(product->GetCustomDaubItemVO("custom_daub_7"), nullptr);
    EXPECT_EQ(product->GetCustomDaubItemVO("custom_daub_2")->FrameNo, 5);
}

// Covers two kinds of nothing: a dauber sheet with no rows and a colour sheet that is absent.
TEST_F(LVBGameDelegateBingoTest, WithoutTheSheetsNoRowIsFound) {
    lvb::LVBGameDelegate* product = InstallDelegate();
    ServeSheets(R"({"customDaubs":[]})");
    EXPECT_EQ(product->GetCustomDaubItemVO("custom_daub_1"), nullptr);
    EXPECT_EQ(product->GetCustomDaubColorVO("custom_daubColor_2"), nullptr);
}

TEST_F(LVBGameDelegateBingoTest, ColourTextsReadAsHexadecimalUpToTheFirstOtherCharacter) {
    // The digits form one number, and its lowest 24 bits give the channels. "12" is 18 and lands
    // in blue; "AB123456" keeps 123456, that is 18, 52 and 86. Reading ends at "zz" in "00FF00zz",
    // right away at "#", and after the zero in "0x12", so the last two give black.
    const struct {
        const char* hex;
        int r, g, b;
    } cases[] = {
        {"FF8000", 255, 128, 0}, {"ff8000", 255, 128, 0}, {"00FF00zz", 0, 255, 0}, {"#FF8000", 0, 0, 0},
        {"", 0, 0, 0},           {"0x12", 0, 0, 0},       {"12", 0, 0, 18},        {"AB123456", 18, 52, 86},
    };
    for (const auto& c : cases) {
        const engine::Color4F colour = lvb::LVBGameDelegate::GetRGBFromHexString(c.hex);
        // Channels run from 0 to 1, so 128 becomes 128/255, about 0.502. Alpha is 1 even for text
        // without digits.
        EXPECT_FLOAT_EQ(colour.r, c.r / 255.0f) << c.hex;
        EXPECT_FLOAT_EQ(colour.g, c.g / 255.0f) << c.hex;
        EXPECT_FLOAT_EQ(colour.b, c.b / 255.0f) << c.hex;
        EXPECT_FLOAT_EQ(colour.a, 1.0f) << c.hex;
    }
}

TEST_F(LVBGameDelegateBingoTest, TheLosingStreakPopupOpensOnlyWhenDue) {
    zbrtest::RecordingDelegate* product = InstallDelegate();
    // Not due yet: the call must ask for no popup and must not mark it as shown.
    product->HandleLoosingStreak();
    EXPECT_TRUE(product->popupsAsked.empty());
    EXPECT_FALSE(product->getIsLosingStreakShown());
    product->setShowLoosingStreakPopup(true);
    product->HandleLoosingStreak();
    EXPECT_EQ(product->popupsAsked, std::vector<std::string>{"LoosingStreak"});
    // Opening uses up the due flag, so it has to be set again before the popup is due once more.
    EXPECT_FALSE(product->getShowLoosingStreakPopup());
    EXPECT_TRUE(product->getIsLosingStreakShown());
}

}  // namespace
