/*
 * Binds the five text keys of a collectible's row to the fields of the same names.
 */
#include "quests/CollectibleVO.h"

namespace lvb {

void CollectibleVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&name, "name");
    SetVOVariable(&feedImageUrl, "feedImageUrl");
    SetVOVariable(&description, "description");
    SetVOVariable(&analyticsID, "analyticsID");
}

}  // namespace lvb
