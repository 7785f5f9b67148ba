// The desktop host's free-coins art (art/make_freecoins_art.py): every object of the "GetFreeCoinsPopup"
// layout and of its offer widget's "GetFreeCoinsWidget" layout that is drawn from a frame finds that frame in
// its screen's sheet at its layout size, in both the standard and the HD sheet, and each sheet's image loads;
// the title and the buttons show their captions whole and readable.
#include "tools/host/HostArtCheck.h"

namespace {

using FreeCoinsArtTest = hostart::ArtTest;

TEST_F(FreeCoinsArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        // The holders take the offer widgets.
        {"GetFreeCoinsPopup_layout_iPhone4.json", {"Holder"}},
        {"GetFreeCoinsPopup_layout_iPhone5.json", {"Holder"}},
        {"GetFreeCoinsWidget_layout_iPhone4.json", {"Label"}},
        {"GetFreeCoinsWidget_layout_iPhone5.json", {"Label"}},
    });
}

TEST_F(FreeCoinsArtTest, TheTitleAndButtonsShowTheirCaptionsWholeAndReadable) {
    hostart::ExpectCaptions({
        {"GetFreeCoinsPopup_00", "Title"},
        {"GetFreeCoinsWidget_00", "WatchAd"},
        {"GetFreeCoinsWidget_00", "Claimed"},
    });
}

}  // namespace
