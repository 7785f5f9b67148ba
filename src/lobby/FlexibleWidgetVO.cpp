/*
 * Hands the base class the address of each text field with its key, which must match the sheet's
 * spelling.
 */
#include "lobby/FlexibleWidgetVO.h"

namespace zobrin {

void FlexibleWidgetVO::SetVOVariables() {
    SetVOVariable(&tag, "tag");
    SetVOVariable(&smallImage, "smallImage");
    SetVOVariable(&largeImage, "largeImage");
    SetVOVariable(&name, "name");
    SetVOVariable(&smallImagePath, "smallImagePath");
    SetVOVariable(&largeImagePath, "largeImagePath");
}

}  // namespace zobrin
