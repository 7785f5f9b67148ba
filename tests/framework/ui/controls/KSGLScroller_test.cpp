// The clipping drag scroller: the drag speed and the glide inside the limits,
// the offsets handed to the content's touchables, which touches reach them,
// emptying the lists from a callback, ownership of the drawables, and the
// clipped, translated drawing.
#include "framework/ui/controls/KSGLScroller.h"

#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/controls/KSButton.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using zobrin::KSGLScroller;
using zobrin::KSGLScrollerObject;
using zobrin::ZBRTouchable;

// Records the touches and offsets it receives; the touch-up may run a callback.
class Probe : public ZBRTouchable {
public:
    std::vector<std::string> events;
    float translationX = 0, translationY = 0;
    // Counts calls on both axes together, so a test can tell "the same offset was sent again" from
    // "nothing was sent".
    int translations = 0;
    std::function<void()> onTouchEnd;

    void EnableTouch() override {}
    void DisableTouch() override {}
    bool HandleTouchAtX(int x, int y) override { return Record("down", x, y); }
    bool HandleTouchMoveAtX(int x, int y) override { return Record("move", x, y); }
    bool HandleTouchEndAtX(int x, int y) override {
        // The event is recorded before the callback runs, so it is in the list even when the
        // callback empties the scroller.
        Record("up", x, y);
        if (onTouchEnd) onTouchEnd();
        return true;
    }
    void SetTranslationX(float x) override {
        translationX = x;
        ++translations;
    }
    void SetTranslationY(float y) override {
        translationY = y;
        ++translations;
    }

private:
    bool Record(const char* what, int x, int y) {
        events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
};

// A drawable that counts its draws and its destruction.
class Counted : public zobrin::ZBRDrawable {
public:
    int draws = 0;
    int* destroyed = nullptr;
    void Draw() override { ++draws; }
    // Destroy only counts and frees nothing. This lets the tests put drawables on the stack and
    // have the same one destroyed several times.
    void Destroy() override {
        if (destroyed) ++*destroyed;
    }
};

class Row : public KSGLScrollerObject {
public:
    int draws = 0;
    void Draw() override { ++draws; }
    void Destroy() override {}
};

class KSGLScrollerTest : public zbrtest::DisplayTestScene {
protected:
    // A new scroller, given up by the test's pool drain.
    static KSGLScroller* Make(int type, float limit) {
        auto* scroller = new KSGLScroller();
        scroller->autorelease();
        // The type comes in as a plain int so that a test can also pass a value that is neither
        // horizontal nor vertical.
        scroller->setScrollerType(static_cast<zobrin::KSScrollTraslateType>(type));
        scroller->SetScrollerUpperLimit(limit);
        return scroller;
    }
    static void Frames(KSGLScroller* scroller, int count) {
        // Each Draw is also one step of the glide, so the number of draws is the number of scroll
        // steps.
        for (int i = 0; i < count; ++i) scroller->Draw();
    }
};

TEST_F(KSGLScrollerTest, ADragSetsTheSpeedAndTheContentGlides) {
    SetHD(true);
    KSGLScroller* scroller = Make(zobrin::kScrollTranslateHorizontal, 300);
    // The limit is given in layout units and kept in drawing units, which are twice as fine in HD:
    // 300 becomes 600. SetTo and GetScrollX work in drawing units too.
    EXPECT_FLOAT_EQ(scroller->GetUpperLimit(), 600);
    scroller->SetTo(-300);
    scroller->HandleTouchAtX(200, 100);
    // The first move only anchors the drag.
    scroller->HandleTouchMoveAtX(150, 100);
    EXPECT_FLOAT_EQ(scroller->GetSwipeSpeed(), 0);
    scroller->HandleTouchMoveAtX(130, 100);
    // The finger went from 150 to 130, which is -20 points, doubled for HD to -40 drawing units a
    // frame.
    EXPECT_FLOAT_EQ(scroller->GetSwipeSpeed(), -40);
    scroller->HandleTouchEndAtX(130, 100);
    // Each frame moves by the current speed and then shrinks it: -300 - 40 = -340, then -36 gives
    // -376, then -32.4 gives -408.4. Shrinking first would make the first step -336.
    float expected[] = {-340, -376, -408.4f};
    for (float x : expected) {
        scroller->Draw();
        EXPECT_NEAR(scroller->GetScrollX(), x, 1e-3);
    }
    // The speed keeps shrinking by 0.9 a frame.
    EXPECT_NEAR(scroller->GetSwipeSpeed(), -40 * 0.9f * 0.9f * 0.9f, 1e-3);
}

TEST_F(KSGLScrollerTest, TheGlideStaysWithinTheLimits) {
    SetHD(true);
    // Horizontal content runs from 0 down to -600 and vertical content from 0 up to 600, so the
    // same limit of 300 is pinned with opposite signs.
    struct Case {
        int type;
        float start, moveTo;
        float pinned;
    } cases[] = {
        {zobrin::kScrollTranslateHorizontal, -500, 0, -600},  // dragged left past the end
        {zobrin::kScrollTranslateHorizontal, -100, 400, 0},   // dragged right past 0
        {zobrin::kScrollTranslateVertical, 500, 400, 600},    // up past the limit
        {zobrin::kScrollTranslateVertical, 100, 0, 0},        // down past 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.start);
        KSGLScroller* scroller = Make(c.type, 300);
        scroller->SetTo(c.start);
        scroller->HandleTouchAtX(200, 200);
        // This move stays on the spot and only sets the anchor; the next one makes the speed.
        scroller->HandleTouchMoveAtX(200, 200);
        bool vertical = c.type == zobrin::kScrollTranslateVertical;
        if (vertical) {
            // Turns moveTo into a finger position: 0 gives 100 and 400 gives 300, a drag of 100
            // points either way from 200. In HD that is a speed of 200, enough to pass the limit
            // in the first frame, as in 500 + 200 = 700 against 600.
            scroller->HandleTouchMoveAtX(200, c.moveTo / 2 + 100);
        } else {
            scroller->HandleTouchMoveAtX(c.moveTo / 2 + 100, 200);
        }
        scroller->HandleTouchEndAtX(200, 200);
        Frames(scroller, 60);
        EXPECT_FLOAT_EQ(vertical ? scroller->GetScrollY() : scroller->GetScrollX(), c.pinned);
    }
    // Any other type leaves the content in place.
    KSGLScroller* still = Make(7, 300);
    still->HandleTouchAtX(200, 200);
    still->HandleTouchMoveAtX(200, 200);
    still->HandleTouchMoveAtX(100, 100);
    Frames(still, 5);
    EXPECT_EQ(still->GetScrollX(), 0);
    EXPECT_EQ(still->GetScrollY(), 0);
}

TEST_F(KSGLScrollerTest, MovesOutsideTheTouchRectangleLeaveTheSpeed) {
    SetHD(false);
    KSGLScroller* scroller = Make(zobrin::kScrollTranslateVertical, 300);
    scroller->SetTouchRect(engine::Rect{{0, 0}, {100, 100}});
    Probe probe;
    scroller->AddToInteractiveList(&probe);
    scroller->HandleTouchAtX(50, 50);
    scroller->HandleTouchMoveAtX(50, 50);
    scroller->HandleTouchMoveAtX(50, 60);
    EXPECT_FLOAT_EQ(scroller->GetSwipeSpeed(), 10);
    // y 160 is outside the rectangle. Were the move counted, the speed would become 100; it keeps
    // the 10 of the last move inside.
    scroller->HandleTouchMoveAtX(50, 160);
    EXPECT_FLOAT_EQ(scroller->GetSwipeSpeed(), 10);
    // Moves reach the touchables wherever they are.
    EXPECT_EQ(probe.events.back(), "move 50,160");
    // The edge of the rectangle belongs to it: 100 is accepted and 100.5 is not.
    EXPECT_TRUE(scroller->CanSwipeAtPoint(100, 100));
    EXPECT_FALSE(scroller->CanSwipeAtPoint(100.5f, 100));
}

TEST_F(KSGLScrollerTest, TouchablesGetTheOffsetInLayoutUnits) {
    SetHD(true);
    KSGLScroller* scroller = Make(zobrin::kScrollTranslateHorizontal, 300);
    scroller->SetTouchRect(engine::Rect{{0, 0}, {200, 200}});
    Probe a, b;
    scroller->AddToInteractiveListFrom({&a, &b});
    scroller->SetTo(-200);
    scroller->HandleTouchAtX(20, 30);
    for (Probe* p : {&a, &b}) {
        // The scroll of -200 drawing units is halved for HD, since touch points and hit areas are
        // in layout units.
        EXPECT_FLOAT_EQ(p->translationX, -100);
        EXPECT_EQ(p->events, (std::vector<std::string>{"down 20,30"}));
    }
    // A touch-down outside reaches nobody and moves no hit area.
    scroller->SetTo(-400);
    scroller->HandleTouchAtX(250, 30);
    EXPECT_FLOAT_EQ(a.translationX, -100);
    EXPECT_EQ(a.translations, 1);
    EXPECT_EQ(a.events.size(), 1u);
    // Vertical scrollers move the y offset.
    KSGLScroller* vertical = Make(zobrin::kScrollTranslateVertical, 300);
    Probe c;
    vertical->AddToInteractiveList(&c);
    vertical->SetTo(120);
    // No touch rectangle was set on this scroller, and the touch-down still goes through to its
    // touchable.
    vertical->HandleTouchAtX(20, 30);
    EXPECT_FLOAT_EQ(c.translationY, 60);
    EXPECT_FLOAT_EQ(c.translationX, 0);
}

TEST_F(KSGLScrollerTest, EmptyingFromATouchUpStopsThePass) {
    // The refill round matters because the list is not empty when the callback returns. A pass
    // that only looked for an empty list would go on and hand this touch-up to the new touchable.
    for (bool refill : {false, true}) {
        SCOPED_TRACE(refill);
        KSGLScroller* scroller = Make(zobrin::kScrollTranslateHorizontal, 300);
        Probe first, second, fresh;
        first.onTouchEnd = [&] {
            scroller->clear();
            if (refill) scroller->AddToInteractiveList(&fresh);
        };
        scroller->AddToInteractiveListFrom({&first, &second});
        scroller->HandleTouchEndAtX(10, 10);
        EXPECT_EQ(first.events.size(), 1u);
        EXPECT_TRUE(second.events.empty());
        EXPECT_TRUE(fresh.events.empty());
        // Touchables are not children: in the refill round the scroller holds a touchable and the
        // count is still 0.
        EXPECT_EQ(scroller->NumberOfChildren(), 0);
    }
}

TEST_F(KSGLScrollerTest, DrawablesAreDestroyedOnlyWithAutoRelease) {
    int destroyed = 0;
    Counted a, b;
    a.destroyed = &destroyed;
    b.destroyed = &destroyed;
    {
        KSGLScroller* scroller = Make(zobrin::kScrollTranslateHorizontal, 0);
        scroller->AddChildersFromList({&a, &b});
        EXPECT_EQ(scroller->NumberOfChildren(), 2);
        scroller->RemoveAllChildrens();
        EXPECT_EQ(destroyed, 0);
        scroller->AddChild(&a);
        scroller->SetAutoReleaseObjects();
        // Even with auto-release on, clear lets go of the drawables without destroying them;
        // RemoveAllChildrens is the call that destroys. The count of 1 below also shows that clear
        // had dropped its entry, as otherwise it would be 2.
        scroller->clear();
        EXPECT_EQ(destroyed, 0);
        scroller->AddChild(&a);
        scroller->RemoveAllChildrens();
        EXPECT_EQ(destroyed, 1);
    }
    // This scroller is not put in the pool, because the static Destroy gives it up.
    auto* owner = new KSGLScroller();
    owner->SetAutoReleaseObjects();
    owner->AddChild(&a);
    owner->AddChild(&b);
    KSGLScroller::Destroy(owner);
    KSGLScroller::Destroy(nullptr);
    // One from before plus both children of the owner makes 3. The null call is accepted and
    // changes nothing.
    EXPECT_EQ(destroyed, 3);
}

TEST_F(KSGLScrollerTest, RowsBringTheirTouchables) {
    KSGLScroller* scroller = Make(zobrin::kScrollTranslateHorizontal, 0);
    Row row;
    Probe button;
    row.AddToInteractiveList(&button);
    scroller->AddChild(&row);
    EXPECT_EQ(scroller->NumberOfChildren(), 1);
    // The button was never handed to the scroller itself. It gets the touch because adding a row
    // also takes over the touchables the row carries.
    scroller->HandleTouchAtX(5, 5);
    EXPECT_EQ(button.events.size(), 1u);
    scroller->Draw();
    EXPECT_EQ(row.draws, 1);
}

TEST_F(KSGLScrollerTest, DrawsEveryChildMovedInsideTheClip) {
    SetHD(true);
    LoadSheet("Reward_00");
    KSGLScroller* scroller = Make(zobrin::kScrollTranslateHorizontal, 300);
    scroller->SetClippingRect(engine::Rect{{10, 20}, {100, 50}});
    auto* sprite = new zobrin::ZBRBasicObject();
    sprite->autorelease();
    sprite->InitializeSimple(0, 0, 10, 10, zobrin::ZBRTextureCache::GetTextureWithName("Reward_00"));
    // Position 400 is 800 in drawing units, while the clip ends at layout x 110. The scroller
    // leaves hiding to the scissor and does not skip children by position.
    sprite->SetPosition(400, 30);  // far outside the clip: drawn all the same
    Counted counted;
    scroller->AddChild(sprite);
    scroller->AddChild(&counted);
    scroller->SetTo(-100);
    gl::hosttest::BeginFrame();
    scroller->Draw();
    EXPECT_EQ(counted.draws, 1);
    // The counting drawable issues no GL calls, so the single recorded call must be the sprite's.
    ASSERT_EQ(gl::hosttest::DrawCalls().size(), 1u);
    const auto& call = gl::hosttest::DrawCalls()[0];
    EXPECT_TRUE(call.scissor);
    // The sprite's pixels moved by the offset in drawing units.
    float minX = 1e9f;
    for (size_t i = 0; i < call.vertexCount; ++i) minX = std::min(minX, gl::hosttest::Corner(call, i).x);
    // The layout position is doubled to 800, but the offset is already in drawing units and is not
    // doubled again, giving 700 and not 600.
    EXPECT_FLOAT_EQ(minX, 800 - 100);
    // The clip, the matrix stack and the scissor must all be back as they were. A push without its
    // pop would move or cut whatever is drawn after the scroller.
    EXPECT_EQ(zobrin::GLUtils::GetClipCounter(), -1);
    EXPECT_EQ(engine::matrixDepth(engine::MatrixMode::ModelView), 1);
    EXPECT_FALSE(gl::hosttest::IsCapabilityEnabled(gl::kScissorTest));
}

}  // namespace

namespace {

// Counts taps; the first tap may empty the scroller.
class TapTarget : public engine::Object {
public:
    int taps = 0;
    // When set, a tap empties this scroller from inside its own touch-up pass; null makes the
    // target just count.
    KSGLScroller* clearOnTap = nullptr;
    void OnTap(engine::Object*) {
        ++taps;
        if (clearOnTap) clearOnTap->clear();
    }
};

class KSGLScrollerButtonTest : public KSGLScrollerTest {
protected:
    // A 40 × 40 button centred at (cx, cy) that taps the target.
    static zobrin::KSButton* Button(TapTarget* target, float cx, float cy) {
        auto* button = new zobrin::KSButton(target, engine::callfuncO_selector(&TapTarget::OnTap), nullptr);
        button->autorelease();
        button->InitializeSimple(0, 0, 40, 40, nullptr);
        button->SetCenter(cx, cy);
        return button;
    }
};

TEST_F(KSGLScrollerButtonTest, ButtonsAreHitWhereTheScrolledContentDrawsThem) {
    SetHD(true);
    TapTarget target;
    KSGLScroller* scroller = Make(zobrin::kScrollTranslateHorizontal, 300);
    zobrin::KSButton* button = Button(&target, 300, 100);
    // The button goes in twice because drawing and touches use separate lists: AddChild gets it
    // drawn, AddToInteractiveList gets it touched.
    scroller->AddChild(button);
    scroller->AddToInteractiveList(button);
    scroller->SetTo(-200);
    // Drawn 100 layout units further left: hit there, not where it was laid out.
    scroller->HandleTouchAtX(300, 100);
    EXPECT_FALSE(button->isHeld());
    scroller->HandleTouchEndAtX(300, 100);
    scroller->HandleTouchAtX(200, 100);
    EXPECT_FLOAT_EQ(button->getTranslationX(), -100);
    EXPECT_TRUE(button->isHeld());
    scroller->HandleTouchEndAtX(200, 100);
    EXPECT_EQ(target.taps, 1);
}

TEST_F(KSGLScrollerButtonTest, AButtonThatEmptiesTheScrollerEndsTheTouchUp) {
    SetHD(false);
    TapTarget first, second;
    KSGLScroller* scroller = Make(zobrin::kScrollTranslateHorizontal, 300);
    first.clearOnTap = scroller;
    // Both buttons under the finger.
    zobrin::KSButton* a = Button(&first, 100, 100);
    zobrin::KSButton* b = Button(&second, 100, 100);
    scroller->AddToInteractiveListFrom({a, b});
    // A touch-down is not used up by the first button that takes it: both end up held, so the
    // second would be tapped too if the pass went on.
    scroller->HandleTouchAtX(100, 100);
    EXPECT_TRUE(a->isHeld());
    EXPECT_TRUE(b->isHeld());
    scroller->HandleTouchEndAtX(100, 100);
    EXPECT_EQ(first.taps, 1);
    // The first button's callback emptied the lists in the middle of the pass, so the second never
    // hears of the release although it was held.
    EXPECT_EQ(second.taps, 0);
}

}  // namespace
