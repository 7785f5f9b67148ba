// The bonus game's picture: its hidden objects from the layout hook, the
// touch rules of zoom, pan and tap (the move threshold, the pan window, the
// touch rectangle, the zoom lock), placement with and without particles, and
// that a new touch rectangle or star burst frees the one it replaces.
#include "bingo/bonusgame/HiddenImageHolderView.h"

#include "engine/AutoreleasePool.h"
#include "engine/Object.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/display/ZBRRectangle.h"
#include "game/hub/KSGame.h"
#include "support/HubTestKit.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lvb::HiddenImageHolderView;

// All three callbacks write to one list, so a test can check their order as well as their number,
// for example that a move is reported before the hit it causes.
class PictureOwner : public lvb::HiddenImageHolderViewDelegate {
public:
    void HiddenImageHandleCollision(std::string id) override { calls.push_back("hit " + id); }
    void TouchMoveAtX() override { calls.push_back("move"); }
    void TouchEndAtX() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// Build gives the tests a loaded picture whose tweens have finished, and TearDown destroys it.
// Tests that need zooming pass true; with false the picture stays at full size.
class HiddenImageHolderViewTest : public zbrtest::HubTest {
protected:
    void TearDown() override {
        // The view is null in a test that never calls Build. It is destroyed before the drain, so
        // that whatever it autoreleases goes before the hub is taken down.
        if (view) view->Destroy();
        engine::AutoreleasePool::shared().drain();
        HubTest::TearDown();
    }
    // A picture with two hidden objects, zoom as asked, loaded at (0, 0)
    // with a 50 x 40 pan window, and its load tween run out.
    void Build(bool zoom) {
        view = new HiddenImageHolderView("ha_set");
        view->SetDelegate(&owner);
        // Set before the entries are made, since a hidden object gets its hit distance from the
        // view: the lamp is later expected to carry this 15.
        view->SetDistanceToDrop(15);
        for (const char* id : {"ha_lamp", "ha_key"}) {
            zobrin::layoutData entry;
            entry.type = "DraggableObjectHolder";
            entry.name = id;
            // The lamp stands at (40, 30) and the key at (150, 90), far enough apart for a touch
            // at one not to hit the other at a distance of 15.
            entry.x = std::string(id) == "ha_lamp" ? 40 : 150;
            entry.y = std::string(id) == "ha_lamp" ? 30 : 90;
            entry.w = 40;
            entry.h = 40;
            EXPECT_NE(view->CreateCustomObject(engine::String::create(""), entry, false), nullptr);
        }
        view->setZoomEnabled(zoom);
        // The scale the picture rests at when zoomed out. An object with its origin at x = 30 is
        // then expected at 30 * 0.5 = 15.
        view->SetScaleFactor(0.5f);
        view->OnViewLoad();
        // The fractions are cut off, not rounded, which gives a pan window of 50 x 40. The touch
        // rectangle comes out twice as large each way, 100 x 80, and touches in the tests below
        // are inside or outside of that.
        view->SetTranslateLimit({50.9f, 40.2f});
        RunTweens();
    }
    static void RunTweens() {
        // Enough updates to bring the zoom tweens to their end. States and origins are read only
        // after this, because in the middle of a tween they would still be changing.
        for (int i = 0; i < 8; ++i) zobrin::Tweener::UpdateTweens();
    }
    void Tap(int x, int y) {
        // The lift is at the point of the touch with no move between, so the move delta stays (0,
        // 0) and the lift counts as a tap.
        view->HandleTouchAtX(x, y);
        view->HandleTouchEndAtX(x, y);
        RunTweens();
    }
    engine::Point Origin() const { return view->GetOrigin(); }

    HiddenImageHolderView* view = nullptr;
    PictureOwner owner;
};

TEST_F(HiddenImageHolderViewTest, TheLayoutHookMakesHiddenObjectsAndTheLoadZoomsOutToTheRestingScale) {
    Build(true);
    kestova::HiddenObject* lamp = view->GetObject("ha_lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->IsVisible());
    EXPECT_EQ(lamp->GetDistance(), 15.0f);
    // The layout position (40, 30) becomes an origin of (30, 20), ten less on each axis, kept at
    // full scale whatever the zoom.
    EXPECT_EQ(lamp->GetOrigin(), (std::pair<float, float>{30, 20}));
    EXPECT_FALSE(view->IsZoomed());
    EXPECT_EQ(view->GetZoomState(), lvb::kZoomedOut);
    EXPECT_EQ(lamp->GetX(), 15.0f) << "the origin at the resting scale";
    EXPECT_EQ(view->GetTranslateLimit(), (std::pair<int, int>{50, 40}));
    zobrin::layoutData other;
    other.type = "Label";
    // Only the hidden object's type is taken by the hook; for another type it returns null and
    // makes nothing.
    EXPECT_EQ(view->CreateCustomObject(engine::String::create(""), other, false), nullptr);
}

TEST_F(HiddenImageHolderViewTest, TapsZoomInAndOutPansMoveInsideTheWindowAndALiftAfterAPanOnlyEndsIt) {
    Build(true);
    Tap(60, 30);
    EXPECT_TRUE(view->IsZoomed());
    EXPECT_EQ(view->GetZoomState(), lvb::kZoomedIn);
    EXPECT_EQ(view->GetZoomFocus(), (std::pair<int, int>{60, 30}));
    const engine::Point afterZoom = Origin();
    // Just the sign is checked: zooming in around a point may move the picture left or leave it,
    // but must not open a gap at its left edge.
    EXPECT_LE(afterZoom.x, 0);

    // Puts the picture at a known place, so that the pan below gives round numbers whatever offset
    // the zoom left behind.
    view->SetOrigin(0, 0);
    view->HandleTouchAtX(40, 30);
    // The finger goes from (40, 30) to (30, 25), a step of (-10, -5). Both axes change, so it is
    // no tap, and the origin moves by the same step.
    view->HandleTouchMoveAtX(30, 25);
    EXPECT_EQ(view->GetZoomState(), lvb::kZoomPanning);
    EXPECT_EQ(Origin().x, -10);
    EXPECT_EQ(Origin().y, -5);
    view->HandleTouchEndAtX(30, 25);
    RunTweens();
    EXPECT_EQ(view->GetZoomState(), lvb::kZoomedIn) << "the pan's lift only ends it";
    EXPECT_TRUE(view->IsZoomed());

    // The lift before this cleared the move, so a touch at the very point where the pan ended is a
    // tap again and zooms out.
    Tap(30, 25);
    EXPECT_FALSE(view->IsZoomed());
    EXPECT_EQ(view->GetZoomState(), lvb::kZoomedOut);
    EXPECT_EQ(Origin().x, 0) << "zooming out puts the picture back at its origin";
}

TEST_F(HiddenImageHolderViewTest, PanStepsOutsideTheWindowAreDroppedAxisByAxis) {
    Build(true);
    Tap(10, 10);
    ASSERT_TRUE(view->IsZoomed());
    struct Step {
        const char* name;
        // Each step is added to the finger's last position, while x and y give the picture's
        // origin after all the steps so far. The order of the rows therefore matters.
        int dx, dy;
        int x, y;  // origin after
    };
    // The origin may lie between 0 and just short of -50 across and -40 down. In the fourth step x
    // would reach -20 - 30 = -50 and is dropped, while y goes to -10 - 5 = -15. In the fifth y
    // would reach -15 - 25 = -40 and is dropped as well. A dropped step is not made up later: the
    // last one starts from (-20, -15) and ends at (-10, -5).
    const Step steps[] = {
        {"right of the load origin", 5, 0, 0, 0},
        {"below the load origin", 0, 5, 0, 0},
        {"left and up inside", -20, -10, -20, -10},
        {"left to the full limit, up still inside", -30, -5, -20, -15},
        {"up to the full limit", 0, -25, -20, -15},
        {"back towards the origin", 10, 10, -10, -5},
    };
    view->SetOrigin(0, 0);
    // Inside the touch rectangle (100 x 80 at the load origin) all along.
    int fx = 60, fy = 60;
    // The finger runs through (65, 60), (65, 65), (45, 55), (15, 50), (15, 25) and (25, 35), so no
    // step fails for being outside the rectangle.
    view->HandleTouchAtX(fx, fy);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        fx += step.dx;
        fy += step.dy;
        view->HandleTouchMoveAtX(fx, fy);
        EXPECT_EQ(Origin().x, step.x);
        EXPECT_EQ(Origin().y, step.y);
    }
}

TEST_F(HiddenImageHolderViewTest, AMoveCountsAsATapOnlyAlongOneAxisAndBelowThreeOrNegative) {
    Build(true);
    struct Move {
        int dx, dy;
        bool tap;
    };
    // A tap needs one axis at rest. The comparison with three is signed, so -40 passes just as 2
    // does, while 3 is already a move. (1, 1) is a move although both parts are small.
    const Move moves[] = {{0, 2, true},  {0, -40, true}, {-40, 0, true}, {2, 0, true},
                          {1, 1, false}, {3, 0, false},  {0, 3, false}};
    for (const Move& move : moves) {
        SCOPED_TRACE(std::to_string(move.dx) + "," + std::to_string(move.dy));
        view->HandleTouchAtX(20, 20);
        view->HandleTouchMoveAtX(20 + move.dx, 20 + move.dy);
        // True means that the finger really moved, the opposite of the table's tap column.
        EXPECT_EQ(view->TouchMoveThreshHold(), !move.tap);
        view->HandleTouchEndAtX(20 + move.dx, 20 + move.dy);
        // The lift must put the delta back to zero, or this move would be counted into the next
        // touch.
        EXPECT_EQ(view->GetMoveDelta(), (std::pair<int, int>{0, 0}));
        RunTweens();
    }
}

TEST_F(HiddenImageHolderViewTest, WithoutZoomTouchesNeverZoomOrPanButReachTheObjectsAndTheOwner) {
    Build(false);
    view->HandleTouchAtX(50, 50);
    view->HandleTouchMoveAtX(40, 40);
    view->HandleTouchEndAtX(40, 40);
    RunTweens();
    // With zoom off the two answers differ: the picture counts as zoomed because it is at full
    // size, yet the state stays at zoomed out. One can't stand in for the other.
    EXPECT_TRUE(view->IsZoomed()) << "full size from the start";
    EXPECT_EQ(view->GetZoomState(), lvb::kZoomedOut);
    EXPECT_EQ(Origin().x, 0);
    // The lamp rests at (40, 30): a move is tested 30 left of and 15 below the finger.
    view->HandleTouchMoveAtX(70, 45);
    // The first move, at (40, 40), is tested at (10, 25), about 30 from the lamp and so no hit at
    // a distance of 15. The second, at (70, 45), is tested at exactly (40, 30). The begin is not
    // reported to the owner.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"move", "end", "move", "hit ha_lamp"}));
}

TEST_F(HiddenImageHolderViewTest, OutsideTheTouchRectangleATouchIsOfferedAsABeginAndAnEndClearsTheZoomLock) {
    Build(true);
    view->SwitchViewState(true);
    ASSERT_TRUE(view->GetZoomLock());
    // Well outside the 100 x 80 touch rectangle.
    view->HandleTouchMoveAtX(500, 500);
    EXPECT_TRUE(owner.calls.empty()) << "the owner hears nothing from outside";
    view->HandleTouchEndAtX(500, 500);
    // The lock goes even when the lift is outside. Otherwise a finger that slid off the picture
    // would leave it locked, and the next real tap would be lost.
    EXPECT_FALSE(view->GetZoomLock());
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_FALSE(view->IsZoomed()) << "no zoom from outside";
}

TEST_F(HiddenImageHolderViewTest, TheZoomLockKeepsTheNextLiftFromZoomingIn) {
    Build(true);
    view->SwitchViewState(true);
    // The lock uses up exactly one lift: this one clears it without zooming, and the same tap
    // again zooms in.
    Tap(20, 20);
    EXPECT_FALSE(view->IsZoomed());
    EXPECT_FALSE(view->GetZoomLock()) << "cleared by the lift";
    Tap(20, 20);
    EXPECT_TRUE(view->IsZoomed());
    view->SwitchViewState(false);
    EXPECT_EQ(view->GetZoomState(), lvb::kZoomHeld);
}

TEST_F(HiddenImageHolderViewTest, PlacingShowsTheObjectOnceAndANewBurstFreesTheOldOne) {
    Build(false);
    view->AddDraggableChild("ha_lamp", true);
    kestova::HiddenObject* lamp = nullptr;
    // A typed null pointer, so that the comparison has the right type on both sides.
    EXPECT_EQ(view->GetObject("ha_lamp"), lamp) << "placed objects are not found";
    EXPECT_TRUE(view->IsPlaced("ha_lamp"));
    zobrin::ZBRParticleEmitter* first = view->GetParticleEmitter();
    ASSERT_NE(first, nullptr);
    // The test's own reference keeps the old emitter alive after the view drops it. Its count can
    // then be read, and a new emitter can't turn up at the same address and pass for the old one.
    first->retain();
    // Counted with the first burst already in place. The second burst takes its place, so the
    // number must come out the same.
    const int children = view->getNumberOfChildren();
    view->AddDraggableChild("ha_lamp", true);
    EXPECT_EQ(view->GetParticleEmitter(), first) << "a placed id does nothing";
    view->AddDraggableChild("unknown", true);
    EXPECT_EQ(view->GetParticleEmitter(), first);
    view->AddDraggableChild("ha_key", true);
    EXPECT_NE(view->GetParticleEmitter(), first);
    EXPECT_EQ(view->getNumberOfChildren(), children) << "the old burst left the picture";
    EXPECT_EQ(first->retainCount(), 1u) << "and was let go";
    first->release();
    EXPECT_TRUE(view->GetObject("ha_key") == nullptr);
}

TEST_F(HiddenImageHolderViewTest, EachTranslateLimitMakesANewTouchRectangleAndFreesTheOld) {
    Build(false);
    zobrin::ZBRRectangle* old = view->GetTouchRectangle();
    ASSERT_NE(old, nullptr);
    old->retain();
    view->SetTranslateLimit({10, 10});
    EXPECT_NE(view->GetTouchRectangle(), old);
    EXPECT_EQ(old->retainCount(), 1u);
    old->release();
    // A limit of 10 x 10 gives a 20 x 20 rectangle: (19, 19) is inside, and (21, 5) is outside by
    // its x alone.
    EXPECT_TRUE(view->GetTouchRectangle()->ContainsPoint(19, 19));
    EXPECT_FALSE(view->GetTouchRectangle()->ContainsPoint(21, 5));
}

TEST_F(HiddenImageHolderViewTest, DuringATutorialTheHitIsEasier) {
    InstallDelegate();
    ASSERT_NE(kestova::KSGame::GetTutorialManager(), nullptr);
    // The flag has to be set before the view is made, because the distance is read straight after
    // construction: 30 in a tutorial and 8 without one.
    kestova::KSGame::GetTutorialManager()->setTutorialInProgress(true);
    auto* tutorial = new HiddenImageHolderView("tl_set");
    EXPECT_EQ(tutorial->GetDistanceToDrop(), 30.0f);
    tutorial->Destroy();
    // Cleared before the second view is built, and so that the tutorial doesn't carry on into
    // later tests.
    kestova::KSGame::GetTutorialManager()->setTutorialInProgress(false);
    auto* plain = new HiddenImageHolderView("ha_set");
    EXPECT_EQ(plain->GetDistanceToDrop(), 8.0f);
    plain->Destroy();
}

}  // namespace
