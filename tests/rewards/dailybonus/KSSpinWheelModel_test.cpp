// The spin wheel's model: the weighted pick over tables of payout rows and
// draws (weights that make 100, fall short of it or pass it, two-decimal
// weights, ties, the row's own position), the win positions kept within half
// the wheel, and the records it holds.
#include "rewards/dailybonus/KSSpinWheelModel.h"

#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "framework/core/KSBasicVO.h"
#include "rewards/dailybonus/KSSpinWheelPayoutVO.h"
#include "support/DailyBonusWheelKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::KSSpinWheelModel;
using zobrin::KSSpinWheelPayoutVO;

// The weight is text so that decimals such as "33.333" reach the sheet exactly as written. The
// index is separate from the row's place in the list.
struct Row {
    int index;
    const char* weight;
};

// One row per entry, keyed "Segment_NN" by its place in the list.
engine::Dictionary* Records(const std::vector<Row>& rows) {
    // Keys come from the place in the list, so they stay unique even when rows share an index. An
    // empty list gives "[]" and therefore no records.
    std::string json = "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        char key[32];
        snprintf(key, sizeof key, "Segment_%02zu", i);
        json += std::string(i ? "," : "") + R"({"id":")" + key + R"(","index":")" +
                std::to_string(rows[i].index) + R"(","payout":"100","type":"0","weight":")" + rows[i].weight +
                R"("})";
    }
    json += "]";
    return kestova::KSBasicVO::GetVODictionary<KSSpinWheelPayoutVO>(zbrtest::WheelRows(json), "id");
}

class KSSpinWheelModelTest : public ::testing::Test {
protected:
    // The draws are reset here for every test, even one whose assertion ended it early.
    void TearDown() override {
        zbrtest::ResetDraws();
        engine::AutoreleasePool::shared().drain();
    }
    // Each pick gets a new model and a script of one draw, so no case depends on the one before.
    int32_t Pick(const std::vector<Row>& rows, int draw) {
        KSSpinWheelModel model(Records(rows));
        zbrtest::ScriptDraws({draw});
        return model.GetRandomWinIndex();
    }
};

TEST_F(KSSpinWheelModelTest, PicksTheFirstRowWhoseRunningTotalReachesTheDraw) {
    // Running totals are 5000, 8000 and 10000, each inclusive: 5000 picks row 0 and 5001 picks row
    // 1. Larger draws wrap at 10000, so 10000 counts as 0 and 18001 as 8001, which picks row 2.
    const std::vector<Row> halves{{0, "50"}, {1, "30"}, {2, "20"}};
    // A weight of 0 still wins on draw 0, because a total of 0 already reaches it; draw 1 moves on
    // to index 5.
    const std::vector<Row> zeroFirst{{3, "0"}, {5, "100"}};
    // The total stops at 8000, so draws from 8001 fall through to wedge 0, although no row here
    // has that index.
    const std::vector<Row> short80{{1, "50"}, {2, "30"}};
    // The second row takes the total to 12000, past the highest draw, so the third can never be
    // picked.
    const std::vector<Row> over100{{1, "60"}, {2, "60"}, {3, "10"}};
    // 3333.3 -> 3333, then 3333 + 3333.7 -> 6666, then 6666 + 3333 -> 9999.
    const std::vector<Row> decimals{{1, "33.333"}, {2, "33.337"}, {3, "33.33"}};
    // Both leading rows have a total of 0 on draw 0, and the first one wins; index 5 is out of
    // reach.
    const std::vector<Row> ties{{4, "0"}, {5, "0"}, {6, "100"}};
    // The pick returns the row's own index, not its place: the first row, up to 1000, gives 9 and
    // the second gives 4.
    const std::vector<Row> ownPositions{{9, "10"}, {4, "90"}};
    struct Case {
        const std::vector<Row>* rows;
        int draw;
        int32_t expected;
    } cases[] = {
        {&halves, 0, 0},      {&halves, 5000, 0},   {&halves, 5001, 1},      {&halves, 8000, 1},
        {&halves, 8001, 2},   {&halves, 9999, 2},   {&halves, 10000, 0},     {&halves, 18001, 2},
        {&zeroFirst, 0, 3},   {&zeroFirst, 1, 5},   {&short80, 8000, 2},     {&short80, 8001, 0},
        {&short80, 9999, 0},  {&over100, 6001, 2},  {&over100, 9999, 2},     {&decimals, 3333, 1},
        {&decimals, 3334, 2}, {&decimals, 6666, 2}, {&decimals, 6667, 3},    {&decimals, 9999, 3},
        {&ties, 0, 4},        {&ties, 1, 6},        {&ownPositions, 999, 9}, {&ownPositions, 1001, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pick(*c.rows, c.draw), c.expected)
            << "draw " << c.draw << " over " << c.rows->size() << " rows";
    }
}

TEST_F(KSSpinWheelModelTest, WithoutRowsEveryDrawPicksWedgeZero) {
    // A null dictionary and an empty one must behave alike, whatever the draw.
    for (int draw : {0, 4321, 9999}) {
        KSSpinWheelModel none(nullptr);
        zbrtest::ScriptDraws({draw});
        EXPECT_EQ(none.GetRandomWinIndex(), 0);
        EXPECT_EQ(none.getWedgeCount(), 0);
        EXPECT_EQ(Pick({}, draw), 0);
    }
}

TEST_F(KSSpinWheelModelTest, WinPositionsStayWithinHalfTheWheel) {
    struct Case {
        size_t wedges;
        int32_t offset;
        bool kept;
    } cases[] = {
        {12, 6, true}, {12, -6, true}, {12, 7, false}, {12, -7, false}, {5, 2, true},
        {5, -2, true}, {5, 3, false},  {0, 0, true},   {0, 1, false},
    };
    // The limit is the wedge count halved in whole numbers, and it is inclusive in both
    // directions: 12 allows up to 6, 5 allows up to 2 and 0 allows just 0.
    for (const Case& c : cases) {
        // The rows are identical apart from their keys, since only their number matters here.
        KSSpinWheelModel model(Records(std::vector<Row>(c.wedges, Row{0, "1"})));
        // A new capture for each case keeps an earlier rejection from being mistaken for this
        // one's.
        engine::hosttest::LogCapture log;
        model.AddWinPositions(c.offset);
        // The list starts with 0, the winning wedge itself. An accepted offset is appended without
        // a check for duplicates, so offset 0 on an empty wheel gives two zeroes.
        const std::vector<int32_t> expected =
            c.kept ? std::vector<int32_t>{0, c.offset} : std::vector<int32_t>{0};
        EXPECT_EQ(model.getWinPositions(), expected) << c.wedges << " wedges, offset " << c.offset;
        EXPECT_EQ(log.contains("Postion not added !!! Set value to within half bounds of the total wedges!"),
                  !c.kept);
    }
}

TEST_F(KSSpinWheelModelTest, HoldsItsRecordsUntilUnloaded) {
    engine::Dictionary* records = Records({{0, "50"}, {1, "50"}});
    records->retain();
    // The pool is not drained here, so pending autoreleases may be part of this number, and the
    // checks below compare against it rather than a fixed count.
    const unsigned int before = records->retainCount();
    {
        KSSpinWheelModel model(records);
        EXPECT_EQ(model.getWedgeCount(), 2);
        EXPECT_EQ(model.getBonusMultiplier(), 1);
        EXPECT_EQ(model.getWinPositions(), std::vector<int32_t>{0});
        EXPECT_EQ(records->retainCount(), before + 1);
        model.OnModelUnload();
        EXPECT_EQ(model.getWheelData(), nullptr);
        EXPECT_EQ(records->retainCount(), before);
        // Setting the records again after the unload makes the model hold them once more. Its
        // destructor has to give that reference back, which the count after the block confirms.
        model.setWheelData(records);
        EXPECT_EQ(model.getWedgeCount(), 2) << "the count is the one the wheel was made with";
    }
    EXPECT_EQ(records->retainCount(), before);
    records->release();
}

}  // namespace
