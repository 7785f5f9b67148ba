// The paged tile scroller: a clipping panel that lays tiles out in rows
// (horizontal) or columns (vertical), groups them into pages so that only
// the pages near the view are drawn and each page builds its tiles over
// frames from its first draw, and moves them by drag, flick, pull-back at the
// ends, automatic stepping, scroll progression and scripted pans. Lists, maps
// and leaderboards build on it. The scroller owns its page holder; tiles are
// created by the owner and handed over (the pages own them through their
// display lists); the scroller never creates tiles. A long list that changes
// often (a search) is shown with ShowList instead: the scroller lays out the
// entries without their tiles and asks its source for the tiles of a page
// only once that page comes near the view, so showing the list costs the
// pages in sight, not the entries. Main thread only.
//
//     auto* scroller = new KSTileScroller("Icons", kTileScrollerHorizontal);
//     scroller->InitWithLayoutData(entry);
//     scroller->LoadLayout("IconScroller_layout_widget", 0);  // tile types, touch area
//     AddWidget(scroller);
//     AddToInteractiveList(scroller);
//     for (...) { tile->LazyInitWithModel(model); scroller->AddTileToscroller(tile, false, nullptr); }
#pragma once

#include "framework/ui/controls/KSTile.h"
#include "framework/ui/controls/KSTilePage.h"
#include "framework/ui/widgets/KSWidgetPanel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zobrin {

// Gives a list shown with ShowList its tiles, page by page, as they are needed.
class KSTileScrollerSource {
public:
    // The entry's tile with a reference for the scroller (which the page's
    // display list takes); null leaves the entry's place empty.
    virtual KSWidgetView* TileForEntry(size_t index) = 0;
    // The entry's tile when the source has made it already: its own size
    // counts, as for a tile added; null for the type's size.
    virtual KSTile* MadeTileForEntry(size_t) { return nullptr; }

protected:
    ~KSTileScrollerSource() = default;
};

class KSTileScroller : public KSWidgetPanel {
public:
    KSTileScroller(const std::string& id, TileScrollerType type);
    ~KSTileScroller() override;

    // ---- Layout (tiles, pages, options) ----
    // On being added to the owner: adds the page holder and sets the bounds.
    void OnViewLoad() override;
    // "...SType..." entries register tile types, "...Rect..." entries of a
    // "...TouchRect..." type set the touch area. Builds nothing.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    // One row (horizontal) or column (vertical) of a tile type, from a layout entry.
    void AddOffsets(const std::string& typeName, const layoutData& entry);
    // Places the tile in the current page (opening the next page when a row
    // or column completes it). The view must also be a KSTile of a registered
    // type; otherwise it is refused, false is returned and the caller keeps it.
    bool AddTileToscroller(KSWidgetView* view, bool pinned, KSTileScrollerPageDelegate* delegate);
    // A child of the current page, drawn with it; not a tile, not touched.
    void AddPageBackgroundToscroller(KSWidgetView* view);
    void RemoveTileFromScroller(KSWidgetView*) {}
    // Replaces everything shown (tiles and backgrounds go, each page's
    // reference dropped) by `count` entries of the tile type, laid out as
    // AddTileToscroller would lay out their tiles, and the content back at
    // its start. A page's tiles are asked of the source, in entry order, when
    // the page first comes near the view; a tile of another type is refused
    // (its reference dropped). The pages are reused. False, and nothing
    // listed, for a type without rows or columns. The source must outlive
    // the list (until the next ShowList or the scroller's end).
    bool ShowList(const std::string& typeName, size_t count, KSTileScrollerSource* source);
    void RefreshChildUI();
    void EnableCenterAlignment() { centerAlignment = true; }
    // The page length becomes the completing tile's size times n (0: the view's size).
    void EnableUseAdvanceOffsetForPaggingLimit(int32_t n) { advanceOffset = n; }
    TileScrollerType GetScrollerType() const { return scrollerType; }

    // The clipped tree, then the clipped post-draw pass (pinned tiles).
    void Draw() override;
    void OnPostDraw() override;

    // ---- Motion ----
    // Before tiles are added, so that the stops are recorded.
    void EnableAutoScrollingWithDelay(int32_t frames);
    // Elastic drags past the ends (horizontal scrollers).
    void SetMinMaxTweeningState(bool on) { elasticEdges = on; }
    // Momentum loses 1/friction of itself per frame and moves momentum/divisor
    // points; values that are not positive are refused.
    void ModifyTheScrollingParameters(float newFriction, float divisor);
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    // The per-frame motion.
    void OnViewUpdate() override;
    // 0 to 1; -1 when the content fits.
    float GetScrollProgression() const;
    // At once, or eased over the next frames when deferred. Not clamped:
    // content moved past an end is pulled back.
    void SetScrollProgression(float progression, bool deferred);
    void PanMaxToMin(const std::string& easing, int frames);
    void PanMinToMax(const std::string& easing, int frames);
    void PanPageToMin(const std::string& easing, int frames, int32_t page);
    void PanToLatestIconPos(const std::string& easing, int frames);
    void PanFromOuterMaxToMin(const std::string& easing, int frames);
    // Slides the content out of view and refuses touches until another pan.
    void PanFromMinToOuterMax(const std::string& easing, int frames);
    void SetLatestIconPosForPan();
    int32_t GetLatestIconPosForPan() const { return latestIconPos; }
    // Places the content at the recorded icon without a tween.
    void TweenCompleteHandle();

    // ---- State, for owners and tests ----
    KSTilePageHolder* GetPageHolder() const { return pageHolder; }
    const std::map<std::string, KSTileType>& GetTileTypes() const { return tileTypes; }
    int32_t GetContentLength() const { return contentLength; }
    int32_t GetScrollMin() const { return scrollMin; }
    int32_t GetScrollExtent() const { return scrollExtent; }
    bool GetContentFits() const { return contentFits; }
    const std::vector<int32_t>& GetAutoScrollStops() const { return autoScrollStops; }
    float GetPosition() const { return position; }
    float GetMomentum() const { return momentum; }
    float GetDragVelocity() const { return dragVelocity; }
    bool GetPanLocked() const { return panLocked; }
    bool GetProgressionPending() const { return progressionPending; }

private:
    // A tile's origin in its page.
    struct ListPlace {
        int32_t x = 0;
        int32_t y = 0;
    };

    float ViewWidth() const { return clipRect.size.width; }
    float ViewHeight() const { return clipRect.size.height; }
    // The bounds of a scroller without content: the view's length from 0.
    void StartScrollBounds();
    // The end bound, E - L.
    float EndBound() const;
    // Moves the holder to v along the axis with the drawing window of the view.
    void UpdateHolder(float v);
    // Tweens the holder along the axis only.
    void TweenHolder(const std::string& easing, int frames, float from, float to);
    // Lays out the next tile of `length` along the axis and gives its origin;
    // view and tile are null for a list entry (never pinned).
    ListPlace PlaceHorizontal(KSWidgetView* view, KSTile* tile, KSTileType& type, int32_t tileWidth,
                              bool pinned, KSTileScrollerPageDelegate* delegate);
    ListPlace PlaceVertical(KSWidgetView* view, KSTile* tile, KSTileType& type, int32_t tileHeight,
                            bool pinned, KSTileScrollerPageDelegate* delegate);
    // Takes every tile and background back and starts the layout and the
    // motion again, as in a scroller just loaded.
    void ClearContent();
    // Asks the list's source for the tiles of the pages near the view not
    // filled yet.
    void FillListPagesNearTheView();
    void AutoStep();
    void Physics();

    // Layout state.
    TileScrollerType scrollerType;
    std::map<std::string, KSTileType> tileTypes;
    KSTilePageHolder* pageHolder = nullptr;
    bool holderAdded = false;
    int32_t contentLength = 0;
    int32_t pageStart = 0;
    int32_t scrollMin = 0;
    int32_t scrollExtent = 0;
    bool contentFits = false;
    bool centerAlignment = false;
    int32_t advanceOffset = 0;
    std::vector<int32_t> autoScrollStops;

    // The list shown with ShowList: each entry's origin in its page, the
    // first entry of each page (one more for the end) and the pages whose
    // tiles were asked for.
    KSTileScrollerSource* listSource = nullptr;
    std::string listType;
    std::vector<ListPlace> listPlaces;
    std::vector<size_t> listPageFirst;
    std::vector<char> listPageFilled;

    // Motion state.
    float position = 0;
    float lastTouch = 0;
    float momentum = 0;
    float dragVelocity = 0;
    float friction = 15.0f;
    float momentumDivisor = 5.0f;
    float targetPosition = 0;
    bool movedSinceTouch = false;
    bool progressionPending = false;
    bool elasticEdges = false;
    int32_t edgeHoldFrames = 0;
    bool panLocked = false;
    bool autoScrollEnabled = false;
    int32_t autoScrollIndex = 0;
    int32_t autoScrollStep = 1;
    int32_t autoScrollCounter = 0;
    int32_t autoScrollDelay = 120;
    int32_t latestIconPos = 0;
};

}  // namespace zobrin
