// The value-tween engine: frames, speed-up, skip and pause per target, the 200-tween
// limit, order and removal inside callbacks, targets destroyed while they tween, and
// the curve names of the type numbers.
#include "framework/display/Tweener.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "framework/core/BoxedNumber.h"
#include "framework/display/TweenObject.h"
#include "support/AnalyticsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace zobrin;

// Records what its tweens deliver; hooks let a test act from inside a callback.
class Receiver : public engine::Object {
public:
    explicit Receiver(std::string tag = "") : tag(std::move(tag)) {}
    std::string tag;
    std::vector<double> values;
    int done = 0;
    // Run at the end of OnValue and OnDone, after the recording. This lets a test remove tweens,
    // add others or release the receiver from within a callback.
    std::function<void()> onValue;
    std::function<void()> onDone;
    // Several receivers may share one journal, which then shows the order of calls across all of
    // them.
    std::vector<std::string>* journal = nullptr;

    void OnValue(engine::Object* value) {
        values.push_back(static_cast<BoxedNumber<double>*>(value)->getValue());
        if (journal) journal->push_back(tag + " value");
        // Must stay the last statement: the hook may release this receiver, and no member may be
        // used after that.
        if (onValue) onValue();
    }
    void OnDone() {
        // Counted before the hook runs, so a hook that reads done already sees the present
        // completion.
        ++done;
        if (journal) journal->push_back(tag + " done");
        if (onDone) onDone();
    }

    // Registers this receiver as the target. The tweener takes no reference to it, so the tweens
    // have to be removed before the receiver dies if there are to be more updates.
    void Add(const char* ease, float from, float to, int frames) {
        Tweener::AddTween(ease, from, to, frames, this, engine::callfunc_selector(&Receiver::OnDone),
                          engine::callfuncO_selector(&Receiver::OnValue), 0);
    }
};

// A target that removes its tweens when destroyed, as widgets and popups do.
class OwnedTarget : public Receiver {
public:
    // Removes the tweens while the object is still being destroyed, so no later step can call a
    // target that is gone.
    ~OwnedTarget() override { Tweener::RemoveTweensInAScreen(this); }
};

// The tweener's list and the error reports are shared by the whole process, so both are cleared
// before and after each test.
class TweenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tweener::RemoveAllTweens();
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // Some tests end with tweens still listed for receivers that were local to them. Clearing
        // the list here, with no update in between, calls none of those receivers.
        Tweener::RemoveAllTweens();
        zbrtest::ClearErrorReports();
    }
    // Frames until the tweener is idle, at most `limit`.
    static int RunToIdle(int limit = 1000) {
        int frames = 0;
        while (Tweener::IsTweenerActive() && frames < limit) {
            Tweener::UpdateTweens();
            ++frames;
        }
        return frames;
    }
};

// Takes six updates in all: five that each deliver a value and one that delivers nothing and
// completes.
TEST_F(TweenerTest, LinearTweenDeliversOneValuePerFrameAndCompletesAfter) {
    Receiver r;
    r.Add(kTweenEaseNone, 0, 10, 5);
    EXPECT_TRUE(Tweener::IsTweenerActive());
    for (int frame = 1; frame <= 5; ++frame) {
        Tweener::UpdateTweens();
        EXPECT_EQ(r.values.size(), static_cast<size_t>(frame));
        EXPECT_EQ(r.done, 0);
    }
    EXPECT_EQ(r.values, (std::vector<double>{2, 4, 6, 8, 10}));
    Tweener::UpdateTweens();
    EXPECT_EQ(r.done, 1);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

TEST_F(TweenerTest, SpeedUpStepsSeveralFramesAtOnce) {
    Receiver r;
    r.Add(kTweenEaseNone, 0, 10, 5);
    Tweener::SpeedUpTweensInAScreen(&r, 2);
    // Steps of 2 reach frames 2, 4 and 5, the last being held at the end, which gives 4, 8 and 10.
    // The fourth update completes.
    EXPECT_EQ(RunToIdle(), 4);
    EXPECT_EQ(r.values, (std::vector<double>{4, 8, 10}));
    EXPECT_EQ(r.done, 1);
}

TEST_F(TweenerTest, SpeedUpWithZeroOrLessRunsAtNormalSpeed) {
    for (int step : {0, -1, -50}) {
        Receiver r;
        r.Add(kTweenEaseNone, 0, 10, 5);
        Tweener::SpeedUpTweensInAScreen(&r, step);
        // Five values and one completing frame, the same as for a tween whose speed was not
        // changed.
        EXPECT_EQ(RunToIdle(), 6) << step;
        EXPECT_EQ(r.values, (std::vector<double>{2, 4, 6, 8, 10})) << step;
        EXPECT_EQ(r.done, 1) << step;
    }
}

// The skip concerns one target only. The second receiver runs beside it to show that its tween
// keeps its pace of 1 per frame.
TEST_F(TweenerTest, SkipJumpsToTheEndValueThenCompletes) {
    Receiver r, other;
    r.Add(kTweenEaseOutBack, 0, 1, 30);
    other.Add(kTweenEaseNone, 0, 30, 30);
    Tweener::UpdateTweens();
    Tweener::SkipTweensInAScreen(&r);
    Tweener::UpdateTweens();
    EXPECT_DOUBLE_EQ(r.values.back(), 1);
    EXPECT_EQ(r.done, 0);
    Tweener::UpdateTweens();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(other.values, (std::vector<double>{1, 2, 3}));  // untouched
}

TEST_F(TweenerTest, PauseHoldsTheTargetsTweensWhereTheyAre) {
    Receiver r, other;
    r.Add(kTweenEaseNone, 0, 10, 5);
    other.Add(kTweenEaseNone, 0, 10, 5);
    Tweener::UpdateTweens();
    Tweener::PauseTweensInAScreen(&r);
    // Ten more updates are plenty for the other tween, which needs five in all for its values and
    // one to complete.
    for (int i = 0; i < 10; ++i) Tweener::UpdateTweens();
    EXPECT_EQ(r.values, (std::vector<double>{2}));
    EXPECT_EQ(other.done, 1);
    // A paused tween still counts as active. Code that waits for the tweener to become idle would
    // wait until the pause is lifted.
    EXPECT_TRUE(Tweener::IsTweenerActive());
    Tweener::UnpauseTweensInAScreen(&r);
    Tweener::UpdateTweens();
    // Goes on from the frame where it stopped: 2 is followed by 4, with no jump for the updates
    // that passed.
    EXPECT_EQ(r.values, (std::vector<double>{2, 4}));
}

TEST_F(TweenerTest, NoFramesCompletesOnTheFirstFrameWithoutAValue) {
    Receiver r;
    r.Add(kTweenEaseNone, 0, 10, 0);
    r.Add(kTweenEaseNone, 0, 10, -5);
    Tweener::UpdateTweens();
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.done, 2);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

TEST_F(TweenerTest, NullTargetRunsOutSilently) {
    // Without a target the callbacks cannot be called, yet the tween still takes up its three
    // frames and the completing one before it leaves the list.
    Tweener::AddTween(kTweenEaseNone, 0, 1, 3, nullptr, engine::callfunc_selector(&Receiver::OnDone),
                      engine::callfuncO_selector(&Receiver::OnValue), 0);
    EXPECT_EQ(RunToIdle(), 4);
}

TEST_F(TweenerTest, DelayTweenWithoutUpdateCallbackOnlyCompletes) {
    Receiver r;
    // Start and end are equal and there is no value callback, so the tween serves as a timer:
    // OnDone comes in the fourth update.
    Tweener::AddTween(kTweenEaseNone, 0, 0, 3, &r, engine::callfunc_selector(&Receiver::OnDone), nullptr, 0);
    EXPECT_EQ(RunToIdle(), 4);
    EXPECT_EQ(r.done, 1);
    EXPECT_TRUE(r.values.empty());
}

TEST_F(TweenerTest, TheTweenAboveTheLimitPlaysOutInsideAddTween) {
    Receiver busy, late;
    // Fills the list to the limit, so the next tween finds no room.
    for (int i = 0; i < Tweener::kMaxTweens; ++i) busy.Add(kTweenEaseNone, 0, 100, 100);
    std::vector<std::string> journal;
    late.journal = &journal;
    late.tag = "late";
    late.Add(kTweenEaseOutBack, 3, 7, 30);
    // The three entries are written before any update has run, so the start value, the end value
    // and the completion all came from within Add.
    EXPECT_EQ(journal, (std::vector<std::string>{"late value", "late value", "late done"}));
    ASSERT_EQ(late.values.size(), 2u);
    EXPECT_NEAR(late.values[0], 3, 1e-12);
    EXPECT_NEAR(late.values[1], 7, 1e-12);

    // Dropping the tween from the list is also reported, once, under the framework's owner.
    auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "Handled Error");
    EXPECT_EQ(reports[0].message, "Tween Count exceeds limit. Additional tween dropped");
    EXPECT_EQ(reports[0].owner, kestova::KSInhouseErrorTracker::GetFrameworkOwner());

    // Still exactly the 200 first ones.
    Tweener::UpdateTweens();
    // One update gives one value for each listed tween, so the total equals the limit. The late
    // receiver stays at its two values from the play-out.
    EXPECT_EQ(busy.values.size(), static_cast<size_t>(Tweener::kMaxTweens));
    EXPECT_EQ(late.values.size(), 2u);
    Tweener::RemoveTweensInAScreen(&busy);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

TEST_F(TweenerTest, ThereIsRoomAgainOnceATweenHasFinished) {
    Receiver busy, late;
    for (int i = 0; i < Tweener::kMaxTweens - 1; ++i) busy.Add(kTweenEaseNone, 0, 1, 100);
    busy.Add(kTweenEaseNone, 0, 1, 1);
    // Two updates are needed: the first delivers the value of the one-frame tween, the second
    // completes it and frees its place. The other tweens keep the tweener active, so the loop
    // stops at its limit.
    RunToIdle(2);
    late.Add(kTweenEaseNone, 0, 1, 1);
    EXPECT_TRUE(late.values.empty());  // queued, not played out
    Tweener::UpdateTweens();
    EXPECT_EQ(late.values, (std::vector<double>{1}));
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());
}

TEST_F(TweenerTest, ChainedPlayOutsAtTheLimitEnd) {
    Receiver busy;
    for (int i = 0; i < Tweener::kMaxTweens; ++i) busy.Add(kTweenEaseNone, 0, 1, 100);

    // A short chain of steps still runs through.
    Receiver chain;
    // With the list full, each Add plays out at once and its completion adds the next, so the
    // whole chain runs nested inside the first Add. The third completion adds no more.
    chain.onDone = [&chain] {
        if (chain.done < 3) chain.Add(kTweenEaseNone, 0, 0, 10);
    };
    chain.Add(kTweenEaseNone, 0, 0, 10);
    EXPECT_EQ(chain.done, 3);

    // A looping one (a pulse restarting itself) stops instead of recursing forever.
    Receiver loop;
    // This hook has no end of its own. The tweener's limit on nested play-outs ends it, and the
    // number of completions equals that limit.
    loop.onDone = [&loop] { loop.Add(kTweenEaseNone, 0, 1, 10); };
    loop.Add(kTweenEaseNone, 0, 1, 10);
    EXPECT_EQ(loop.done, Tweener::kMaxNestedPlayOuts);
}

TEST_F(TweenerTest, CompletionMayStartATweenThatStepsInTheSameFrame) {
    Receiver r, next;
    r.onDone = [&next] { next.Add(kTweenEaseNone, 0, 4, 4); };
    r.Add(kTweenEaseNone, 0, 1, 1);
    Tweener::UpdateTweens();
    Tweener::UpdateTweens();
    EXPECT_EQ(r.done, 1);
    // The second update completes the first tween, whose hook adds the new one to the end of the
    // list. The same pass still reaches it and delivers 4 * 1 / 4 = 1.
    EXPECT_EQ(next.values, (std::vector<double>{1}));
}

TEST_F(TweenerTest, TweensRunInOrderAndFinishedOnesLeaveBeforeTheirCompletion) {
    std::vector<std::string> journal;
    Receiver a("a"), b("b"), c("c");
    for (Receiver* r : {&a, &b, &c}) r->journal = &journal;
    // Starts as true, so the false expected at the end can only have been set inside the
    // completion.
    bool activeDuringCompletion = true;
    b.onDone = [&] {
        Tweener::RemoveTweensInAScreen(&a);
        Tweener::RemoveTweensInAScreen(&c);
        // With the other two removed, the tweener is idle only if the completing tween has itself
        // left the list before its callback is called.
        activeDuringCompletion = Tweener::IsTweenerActive();
    };
    a.Add(kTweenEaseNone, 0, 1, 3);
    b.Add(kTweenEaseNone, 0, 1, 1);
    c.Add(kTweenEaseNone, 0, 1, 3);
    Tweener::UpdateTweens();
    Tweener::UpdateTweens();
    // In the second update a has stepped before b completes, while c is removed before its turn
    // and so has just one value.
    EXPECT_EQ(journal, (std::vector<std::string>{"a value", "b value", "c value", "a value", "b done"}));
    EXPECT_FALSE(activeDuringCompletion);
    EXPECT_EQ(a.done + c.done, 0);  // removed, never completed
}

// The tweens of x stand first, in the middle and last, so removal is tried at each kind of
// position in the list.
TEST_F(TweenerTest, RemovingByTargetKeepsTheOthersInOrder) {
    std::vector<std::string> journal;
    Receiver x("x"), y("y"), z("z");
    for (Receiver* r : {&x, &y, &z}) r->journal = &journal;
    x.Add(kTweenEaseNone, 0, 1, 9);
    y.Add(kTweenEaseNone, 0, 1, 9);
    x.Add(kTweenEaseNone, 0, 1, 9);
    z.Add(kTweenEaseNone, 0, 1, 9);
    x.Add(kTweenEaseNone, 0, 1, 9);
    Tweener::RemoveTweensInAScreen(&x);
    Tweener::UpdateTweens();
    EXPECT_EQ(journal, (std::vector<std::string>{"y value", "z value"}));
    Tweener::RemoveTweensInAScreen(&x);  // nothing left of it
    Tweener::UpdateTweens();
    // Two entries from each of the two updates. The second removal finds nothing and changes
    // nothing.
    EXPECT_EQ(journal.size(), 4u);
}

// Every tween still in the list steps exactly once, whatever a callback removes.
TEST_F(TweenerTest, RemovalsFromCallbacksSkipNoOtherTween) {
    std::vector<std::string> journal;
    Receiver a("a"), b("b"), c("c"), d("d");
    for (Receiver* r : {&a, &b, &c, &d}) r->journal = &journal;
    // c, third in the list, removes a (before it) and itself.
    c.onValue = [&] {
        Tweener::RemoveTweensInAScreen(&a);
        Tweener::RemoveTweensInAScreen(&c);
    };
    for (Receiver* r : {&a, &b, &c, &d}) r->Add(kTweenEaseNone, 0, 1, 5);
    Tweener::UpdateTweens();
    EXPECT_EQ(journal, (std::vector<std::string>{"a value", "b value", "c value", "d value"}));
    journal.clear();
    Tweener::UpdateTweens();
    EXPECT_EQ(journal, (std::vector<std::string>{"b value", "d value"}));
}

// The list becomes empty during the step of its first tween. The pass has to notice this and not
// go on to the second, and removal calls no completion.
TEST_F(TweenerTest, RemoveAllFromACallbackEndsThePass) {
    Receiver a, b;
    a.onValue = [] { Tweener::RemoveAllTweens(); };
    a.Add(kTweenEaseNone, 0, 1, 5);
    b.Add(kTweenEaseNone, 0, 1, 5);
    Tweener::UpdateTweens();
    EXPECT_EQ(a.values.size(), 1u);
    EXPECT_TRUE(b.values.empty());
    EXPECT_FALSE(Tweener::IsTweenerActive());
    EXPECT_EQ(a.done + b.done, 0);
}

TEST_F(TweenerTest, UpdateFromInsideACallbackDoesNothing) {
    Receiver r;
    // Without a guard each value would start another pass, and the tween would run through all its
    // frames inside one update.
    r.onValue = [] { Tweener::UpdateTweens(); };
    r.Add(kTweenEaseNone, 0, 10, 5);
    Tweener::UpdateTweens();
    EXPECT_EQ(r.values, (std::vector<double>{2}));
}

// Run under the address sanitizer: any call on a destroyed target is caught.
TEST_F(TweenerTest, RemovedTweensLeaveNoDanglingTarget) {
    auto* target = new Receiver();
    target->Add(kTweenEaseNone, 0, 1, 10);
    target->Add(kTweenEaseOutBack, 0, 1, 10);
    Receiver survivor;
    survivor.Add(kTweenEaseNone, 0, 1, 3);
    Tweener::UpdateTweens();
    // The order matters: the tweens go first and the target after them, because this target,
    // unlike OwnedTarget, does not remove them itself.
    Tweener::RemoveTweensInAScreen(target);
    target->release();  // destroyed
    // The survivor has used one of its three frames, so two values and the completing frame
    // remain.
    EXPECT_EQ(RunToIdle(), 3);
    EXPECT_EQ(survivor.done, 1);
}

TEST_F(TweenerTest, TargetDestroyedByItsOwnUpdateCallback) {
    auto* target = new OwnedTarget();
    target->Add(kTweenEaseNone, 0, 1, 10);
    target->Add(kTweenEaseNone, 0, 1, 10);
    Receiver after;
    after.Add(kTweenEaseNone, 0, 1, 2);
    // The first value makes the owner let go; the destructor removes both tweens.
    target->onValue = [target] { target->release(); };
    // Two frames with values and one that completes. With the target's tweens of 10 frames still
    // listed it would take longer.
    EXPECT_EQ(RunToIdle(), 3);
    EXPECT_EQ(after.values, (std::vector<double>{0.5, 1}));
}

TEST_F(TweenerTest, TargetDestroyedByItsCompletion) {
    auto* target = new OwnedTarget();
    target->Add(kTweenEaseNone, 0, 1, 1);
    target->Add(kTweenEaseNone, 0, 1, 50);
    target->onDone = [target] { target->release(); };
    // The one-frame tween completes in the second update, and the destructor takes the 50-frame
    // tween with it. Otherwise the tweener would stay active for 51 updates.
    EXPECT_EQ(RunToIdle(), 2);
}

TEST_F(TweenerTest, TargetDestroyedDuringAPlayOutGetsNoFurtherCalls) {
    Receiver busy;
    // Fills the list so that the target's tween plays out within Add, which is the case under
    // test.
    for (int i = 0; i < Tweener::kMaxTweens; ++i) busy.Add(kTweenEaseNone, 0, 1, 100);
    auto* target = new OwnedTarget();
    // Kept outside the target, because it is read after the target has been destroyed.
    int seen = 0;
    target->onValue = [target, &seen] {
        ++seen;
        target->release();
    };
    target->Add(kTweenEaseNone, 0, 1, 10);
    EXPECT_EQ(seen, 1);  // neither the end value nor the completion reached the dead target
}

// Pairs a type number with the curve name expected for it.
struct TypeCase {
    int type;
    const char* name;
};

void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << c.type << " " << c.name;
}

class TweenTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TweenTypes, TypeNumberGivesTheCurveName) {
    EXPECT_EQ(Tweener::GetTweenType(GetParam().type), GetParam().name);
}

// The numbers 0 to 30 each have a curve. The last three rows lie outside that range, one just past
// the end, one below zero and one far above, and give EaseNone as 0 does.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, TweenTypes,
    ::testing::Values(TypeCase{0, "EaseNone"}, TypeCase{1, "EaseInCubic"}, TypeCase{2, "EaseOutCubic"},
                      TypeCase{3, "EaseInOutCubic"}, TypeCase{4, "EaseInQuad"}, TypeCase{5, "EaseOutQuad"},
                      TypeCase{6, "EaseInOutQuad"}, TypeCase{7, "EaseInQuint"}, TypeCase{8, "EaseOutQuint"},
                      TypeCase{9, "EaseInOutQuint"}, TypeCase{10, "EaseInBounce"},
                      TypeCase{11, "EaseOutBounce"}, TypeCase{12, "EaseInOutBounce"},
                      TypeCase{13, "EaseInBack"}, TypeCase{14, "EaseOutBack"}, TypeCase{15, "EaseInOutBack"},
                      TypeCase{16, "EaseInExpo"}, TypeCase{17, "EaseOutExpo"}, TypeCase{18, "EaseInOutExpo"},
                      TypeCase{19, "EaseInSine"}, TypeCase{20, "EaseOutSine"}, TypeCase{21, "EaseInOutSine"},
                      TypeCase{22, "EaseInCirc"}, TypeCase{23, "EaseOutCirc"}, TypeCase{24, "EaseInOutCirc"},
                      TypeCase{25, "EaseInQuart"}, TypeCase{26, "EaseOutQuart"},
                      TypeCase{27, "EaseInOutQuart"}, TypeCase{28, "EaseInElastic"},
                      TypeCase{29, "EaseOutElastic"}, TypeCase{30, "EaseInOutElastic"},
                      TypeCase{31, "EaseNone"}, TypeCase{-1, "EaseNone"}, TypeCase{1000, "EaseNone"}));

}  // namespace
