// The easing curves: each one's formula, start and end values and zero change, and the
// overshoot, elastic, bounce and exponential details of their families.
#include "framework/display/EasingCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace zobrin;

using Curve = double (*)(double, double, double, double);

// Fits the five-parameter curve to the four-parameter Curve type. The 0 selects the default
// overshoot.
double easeInOutBackDefault(double t, double b, double c, double d) {
    return easeInOutBack(t, b, c, d, 0);
}

// One row of the table. The name doubles as the test's suffix, so it must be unique and made of
// letters and digits only, and the type must equal the row's position.
struct CurveCase {
    int type;
    const char* name;
    Curve curve;
    // Values for b = 2, c = 3, d = 8 at the times in kSampleTimes, worked out
    // from the curves' formulas independently of this code.
    double samples[5];
};

// As fractions of d = 8 these are 1/8, 1/4, 1/2, 3/4 and 15/16. The middle one is where the in-out
// curves switch halves, and most of them give 2 + 3/2 = 3.5 there.
constexpr double kSampleTimes[5] = {1, 2, 4, 6, 7.5};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CurveCase. Without it a failure would print the row as raw bytes.
void PrintTo(const CurveCase& c, std::ostream* out) {
    *out << c.name;
}

// For example, EaseInQuad at t = 2 is 2 + 3 * (2/8)^2 = 2.1875. EaseOutQuad mirrors it: at t = 6
// it is 5 - 3 * (2/8)^2 = 4.8125, and the two add up to 2b + c = 7. The exponential pair doesn't
// mirror exactly, because its corrections differ.
const CurveCase kCurves[] = {
    {0, "EaseNone", easeNone, {2.375, 2.75, 3.5, 4.25, 4.8125}},
    {1, "EaseInCubic", easeInCubic, {2.005859375, 2.046875, 2.375, 3.265625, 4.47192382812}},
    {2, "EaseOutCubic", easeOutCubic, {2.990234375, 3.734375, 4.625, 4.953125, 4.99926757812}},
    {3, "EaseInOutCubic", easeInOutCubic, {2.0234375, 2.1875, 3.5, 4.8125, 4.9970703125}},
    {4, "EaseInQuad", easeInQuad, {2.046875, 2.1875, 2.75, 3.6875, 4.63671875}},
    {5, "EaseOutQuad", easeOutQuad, {2.703125, 3.3125, 4.25, 4.8125, 4.98828125}},
    {6, "EaseInOutQuad", easeInOutQuad, {2.09375, 2.375, 3.5, 4.625, 4.9765625}},
    {7, "EaseInQuint", easeInQuint, {2.00009155273, 2.0029296875, 2.09375, 2.7119140625, 4.17258930206}},
    {8, "EaseOutQuint", easeOutQuint, {3.46127319336, 4.2880859375, 4.90625, 4.9970703125, 4.99999713898}},
    {9, "EaseInOutQuint", easeInOutQuint, {2.00146484375, 2.046875, 3.5, 4.953125, 4.99995422363}},
    {10, "EaseInBounce", easeInBounce, {2.1142578125, 2.08203125, 2.703125, 3.58203125, 4.91137695312}},
    {11, "EaseOutBounce", easeOutBounce, {2.3544921875, 3.41796875, 4.296875, 4.91796875, 4.95971679688}},
    {12, "EaseInOutBounce", easeInOutBounce, {2.041015625, 2.3515625, 3.5, 4.6484375, 4.94287109375}},
    {13, "EaseInBack", easeInBack, {1.93606800781, 1.8075903125, 1.7369075, 2.5477709375, 4.19151208496}},
    {14, "EaseOutBack", easeOutBack, {3.47877394531, 4.4522290625, 5.2630925, 5.1924096875, 5.01796169434}},
    {15,
     "EaseInOutBack",
     easeInOutBackDefault,
     {1.84098291397, 1.70095443726, 3.5, 5.29904556274, 5.05028623343}},
    {16, "EaseInExpo", easeInExpo, {2.00396801044, 2.01357281518, 2.09075, 2.52733008589, 3.94225933198}},
    {17, "EaseOutExpo", easeOutExpo, {3.7403940325, 4.47213958402, 4.90915625, 4.986410612, 4.99847728603}},
    {18, "EaseInOutExpo", easeInOutExpo, {2.00678640759, 2.045375, 3.50075, 4.9546015625, 4.99801425278}},
    {19,
     "EaseInSine",
     easeInSine,
     {2.05764415879, 2.22836140247, 2.87867965644, 3.8519497029, 4.70594857901}},
    {20,
     "EaseOutSine",
     easeOutSine,
     {2.58527096605, 3.1480502971, 4.12132034356, 4.77163859753, 4.98555418002}},
    {21, "EaseInOutSine", easeInOutSine, {2.11418070123, 2.43933982822, 3.5, 4.56066017178, 4.9711779206}},
    {22,
     "EaseInCirc",
     easeInCirc,
     {2.02352977505, 2.09526249034, 2.40192378865, 3.0156865167, 3.95604418197}},
    {23,
     "EaseOutCirc",
     easeOutCirc,
     {3.45236875483, 3.9843134833, 4.59807621135, 4.90473750966, 4.99413489175}},
    {24, "EaseInOutCirc", easeInOutCirc, {2.04763124517, 2.20096189432, 3.5, 4.79903810568, 4.98823511247}},
    {25, "EaseInQuart", easeInQuart, {2.00073242188, 2.01171875, 2.1875, 2.94921875, 4.31742858887}},
    {26, "EaseOutQuart", easeOutQuart, {3.24145507812, 4.05078125, 4.8125, 4.98828125, 4.99995422363}},
    {27, "EaseInOutQuart", easeInOutQuart, {2.005859375, 2.09375, 3.5, 4.90625, 4.99963378906}},
    {28,
     "EaseInElastic",
     easeInElastic,
     {2.00603447152, 1.98342718482, 1.95312496622, 2.26516494739, 2.50347026051}},
    {29,
     "EaseOutElastic",
     easeOutElastic,
     {6.09235642073, 4.73483505261, 5.04687503378, 5.01657281518, 4.99680515063}},
    {30,
     "EaseInOutElastic",
     easeInOutElastic,
     {1.99585679819, 2.0359083277, 3.5, 4.9640916723, 4.99672610562}},
};

class EasingCurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurveTable, MatchesItsFormulaAtSamplePoints) {
    const CurveCase& c = GetParam();
    for (int i = 0; i < 5; ++i) {
        // The arguments are time, start value, change and duration. The tolerance leaves room for
        // the table's values being rounded to about twelve digits.
        EXPECT_NEAR(c.curve(kSampleTimes[i], 2, 3, 8), c.samples[i], 1e-9) << "t = " << kSampleTimes[i];
    }
}

TEST_P(EasingCurveTable, StartsAtBAndEndsAtBPlusC) {
    const CurveCase& c = GetParam();
    // EaseInExpo subtracts 0.001 of the change and has no special case for the end, so it stops at
    // 2 + 2.997 = 4.997 and not at 5.
    const double end = std::string(c.name) == "EaseInExpo" ? 2 + 0.999 * 3 : 5;
    EXPECT_NEAR(c.curve(0, 2, 3, 8), 2, 1e-12);
    EXPECT_NEAR(c.curve(8, 2, 3, 8), end, 1e-12);
    // A falling value and another duration.
    const double fallingEnd = std::string(c.name) == "EaseInExpo" ? 10 - 0.999 * 4 : 6;
    // With a change of -4 the curves run from 10 down to 6, and EaseInExpo stops at 10 - 3.996 =
    // 6.004.
    EXPECT_NEAR(c.curve(0, 10, -4, 30), 10, 1e-12);
    EXPECT_NEAR(c.curve(30, 10, -4, 30), fallingEnd, 1e-12);
}

TEST_P(EasingCurveTable, NoChangeStaysAtTheStart) {
    const CurveCase& c = GetParam();
    // The times include both ends and the midpoint, so special cases and in-out halves are
    // reached. The comparison also fails on NaN, which catches a curve that divides by the zero
    // change.
    for (int t = 0; t <= 12; ++t) EXPECT_DOUBLE_EQ(c.curve(t, 7.5, 0, 12), 7.5) << "t = " << t;
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EasingCurveTable, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(EasingCurves, TableCoversEveryTypeNumberOnce) {
    // An assertion and not an expectation, since the loop below would read past the array if a row
    // were missing.
    ASSERT_EQ(sizeof(kCurves) / sizeof(kCurves[0]), 31u);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(kCurves[i].type, i);
}

TEST(EasingCurves, CubicFamilyIsThreeDistinctCurves) {
    // At half time the cube is 0.125, so the in curve gives 0.125, the out curve 1 - 0.125 = 0.875
    // and the in-out curve exactly the middle.
    EXPECT_DOUBLE_EQ(easeOutCubic(0.5, 0, 1, 1), 0.875);
    EXPECT_DOUBLE_EQ(easeInOutCubic(0.5, 0, 1, 1), 0.5);
    EXPECT_DOUBLE_EQ(easeInCubic(0.5, 0, 1, 1), 0.125);
}

TEST(EasingCurves, BackOvershootsAndDipsByTheSameAmount) {
    double highest = 0, lowest = 0;
    for (int t = 0; t <= 30; ++t) {
        // The extremes fall between frames, but 30 steps come close enough for the tolerance: the
        // in curve is lowest near t = 13, the out curve highest near t = 17.
        highest = std::max(highest, easeOutBack(t, 0, 1, 30));
        lowest = std::min(lowest, easeInBack(t, 0, 1, 30));
    }
    EXPECT_NEAR(highest, 1.0997, 1e-4);
    EXPECT_NEAR(lowest, -0.0997, 1e-4);
    EXPECT_DOUBLE_EQ(easeOutBack(30, 0, 1, 30), 1);
}

TEST(EasingCurves, InOutBackTakesItsOvershootFromTheParameter) {
    for (int t = 0; t <= 20; ++t) {
        // An overshoot of 0 means the default of 1.70158, so a caller can't pass 0 to get a curve
        // without overshoot.
        EXPECT_DOUBLE_EQ(easeInOutBack(t, 0, 1, 20, 0), easeInOutBack(t, 0, 1, 20, 1.70158f)) << t;
    }
    // A bigger overshoot dips lower early on.
    EXPECT_LT(easeInOutBack(3, 0, 1, 20, 4), easeInOutBack(3, 0, 1, 20, 0));
    // The overshoot shapes only the way there; the end value doesn't depend on it.
    EXPECT_DOUBLE_EQ(easeInOutBack(20, 0, 1, 20, 4), 1);
}

TEST(EasingCurves, ElasticSwingsForAFractionalChange) {
    bool below = false, above = false;
    // The last step is left out because the end value 0.5 would by itself satisfy the upper limit
    // of 0.05. What counts is that the curve swings to both sides before it arrives.
    for (int t = 1; t < 30; ++t) {
        // The change is smaller than 1 on purpose: an amplitude that went through an integer would
        // become 0 and flatten the swing.
        const double v = easeInElastic(t, 0, 0.5, 30);
        below = below || v < -0.1;
        above = above || v > 0.05;
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
    EXPECT_DOUBLE_EQ(easeInElastic(30, 0, 0.5, 30), 0.5);
}

TEST(EasingCurves, OutBounceReachesTheEndWhereTheFirstParabolaEnds) {
    // With d = 2.75 the first parabola ends at t = 1, where 7.5625 * (1/2.75)^2 = 1, so the value
    // is 4 + 2 = 6.
    EXPECT_NEAR(easeOutBounce(1, 4, 2, 2.75), 6, 1e-12);
    // The largest double below 1 still lies on the first parabola, so the two checks together show
    // that the pieces meet without a jump.
    EXPECT_NEAR(easeOutBounce(std::nextafter(1.0, 0.0), 4, 2, 2.75), 6, 1e-12);
}

TEST(EasingCurves, ExpoCorrectionsAtTheEnds) {
    // Needs its own case at time 0: the formula alone would give 1 + 10 * (2^-10 - 0.001), a
    // little below the start value.
    EXPECT_DOUBLE_EQ(easeInExpo(0, 1, 10, 5), 1);
    // At the end the power is 1, which leaves 1 + 10 * (1 - 0.001) = 10.99.
    EXPECT_NEAR(easeInExpo(5, 1, 10, 5), 10.99, 1e-12);
    EXPECT_DOUBLE_EQ(easeOutExpo(5, 1, 10, 5), 11);
    // Just short of the end the out curve is already past b + c by the correction.
    EXPECT_GT(easeOutExpo(4.999, 1, 10, 5), 11.0);
}

}  // namespace
