/*
 * Shows a row or column of pages through a clipping rectangle and moves them one page at a time.
 * Page calls, finished swipes and the auto-scroll countdown all end in PaneScrolling, which tweens
 * every page by the same offset and updates the page index. SetPageTo does the same for jumps over
 * several pages. The scrolling flag refuses a new move while one runs, and Draw lowers it once no
 * page is tweening, so the widget must be drawn for further moves to be accepted.
 */
#include "framework/ui/widgets/ScrollerWidget.h"

#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"
#include "framework/display/TweenObject.h"

#include <cstdlib>

namespace zobrin {

// The rectangle starts as the whole design area. Its size is also the length of a page step, so
// pages have to be spaced by that size.
ScrollerWidget::ScrollerWidget(const std::string& widgetId) : KSWidgetView(widgetId) {
    EngineUtils* utils = EngineUtils::GetInstance();
    clippingRect = engine::Rect{
        {0, 0}, {static_cast<float>(utils->designWidth), static_cast<float>(utils->designHeight)}};
}

void ScrollerWidget::UpdateClippingRectOrigin(float x, float y) {
    clippingRect.origin = engine::Point{x, y};
}

// Draw looks at the countdown, not at the behaviour, so the countdown is what starts and stops
// automatic steps. Choosing auto-scroll again keeps a running countdown instead of restarting it;
// unknown values change nothing.
void ScrollerWidget::SetScrollerBehaviour(int32_t value) {
    switch (value) {
        case kScrollerAutoScroll:
            behaviour = kScrollerAutoScroll;
            if (autoScrollCountdown == 0) autoScrollCountdown = kAutoScrollInterval;
            break;
        case kScrollerSwipeScroll:
            behaviour = kScrollerSwipeScroll;
            break;
        case kScrollerPageScroll:
            behaviour = kScrollerPageScroll;
            autoScrollCountdown = 0;
            break;
        default:
            break;
    }
}

void ScrollerWidget::AddScrollerObject(KSWidgetView* view) {
    if (!view) return;
    objects.push_back(view);
    AddWidget(view);
}

void ScrollerWidget::AddScrollerObject(KSWidgetView* view, int index) {
    if (!view) return;
    // An index equal to the size is valid and appends: with 3 pages, 3 goes last without a log
    // line, while 4 or -1 is logged and then appended.
    if (index < 0 || static_cast<size_t>(index) > objects.size()) {
        engine::log("[ScrollerWidget] page index %d out of range, appended", index);
        index = static_cast<int>(objects.size());
    }
    objects.insert(objects.begin() + index, view);
    AddWidget(view);
}

bool ScrollerWidget::ScrollToNextPage() {
    if (behaviour != kScrollerPageScroll) {
        engine::log("%s", kWrongBehaviourLog);
        return false;
    }
    // The smallest distance that PaneScrolling accepts is enough, since only its sign picks the
    // direction and the step is a full page anyway.
    return PaneScrolling(scrollerType, kMinimumDistance);
}

bool ScrollerWidget::ScrollToPrevPage() {
    if (behaviour != kScrollerPageScroll) {
        engine::log("%s", kWrongBehaviourLog);
        return false;
    }
    return PaneScrolling(scrollerType, -kMinimumDistance);
}

int32_t ScrollerWidget::PageSize(int32_t type) const {
    return static_cast<int32_t>(type == kScrollerVertical ? clippingRect.size.height
                                                          : clippingRect.size.width);
}

// Each page starts from its own current origin and gets the same offset, which keeps the spacing
// between pages. Starting this in the middle of a tween would take half-way positions as the base,
// so callers check the scrolling flag first.
void ScrollerWidget::TweenAllPagesBy(int32_t type, float offset, const std::string& easing) {
    for (KSWidgetView* page : objects) {
        const engine::Point from = page->GetOrigin();
        engine::Point to = from;
        if (type == kScrollerVertical)
            to.y += offset;
        else
            to.x += offset;
        page->TweenWidgetViewTo(easing, kPageTweenFrames, from, to);
    }
}

// Moves one page forward for a positive distance, back for a negative one, and returns whether a
// move began. A distance of 0 means "take it from the last swipe". With pages 320 wide, an
// accepted distance of 50 or 300 shifts them all by -320.
bool ScrollerWidget::PaneScrolling(int32_t type, int32_t distance) {
    if (objects.empty() || scrolling) return false;
    const int32_t pageSize = PageSize(type);
    if (distance == 0) {
        distance = static_cast<int32_t>(type == kScrollerVertical ? touchStartPoint.y - lastTouchPoint.y
                                                                  : touchStartPoint.x - lastTouchPoint.x);
    }
    if (std::abs(distance) < kMinimumDistance) return false;
    // Wrapping needs a second page: a lone page would be both the one leaving and the one brought
    // in.
    const bool wraps = infiniteScrollingActive && objects.size() >= 2;
    const std::string easing = type == kScrollerVertical ? zobrin::kTweenEaseInSine : zobrin::kTweenEaseNone;
    // The circular step comes before the tween, because it places the incoming page from which the
    // tween then starts. Without wrapping, the first page refuses to go back, and the flag is
    // still unset at that point.
    if (distance < 0) {
        if (wraps)
            EnableCircularScrolling(-1);
        else if (scrollPageIndex == 0)
            return false;
        scrolling = true;
        TweenAllPagesBy(type, static_cast<float>(pageSize), easing);
        --scrollPageIndex;
    } else {
        if (wraps)
            EnableCircularScrolling(1);
        else if (scrollPageIndex >= NumberOfChildren() - 1)
            return false;
        scrolling = true;
        TweenAllPagesBy(type, -static_cast<float>(pageSize), easing);
        ++scrollPageIndex;
    }
    return true;
}

// Puts the neighbouring page beside the current one and leaves the index one short of its target,
// for PaneScrolling to step onto. With 4 pages, going forward from 3 sets the index to -1 and
// places page 0; the caller's increment then gives 0. Going back from 0 sets it to 4, places page
// 3, and the decrement gives 3.
void ScrollerWidget::EnableCircularScrolling(int32_t direction) {
    if (scrollerType != kScrollerHorizontal && scrollerType != kScrollerVertical) return;
    if (direction != 1 && direction != -1) return;
    const int count = NumberOfChildren();
    if (count == 0) return;
    // The current page's origin, read before the index wraps.
    engine::Point o;
    if (scrollPageIndex >= 0 && scrollPageIndex < count) o = objects[scrollPageIndex]->GetOrigin();
    const float s = static_cast<float>(PageSize(scrollerType));
    const bool horizontal = scrollerType == kScrollerHorizontal;
    if (direction == 1) {
        if (scrollPageIndex >= count - 1) scrollPageIndex = -1;
        const int next = scrollPageIndex + 1;
        if (next < 0 || next >= count) return;
        if (horizontal)
            objects[next]->SetOrigin(static_cast<int>(o.x + s), static_cast<int>(o.y));
        else
            objects[next]->SetOrigin(static_cast<int>(o.x), static_cast<int>(o.y + s));
    } else {
        if (scrollPageIndex == 0) scrollPageIndex = count;
        const int previous = scrollPageIndex - 1;
        if (previous < 0 || previous >= count) return;
        if (horizontal)
            objects[previous]->SetOrigin(static_cast<int>(-s), static_cast<int>(o.y));
        else
            objects[previous]->SetOrigin(static_cast<int>(o.x), static_cast<int>(-s));
    }
}

bool ScrollerWidget::SetPageTo(int page) {
    if (behaviour != kScrollerPageScroll) {
        engine::log("%s", kWrongBehaviourLog);
        return false;
    }
    if (objects.empty() || scrolling || page < 0 || page > NumberOfChildren() - 1) return false;
    // Pages move against the index: from page 0 to page 2 with a size of 320, d is -2 and every
    // page shifts by -640. Asking for the current page succeeds without a tween.
    const int32_t d = scrollPageIndex - page;
    if (d != 0) {
        scrolling = true;
        TweenAllPagesBy(scrollerType, static_cast<float>(d * PageSize(scrollerType)), zobrin::kTweenEaseNone);
    }
    scrollPageIndex = page;
    return true;
}

void ScrollerWidget::RemoveAllChildrens() {
    engine::log("Remove all children called!!!");
    // The list is emptied before the first RemoveWidget call, so it holds no page that is being
    // removed; the copy keeps the loop going.
    const std::vector<KSWidgetView*> pages = objects;
    objects.clear();
    for (KSWidgetView* page : pages) RemoveWidget(page);
}

void ScrollerWidget::Draw() {
    // The flag is worked out afresh in each draw, and one page still tweening is enough to keep it
    // up.
    if (scrolling) {
        scrolling = false;
        for (KSWidgetView* page : objects)
            if (page->getTweeningWidget()) scrolling = true;
    }
    // Zero means auto-scroll is off, and the first test keeps it from being decremented below
    // that. The countdown counts draws, not time, and is rearmed before the step so that it goes
    // on even when the step is refused.
    if (autoScrollCountdown != 0 && --autoScrollCountdown == 0) {
        autoScrollCountdown = kAutoScrollInterval;
        // Without wrap-around a refused step turns the scroller back.
        if (!PaneScrolling(scrollerType, autoScrollStep)) autoScrollStep = -autoScrollStep;
    }
    GLUtils::EnableClippingInRect(
        static_cast<float>(GetWorldCoordinateX(static_cast<int>(clippingRect.origin.x))),
        static_cast<float>(GetWorldCoordinateY(static_cast<int>(clippingRect.origin.y))),
        clippingRect.size.width, clippingRect.size.height);
    KSWidgetView::Draw();
    // Clipping is switched off again after the children are drawn, or it would also cut whatever
    // is drawn next.
    GLUtils::DisableClipping();
}

// ---- Touches ----

bool ScrollerWidget::HandleTouchAtX(int x, int y) {
    if (behaviour == kScrollerSwipeScroll) {
        swipeActive = true;
        touchStartPoint = engine::Point{static_cast<float>(x), static_cast<float>(y)};
        // Marks that no move has come yet; a plain tap keeps these values and so is not taken for
        // a swipe at touch end.
        lastTouchPoint = engine::Point{-1, -1};
    }
    return KSWidgetView::HandleTouchAtX(x, y);
}

bool ScrollerWidget::HandleTouchMoveAtX(int x, int y) {
    if (behaviour == kScrollerSwipeScroll && swipeActive) {
        lastTouchPoint = engine::Point{static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    return KSWidgetView::HandleTouchMoveAtX(x, y);
}

bool ScrollerWidget::HandleTouchEndAtX(int x, int y) {
    if (behaviour != kScrollerSwipeScroll) return KSWidgetView::HandleTouchEndAtX(x, y);
    swipeActive = false;
    // Start minus last point makes a drag to the left or towards smaller y positive: from x 300 to
    // 180 gives 120, the next page. Without a recorded move, or while pages still tween, the touch
    // goes to the base class instead.
    if (lastTouchPoint.x > 0 && lastTouchPoint.y > 0 && !scrolling) {
        if (scrollerType == kScrollerHorizontal)
            return PaneScrolling(scrollerType, static_cast<int32_t>(touchStartPoint.x - lastTouchPoint.x));
        if (scrollerType == kScrollerVertical)
            return PaneScrolling(scrollerType, static_cast<int32_t>(touchStartPoint.y - lastTouchPoint.y));
        return false;
    }
    return KSWidgetView::HandleTouchEndAtX(x, y);
}

}  // namespace zobrin
