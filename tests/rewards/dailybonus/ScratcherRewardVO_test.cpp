// A reward row of the scratcher: its amount and a weight for each streak day,
// none for any other day, and missing columns read as nothing.
#include "rewards/dailybonus/ScratcherRewardVO.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/KSBasicVO.h"
#include "support/DailyBonusWheelKit.h"

#include <gtest/gtest.h>

namespace {

using zobrin::ScratcherRewardVO;

// Parses two rows from JSON text into records keyed by ID, then compares the full row day by day
// and the sparse row at a present and a missing day.
TEST(ScratcherRewardVOTest, ReadsTheAmountAndAWeightPerStreakDay) {
    engine::Array* rows = zbrtest::WheelRows(
        R"([{"ID":"2","reward":"9000000000","day1":"0.1","day2":"0.2","day3":"0.3","day4":"0.4",)"
        R"("day5":"0.5","day6":"0.6","day7":"0.7","day8":"0.8","day0":"0.9"},{"ID":"5","day3":"0.25"}])");
    engine::Dictionary* records = kestova::KSBasicVO::GetVODictionary<ScratcherRewardVO>(rows, "ID");
    auto* full = dynamic_cast<ScratcherRewardVO*>(records->objectForKey("2"));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->ID, 2);
    EXPECT_EQ(full->reward, 9000000000LL) << "beyond 32 bits";
    // Indexed by the day itself. Entries 0 and 8 are 0 although the row carries 0.9 for day0 and
    // 0.8 for day8, so a lookup that took either column would fail. Day -1 cannot index the array
    // and is handled in the loop.
    const float expected[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0, 0};
    for (int day = -1; day <= 8; ++day) {
        const float want = day < 0 ? 0 : expected[day];
        EXPECT_FLOAT_EQ(full->GetWeightForDay(day), want) << "day " << day;
    }
    auto* sparse = dynamic_cast<ScratcherRewardVO*>(records->objectForKey("5"));
    ASSERT_NE(sparse, nullptr);
    EXPECT_EQ(sparse->reward, 0);
    EXPECT_FLOAT_EQ(sparse->GetWeightForDay(3), 0.25f);
    EXPECT_FLOAT_EQ(sparse->GetWeightForDay(4), 0);
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
