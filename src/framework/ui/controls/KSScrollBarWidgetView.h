// The scroll-bar widget: shows where a tile scroller stands and lets the
// player drag it. Its layout gives a background ("ScrollBg"), the bar
// ("ScrollBar", a button) and the bar's track ("ScrollBarArea"), all of type
// "ScrollBar". Each update moves the bar to the scroller's progression;
// dragging the bar sets it. The model (owned by the view) points at the
// scroller, which is not owned; the bar and background belong to the
// display list.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

class KSTileScroller;

class KSScrollBarWidgetView : public KSWidgetView {
public:
    static constexpr const char* kEntryType = "ScrollBar";
    static constexpr const char* kBackgroundName = "ScrollBg";
    static constexpr const char* kBarName = "ScrollBar";
    static constexpr const char* kAreaName = "ScrollBarArea";
    // Extra horizontal touch margin of the bar, in points.
    static constexpr float kBarTouchMargin = 25;

    // The draggable bar.
    class ScrollBar : public KSButton {
    public:
        explicit ScrollBar(KSScrollBarWidgetView* view) : scrollBarView(view) {}
        bool HandleTouchAtX(int x, int y) override;
        bool HandleTouchMoveAtX(int x, int y) override;
        bool HandleTouchEndAtX(int x, int y) override;
        bool IsDragging() const { return dragging; }

    private:
        KSScrollBarWidgetView* scrollBarView;
        bool dragging = false;
    };

    explicit KSScrollBarWidgetView(const std::string& widgetId);

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    // Places the bar for the scroller's progression when it changed.
    void OnViewUpdate() override;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    ScrollBar* GetScrollBar() const { return scrollBar; }
    // The track: its centre, and in w and h the distance the bar's centre travels.
    const layoutData& GetScrollBarArea() const { return scrollBarArea; }

private:
    KSTileScroller* Scroller() const;
    int ScrollerType() const;
    // A drag of the bar to the local point.
    void DragBarTo(int tx, int ty);
    void ComputeTravel();

    ScrollBar* scrollBar = nullptr;
    layoutData scrollBarArea;
    bool hasArea = false;
    bool travelComputed = false;
    bool hasLastProgression = false;
    float lastProgression = 0;
};

}  // namespace zobrin
