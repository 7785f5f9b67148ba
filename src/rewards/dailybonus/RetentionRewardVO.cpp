/*
 * Binds the sheet's "day" and "coins" keys to the fields.
 */
#include "rewards/dailybonus/RetentionRewardVO.h"

namespace zobrin {

void RetentionRewardVO::SetVOVariables() {
    SetVOVariable(&day, "day");
    SetVOVariable(&coins, "coins");
}

}  // namespace zobrin
