// Dauber item rows of the "customDaubs" sheet: every field read by its key,
// missing or malformed numbers as 0, the whole sheet in order with repeated
// ids kept, and no sheet giving no items.
#include "bingo/inventory/CustomDaubItemVO.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using whitelabel::CustomDaubItemVO;

// The sheets live in the KSGameDataManager singleton, which outlasts a test: ServeSheets replaces
// them whole and TearDown takes them away, so that no test reads the rows of the one before.
class CustomDaubItemVOTest : public zbrtest::HubTest {
protected:
    void TearDown() override {
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }
    static void ServeSheets(const std::string& json) {
        // Text that parses to something other than an object makes the cast null, which leaves the
        // game without sheets, as TearDown does.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json)));
    }
};

TEST_F(CustomDaubItemVOTest, EachRowFillsTheItemAndMissingNumbersReadZero) {
    const struct {
        const char* row;
        const char* id;
        const char* name;
        const char* analyticsName;
        int frame, price;
    } cases[] = {
        {R"({"id":"custom_daub_2","name":"Star","linkage":"l","type":"t","analyticsName":"star_daub",
             "FrameNo":"3","value":"1500"})",
         "custom_daub_2", "Star", "star_daub", 3, 1500},
        {R"({"id":"custom_daub_3","name":"Moon","FrameNo":7})", "custom_daub_3", "Moon", "", 7, 0},
        {R"({"id":"custom_daub_4","value":250})", "custom_daub_4", "", "", 0, 250},
        {R"({"id":"custom_daub_5","value":"12abc","FrameNo":"x9"})", "custom_daub_5", "", "", 0, 12},
        {R"({"id":"custom_daub_6","value":{"coins":5},"FrameNo":[1]})", "custom_daub_6", "", "", 0, 0},
        {R"({})", "", "", "", 0, 0},
    };
    // A row is served alone in a sheet of its own, so the item under test is at index 0. Numbers
    // are read from their leading digits: "12abc" gives 12, "x9" gives 0, and a nested object or
    // list gives 0 as well.
    for (const auto& c : cases) {
        ServeSheets(std::string(R"({"customDaubs":[)") + c.row + "]}");
        engine::Array* items = kestova::KSGameDataManager::GetVOArray<CustomDaubItemVO>(
            std::string(CustomDaubItemVO::kSheetName));
        ASSERT_EQ(items->count(), 1u) << c.row;
        auto* item = static_cast<CustomDaubItemVO*>(items->objectAtIndex(0));
        EXPECT_EQ(item->id, c.id) << c.row;
        EXPECT_EQ(item->name, c.name) << c.row;
        EXPECT_EQ(item->analyticsName, c.analyticsName) << c.row;
        EXPECT_EQ(item->FrameNo, c.frame) << c.row;
        EXPECT_EQ(item->value, c.price) << c.row;
    }
    // The table above has no columns for linkage and type, so one more row checks them.
    ServeSheets(R"({"customDaubs":[{"id":"a","linkage":"LinkA","type":"symbol"}]})");
    auto* kept = static_cast<CustomDaubItemVO*>(
        kestova::KSGameDataManager::GetVOArray<CustomDaubItemVO>(std::string("customDaubs"))
            ->objectAtIndex(0));
    EXPECT_EQ(kept->linkage, "LinkA");
    EXPECT_EQ(kept->type, "symbol");
}

TEST_F(CustomDaubItemVOTest, TheSheetGivesEveryRowInOrderAndNoSheetGivesNone) {
    ServeSheets(R"({"customDaubs":[{"id":"a","value":"1"},{"id":"b","value":"2"},{"id":"a","value":"3"}]})");
    engine::Array* items =
        kestova::KSGameDataManager::GetVOArray<CustomDaubItemVO>(std::string("customDaubs"));
    ASSERT_EQ(items->count(), 3u);
    // Id and value are joined in reading order, so one comparison shows order and repeats: the
    // second "a" stays a row of its own with 3 and does not replace the first.
    std::string order;
    for (engine::Object* element : *items) {
        auto* item = static_cast<CustomDaubItemVO*>(element);
        order += item->id + std::to_string(item->value) + " ";
    }
    EXPECT_EQ(order, "a1 b2 a3 ");

    // An empty sheet, a missing one and one that is a text instead of a list. The count is taken
    // straight from the result, so an empty array is expected here, not null.
    for (const char* sheets : {R"({"customDaubs":[]})", R"({"other":[]})", R"({"customDaubs":"none"})"}) {
        ServeSheets(sheets);
        EXPECT_EQ(
            kestova::KSGameDataManager::GetVOArray<CustomDaubItemVO>(std::string("customDaubs"))->count(), 0u)
            << sheets;
    }
}

}  // namespace
