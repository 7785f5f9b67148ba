// A reward sheet row: the position it pays and the three bucket columns; a
// fourth bucket column is not read.
#include "leaderboards/KSLeaderboardRewardVO.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSLeaderboardRewardVO;

// Parses two sheet rows into records and checks the numbers read from their string values. The
// first row fills every column and the second gives one bucket only, so absent fields must come
// out as 0. The records are released by hand before the pool is drained.
TEST(KSLeaderboardRewardVOTest, ReadsThePositionAndThreeBuckets) {
    auto* rows = dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(
        R"([{"id":"10","levelBucket1":"100","levelBucket2":"6000000000","levelBucket3":"300","levelBucket4":"9"},)"
        R"({"levelBucket2":"5"}])"));
    ASSERT_NE(rows, nullptr);
    std::vector<KSLeaderboardRewardVO*> records =
        kestova::KSBasicVO::GetVOVector<KSLeaderboardRewardVO>(rows);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->id, 10);
    EXPECT_EQ(records[0]->levelBucket1, 100);
    // 6,000,000,000 does not fit in 32 bits, whose unsigned limit is 4,294,967,295, so the column
    // must stay 64-bit from parsing to storage.
    EXPECT_EQ(records[0]->levelBucket2, 6000000000LL);
    EXPECT_EQ(records[0]->levelBucket3, 300);
    EXPECT_EQ(records[1]->id, 0);
    EXPECT_EQ(records[1]->levelBucket1, 0);
    EXPECT_EQ(records[1]->levelBucket2, 5);
    engine::Dictionary* written = records[1]->GetAsDictionary();
    EXPECT_EQ(written->objectForKey("levelBucket4"), nullptr);
    for (KSLeaderboardRewardVO* record : records) record->release();
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
