// The model of the send tab's offer to share an invitation link, from the
// rewarding configuration's "InviteShare" row. Its send opens the share sheet
// at the tile's send button; it claims nothing. The tile widget owns it.
#pragma once

#include "gifting/KSGameDataGiftTileModel.h"

namespace kestova {

class KSFriendsConnectTileModel : public KSGameDataGiftTileModel {
public:
    static constexpr const char* kShareConfigId = "gift_center";

    using KSGameDataGiftTileModel::KSGameDataGiftTileModel;

    bool PerformClaimAction(zobrin::KSWidgetView*) override { return false; }
    void PerformSendAction(zobrin::KSWidgetView* tileView) override;

    // Where the share sheet is anchored: the world position of the tile's
    // send button's left edge and centre; (0, 0) without a button.
    static void ShareAnchor(zobrin::KSWidgetView* tileView, int* x, int* y);
};

}  // namespace kestova
