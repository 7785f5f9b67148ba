// A strip of page widgets shown one page at a time through a clipping
// rectangle, moved a whole page per step with a 30-frame tween: by itself on a
// timer, by swipes, or only when asked (arrows). With infinite scrolling the
// last page is followed by the first and the first preceded by the last.
// The owner places the pages one page size apart along the axis, the first
// at 0. Pages are child widgets (owned through the display list); the page
// list only points at them. They get touches only through the scroller's
// touch list, which the owner fills. Main thread only.
#pragma once

#include "engine/Types.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

enum ScrollerBehaviour : int32_t {
    // One page step every 120 frames.
    kScrollerAutoScroll = 20,
    // Swipes page; the timer stays as it was.
    kScrollerSwipeScroll = 21,
    // Pages move only through ScrollToNextPage, ScrollToPrevPage and SetPageTo.
    kScrollerPageScroll = 22,
};

enum ScrollerWidgetTraslateType : int32_t {
    kScrollerHorizontal = 0,
    kScrollerVertical = 1,
};

class ScrollerWidget : public KSWidgetView {
public:
    static constexpr int32_t kAutoScrollInterval = 120;
    static constexpr int32_t kPageTweenFrames = 30;
    // Distances below this are no page step (swipes too short to count).
    static constexpr int32_t kMinimumDistance = 10;
    static constexpr const char* kWrongBehaviourLog =
        "Please check the scroller type!! Works only for kScrollerPageScroll";

    explicit ScrollerWidget(const std::string& widgetId);

    // Local to the widget.
    void SetClippingRect(engine::Rect rect) { clippingRect = rect; }
    // Moves the rectangle, keeping its size.
    void UpdateClippingRectOrigin(float x, float y);
    engine::Rect GetClippingRect() const { return clippingRect; }
    // 20 also restarts a stopped timer; 22 stops it; other values change nothing.
    void SetScrollerBehaviour(int32_t behaviour);
    ScrollerBehaviour GetScrollerBehaviour() const { return behaviour; }

    // Appends the page (or inserts it at `index`; out of range appends) and
    // adds it as a child widget.
    void AddScrollerObject(KSWidgetView* view);
    void AddScrollerObject(KSWidgetView* view, int index);
    const std::vector<KSWidgetView*>& GetScrollerObjects() const { return objects; }

    // Page behaviour only: one step forward or back; false when refused.
    bool ScrollToNextPage();
    bool ScrollToPrevPage();
    // Page behaviour only: straight to the page; false when refused.
    bool SetPageTo(int page);
    // One step of `distance` (positive forward, negative back, 0 the last
    // swipe) along the axis of `type`; false when refused.
    bool PaneScrolling(int32_t type, int32_t distance);
    // Places the page that wraps in next to the current one (1 forward, -1 back).
    void EnableCircularScrolling(int32_t direction);
    int NumberOfChildren() const { return static_cast<int>(objects.size()); }
    // Removes and destroys every page.
    void RemoveAllChildrens();

    virtual int32_t getScrollPageIndex() { return scrollPageIndex; }
    virtual void setScrollPageIndex(int32_t index) { scrollPageIndex = index; }
    virtual bool getInfiniteScrollingActive() { return infiniteScrollingActive; }
    virtual void setInfiniteScrollingActive(bool active) { infiniteScrollingActive = active; }
    virtual ScrollerWidgetTraslateType getScrollerType() { return scrollerType; }
    virtual void setScrollerType(ScrollerWidgetTraslateType type) { scrollerType = type; }

    bool IsScrolling() const { return scrolling; }
    int32_t GetAutoScrollCountdown() const { return autoScrollCountdown; }
    int32_t GetAutoScrollStep() const { return autoScrollStep; }

    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override { RemoveAllChildrens(); }
    void OnViewUpdate() override {}
    void OnSetCenterUpdate() override {}
    void clear() {}
    // Ends a finished step, runs the timer, then draws inside the clipping rectangle.
    void Draw() override;
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

private:
    int32_t PageSize(int32_t type) const;
    void TweenAllPagesBy(int32_t type, float offset, const std::string& easing);

    bool swipeActive = false;
    engine::Rect clippingRect;
    bool scrolling = false;
    engine::Point lastTouchPoint{-1, -1};
    engine::Point touchStartPoint;
    int32_t scrollPageIndex = 0;
    bool infiniteScrollingActive = false;
    int32_t autoScrollCountdown = kAutoScrollInterval;
    std::vector<KSWidgetView*> objects;
    int32_t autoScrollStep = -kMinimumDistance;
    ScrollerWidgetTraslateType scrollerType = kScrollerHorizontal;
    ScrollerBehaviour behaviour = kScrollerAutoScroll;
};

}  // namespace zobrin
