// Number and text conversion as a standard stream does it.
#include "framework/core/ZBRNumberConversion.h"

#include <gtest/gtest.h>

using zobrin::NumberToString;
using zobrin::StringToNumber;

namespace {
enum Plain { kPlainSeven = 7 };
enum class Scoped : short { kMinusTwo = -2 };
}  // namespace

TEST(ZBRNumberConversion, WritesAsAStreamDoes) {
    EXPECT_EQ(NumberToString(-9007199254740993LL), "-9007199254740993");
    EXPECT_EQ(NumberToString(12L), "12");
    EXPECT_EQ(NumberToString(-3), "-3");
    EXPECT_EQ(NumberToString(4000000000u), "4000000000");
    EXPECT_EQ(NumberToString(18446744073709551615UL), "18446744073709551615");
    EXPECT_EQ(NumberToString(0.5f), "0.5");
    EXPECT_EQ(NumberToString(1234567.0), "1.23457e+06");
    EXPECT_EQ(NumberToString(2.0), "2");
    EXPECT_EQ(NumberToString(std::string("as is")), "as is");
    EXPECT_EQ(NumberToString(kPlainSeven), "7");
    EXPECT_EQ(NumberToString(Scoped::kMinusTwo), "-2");
}

TEST(ZBRNumberConversion, WidthZeroFillsOnTheLeft) {
    EXPECT_EQ(NumberToString(7, 2), "07");
    EXPECT_EQ(NumberToString(5, 3), "005");
    EXPECT_EQ(NumberToString(1234, 2), "1234");
    EXPECT_EQ(NumberToString(2.5f, 5), "002.5");
}

TEST(ZBRNumberConversion, ReadsAsAStreamDoes) {
    EXPECT_EQ(StringToNumber<int>("  42xyz"), 42);
    EXPECT_EQ(StringToNumber<int>("x"), 0);
    EXPECT_EQ(StringToNumber<int>(""), 0);
    EXPECT_EQ(StringToNumber<long>("-17"), -17);
    EXPECT_EQ(StringToNumber<long long>("9007199254740993"), 9007199254740993LL);
    EXPECT_FLOAT_EQ(StringToNumber<float>("2.5e1"), 25.0f);
    EXPECT_TRUE(StringToNumber<bool>("1"));
    EXPECT_FALSE(StringToNumber<bool>("0"));
    EXPECT_FALSE(StringToNumber<bool>("true"));
    EXPECT_FALSE(StringToNumber<bool>("2"));
}
