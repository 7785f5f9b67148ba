/*
 * Opens the share sheet for an invitation link from a gift tile. The share configuration is looked
 * up once, at construction, and held by reference until destruction. A send then passes it on with
 * an anchor point taken from the tile's own button.
 */
#include "gifting/KSFriendsConnectTileModel.h"

#include "engine/Log.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "support/sharing/ActionSheetConfigManager.h"
#include "support/sharing/ActionSheetShareLinkDelegate.h"

namespace kestova {

KSFriendsConnectTileModel::KSFriendsConnectTileModel(engine::Dictionary* row) : KSGameDataGiftTileModel(row) {
    setConfigVO(ActionSheetConfigManager::GetInstance()->GetActionSheetConfig(kShareConfigId));
}

KSFriendsConnectTileModel::~KSFriendsConnectTileModel() {
    setConfigVO(nullptr);
}

void KSFriendsConnectTileModel::setConfigVO(ActionSheetConfigVO* config) {
    engine::assignRetained(m_configVO, config);
}

void KSFriendsConnectTileModel::ShareAnchor(zobrin::KSWidgetView* tileView, int* x, int* y) {
    *x = 0;
    *y = 0;
    // The zeros are written first, so a null tile or one without a "SendBtn" still leaves both
    // outputs set.
    zobrin::KSButton* button =
        tileView ? tileView->GetLayoutObjectByName<zobrin::KSButton>("SendBtn") : nullptr;
    if (!button) return;
    *x = tileView->GetWorldCoordinateX(static_cast<int>(button->GetX()));
    *y = tileView->GetWorldCoordinateY(static_cast<int>(button->GetCenterY()));
}

void KSFriendsConnectTileModel::PerformSendAction(zobrin::KSWidgetView* tileView) {
    if (!m_configVO) {
        engine::log("[KSFriendsConnectTileModel] no share configuration \"%s\": nothing to share",
                    kShareConfigId);
        return;
    }
    int x = 0;
    int y = 0;
    ShareAnchor(tileView, &x, &y);
    // The cast gives null for a null tile or one that is no share delegate, and the link is then
    // shared without a listener.
    ActionSheetConfigManager::GetInstance()->ShareLink(m_configVO, x, y, "main_lobby", "giftcenter",
                                                       dynamic_cast<ActionSheetShareLinkDelegate*>(tileView));
}

}  // namespace kestova
