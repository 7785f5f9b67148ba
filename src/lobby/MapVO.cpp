/*
 * Binds the address of each row field to the sheet key that shares its spelling.
 */
#include "lobby/MapVO.h"

namespace kestova {

void MapVO::SetVOVariables() {
    SetVOVariable(&machineID, "machineID");
    SetVOVariable(&iconPosition, "iconPosition");
    SetVOVariable(&infoButtonPosition, "infoButtonPosition");
    SetVOVariable(&isBundled, "isBundled");
}

}  // namespace kestova
