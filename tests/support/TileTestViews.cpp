/*
 * Supplies the tiles and scrollers that the tile tests observe. MakeTileScroller comes first, then
 * AddTileType for the offsets, then AddRecordingTiles, whose tiles log the touches and draws that
 * reach them.
 */
#include "support/TileTestViews.h"

#include "framework/ui/widgets/KSWidgetModel.h"

namespace zbrtest {

RecordingTile::RecordingTile(const std::string& id, const std::string& type, int w, int h, int ownW, int ownH)
    : KSWidgetView(id), KSTile(type), hitWidth(w), hitHeight(h), ownWidth(ownW), ownHeight(ownH) {}

RecordingTile* RecordingTile::Lazy(const std::string& id, const std::string& type, int w, int h) {
    auto* tile = new RecordingTile(id, type, w, h);
    tile->LazyInitWithModel(new zobrin::KSGenericWidgetModel<int>(0));
    return tile;
}

void RecordingTile::Draw() {
    ++draws;
    KSWidgetView::Draw();
}

bool RecordingTile::Take(const char* kind, int x, int y) {
    // Both edges count as inside: a width of 100 takes x from 0 to 100 past the origin. A refused
    // touch is not logged.
    const int lx = x - originX;
    const int ly = y - originY;
    if (lx < 0 || ly < 0 || lx > hitWidth || ly > hitHeight) return false;
    touches.push_back(kind);
    return true;
}

zobrin::KSTileScroller* MakeTileScroller(zobrin::TileScrollerType type, int w, int h) {
    auto* scroller = new zobrin::KSTileScroller("Tiles", type);
    // The position is the centre in points, while the size is given doubled: 300 × 200 becomes
    // centre (150, 100), size 600 × 400.
    scroller->InitWithLayoutData(
        zobrin::layoutData{"TileScroller", "Tiles", w / 2.0f, h / 2.0f, 2.0f * w, 2.0f * h});
    return scroller;
}

void AddTileType(zobrin::KSTileScroller* scroller, const std::string& name, const std::vector<int>& offsets,
                 int w, int h) {
    // Only the axis across the scrolling gets the offset, moved to the tile's centre: for 100 × 50
    // tiles, offset 60 gives y 85 when horizontal and x 110 when vertical.
    const bool horizontal = scroller->GetScrollerType() == zobrin::kTileScrollerHorizontal;
    for (int offset : offsets) {
        const float x = horizontal ? 0.0f : static_cast<float>(offset) + static_cast<float>(w) / 2;
        const float y = horizontal ? static_cast<float>(offset) + static_cast<float>(h) / 2 : 0.0f;
        scroller->AddOffsets(
            name, zobrin::layoutData{"TileType", name + "SType", x, y, 2.0f * static_cast<float>(w),
                                     2.0f * static_cast<float>(h)});
    }
}

std::vector<RecordingTile*> AddRecordingTiles(zobrin::KSTileScroller* scroller, int count,
                                              const std::string& type,
                                              zobrin::KSTileScrollerPageDelegate* delegate) {
    // Unique in the process, so that later calls never reuse an id in a page.
    static int next = 1000;
    std::vector<RecordingTile*> tiles;
    for (int i = 0; i < count; ++i) {
        RecordingTile* tile = RecordingTile::Lazy("Tile" + std::to_string(next++), type, 100, 50);
        if (scroller->AddTileToscroller(tile, false, delegate)) {
            tiles.push_back(tile);
        } else {
            // A refused tile is destroyed here and left out of the result, which can therefore be
            // shorter than `count`. Its id stays used up.
            tile->Destroy();
        }
    }
    return tiles;
}

}  // namespace zbrtest
