/*
 * Binds the row's two fields to its sheet's column names.
 */
#include "rewards/hourly/HourlyBonusVO.h"

namespace lvb {

void HourlyBonusVO::SetVOVariables() {
    SetVOVariable(&level, "level");
    SetVOVariable(&energy, "energy");
}

}  // namespace lvb
