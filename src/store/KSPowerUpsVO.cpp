/*
 * Ties each text field of a power-up record to its key in the row.
 */
#include "store/KSPowerUpsVO.h"

namespace kestova {

void KSPowerUpsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&name, "name");
    SetVOVariable(&description, "description");
    SetVOVariable(&analyticsID, "analyticsID");
}

}  // namespace kestova
