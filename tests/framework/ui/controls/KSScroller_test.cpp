// The momentum scroller: its limits per type, the fling speed a drag gives,
// damping beyond the ends and the spring back, paged settling, page tweens,
// children's positions and the clipped drawing.
#include "framework/ui/controls/KSScroller.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRTextureCache.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using zobrin::EngineUtils;
using zobrin::KSScroller;
using zobrin::KSScrollerType;
using zobrin::Tweener;
using zobrin::ZBRBasicObject;

// The wall clock under the test's control.
class ClockedScroller : public KSScroller {
public:
    // Milliseconds. Fling speed depends on the time between the start of a drag and its release,
    // so tests advance this by hand before the release to get exact speeds.
    int64_t now = 1000;
    int64_t GetCurrentTime() override { return now; }
};

class KSScrollerTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        SetHD(false);
        // Tweens are kept by Tweener and not by the fixture, so one left running would carry over
        // into the next test. They are cleared again before the base scene is torn down.
        Tweener::RemoveAllTweens();
    }
    void TearDown() override {
        Tweener::RemoveAllTweens();
        DisplayTestScene::TearDown();
    }
    // A scroller of `pages` pages of `distance` over the whole 480 × 320 area.
    ClockedScroller* Make(KSScrollerType type, int pages, int distance) {
        auto* scroller = new ClockedScroller();
        // The pool holds the only reference, so tests use the scroller without releasing it.
        scroller->autorelease();
        scroller->setTotalScreens(pages);
        scroller->setDistanceBetweenScreens(distance);
        scroller->SetScrollerType(type);
        return scroller;
    }
    static ZBRBasicObject* Child(float cx, float cy) {
        auto* child = new ZBRBasicObject();
        child->autorelease();
        child->InitializeSimple(0, 0, 10, 10, nullptr);
        // The centre is set after the size, and AddChild later takes it as the child's resting
        // place.
        child->SetCenter(cx, cy);
        return child;
    }
    // Updates until the fling ends (at most 500 frames); returns the number of updates.
    static int Settle(KSScroller* scroller) {
        int frames = 0;
        while (frames < 500) {
            // The zero argument does not stop the motion: a fling advances by a fixed step per
            // update, so counting updates is enough.
            scroller->Update(0);
            ++frames;
            // Checked after the update, so a scroller already at rest counts one. A result of 500
            // means that the fling did not end in time, which callers test for.
            if (scroller->getSwipeSpeed() == 0) break;
        }
        return frames;
    }
};

TEST_F(KSScrollerTest, LimitsFollowTheTypePagesAndArea) {
    // With 3 pages of 300 the last page starts at 600. Free scrollers stop one area length short
    // of it, 600 - 480 = 120 or 600 - 320 = 280, while paged ones go the whole way. Horizontal
    // limits are negative because the content moves left.
    struct Case {
        KSScrollerType type;
        int lower, upper;
    } cases[] = {
        {zobrin::kScrollerHorizontal, -2 * 300 + 480, 0},
        {zobrin::kScrollerVertical, 0, 2 * 300 - 320},
        {zobrin::kScrollerHorizontalPaged, -600, 0},
        {zobrin::kScrollerVerticalPaged, 0, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        KSScroller* scroller = Make(c.type, 3, 300);
        EXPECT_EQ(scroller->getScrollerLowerLimit(), c.lower);
        EXPECT_EQ(scroller->getScrollerUpperLimit(), c.upper);
    }
    // A new scroller is vertical with layout-high pages over the layout area.
    auto* fresh = new KSScroller();
    EXPECT_EQ(fresh->GetScrollerType(), zobrin::kScrollerVertical);
    EXPECT_EQ(fresh->getDistanceBetweenScreens(), 320);
    EXPECT_EQ(fresh->getScrollRect().size.width, 480);
    // With no pages set, the last page would start at (0 - 1) * 320 = -320, and the area height
    // takes off another 320. The upper limit is then below the lower one until the pages are set.
    EXPECT_EQ(fresh->getScrollerUpperLimit(), -320 - 320);
    EXPECT_TRUE(fresh->getIsEnable());
    EXPECT_FLOAT_EQ(fresh->getScrollDelay(), 30);
    fresh->release();
}

TEST_F(KSScrollerTest, ReleaseFlingsWithTheDragSpeed) {
    // The speed is the whole distance over the time, times 15: 100 / 200 * 15 = 7.5. Times under
    // 50 ms count as 50, so 20 units give 20 / 50 * 15 = 6. 300 units in 50 ms would give 90 and
    // are cut to 50, and 10 units in 100 ms would give 1.5, which is too slow to fling.
    struct Case {
        const char* name;
        float from, to;
        int64_t milliseconds;
        float speed;
    } cases[] = {
        {"100 units in 200 ms", 100, 200, 200, 7.5f},
        {"back up: the sign of the last move", 200, 100, 200, -7.5f},
        {"20 units in 10 ms counts 50 ms", 100, 120, 10, 6},
        {"fast drags are capped", 0, 300, 50, 50},
        {"a slow drag does not fling", 100, 110, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockedScroller* scroller = Make(zobrin::kScrollerVertical, 3, 320);
        scroller->SetPosition(0, 100);
        scroller->HandleTouchAtX(50, c.from);
        EXPECT_TRUE(scroller->getIsTouched());
        // The drag is split into two equal moves, so a speed taken from the last move alone would
        // come out at half the expected value.
        scroller->HandleTouchMoveAtX(50, (c.from + c.to) / 2);
        scroller->HandleTouchMoveAtX(50, c.to);
        // The clock must advance before the touch ends, because the speed is worked out at that
        // moment.
        scroller->now += c.milliseconds;
        scroller->HandleTouchEndAtX(50, c.to);
        EXPECT_FALSE(scroller->getIsTouched());
        EXPECT_FLOAT_EQ(scroller->getSwipeSpeed(), c.speed);
        float before = scroller->getPosY();
        scroller->Update(0);
        // An update slows the fling by 3 percent first and then moves by the slowed speed. The
        // clamp matters for the drag back up: it ends at 0, and a speed of -7.5 must not take it
        // below.
        float after = std::clamp(before + c.speed * 0.97f, 0.0f, 320.0f);
        EXPECT_NEAR(scroller->getPosY(), c.speed == 0 ? before : after, 1e-4);
    }
}

TEST_F(KSScrollerTest, AFreeFlingSlowsDownAndStopsInsideTheLimits) {
    ClockedScroller* scroller = Make(zobrin::kScrollerVertical, 3, 320);
    scroller->SetPosition(0, 300);
    scroller->HandleTouchAtX(10, 0);
    scroller->HandleTouchMoveAtX(10, 10);
    scroller->now += 50;
    scroller->HandleTouchEndAtX(10, 10);
    // 10 units in 50 ms give 10 / 50 * 15 = 3, just enough to fling. The drag itself has moved the
    // scroller from 300 to 310.
    ASSERT_FLOAT_EQ(scroller->getSwipeSpeed(), 3);
    scroller->Update(0);
    EXPECT_FLOAT_EQ(scroller->getPosY(), 310 + 3 * 0.97f);
    // The steps of 2.91, 2.82 and 2.74 lead to about 318.5, and the fourth would pass 320, so the
    // limit ends this fling before it dies out by itself.
    Settle(scroller);
    // Held at the upper limit, not beyond.
    EXPECT_FLOAT_EQ(scroller->getPosY(), 320);
    EXPECT_FLOAT_EQ(scroller->getCurrentScrollerPercentage(), 1);
}

TEST_F(KSScrollerTest, DragBeyondAnEndIsDampedAndSpringsBack) {
    ClockedScroller* scroller = Make(zobrin::kScrollerHorizontal, 3, 480);
    ASSERT_EQ(scroller->getScrollerLowerLimit(), -480);
    // Room for the finger to travel.
    scroller->SetScrollAreaRect(engine::Rect{{0, 0}, {1000, 320}});
    scroller->HandleTouchAtX(100, 50);
    // The first move beyond 0 goes a fifth as far as the finger.
    scroller->HandleTouchMoveAtX(150, 50);
    EXPECT_FLOAT_EQ(scroller->getPosX(), 10);
    EXPECT_TRUE(scroller->getIsMoved());
    // Nine more moves of 50 at a fifth of the way add 90 to the 10 already there.
    for (int x = 200; x <= 600; x += 50) scroller->HandleTouchMoveAtX(static_cast<float>(x), 50);
    // Never more than 100 beyond the end.
    EXPECT_FLOAT_EQ(scroller->getPosX(), 100);
    // Moving back in is not damped.
    scroller->HandleTouchMoveAtX(580, 50);
    EXPECT_FLOAT_EQ(scroller->getPosX(), 80);
    // A slow release on purpose: 480 units in 2000 ms would give a forward speed of 3.6, but
    // beyond an end the spring back of -80 / 5 = -16 replaces it.
    scroller->now += 2000;
    scroller->HandleTouchEndAtX(580, 50);
    // Heading back with a fifth of the overshoot.
    EXPECT_FLOAT_EQ(scroller->getSwipeSpeed(), -16);
    // The loop follows the same motion by hand: 80 - 15.52 = 64.48 after the first update, and 0
    // on the sixth. The minimum of 2 keeps a return from dying out before it arrives; from 80 the
    // speed is still about 13 at the end.
    float expected = 80;
    float speed = -16;
    int frames = 0;
    // The frame bound turns a spring back that never ends into a failed check below instead of a
    // hang.
    while (scroller->getSwipeSpeed() != 0 && frames < 200) {
        scroller->Update(0);
        ++frames;
        speed *= 0.97f;
        if (std::fabs(speed) < 2) speed = -2;
        expected = std::max(expected + speed, 0.0f);
        ASSERT_NEAR(scroller->getPosX(), expected, 1e-3) << frames;
    }
    EXPECT_LT(frames, 200);
    // Compared exactly: the scroller has to land on the limit, not merely come close to it.
    EXPECT_EQ(scroller->getPosX(), 0);
    EXPECT_FLOAT_EQ(scroller->getCurrentScrollerPercentage(), 0);
    // At rest: later updates do not move it.
    scroller->Update(0);
    EXPECT_EQ(scroller->getPosX(), 0);
}

TEST_F(KSScrollerTest, LeavingTheAreaEndsTheDrag) {
    ClockedScroller* scroller = Make(zobrin::kScrollerVertical, 3, 320);
    scroller->SetScrollAreaRect(engine::Rect{{0, 0}, {100, 100}});
    scroller->SetPosition(0, 50);
    // A touch outside the area starts nothing.
    scroller->HandleTouchAtX(150, 50);
    EXPECT_FALSE(scroller->getIsTouched());
    // Without a touch in progress, a move outside the area is ignored as well.
    scroller->HandleTouchMoveAtX(150, 80);
    EXPECT_FLOAT_EQ(scroller->getPosY(), 50);
    // Inside, a move starts a drag; leaving the area moves once more and releases.
    scroller->HandleTouchMoveAtX(50, 20);
    // The move to y 20 only set the starting point, so this one adds 60 - 20 = 40 to the position
    // of 50.
    scroller->HandleTouchMoveAtX(50, 60);
    EXPECT_FLOAT_EQ(scroller->getPosY(), 90);
    scroller->now += 100;
    // The clock has stood still since the drag began at y 20, so the release in the next move sees
    // 120 units in 100 ms, a speed of 18.
    scroller->HandleTouchMoveAtX(50, 140);
    EXPECT_FLOAT_EQ(scroller->getPosY(), 170);
    EXPECT_FLOAT_EQ(scroller->getSwipeSpeed(), 120.0f / 100 * 15);
    // Later moves outside do nothing.
    scroller->HandleTouchMoveAtX(50, 200);
    EXPECT_FLOAT_EQ(scroller->getPosY(), 170);
}

TEST_F(KSScrollerTest, APagedReleaseSettlesOnTheNextPageInTheMoveDirection) {
    struct Case {
        float moveTo;
        float page;
        // Pages lie at multiples of -100. From -130, a move of -10 leads to -140 and on to page 2
        // at -200, with a first speed of -60 / 5 = -12. A move of +10 leads to -120 and back to
        // page 1 at -100, with a speed of 4. By the drag formula both would be too slow to fling.
        int screen;
    } cases[] = {{290, -200, 2}, {310, -100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveTo);
        ClockedScroller* scroller = Make(zobrin::kScrollerHorizontalPaged, 4, 100);
        scroller->SetPosition(-130, 0);
        // The current screen is brought up to date by Update, not by SetPosition, so an update
        // comes before each reading of it.
        scroller->Update(0);
        ASSERT_EQ(scroller->getCurrentScreen(), 1);
        scroller->HandleTouchAtX(300, 10);
        scroller->HandleTouchMoveAtX(c.moveTo, 10);
        scroller->now += 100;
        scroller->HandleTouchEndAtX(c.moveTo, 10);
        // A fifth of the way in the first step, whatever the drag speed.
        EXPECT_FLOAT_EQ(scroller->getSwipeSpeed(), (c.page - scroller->getPosX()) / 5);
        EXPECT_LT(Settle(scroller), 500);
        EXPECT_EQ(scroller->getPosX(), c.page);
        scroller->Update(0);
        EXPECT_EQ(scroller->getCurrentScreen(), c.screen);
        EXPECT_EQ(scroller->GetCurrentScreenNumber(), c.screen);
    }
}

TEST_F(KSScrollerTest, VerticalPagesAndPercentages) {
    ClockedScroller* scroller = Make(zobrin::kScrollerVerticalPaged, 3, 100);
    EXPECT_EQ(scroller->GetScreenPosition(2), 200);
    scroller->SetPosition(0, 150);
    scroller->Update(0);
    // 150 is halfway between pages 1 and 2 and still counts as page 1.
    EXPECT_EQ(scroller->getCurrentScreen(), 1);
    // The range is 0 to 200, so 150 is 0.75. Positions beyond an end are clamped: -10 gives 0
    // here, and -500 in a range down to -480 gives 1 below.
    EXPECT_FLOAT_EQ(scroller->getCurrentScrollerPercentage(), 0.75f);
    scroller->SetPosition(0, -10);
    scroller->Update(0);
    EXPECT_FLOAT_EQ(scroller->getCurrentScrollerPercentage(), 0);
    // A free scroller has no pages.
    ClockedScroller* free = Make(zobrin::kScrollerHorizontal, 3, 480);
    free->SetPosition(-240, 0);
    free->Update(0);
    EXPECT_EQ(free->GetCurrentScreenNumber(), 0);
    EXPECT_FLOAT_EQ(free->getCurrentScrollerPercentage(), 0.5f);
    free->SetPosition(-500, 0);
    free->Update(0);
    EXPECT_FLOAT_EQ(free->getCurrentScrollerPercentage(), 1);
    // An empty range gives 0, not a division by zero.
    ClockedScroller* single = Make(zobrin::kScrollerHorizontalPaged, 1, 100);
    // A single page puts both limits at 0.
    single->Update(0);
    EXPECT_FLOAT_EQ(single->getCurrentScrollerPercentage(), 0);
}

TEST_F(KSScrollerTest, DisabledScrollersDoNotMove) {
    ClockedScroller* scroller = Make(zobrin::kScrollerVertical, 3, 320);
    scroller->HandleTouchAtX(10, 0);
    scroller->HandleTouchMoveAtX(10, 100);
    scroller->now += 100;
    scroller->HandleTouchEndAtX(10, 100);
    // The release has left a fling of 100 / 100 * 15 = 15, which an enabled scroller would add to
    // the 100 it was dragged to. Disabling must hold it even in the middle of a fling.
    scroller->setIsEnable(false);
    scroller->Update(0);
    EXPECT_FLOAT_EQ(scroller->getPosY(), 100);
}

TEST_F(KSScrollerTest, PageTweensEaseToThePageAndStayInRange) {
    ClockedScroller* scroller = Make(zobrin::kScrollerVerticalPaged, 3, 100);
    // Steps the tweens until the y tween is complete and returns the number of steps, 0 if none
    // was running. The bound of 100 keeps a tween that never completes from hanging the test.
    auto run = [&] {
        int frames = 0;
        while (!scroller->getIsTweenYCompleted() && frames < 100) {
            Tweener::UpdateTweens();
            ++frames;
        }
        return frames;
    };
    scroller->TweenTo(zobrin::kTweenToNext);
    EXPECT_FALSE(scroller->getIsTweenYCompleted());
    EXPECT_TRUE(scroller->getIsTweenXCompleted());
    EXPECT_LE(run(), 31);
    EXPECT_FLOAT_EQ(scroller->getPosY(), 100);
    scroller->TweenTo(zobrin::kTweenToLast);
    run();
    EXPECT_FLOAT_EQ(scroller->getPosY(), 200);
    // Next on the last page stays there.
    scroller->TweenTo(zobrin::kTweenToNext);
    run();
    EXPECT_FLOAT_EQ(scroller->getPosY(), 200);
    scroller->TweenTo(zobrin::kTweenToFirst);
    run();
    EXPECT_FLOAT_EQ(scroller->getPosY(), 0);
    scroller->TweenTo(zobrin::kTweenToPrevious);
    // Already on the first page, so no tween starts and there is nothing to run.
    EXPECT_TRUE(scroller->getIsTweenYCompleted());
    // A page outside the limits is not tweened to.
    scroller->TweenTo(5);
    EXPECT_TRUE(scroller->getIsTweenYCompleted());
    // Tweens by an offset, and stopping one midway.
    scroller->TweenBy(engine::Point{30, 0});
    for (int i = 0; i < 10; ++i) Tweener::UpdateTweens();
    scroller->StopTween();
    EXPECT_TRUE(scroller->getIsTweenXCompleted());
    float stopped = scroller->getPosX();
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 30);
    // One more step proves that the tween is gone: the scroller stays where it was stopped,
    // neither finishing the way to 30 nor going back.
    Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(scroller->getPosX(), stopped);
}

TEST_F(KSScrollerTest, ChildrenMoveFromTheirOwnCentres) {
    ClockedScroller* scroller = Make(zobrin::kScrollerVertical, 3, 320);
    ZBRBasicObject* a = Child(10, 10);
    scroller->AddChild(a);
    // A child's centre is its centre when added plus the scroller's position: 10 + 5 and 10 + 7.
    scroller->SetPosition(5, 7);
    EXPECT_FLOAT_EQ(a->GetCenterX(), 15);
    EXPECT_FLOAT_EQ(a->GetCenterY(), 17);
    // The stored starting centres must go together with the children. If a's entry stayed, b would
    // be placed from (10, 10) and not from (50, 60).
    scroller->RemoveAllChildrens();
    EXPECT_EQ(scroller->getChildrens()->count(), 0u);
    ZBRBasicObject* b = Child(50, 60);
    scroller->AddChild(b);
    scroller->SetPosition(1, 2);
    EXPECT_FLOAT_EQ(b->GetCenterX(), 51);
    EXPECT_FLOAT_EQ(b->GetCenterY(), 62);
    // No longer a child, a keeps the place it had when it was removed.
    EXPECT_FLOAT_EQ(a->GetCenterX(), 15);
    ASSERT_EQ(scroller->getArrayOfInitialPositions().size(), 1u);
    // The scroll area can be an object's box.
    scroller->SetScrollAreaRect(b);
    // b is 10 wide and centred on 51, so its left edge is at 46.
    EXPECT_FLOAT_EQ(scroller->getScrollRect().origin.x, 46);
    EXPECT_FLOAT_EQ(scroller->getScrollRect().size.height, 10);
}

TEST_F(KSScrollerTest, DrawsEveryChildInsideTheClippingRectangle) {
    LoadSheet("Reward_00");
    ClockedScroller* scroller = Make(zobrin::kScrollerVertical, 3, 320);
    for (int i = 0; i < 3; ++i) {
        ZBRBasicObject* child = Child(10.0f + 20 * i, 10);
        // The name is looked up in the texture cache, so the sheet has to be loaded first.
        child->SetTexture(zobrin::ZBRTextureCache::GetTextureWithName("Reward_00"));
        scroller->AddChild(child);
    }
    gl::hosttest::BeginFrame();
    scroller->Draw();
    ASSERT_EQ(gl::hosttest::DrawCalls().size(), 3u);
    EXPECT_FALSE(gl::hosttest::DrawCalls()[0].scissor);

    scroller->setIsClippingEnabled(true);
    // The children are centred on y 10, outside this rectangle's 30 to 80, and are still drawn:
    // the clipping is left to the scissor, and no child is skipped.
    scroller->SetClippingRect(engine::Rect{{20, 30}, {100, 50}});
    gl::hosttest::BeginFrame();
    scroller->Draw();
    ASSERT_EQ(gl::hosttest::DrawCalls().size(), 3u);
    for (const auto& call : gl::hosttest::DrawCalls()) EXPECT_TRUE(call.scissor);
    // The clip and the scissor test must both be undone after drawing, or whatever is drawn next
    // would be cut to this rectangle.
    EXPECT_EQ(zobrin::GLUtils::GetClipCounter(), -1);
    EXPECT_FALSE(gl::hosttest::IsCapabilityEnabled(gl::kScissorTest));
}

}  // namespace
