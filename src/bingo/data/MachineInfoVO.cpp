#include "bingo/data/MachineInfoVO.h"

namespace whitelabel {

void MachineInfoVO::SetVOVariables() {
    SetVOVariable(&machineID, "machineID");
    SetVOVariable(&unlockQuest, "unlockQuest");
    SetVOVariable(&unlockLevel, "unlockLevel");
}

}  // namespace whitelabel
