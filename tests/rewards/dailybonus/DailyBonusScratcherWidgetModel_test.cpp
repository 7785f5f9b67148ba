// The scratcher's model: its two tables built from sheet rows and keyed as
// the stage looks them up, the streak day capped at the last one, and the
// tables it holds until unloaded or replaced.
#include "rewards/dailybonus/DailyBonusScratcherWidgetModel.h"

#include "engine/AutoreleasePool.h"
#include "rewards/dailybonus/ScratcherCountVO.h"
#include "rewards/dailybonus/ScratcherRewardVO.h"
#include "support/DailyBonusWheelKit.h"

#include <gtest/gtest.h>

namespace {

using zobrin::DailyBonusScratcherWidgetModel;
using zobrin::ScratcherCountVO;
using zobrin::ScratcherRewardVO;

// Builds the model straight from sheet rows and reads back what it hands out, first with full
// sheets, then with none. The last case follows ownership through reference counts: building,
// replacing a table, unloading and deleting. Those counts are exact because the test takes its own
// references first and then drains the autorelease pool, so no pending release is left in them.
class DailyBonusScratcherWidgetModelTest : public ::testing::Test {
protected:
    // Objects autoreleased by one case are let go here, so they do not live on into the next.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_F(DailyBonusScratcherWidgetModelTest, KeysTheRowsAndCapsTheStreakDay) {
    struct Case {
        int32_t day;
        int32_t kept;
    } cases[] = {{1, 1}, {7, 7}, {8, 7}, {30, 7}, {0, 0}, {-3, -3}};
    // The cap works at the top alone: 8 and 30 become 7, while 0 and -3 pass through unchanged.
    for (const Case& c : cases) {
        DailyBonusScratcherWidgetModel model(zbrtest::WheelSheet("scratcherCount"),
                                             zbrtest::WheelSheet("scratcherReward"), c.day);
        EXPECT_EQ(model.getRetentionDayCount(), c.kept) << c.day;
        EXPECT_EQ(model.getBonusMultiplier(), 1);
        ASSERT_EQ(model.getScratcherCountDict()->count(), 7u);
        // Keys are text, so day 6 is found under "6"; a missing row or one of another type gives
        // null and stops the case before it is read.
        auto* six = dynamic_cast<ScratcherCountVO*>(model.getScratcherCountDict()->objectForKey("6"));
        ASSERT_NE(six, nullptr);
        EXPECT_EQ(six->day, 6);
        EXPECT_EQ(six->count, 4);
        ASSERT_EQ(model.getScratcherRewardDict()->count(), 4u);
        auto* four = dynamic_cast<ScratcherRewardVO*>(model.getScratcherRewardDict()->objectForKey("4"));
        ASSERT_NE(four, nullptr);
        EXPECT_EQ(four->ID, 4);
        EXPECT_EQ(four->reward, 25000);
        // The reward's own weight, not the running one: 1 - .625 = .375.
        EXPECT_FLOAT_EQ(four->GetWeightForDay(7), 0.375f);
    }
}

TEST_F(DailyBonusScratcherWidgetModelTest, NoRowsGiveEmptyTables) {
    // One table gets a null array and the other an empty one; both must still yield a dictionary.
    DailyBonusScratcherWidgetModel none(nullptr, zbrtest::WheelRows("[]"), 2);
    ASSERT_NE(none.getScratcherCountDict(), nullptr);
    EXPECT_EQ(none.getScratcherCountDict()->count(), 0u);
    ASSERT_NE(none.getScratcherRewardDict(), nullptr);
    EXPECT_EQ(none.getScratcherRewardDict()->count(), 0u);
}

TEST_F(DailyBonusScratcherWidgetModelTest, HoldsItsTablesUntilUnloadedOrReplaced) {
    auto* model = new DailyBonusScratcherWidgetModel(zbrtest::WheelSheet("scratcherCount"),
                                                     zbrtest::WheelSheet("scratcherReward"), 3);
    engine::Dictionary* counts = model->getScratcherCountDict();
    engine::Dictionary* rewards = model->getScratcherRewardDict();
    // The test's own references keep both tables readable after the model lets go of them.
    counts->retain();
    rewards->retain();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(counts->retainCount(), 2u) << "the model's and the test's";
    EXPECT_EQ(rewards->retainCount(), 2u);

    engine::Dictionary* other = engine::Dictionary::create();
    other->retain();
    engine::AutoreleasePool::shared().drain();
    model->setScratcherCountDict(other);
    EXPECT_EQ(counts->retainCount(), 1u);
    EXPECT_EQ(other->retainCount(), 2u);
    // Setting the held table again must leave one reference for the model, not two.
    model->setScratcherCountDict(other);
    EXPECT_EQ(other->retainCount(), 2u) << "the same table again adds nothing";

    model->OnModelUnload();
    EXPECT_EQ(model->getScratcherCountDict(), nullptr);
    EXPECT_EQ(model->getScratcherRewardDict(), nullptr);
    EXPECT_EQ(other->retainCount(), 1u);
    EXPECT_EQ(rewards->retainCount(), 1u);

    // A table set after the unload is owned again, which gives the destructor something to
    // release: 2 falls to 1.
    model->setScratcherRewardDict(rewards);
    delete model;
    EXPECT_EQ(rewards->retainCount(), 1u) << "given up with the model";
    counts->release();
    rewards->release();
    other->release();
}

}  // namespace
