// Boxed numbers: the value they hold, their start at zero and their place in the autorelease pool.
#include "framework/core/BoxedNumber.h"

#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

using zobrin::BoxedNumber;

TEST(BoxedNumber, HoldsItsValueAndBelongsToThePool) {
    long before = engine::Object::liveObjects();
    size_t pending = engine::AutoreleasePool::shared().pending();
    BoxedNumber<int>* i = BoxedNumber<int>::numberWithValue(-3);
    BoxedNumber<long>* l = BoxedNumber<long>::numberWithValue(5000000000L);
    BoxedNumber<double>* d = BoxedNumber<double>::numberWithValue(0.25);
    EXPECT_EQ(i->getValue(), -3);
    EXPECT_EQ(l->getValue(), 5000000000L);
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
