#include "game/data/SlotMachineVO.h"

namespace kestova {

void SlotMachineVO::SetVOVariables() {
    SetVOVariable(&machine_payLines, "machine_payLines");
    SetVOVariable(&machine_tournamentMachineName, "machine_tournamentMachineName");
    SetVOVariable(&machine_betValueName, "machine_betValueName");
    SetVOVariable(&machine_hasProgressiveJackpot, "machine_hasProgressiveJackpot");
    SetVOVariable(&machine_loadingBg, "machine_loadingBg");
    SetVOVariable(&machine_loadMachineDataWithUrl, "machine_loadMachineDataWithUrl");
    SetVOVariable(&machine_loungeName, "machine_loungeName");
    SetVOVariable(&machine_loungeAnalyticsName, "machine_loungeAnalyticsName");
    SetVOVariable(&machine_rodirizadeGameID, "machine_rodirizadeGameID");
    SetVOVariable(&enableFUE, "enableFUE");
    SetVOVariable(&spinsToFUEBonus, "spinsToFUEBonus");
    SetVOVariable(&mathFileName, "mathFileName");
    KSMachineVO::SetVOVariables();
}

}  // namespace kestova
