/*
 * Couples a draggable bar to a tile scroller in both directions. CreateCustomObject collects the
 * bar and its track from the layout, and ComputeTravel turns the track into a travel distance once
 * both are known. From then on OnViewUpdate converts progression to a bar position, and DragBarTo
 * converts a finger position back to progression. The two formulas are inverses and must be
 * changed together.
 */
#include "framework/ui/controls/KSScrollBarWidgetView.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSScrollBarWidgetModel.h"
#include "framework/ui/controls/KSTileScroller.h"

namespace zobrin {

// ---- The bar ----

bool KSScrollBarWidgetView::ScrollBar::HandleTouchAtX(int x, int y) {
    // Only a press that the button accepts starts a drag; moves after any other press leave the
    // scroller alone.
    dragging = KSButton::HandleTouchAtX(x, y);
    return dragging;
}

bool KSScrollBarWidgetView::ScrollBar::HandleTouchMoveAtX(int x, int y) {
    const bool result = KSButton::HandleTouchMoveAtX(x, y);
    // The drag goes on even when the finger has slid off the bar.
    if (dragging && scrollBarView) scrollBarView->DragBarTo(x, y);
    return result;
}

bool KSScrollBarWidgetView::ScrollBar::HandleTouchEndAtX(int x, int y) {
    const bool result = KSButton::HandleTouchEndAtX(x, y);
    dragging = false;
    return result;
}

// ---- The widget ----

KSScrollBarWidgetView::KSScrollBarWidgetView(const std::string& widgetId) : KSWidgetView(widgetId) {}

KSTileScroller* KSScrollBarWidgetView::Scroller() const {
    // A missing model or one of another type gives null, which callers check before doing
    // anything.
    auto* barModel = dynamic_cast<KSScrollBarWidgetModel*>(model);
    return barModel ? barModel->GetTileScroller() : nullptr;
}

int KSScrollBarWidgetView::ScrollerType() const {
    auto* barModel = dynamic_cast<KSScrollBarWidgetModel*>(model);
    return barModel ? static_cast<int>(barModel->GetTileScrollerType()) : -1;
}

ZBRDrawable* KSScrollBarWidgetView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                       bool animated) {
    if (entry.type != kEntryType) return nullptr;
    if (entry.name == kBackgroundName) {
        auto* background = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(background);
        return background;
    }
    if (entry.name == kBarName) {
        auto* bar = new ScrollBar(this);
        bar->InitFromLayout(frameName, entry, animated);
        bar->SetTouchExtraOffsetX(kBarTouchMargin);
        AddToInteractiveList(bar);
        addDisplayChild(bar);
        scrollBar = bar;
        ComputeTravel();
        return bar;
    }
    // The track is only data, so no display object is returned for it.
    if (entry.name == kAreaName) {
        scrollBarArea = entry;
        hasArea = true;
        // A new entry brings its full layout size again, so the travel has to be computed afresh.
        travelComputed = false;
        ComputeTravel();
    }
    return nullptr;
}

void KSScrollBarWidgetView::ComputeTravel() {
    // A track listed before its bar gets its travel once the bar exists.
    if (!hasArea || travelComputed || !scrollBar) return;
    // The size is overwritten in place, so the flag must stop a second run from halving it again.
    // A track height of 600 with a bar 100 high leaves a travel of 200.
    scrollBarArea.h = scrollBarArea.h / 2 - scrollBar->GetHeight();
    scrollBarArea.w = scrollBarArea.w / 2 - scrollBar->GetWidth();
    travelComputed = true;
}

void KSScrollBarWidgetView::OnViewUpdate() {
    KSTileScroller* scroller = Scroller();
    if (!scroller || !scrollBar || !travelComputed) return;
    const float p = scroller->GetScrollProgression();
    // The flag is needed because lastProgression starts at 0: without it, a scroller that begins
    // at 0 would never get its bar placed.
    if (hasLastProgression && p == lastProgression) return;
    if (p != -1) {
        const float x = scrollBarArea.x;
        const float y = scrollBarArea.y;
        const float w = scrollBarArea.w;
        const float h = scrollBarArea.h;
        const int type = ScrollerType();
        // Horizontally, 0 is the left end of the travel and 1 the right end. Vertically, 0 is the
        // upper end: with y 300, h 200 and p 0.25 the centre is 300 + 100 - 50 = 350.
        if (type == kTileScrollerHorizontal)
            scrollBar->SetCenterX(x + w / 2 - w * (1 - p));
        else if (type == kTileScrollerVertical)
            scrollBar->SetCenterY(y + h / 2 - h * p);
        scrollBar->EnableButton();
    } else {
        scrollBar->DisableButton();
    }
    lastProgression = p;
    hasLastProgression = true;
}

void KSScrollBarWidgetView::DragBarTo(int tx, int ty) {
    KSTileScroller* scroller = Scroller();
    if (!scroller || !scrollBar || !travelComputed) return;
    float p = scroller->GetScrollProgression();
    // At -1 the drag only sets the progression to 0; the bar itself is not moved here.
    if (p == -1) {
        scroller->SetScrollProgression(0, true);
        return;
    }
    const float x = static_cast<float>(tx);
    const float y = static_cast<float>(ty);
    const float w = scrollBarArea.w;
    const float h = scrollBarArea.h;
    const int type = ScrollerType();
    if (type == kTileScrollerHorizontal) {
        // f is the right end of the travel. With x 100 and w 200 it is 200, so a finger at 150
        // gives 1 - 50 / 200 = 0.75. The strict bounds also rule out a division by a zero travel.
        const float f = scrollBarArea.x + w / 2;
        if (f - w < x && x < f) {
            scrollBar->SetCenterX(x);
            p = 1 - (f - scrollBar->GetCenterX()) / w;
        } else if (x > f) {
            // Past an end only the progression is set; the bar is placed by a later OnViewUpdate.
            p = 1;
        } else if (x < f - w) {
            p = 0;
        }
    } else if (type == kTileScrollerVertical) {
        // f is the upper end here, so progression grows downwards: with y 300 and h 200, a finger
        // at 350 gives (400 - 350) / 200 = 0.25.
        const float f = scrollBarArea.y + h / 2;
        if (f - h < y && y < f) {
            scrollBar->SetCenterY(y);
            p = (f - scrollBar->GetCenterY()) / h;
        } else if (y > f) {
            p = 0;
        } else if (y < f - h) {
            p = 1;
        }
    }
    scroller->SetScrollProgression(p, true);
}

}  // namespace zobrin
