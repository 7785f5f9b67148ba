// The model of the send tab's offer to share an invitation link, from the
// rewarding configuration's "InviteShare" row and the share-sheet
// configuration "gift_center". Its send opens the share sheet at the tile's
// send button, the tile hearing how the share ended; it claims nothing. The
// tile widget owns the model; the model holds one reference on the
// configuration (none when the game data has no "gift_center").
#pragma once

#include "gifting/KSGameDataGiftTileModel.h"
#include "support/sharing/ActionSheetConfigVO.h"

namespace kestova {

class KSFriendsConnectTileModel : public KSGameDataGiftTileModel {
public:
    static constexpr const char* kShareConfigId = "gift_center";

    explicit KSFriendsConnectTileModel(engine::Dictionary* row);
    ~KSFriendsConnectTileModel() override;
    KSFriendsConnectTileModel(const KSFriendsConnectTileModel&) = delete;
    KSFriendsConnectTileModel& operator=(const KSFriendsConnectTileModel&) = delete;

    bool PerformClaimAction(zobrin::KSWidgetView*) override { return false; }
    // The tile view hears the outcome as the share's listener; without a
    // configuration nothing opens.
    void PerformSendAction(zobrin::KSWidgetView* tileView) override;

    virtual ActionSheetConfigVO* getConfigVO() { return m_configVO; }
    virtual void setConfigVO(ActionSheetConfigVO* config);

    // Where the share sheet is anchored: the world position of the tile's
    // send button's left edge and centre; (0, 0) without a button.
    static void ShareAnchor(zobrin::KSWidgetView* tileView, int* x, int* y);

private:
    ActionSheetConfigVO* m_configVO = nullptr;
};

}  // namespace kestova
