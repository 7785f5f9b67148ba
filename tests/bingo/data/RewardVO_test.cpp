// Reward rows ("rewards"): id, coins and energy by key, the power-up
// dictionary as the row holds it (none when the row pays none, and the row
// left as it was), the "name" column not read, one row giving two
// independent objects.
#include "bingo/data/RewardVO.h"

#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using whitelabel::RewardVO;

engine::Dictionary* Row(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

class RewardVOTest : public zbrtest::HubTest {};

TEST_F(RewardVOTest, EachColumnFillsItsFieldAndARowWithoutPowerUpsHasNone) {
    const struct {
        const char* row;
        const char* id;
        int coins, energy;
        int powerups;  // entries of the dictionary, -1 for none
    } cases[] = {
        {R"({"id":"pay7","name":"HarbourPayout","coins":"12500","energy":"20",
             "powerup":{"powerItem1":"2","powerItem2":"3"}})",
         "pay7", 12500, 20, 2},
        {R"({"id":"pay8","coins":300,"energy":"5","powerup":{}})", "pay8", 300, 5, 0},
        {R"({"id":"pay9","coins":"many","energy":"-4"})", "pay9", 0, -4, -1},
        {R"({"id":"payA","powerup":"powerItem1"})", "payA", 0, 0, -1},
        {R"({"id":"payB","powerup":[{"powerItem1":"2"}]})", "payB", 0, 0, -1},
        {R"({})", "", 0, 0, -1},
    };
    for (const auto& c : cases) {
        engine::Dictionary* row = Row(c.row);
        const size_t columns = row->count();
        RewardVO* reward = new RewardVO();  // owned by the autorelease pool
        reward->InitWithDictionary(row);
        EXPECT_EQ(reward->id, c.id) << c.row;
        EXPECT_EQ(reward->coins, c.coins) << c.row;
        EXPECT_EQ(reward->energy, c.energy) << c.row;
        if (c.powerups < 0) {
            EXPECT_EQ(reward->powerup, nullptr) << c.row;
        } else {
            ASSERT_NE(reward->powerup, nullptr) << c.row;
            EXPECT_EQ(reward->powerup->count(), static_cast<size_t>(c.powerups)) << c.row;
        }
        // The sheet's row is shared with the other caches: reading adds nothing.
        EXPECT_EQ(row->count(), columns) << c.row;
    }
}

TEST_F(RewardVOTest, OneRowGivesTwoIndependentObjectsWithTheSameValues) {
    engine::Dictionary* row = Row(R"({"id":"pay7","name":"HarbourPayout","coins":"500","energy":"20",
        "powerup":{"powerItem1":"2"}})");
    RewardVO* byId = new RewardVO();
    RewardVO* byName = new RewardVO();
    byId->InitWithDictionary(row);
    byName->InitWithDictionary(row);
    ASSERT_NE(byId, byName);
    EXPECT_EQ(byName->id, "pay7");
    EXPECT_EQ(byName->coins, 500);
    EXPECT_EQ(byName->energy, 20);
    ASSERT_NE(byName->powerup, nullptr);
    EXPECT_EQ(static_cast<engine::String*>(byName->powerup->objectForKey("powerItem1"))->getString(), "2");

    byId->coins = 1;
    byId->InitWithDictionary(Row(R"({"id":"pay8"})"));
    EXPECT_EQ(byId->powerup, nullptr);
    EXPECT_EQ(byId->coins, 0);
    EXPECT_EQ(byName->coins, 500);
    EXPECT_EQ(byName->powerup->count(), 1u);
}

}  // namespace
