// Test support for the tile-scroller tests: a tile that records what the
// scroller and the frame loop do to it (built, drawn, refreshed, over-drawn,
// touched in its own rectangle), and a page delegate that counts new pages.
// Tiles are built lazily from a model of their own, as owners prepare them.
#pragma once

#include "framework/ui/controls/KSTile.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>
#include <vector>

namespace zbrtest {

class RecordingTile : public zobrin::KSWidgetView, public zobrin::KSTile {
public:
    // The touch rectangle is (0, 0, hitWidth, hitHeight) from the tile's origin.
    RecordingTile(const std::string& id, const std::string& type, int hitWidth, int hitHeight,
                  int ownWidth = 0, int ownHeight = 0);
    // Not built until its page builds it.
    static RecordingTile* Lazy(const std::string& id, const std::string& type, int hitWidth, int hitHeight);

    int32_t GetWidth() override { return ownWidth; }
    int32_t GetHeight() override { return ownHeight; }
    void RefreshChildUI() override { ++refreshes; }
    void OverDraw() override { ++overDraws; }

    void OnInitcompleted() override { built = true; }
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override { ++updates; }
    void Draw() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
    // Taken only inside the rectangle; logged as "down", "move" and "up".
    bool HandleTouchAtX(int x, int y) override { return Take("down", x, y); }
    bool HandleTouchMoveAtX(int x, int y) override { return Take("move", x, y); }
    bool HandleTouchEndAtX(int x, int y) override { return Take("up", x, y); }

    bool built = false;
    int draws = 0;
    int refreshes = 0;
    int overDraws = 0;
    int updates = 0;
    std::vector<std::string> touches;

private:
    bool Take(const char* kind, int x, int y);
    int hitWidth, hitHeight, ownWidth, ownHeight;
};

// A scroller of w × h points at its parent's origin (clipped to that), not yet added.
zobrin::KSTileScroller* MakeTileScroller(zobrin::TileScrollerType type, int w, int h);
// Rows (horizontal) or columns (vertical) of a tile type of w × h points, as
// the scroller's layout entries would give them.
void AddTileType(zobrin::KSTileScroller* scroller, const std::string& name, const std::vector<int>& offsets,
                 int w, int h);
// `count` lazily built tiles of the type with ids "Tile1000" and up (never
// reused in the process), each taking touches in 100 × 50 points.
std::vector<RecordingTile*> AddRecordingTiles(zobrin::KSTileScroller* scroller, int count,
                                              const std::string& type,
                                              zobrin::KSTileScrollerPageDelegate* delegate = nullptr);

class CountingPageDelegate : public zobrin::KSTileScrollerPageDelegate {
public:
    void AddedNewPageInScroller() override { ++pages; }
    int pages = 0;
};

}  // namespace zbrtest
