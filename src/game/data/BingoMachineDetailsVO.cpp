/*
 * Copies four text columns of a bingo room's row into fields named like their keys.
 */
#include "game/data/BingoMachineDetailsVO.h"

namespace kestova {

void BingoMachineDetailsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&collectibleSet, "collectibleSet");
    SetVOVariable(&machine_identifier, "machine_identifier");
    SetVOVariable(&roomType, "roomType");
}

}  // namespace kestova
