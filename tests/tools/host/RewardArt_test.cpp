// The desktop host's reward popups' art (art/make_reward_art.py): every object of the update's coin boost
// ("ForceUpdateRewardPopup") and of the generic reward widget ("GenericReward", its centre icon an animation
// of one frame per reward kind) that is drawn from a frame finds that frame in its screen's sheet at its
// layout size, in both the standard and the HD sheet, and each sheet's image loads.
#include "tools/host/HostArtCheck.h"

namespace {

using RewardArtTest = hostart::ArtTest;

TEST_F(RewardArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        {"ForceUpdateRewardPopup_layout_iPhone4.json", {"Label"}},
        {"ForceUpdateRewardPopup_layout_iPhone5.json", {"Label"}},
        {"GenericReward_layout_widget.json", {"RewardLabel"}, {"RewardIconCenter"}},
    });
}

}  // namespace
