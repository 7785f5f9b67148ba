/*
 * Copies the enabled flag between a room's value object and its dictionary.
 */
#include "game/user/LVBUserMachineData.h"

namespace lvb {

void LVBUserMachineData::SetVOVariables() {
    SetVOVariable(&enabled, "enabled");
}

void LVBUserMachineData::SetVODictionary() {
    SetVODict(&enabled, "enabled");
}

}  // namespace lvb
