/*
 * Binds the fields of two kinds of room row to the sheet columns of the same names. The four
 * columns both rows share are listed twice, so a renamed key must be changed in both methods.
 */
#include "bingo/data/MachineInfoVO.h"

namespace whitelabel {

void MachineInfoVO::SetVOVariables() {
    SetVOVariable(&machineID, "machineID");
    SetVOVariable(&machineName, "machineName");
    SetVOVariable(&cardCost, "cardCost");
    SetVOVariable(&payout, "payout");
    SetVOVariable(&collectibleReward, "collectibleReward");
    SetVOVariable(&unlockCriteria, "unlockCriteria");
    SetVOVariable(&unlockQuest, "unlockQuest");
    SetVOVariable(&unlockLevel, "unlockLevel");
    SetVOVariable(&mapName, "mapName");
}

void MachineVO::SetVOVariables() {
    SetVOVariable(&machineID, "machineID");
    SetVOVariable(&cardCost, "cardCost");
    SetVOVariable(&payout, "payout");
    SetVOVariable(&collectibleReward, "collectibleReward");
}

}  // namespace whitelabel
