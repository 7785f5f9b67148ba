/*
 * Binds the id, the key of the configuration map.
 */
#include "rewards/system/KSRewardingConfigVO.h"

namespace kestova {

void KSRewardingConfigVO::SetVOVariables() {
    SetVOVariable(&id, "id");
}

}  // namespace kestova
