// The product delegate's display services: countdown texts by style and
// abbreviated amounts as tables, two-digit time parts, analytics names of
// screens, machines and collectibles, image widgets over files on disk and
// the layout-printing aid.
#include "product/LVBGameDelegate.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/display/layoutData.h"
#include "game/data/KSGameDataManager.h"
#include "net/assets/RemoteImageWidget.h"
#include "support/HubTestKit.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Without a style, a time below one day is a clock text. From 86400 seconds on the text counts the
// whole days plus one: 90000 / 86400 is 1, so it reads "2 Days". Zero and negative times give a
// zero text whose length depends on the style.
TEST(LVBGameDelegateFormattingTest, CountdownTextsByStyle) {
    const struct {
        int64_t seconds;
        // 3725 s is 1 h 2 min 5 s: "minutes" shows hours and minutes, "seconds" shows minutes and
        // seconds. Whole days drop out there, so 90000 s, which is 25 h, reads 01:00 under
        // "minutes".
        const char* style;
        const char* text;
    } cases[] = {
        {59, "", "00:00:59"},
        {3600, "", "01:00:00"},
        {86399, "", "23:59:59"},
        {86400, "", "2 Days"},
        {90000, "", "2 Days"},
        {172800, "", "3 Days"},
        {3725, "minutes", "01:02"},
        {3725, "seconds", "02:05"},
        {90000, "minutes", "01:00"},
        {90000, "seconds", "00:00"},
        {3725, "days", "01:02:05"},
        {172800, "days", "3 Days"},
        {3725, "dayswithminutes", "01:02:05"},
        {86400, "dayswithminutes", "1 DAY"},
        {172800, "dayswithminutes", "3 DAYS"},
        {59, "hours", "00:00:59"},
        {0, "minutes", "00:00"},
        {-5, "minutes", "00:00"},
        {0, "days", "00:00:00:00"},
        {-86400, "days", "00:00:00:00"},
        {0, "", "00:00:00"},
        {0, "seconds", "00:00:00"},
        {-1, "dayswithminutes", "00:00:00"},
    };
    lvb::LVBGameDelegate delegate;
    for (const auto& c : cases)
        EXPECT_EQ(delegate.FormatTimeForDisplay(c.seconds, c.style), c.text)
            << c.seconds << " s, style \"" << c.style << "\"";
    EXPECT_EQ(lvb::LVBGameDelegate::AppendTimeWithZero(0), "00");
    EXPECT_EQ(lvb::LVBGameDelegate::AppendTimeWithZero(9), "09");
    EXPECT_EQ(lvb::LVBGameDelegate::AppendTimeWithZero(10), "10");
}

TEST(LVBGameDelegateFormattingTest, AmountsWithMagnitudeLetters) {
    const struct {
        int64_t amount;
        // The lowest magnitude that may be used, in steps of a thousand: 1 lets 10000 become 10K,
        // 2 leaves 1234 whole, and 5 keeps even 123456 in full.
        int smallest;
        // One more than the number of digits kept. The rest is cut, not rounded: precision 6 keeps
        // five digits of 1234567, giving 1.2345M. Zeros at the end of the fraction go, so 1000000
        // is plain 1M.
        int precision;
        const char* text;
    } cases[] = {
        {999, 1, 4, "999"},
        {9999, 1, 4, "9,999"},
        {10000, 1, 4, "10K"},
        {12345, 1, 4, "12.3K"},
        {123456789, 1, 4, "123M"},
        {0, 1, 4, "0"},
        {1234567, 1, 6, "1.2345M"},
        {1000000, 1, 6, "1M"},
        {250000, 1, 6, "250K"},
        {12345, 1, 6, "12.345K"},
        {1500000, 2, 3, "1.5M"},
        {1234, 2, 3, "1,234"},
        {2500000000LL, 1, 4, "2.5B"},
        {1000000000000000LL, 1, 4, "1Q"},
        {123456, 5, 4, "123,456"},
        {1234567890123456789LL, 1, 6, "1,234.5Q"},
        // More digits than the magnitude and the precision keep: the kept
        // leading digits stay in their places.
        {1234567890123456789LL, 1, 4, "1,230Q"},
        {123456789, 2, 2, "100M"},
    };
    lvb::LVBGameDelegate delegate;
    for (const auto& c : cases)
        EXPECT_EQ(delegate.FormatNumberWithSigns(c.amount, c.smallest, c.precision), c.text)
            << c.amount << " smallest " << c.smallest << " precision " << c.precision;
}

class LVBGameDelegateNamesTest : public zbrtest::HubTest {
protected:
    void TearDown() override {
        // The data manager is a singleton that these tests fill with their own rows, so both
        // dictionaries are taken out again before the base teardown.
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        HubTest::TearDown();
    }
    static engine::Dictionary* Parse(const std::string& json) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    }
    // A value member: it is built before SetUp runs and destroyed after TearDown, and the tests do
    // not release it.
    lvb::LVBGameDelegate delegate;
};

TEST_F(LVBGameDelegateNamesTest, ScreenNamesAreMachineAnalyticsNamesForBingoMachines) {
    kestova::KSGameDataManager::GetInstance()->setMachineData(Parse(
        R"({"BingoMachineConfig":{"machines":[{"machine_identifier":"LVB_NAMES_HA","analyticsName":"harbour"},)"
        R"({"machine_identifier":"LVB_NAMES_TL"}]}})"));
    // An empty id stands for the active screen. A name without a machine row comes back unchanged,
    // and a machine without an analyticsName, such as LVB_NAMES_TL, falls back to its identifier.
    delegate.setActiveScreenName("main_lobby");
    EXPECT_EQ(delegate.GetAnalyticsIDForScreen(""), "main_lobby");
    EXPECT_EQ(delegate.GetAnalyticsIDForScreen("Store"), "Store");
    EXPECT_EQ(delegate.GetAnalyticsIDForScreen("LVB_NAMES_HA"), "harbour");
    EXPECT_EQ(delegate.GetAnalyticsIDForScreen("LVB_NAMES_TL"), "LVB_NAMES_TL");
    delegate.setActiveScreenName("LVB_NAMES_HA");
    EXPECT_EQ(delegate.GetAnalyticsIDForScreen(""), "harbour");
}

TEST_F(LVBGameDelegateNamesTest, CollectibleAnalyticsNamesAndTypes) {
    kestova::KSGameDataManager::GetInstance()->setGameData(
        Parse(R"({"collectibles":[{"id":"ha_c1","analyticsID":"anchor"},{"id":"PZ_ha_1"}]})"));
    whitelabel::WLGameDelegate& asHub = delegate;
    // A row with an analyticsID gives that name, a row without one gives an empty text, and an id
    // that has no row is returned as it came.
    EXPECT_EQ(asHub.GetCollectibleAnalyticsName("ha_c1"), "anchor");
    EXPECT_EQ(asHub.GetCollectibleAnalyticsName("PZ_ha_1"), "");
    EXPECT_EQ(asHub.GetCollectibleAnalyticsName("unknown"), "unknown");
    // The type is read from the id alone: an upper-case PZ makes a puzzle even in the middle, as
    // in set_PZ_2, while lower-case pz and an empty id fall to the general type.
    const struct {
        const char* id;
        const char* type;
    } types[] = {{"PZ_ha_1", "bingo_puzzle"},
                 {"set_PZ_2", "bingo_puzzle"},
                 {"TR_ha_1", "bingo_collectibles"},
                 {"pz_ha_1", "bingo_collectibles"},
                 {"", "bingo_collectibles"}};
    for (const auto& t : types) EXPECT_EQ(asHub.GetCollectibleAnalyticsType(t.id), t.type) << t.id;
}

TEST_F(LVBGameDelegateNamesTest, ImageWidgetsOnlyOverFilesOnDisk) {
    const std::string path = zbrtest::TempAppFolders::DocumentsPath() + "/room_picture.png";
    {
        // The inner block closes the stream, which flushes the picture to disk before the widget
        // call looks for it.
        std::ofstream out(path, std::ios::binary);
        out << zbrtest::MakePNG(8, 4);
    }
    zobrin::layoutData entry;
    entry.name = "RoomPicture";
    entry.w = 200;
    entry.h = 100;

    zobrin::RemoteImageWidget* widget = delegate.SetRemoteImageWidget("room", path, entry, false, nullptr);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetWidgetId(), "RemoteImage:room");
    widget->release();

    // The file still exists here, so this null comes from the fourth argument being true; the next
    // one comes from the missing file.
    EXPECT_EQ(delegate.SetRemoteImageWidget("room", path, entry, true, nullptr), nullptr);
    EXPECT_EQ(delegate.SetRemoteImageWidget("room", path + ".missing", entry, false, nullptr), nullptr);
}

TEST_F(LVBGameDelegateNamesTest, PrintLayoutObjectsListsTheLayoutsObjects) {
    const std::string path = zbrtest::TempAppFolders::DocumentsPath() + "/TestLayout.json";
    {
        std::ofstream out(path);
        out << R"({"objects":[{"name":"Background","type":"bo"},{"name":"PlayButton","type":"Button"}]})";
    }
    // Capturing has to start before the call. The comparison is exact, so the objects must print
    // in the order of the array with nothing else between them.
    testing::internal::CaptureStdout();
    delegate.PrintLayoutObjects(path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ART Layout " + path +
                                                          "\nADD  Name: Background,  Type: bo\n"
                                                          "ADD  Name: PlayButton,  Type: Button\n");
}

}  // namespace
