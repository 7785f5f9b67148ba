// The desktop host's casino level-up art (art/make_levelup_art.py): every object of the
// "KSCasinoLevelUpPopup" layout that is drawn from a frame (the panel, the title, the rays, the star, the
// reward strip and its currencies, the two glares' animations) finds that frame in its screen's sheet at its
// layout size, in both the standard and the HD sheet, and the sheet's image loads.
#include "tools/host/HostArtCheck.h"

namespace {

using LevelUpArtTest = hostart::ArtTest;

TEST_F(LevelUpArtTest, EveryFrameTheLayoutNamesIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        {"KSCasinoLevelUpPopup_layout_iPhone4.json", {"Label"}, {"GlareLeft", "GlareRight"}},
        {"KSCasinoLevelUpPopup_layout_iPhone5.json", {"Label"}, {"GlareLeft", "GlareRight"}},
    });
}

}  // namespace
