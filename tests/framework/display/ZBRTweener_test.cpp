// The glide engine: exponential steps to a point, one move per object,
// callbacks, pausing by target, and changes to the list during a pass.
#include "framework/display/ZBRTweener.h"

#include "engine/AutoreleasePool.h"
#include "framework/display/ZBRBasicObject.h"

#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zobrin::ZBRBasicObject;
using zobrin::ZBRTweener;

// Receives the callbacks and records them.
class Listener : public engine::Object {
public:
    // The update is counted before the hook runs, so a hook that removes moves or adds new ones
    // cannot hide the call that started it.
    void Updated(engine::Object* object) {
        ++updates;
        if (onUpdate) onUpdate(object);
    }
    void Completed(engine::Object* object) {
        // Entries keep the order in which the moves ended. They are bare pointers for comparing
        // and keep no object alive.
        completed.push_back(object);
        if (onComplete) onComplete(object);
    }
    int updates = 0;
    std::vector<engine::Object*> completed;
    std::function<void(engine::Object*)> onUpdate;
    std::function<void(engine::Object*)> onComplete;
};

class ZBRTweenerTest : public zbrtest::TempAppFoldersTest {
protected:
    // The order matters: the moves are taken off first, so none is left naming the listener or a
    // box when those are released. Draining the pool then gives up the references that Box handed
    // to it.
    void TearDown() override {
        ZBRTweener::RemoveAllTweens();
        listener->release();
        engine::AutoreleasePool::shared().drain();
    }
    // A 10 × 10 object centred at (cx, cy).
    static ZBRBasicObject* Box(float cx, float cy) {
        auto* object = new ZBRBasicObject();
        // The pool takes over the reference from new, so a test does not release its boxes itself.
        object->autorelease();
        object->Initialize(false, 0, 1, 1, 10, 10, 0);
        object->SetCenter(cx, cy);
        return object;
    }
    void Glide(ZBRBasicObject* object, float x, float y, int divisor) {
        ZBRTweener::AddTween(object, x, y, divisor, listener,
                             engine::callfuncO_selector(&Listener::Completed),
                             engine::callfuncO_selector(&Listener::Updated));
    }
    // Steps until the object's move ends; the number of steps, or -1 after `limit`.
    static int StepsToEnd(ZBRBasicObject* object, int limit = 1000) {
        // The check follows the step, so a move that ends in the first pass gives 1. The limit
        // keeps a move that never arrives from hanging the test.
        for (int step = 1; step <= limit; ++step) {
            ZBRTweener::UpdateTweens();
            if (!ZBRTweener::IsTweenActiveForObject(object)) return step;
        }
        return -1;
    }
    Listener* listener = new Listener();
};

TEST_F(ZBRTweenerTest, GlidesByAFractionOfTheRemainingDistanceAndEndsOnTheTarget) {
    // With divisor 10 each step covers a tenth of the way still left: of 100, about 0.106 remains
    // after 65 steps and 0.096 after 66, where the move ends by landing on the target. A way of
    // 0.0625 is short enough to end in the first step, and divisor 1 covers any way at once.
    struct Case {
        float startX, targetX;
        int divisor;
        int steps;
    } cases[] = {
        {0, 100, 10, 66},
        {0, 0.0625f, 10, 1},
        {0, 100, 1, 1},
        // Divisors below 1 would never arrive: they are taken as 1.
        {0, 100, 0, 1},
        {0, 100, -4, 1},
    };
    for (const Case& c : cases) {
        ZBRBasicObject* object = Box(c.startX, 40);
        // One listener serves all the rows, so its records are cleared or the counts of the row
        // before would be added in.
        listener->updates = 0;
        listener->completed.clear();
        Glide(object, c.targetX, 40, c.divisor);
        EXPECT_EQ(StepsToEnd(object), c.steps) << c.divisor << " " << c.targetX;
        EXPECT_FLOAT_EQ(object->GetCenterX(), c.targetX);
        // Start and target share this y, so there is no distance to divide and the value must stay
        // exactly 40.
        EXPECT_EQ(object->GetCenterY(), 40);
        // The last step calls no update.
        EXPECT_EQ(listener->updates, c.steps - 1);
        ASSERT_EQ(listener->completed.size(), 1u);
        EXPECT_EQ(listener->completed[0], object);
    }
    EXPECT_FALSE(ZBRTweener::IsTweenerActive());
}

TEST_F(ZBRTweenerTest, FirstStepCoversOneDivisorthOfTheWay) {
    ZBRBasicObject* object = Box(0, 0);
    Glide(object, 100, -50, 10);
    EXPECT_TRUE(ZBRTweener::IsTweenerActive());
    ZBRTweener::UpdateTweens();
    // 0 + 100 / 10 = 10 and 0 - 50 / 10 = -5. The next step takes a tenth of the 90 left, not of
    // the first 100, which gives 10 + 9 = 19.
    EXPECT_FLOAT_EQ(object->GetCenterX(), 10);
    EXPECT_FLOAT_EQ(object->GetCenterY(), -5);
    ZBRTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(object->GetCenterX(), 19);
}

TEST_F(ZBRTweenerTest, ASecondMoveOfTheSameObjectIsRefused) {
    ZBRBasicObject* object = Box(0, 0);
    Glide(object, 100, 0, 10);
    testing::internal::CaptureStderr();
    Glide(object, -100, 0, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nError adding tween...already tweening object\n");
    ZBRTweener::UpdateTweens();
    // Had the second move replaced the first, the centre would now be at 0 - 100 / 2 = -50.
    EXPECT_FLOAT_EQ(object->GetCenterX(), 10);
}

TEST_F(ZBRTweenerTest, PausedMovesHoldTheirObjectUntilUnpaused) {
    ZBRBasicObject* object = Box(0, 0);
    ZBRBasicObject* other = Box(0, 0);
    Glide(object, 100, 0, 10);
    auto* otherTarget = new Listener();
    ZBRTweener::AddTween(other, 100, 0, 10, otherTarget, nullptr, nullptr);
    ZBRTweener::UpdateTweens();
    // The pause goes by the callback target, not by the object: only the move whose target is the
    // listener stops, and the one with otherTarget runs on.
    ZBRTweener::PauseTweensInAScreen(listener);
    ZBRTweener::UpdateTweens();
    ZBRTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(object->GetCenterX(), 10);
    // Three steps without a pause: 10, 19, then 19 + 81 / 10 = 27.1. The paused object later goes
    // on from 10 to 19, with no catching up on the two passes it missed.
    EXPECT_FLOAT_EQ(other->GetCenterX(), 27.1f);
    ZBRTweener::UnpauseTweensInAScreen(listener);
    ZBRTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(object->GetCenterX(), 19);
    otherTarget->release();
}

TEST_F(ZBRTweenerTest, RemovalsTakeMovesOffWithoutTheirCallbacks) {
    ZBRBasicObject* a = Box(0, 0);
    ZBRBasicObject* b = Box(0, 0);
    Glide(a, 100, 0, 10);
    Glide(b, 100, 0, 10);
    EXPECT_TRUE(ZBRTweener::RemoveTweenOfObject(a));
    // The result tells whether there was a move to take off, so a second removal is answered with
    // false and does no harm to b's move.
    EXPECT_FALSE(ZBRTweener::RemoveTweenOfObject(a));
    EXPECT_FALSE(ZBRTweener::IsTweenActiveForObject(a));
    EXPECT_TRUE(ZBRTweener::IsTweenActiveForObject(b));
    ZBRTweener::RemoveAllTweens();
    EXPECT_FALSE(ZBRTweener::IsTweenerActive());
    ZBRTweener::UpdateTweens();
    EXPECT_EQ(a->GetCenterX(), 0);
    EXPECT_TRUE(listener->completed.empty());
}

TEST_F(ZBRTweenerTest, CallbacksMayChangeTheListDuringAPass) {
    ZBRBasicObject* a = Box(0, 0);
    ZBRBasicObject* b = Box(0, 0);
    ZBRBasicObject* c = Box(0, 0);
    ZBRBasicObject* late = Box(0, 0);
    Glide(a, 100, 0, 10);
    Glide(b, 100, 0, 10);
    Glide(c, 100, 0, 1);
    // a's update removes its own move and b's, and starts one for `late`.
    listener->onUpdate = [&](engine::Object* object) {
        if (object != a) return;
        ZBRTweener::RemoveTweenOfObject(a);
        ZBRTweener::RemoveTweenOfObject(b);
        ZBRTweener::AddTween(late, 100, 0, 1, nullptr, nullptr, nullptr);
    };
    // c ends in this pass; its completion removes its own (ended) move.
    listener->onComplete = [&](engine::Object* object) {
        if (object == c) ZBRTweener::RemoveTweenOfObject(c);
    };
    // The pass goes in the order of adding: a steps to 10 and its update takes off a and b, so b
    // is gone before its turn and stays at 0. The pass must still reach c, which arrives with its
    // one step.
    ZBRTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(a->GetCenterX(), 10);
    EXPECT_EQ(b->GetCenterX(), 0);
    EXPECT_EQ(c->GetCenterX(), 100);
    EXPECT_EQ(listener->completed, (std::vector<engine::Object*>{c}));
    // The move added during the pass steps in the next one.
    EXPECT_EQ(late->GetCenterX(), 0);
    ZBRTweener::UpdateTweens();
    EXPECT_EQ(late->GetCenterX(), 100);
    EXPECT_FALSE(ZBRTweener::IsTweenerActive());
}

}  // namespace
