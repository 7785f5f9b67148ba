/*
 * Binds the row's two fields to their sheet keys for reading.
 */
#include "rewards/dailybonus/DailyBonusLevelMultiplierVO.h"

namespace kestova {

void DailyBonusLevelMultiplierVO::SetVOVariables() {
    SetVOVariable(&level, "level");
    SetVOVariable(&multiplier, "multiplier");
}

}  // namespace kestova
