#include "game/data/KenoMachineVO.h"

namespace kestova {

void KenoMachineVO::SetVOVariables() {
    SetVOVariable(&machine_betValues, "machine_betValues");
    SetVOVariable(&machine_loadingBg, "machine_loadingBg");
    SetVOVariable(&machine_loadMachineDataWithUrl, "machine_loadMachineDataWithUrl");
    KSMachineVO::SetVOVariables();
}

}  // namespace kestova
