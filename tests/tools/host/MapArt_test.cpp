// The desktop host's room map art (art/make_map_art.py): every object of the "LumbraMap" screen's, its tile
// scroller's, its two pages' and its room tile's layouts that is drawn from a frame finds that frame in the
// map's sheet at its layout size, in both the standard and the HD sheet, and the sheet's image loads.
#include "tools/host/HostArtCheck.h"

namespace {

using MapArtTest = hostart::ArtTest;

TEST_F(MapArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        {"LumbraMap_layout_iPhone4.json", {"TileScroller"}},
        {"LumbraMap_layout_iPhone5.json", {"TileScroller"}},
        {"LumbraMapTileScroller_layout_iPhone5.json", {"TileType", "TouchRect"}},
        {"LumbraMap_1_layout_iPhone5.json", {}},
        {"LumbraMap_2_layout_iPhone5.json", {}},
        // The room's icon comes from its icon pack; the places are points.
        {"LumbraMapTile_layout_widget.json", {"Holder", "Point", "InfoPoint", "BubblePoint"}},
    });
}

}  // namespace
