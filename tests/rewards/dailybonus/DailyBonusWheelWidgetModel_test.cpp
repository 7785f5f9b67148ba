// The wheel stage's model: sheet rows become payout records under their
// "id" in row order (a repeated id replaces the earlier row and moves to the
// end), missing columns read as 0, and a missing or empty sheet gives no
// records; the records are held until the model unloads.
#include "rewards/dailybonus/DailyBonusWheelWidgetModel.h"

#include "engine/AutoreleasePool.h"
#include "rewards/dailybonus/KSSpinWheelModel.h"
#include "rewards/dailybonus/KSSpinWheelPayoutVO.h"
#include "support/DailyBonusWheelKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::DailyBonusWheelWidgetModel;
using zobrin::KSSpinWheelPayoutVO;

class DailyBonusWheelWidgetModelTest : public ::testing::Test {
protected:
    // This runs after the test body has ended, so a model on its stack is already destroyed when
    // the pool lets go of its autoreleased objects.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

// The dictionary must already exist, because getWheelDataDict() is null until
// SetWheelDataFromSheet has run. The cast gives null for a value of another type.
KSSpinWheelPayoutVO* Record(DailyBonusWheelWidgetModel& model, const std::string& key) {
    return dynamic_cast<KSSpinWheelPayoutVO*>(model.getWheelDataDict()->objectForKey(key));
}

TEST_F(DailyBonusWheelWidgetModelTest, ReadsEachRowIntoARecordUnderItsId) {
    DailyBonusWheelWidgetModel model(3);
    EXPECT_EQ(model.getBonusMultplier(), 3);
    // Null here means that no sheet has been read yet; a sheet without rows gives an empty
    // dictionary instead.
    EXPECT_EQ(model.getWheelDataDict(), nullptr);
    model.SetWheelDataFromSheet(zbrtest::WheelSheet("dailyBonusSpinWheel_full"));
    ASSERT_NE(model.getWheelDataDict(), nullptr);
    EXPECT_EQ(model.getWheelDataDict()->count(), 12u);
    KSSpinWheelPayoutVO* record = Record(model, "Segment_11");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, "Segment_11");
    EXPECT_EQ(record->index, 11);
    EXPECT_EQ(record->payout, 50000);
    EXPECT_EQ(record->type, 0);
    EXPECT_FLOAT_EQ(record->weight, 2);
    EXPECT_EQ(record->multiplier, 1) << "set by the wheel, not by the sheet";
    std::vector<std::string> order = model.getWheelDataDict()->keys();
    EXPECT_EQ(order.front(), "Segment_00");
    EXPECT_EQ(order.back(), "Segment_11");
}

TEST_F(DailyBonusWheelWidgetModelTest, MissingColumnsReadAsZeroAndLargePayoutsKeepEveryDigit) {
    DailyBonusWheelWidgetModel model(1);
    // Quoted and bare numbers are mixed on purpose, since both forms must be read. The payout
    // 9000000000123 does not fit in 32 bits, and a float would round it, so a narrower type
    // anywhere on the way would change its digits.
    model.SetWheelDataFromSheet(zbrtest::WheelRows(
        R"([{"id":"Segment_00"},{"id":"Segment_01","index":1,"payout":"9000000000123","type":2,"weight":12.5}])"));
    KSSpinWheelPayoutVO* bare = Record(model, "Segment_00");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->index, 0);
    EXPECT_EQ(bare->payout, 0);
    EXPECT_EQ(bare->type, 0);
    EXPECT_FLOAT_EQ(bare->weight, 0);
    KSSpinWheelPayoutVO* full = Record(model, "Segment_01");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->payout, 9000000000123LL);
    EXPECT_EQ(full->type, 2);
    EXPECT_FLOAT_EQ(full->weight, 12.5f);
}

TEST_F(DailyBonusWheelWidgetModelTest, ARepeatedIdReplacesTheEarlierRowAndMovesToTheEnd) {
    DailyBonusWheelWidgetModel model(1);
    // The last two elements, a number and a string, are not rows and must be skipped without
    // leaving a record, so five elements end as two keys.
    model.SetWheelDataFromSheet(zbrtest::WheelRows(R"([
        {"id":"Segment_00","index":"0","payout":"100","weight":"50"},
        {"id":"Segment_01","index":"1","payout":"200","weight":"50"},
        {"id":"Segment_00","index":"0","payout":"300","weight":"50"}, 7, "not a row"])"));
    EXPECT_EQ(model.getWheelDataDict()->keys(), (std::vector<std::string>{"Segment_01", "Segment_00"}));
    EXPECT_EQ(Record(model, "Segment_00")->payout, 300);
    // The pick walks that order: the first 50 percent now belong to Segment_01.
    zbrtest::ScriptDraws({4000});
    // Weight 50 covers draws up to 5000, so 4000 falls to whichever key comes first. That is now
    // Segment_01 with index 1; had Segment_00 kept its old place, the pick would be 0.
    zobrin::KSSpinWheelModel wheel(model.getWheelDataDict());
    EXPECT_EQ(wheel.GetRandomWinIndex(), 1);
    // The fixture's TearDown only drains the pool, so the scripted draws have to be reset here or
    // they would carry over to a later test.
    zbrtest::ResetDraws();
}

TEST_F(DailyBonusWheelWidgetModelTest, AMissingOrEmptySheetGivesNoRecords) {
    // The cast gives both list elements the same type; a bare nullptr beside an Array pointer
    // would not let the loop deduce one.
    for (engine::Array* rows : {static_cast<engine::Array*>(nullptr), zbrtest::WheelRows("[]")}) {
        DailyBonusWheelWidgetModel model(2);
        model.SetWheelDataFromSheet(rows);
        ASSERT_NE(model.getWheelDataDict(), nullptr);
        EXPECT_EQ(model.getWheelDataDict()->count(), 0u);
    }
}

TEST_F(DailyBonusWheelWidgetModelTest, HoldsItsRecordsUntilUnloaded) {
    DailyBonusWheelWidgetModel model(1);
    model.SetWheelDataFromSheet(zbrtest::WheelSheet("dailyBonusSpinWheel_gaps"));
    engine::Dictionary* records = model.getWheelDataDict();
    // The test's own reference keeps the dictionary readable after the model has dropped its
    // share.
    records->retain();
    // Draining first removes pending autoreleases, so the count below shows just the lasting
    // owners.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(records->retainCount(), 2u) << "the model's and this test's";
    model.OnModelUnload();
    // Unloading both clears the pointer and releases the reference: the count drops from 2 to 1,
    // and the release below gives up the last one.
    EXPECT_EQ(model.getWheelDataDict(), nullptr);
    EXPECT_EQ(records->retainCount(), 1u);
    records->release();
}

}  // namespace
