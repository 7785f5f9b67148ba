/*
 * Ties the reward's id to the "id" key of its row.
 */
#include "store/PowerUpRewardsVO.h"

namespace kestova {

void PowerUpRewardsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
}

}  // namespace kestova
