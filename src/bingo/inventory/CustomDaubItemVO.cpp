/*
 * Fills an item row from its columns. The key texts follow the column spelling, capital F in
 * "FrameNo" included.
 */
#include "bingo/inventory/CustomDaubItemVO.h"

namespace whitelabel {

void CustomDaubItemVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&name, "name");
    SetVOVariable(&linkage, "linkage");
    SetVOVariable(&type, "type");
    SetVOVariable(&value, "value");
    SetVOVariable(&FrameNo, "FrameNo");
    SetVOVariable(&analyticsName, "analyticsName");
}

}  // namespace whitelabel
