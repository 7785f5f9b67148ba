/*
 * Keeps tiles in pages that can be hidden and built separately while a single holder moves. The
 * holder puts tiles into its current page and opens the next one once the content has outgrown it.
 * Each move passes the negated holder position to the pages in use, which work out whether they
 * are hidden and, when vertical, where their pinned tiles stand. Drawing then builds and shows the
 * pages left visible, and the post-draw pass goes through the pages with pinned tiles.
 */
#include "framework/ui/controls/KSTilePage.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace zobrin {

// ---- KSTilePage ----

KSTilePage::KSTilePage(const std::string& id, int32_t minLimit)
    : KSWidgetView(id), scrollMinLimit(minLimit) {}

void KSTilePage::AddTile(KSWidgetView* view) {
    if (!view) return;
    AddWidget(view);
    AddToInteractiveList(view);
    BuildIfLate(view);
}

void KSTilePage::AddBackground(KSWidgetView* view) {
    if (!view) return;
    AddWidget(view);
    BuildIfLate(view);
}

void KSTilePage::BuildIfLate(KSWidgetView* view) {
    // The page builds its children one per frame by position in its index; a
    // child arriving after building has begun could fall behind that cursor
    // and never be built, so it is built now.
    if (lazyLoaded || lazyLoadCursor > 0) view->LazyLoad();
}

std::vector<KSWidgetView*> KSTilePage::GetChildWidgets() const {
    std::vector<KSWidgetView*> children;
    GetChildWidgets(&children);
    return children;
}

void KSTilePage::GetChildWidgets(std::vector<KSWidgetView*>* children) const {
    children->clear();
    children->reserve(widgets.size());
    for (const auto& entry : widgets) children->push_back(entry.second);
}

void KSTilePage::Empty() {
    if (getNumberOfChildren() == 0) return;
    // By the display list: a child whose id a later one took is no longer indexed.
    for (ZBRDrawable* child : getChildren())
        if (auto* view = dynamic_cast<KSWidgetView*>(child)) RemoveWidget(view);
}

// Puts back the values of a new page, including the hidden flag that Park leaves set.
// LazyInitWithModel comes last, the same call OpenPage makes on a page it has just created.
void KSTilePage::Reset(int32_t minLimit) {
    Empty();
    scrollMinLimit = minLimit;
    scrollMaxLimit = 0;
    hidden = false;
    hasPinnedTiles = false;
    lazyLoaded = false;
    lazyLoadCursor = 0;
    if (originX != 0 || originY != 0) SetOrigin(0, 0);
    LazyInitWithModel(nullptr);
}

void KSTilePage::Park() {
    // The rest is reset when the page is opened again; hidden, it is neither drawn nor updated.
    Empty();
    hidden = true;
}

// With before -480 and after 480, a page from 1000 to 1500 is shown for offsets 520 to 1980.
void KSTilePage::UpdateOffsetX(int32_t offset, int32_t before, int32_t after) {
    hidden = offset < scrollMinLimit + before || offset > scrollMaxLimit + after;
}

// Vertical limits run downwards, so the comparisons are reversed: with before 800 and after -800,
// a page from -1000 to -1500 is shown for offsets -200 down to -2300.
void KSTilePage::UpdateOffsetY(int32_t offset, int32_t before, int32_t after) {
    hidden = offset > scrollMinLimit + before || offset < scrollMaxLimit + after;
    if (!hasPinnedTiles) return;
    const float a = static_cast<float>(offset);
    const float m = static_cast<float>(scrollMinLimit);
    for (const auto& entry : widgets) {
        KSWidgetView* view = entry.second;
        auto* tile = dynamic_cast<KSTile*>(view);
        if (!tile || !tile->GetHasActualPosition()) continue;
        const float x = tile->GetActualX();
        const float y = tile->GetActualY();
        const float top = tile->GetPinTop();
        const float s = tile->GetPinSize();
        // e is the highest place at which the whole tile still fits under the top edge, and d is
        // one tile size below the bottom edge. With top 800, size 100, y 700 and a page starting
        // at 0, offset 0 gives e = 700 and the tile is in place; offset -50 gives e = 650, so it
        // sticks to the top at 700.
        const int32_t e = static_cast<int32_t>(a + (top - s));
        const int32_t d = static_cast<int32_t>(a - s);
        const int32_t t1 = static_cast<int32_t>(y + m);
        const int32_t t2 = static_cast<int32_t>(y - s + m);
        if (t1 <= e && t2 >= d) {
            tile->SetInPlace(true);
            view->SetOrigin(static_cast<int>(x), static_cast<int>(y));
        } else if (t1 > e) {
            // Stuck to the top edge, in the scroller's own frame.
            tile->SetInPlace(false);
            view->SetOrigin(static_cast<int>(x), static_cast<int>(top - s));
        } else {
            tile->SetInPlace(false);
            view->SetOrigin(static_cast<int>(x), static_cast<int>(tile->GetPinBottom()));
        }
    }
}

void KSTilePage::Draw() {
    if (hidden) return;
    // The flag is set by the step that reports completion, so later draws skip building until
    // Reset clears it.
    if (!lazyLoaded && LazyLoadInUpdate()) lazyLoaded = true;
    KSWidgetView::Draw();
}

void KSTilePage::RefreshChildUI() {
    // A copy is walked because a tile's refresh may change widgets. Each entry is checked against
    // the index before its pointer is used, as an earlier refresh may have removed it.
    const std::map<std::string, KSWidgetView*> children = widgets;
    for (const auto& entry : children) {
        if (!StillIndexed(entry.first, entry.second)) continue;
        auto* tile = dynamic_cast<KSTile*>(entry.second);
        if (tile && entry.second->GetinitLoadCompletedStatus()) tile->RefreshChildUI();
    }
}

// The hidden flag is not consulted: a pinned tile can be stuck to an edge after its own page has
// scrolled out of the window.
void KSTilePage::OverDraw() {
    for (const auto& entry : widgets) {
        auto* tile = dynamic_cast<KSTile*>(entry.second);
        if (tile && tile->GetHasActualPosition()) tile->OverDraw();
    }
}

// ---- KSTilePageHolder ----

KSTilePageHolder::KSTilePageHolder(const std::string& id) : KSWidgetView(id) {
    // Clear keeps this first page, so from here on pages is not empty and currentPage is set.
    currentPage = OpenPage(0);
}

KSTilePage* KSTilePageHolder::OpenPage(int32_t minLimit) {
    KSTilePage* page = nullptr;
    // The pages in use are the first ones of madePages, in the same order. With three made and one
    // in use after Clear, the next opened is madePages[1]. A new page is made only when all are in
    // use, which keeps the number in its id unique.
    if (pages.size() < madePages.size()) {
        page = madePages[pages.size()];
        page->Reset(minLimit);
    } else {
        page = new KSTilePage("TilePage" + std::to_string(pages.size()), minLimit);
        page->LazyInitWithModel(nullptr);
        AddWidget(page);
        AddToInteractiveList(page);
        madePages.push_back(page);
    }
    pages.push_back(page);
    return page;
}

void KSTilePageHolder::Clear() {
    // Only the pages in use hold anything; those past them are parked already.
    for (size_t i = 1; i < pages.size(); ++i) pages[i]->Park();
    pages.resize(1);
    pinnedPages.clear();
    currentPage = pages.front();
    currentPage->Reset(0);
    scrollMax = 0;
    if (originX != 0 || originY != 0) SetOrigin(0, 0);
}

void KSTilePageHolder::AddTile(KSWidgetView* view, bool pinned) {
    // Once set, the flag must survive later unpinned tiles, or UpdateOffsetY would stop moving the
    // page's pinned ones.
    if (!currentPage->GetHasPinnedTiles()) currentPage->SetHasPinnedTiles(pinned);
    // One entry per page: the post-draw pass must not draw a page's pinned tiles twice.
    if (pinned && std::find(pinnedPages.begin(), pinnedPages.end(), currentPage) == pinnedPages.end())
        pinnedPages.push_back(currentPage);
    currentPage->AddTile(view);
}

bool KSTilePageHolder::AddNewPage(TileScrollerType type, int32_t position, int32_t length,
                                  int32_t windowStart, int32_t windowEnd) {
    // The current page is full once its length reaches the window's end; absolute values serve
    // both directions. With windowEnd 480 and a page starting at 960, an end of 1400 keeps it open
    // and 1440 opens the next.
    if (std::abs(scrollMax) - std::abs(currentPage->GetScrollMinLimit()) < std::abs(windowEnd)) return false;
    KSTilePage* page = OpenPage(length);
    currentPage = page;
    const engine::Point origin = page->GetOrigin();
    if (type == kTileScrollerHorizontal) {
        // A reused page is often where it was: its children need no new place.
        if (origin.x != static_cast<float>(length) || origin.y != 0) page->SetOrigin(length, 0);
        // Culled at once, so a page opened far ahead is not built on the next draw: at position 0
        // with windowStart -480, a page at 960 is hidden because 0 < 480.
        page->UpdateOffsetX(-position, windowStart, windowEnd);
    } else {
        if (origin.x != 0 || origin.y != static_cast<float>(length)) page->SetOrigin(0, length);
        page->UpdateOffsetY(-position, windowStart, windowEnd);
    }
    return true;
}

// Must run before AddNewPage, which measures the current page by this value; the page being closed
// also keeps it as its end.
void KSTilePageHolder::SetScrollMax(int32_t value) {
    scrollMax = value;
    currentPage->SetScrollMaxLimit(value);
}

int32_t KSTilePageHolder::GetPageScrollMaxLimit(int32_t n) const {
    if (n < 0 || pages.size() < 2) return 0;
    // The last page is left out because a page just opened has an end of 0 until the next
    // SetScrollMax. With four pages, an n of 9 gives page 2.
    const size_t index = std::min(static_cast<size_t>(n), pages.size() - 2);
    return pages[index]->GetScrollMaxLimit();
}

void KSTilePageHolder::UpdateOffsetX(int32_t position, int32_t before, int32_t after) {
    // Moving the holder places every page anew: only when it moves.
    if (originX != position || originY != 0) SetOrigin(position, 0);
    // Pages are culled even if the holder stays put, since their limits may have changed since the
    // last call.
    for (KSTilePage* page : pages) page->UpdateOffsetX(-position, before, after);
}

void KSTilePageHolder::UpdateOffsetY(int32_t position, int32_t before, int32_t after) {
    if (originX != 0 || originY != position) SetOrigin(0, position);
    for (KSTilePage* page : pages) page->UpdateOffsetY(-position, before, after);
}

void KSTilePageHolder::RefreshChildUI() {
    for (KSTilePage* page : pages) page->RefreshChildUI();
}

void KSTilePageHolder::OverDraw() {
    for (KSTilePage* page : pinnedPages) page->OverDraw();
}

}  // namespace zobrin
