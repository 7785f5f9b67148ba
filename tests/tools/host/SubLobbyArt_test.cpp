// The desktop host's bingo sub-lobby art (art/make_sublobby_art.py): every object of the "BingoSubLobby"
// screen's, its machine strip's and the big room tile's layouts that is drawn from a frame finds that frame
// in its screen's sheet at its layout size, in both the standard and the HD sheet, and each sheet's image
// loads; the banner and the balls beside it show their captions whole and readable.
#include "tools/host/HostArtCheck.h"

namespace {

using SubLobbyArtTest = hostart::ArtTest;

TEST_F(SubLobbyArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        {"BingoSubLobby_layout_iPhone4.json", {"Widget"}},
        {"BingoSubLobby_layout_iPhone5.json", {"Widget"}},
        {"BingoLobbyWidget_layout_widget.json", {"Rect", "Holder"}},
        // The room's picture and its lock are the icon's own.
        {"IconBig_layout_widget.json", {"Machine"}},
    });
}

TEST_F(SubLobbyArtTest, TheBannerShowsItsCaptionWholeAndReadable) {
    hostart::ExpectCaptions({{"BingoSubLobby_00", "Banner"}});
}

TEST_F(SubLobbyArtTest, TheBallsShowTheirNumbersInsideTheirRims) {
    hostart::ExpectCaptions({{"BingoSubLobby_00", "Ball", {}, true}});
}

}  // namespace
