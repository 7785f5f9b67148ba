/*
 * Ties the machineData field to the key of the same name.
 */
#include "support/KSTutorialConfigVO.h"

namespace kestova {

void KSTutorialConfigVO::SetVOVariables() {
    SetVOVariable(&machineData, "machineData");
}

}  // namespace kestova
