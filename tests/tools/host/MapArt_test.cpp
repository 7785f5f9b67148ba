// The desktop host's room map art (art/make_map_art.py): every object of the "LumbraMap" screen's, its tile
// scroller's, its two pages', its room tile's and its transition cover's layouts that is drawn from a frame
// finds that frame in its sheet at its layout size, in both the standard and the HD sheet, and the sheet's
// image loads; the room's info button reads as one; the cover's clouds close over the whole screen and open
// off it again.
#include "tools/host/HostArtCheck.h"

#include "framework/core/EngineUtils.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/screens/LobbyCloudAnimationScreen.h"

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
        {"Lumbra_TransitionScreen_layout_iPhone5.json", {}},
    });
}

TEST_F(MapArtTest, TheInfoButtonShowsItsCaptionInsideItsRim) {
    hostart::ExpectCaptions({{"LumbraMap_00", "InfoBtn", {}, true}});
}

// The cover is all the player sees between the old screen and the map: with a gap the old screen is seen cut
// away and the map cut in.
TEST_F(MapArtTest, TheTransitionsCloudsCloseOverTheWholeScreenAndOpenOffIt) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // The host's screen.
    utils->setIsIPhone5(true);
    utils->designWidth = 568;
    utils->designHeight = 320;
    const float width = 568, height = 320;
    auto* cover = new zobrin::LobbyCloudAnimationScreen();
    zobrin::ZBRBasicObject* left = cover->GetCloud1();
    zobrin::ZBRBasicObject* right = cover->GetCloud2();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const auto x0 = [](zobrin::ZBRBasicObject* cloud) { return cloud->GetCenterX() - cloud->GetWidth() / 2; };
    const auto x1 = [](zobrin::ZBRBasicObject* cloud) { return cloud->GetCenterX() + cloud->GetWidth() / 2; };
    // Each phase lasts the loading screen's transition, one call a frame.
    const int frames = zobrin::ZBRLoadingScreen::GetInstance()->GetTransitionTime();

    for (int frame = 0; frame < frames; ++frame) cover->ScreenAnimatingIn();
    EXPECT_LE(x0(left), 0);
    EXPECT_GE(x1(left), x0(right)) << "the clouds meet";
    EXPECT_GE(x1(right), width);
    for (zobrin::ZBRBasicObject* cloud : {left, right}) {
        EXPECT_LE(cloud->GetCenterY() - cloud->GetHeight() / 2, 0);
        EXPECT_GE(cloud->GetCenterY() + cloud->GetHeight() / 2, height);
    }

    for (int frame = 0; frame < frames; ++frame) cover->ScreenAnimatingOut();
    EXPECT_LE(x1(left), 0);
    EXPECT_GE(x0(right), width);
    static_cast<zobrin::ZBRLoadingScreenDelegate*>(cover)->release();
}

}  // namespace
