// The curve objects of the value tweens: every curve name makes its curve, and in-out
// back hands its parameter on as the overshoot.
#include "framework/display/TweenObject.h"

#include "framework/display/EasingCurves.h"
#include "framework/display/Tween.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace zobrin;

// The free function takes the overshoot as a fifth argument. This wrapper fixes it at 0 so that
// the function fits the four-argument pointer in the table.
double easeInOutBackDefault(double t, double b, double c, double d) {
    return easeInOutBack(t, b, c, d, 0);
}

// Each instantiation is an ordinary function, so its address can stand in the table as the class
// check. It gives false for null and would also accept a class derived from T.
template <class T>
bool IsA(TweenObject* object) {
    return dynamic_cast<T*>(object) != nullptr;
}

// One row per curve: the constant that callers pass, the literal text it must equal, the class it
// must create and the free function with the expected values.
struct CurveClassCase {
    const char* constant;
    const char* text;
    bool (*isExpectedClass)(TweenObject*);
    // Arguments are the time, the start value, the change and the duration, in that order.
    double (*curve)(double, double, double, double);
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, where it
// would otherwise print the raw bytes of the struct.
void PrintTo(const CurveClassCase& c, std::ostream* out) {
    *out << c.text;
}

// A new curve needs a row here to be covered. In-out back goes through the wrapper above because
// its free function has one argument more than the others.
const CurveClassCase kClasses[] = {
    {kTweenEaseNone, "EaseNone", IsA<EaseNone>, easeNone},
    {kTweenEaseInCubic, "EaseInCubic", IsA<EaseInCubic>, easeInCubic},
    {kTweenEaseOutCubic, "EaseOutCubic", IsA<EaseOutCubic>, easeOutCubic},
    {kTweenEaseInOutCubic, "EaseInOutCubic", IsA<EaseInOutCubic>, easeInOutCubic},
    {kTweenEaseInQuad, "EaseInQuad", IsA<EaseInQuad>, easeInQuad},
    {kTweenEaseOutQuad, "EaseOutQuad", IsA<EaseOutQuad>, easeOutQuad},
    {kTweenEaseInOutQuad, "EaseInOutQuad", IsA<EaseInOutQuad>, easeInOutQuad},
    {kTweenEaseInQuint, "EaseInQuint", IsA<EaseInQuint>, easeInQuint},
    {kTweenEaseOutQuint, "EaseOutQuint", IsA<EaseOutQuint>, easeOutQuint},
    {kTweenEaseInOutQuint, "EaseInOutQuint", IsA<EaseInOutQuint>, easeInOutQuint},
    {kTweenEaseInBounce, "EaseInBounce", IsA<EaseInBounce>, easeInBounce},
    {kTweenEaseOutBounce, "EaseOutBounce", IsA<EaseOutBounce>, easeOutBounce},
    {kTweenEaseInOutBounce, "EaseInOutBounce", IsA<EaseInOutBounce>, easeInOutBounce},
    {kTweenEaseInBack, "EaseInBack", IsA<EaseInBack>, easeInBack},
    {kTweenEaseOutBack, "EaseOutBack", IsA<EaseOutBack>, easeOutBack},
    {kTweenEaseInOutBack, "EaseInOutBack", IsA<EaseInOutBack>, easeInOutBackDefault},
    {kTweenEaseInExpo, "EaseInExpo", IsA<EaseInExpo>, easeInExpo},
    {kTweenEaseOutExpo, "EaseOutExpo", IsA<EaseOutExpo>, easeOutExpo},
    {kTweenEaseInOutExpo, "EaseInOutExpo", IsA<EaseInOutExpo>, easeInOutExpo},
    {kTweenEaseInSine, "EaseInSine", IsA<EaseInSine>, easeInSine},
    {kTweenEaseOutSine, "EaseOutSine", IsA<EaseOutSine>, easeOutSine},
    {kTweenEaseInOutSine, "EaseInOutSine", IsA<EaseInOutSine>, easeInOutSine},
    {kTweenEaseInCirc, "EaseInCirc", IsA<EaseInCirc>, easeInCirc},
    {kTweenEaseOutCirc, "EaseOutCirc", IsA<EaseOutCirc>, easeOutCirc},
    {kTweenEaseInOutCirc, "EaseInOutCirc", IsA<EaseInOutCirc>, easeInOutCirc},
    {kTweenEaseInQuart, "EaseInQuart", IsA<EaseInQuart>, easeInQuart},
    {kTweenEaseOutQuart, "EaseOutQuart", IsA<EaseOutQuart>, easeOutQuart},
    {kTweenEaseInOutQuart, "EaseInOutQuart", IsA<EaseInOutQuart>, easeInOutQuart},
    {kTweenEaseInElastic, "EaseInElastic", IsA<EaseInElastic>, easeInElastic},
    {kTweenEaseOutElastic, "EaseOutElastic", IsA<EaseOutElastic>, easeOutElastic},
    {kTweenEaseInOutElastic, "EaseInOutElastic", IsA<EaseInOutElastic>, easeInOutElastic},
};

class CurveClasses : public ::testing::TestWithParam<CurveClassCase> {};

// The name text creates the class of the same name, whose value is its free
// function's (the parameter is ignored except by EaseInOutBack).
TEST_P(CurveClasses, NameCreatesTheCurveOfThatName) {
    const CurveClassCase& c = GetParam();
    // Compares the characters and not the pointers, so the constant and the literal may be stored
    // in different places.
    EXPECT_STREQ(c.constant, c.text);
    auto* tween = new Tween();
    tween->makeObjectOfClass(c.constant);
    // The tween keeps ownership of the curve, so the test does not release it and must not use it
    // after releasing the tween.
    TweenObject* curve = tween->getEaseObject();
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(c.isExpectedClass(curve));
    // For the other curves 3.5 is an arbitrary value that would change the result if it were used.
    // In-out back does use it and needs 0 to match the wrapper.
    const float param = std::strcmp(c.text, "EaseInOutBack") == 0 ? 0.0f : 3.5f;
    // Covers both ends, both halves and the middle. At 5 of 10 the in-out curves change from one
    // half to the other.
    for (double t : {0.0, 1.5, 5.0, 9.0, 10.0}) {
        EXPECT_DOUBLE_EQ(curve->CalculatePositionWith(t, -3, 12, 10, param), c.curve(t, -3, 12, 10)) << t;
    }
    tween->release();
}

INSTANTIATE_TEST_SUITE_P(AllCurves, CurveClasses, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<CurveClassCase>& info) {
                             // The text doubles as the test name, so it has to be unique in the
                             // table and made of letters, digits or underscores.
                             return info.param.text;
                         });

TEST(TweenObject, InOutBackPassesItsParameterAsTheOvershoot) {
    EaseInOutBack curve;
    // With a duration of 16 the halves meet at 8, so 1 and 4 test the first half and 13 the
    // second.
    for (double t : {1.0, 4.0, 13.0}) {
        EXPECT_DOUBLE_EQ(curve.CalculatePositionWith(t, 0, 1, 16, 2.5f), easeInOutBack(t, 0, 1, 16, 2.5f));
    }
    // Shows that the overshoot changes the value at all. Without this, the comparison above could
    // hold even for a parameter that has no effect.
    EXPECT_NE(curve.CalculatePositionWith(4, 0, 1, 16, 2.5f), curve.CalculatePositionWith(4, 0, 1, 16, 0));
}

}  // namespace
