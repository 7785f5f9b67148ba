#include "game/data/PokerMachineVO.h"

namespace kestova {

void PokerMachineVO::SetVOVariables() {
    SetVOVariable(&machine_category, "machine_category");
    SetVOVariable(&machine_handName, "machine_handName");
    SetVOVariable(&machine_betStructure, "machine_betStructure");
    SetVOVariable(&machine_payTable, "machine_payTable");
    SetVOVariable(&machine_handLayout, "machine_handLayout");
    SetVOVariable(&machine_activeHands, "machine_activeHands");
    SetVOVariable(&machine_maxBet, "machine_maxBet");
    SetVOVariable(&machine_defaultBet, "machine_defaultBet");
    SetVOVariable(&machine_payTableSelector, "machine_payTableSelector");
    SetVOVariable(&machine_freeRideProbability, "machine_freeRideProbability");
    SetVOVariable(&machine_numHands, "machine_numHands");
    SetVOVariable(&machine_assetFolderName, "machine_assetFolderName");
    SetVOVariable(&machine_loadMachineDataWithUrl, "machine_loadMachineDataWithUrl");
    SetVOVariable(&machine_loadingBg, "machine_loadingBg");
    SetVOVariable(&machine_handUniqueID, "machine_handUniqueID");
    SetVOVariable(&machine_bgMusic, "machine_bgMusic");
    SetVOVariable(&machine_royalFlushSubPayout, "machine_royalFlushSubPayout");
    KSMachineVO::SetVOVariables();
}

}  // namespace kestova
