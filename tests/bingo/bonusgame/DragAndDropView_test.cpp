// The bonus game's drag layer: the drag object's touch rules (offset, shown
// only while moving, the release reported, nothing while touch is off), one
// current object at a time, and dropped objects freed once the frame's touch
// is over.
#include "bingo/bonusgame/DragAndDropView.h"

#include "engine/AutoreleasePool.h"
#include "engine/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lvb::DragAndDropObject;
using lvb::DragAndDropView;

class ReleaseLog : public lvb::DragAndDropDelegate {
public:
    void TouchEnd() override { ++ends; }
    int ends = 0;
};

struct TouchCase {
    const char* name;
    bool touchEnabled;
    std::string touches;  // b, m, e in order
    bool shownAfter;
    int ends;
};

TEST(DragAndDropViewTest, TheCopyFollowsTheFingerShowsOnlyWhileMovingAndReportsTheRelease) {
    const TouchCase cases[] = {
        {"begin only", true, "b", false, 0},
        {"begin and move", true, "bm", true, 0},
        {"a whole drag", true, "bme", false, 1},
        {"a tap without a move still reports the release", true, "be", false, 1},
        {"touch off ignores every kind", false, "bme", false, 0},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = new DragAndDropView("DraggableView");
        ReleaseLog log;
        view->SetDADDelegate(&log);
        auto* object = new DragAndDropObject("ignored");
        EXPECT_FALSE(object->IsVisible()) << "starts hidden";
        view->SetCurrentDODObject(object);
        if (!c.touchEnabled) view->SetDODObjectVisibility(false);
        int x = 100;
        for (char kind : c.touches) {
            // None of them is consumed: the touch goes on to the picture below.
            bool consumed = false;
            if (kind == 'b') consumed = view->HandleTouchAtX(x, 80);
            if (kind == 'm') consumed = view->HandleTouchMoveAtX(x, 80);
            if (kind == 'e') consumed = view->HandleTouchEndAtX(x, 80);
            EXPECT_FALSE(consumed);
            x += 10;
        }
        EXPECT_EQ(object->IsVisible(), c.shownAfter);
        EXPECT_EQ(log.ends, c.ends);
        if (c.touchEnabled) {
            EXPECT_EQ(object->GetX(), static_cast<float>(x - 10 - 30));
            EXPECT_EQ(object->GetY(), 80.0f - 15);
        }
        view->Destroy();
        engine::AutoreleasePool::shared().drain();
    }
}

TEST(DragAndDropViewTest, ANewCurrentObjectReplacesTheOldOneOnBothListsAndDroppedOnesAreFreed) {
    auto* view = new DragAndDropView("DraggableView");
    auto* first = new DragAndDropObject("a");
    first->retain();  // the test's own, to see the view let go of it
    view->SetCurrentDODObject(first);
    EXPECT_TRUE(view->IsDODObjectAvailable());
    EXPECT_EQ(view->getNumberOfChildren(), 1);
    auto* second = new DragAndDropObject("b");
    view->SetCurrentDODObject(second);
    EXPECT_EQ(view->GetCurrentDODObject(), second);
    EXPECT_EQ(view->getChildren(), std::vector<zobrin::ZBRDrawable*>{second});
    EXPECT_EQ(view->GetZBRInteractionHandler()->GetInteractionList(),
              std::vector<zobrin::ZBRTouchable*>{second});
    // The dropped object goes with the frame, not during the touch that dropped it.
    EXPECT_EQ(first->retainCount(), 2u);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(first->retainCount(), 1u);
    first->release();

    view->ClearView();
    EXPECT_FALSE(view->IsDODObjectAvailable());
    EXPECT_EQ(view->getNumberOfChildren(), 0);
    view->ClearView();  // empty: nothing happens
    view->Destroy();
    engine::AutoreleasePool::shared().drain();
}

TEST(DragAndDropViewTest, AReleaseThatClearsTheViewFromItsOwnTouchEndIsSafe) {
    // The popup clears the view while the object's own touch end is running.
    struct Clearing : lvb::DragAndDropDelegate {
        void TouchEnd() override { view->ClearView(); }
        DragAndDropView* view = nullptr;
    } clearing;
    auto* view = new DragAndDropView("DraggableView");
    clearing.view = view;
    view->SetDADDelegate(&clearing);
    view->SetCurrentDODObject(new DragAndDropObject("a"));
    view->HandleTouchMoveAtX(50, 50);
    EXPECT_FALSE(view->HandleTouchEndAtX(50, 50));
    EXPECT_FALSE(view->IsDODObjectAvailable());
    engine::AutoreleasePool::shared().drain();
    view->Destroy();
}

}  // namespace
