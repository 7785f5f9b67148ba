// The moving parts of the tile scroller: KSTilePageHolder is the one child of
// the scroller that scrolling moves; its children are the pages (KSTilePage),
// which sit at fixed places in it and hold the tiles and page backgrounds. A
// page hidden outside the drawing window (the view plus a view's length on
// either side) is neither drawn nor updated, and a page builds one child per
// frame from its first draw on: a long list costs a frame only the rows near
// the view. The holder owns its pages and the
// pages their children, through the display list as for every widget view.
// Cleared, the holder keeps its pages and opens them again in order; a page
// not open again stays in it, empty and hidden, until it is.
#pragma once

#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class KSTilePage : public KSWidgetView {
public:
    KSTilePage(const std::string& id, int32_t scrollMinLimit);

    // A child widget in the page's touch list.
    void AddTile(KSWidgetView* view);
    // A child widget only: drawn with the page, not touched, not a tile.
    void AddBackground(KSWidgetView* view);
    void SetScrollMaxLimit(int32_t value) { scrollMaxLimit = value; }
    int32_t GetScrollMinLimit() const { return scrollMinLimit; }
    int32_t GetScrollMaxLimit() const { return scrollMaxLimit; }
    void SetHasPinnedTiles(bool flag) { hasPinnedTiles = flag; }
    bool GetHasPinnedTiles() const { return hasPinnedTiles; }
    bool GetHidden() const { return hidden; }
    // The page's tiles and backgrounds, in id order.
    std::vector<KSWidgetView*> GetChildWidgets() const;
    // The same into `children` (emptied first), whose room is reused.
    void GetChildWidgets(std::vector<KSWidgetView*>* children) const;
    bool GetLazyLoaded() const { return lazyLoaded; }
    // Every tile and background goes (each reference dropped) and the page
    // starts at `scrollMinLimit` as if just made, not yet built.
    void Reset(int32_t scrollMinLimit);
    // Emptied and hidden until it is reset.
    void Park();

    // `offset` is minus the holder's position; the window is (before, after)
    // around it. Vertical pages also move their pinned tiles.
    void UpdateOffsetX(int32_t offset, int32_t before, int32_t after);
    void UpdateOffsetY(int32_t offset, int32_t before, int32_t after);

    // Nothing while hidden; otherwise one more building step until built, then the view.
    void Draw() override;
    void RefreshChildUI();
    void OverDraw();

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

protected:
    // Rows far out of sight wait until the page comes near the view again.
    bool UpdatesChildren() const override { return !hidden; }

private:
    void BuildIfLate(KSWidgetView* view);
    // Every tile and background goes, each reference dropped.
    void Empty();

    bool lazyLoaded = false;
    int32_t scrollMinLimit;
    int32_t scrollMaxLimit = 0;
    bool hidden = false;
    bool hasPinnedTiles = false;
};

class KSTilePageHolder : public KSWidgetView {
public:
    // Starts with page 0 ("TilePage0", starting at 0), current and not yet built.
    explicit KSTilePageHolder(const std::string& id);

    // Into the current page; a pinned tile marks the page for the post-draw pass.
    void AddTile(KSWidgetView* view, bool pinned);
    // Opens the next page at `length` when the current one is full; true when it did.
    bool AddNewPage(TileScrollerType type, int32_t position, int32_t length, int32_t windowStart,
                    int32_t windowEnd);
    // Also the current page's end.
    void SetScrollMax(int32_t value);
    int32_t GetScrollMaxLimit() const { return scrollMax; }
    // The end of page min(n, count - 2); 0 for negative n or a single page.
    int32_t GetPageScrollMaxLimit(int32_t n) const;

    // Moves the holder to `position` along the axis and re-culls the pages.
    void UpdateOffsetX(int32_t position, int32_t before, int32_t after);
    void UpdateOffsetY(int32_t position, int32_t before, int32_t after);
    void RefreshChildUI();
    void OverDraw();
    // Empties every page and starts again with page 0 current, at the start.
    void Clear();

    KSTilePage* GetCurrentPage() const { return currentPage; }
    // The pages in use, in order.
    const std::vector<KSTilePage*>& GetPages() const { return pages; }

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

private:
    KSTilePage* OpenPage(int32_t scrollMinLimit);

    int32_t scrollMax = 0;
    KSTilePage* currentPage = nullptr;
    std::vector<KSTilePage*> pages;
    // Every page made, in order: those past the pages in use wait to be opened again.
    std::vector<KSTilePage*> madePages;
    std::vector<KSTilePage*> pinnedPages;
};

}  // namespace zobrin
