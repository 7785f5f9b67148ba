// The scroller widget: page steps forward and back with wrap-around at both
// ends, steps refused at the ends without it, while a step runs, with one
// page, and in the wrong behaviour; the automatic timer's back-and-forth;
// jumps; swipes long and short; the behaviour switches; the clipping in
// screen coordinates; and the pages destroyed with the scroller.
#include "framework/ui/widgets/ScrollerWidget.h"

#include "engine/LogCapture.h"
#include "framework/display/GLUtils.h"
#include "framework/display/Tweener.h"

#include "support/DisplayTestScene.h"
#include "support/WidgetTestViews.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zobrin::KSWidgetView;
using zobrin::ScrollerWidget;

// A view with no content that counts its own destruction in a counter it borrows. The counter must
// outlive the page; null turns counting off.
class Page : public KSWidgetView {
public:
    Page(const std::string& id, int* destroyed) : KSWidgetView(id), m_destroyed(destroyed) {}
    ~Page() override {
        if (m_destroyed) ++*m_destroyed;
    }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

private:
    int* m_destroyed;
};

// Records the clipping rectangle it is drawn under.
class ClipProbe final : public zobrin::ZBRDrawable {
public:
    // The clipping state has to be copied during the draw, because the scroller takes its
    // rectangle off again before its own Draw returns.
    void Draw() override {
        ++draws;
        clip = zobrin::GLUtils::GetCurrentClippingRect();
        depth = zobrin::GLUtils::GetClipCounter();
    }
    // Left empty because the probe lives on the test's stack and must not be deleted by a parent.
    void Destroy() override {}
    int draws = 0;
    int depth = 0;
    engine::Rect clip;
};

class ScrollerWidgetTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        SetHD(false);
        // The tweens are shared by the whole process, so one left running would be advanced by
        // another test's frames. They are cleared here and again in TearDown.
        zobrin::Tweener::RemoveAllTweens();
        scroller = new ScrollerWidget("Strip");
        // This size is also the length of a step: 300 along x, or 100 along y when the scroller is
        // vertical.
        scroller->SetClippingRect(engine::Rect{{0, 0}, {300, 100}});
    }
    void TearDown() override {
        scroller->Destroy();
        zobrin::Tweener::RemoveAllTweens();
        DisplayTestScene::TearDown();
    }
    // Pages one page size apart along the axis, as owners place them.
    void AddPages(int count, bool vertical = false) {
        // Three horizontal pages stand at 0, 300 and 600, so page 0 fills the clipping rectangle
        // and the others wait to its right.
        for (int i = 0; i < count; ++i) {
            auto* page = new Page("Page" + std::to_string(i), &destroyed);
            scroller->AddScrollerObject(page);
            if (vertical)
                page->SetOrigin(0, 100 * i);
            else
                page->SetOrigin(300 * i, 0);
        }
    }
    // The page behaviour also stops the automatic timer, so only the steps a test asks for move
    // the pages.
    void PageBehaviour(bool infinite) {
        scroller->SetScrollerBehaviour(zobrin::kScrollerPageScroll);
        scroller->setInfiniteScrollingActive(infinite);
    }
    // One frame of the game loop: tweens first, then the draw, so what is drawn already has the
    // new positions.
    void Frame() {
        zobrin::Tweener::UpdateTweens();
        scroller->Draw();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // A step and the 30 frames of its tween, plus the frame that ends it.
    bool Step(bool forward) {
        // The result tells whether the request was accepted. The frames run either way, so a
        // refused step that moved something would still show.
        bool moved = forward ? scroller->ScrollToNextPage() : scroller->ScrollToPrevPage();
        Frames(31);
        return moved;
    }
    // Listed by page index, not from left to right: after a wrap, page 0 can be at 0 while page 1
    // is at -600.
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (KSWidgetView* page : scroller->GetScrollerObjects()) xs.push_back(page->GetOrigin().x);
        return xs;
    }

    // Destroyed in TearDown, so a test that destroys it early has to put another in its place.
    ScrollerWidget* scroller = nullptr;
    int destroyed = 0;
};

TEST_F(ScrollerWidgetTest, StepsForwardAndBackByOnePageWidthOverThirtyFrames) {
    AddPages(3);
    PageBehaviour(false);
    ASSERT_TRUE(scroller->ScrollToNextPage());
    // The index changes when the step is accepted, not when it ends; the pages are still moving.
    EXPECT_EQ(scroller->getScrollPageIndex(), 1);
    EXPECT_TRUE(scroller->IsScrolling());
    Frames(15);
    EXPECT_NEAR(Xs()[1], 150, 1.0f) << "EaseNone: half way after half the frames";
    // 15 + 16 makes the 31 frames a step takes, after which every page is exactly one width
    // further left.
    Frames(16);
    EXPECT_FALSE(scroller->IsScrolling());
    EXPECT_EQ(Xs(), (std::vector<float>{-300, 0, 300}));
    ASSERT_TRUE(Step(false));
    EXPECT_EQ(scroller->getScrollPageIndex(), 0);
    EXPECT_EQ(Xs(), (std::vector<float>{0, 300, 600}));
}

TEST_F(ScrollerWidgetTest, ForwardFromTheLastPageWrapsToTheFirst) {
    AddPages(3);
    PageBehaviour(true);
    ASSERT_TRUE(Step(true));
    ASSERT_TRUE(Step(true));
    ASSERT_EQ(scroller->getScrollPageIndex(), 2);
    ASSERT_EQ(Xs(), (std::vector<float>{-600, -300, 0}));

    // Page 0 stands at -600 and is first put at 300, right of page 2. All three then move by -300,
    // which gives 0, -600 and -300.
    ASSERT_TRUE(scroller->ScrollToNextPage());
    EXPECT_EQ(scroller->getScrollPageIndex(), 0);
    Frames(31);
    // The first page came in from one width past the third.
    EXPECT_EQ(Xs(), (std::vector<float>{0, -600, -300}));
}

TEST_F(ScrollerWidgetTest, BackFromTheFirstPageWrapsToTheLast) {
    AddPages(3);
    PageBehaviour(true);
    ASSERT_TRUE(scroller->ScrollToPrevPage());
    EXPECT_EQ(scroller->getScrollPageIndex(), 2);
    // Checked before any frame runs: page 2 jumps from 600 to -300 as the step is accepted. The
    // move by +300 then ends at 300, 600 and 0.
    EXPECT_EQ(Xs()[2], -300) << "the third page waits one width before the first";
    Frames(31);
    EXPECT_EQ(Xs(), (std::vector<float>{300, 600, 0}));
    // And on round: back again shows page 1 from the left.
    ASSERT_TRUE(Step(false));
    EXPECT_EQ(scroller->getScrollPageIndex(), 1);
    // Page 1 rested at 600, on the wrong side for a step back, so it too had to be put before the
    // shown page first.
    EXPECT_EQ(Xs()[1], 0);
}

TEST_F(ScrollerWidgetTest, KeepsWrappingForwardRoundAndRound) {
    AddPages(3);
    PageBehaviour(true);
    // Seven steps cross the wrap twice, at steps 3 and 6, so a drift in the positions after the
    // first round would show up.
    for (int step = 1; step <= 7; ++step) {
        ASSERT_TRUE(Step(true)) << step;
        int shown = step % 3;
        EXPECT_EQ(scroller->getScrollPageIndex(), shown) << step;
        EXPECT_EQ(Xs()[shown], 0) << "the shown page rests at 0 after step " << step;
    }
}

TEST_F(ScrollerWidgetTest, StepsAreRefusedAtTheEndsWithoutWrapAndWithOnePage) {
    struct Case {
        const char* what;
        int pages;
        bool infinite;
        int startIndex;
        bool forward;
    };
    const Case cases[] = {
        {"back at the first page", 3, false, 0, false},
        {"forward at the last page", 3, false, 2, true},
        {"one page, infinite, forward", 1, true, 0, true},
        {"one page, infinite, back", 1, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the pages of the earlier cases would add up, and the one-page cases would
        // have more than one.
        scroller->RemoveAllChildrens();
        AddPages(c.pages);
        PageBehaviour(c.infinite);
        scroller->setScrollPageIndex(c.startIndex);
        // Read after the start index is set, so only what the refused step does is compared.
        const std::vector<float> before = Xs();
        EXPECT_FALSE(c.forward ? scroller->ScrollToNextPage() : scroller->ScrollToPrevPage());
        Frames(31);
        EXPECT_EQ(Xs(), before);
        EXPECT_EQ(scroller->getScrollPageIndex(), c.startIndex);
        EXPECT_FALSE(scroller->IsScrolling());
    }
}

TEST_F(ScrollerWidgetTest, NoStepWhileOneRunsOrWithoutPages) {
    PageBehaviour(true);
    // The wrap is on, so an empty scroller must be refused for having no pages, not for being at
    // an end.
    EXPECT_FALSE(scroller->ScrollToNextPage()) << "no pages";
    AddPages(3);
    ASSERT_TRUE(scroller->ScrollToNextPage());
    Frames(10);
    EXPECT_FALSE(scroller->ScrollToNextPage());
    EXPECT_FALSE(scroller->ScrollToPrevPage());
    EXPECT_FALSE(scroller->SetPageTo(0));
    // With the 10 frames above this completes the 31 of the first step. The index is still 1
    // afterwards, so the refused requests were not queued.
    Frames(21);
    EXPECT_EQ(scroller->getScrollPageIndex(), 1);
    EXPECT_TRUE(scroller->ScrollToNextPage()) << "the first step has ended";
}

TEST_F(ScrollerWidgetTest, PagingRequestsNeedThePageBehaviour) {
    AddPages(3);
    for (int behaviour : {zobrin::kScrollerAutoScroll, zobrin::kScrollerSwipeScroll}) {
        scroller->SetScrollerBehaviour(behaviour);
        // Starts after the switch of behaviour, so only the three refused requests are counted,
        // one line each.
        engine::hosttest::LogCapture log;
        EXPECT_FALSE(scroller->ScrollToNextPage());
        EXPECT_FALSE(scroller->ScrollToPrevPage());
        EXPECT_FALSE(scroller->SetPageTo(1));
        EXPECT_EQ(log.lines().size(), 3u);
        EXPECT_TRUE(log.contains(ScrollerWidget::kWrongBehaviourLog));
        EXPECT_EQ(scroller->getScrollPageIndex(), 0);
    }
}

TEST_F(ScrollerWidgetTest, VerticalStepsMoveAlongYByThePageHeight) {
    scroller->setScrollerType(zobrin::kScrollerVertical);
    AddPages(2, true);
    PageBehaviour(true);
    ASSERT_TRUE(scroller->ScrollToNextPage());
    // Page 1 travels from 100 to 0. Even speed would put it at 50 by now; EaseInSine has covered
    // only 1 - cos(45°), about 0.29, which leaves it near 71.
    Frames(15);
    EXPECT_LT(scroller->GetScrollerObjects()[1]->GetOrigin().y, 90) << "EaseInSine starts slowly";
    EXPECT_GT(scroller->GetScrollerObjects()[1]->GetOrigin().y, 50);
    Frames(16);
    EXPECT_EQ(scroller->GetScrollerObjects()[0]->GetOrigin().y, -100);
    EXPECT_EQ(scroller->GetScrollerObjects()[1]->GetOrigin().y, 0);
    EXPECT_EQ(scroller->GetScrollerObjects()[1]->GetOrigin().x, 0);
}

TEST_F(ScrollerWidgetTest, TheTimerPagesBackAndForthBetweenTheEnds) {
    AddPages(3);  // behaviour 20 by default, no wrap
    EXPECT_EQ(scroller->GetScrollerBehaviour(), zobrin::kScrollerAutoScroll);
    // The sign gives the direction, and negative pages back. At page 0 without wrap the first
    // automatic step is therefore refused, and the refusal turns the direction round.
    EXPECT_EQ(scroller->GetAutoScrollStep(), -10);
    std::vector<int> indexAt;
    for (int frame = 1; frame <= 600; ++frame) {
        Frame();
        // The timer fires every 120 frames and the index changes at once, so the sample already
        // shows the step begun in that frame. Its tween is over long before the next one.
        if (frame % 120 == 0) indexAt.push_back(scroller->getScrollPageIndex());
        if (frame == 120) {
            EXPECT_FALSE(scroller->IsScrolling()) << "the step back was refused";
        }
    }
    // 120: refused, turns forward; 240: 1; 360: 2; 480: refused, turns back; 600: 1.
    EXPECT_EQ(indexAt, (std::vector<int>{0, 1, 2, 2, 1}));
    EXPECT_EQ(scroller->GetAutoScrollStep(), -10);
}

TEST_F(ScrollerWidgetTest, TheTimerWrapsWithInfiniteScrolling) {
    AddPages(3);
    scroller->setInfiniteScrollingActive(true);
    Frames(120);
    EXPECT_EQ(scroller->getScrollPageIndex(), 2) << "the first automatic step goes back and wraps";
    Frames(120);
    // With the wrap no step is refused, so the direction never turns: 0, then 2, then 1.
    EXPECT_EQ(scroller->getScrollPageIndex(), 1);
}

TEST_F(ScrollerWidgetTest, BehaviourSwitchesAndTheTimer) {
    EXPECT_EQ(scroller->GetAutoScrollCountdown(), 120);
    scroller->SetScrollerBehaviour(zobrin::kScrollerPageScroll);
    EXPECT_EQ(scroller->GetAutoScrollCountdown(), 0);
    scroller->SetScrollerBehaviour(zobrin::kScrollerSwipeScroll);
    EXPECT_EQ(scroller->GetScrollerBehaviour(), zobrin::kScrollerSwipeScroll);
    EXPECT_EQ(scroller->GetAutoScrollCountdown(), 0) << "swipes leave the timer as it was";
    // An unknown behaviour is ignored and the one before it stays.
    scroller->SetScrollerBehaviour(99);
    EXPECT_EQ(scroller->GetScrollerBehaviour(), zobrin::kScrollerSwipeScroll);
    scroller->SetScrollerBehaviour(zobrin::kScrollerAutoScroll);
    // The timer stood at 0, so this switch starts it at its full length.
    EXPECT_EQ(scroller->GetAutoScrollCountdown(), 120);
    Frames(5);
    scroller->SetScrollerBehaviour(zobrin::kScrollerAutoScroll);
    EXPECT_EQ(scroller->GetAutoScrollCountdown(), 115) << "a running timer is not restarted";
}

TEST_F(ScrollerWidgetTest, JumpsStraightToAPage) {
    AddPages(3);
    PageBehaviour(false);
    // Valid indexes for three pages are 0 to 2; anything else is refused without a move.
    EXPECT_FALSE(scroller->SetPageTo(3));
    EXPECT_FALSE(scroller->SetPageTo(-1));
    ASSERT_TRUE(scroller->SetPageTo(2));
    EXPECT_EQ(scroller->getScrollPageIndex(), 2);
    // A jump over two pages moves them by 600 in the same 31 frames a single step takes.
    Frames(31);
    EXPECT_EQ(Xs(), (std::vector<float>{-600, -300, 0}));
    // True means the page is now the current one, not that a movement has begun.
    ASSERT_TRUE(scroller->SetPageTo(2));
    EXPECT_FALSE(scroller->IsScrolling()) << "already there: nothing moves";
    ASSERT_TRUE(scroller->SetPageTo(0));
    Frames(31);
    EXPECT_EQ(Xs(), (std::vector<float>{0, 300, 600}));
}

TEST_F(ScrollerWidgetTest, SwipesPageByTheirDirectionAndShortOnesDoNot) {
    AddPages(3);
    scroller->SetScrollerBehaviour(zobrin::kScrollerSwipeScroll);
    scroller->setInfiniteScrollingActive(true);
    zbrtest::RecordingTouchable touchable;
    // The scroller's list only borrows this object from the stack, so it is taken out again at the
    // end of the test.
    zbrtest::RecordingTouchable* list = &touchable;
    scroller->AddToInteractiveList(list);

    struct Case {
        const char* what;
        int fromX, toX;
        int expectedIndex;
    };
    // Each row starts from the page the row before it left: 0 to 1, back to 0, then 0 again. The
    // swipes are 150, 150 and 5 long.
    const Case cases[] = {
        {"to the left: forward", 250, 100, 1},
        {"to the right: back", 100, 250, 0},
        {"shorter than 10: nothing", 150, 145, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->touches.clear();
        scroller->HandleTouchAtX(c.fromX, 50);
        EXPECT_TRUE(scroller->HandleTouchMoveAtX((c.fromX + c.toX) / 2, 50));
        EXPECT_TRUE(scroller->HandleTouchMoveAtX(c.toX, 50));
        scroller->HandleTouchEndAtX(c.toX, 50);
        // Lets the step finish; a step still running would make the scroller refuse the next row's
        // swipe.
        Frames(31);
        EXPECT_EQ(scroller->getScrollPageIndex(), c.expectedIndex);
        // Once a touch has moved, the scroller keeps the moves and the release to itself, so a
        // swipe does not end as a tap on a page's button.
        ASSERT_EQ(list->touches.size(), 1u) << "only the touch-down reaches the list";
        EXPECT_EQ(list->touches[0].kind, "down");
    }
    // A tap without moves reaches the list whole.
    list->touches.clear();
    scroller->HandleTouchAtX(40, 40);
    scroller->HandleTouchEndAtX(40, 40);
    ASSERT_EQ(list->touches.size(), 2u);
    EXPECT_EQ(list->touches[1].kind, "up");
    EXPECT_EQ(scroller->getScrollPageIndex(), 0);
    scroller->RemoveFromInteractiveList(list);
}

TEST_F(ScrollerWidgetTest, DrawsInsideTheClippingRectangleInScreenCoordinates) {
    ClipProbe probe;
    scroller->addDisplayChild(&probe);
    scroller->SetOrigin(100, 50);
    scroller->SetWorldOrigin(20, 10);
    scroller->SetClippingRect(engine::Rect{{5, 6}, {300, 100}});
    // This replaces the rectangle's own origin of (5, 6) instead of adding to it. The clip then
    // lies at x = 100 + 20 + 10 = 130 and y = 50 + 10 + 20 = 80, with the size unchanged.
    scroller->UpdateClippingRectOrigin(10, 20);
    const int depthBefore = zobrin::GLUtils::GetClipCounter();
    scroller->Draw();
    ASSERT_EQ(probe.draws, 1);
    EXPECT_EQ(probe.depth, depthBefore + 1);
    EXPECT_FLOAT_EQ(probe.clip.origin.x, 130);
    EXPECT_FLOAT_EQ(probe.clip.origin.y, 80);
    EXPECT_FLOAT_EQ(probe.clip.size.width, 300);
    EXPECT_FLOAT_EQ(probe.clip.size.height, 100);
    // The draw must leave the clip depth as it found it, or whatever is drawn next would be cut
    // off too.
    EXPECT_EQ(zobrin::GLUtils::GetClipCounter(), depthBefore);
    // The probe is about to leave the stack, so the scroller must let go of it before TearDown
    // destroys the scroller.
    scroller->removeDisplayChild(&probe);
}

TEST_F(ScrollerWidgetTest, PagesAreChildWidgetsDestroyedWithTheScroller) {
    AddPages(2);
    auto* inserted = new Page("Inserted", &destroyed);
    scroller->AddScrollerObject(inserted, 1);
    auto* appended = new Page("Appended", &destroyed);
    // Index 7 lies past the end of three pages, so the page goes last, at index 3.
    scroller->AddScrollerObject(appended, 7);
    ASSERT_EQ(scroller->NumberOfChildren(), 4);
    EXPECT_EQ(scroller->GetScrollerObjects()[1], inserted);
    EXPECT_EQ(scroller->GetScrollerObjects()[3], appended);
    EXPECT_EQ(scroller->GetWidget("Inserted"), inserted);
    scroller->Destroy();
    // The two first pages, the inserted one and the appended one.
    EXPECT_EQ(destroyed, 4);
    // TearDown destroys whatever scroller points to, so it needs a live one.
    scroller = new ScrollerWidget("Strip");
}

}  // namespace
