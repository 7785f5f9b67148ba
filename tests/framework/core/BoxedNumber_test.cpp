// Boxed numbers: the value they hold, their start at zero, their place in the autorelease pool, and reading a
// whole number from a boxed number or a text.
#include "framework/core/BoxedNumber.h"

#include "engine/AutoreleasePool.h"
#include "engine/String.h"

#include <gtest/gtest.h>

using zobrin::BoxedNumber;

// The pool holds the only lasting reference to each number, so draining it brings the live count
// back to where it began.
TEST(BoxedNumber, HoldsItsValueAndBelongsToThePool) {
    long before = engine::Object::liveObjects();
    size_t pending = engine::AutoreleasePool::shared().pending();
    BoxedNumber<int>* i = BoxedNumber<int>::numberWithValue(-3);
    // Five thousand million does not fit in 32 bits, so a value narrowed on the way would show up
    // here.
    BoxedNumber<long>* l = BoxedNumber<long>::numberWithValue(5000000000L);
    BoxedNumber<double>* d = BoxedNumber<double>::numberWithValue(0.25);
    EXPECT_EQ(i->getValue(), -3);
    EXPECT_EQ(l->getValue(), 5000000000L);
    // 0.25 has an exact binary form, which makes the exact comparison valid.
    EXPECT_EQ(d->getValue(), 0.25);
    EXPECT_EQ(engine::AutoreleasePool::shared().pending(), pending + 3);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST(BoxedNumber, StartsAtZero) {
    BoxedNumber<double> number;
    EXPECT_EQ(number.getValue(), 0.0);
    EXPECT_TRUE(number.initWithValue(1.5));
    EXPECT_EQ(number.getValue(), 1.5);
}

// A text is read up to its first non-digit, so "12abc" gives 12 and "abc" gives 0.
TEST(BoxedNumber, IntegerOfReadsBoxedNumbersAndLeadingDigits) {
    engine::String digits("1500"), negative("-42"), trailing("12abc"), words("abc"),
        huge("9223372036854775807");
    // 2.5 tells a refusal from a cut: the expected 0 differs from the 2 that truncation would
    // give.
    BoxedNumber<double> fraction;
    fraction.initWithValue(2.5);
    struct Case {
        engine::Object* value;
        int64_t expected;
    } cases[] = {
        {BoxedNumber<long long>::numberWithValue(5000000000LL), 5000000000LL},
        {BoxedNumber<int>::numberWithValue(-3), -3},
        {&digits, 1500},
        {&negative, -42},
        {&trailing, 12},
        {&words, 0},
        {&huge, INT64_MAX},
        {&fraction, 0},  // not a whole-number kind
        {nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(zobrin::IntegerOf(c.value), c.expected);
    // The boxed numbers in the table belong to the pool, so it is drained after the last case has
    // been read.
    engine::AutoreleasePool::shared().drain();
}
