/*
 * Reads the friend cap and the per-friend reward from the row's columns.
 */
#include "rewards/dailybonus/FriendRewardVO.h"

namespace zobrin {

void FriendRewardVO::SetVOVariables() {
    SetVOVariable(&friendsCap, "friendsCap");
    SetVOVariable(&perFriendRwrd, "perFriendRwrd");
}

}  // namespace zobrin
