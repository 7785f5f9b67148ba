// Number and text conversion as a standard stream does it.
#include "framework/core/ZBRNumberConversion.h"

#include <gtest/gtest.h>

using zobrin::NumberToString;
using zobrin::StringToNumber;

namespace {
// Checks number and text conversion in two styles. NumberToString and StringToNumber behave like a
// stream: they read as far as they can and give zero when nothing can be read. WholeNumberOf,
// WholeNumberIn and DecimalNumberOf accept the entire text or return no value, which tables of
// borderline inputs spell out.
enum Plain { kPlainSeven = 7 };
// Streams have no output for a scoped enum, so it must go through its underlying type. The
// negative value shows that the sign survives.
enum class Scoped : short { kMinusTwo = -2 };
}  // namespace

TEST(ZBRNumberConversion, WritesAsAStreamDoes) {
    // This is one past 2^53 in size, which a double cannot hold, so a detour through double would
    // change the last digit.
    EXPECT_EQ(NumberToString(-9007199254740993LL), "-9007199254740993");
    EXPECT_EQ(NumberToString(12L), "12");
    EXPECT_EQ(NumberToString(-3), "-3");
    EXPECT_EQ(NumberToString(4000000000u), "4000000000");
    EXPECT_EQ(NumberToString(18446744073709551615UL), "18446744073709551615");
    EXPECT_EQ(NumberToString(0.5f), "0.5");
    // A stream writes six significant digits by default, so 1234567 is rounded to 1.23457e+06.
    EXPECT_EQ(NumberToString(1234567.0), "1.23457e+06");
    EXPECT_EQ(NumberToString(2.0), "2");
    EXPECT_EQ(NumberToString(std::string("as is")), "as is");
    EXPECT_EQ(NumberToString(kPlainSeven), "7");
    EXPECT_EQ(NumberToString(Scoped::kMinusTwo), "-2");
}

TEST(ZBRNumberConversion, WidthZeroFillsOnTheLeft) {
    EXPECT_EQ(NumberToString(7, 2), "07");
    EXPECT_EQ(NumberToString(5, 3), "005");
    // The width is a minimum, so longer text is never cut. The decimal point counts as well: "2.5"
    // has three characters and gets two zeros to reach five.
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
    // A stream reads bool as a number by default and accepts only 0 and 1. Both "true" and "2"
    // fail, and a failed read gives false.
    EXPECT_FALSE(StringToNumber<bool>("true"));
    EXPECT_FALSE(StringToNumber<bool>("2"));
}

// Whole numbers from outside are taken whole or not at all.
TEST(ZBRNumberConversion, WholeNumberIsTheWholeTextOrNone) {
    using zobrin::WholeNumberOf;
    // A fraction is accepted only if it has digits and all are zero, so "1.0" is 1 while "1." and
    // "1.05" are refused. One sign is allowed, and spaces are refused on either side.
    const struct {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-17", -17},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"+5", 5},
        {"007", 7},
        {"-0", 0},
        {"1.5", std::nullopt},
        // The JSON reader writes integers beyond 32 bits with zero millionths.
        {"1.0", 1},
        {"5000000000.000000", 5000000000LL},
        {"-7.000000", -7},
        {"1.", std::nullopt},
        {"1.05", std::nullopt},
        {".0", std::nullopt},
        {"1.0e0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    // The quotes in the message make leading and trailing spaces visible.
    for (const auto& c : cases) EXPECT_EQ(WholeNumberOf(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(ZBRNumberConversion, WholeNumberInRefusesOnePastTheRangeOfItsKind) {
    using zobrin::WholeNumberIn;
    EXPECT_EQ(WholeNumberIn<int32_t>("2147483647"), INT32_MAX);
    EXPECT_EQ(WholeNumberIn<int32_t>("-2147483648"), INT32_MIN);
    EXPECT_EQ(WholeNumberIn<int32_t>("2147483648"), std::nullopt);
    EXPECT_EQ(WholeNumberIn<int32_t>("-2147483649"), std::nullopt);
    // 2^32 is what atoi read as 0.
    EXPECT_EQ(WholeNumberIn<int32_t>("4294967296"), std::nullopt);
    // The same text as above fits 64 bits, so the refusal comes from the requested type and not
    // from the text.
    EXPECT_EQ(WholeNumberIn<int64_t>("4294967296"), 4294967296LL);
    EXPECT_EQ(WholeNumberIn<int64_t>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(WholeNumberIn<int32_t>("1.5"), std::nullopt);
}

TEST(ZBRNumberConversion, DecimalNumberIsAFiniteNumberTextOrNone) {
    using zobrin::DecimalNumberOf;
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0.0},
        {"-1.25", -1.25},
        {"3e5", 3e5},
        {"+2.5E-1", 0.25},
        // As the JSON reader writes a large double.
        {"1000000000000000000000000000000000000000000000000000000000000000000000.000000", 1e69},
        {"1e308", 1e308},
        {"1e309", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x1p3", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5x", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
    };
    // Compares exactly, without a tolerance, so the long text for 1e69 must give the same double
    // as the literal.
    for (const auto& c : cases) EXPECT_EQ(DecimalNumberOf(c.text), c.value) << "\"" << c.text << "\"";
}
