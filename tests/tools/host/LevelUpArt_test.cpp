// The desktop host's level-up art (art/make_levelup_art.py): every object of the "KSCasinoLevelUpPopup"
// layout that is drawn from a frame (the panel, the title, the rays, the star, the reward strip and its
// currencies, the two glares' animations), of the second level-up popup's "KSLevelUpPopup" layout and of its
// badge's "KSLevelUpAnim" layout finds that frame in its screen's sheet at its layout size, in both the
// standard and the HD sheet, and each sheet's image loads.
#include "tools/host/HostArtCheck.h"

namespace {

using LevelUpArtTest = hostart::ArtTest;

TEST_F(LevelUpArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        {"KSCasinoLevelUpPopup_layout_iPhone4.json", {"Label"}, {"GlareLeft", "GlareRight"}},
        {"KSCasinoLevelUpPopup_layout_iPhone5.json", {"Label"}, {"GlareLeft", "GlareRight"}},
        // The badge's place takes the badge; its level is a label.
        {"KSLevelUpPopup_layout_iPhone4.json", {"Holder", "Label"}},
        {"KSLevelUpPopup_layout_iPhone5.json", {"Holder", "Label"}},
        {"KSLevelUpAnim_layout_iPhone4.json", {"LevelNumber"}},
        {"KSLevelUpAnim_layout_iPhone5.json", {"LevelNumber"}},
    });
}

}  // namespace
