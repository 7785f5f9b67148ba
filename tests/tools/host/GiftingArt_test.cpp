// The desktop host's gift center and gift surfacing sheets (art/make_gifting_art.py): every object of the
// gift center popup's, its tabs', tile list's, scroll bar's and tiles' layouts, and of the surfacing popup's
// and its confetti's, that is drawn from a frame finds that frame in its screen's sheet at its layout size,
// in both the standard and the HD sheet; each sheet's image loads, the tile list's empty one too; the popup
// lays its own back, close button and tab widget over the frame's small back; the buttons and tags show their
// captions whole and readable; the friends' pictures have their mask.
#include "tools/host/HostArtCheck.h"

namespace {

using GiftingArtTest = hostart::ArtTest;

TEST_F(GiftingArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        {"KSGiftingCenterPopup_layout_iPhone4.json", {"CustomWidget"}},
        {"KSGiftingCenterPopup_layout_iPhone5.json", {"CustomWidget"}},
        // The tabs' scroll bar and tile list are widgets with layouts of their own.
        {"KSGiftClaimTabWidget_layout_widget.json", {"Label", "RadioButton", "VScroller", "ScrollBar"}},
        {"KSGiftSendTabWidget_layout_widget.json", {"Label", "RadioButton", "VScroller", "ScrollBar"}},
        {"KSGiftTileScroller_layout_widget.json", {"TileType", "ScrollerTouchRect"}},
        {"KSGiftScrollbarWidget_layout_widget.json", {"ScrollBarArea"}},
        // The reward icon is a downloaded picture.
        {"KSGiftTileWidget_layout_widget.json", {"Label", "Rect"}},
        {"GiftSurfacePopup_layout_iPhone4.json", {}},
        {"GiftSurfacePopup_layout_iPhone5.json", {}},
        {"Confetti_Anim_layout_iPhone4.json", {}},
        {"Confetti_Anim_layout_iPhone5.json", {}},
    });
}

TEST_F(GiftingArtTest, TheButtonsAndTagsShowTheirCaptionsWholeAndReadable) {
    hostart::ExpectCaptions({
        {"KSGiftTabWidget_00", "ClaimBtn"},
        {"KSGiftTabWidget_00", "SendBtn"},
        {"KSGiftTabWidget_00", "InviteBtn"},
        {"KSGiftTabWidget_00", "InviteFriendsBtn"},
        {"KSGiftTabWidget_00", "ClaimAllBtn"},
        {"KSGiftTabWidget_00", "SendAllBtn"},
        {"KSGiftTileWidget_00", "ClaimBtn"},
        {"KSGiftTileWidget_00", "SendBtn"},
        {"KSGiftTileWidget_00", "ConnectBtn"},
        {"KSGiftTileWidget_00", "SocialLoginConnectBtn"},
        {"KSGiftTileWidget_00", "SentTag"},
        {"KSGiftTileWidget_00", "ClaimedTag"},
        {"GiftSurfacePopup_00", "Accept"},
    });
}

TEST_F(GiftingArtTest, TheFriendsPicturesMaskLoadsAtBothScales) {
    // The tiles draw a friend's picture through it: without it nothing of the picture shows.
    for (bool hd : {false, true}) {
        SetHD(hd);
        zobrin::ZBRTexture2D* mask = zobrin::ZBRTextureCache::LoadTexture("ProfileMask", false, "png", false);
        ASSERT_NE(mask, nullptr) << (hd ? "HD" : "standard");
        EXPECT_NE(mask->getTexture(), nullptr) << (hd ? "HD" : "standard");
        zobrin::ZBRTextureCache::UnloadTexture("ProfileMask");
    }
}

}  // namespace
