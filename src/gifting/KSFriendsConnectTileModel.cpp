#include "gifting/KSFriendsConnectTileModel.h"

#include "engine/Log.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetView.h"

namespace kestova {

void KSFriendsConnectTileModel::ShareAnchor(zobrin::KSWidgetView* tileView, int* x, int* y) {
    *x = 0;
    *y = 0;
    zobrin::KSButton* button =
        tileView ? tileView->GetLayoutObjectByName<zobrin::KSButton>("SendBtn") : nullptr;
    if (!button) return;
    *x = tileView->GetWorldCoordinateX(static_cast<int>(button->GetX()));
    *y = tileView->GetWorldCoordinateY(static_cast<int>(button->GetCenterY()));
}

void KSFriendsConnectTileModel::PerformSendAction(zobrin::KSWidgetView* tileView) {
    int x = 0;
    int y = 0;
    ShareAnchor(tileView, &x, &y);
    // The share sheet and its configurations are not part of this build yet:
    // the tile stays as it is, as after a cancelled share.
    engine::log("[KSFriendsConnectTileModel] no share sheet for \"%s\" at (%d, %d)", kShareConfigId, x, y);
}

}  // namespace kestova
