// One value tween stepped by itself: the values it delivers per frame, step sizes,
// skip, pause, play-out, tweens without frames, callbacks or target, unknown curves.
#include "framework/display/Tween.h"

#include "framework/core/BoxedNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zobrin;

// Records the values and also the order of calls, so a test can tell whether the completion came
// after the last value.
class Receiver : public engine::Object {
public:
    std::vector<std::string> events;
    std::vector<double> values;
    void OnValue(engine::Object* value) {
        auto* number = dynamic_cast<BoxedNumber<double>*>(value);
        // A failed assertion leaves just this callback, not the test. It keeps the null pointer
        // from being used on the next line.
        ASSERT_NE(number, nullptr);
        values.push_back(number->getValue());
        events.push_back("value");
    }
    void OnDone() { events.push_back("done"); }
};

// Holds one tween at a time and releases it at the end. A test that releases it early must put a
// new one in its place, or TearDown would release it a second time.
class TweenSteps : public ::testing::Test {
protected:
    void TearDown() override {
        if (tween) tween->release();
    }
    // Overwrites the pointer without releasing the old tween, so a second call in the same test
    // has to release the first one beforehand.
    Tween* Make(const char* ease, float from, float to, int frames, engine::Object* target) {
        tween = new Tween();
        tween->init(ease, from, to, frames, target, engine::callfunc_selector(&Receiver::OnDone),
                    engine::callfuncO_selector(&Receiver::OnValue), 0);
        return tween;
    }
    Receiver receiver;
    Tween* tween = nullptr;
};

// The start value 0 is not delivered: the first step is already frame 1, 10 * 1 / 5 = 2. The fifth
// step delivers the end value and still returns false, and the sixth returns true.
TEST_F(TweenSteps, DeliversEveryFrameAfterTheFirstThenFinishes) {
    Make(kTweenEaseNone, 0, 10, 5, &receiver);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(tween->Run());
    EXPECT_EQ(receiver.values, (std::vector<double>{2, 4, 6, 8, 10}));
    EXPECT_TRUE(tween->Run());
    EXPECT_EQ(receiver.values.size(), 5u);  // the finishing step delivers nothing
    EXPECT_EQ(receiver.events.back(), "value");
    // Run only reports that the tween is over. The completion callback is called from here.
    tween->finishAndCleanUp();
    EXPECT_EQ(receiver.events.back(), "done");
}

TEST_F(TweenSteps, EvaluatesTheCurveBetweenStartAndEnd) {
    Make(kTweenEaseInQuad, 4, 2, 4, &receiver);
    for (int i = 0; i < 4; ++i) tween->Run();
    // The change is -2 over 4 frames, so frame 1 gives 4 - 2 * (1/4)² = 3.875 and frame 3 gives 4
    // - 2 * (3/4)² = 2.875. These fractions are exact in binary, which is why plain equality
    // works.
    EXPECT_EQ(receiver.values, (std::vector<double>{3.875, 3.5, 2.875, 2}));
    EXPECT_DOUBLE_EQ(tween->getLastValue(), 2);
}

TEST_F(TweenSteps, BiggerStepsStillEndOnTheLastFrame) {
    Make(kTweenEaseNone, 0, 10, 5, &receiver);
    tween->ChageProgressionUpdate(3);
    tween->Run();
    tween->Run();
    // The frames go from 0 to 3 and then to 6, which is held at 5. The values are 6 and 10, and
    // the end value is not missed.
    EXPECT_EQ(receiver.values, (std::vector<double>{6, 10}));
    EXPECT_EQ(tween->getCurrentFrame(), 5);
    EXPECT_TRUE(tween->Run());
}

TEST_F(TweenSteps, HugeStepDoesNotOverflowTheFrameCount) {
    Make(kTweenEaseNone, 0, 1, 1000, &receiver);
    // This step brings the frame to 1, so that adding the largest int next would overflow unless
    // the sum is limited first.
    tween->Run();
    tween->ChageProgressionUpdate(2147483647);
    tween->Run();
    EXPECT_EQ(tween->getCurrentFrame(), 1000);
    EXPECT_DOUBLE_EQ(receiver.values.back(), 1);
}

struct StepCase {
    int step;
    int expected;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << "step " << c.step;
}

// Joins the plain fixture with a parameter source, so the cases can use Make and receiver.
class TweenStepClamp : public TweenSteps, public ::testing::WithParamInterface<StepCase> {};

// A step of 0 would never finish and a negative one would run backwards.
TEST_P(TweenStepClamp, StepBelowOneIsOne) {
    Make(kTweenEaseNone, 0, 3, 3, &receiver);
    tween->ChageProgressionUpdate(GetParam().step);
    EXPECT_EQ(tween->getFrameStep(), GetParam().expected);
    int steps = 0;
    while (!tween->Run() && steps < 100) ++steps;
    // Steps that return false number 3 divided by the step, rounded up: (3 + 1 - 1) / 1 = 3 for a
    // step of 1 and (3 + 2 - 1) / 2 = 2 for a step of 2.
    EXPECT_EQ(steps, (3 + GetParam().expected - 1) / GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, TweenStepClamp,
                         ::testing::Values(StepCase{0, 1}, StepCase{-4, 1}, StepCase{1, 1}, StepCase{2, 2}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             const int step = info.param.step;
                             // Test names may not contain a minus sign, so -4 becomes Minus4.
                             return step < 0 ? "Minus" + std::to_string(-step) : std::to_string(step);
                         });

// Skipping delivers nothing by itself. The next Run delivers the end value and returns false, and
// the one after that returns true, as in an unskipped tween.
TEST_F(TweenSteps, SkipDeliversTheEndValueNextThenFinishes) {
    Make(kTweenEaseOutBack, 0, 1, 30, &receiver);
    tween->Run();
    tween->SkipTween();
    EXPECT_FALSE(tween->Run());
    EXPECT_DOUBLE_EQ(receiver.values.back(), 1);
    EXPECT_TRUE(tween->Run());
}

// The pause wins over the skip: Run returns false, the frame stays at 1 and nothing is delivered.
// The skip is kept and takes effect in the first step after the pause.
TEST_F(TweenSteps, PausedTweenKeepsItsFrame) {
    Make(kTweenEaseNone, 0, 10, 5, &receiver);
    tween->Run();
    tween->setPaused(true);
    tween->SkipTween();  // waits for the pause to end
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tween->Run());
    EXPECT_EQ(tween->getCurrentFrame(), 1);
    EXPECT_EQ(receiver.values.size(), 1u);
    tween->setPaused(false);
    tween->Run();
    EXPECT_DOUBLE_EQ(receiver.values.back(), 10);
}

TEST_F(TweenSteps, NoFramesFinishesAtOnceWithoutAValue) {
    for (int frames : {0, -3}) {
        receiver.values.clear();
        // Releases the tween of the previous pass, since Make overwrites the pointer. TearDown
        // releases the last one.
        if (tween) tween->release();
        Make(kTweenEaseNone, 0, 10, frames, &receiver);
        // Skipping must not bring out an end value when there are no frames to play.
        tween->SkipTween();
        EXPECT_TRUE(tween->Run()) << frames;
        EXPECT_TRUE(receiver.values.empty()) << frames;
    }
}

TEST_F(TweenSteps, NullTargetOrCallbacksCallNothing) {
    Make(kTweenEaseNone, 0, 1, 2, nullptr);
    tween->Run();
    tween->Run();
    EXPECT_TRUE(tween->Run());
    tween->finishAndCleanUp();
    tween->StartAndCompleteTween();
    // Released by hand because a second tween follows. The pointer is replaced at once, so
    // TearDown releases the new one.
    tween->release();

    tween = new Tween();
    // Now the target is present and both callbacks are null, the reverse of the first half.
    tween->init(kTweenEaseNone, 0, 1, 2, &receiver, nullptr, nullptr, 0);
    tween->Run();
    tween->finishAndCleanUp();
    tween->StartAndCompleteTween();
    EXPECT_TRUE(receiver.events.empty());
}

// The play-out does not step through its 30 frames: it evaluates the curve at the start and at the
// end and then completes, all within one call.
TEST_F(TweenSteps, PlayOutDeliversStartThenEndThenCompletes) {
    Make(kTweenEaseOutBack, 0.25f, 1, 30, &receiver);
    tween->StartAndCompleteTween();
    EXPECT_EQ(receiver.events, (std::vector<std::string>{"value", "value", "done"}));
    ASSERT_EQ(receiver.values.size(), 2u);
    // The back curve reaches its ends through rounded arithmetic, so the values are compared with
    // a small tolerance.
    EXPECT_NEAR(receiver.values[0], 0.25, 1e-12);
    EXPECT_NEAR(receiver.values[1], 1, 1e-12);
}

TEST_F(TweenSteps, PlayOutWithoutFramesOnlyCompletes) {
    Make(kTweenEaseNone, 0, 1, 0, &receiver);
    tween->StartAndCompleteTween();
    EXPECT_EQ(receiver.events, (std::vector<std::string>{"done"}));
}

TEST_F(TweenSteps, UnknownCurveNameRunsLinearly) {
    Make("EaseSideways", 0, 10, 5, &receiver);
    EXPECT_NE(dynamic_cast<EaseNone*>(tween->getEaseObject()), nullptr);
    // A null name falls back to the linear curve as well, and the curve can be exchanged after
    // init without changing the range: frame 1 of 5 still gives 2.
    tween->makeObjectOfClass(nullptr);
    EXPECT_NE(dynamic_cast<EaseNone*>(tween->getEaseObject()), nullptr);
    tween->Run();
    EXPECT_DOUBLE_EQ(receiver.values.back(), 2);
}

TEST(Tween, ReleasingTheTweenReleasesItsCurve) {
    const long before = engine::Object::liveObjects();
    auto* tween = new Tween();
    tween->init(kTweenEaseInOutElastic, 0, 1, 10, nullptr, nullptr, nullptr, 0);
    tween->makeObjectOfClass(kTweenEaseOutQuad);  // replaces the first curve
    // Two more objects than before, the tween and its present curve. A first curve that was not
    // released on replacement would make it three.
    EXPECT_EQ(engine::Object::liveObjects(), before + 2);
    tween->release();
    EXPECT_EQ(engine::Object::liveObjects(), before);
}

}  // namespace
