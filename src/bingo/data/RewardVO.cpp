#include "bingo/data/RewardVO.h"

namespace whitelabel {

void RewardVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&coins, "coins");
    SetVOVariable(&energy, "energy");
    // Read as it stands: the framework reader would store an empty dictionary
    // into the shared sheet row, and a row without power-ups has none.
    powerup =
        m_parameters ? dynamic_cast<engine::Dictionary*>(m_parameters->objectForKey("powerup")) : nullptr;
}

}  // namespace whitelabel
