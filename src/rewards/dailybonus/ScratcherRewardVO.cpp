/*
 * Reads a reward row and looks up its weight by streak day.
 */
#include "rewards/dailybonus/ScratcherRewardVO.h"

#include <string>

namespace zobrin {

void ScratcherRewardVO::SetVOVariables() {
    long long amount = 0;
    SetVOVariable(&ID, "ID");
    SetVOVariable(&amount, "reward");
    reward = static_cast<int64_t>(amount);
    // Columns count from 1 and the array from 0: "day1" fills weights[0] and "day7" fills
    // weights[6].
    for (int32_t day = 1; day <= kDays; ++day) SetVOVariable(&weights[day - 1], "day" + std::to_string(day));
}

float ScratcherRewardVO::GetWeightForDay(int32_t day) const {
    if (day < 1 || day > kDays) return 0;
    return weights[day - 1];
}

}  // namespace zobrin
