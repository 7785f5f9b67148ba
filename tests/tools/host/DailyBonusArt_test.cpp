// The desktop host's daily bonus sheets: every object of the screen's, the wheel's, the panel's, its share
// widget's and the stages' layouts that is drawn from a frame finds that frame (or animation) in its screen's
// sheet, at the size its layout entry gives, in both the standard and the HD sheet; and each sheet's image
// loads. The HUD's three currency flights find their turning animations.
#include "tools/host/HostArtCheck.h"

namespace {

// Objects the views build without a frame of their own: labels, holders of other widgets, particle effects,
// the wedges' anchor and the wheel built from the wheel's own layout.
const std::set<std::string> kFrameless{"Label", "Holder", "Particles", "Segment", "SpinWheel:SpinWheel"};

using DailyBonusArtTest = hostart::ArtTest;

TEST_F(DailyBonusArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        {"DailyBonusScreen_layout_iPhone4.json", kFrameless, {"Mascot"}},
        {"DailyBonusScreen_layout_iPhone5.json", kFrameless, {"Mascot"}},
        {"DailyBonusWheelWidget_layout_widget.json", kFrameless, {"QuickStopAnim"}},
        {"SpinWheel_layout_widget.json", kFrameless},
        {"SpinWheelWedge_layout_widget.json", kFrameless},
        {"DailyBonusBaseWidget_layout_widget.json", kFrameless},
        {"VipBonusWidget_layout_widget.json", kFrameless},
        {"RetentionBonusWidget_layout_widget.json", kFrameless},
        {"FriendBonusWidget_layout_widget.json", kFrameless},
        {"ActionShareWidget_layout_widget.json", kFrameless},
    });
}

TEST_F(DailyBonusArtTest, TheHudFlightsFindTheirTurningCoins) {
    for (bool hd : {false, true}) {
        SCOPED_TRACE(hd ? "HD" : "standard");
        SetHD(hd);
        zobrin::ZBRSpriteFrameCache::PurgeCachedData();
        for (const char* sheet : {"CoinAnim_00", "PowerUpAnim_00", "EnergyAnim_00"}) {
            SCOPED_TRACE(sheet);
            EXPECT_NE(zobrin::ZBRTextureCache::LoadTexture(sheet, false, "png", false), nullptr);
            zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheet, false);
            // A flight plays the sheet's own folder as one animation.
            zobrin::ZBRSpriteAnimation* animation = zobrin::ZBRSpriteFrameCache::SpriteAnimationByName(sheet);
            ASSERT_NE(animation, nullptr);
            EXPECT_GE(animation->count(), 2);
        }
    }
}

}  // namespace
