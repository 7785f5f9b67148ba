/*
 * Binds a colour row's two text fields to their columns.
 */
#include "bingo/inventory/CustomDaubColorsVO.h"

namespace whitelabel {

void CustomDaubColorsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&hexColor, "hexColor");
}

}  // namespace whitelabel
