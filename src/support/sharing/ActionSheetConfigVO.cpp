/*
 * Fills a share configuration from its sheet row; the anchor, context texts and gifting link are
 * left as they are.
 */
#include "support/sharing/ActionSheetConfigVO.h"

namespace kestova {

void ActionSheetConfigVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&eventID, "eventID");
    SetVOVariable(&shareText, "shareText");
    SetVOVariable(&shareLink, "shareLink");
    SetVOVariable(&shareImage, "shareImage");
    SetVOVariable(&shareSubject, "shareSubject");
}

}  // namespace kestova
