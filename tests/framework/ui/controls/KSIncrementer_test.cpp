// Number and digit incrementers: steps, the end exactly on the target, counts
// down shown at once, restarts while counting, position-by-position rolling,
// durations below one frame, and counts that reach the ends of the 64-bit
// range (a balance at its top) without stepping past them.
#include "framework/ui/controls/KSIncrementer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using zobrin::KSDigitIncrementer;
using zobrin::KSIncrementer;
using zobrin::KSNumberIncrementer;

// Updates until finished (at most `limit` frames) and returns the values shown after each.
std::vector<int64_t> RunToEnd(KSIncrementer& incrementer, int limit) {
    std::vector<int64_t> shown;
    while (!incrementer.TweeningStatus() && static_cast<int>(shown.size()) < limit) {
        incrementer.Update();
        shown.push_back(incrementer.Value());
    }
    return shown;
}

TEST(KSNumberIncrementer, CountsInEqualStepsAndEndsOnTheTarget) {
    struct Case {
        int64_t from, to;
        float duration;
        int64_t firstStep;
        size_t frames;
    } cases[] = {
        {1000, 1600, 60, 1010, 60},  // steps of 10
        {0, 30, 60, 1, 30},          // a step of 0.5 becomes 1
        {0, 100, 7, 14, 8},          // 14 per frame, the eighth lands on the target
        {5, 5, 60, 5, 1},            // nothing to count: one frame
    };
    for (const Case& c : cases) {
        KSNumberIncrementer n;
        n.InitValues(c.from, c.to, c.duration);
        EXPECT_FALSE(n.TweeningStatus());
        EXPECT_EQ(n.Value(), c.from);
        std::vector<int64_t> shown = RunToEnd(n, 1000);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), c.firstStep) << c.from << "->" << c.to;
        EXPECT_EQ(shown.size(), c.frames) << c.from << "->" << c.to;
        EXPECT_EQ(shown.back(), c.to);
        EXPECT_TRUE(n.TweeningStatus());
        n.Update();
        EXPECT_EQ(n.Value(), c.to);
    }
}

TEST(KSNumberIncrementer, CountingDownShowsTheTargetAtOnce) {
    KSNumberIncrementer n;
    n.InitValues(500, 200, 60);
    EXPECT_TRUE(n.TweeningStatus());
    EXPECT_EQ(n.Value(), 200);
}

TEST(KSNumberIncrementer, UpdateToWhileCountingJumpsToTheOldTargetFirst) {
    KSNumberIncrementer n;
    n.UpdateTo(1000, 1);  // from 0, finished after one step
    RunToEnd(n, 10);
    n.UpdateTo(1600, 60);
    for (int i = 0; i < 30; ++i) n.Update();
    EXPECT_EQ(n.Value(), 1300);
    n.UpdateTo(2000, 60);
    EXPECT_EQ(n.Value(), 1600);
    EXPECT_EQ(n.GetStartValue(), 2000);
    n.Update();
    EXPECT_EQ(n.Value(), 1606);  // 400 / 60, truncated

    // The same target again restarts from the value shown, over the new duration.
    n.UpdateTo(2000, 10);
    EXPECT_EQ(n.Value(), 1606);
    n.Update();
    EXPECT_EQ(n.Value(), 1645);
}

TEST(KSNumberIncrementer, DurationsBelowOneFrameCountInOneFrame) {
    for (float duration : {0.0f, -5.0f, 0.5f}) {
        KSNumberIncrementer n;
        n.InitValues(10, 70, duration);
        n.Update();
        EXPECT_TRUE(n.TweeningStatus()) << duration;
        EXPECT_EQ(n.Value(), 70) << duration;
    }
}

constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
constexpr int64_t kBottom = std::numeric_limits<int64_t>::min();

// Counts that span most of the range or end at its top: each value shown lies
// at or above `floor` and at or below the target, and the count ends exactly
// on the target.
struct RangeCase {
    int64_t from, to;
    float duration;
};
const RangeCase kRangeCases[] = {
    {0, kTop, 60},                                                 // a first balance shown at the top
    {0, kTop, 1},                                                  // in one frame
    {kTop - 1000, kTop, 7}, {1, kTop, 30},        {-5, kTop, 30},  // the span itself is beyond the range
    {kBottom, kTop, 60},    {kBottom + 1, 0, 60},
};

template <class Incrementer>
void ExpectCountsWithinTheRange(const RangeCase& c, int64_t floor) {
    Incrementer counter;
    counter.InitValues(c.from, c.to, c.duration);
    const std::vector<int64_t> shown = RunToEnd(counter, 10000);
    EXPECT_TRUE(counter.TweeningStatus()) << c.from << "->" << c.to;
    EXPECT_EQ(counter.Value(), c.to) << c.from << "->" << c.to;
    for (int64_t value : shown) {
        EXPECT_GE(value, floor) << c.from << "->" << c.to;
        EXPECT_LE(value, c.to) << c.from << "->" << c.to;
    }
}

TEST(KSNumberIncrementer, CountsToTheEndsOfTheRangeWithoutPassingThem) {
    for (const RangeCase& c : kRangeCases) ExpectCountsWithinTheRange<KSNumberIncrementer>(c, c.from);
}

TEST(KSDigitIncrementer, RollsToTheEndsOfTheRangeWithoutPassingThem) {
    // The rolling positions are reckoned in doubles, whose steps near the top
    // are wider than one: the values shown there are as near as a double is.
    for (const RangeCase& c : kRangeCases)
        if (c.from >= 0) ExpectCountsWithinTheRange<KSDigitIncrementer>(c, 0);
    // A roll interrupted near the top jumps to its whole target.
    KSDigitIncrementer d;
    d.InitValues(kTop - 99999, kTop, 60);
    for (int i = 0; i < 70; ++i) d.Update();
    EXPECT_EQ(d.GetStartValue(), kTop);
    d.UpdateTo(kTop, 60);
    RunToEnd(d, 10000);
    EXPECT_EQ(d.Value(), kTop);
}

TEST(KSDigitIncrementer, RollsOnePositionAtATimeUnitsFirst) {
    KSDigitIncrementer d;
    d.InitValues(1234, 5678, 60);
    EXPECT_EQ(d.Value(), 1234);
    EXPECT_EQ(d.GetStartValue(), 5678);
    std::vector<int64_t> shown = RunToEnd(d, 10000);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(d.TweeningStatus());
    EXPECT_EQ(d.Value(), 5678);
    EXPECT_EQ(shown.back(), 5678);
    // Every position rolls in about `duration` frames.
    EXPECT_LE(shown.size(), 4u * 60u);
    EXPECT_GT(shown.size(), 4u * 45u);

    // The distinct values shown, in order: units, then tens, hundreds, thousands.
    std::vector<int64_t> distinct{1234};
    for (int64_t v : shown)
        if (v != distinct.back()) distinct.push_back(v);
    const std::vector<int64_t> expected{1234, 1235, 1236, 1237, 1238, 1248, 1258, 1268, 1278,
                                        1378, 1478, 1578, 1678, 2678, 3678, 4678, 5678};
    EXPECT_EQ(distinct, expected);
}

TEST(KSDigitIncrementer, WhereOneNumberRunsOutTheRestRollsAsOneValue) {
    struct Case {
        int64_t from, to;
        int64_t secondValue;  // shown after the first Update
    } cases[] = {
        {5, 1234, 25},  // 5 + 1229 / 60, rounded
        {0, 250, 4},
        {1234, 7, 1214},  // 1230 rolls down with the units: 1234 - 1227 / 60, rounded
    };
    for (const Case& c : cases) {
        KSDigitIncrementer d;
        d.InitValues(c.from, c.to, 60);
        EXPECT_EQ(d.Value(), c.from);
        d.Update();
        EXPECT_EQ(d.Value(), c.secondValue) << c.from << "->" << c.to;
        std::vector<int64_t> shown = RunToEnd(d, 1000);
        EXPECT_TRUE(d.TweeningStatus()) << c.from << "->" << c.to;
        EXPECT_EQ(d.Value(), c.to);
        EXPECT_LE(shown.size(), 60u);
    }
}

TEST(KSDigitIncrementer, NewAndZeroTargetsAreFinished) {
    KSDigitIncrementer fresh;
    EXPECT_TRUE(fresh.TweeningStatus());
    EXPECT_EQ(fresh.Value(), 0);

    KSDigitIncrementer d;
    d.InitValues(987, 0, 60);
    EXPECT_TRUE(d.TweeningStatus());
    EXPECT_EQ(d.Value(), 0);
}

TEST(KSDigitIncrementer, EqualDigitsSettleOnTheNextUpdate) {
    KSDigitIncrementer d;
    d.InitValues(1111, 1119, 60);
    std::vector<int64_t> shown = RunToEnd(d, 1000);
    EXPECT_EQ(d.Value(), 1119);
    // Units take their frames; each of the three equal positions one more.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[shown.size() - 1], 1119);
    EXPECT_EQ(shown[shown.size() - 2], 1119);
    EXPECT_EQ(shown[shown.size() - 3], 1119);
    EXPECT_LE(shown.size(), 63u);
}

TEST(KSDigitIncrementer, UpdateToWhileRollingJumpsToTheWholeOldTarget) {
    KSDigitIncrementer d;
    d.InitValues(1234, 5678, 60);
    for (int i = 0; i < 80; ++i) d.Update();  // the units are done, the tens are rolling
    EXPECT_EQ(d.GetStartValue(), 5678);
    d.UpdateTo(9000, 60);
    EXPECT_EQ(d.Value(), 5678);
    RunToEnd(d, 10000);
    EXPECT_EQ(d.Value(), 9000);
}

TEST(KSDigitIncrementer, WideStepsAndShortDurationsStillEnd) {
    for (float duration : {0.0f, 1.0f, 2.5f, 0.3f}) {
        KSDigitIncrementer d;
        d.InitValues(5, 1234, duration);
        RunToEnd(d, 100);
        EXPECT_TRUE(d.TweeningStatus()) << duration;
        EXPECT_EQ(d.Value(), 1234) << duration;
    }
}

}  // namespace
