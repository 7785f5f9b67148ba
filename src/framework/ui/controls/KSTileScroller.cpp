// Layout half of the tile scroller: tile types, placing tiles, opening pages,
// fit and centring, drawing. The motion is in KSTileScrollerMotion.cpp.
#include "framework/ui/controls/KSTileScroller.h"

#include "engine/Log.h"
#include "framework/ui/controls/KSInteractiveRectangle.h"

#include <algorithm>

namespace zobrin {

KSTileScroller::KSTileScroller(const std::string& id, TileScrollerType type)
    : KSWidgetPanel(id), scrollerType(type), pageHolder(new KSTilePageHolder(id + "page")) {}

KSTileScroller::~KSTileScroller() {
    // Once added, the holder belongs to the display list.
    if (!holderAdded && pageHolder) pageHolder->Destroy();
    pageHolder = nullptr;
}

void KSTileScroller::OnViewLoad() {
    // The guard keeps a later load from adding the holder a second time. The holder exists from
    // construction, so tiles can be placed in it before this runs.
    if (!holderAdded) {
        holderAdded = true;
        AddWidget(pageHolder);
        AddToInteractiveList(pageHolder);
    }
    StartScrollBounds();
}

void KSTileScroller::StartScrollBounds() {
    scrollMin = 0;
    // The sign follows the direction in which content grows: to the right for horizontal,
    // downwards for vertical, so a view 800 high gives -800.
    scrollExtent = scrollerType == kTileScrollerHorizontal ? static_cast<int32_t>(ViewWidth())
                                                           : static_cast<int32_t>(-ViewHeight());
}

// Layout entries configure the scroller here and no drawable results. The marker is cut out
// wherever it stands, so "ShopSTypeA" registers the type "ShopA", and entries with the same name
// add further offsets to one type.
ZBRDrawable* KSTileScroller::CreateCustomObject(engine::String*, const layoutData& entry, bool) {
    const std::string::size_type marker = entry.name.find("SType");
    if (marker != std::string::npos) {
        std::string typeName = entry.name;
        typeName.erase(marker, 5);
        AddOffsets(typeName, entry);
    } else if (entry.name.find("Rect") != std::string::npos &&
               entry.type.find("TouchRect") != std::string::npos) {
        // x and y are read as the centre, and w and h as twice the size: x 200 with w 160 gives a
        // left edge of 160 and a width of 80.
        SetValidTouchArea(static_cast<int>(entry.x - entry.w / 4), static_cast<int>(entry.y - entry.h / 4),
                          static_cast<int>(entry.w / 2), static_cast<int>(entry.h / 2), nullptr, nullptr);
    }
    return nullptr;
}

// The offset lies across the scrolling axis, with the same halving as the touch area: for a
// horizontal scroller, y 300 and h 200 give offset 250 and height 100. The type is created by its
// first entry.
void KSTileScroller::AddOffsets(const std::string& typeName, const layoutData& entry) {
    const int32_t offset = scrollerType == kTileScrollerHorizontal
                               ? static_cast<int32_t>(entry.y - entry.h / 4)
                               : static_cast<int32_t>(entry.x - entry.w / 4);
    tileTypes[typeName].AddOffset(offset, static_cast<int32_t>(entry.w / 2),
                                  static_cast<int32_t>(entry.h / 2));
}

bool KSTileScroller::AddTileToscroller(KSWidgetView* view, bool pinned,
                                       KSTileScrollerPageDelegate* delegate) {
    // A null view fails this cast too. On either refusal the view has been neither added nor
    // released, so it stays with the caller.
    auto* tile = dynamic_cast<KSTile*>(view);
    if (!tile) {
        engine::log("[KSTileScroller] %s: refused a view that is not a tile", GetWidgetId().c_str());
        return false;
    }
    auto type = tileTypes.find(tile->Type());
    // A type without offsets would never report a completed column or row, so contentLength would
    // stand still and its tiles would pile up in one place.
    if (type == tileTypes.end() || type->second.GetOffsets().empty()) {
        engine::log("[KSTileScroller] %s: refused a tile of the unknown type \"%s\"", GetWidgetId().c_str(),
                    tile->Type().c_str());
        return false;
    }
    // Added before it is placed, because placing may open a new page, while the tile belongs to
    // the page its origin is measured from.
    pageHolder->AddTile(view, pinned);
    if (scrollerType == kTileScrollerHorizontal)
        PlaceHorizontal(view, tile, type->second, tile->CalculateWidth(type->second), pinned, delegate);
    else
        PlaceVertical(view, tile, type->second, tile->CalculateHeight(type->second), pinned, delegate);
    // A list shown before may have pages come into the view now.
    FillListPagesNearTheView();
    return true;
}

// Lays out all entries without asking for their tiles, by running the placing methods with null
// views and keeping the places they return. Tiles are requested later, page by page, in
// FillListPagesNearTheView. The previous content is gone even when the type is refused.
bool KSTileScroller::ShowList(const std::string& typeName, size_t count, KSTileScrollerSource* source) {
    ClearContent();
    auto type = tileTypes.find(typeName);
    if (type == tileTypes.end() || type->second.GetOffsets().empty()) {
        engine::log("[KSTileScroller] %s: no list of the unknown type \"%s\"", GetWidgetId().c_str(),
                    typeName.c_str());
        UpdateHolder(position);
        return false;
    }
    const bool horizontal = scrollerType == kTileScrollerHorizontal;
    const int32_t typeLength = horizontal ? type->second.GetWidth() : type->second.GetHeight();
    listPlaces.reserve(count);
    // A reference, so its size grows during the loop as placing opens pages.
    const std::vector<KSTilePage*>& pages = pageHolder->GetPages();
    // Page p holds the entries from listPageFirst[p] up to, but not including, listPageFirst[p +
    // 1]. With 10 entries and a page opened by entry 5, the table ends as 0, 6, 10. A page opened
    // by the last entry gets an empty range.
    for (size_t i = 0; i < count; ++i) {
        // An entry goes into the page open when it is placed, as a tile would.
        while (listPageFirst.size() < pages.size()) listPageFirst.push_back(i);
        int32_t length = typeLength;
        // A tile the source already has may carry its own size, which then replaces the type's
        // length in the layout.
        if (KSTile* made = source ? source->MadeTileForEntry(i) : nullptr)
            length = horizontal ? made->CalculateWidth(type->second) : made->CalculateHeight(type->second);
        listPlaces.push_back(horizontal
                                 ? PlaceHorizontal(nullptr, nullptr, type->second, length, false, nullptr)
                                 : PlaceVertical(nullptr, nullptr, type->second, length, false, nullptr));
    }
    while (listPageFirst.size() <= pages.size()) listPageFirst.push_back(count);
    listPageFilled.assign(pages.size(), 0);
    listType = typeName;
    // Set after the tables are complete, since a null source is what keeps
    // FillListPagesNearTheView from reading them.
    listSource = source;
    // The pages culled for where the content now stands, and those in view filled.
    UpdateHolder(position);
    return true;
}

void KSTileScroller::FillListPagesNearTheView() {
    if (!listSource) return;
    const std::vector<KSTilePage*>& pages = pageHolder->GetPages();
    // Pages opened after ShowList, by tiles added singly, have no list entries and are left alone.
    const size_t listed = std::min(pages.size(), listPageFilled.size());
    for (size_t p = 0; p < listed; ++p) {
        if (listPageFilled[p] || pages[p]->GetHidden()) continue;
        // Marked before the source is called, so the page's entries are requested once per list
        // even if those calls lead back here.
        listPageFilled[p] = 1;
        for (size_t i = listPageFirst[p]; i < listPageFirst[p + 1]; ++i) {
            KSWidgetView* view = listSource->TileForEntry(i);
            if (!view) continue;
            auto* tile = dynamic_cast<KSTile*>(view);
            if (!tile || tile->Type() != listType) {
                engine::log("[KSTileScroller] %s: refused a list entry that is not a tile of type \"%s\"",
                            GetWidgetId().c_str(), listType.c_str());
                // No page takes over the reference to a refused view, so it is dropped here.
                view->release();
                continue;
            }
            // Goes into page p rather than the current page, because the stored place is relative
            // to that page's start.
            pages[p]->AddTile(view);
            view->SetOrigin(listPlaces[i].x, listPlaces[i].y);
        }
    }
}

void KSTileScroller::ClearContent() {
    pageHolder->Clear();
    // The types stay registered and only their cycles restart. Otherwise a list that ended partway
    // through a column would make the next one begin at a later offset.
    for (auto& type : tileTypes) type.second.Rewind();
    contentLength = 0;
    pageStart = 0;
    contentFits = false;
    autoScrollStops.clear();
    listSource = nullptr;
    listType.clear();
    listPlaces.clear();
    listPageFirst.clear();
    listPageFilled.clear();
    // The motion of a scroller just loaded; its settings stay.
    position = 0;
    lastTouch = 0;
    momentum = 0;
    dragVelocity = 0;
    targetPosition = 0;
    movedSinceTouch = false;
    progressionPending = false;
    edgeHoldFrames = 0;
    panLocked = false;
    autoScrollIndex = 0;
    autoScrollStep = 1;
    autoScrollCounter = 0;
    latestIconPos = 0;
    StartScrollBounds();
}

// Tiles of one column share an x, because contentLength grows only when the type's cycle
// completes. With offsets 0 and 100 and width 120, three tiles land at (0, 0), (0, 100) and (120,
// 0). A null view runs the same layout for a list entry without touching a tile.
KSTileScroller::ListPlace KSTileScroller::PlaceHorizontal(KSWidgetView* view, KSTile* tile, KSTileType& type,
                                                          int32_t tileWidth, bool pinned,
                                                          KSTileScrollerPageDelegate* delegate) {
    const float w = ViewWidth();
    // Relative to the page, which itself stands at pageStart: content length 1080 with a page
    // starting at 960 gives 120.
    const int32_t originX = contentLength - pageStart;
    const int32_t originY = type.GenerateOffset();
    if (view) view->SetOrigin(originX, originY);
    if (pinned && view && tile) {
        const float top = clipRect.origin.y;
        tile->SetActualPosition(static_cast<float>(originX), static_cast<float>(originY), top, top + w,
                                static_cast<float>(tileWidth));
        view->LazyLoadInUpdate();
    }
    if (type.AdvanceStatus()) {
        // Recorded before contentLength grows, so the stop is the start of the completed column.
        if (autoScrollEnabled) autoScrollStops.push_back(contentLength);
        const int32_t s = tileWidth;
        contentLength += s;
        pageHolder->SetScrollMax(contentLength);
        int32_t windowStart = static_cast<int32_t>(-w);
        int32_t windowEnd = static_cast<int32_t>(w);
        // The page length is then counted in columns instead of view widths: with tiles 120 wide
        // and advanceOffset 4, a page is full at 480.
        if (advanceOffset != 0) {
            windowStart = 0;
            windowEnd = s * advanceOffset;
        }
        if (pageHolder->AddNewPage(scrollerType, static_cast<int32_t>(position), contentLength, windowStart,
                                   windowEnd)) {
            // Moved before the delegate is told, so whatever is placed from there on is measured
            // from the new page.
            pageStart = contentLength;
            if (delegate) delegate->AddedNewPageInScroller();
        }
    } else {
        // The unfinished column counts towards the scrollable end, but contentLength stays, so the
        // next tile shares its x.
        pageHolder->SetScrollMax(contentLength + tileWidth);
    }

    const int32_t length = pageHolder->GetScrollMaxLimit();
    if (static_cast<float>(length) > w) {
        scrollMin = 0;
        scrollExtent = validTouchArea ? static_cast<int32_t>(validTouchArea->width) : static_cast<int32_t>(w);
        position = 0;
        // Only the step from fitting to overflowing moves the holder back to 0, since it may still
        // stand at the centring offset; later tiles skip this.
        if (contentFits) {
            contentFits = false;
            pageHolder->UpdateOffsetX(0, static_cast<int32_t>(-w), static_cast<int32_t>(w));
        }
        return ListPlace{originX, originY};
    }
    contentFits = true;
    if (centerAlignment) {
        // A view 480 wide with content of 300 gives d = 90, so the content runs from 90 to 390.
        const int32_t d = static_cast<int32_t>((w - static_cast<float>(length)) / 2);
        scrollMin = d;
        scrollExtent = length + d;
        position = static_cast<float>(d);
        pageHolder->UpdateOffsetX(d, static_cast<int32_t>(-w), static_cast<int32_t>(w));
    } else {
        scrollMin = 0;
        scrollExtent = length;
    }
    return ListPlace{originX, originY};
}

// The downward counterpart of PlaceHorizontal: contentLength still counts up, while the limits
// given to the holder are negative. With a view 800 high, tile height 100, content length 900 and
// a page starting at 800, the tile's y is 800 - 100 - 100 = 600.
KSTileScroller::ListPlace KSTileScroller::PlaceVertical(KSWidgetView* view, KSTile* tile, KSTileType& type,
                                                        int32_t tileHeight, bool pinned,
                                                        KSTileScrollerPageDelegate* delegate) {
    const float h = ViewHeight();
    const int32_t originX = type.GenerateOffset();
    // Rows fill the page from its top edge downwards.
    const int32_t originY = static_cast<int32_t>(h - static_cast<float>(tileHeight) -
                                                 static_cast<float>(contentLength - pageStart));
    if (view) view->SetOrigin(originX, originY);
    if (pinned && view && tile) {
        tile->SetActualPosition(static_cast<float>(originX), static_cast<float>(originY), h, 0,
                                static_cast<float>(tileHeight));
        // Needs the actual position set just above, as UpdateOffsetY skips tiles without one. It
        // decides whether the new pinned tile starts in its row or at an edge.
        pageHolder->UpdateOffsetY(static_cast<int32_t>(position), static_cast<int32_t>(h),
                                  static_cast<int32_t>(-h));
        view->LazyLoadInUpdate();
    }
    if (type.AdvanceStatus()) {
        if (autoScrollEnabled) autoScrollStops.push_back(contentLength);
        contentLength += tileHeight;
        pageHolder->SetScrollMax(-contentLength);
        int32_t windowStart = static_cast<int32_t>(h);
        int32_t windowEnd = static_cast<int32_t>(-h);
        if (advanceOffset != 0) {
            windowStart = 0;
            // Negative like the other vertical limits; AddNewPage compares absolute values, so a
            // page again holds advanceOffset rows of this height.
            windowEnd = -tileHeight * advanceOffset;
        }
        if (pageHolder->AddNewPage(scrollerType, static_cast<int32_t>(position), -contentLength, windowStart,
                                   windowEnd)) {
            pageStart = contentLength;
            if (delegate) delegate->AddedNewPageInScroller();
        }
    } else {
        pageHolder->SetScrollMax(-contentLength - tileHeight);
    }

    const int32_t length = pageHolder->GetScrollMaxLimit();  // negative
    if (static_cast<float>(-length) > h) {
        scrollMin = 0;
        scrollExtent =
            validTouchArea ? static_cast<int32_t>(-validTouchArea->height) : static_cast<int32_t>(-h);
        position = 0;
        if (contentFits) {
            contentFits = false;
            pageHolder->UpdateOffsetY(0, static_cast<int32_t>(h), static_cast<int32_t>(-h));
        }
        return ListPlace{originX, originY};
    }
    contentFits = true;
    if (centerAlignment) {
        // The length is negative here: height 800 and length -300 give d = -250 and an extent of
        // -550, which moves the content down by 250 and leaves equal room above and below.
        const int32_t d = static_cast<int32_t>((h + static_cast<float>(length)) / -2);
        scrollMin = d;
        scrollExtent = length + d;
        position = static_cast<float>(d);
        pageHolder->UpdateOffsetY(d, static_cast<int32_t>(h), static_cast<int32_t>(-h));
    } else {
        scrollMin = 0;
        scrollExtent = length;
    }
    return ListPlace{originX, originY};
}

// When called from the delegate, this reaches the page just opened, since AddNewPage makes it
// current before the delegate is told. A null view is ignored.
void KSTileScroller::AddPageBackgroundToscroller(KSWidgetView* view) {
    pageHolder->GetCurrentPage()->AddBackground(view);
}

void KSTileScroller::RefreshChildUI() {
    pageHolder->RefreshChildUI();
}

void KSTileScroller::Draw() {
    KSWidgetPanel::Draw();
    KSWidgetPanel::PostDraw();
}

// Pinned tiles away from their rows are drawn by this pass, so that they lie over the pages
// scrolling beneath them.
void KSTileScroller::OnPostDraw() {
    pageHolder->OverDraw();
}

}  // namespace zobrin
