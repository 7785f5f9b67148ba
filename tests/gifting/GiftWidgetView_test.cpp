// The gift center's Gifts tab: the gift box and a random collectible as its
// two tiles, a tile without its picture file shown without a picture, and
// the send and request buttons opening the gift center again on their tab
// for the tile's gift.
#include "gifting/GiftWidgetView.h"

#include "framework/ui/controls/KSButton.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "gifting/GiftTileWidget.h"
#include "support/ProductGiftCenterKit.h"

#include <gtest/gtest.h>

namespace {

using lvb::GiftTileWidget;
using lvb::GiftWidgetView;

class GiftWidgetViewTest : public zbrtest::ProductGiftCenterTest {
protected:
    GiftWidgetView* OpenGifts() {
        Open("GiftsTabBtn");
        return Tab<GiftWidgetView>();
    }
};

TEST_F(GiftWidgetViewTest, TheCatalogueHoldsTheGiftBoxThenARandomCollectible) {
    GiftWidgetView* gifts = OpenGifts();
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(zbrtest::TileIdsOf(gifts->GetScroller()),
              (std::vector<std::string>{"GiftWidget:giftBox", "GiftWidget:randomCollectibles"}));
    for (zobrin::KSWidgetView* tile : zbrtest::TilesOf(gifts->GetScroller()))
        EXPECT_EQ(tile->GetWidget("RemoteImage:"), nullptr);
}

TEST_F(GiftWidgetViewTest, TheTileButtonsReopenTheCenterOnTheirTab) {
    auto* record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    ASSERT_NE(record, nullptr);
    GiftWidgetView* gifts = OpenGifts();
    ASSERT_NE(gifts, nullptr);
    std::vector<zobrin::KSWidgetView*> tiles = zbrtest::TilesOf(gifts->GetScroller());
    ASSERT_EQ(tiles.size(), 2u);
    auto* box = dynamic_cast<GiftTileWidget*>(tiles[0]);
    auto* random = dynamic_cast<GiftTileWidget*>(tiles[1]);
    const size_t loadsBefore = world.facebook.RequestLoads();
    box->ButtonClick(box->GetSendButton());
    random->ButtonClick(random->GetRequestButton());
    std::vector<std::string> asked;
    for (const std::string& name : delegate->popupsAsked)
        if (name.rfind("SendGiftPopup:", 0) == 0) asked.push_back(name);
    // No daily collectible in the record: the random collectible's value is empty.
    EXPECT_EQ(asked, (std::vector<std::string>{"SendGiftPopup:send:giftBox:",
                                               "SendGiftPopup:request:randomCollectibles:"}));
    EXPECT_EQ(world.facebook.RequestLoads(), loadsBefore + 2) << "each tap fetches the requests again";
}

}  // namespace
