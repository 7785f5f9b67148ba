#include "rewards/hourly/HourlyBonusVO.h"

namespace zobrin {

void HourlyBonusVO::SetVOVariables() {
    SetVOVariable(&level, "level");
    SetVOVariable(&energy, "energy");
}

}  // namespace zobrin
