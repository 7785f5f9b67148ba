// Rows of "bingoMachinesDetails" and "externalGamesConfig" read into their
// records, in row order, with empty texts for missing columns.
#include "game/data/BingoMachineDetailsVO.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/ExternalGamesConfigVO.h"

#include <gtest/gtest.h>

namespace {

using kestova::BingoMachineDetailsVO;
using kestova::ExternalGamesConfigVO;
using kestova::KSBasicVO;

// A text that doesn't parse to an array makes the cast null. The EXPECT records that with the
// offending text but doesn't stop the test, so the null still reaches the caller.
engine::Array* Rows(const char* text) {
    auto* rows = dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(text));
    EXPECT_NE(rows, nullptr) << text;
    return rows;
}

class ConfigRecords : public ::testing::Test {
protected:
    // Runs after each test body, so objects left to the pool in one test don't live on into the
    // next. Record and row pointers are therefore good only within the test that made them.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

// The second row gives its id as the number 7, which must come out as the text "7", and its
// unknown "extra" column is ignored. The first and third rows share "room_1" and both must
// survive: rows are not merged by machine_identifier.
TEST_F(ConfigRecords, BingoDetailsReadTheirFourTexts) {
    engine::Array* records = KSBasicVO::GetVOArray<BingoMachineDetailsVO>(Rows(R"([
        {"id": "shadow_1", "collectibleSet": "set_a", "machine_identifier": "room_1", "roomType": "classic"},
        {"id": 7, "machine_identifier": "room_2", "extra": "x"},
        {"machine_identifier": "room_1", "roomType": "later"}
    ])"));
    // An ASSERT, because the loop below indexes three entries and must not run on a shorter array.
    ASSERT_EQ(records->count(), 3u);
    struct Expected {
        const char* id;
        const char* set;
        const char* room;
        const char* type;
    } expected[] = {
        {"shadow_1", "set_a", "room_1", "classic"},
        {"7", "", "room_2", ""},
        {"", "", "room_1", "later"},
    };
    for (unsigned i = 0; i < 3; ++i) {
        // The array hands out plain objects, so the cast also proves that GetVOArray built the
        // requested record type.
        auto* record = dynamic_cast<BingoMachineDetailsVO*>(records->objectAtIndex(i));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->id, expected[i].id) << i;
        EXPECT_EQ(record->collectibleSet, expected[i].set) << i;
        EXPECT_EQ(record->machine_identifier, expected[i].room) << i;
        EXPECT_EQ(record->roomType, expected[i].type) << i;
    }
}

// The second row lacks its first column, which shows that a gap before a present column doesn't
// shift the values: DoDUserName still reads "Second".
TEST_F(ConfigRecords, ExternalGamesConfigReadsBothTexts) {
    engine::Array* records = KSBasicVO::GetVOArray<ExternalGamesConfigVO>(Rows(R"([
        {"DoDImageURL": "https://img.test/p.png", "DoDUserName": "Player"},
        {"DoDUserName": "Second"}
    ])"));
    ASSERT_EQ(records->count(), 2u);
    auto* first = dynamic_cast<ExternalGamesConfigVO*>(records->objectAtIndex(0));
    auto* second = dynamic_cast<ExternalGamesConfigVO*>(records->objectAtIndex(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->DoDImageURL, "https://img.test/p.png");
    EXPECT_EQ(first->DoDUserName, "Player");
    EXPECT_EQ(second->DoDImageURL, "");
    EXPECT_EQ(second->DoDUserName, "Second");
}

TEST_F(ConfigRecords, WritingBackLeavesTheRowAlone) {
    engine::Array* rows = Rows(R"([{"id": "s", "roomType": "t"}])");
    // Taken before the records are built, so the final comparison would catch a change made by
    // reading as well as one made by GetAsDictionary.
    const std::string before = zobrin::ZBRJSONParser::GetJsonString(rows);
    auto* details = dynamic_cast<BingoMachineDetailsVO*>(
        KSBasicVO::GetVOArray<BingoMachineDetailsVO>(rows)->objectAtIndex(0));
    ASSERT_NE(details, nullptr);
    details->roomType = "changed";
    details->collectibleSet = "added";
    // Compares pointers: the record must return the very row it was read from, not an equal copy.
    EXPECT_EQ(details->GetAsDictionary(), rows->objectAtIndex(0));
    // The row still says "t" for roomType and has gained no collectibleSet, so edits to a record's
    // fields stay in the record.
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(rows), before);
}

}  // namespace
