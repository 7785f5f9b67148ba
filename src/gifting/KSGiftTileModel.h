// The model of one gift-center tile: what the tile shows (message, reward
// amount, icon) and what its buttons do. The gift type of a tile picks its
// model class; the plain model shows placeholder texts and does nothing.
// A tile widget owns its model.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace zobrin {
class KSWidgetView;
}

namespace kestova {

enum KSGiftType_ {
    GIFT_TYPE_HOST_REWARD = 0,
    GIFT_TYPE_FB_CONNECT = 1,
    GIFT_TYPE_FB_REWARD = 2,
    GIFT_TYPE_WATCH_AD = 3,
    GIFT_TYPE_FB_SEND = 4,
    GIFT_TYPE_FB_CLAIM = 5,
    GIFT_TYPE_INVITE_SHARE = 6,
    GIFT_TYPE_PLAIN = 7,
    GIFT_TYPE_SOCIAL_CONNECT = 8,
    GIFT_TYPE_EMAIL_REWARD = 9,
    GIFT_TYPE_QCLUB_CONNECT = 10,
    GIFT_TYPE_ZQ_CONNECT = 11,
    GIFT_TYPE_SURVEY = 12,
};

class KSGiftTileModel : public zobrin::KSWidgetModel {
public:
    static constexpr const char* kLayout = "KSGiftTileWidget_layout_widget";

    KSGiftTileModel() = default;
    ~KSGiftTileModel() override = default;

    void OnModelLoad() override {}
    void OnModelUnload() override {}
    virtual std::string GetMessage(KSGiftType_ type);
    virtual std::string GetRewardValue();
    virtual std::string GetRewardIconPath();
    // The tile view is the calling tile widget: the models reach its handler
    // parts through it. The plain model does nothing.
    virtual void PerformSendAction(zobrin::KSWidgetView* tileView);
    virtual void PerformRequestAction(zobrin::KSWidgetView* tileView);
    virtual bool PerformClaimAction(zobrin::KSWidgetView* tileView);
    // Refreshes the player's data and flies the gift type key's currency from
    // the screen point to the HUD.
    virtual void PerformCollectAction(int x, int y);

    const std::string& GetGiftTypeKey() const { return giftTypeKey; }

protected:
    // The currency or gift type the tile pays out; empty when none.
    std::string giftTypeKey;
};

}  // namespace kestova
