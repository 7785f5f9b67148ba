/*
 * Loads a gift type's configuration row and, when the row is marked as default, registers its type
 * with the manager.
 */
#include "gifting/FBDetailVO.h"

#include "gifting/NBGiftingManager.h"

namespace lvb {

void FBDetailVO::SetVOVariables() {
    // Set before the reads, since afterwards it would overwrite the row's own value.
    coolDownTime = kDefaultCoolDown;
    name = "coins";
    SetVOVariable(&type, "type");
    SetVOVariable(&name, "name", true);
    SetVOVariable(&rTitle, "rTitle");
    SetVOVariable(&rMessage, "rMessage");
    SetVOVariable(&sTitle, "sTitle");
    SetVOVariable(&sMessage, "sMessage");
    SetVOVariable(&rLimit, "rLimit");
    SetVOVariable(&sLimit, "sLimit");
    SetVOVariable(&isDefault, "isDefault");
    SetVOVariable(&value, "value");
    SetVOVariable(&collectAction, "collectAction");
    SetVOVariable(&coolDownTime, "coolDownTime", true);
    SetVOVariable(&iconAsset, "iconAsset");
    // Comes after both type and isDefault are read, so the type registered is this row's.
    if (isDefault) NBGiftingManager::GetInstance()->SetDefaultGiftType(type);
}

}  // namespace lvb
