#include "game/data/PlatformConfigVO.h"

namespace kestova {

void PlatformConfigVO::SetVOVariables() {
    SetVOVariable(&configFlag, "configFlag");
    SetVOVariable(&isEnabled, "isEnabled");
}

}  // namespace kestova
