#include "bingo/data/RewardVO.h"

namespace whitelabel {

void RewardVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&name, "name");
    SetVOVariable(&coins, "coins");
    SetVOVariable(&energy, "energy");
    SetVOVariable(&powerup, "powerup");
}

}  // namespace whitelabel
