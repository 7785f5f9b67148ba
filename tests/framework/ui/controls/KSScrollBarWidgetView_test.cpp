// Scroll-bar widget over a tile scroller, in the engine's frame loop: the bar
// follows the progression (horizontal and vertical tracks), moves only when
// it changes, is disabled while the content fits, and dragging it eases the
// scroller to the dragged progression, clamped at the track's ends; a touch
// beside the bar starts no drag; a track listed before its bar still works.
#include "framework/ui/controls/KSScrollBarWidgetView.h"

#include "framework/ui/controls/KSScrollBarWidgetModel.h"
#include "framework/ui/controls/KSTileScroller.h"

#include "support/TileTestViews.h"
#include "support/UITestScene.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zbrtest::FingerDown;
using zbrtest::FingerMove;
using zbrtest::FingerUp;
using zbrtest::RenderFrames;
using zobrin::kButtonStateDisabled;
using zobrin::kButtonStateNormal;
using zobrin::KSScrollBarWidgetModel;
using zobrin::KSScrollBarWidgetView;
using zobrin::KSTileScroller;

// The horizontal track (widgets/ScrollBar_layout_widget) is centred on
// (60, 10) with 100 points of travel; the widget sits at (0, 200), so the
// bar's centre is at screen x 10 + 100 p, y 210.
constexpr int kBarY = 210;

// Each test puts a scroller and its scroll-bar view on the shared stage, then drives them by
// progression or by finger and checks both sides after rendered frames. Bar positions are read in
// the widget's own coordinates, while fingers are given in screen coordinates, 200 further down in
// y.
class KSScrollBarWidgetViewTest : public zbrtest::UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        SetHD(false);
        // The stage is started on top of the base scene, so TearDown undoes the two in reverse
        // order.
        stage = zbrtest::WidgetStage::Start();
    }
    void TearDown() override {
        zbrtest::WidgetStage::Stop();
        UITestScene::TearDown();
    }

    // `columns` columns of 100 points in a 300-wide view (1000 long for 10).
    KSTileScroller* Scroller(zobrin::TileScrollerType type, int columns) {
        // The view's length along the scroll axis sets the range the tests count on: ten columns
        // are 1000 long, leaving 1000 - 300 = 700 horizontally and 1000 - 150 = 850 vertically.
        KSTileScroller* scroller =
            zbrtest::MakeTileScroller(type, 300, type == zobrin::kTileScrollerVertical ? 150 : 120);
        zbrtest::AddTileType(scroller, "T", {0}, 100, 100);
        stage->Root()->AddWidget(scroller);
        stage->Root()->AddToInteractiveList(scroller);
        zbrtest::AddRecordingTiles(scroller, columns, "T");
        return scroller;
    }
    // Built the way owners build it: model, view, placement, touch list, child.
    KSScrollBarWidgetView* Bar(KSTileScroller* scroller, const std::string& layout) {
        auto* model = new KSScrollBarWidgetModel(scroller);
        model->AddLayout(layout, 1);
        auto* view = new KSScrollBarWidgetView("ScrollbarWidget");
        view->initWithModel(model);
        // The y of 200 is what separates the two coordinate systems: a bar centre of 150 in the
        // widget is touched at 350 on the screen.
        view->InitWithLayoutData(zobrin::layoutData{"ScrollBarWidget", "ScrollbarWidget", 0, 200, 0, 0});
        stage->Root()->AddToInteractiveList(view);
        stage->Root()->AddWidget(view);
        return view;
    }
    // The widget sits at x 0, so this value can be compared directly with a finger's x.
    static float BarX(KSScrollBarWidgetView* view) { return view->GetScrollBar()->GetCenterX(); }

    zbrtest::WidgetStage* stage = nullptr;
};

TEST_F(KSScrollBarWidgetViewTest, TheLayoutGivesTheBackgroundTheBarAndItsTravel) {
    KSScrollBarWidgetView* view =
        Bar(Scroller(zobrin::kTileScrollerHorizontal, 10), "widgets/ScrollBar_layout_widget");
    ASSERT_NE(view->GetScrollBar(), nullptr);
    EXPECT_EQ(view->GetLayoutObjectCount(), 2) << "background and bar; the track builds nothing";
    // A travel of 100 by 0 means that the bar moves along x alone; its y stays at 10 whatever the
    // progression.
    EXPECT_FLOAT_EQ(view->GetScrollBarArea().w, 100);
    EXPECT_FLOAT_EQ(view->GetScrollBarArea().h, 0);
    EXPECT_FLOAT_EQ(view->GetScrollBar()->GetTouchExtraOffsetX(), 25);
}

TEST_F(KSScrollBarWidgetViewTest, TheBarFollowsTheProgressionAlongItsTrack) {
    struct Case {
        const char* name;
        zobrin::TileScrollerType type;
        const char* layout;
        float progression;
        float centreX, centreY;
    };
    // Horizontally the centre is 10 + 100 p, so 0.5 gives 60. Vertically it is 150 - 100 p: y
    // grows upward along the track, and the start of the content is at the top, at 150.
    const Case cases[] = {
        {"left end", zobrin::kTileScrollerHorizontal, "widgets/ScrollBar_layout_widget", 0, 10, 10},
        {"middle", zobrin::kTileScrollerHorizontal, "widgets/ScrollBar_layout_widget", 0.5f, 60, 10},
        {"right end", zobrin::kTileScrollerHorizontal, "widgets/ScrollBar_layout_widget", 1, 110, 10},
        {"track before bar", zobrin::kTileScrollerHorizontal, "widgets/AreaFirstScrollBar_layout_widget", 1,
         110, 10},
        // The vertical track is centred on (10, 100) with 100 points of travel.
        {"top", zobrin::kTileScrollerVertical, "widgets/VerticalScrollBar_layout_widget", 0, 10, 150},
        {"bottom", zobrin::kTileScrollerVertical, "widgets/VerticalScrollBar_layout_widget", 1, 10, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KSTileScroller* scroller = Scroller(c.type, 10);
        KSScrollBarWidgetView* view = Bar(scroller, c.layout);
        scroller->SetScrollProgression(c.progression, false);
        // The bar is placed during a frame, so one has to pass before its centre can be read.
        RenderFrames(1);
        EXPECT_FLOAT_EQ(view->GetScrollBar()->GetCenterX(), c.centreX);
        EXPECT_FLOAT_EQ(view->GetScrollBar()->GetCenterY(), c.centreY);
        EXPECT_EQ(view->GetScrollBar()->getCurrentState(), kButtonStateNormal);
        // Both are taken off the stage so that the next case's pair is alone there.
        stage->Root()->RemoveWidget(view);
        stage->Root()->RemoveWidget(scroller);
    }
}

TEST_F(KSScrollBarWidgetViewTest, TheBarMovesOnlyWhenTheProgressionChanges) {
    KSTileScroller* scroller = Scroller(zobrin::kTileScrollerHorizontal, 10);
    KSScrollBarWidgetView* view = Bar(scroller, "widgets/ScrollBar_layout_widget");
    RenderFrames(1);
    EXPECT_FLOAT_EQ(BarX(view), 10);
    // 33 fits no progression used here. If the bar were placed anew in each frame, it would jump
    // back to 10 within the three frames that follow.
    view->GetScrollBar()->SetCenterX(33);
    RenderFrames(3);
    EXPECT_FLOAT_EQ(BarX(view), 33);
    scroller->SetScrollProgression(0.5f, false);
    RenderFrames(1);
    EXPECT_FLOAT_EQ(BarX(view), 60);
}

TEST_F(KSScrollBarWidgetViewTest, TheBarIsDisabledWhileTheContentFits) {
    // Two columns are 200 long in a 300-wide view, which leaves nothing to scroll.
    KSTileScroller* scroller = Scroller(zobrin::kTileScrollerHorizontal, 2);
    KSScrollBarWidgetView* view = Bar(scroller, "widgets/ScrollBar_layout_widget");
    RenderFrames(1);
    EXPECT_EQ(view->GetScrollBar()->getCurrentState(), kButtonStateDisabled);
    // The finger lands on the bar's centre, so only the disabled state can keep the drag from
    // starting.
    FingerDown(10, kBarY);
    EXPECT_FALSE(view->GetScrollBar()->IsDragging());
    FingerUp(10, kBarY);

    // Moved away first, so that the final check proves the bar is placed again for progression 0
    // once there is something to scroll, and not just left where it was.
    view->GetScrollBar()->SetCenterX(70);
    zbrtest::AddRecordingTiles(scroller, 8, "T");
    RenderFrames(1);
    EXPECT_EQ(view->GetScrollBar()->getCurrentState(), kButtonStateNormal);
    EXPECT_FLOAT_EQ(BarX(view), 10);
}

TEST_F(KSScrollBarWidgetViewTest, DraggingTheBarEasesTheScrollerThereAndStopsAtTheTrackEnds) {
    KSTileScroller* scroller = Scroller(zobrin::kTileScrollerHorizontal, 10);  // range 700
    KSScrollBarWidgetView* view = Bar(scroller, "widgets/ScrollBar_layout_widget");
    RenderFrames(1);
    FingerDown(10, kBarY);
    ASSERT_TRUE(view->GetScrollBar()->IsDragging());
    // (60 - 10) / 100 is progression 0.5, half of the 700 range, hence -350. The bar follows the
    // finger at once, but the scroller is still on its way, which is why the progression is
    // pending.
    FingerMove(60, kBarY);
    EXPECT_FLOAT_EQ(BarX(view), 60);
    EXPECT_TRUE(scroller->GetProgressionPending());
    RenderFrames(20);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), -350);

    // Past the right end: progression 1, the bar stays on the track.
    FingerMove(200, kBarY);
    // A move past the track does not place the bar itself. It stays at 60 until the scroller's
    // progression carries it to 110 in the frames below.
    EXPECT_FLOAT_EQ(BarX(view), 60);
    RenderFrames(20);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), -700);
    EXPECT_FLOAT_EQ(BarX(view), 110);

    // (-40 - 10) / 100 would be -0.5 and is clamped to 0. The finger is also 30 off the bar in y,
    // yet the drag goes on until the finger is lifted.
    FingerMove(-40, kBarY + 30);
    RenderFrames(20);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 0) << "past the left end, even off the bar";
    FingerUp(-40, kBarY + 30);
    EXPECT_FALSE(view->GetScrollBar()->IsDragging());
}

TEST_F(KSScrollBarWidgetViewTest, DraggingAVerticalBarDownScrollsTowardTheEnd) {
    KSTileScroller* scroller = Scroller(zobrin::kTileScrollerVertical, 10);  // 1000 in 150: range 850
    KSScrollBarWidgetView* view = Bar(scroller, "widgets/VerticalScrollBar_layout_widget");
    RenderFrames(1);
    FingerDown(10, 200 + 150);
    ASSERT_TRUE(view->GetScrollBar()->IsDragging());
    // (150 - 75) / 100 is progression 0.75, so the scroller goes to 637.5. Vertical positions grow
    // toward the end, where horizontal ones fall.
    FingerMove(10, 200 + 75);
    EXPECT_FLOAT_EQ(view->GetScrollBar()->GetCenterY(), 75);
    RenderFrames(20);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 0.75f * 850);
    FingerUp(10, 200 + 75);
}

TEST_F(KSScrollBarWidgetViewTest, ATouchBesideTheBarStartsNoDrag) {
    KSTileScroller* scroller = Scroller(zobrin::kTileScrollerHorizontal, 10);
    KSScrollBarWidgetView* view = Bar(scroller, "widgets/ScrollBar_layout_widget");
    RenderFrames(1);
    // The bar spans x 0 to 20 and its margin 25 more.
    FingerDown(47, kBarY);
    // The bar's right edge at 20 plus the margin of 25 makes 45 the last x that counts: 47 misses
    // and 43 hits.
    EXPECT_FALSE(view->GetScrollBar()->IsDragging());
    // A finger that went down beside the bar must not pick it up by moving later.
    FingerMove(90, kBarY);
    FingerUp(90, kBarY);
    EXPECT_FALSE(scroller->GetProgressionPending());
    EXPECT_FLOAT_EQ(BarX(view), 10);
    // Inside the margin it does.
    FingerDown(43, kBarY);
    EXPECT_TRUE(view->GetScrollBar()->IsDragging());
    FingerUp(43, kBarY);
}

}  // namespace
