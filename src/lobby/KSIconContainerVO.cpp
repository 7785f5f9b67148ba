#include "lobby/KSIconContainerVO.h"

namespace kestova {

void KSIconContainerVO::SetVOVariables() {
    SetVOVariable(&index, "index");
    SetVOVariable(&id, "id");
    SetVOVariable(&category, "category");
    SetVOVariable(&type, "type");
}

}  // namespace kestova
