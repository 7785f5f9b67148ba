// Tile scroller motion, driven by engine touches and engine frames: drags,
// flick momentum and its decay, taps told from flicks and drags, pull-back at
// the ends with the elastic hold, vertical clamping, automatic stepping,
// scroll progression (at once and eased), and the pans with their touch lock.
#include "framework/ui/controls/KSTileScroller.h"

#include "support/TileTestViews.h"
#include "support/UITestScene.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::FingerDown;
using zbrtest::FingerMove;
using zbrtest::FingerUp;
using zbrtest::RecordingTile;
using zbrtest::RenderFrames;
using zobrin::KSTileScroller;
using zobrin::kTileScrollerHorizontal;
using zobrin::kTileScrollerVertical;
using zobrin::TileScrollerType;

const std::vector<std::string> kTap{"down", "up"};

// Shared set-up for the motion tests. Each test builds a scroller through Horizontal or Vertical,
// or by hand with Add, moves it with finger events, and reads the result from the page holder's
// origin after a chosen number of frames. Nothing moves by time here except through RenderFrames,
// so the expected values are exact frame counts.
class KSTileScrollerMotionTest : public zbrtest::UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        SetHD(false);
        stage = zbrtest::WidgetStage::Start();
    }
    void TearDown() override {
        zbrtest::WidgetStage::Stop();
        UITestScene::TearDown();
    }

    // A horizontal list 300 × 120 of two rows (y 10 and 60) of 100-wide
    // tiles, `columns` columns long; tiles[2c] is the lower tile of column c.
    KSTileScroller* Horizontal(int columns, bool elastic = false) {
        KSTileScroller* scroller = zbrtest::MakeTileScroller(kTileScrollerHorizontal, 300, 120);
        zbrtest::AddTileType(scroller, "Icon", {10, 60}, 100, 50);
        scroller->SetValidTouchArea(0, 0, 300, 120, nullptr, nullptr);
        scroller->SetMinMaxTweeningState(elastic);
        Add(scroller);
        tiles = zbrtest::AddRecordingTiles(scroller, 2 * columns, "Icon");
        return scroller;
    }
    // A vertical list 300 × 400 of `rows` rows 80 high.
    KSTileScroller* Vertical(int rows, bool elastic = false) {
        KSTileScroller* scroller = zbrtest::MakeTileScroller(kTileScrollerVertical, 300, 400);
        zbrtest::AddTileType(scroller, "Row", {0}, 200, 80);
        scroller->SetMinMaxTweeningState(elastic);
        Add(scroller);
        tiles = zbrtest::AddRecordingTiles(scroller, rows, "Row");
        return scroller;
    }
    void Add(KSTileScroller* scroller) {
        stage->Root()->AddWidget(scroller);
        stage->Root()->AddToInteractiveList(scroller);
    }
    // Takes the scroller off the stage so that the next one in the same test is alone under the
    // finger. The tile list is emptied with it, since its pointers belong to the removed
    // scroller's tiles.
    void Remove(KSTileScroller* scroller) {
        stage->Root()->RemoveWidget(scroller);
        tiles.clear();
    }
    // The cast drops the fraction towards zero, so the helper compares whole points: an origin of
    // -59.3 reads as -59.
    static int HolderX(KSTileScroller* scroller) {
        return static_cast<int>(scroller->GetPageHolder()->GetOrigin().x);
    }
    static int HolderY(KSTileScroller* scroller) {
        return static_cast<int>(scroller->GetPageHolder()->GetOrigin().y);
    }

    zbrtest::WidgetStage* stage = nullptr;
    std::vector<RecordingTile*> tiles;
};

TEST_F(KSTileScrollerMotionTest, AFlickCarriesTheContentOnAndDiesAway) {
    KSTileScroller* scroller = Horizontal(20);
    FingerDown(150, 30);
    FingerMove(100, 30);
    EXPECT_EQ(HolderX(scroller), -50) << "the content follows the finger";
    FingerUp(100, 30);
    EXPECT_FLOAT_EQ(scroller->GetMomentum(), -50);
    // The finger lands at x 150, in column 1, on its lower row, which is tiles[2]. That tile sees
    // the press and the move, but no "up", because the release became a flick.
    EXPECT_EQ(tiles[2]->touches, (std::vector<std::string>{"down", "move"})) << "a flick is not a tap";

    // Momentum 50 keeps 14/15 of itself per frame and moves a fifth of it.
    for (int expected : {-59, -67, -75, -82}) {
        RenderFrames(1);
        EXPECT_EQ(HolderX(scroller), expected);
    }
    RenderFrames(200);
    const int settled = HolderX(scroller);
    RenderFrames(5);
    EXPECT_EQ(HolderX(scroller), settled) << "it stops";
    // The glide adds up to at most 50 * (14/15 + (14/15)^2 + ...) / 5 = 50 * 14 / 5 = 140 points.
    // The lost fractions make it shorter, hence a range and not one value. The end bound of -1700
    // is far off and plays no part.
    EXPECT_GE(settled, -50 - 140) << "at most 2.8 times the momentum";
    EXPECT_LT(settled, -150);
}

TEST_F(KSTileScrollerMotionTest, ScrollingParametersChangeTheGlideAndZeroIsRefused) {
    struct Case {
        float friction, divisor;
        int firstStep;  // of a release at momentum 50
    };
    // 50 - 50/5 = 40, moving 40/2; refused values keep the defaults (9).
    for (const Case& c : {Case{5, 2, -20}, Case{0, 2, -9}, Case{15, 0, -9}, Case{-3, 5, -9}}) {
        SCOPED_TRACE(c.friction);
        KSTileScroller* scroller = Horizontal(20);
        scroller->ModifyTheScrollingParameters(c.friction, c.divisor);
        FingerDown(150, 30);
        FingerMove(100, 30);
        FingerUp(100, 30);
        RenderFrames(1);
        EXPECT_EQ(HolderX(scroller), -50 + c.firstStep);
        RenderFrames(300);
        // However long it runs, the content must not pass the end bound, 300 - 2000 = -1700.
        EXPECT_GE(HolderX(scroller), -1700);
        Remove(scroller);
    }
}

TEST_F(KSTileScrollerMotionTest, DragStepsAddUpAndDecayBetweenFrames) {
    KSTileScroller* scroller = Horizontal(20);
    FingerDown(250, 30);
    FingerMove(230, 30);
    EXPECT_FLOAT_EQ(scroller->GetDragVelocity(), -20);
    RenderFrames(1);
    // Each frame keeps four fifths of the sum: -20 becomes -16, the next 20 points make it -36, a
    // frame leaves -28.8, and the last move gives -48.8. The release hands that value on as
    // momentum, so a slow drag ends with less momentum than a quick one of the same length.
    EXPECT_FLOAT_EQ(scroller->GetDragVelocity(), -16);
    FingerMove(210, 30);
    EXPECT_FLOAT_EQ(scroller->GetDragVelocity(), -36);
    RenderFrames(1);
    EXPECT_FLOAT_EQ(scroller->GetDragVelocity(), -28.8f);
    FingerMove(190, 30);
    EXPECT_FLOAT_EQ(scroller->GetDragVelocity(), -48.8f);
    FingerUp(190, 30);
    EXPECT_FLOAT_EQ(scroller->GetMomentum(), -48.8f);
    // All tiles are searched, so the check does not depend on which column lay under the finger
    // while the content moved.
    for (RecordingTile* tile : tiles)
        for (const std::string& touch : tile->touches) EXPECT_NE(touch, "up");
    // A turn of the finger starts the sum again.
    FingerDown(100, 30);
    FingerMove(90, 30);
    FingerMove(95, 30);
    // The move to 90 made the sum -10. The step back of 5 has the other sign, so it replaces the
    // sum; adding them would give -5.
    EXPECT_FLOAT_EQ(scroller->GetDragVelocity(), 5);
    FingerUp(95, 30);
}

TEST_F(KSTileScrollerMotionTest, OnlyRealTapsReachTheTiles) {
    struct Case {
        const char* name;
        bool elastic;
        std::vector<int> moves;  // finger x after each move, from 20
        bool tap;
    };
    // Each x stays between 0 and 100, over column 0, so a missing "up" comes from the drag rules
    // and not from the finger leaving the tile. The two elastic rows sit on either side of the
    // limit: a momentum that truncates to 5 is still a tap, 6 is not.
    const Case cases[] = {
        {"still", false, {}, true},
        // One point inside the range and back: the content was dragged.
        {"nudged and back", false, {19, 20}, false},
        // Against the hard start nothing moves, so it is still a tap.
        {"pushed at the start", false, {50}, true},
        // Elastic pushes give momentum a tenth of the step: 5.9 truncates to 5.
        {"elastic 5.9", true, {79}, true},
        {"elastic 6.0", true, {80}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KSTileScroller* scroller = Horizontal(20, c.elastic);
        FingerDown(20, 30);
        int x = 20;
        // x keeps the last move, so the finger is lifted where it stopped and the release adds no
        // movement.
        for (int move : c.moves) FingerMove(x = move, 30);
        FingerUp(static_cast<float>(x), 30);
        // back() needs a non-empty list. That holds because the finger goes down at (20, 30), on
        // tiles[0], in each case.
        EXPECT_EQ(tiles[0]->touches.back() == "up", c.tap);
        Remove(scroller);
    }
}

TEST_F(KSTileScrollerMotionTest, ContentPastAnEndIsPulledBackByHalves) {
    struct Case {
        // Setting a progression is not clamped, so -0.01 and 1.01 put the content 10 points past
        // either end of the 1000 point range.
        float progression;
        std::vector<int> origins;
    };
    // 13 columns: the range is 1000 points long.
    const Case cases[] = {
        {-0.01f, {5, 3, 2, 1, 1}},
        {1.01f, {-1005, -1003, -1002, -1001, -1001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progression);
        KSTileScroller* scroller = Horizontal(13);
        scroller->SetScrollProgression(c.progression, false);
        // Each frame halves the overshoot and rounds it up to a whole point: 10, 5, 2.5 to 3, 1.5
        // to 2, 1, then 0.5 back to 1. The content therefore rests one point past the bound, and
        // other tests here rely on that last point.
        for (int expected : c.origins) {
            RenderFrames(1);
            EXPECT_EQ(HolderX(scroller), expected);
        }
        Remove(scroller);
    }
}

TEST_F(KSTileScrollerMotionTest, AnElasticDragPastTheStartHoldsForTenFramesThenReturns) {
    KSTileScroller* scroller = Horizontal(20, true);
    FingerDown(100, 30);
    FingerMove(130, 30);
    EXPECT_EQ(HolderX(scroller), 3) << "a tenth of the finger's 30 points";
    // The finger stays down throughout, so the hold and the return run on frames and do not wait
    // for a release.
    RenderFrames(10);
    EXPECT_EQ(HolderX(scroller), 3);
    // After the hold the usual halving starts: 3 gives 1.5, rounded to 2, then 1, where it stays.
    RenderFrames(1);
    EXPECT_EQ(HolderX(scroller), 2);
    RenderFrames(1);
    EXPECT_EQ(HolderX(scroller), 1);
    RenderFrames(3);
    EXPECT_EQ(HolderX(scroller), 1);
    FingerUp(130, 30);
}

TEST_F(KSTileScrollerMotionTest, AFlickPastTheEndOvershootsByOneStepAndSettles) {
    KSTileScroller* scroller = Horizontal(13);
    scroller->SetScrollProgression(0.96f, false);
    // The arithmetic below starts from this origin, so a wrong start ends the test here.
    ASSERT_EQ(HolderX(scroller), -960);
    FingerDown(200, 30);
    FingerMove(170, 30);
    FingerUp(170, 30);
    // The holder's x is negative all the way, so 0 is a start that the first frame replaces.
    int lowest = 0;
    for (int i = 0; i < 30; ++i) {
        RenderFrames(1);
        lowest = std::min(lowest, HolderX(scroller));
    }
    // 4 points past in the frame that crossed, halved before it is shown.
    EXPECT_EQ(lowest, -1002);
    EXPECT_EQ(HolderX(scroller), -1001);
}

TEST_F(KSTileScrollerMotionTest, VerticalDragsStopAtBothEndsAtOnce) {
    // Both settings must behave alike: the elastic push past an end that horizontal lists show
    // does not apply to vertical ones.
    for (bool elastic : {false, true}) {
        SCOPED_TRACE(elastic);
        KSTileScroller* scroller = Vertical(10, elastic);  // range 0 to 400
        FingerDown(50, 200);
        FingerMove(50, 170);
        EXPECT_EQ(HolderY(scroller), 0);
        // The 30 points pushed against the start are not owed afterwards. Going from 170 to 270
        // moves the content by the full 100, not by 70.
        FingerMove(50, 270);
        EXPECT_EQ(HolderY(scroller), 100) << "the content moves up with the finger";
        FingerMove(50, 770);
        EXPECT_EQ(HolderY(scroller), 400);
        // Hitting the bound clears the drag sum, so the release that follows has no momentum and
        // the frames after it change nothing.
        EXPECT_FLOAT_EQ(scroller->GetDragVelocity(), 0);
        FingerUp(50, 770);
        RenderFrames(5);
        EXPECT_EQ(HolderY(scroller), 400);
        Remove(scroller);
    }
}

TEST_F(KSTileScrollerMotionTest, AutomaticSteppingVisitsTheStopsBackAndForth) {
    for (TileScrollerType type : {kTileScrollerHorizontal, kTileScrollerVertical}) {
        SCOPED_TRACE(type);
        KSTileScroller* scroller = zbrtest::MakeTileScroller(type, 150, 150);
        zbrtest::AddTileType(scroller, "T", {0}, 100, 100);
        scroller->EnableAutoScrollingWithDelay(120);
        Add(scroller);
        tiles = zbrtest::AddRecordingTiles(scroller, 3, "T");
        // One stop for the start of each tile. Three 100 point tiles give 0, 100 and 200, though
        // 300 points in a view of 150 could be dragged only as far as 150.
        ASSERT_EQ(scroller->GetAutoScrollStops(), (std::vector<int32_t>{0, 100, 200}));
        // A stop s is shown with the holder at -s in a horizontal list and at +s in a vertical
        // one.
        const int sign = type == kTileScrollerHorizontal ? -1 : 1;
        auto along = [&] { return type == kTileScrollerHorizontal ? HolderX(scroller) : HolderY(scroller); };

        struct Step {
            int frame;
            int stop;
        };
        int frame = 0;
        // Steps start 121 frames apart, counted from start to start, so the 30 frames of a tween
        // are part of the wait. The direction turns at the last stop and again at the first.
        for (const Step& step :
             {Step{121, 100}, Step{242, 200}, Step{363, 100}, Step{484, 0}, Step{605, 100}}) {
            // `frame` counts the frames rendered so far. For the second step that is 242 - 1 - 151
            // = 90 frames, which ends one frame before the tween is due; the next single frame
            // must start it.
            RenderFrames(step.frame - 1 - frame);
            EXPECT_FALSE(scroller->GetPageHolder()->getTweeningWidget()) << step.frame;
            RenderFrames(1);
            EXPECT_TRUE(scroller->GetPageHolder()->getTweeningWidget()) << step.frame;
            RenderFrames(29);
            EXPECT_NE(along(), sign * step.stop) << "the tween lasts 30 frames";
            RenderFrames(1);
            EXPECT_EQ(along(), sign * step.stop) << step.frame;
            EXPECT_TRUE(scroller->getTweeningWidget()) << "owners see the tween";
            frame = step.frame + 30;
        }
        // Touches reach the tiles but never drag.
        FingerDown(50, 50);
        FingerMove(10, 10);
        FingerUp(10, 10);
        // The last step left the holder at stop 100 while this position still reads 0, so a
        // reading of 0 means the 40 point finger move added nothing.
        EXPECT_FLOAT_EQ(scroller->GetPosition(), 0);
        Remove(scroller);
    }
}

TEST_F(KSTileScrollerMotionTest, AutomaticSteppingNeedsTwoStopsAndStillForbidsDragging) {
    // The tile is 100 long in a view of 50, so there is room to scroll. With a single stop nothing
    // is stepped to in 50 frames, five times the delay, and the 30 point drag is still ignored.
    KSTileScroller* scroller = zbrtest::MakeTileScroller(kTileScrollerHorizontal, 50, 150);
    zbrtest::AddTileType(scroller, "T", {0}, 100, 100);
    scroller->EnableAutoScrollingWithDelay(10);
    Add(scroller);
    tiles = zbrtest::AddRecordingTiles(scroller, 1, "T");
    RenderFrames(50);
    EXPECT_FALSE(scroller->GetPageHolder()->getTweeningWidget());
    FingerDown(40, 50);
    FingerMove(10, 50);
    FingerUp(10, 50);
    EXPECT_EQ(HolderX(scroller), 0);
}

TEST_F(KSTileScrollerMotionTest, ProgressionIsReadAndSetAtOnceOrEased) {
    KSTileScroller* scroller = Horizontal(10);  // 1000 long, view and touch area 300 wide
    EXPECT_FLOAT_EQ(scroller->GetScrollProgression(), 0);
    scroller->SetScrollProgression(0.5f, false);
    // The range is 1000 - 300 = 700 points, so half of it is -350.
    EXPECT_FLOAT_EQ(scroller->GetPosition(), -350);
    EXPECT_EQ(HolderX(scroller), -350);
    EXPECT_FLOAT_EQ(scroller->GetScrollProgression(), 0.5f);
    scroller->SetScrollProgression(1.5f, false);
    EXPECT_FLOAT_EQ(scroller->GetScrollProgression(), 1) << "read clamped";

    scroller->SetScrollProgression(0, false);
    scroller->SetScrollProgression(0.5f, true);
    EXPECT_TRUE(scroller->GetProgressionPending());
    // Easing covers half of the remaining way in each frame: of 350 points, 175 are left, then
    // 87.5, then 43.75.
    for (float expected : {-175.0f, -262.5f, -306.25f}) {
        RenderFrames(1);
        EXPECT_FLOAT_EQ(scroller->GetPosition(), expected);
    }
    // Ten frames in all leave 350 / 1024, about a third of a point, so the target is not reached
    // yet. The eleventh frame lands on it exactly and clears the pending flag.
    RenderFrames(7);
    EXPECT_TRUE(scroller->GetProgressionPending());
    EXPECT_NE(scroller->GetPosition(), -350);
    RenderFrames(1);
    EXPECT_FALSE(scroller->GetProgressionPending());
    EXPECT_FLOAT_EQ(scroller->GetPosition(), -350);
    Remove(scroller);

    scroller = Horizontal(3);
    // Three columns are exactly as long as the view and already count as fitting. There is no
    // range to divide by, so -1 is the answer and setting a progression moves nothing.
    EXPECT_FLOAT_EQ(scroller->GetScrollProgression(), -1) << "content that fits";
    scroller->SetScrollProgression(0.7f, false);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 0);
}

TEST_F(KSTileScrollerMotionTest, WhileEasingToAProgressionTouchesDoNotDrag) {
    KSTileScroller* scroller = Horizontal(10);
    scroller->SetScrollProgression(1, true);
    FingerDown(150, 30);
    FingerMove(250, 30);
    RenderFrames(1);
    // One frame covers half of the way to -700. A drag that counted would have shifted this by the
    // finger's 100 points.
    EXPECT_FLOAT_EQ(scroller->GetPosition(), -350);
    FingerUp(250, 30);
}

TEST_F(KSTileScrollerMotionTest, SlidingOutLocksTouchesUntilTheContentSlidesBack) {
    for (TileScrollerType type : {kTileScrollerHorizontal, kTileScrollerVertical}) {
        SCOPED_TRACE(type);
        KSTileScroller* scroller = type == kTileScrollerHorizontal ? Horizontal(10) : Vertical(10);
        auto along = [&] { return type == kTileScrollerHorizontal ? HolderX(scroller) : HolderY(scroller); };
        scroller->PanFromMinToOuterMax("EaseNone", 10);
        RenderFrames(20);
        // The content ends one view length off, 300 sideways or 400 downwards. 20 frames give the
        // 10 frame pan time to finish.
        EXPECT_EQ(along(), type == kTileScrollerHorizontal ? 300 : -400);
        EXPECT_TRUE(scroller->GetPanLocked());
        // The lock outlasts the pan: the handlers refuse touches although the content has stopped
        // moving.
        EXPECT_FALSE(scroller->HandleTouchAtX(150, 30));
        EXPECT_FALSE(scroller->HandleTouchMoveAtX(100, 30));
        EXPECT_FALSE(scroller->HandleTouchEndAtX(100, 30));
        RenderFrames(20);
        EXPECT_EQ(along(), type == kTileScrollerHorizontal ? 300 : -400) << "held out of view";

        scroller->PanFromOuterMaxToMin("EaseNone", 10);
        // The lock is lifted when the pan back is started, before any of its frames has run.
        EXPECT_FALSE(scroller->GetPanLocked());
        RenderFrames(20);
        // One point of tolerance, because the pull-back towards a bound can come to rest one point
        // away from it.
        EXPECT_LE(std::abs(along()), 1) << "back at the start";
        Remove(scroller);
    }
}

TEST_F(KSTileScrollerMotionTest, AMoveDuringAPanGoesNowhereAndThePositionFollowsThePan) {
    KSTileScroller* scroller = Horizontal(20);  // end bound -1700
    scroller->PanMaxToMin("EaseNone", 30);
    // The pan first jumps to its starting end, without waiting for a frame.
    EXPECT_EQ(HolderX(scroller), -1700);
    RenderFrames(1);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), static_cast<float>(HolderX(scroller)));
    EXPECT_GT(HolderX(scroller), -1700);
    FingerDown(150, 30);
    // Which tile lies at x 150 depends on how far the pan has come, so the touched one is found by
    // its log.
    RecordingTile* touched = nullptr;
    for (RecordingTile* tile : tiles)
        if (!tile->touches.empty()) touched = tile;
    ASSERT_NE(touched, nullptr);
    EXPECT_FALSE(scroller->HandleTouchMoveAtX(140, 30));
    FingerMove(100, 30);
    // The press reaches the tile even during the pan, but the move is swallowed: it neither drags
    // the content nor reaches the tile.
    EXPECT_EQ(touched->touches, (std::vector<std::string>{"down"}));
    FingerUp(100, 30);
    RenderFrames(31);
    EXPECT_EQ(HolderX(scroller), 0);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 0);
    EXPECT_FALSE(scroller->GetPageHolder()->getTweeningWidget());

    scroller->PanMinToMax("EaseNone", 30);
    EXPECT_EQ(HolderX(scroller), 0);
    RenderFrames(32);
    EXPECT_EQ(HolderX(scroller), -1700);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), -1700);

    // Page 2 ends at 900: its end is shown at the view's end, then the start.
    scroller->PanPageToMin("EaseNone", 30, 2);
    // Pages are three columns, 300 points, so pages 0 to 2 end at 900. Showing that end at the
    // view's right edge needs an origin of 300 - 900 = -600.
    EXPECT_EQ(HolderX(scroller), 300 - 900);
    RenderFrames(32);
    EXPECT_EQ(HolderX(scroller), 0);
}

TEST_F(KSTileScrollerMotionTest, PanningToTheLatestIconCentresItWhenThereIsRoom) {
    struct Case {
        int columnsBefore;  // columns added before the icon was recorded
        int start, end;     // holder origin when the pan starts and ends
    };
    // Both pans travel 150 points, half the view. For an icon at 1000 the end is 150 - 1000 =
    // -850. For 1900 the same sum is -1750, beyond the end bound of -1700, so the pan ends at 300
    // - 1900 = -1600 instead.
    const Case cases[] = {
        {10, -700, -850},    // recorded at 1000 of 2000: centred
        {19, -1450, -1600},  // at 1900: no room to centre, its end at the view's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columnsBefore);
        KSTileScroller* scroller = zbrtest::MakeTileScroller(kTileScrollerHorizontal, 300, 120);
        zbrtest::AddTileType(scroller, "Icon", {10, 60}, 100, 50);
        scroller->SetValidTouchArea(0, 0, 300, 120, nullptr, nullptr);
        Add(scroller);
        zbrtest::AddRecordingTiles(scroller, 2 * c.columnsBefore, "Icon");
        // The recorded place is the content length at the time of the call, so it has to come
        // after the first batch and before the second. The second batch brings the total to 20
        // columns in both cases.
        scroller->SetLatestIconPosForPan();
        EXPECT_EQ(scroller->GetLatestIconPosForPan(), c.columnsBefore * 100);
        zbrtest::AddRecordingTiles(scroller, 2 * (20 - c.columnsBefore), "Icon");
        scroller->PanToLatestIconPos("EaseInOutSine", 20);
        RenderFrames(1);
        EXPECT_LE(HolderX(scroller), c.start + 0);
        EXPECT_GT(HolderX(scroller), c.end);
        RenderFrames(21);
        EXPECT_EQ(HolderX(scroller), c.end);
        scroller->TweenCompleteHandle();
        EXPECT_EQ(HolderX(scroller), c.columnsBefore == 10 ? -850 : -1750);
        Remove(scroller);
    }
}

TEST_F(KSTileScrollerMotionTest, PanningToAnIconInTheFirstViewDoesNothing) {
    KSTileScroller* scroller = Horizontal(2);
    scroller->SetLatestIconPosForPan();  // 200, inside the first 300 points
    // These ten more columns make the list 1200 long. It could scroll, so the pan is refused
    // because of the recorded place and not because the content fits.
    zbrtest::AddRecordingTiles(scroller, 20, "Icon");
    scroller->PanToLatestIconPos("EaseInOutSine", 20);
    EXPECT_FALSE(scroller->GetPageHolder()->getTweeningWidget());
    EXPECT_EQ(HolderX(scroller), 0);
}

}  // namespace
