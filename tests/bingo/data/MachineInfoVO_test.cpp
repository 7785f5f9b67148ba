// Room information rows ("machineInfo") and the smaller room record: every
// column read by its key, missing or malformed numbers as 0, no old value
// kept when a row is read again, and nothing written back to the row.
#include "bingo/data/MachineInfoVO.h"

#include "framework/core/ZBRJSONParser.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using whitelabel::MachineInfoVO;
using whitelabel::MachineVO;

// Gives null when the text does not parse to a JSON object, so the rows passed in must have an
// object at the top level.
engine::Dictionary* Row(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

class MachineInfoVOTest : public zbrtest::HubTest {};

TEST_F(MachineInfoVOTest, EachColumnFillsItsFieldAndMissingOnesGiveZeroOrEmpty) {
    // Numbers are read leniently: "25" and a plain 40 both work, "3rd" gives its leading 3, "x5"
    // gives 0, and an object or a list where a number belongs gives 0. A negative cost such as
    // "-2" is kept, not raised to 0. In text columns a number becomes its digits, so payout 7
    // reads as "7".
    const struct {
        const char* row;
        const char* id;
        const char* name;
        int cost;
        const char* payout;
        const char* collectibleReward;
        const char* criteria;
        const char* quest;
        int level;
        const char* map;
    } cases[] = {
        {R"({"machineID":"Room7","machineName":"Harbour","cardCost":"25","payout":"pay7",
             "collectibleReward":"col7","unlockCriteria":"Win 3 bingos","unlockQuest":"q7",
             "unlockLevel":"12","mapName":"lumbra"})",
         "Room7", "Harbour", 25, "pay7", "col7", "Win 3 bingos", "q7", 12, "lumbra"},
        // No level and no criteria: no level requirement, no unlock achievement.
        {R"({"machineID":"Room8","cardCost":40,"unlockQuest":"q8"})", "Room8", "", 40, "", "", "", "q8", 0,
         ""},
        {R"({"machineID":"Room9","cardCost":"x5","unlockLevel":"3rd"})", "Room9", "", 0, "", "", "", "", 3,
         ""},
        {R"({"machineID":"RoomA","cardCost":{"energy":5},"unlockLevel":[4],"payout":7})", "RoomA", "", 0, "7",
         "", "", "", 0, ""},
        {R"({"cardCost":"-2"})", "", "", -2, "", "", "", "", 0, ""},
        {R"({})", "", "", 0, "", "", "", "", 0, ""},
    };
    for (const auto& c : cases) {
        MachineInfoVO* info = new MachineInfoVO();  // owned by the autorelease pool
        info->InitWithDictionary(Row(c.row));
        EXPECT_EQ(info->machineID, c.id) << c.row;
        EXPECT_EQ(info->machineName, c.name) << c.row;
        EXPECT_EQ(info->cardCost, c.cost) << c.row;
        EXPECT_EQ(info->payout, c.payout) << c.row;
        EXPECT_EQ(info->collectibleReward, c.collectibleReward) << c.row;
        EXPECT_EQ(info->unlockCriteria, c.criteria) << c.row;
        EXPECT_EQ(info->unlockQuest, c.quest) << c.row;
        EXPECT_EQ(info->unlockLevel, c.level) << c.row;
        EXPECT_EQ(info->mapName, c.map) << c.row;

        // The smaller record is read from the same row and must agree on the four columns it
        // shares with the full one. Columns it does not have, such as the map name, must not
        // disturb it.
        MachineVO* room = new MachineVO();
        room->InitWithDictionary(Row(c.row));
        EXPECT_EQ(room->machineID, c.id) << c.row;
        EXPECT_EQ(room->cardCost, c.cost) << c.row;
        EXPECT_EQ(room->payout, c.payout) << c.row;
        EXPECT_EQ(room->collectibleReward, c.collectibleReward) << c.row;
    }
}

TEST_F(MachineInfoVOTest, ReadingAnotherRowKeepsNothingAndWritesNothingBack) {
    MachineInfoVO* info = new MachineInfoVO();
    // A new object already has 0 and empty text before a row is read, so it can be used without
    // one.
    EXPECT_EQ(info->cardCost, 0);
    EXPECT_EQ(info->machineID, "");
    info->InitWithDictionary(Row(R"({"machineID":"Room7","machineName":"Harbour","cardCost":"25",
        "unlockCriteria":"Win","unlockLevel":"12","mapName":"lumbra"})"));
    // The second row has just an id. Fields it lacks must go back to 0 or empty text; otherwise
    // Room8 would keep Room7's cost of 25 and its level 12.
    info->InitWithDictionary(Row(R"({"machineID":"Room8"})"));
    EXPECT_EQ(info->machineID, "Room8");
    EXPECT_EQ(info->machineName, "");
    EXPECT_EQ(info->cardCost, 0);
    EXPECT_EQ(info->unlockCriteria, "");
    EXPECT_EQ(info->unlockLevel, 0);
    EXPECT_EQ(info->mapName, "");

    // Changing a field affects the object alone. The text form still shows the row last read,
    // without a cardCost of 99, so code that needs a changed value must read the field and not the
    // text.
    info->cardCost = 99;
    EXPECT_EQ(info->GetAsString(), R"({"machineID":"Room8"})");
}

}  // namespace
