/*
 * Fills the day and its card count from the sheet's columns.
 */
#include "rewards/dailybonus/ScratcherCountVO.h"

namespace zobrin {

void ScratcherCountVO::SetVOVariables() {
    SetVOVariable(&day, "day");
    SetVOVariable(&count, "count");
}

}  // namespace zobrin
