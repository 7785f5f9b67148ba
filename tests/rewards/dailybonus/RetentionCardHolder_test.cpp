// The scratcher's day strip as the stage builds it: each day's scratch count
// under its "ScratchCount_" label, the cell animation of today only (the last
// day standing for later ones), and a day without a row.
#include "rewards/dailybonus/RetentionCardHolder.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "support/DailyBonusScratcherKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zobrin;

class RetentionCardHolderTest : public zbrtest::DailyBonusScratcherScene {
protected:
    RetentionCardHolder* Strip() const { return view->GetRetentionCardHolder(); }
    // Tells a missing label apart from one that shows "0", which is a valid count for a day
    // without a row.
    std::string CountText(int day) const {
        auto* label = Strip()->GetLayoutObjectByName<ZBRBMFontLabel>("ScratchCount_" + std::to_string(day));
        return label ? label->GetText() : "<no label>";
    }
};

TEST_F(RetentionCardHolderTest, ShowsEachDaysScratchesAndTodaysCell) {
    struct Case {
        int32_t day;
        // Days past the seventh use the last cell, so day 9 expects "DayCellAnim_7". Day 0 has no
        // cell at all.
        const char* cell;  // null: none
    } cases[] = {
        {1, "DayCellAnim_1"}, {4, "DayCellAnim_4"}, {7, "DayCellAnim_7"}, {9, "DayCellAnim_7"}, {0, nullptr}};
    // Index 0 holds day 1, hence the day - 1 in the lookup.
    const std::vector<std::string> counts{"1", "2", "2", "3", "3", "4", "5"};
    for (const Case& c : cases) {
        Build(zbrtest::ScratcherSetup(c.day));
        ASSERT_NE(Strip(), nullptr) << c.day;
        EXPECT_EQ(Strip()->GetWidgetId(), "RetentionCardHolder");
        for (int day = 1; day <= 7; ++day) EXPECT_EQ(CountText(day), counts[day - 1]) << "day " << day;
        // Finds the cells by type among the strip's children, so a cell created for a day other
        // than today would be counted as well.
        const std::vector<ZBRDrawable*> cells = Strip()->getChildrenByType("DayCellAnim");
        if (!c.cell) {
            EXPECT_TRUE(cells.empty()) << c.day;
            EXPECT_EQ(Strip()->GetDayCellAnim(), nullptr) << c.day;
            // The checks below need a cell to look at.
            continue;
        }
        ASSERT_EQ(cells.size(), 1u) << c.day;
        ZBRBasicObject* cell = Strip()->GetDayCellAnim();
        ASSERT_EQ(cells[0], cell) << c.day;
        EXPECT_EQ(cell->getName(), c.cell) << c.day;
        EXPECT_TRUE(cell->IsAnimated()) << c.day;
        EXPECT_EQ(Strip()->GetLayoutObjectByName(c.cell), nullptr) << "not handed back to the layout";
    }
}

TEST_F(RetentionCardHolderTest, ADayWithoutARowShowsNoScratches) {
    Build(zbrtest::ScratcherSetup(2).Counts(zbrtest::WheelRows(
        R"([{"day":"1","count":"3"},{"day":"2","count":"4"},{"day":"2","count":"6"},{"day":"5"}])")));
    EXPECT_EQ(CountText(1), "3");
    EXPECT_EQ(CountText(2), "6") << "the later row of a day replaces the earlier";
    EXPECT_EQ(CountText(3), "0");
    EXPECT_EQ(CountText(5), "0") << "a row without a count";
    // Today is day 2, so the stage starts with that day's count, taken from the later of its two
    // rows.
    EXPECT_EQ(view->getScratchesLeft(), 6);
}

TEST_F(RetentionCardHolderTest, WithoutADayTableTheStageHasNoScratches) {
    Build(zbrtest::ScratcherSetup(3).Counts(zbrtest::WheelRows("[]")));
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(CountText(day), "0") << "day " << day;
    EXPECT_EQ(view->getScratchesLeft(), 0);
    // Supplies a draw so that a tap which did scratch the card would have a value to use. With no
    // scratches left the tap adds nothing to the total, and no report follows in the next 60
    // frames.
    zbrtest::ScriptDraws({0});
    TapCard(0);
    EXPECT_EQ(view->getTotal(), 0);
    Frames(60);
    EXPECT_TRUE(recorder.reports.empty());
}

}  // namespace
