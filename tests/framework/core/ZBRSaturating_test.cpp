// Saturating arithmetic on amounts: exact inside the 64-bit range, the range's
// end beyond it, and doubles beyond the range (or NaN) turned into whole amounts.
#include "framework/core/ZBRSaturating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Runs the four saturating operations over tables of hand-computed results. Sums, differences and
// products are checked at small values, at both ends of the range and one step past them. Doubles
// are checked for truncation, for clamping and for NaN. The two tests share only these limits, so
// they can run in any order.
constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
constexpr int64_t kBottom = std::numeric_limits<int64_t>::min();

TEST(ZBRSaturating, AddSubtractAndMultiplyStopAtTheEndsOfTheRange) {
    struct Case {
        int64_t a, b;
        int64_t sum, difference, product;
    } cases[] = {
        {2, 3, 5, -1, 6},
        {-7, 4, -3, -11, -28},
        {kTop, 0, kTop, kTop, 0},
        {kTop, 1, kTop, kTop - 1, kTop},
        {kTop, kTop, kTop, 0, kTop},
        {kTop, -1, kTop - 1, kTop, -kTop},
        {kBottom, -1, kBottom, kBottom + 1, kTop},
        {kBottom, 1, kBottom + 1, kBottom, kBottom},
        {kBottom, kTop, -1, kBottom, kBottom},
        {-1, kBottom, kBottom, kTop, kTop},
        {kTop / 2 + 1, 2, kTop / 2 + 3, kTop / 2 - 1, kTop},
        {-(kTop / 2) - 2, 2, -(kTop / 2), -(kTop / 2) - 4, kBottom},
        {3037000500, 3037000500, 6074001000, 0, kTop},  // the square just past the top
    };
    // The halves near the ends find the first overflow: kTop / 2 + 1 is 2^62, and twice that is
    // 2^63, one more than kTop.
    for (const Case& c : cases) {
        EXPECT_EQ(zobrin::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(zobrin::SaturatingSubtract(c.a, c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(zobrin::SaturatingMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
        // Only the product is repeated with its operands swapped, so an overflow check that treats
        // the two sides differently still has to give one answer.
        EXPECT_EQ(zobrin::SaturatingMultiply(c.b, c.a), c.product) << c.b << " * " << c.a;
    }
}

TEST(ZBRSaturating, DoublesBeyondTheRangeBecomeItsEnds) {
    struct Case {
        double value;
        int64_t whole;
    } cases[] = {
        {0.0, 0},
        {12.9, 12},
        {-12.9, -12},
        {9223372036854774784.0, 9223372036854774784},  // the last double inside
        {9223372036854775808.0, kTop},                 // 2^63
        {1e30, kTop},
        {-9223372036854775808.0, kBottom},
        {-1e30, kBottom},
        {std::numeric_limits<double>::infinity(), kTop},
        {-std::numeric_limits<double>::infinity(), kBottom},
        {std::nan(""), 0},
    };
    // Fractions are cut toward zero, so -12.9 gives -12. Neighbouring doubles just below 2^63 are
    // 1024 apart, so kTop has no exact double and the first value past the range is 2^63 itself.
    for (const Case& c : cases) EXPECT_EQ(zobrin::SaturatingFromDouble(c.value), c.whole) << c.value;
}

}  // namespace
