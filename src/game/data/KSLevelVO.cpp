/*
 * Fills a level record's fields from its row's keys.
 */
#include "game/data/KSLevelVO.h"

namespace kestova {

// Reset reruns this, so a field left out would keep its adjusted value.
void KSLevelVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&xp, "xp");
    SetVOVariable(&reward, "reward");
    SetVOVariable(&reward2, "reward2");
    SetVOVariable(&biHourlyBonus, "biHourlyBonus");
}

}  // namespace kestova
