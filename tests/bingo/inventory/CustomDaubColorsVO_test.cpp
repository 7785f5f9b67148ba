// Daub colour rows of the "customDaubColors" sheet: the id and the colour
// text as the sheet has them, missing keys as empty texts.
#include "bingo/inventory/CustomDaubColorsVO.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using whitelabel::CustomDaubColorsVO;

class CustomDaubColorsVOTest : public zbrtest::HubTest {
protected:
    void TearDown() override {
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }
};

TEST_F(CustomDaubColorsVOTest, EachRowKeepsItsIdAndColourText) {
    kestova::KSGameDataManager::GetInstance()->setGameData(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            R"({"customDaubColors":[{"id":"custom_daubColor_1","hexColor":"FF0000"},
            {"id":"custom_daubColor_2","hexColor":"#00FF00"},{"id":"custom_daubColor_3"},{"hexColor":"0000FF"},
            {"id":"custom_daubColor_4","hexColor":123456}]})")));
    engine::Array* colours = kestova::KSGameDataManager::GetVOArray<CustomDaubColorsVO>(
        std::string(CustomDaubColorsVO::kSheetName));
    std::vector<std::string> read;
    for (engine::Object* element : *colours) {
        auto* colour = static_cast<CustomDaubColorsVO*>(element);
        read.push_back(colour->id + "=" + colour->hexColor);
    }
    // A number in the sheet is a typed string like any other value.
    EXPECT_EQ(read,
              (std::vector<std::string>{"custom_daubColor_1=FF0000", "custom_daubColor_2=#00FF00",
                                        "custom_daubColor_3=", "=0000FF", "custom_daubColor_4=123456"}));
}

}  // namespace
