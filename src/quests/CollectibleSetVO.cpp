/*
 * Binds the row's keys to the fields; the two lists are bound as pointers into the row, so they
 * must not outlive it.
 */
#include "quests/CollectibleSetVO.h"

namespace lvb {

void CollectibleSetVO::SetVOVariables() {
    SetVOVariable(&title, "title");
    SetVOVariable(&collectibles, "collectibles");
    SetVOVariable(&oldCollectibles, "oldCollectibles");
    SetVOVariable(&iconAssetId, "iconAssetId");
    SetVOVariable(&oldIconAssetId, "oldIconAssetId");
    SetVOVariable(&setAssetId, "setAssetId");
    SetVOVariable(&analyticsName, "analyticsName");
    SetVOVariable(&setName, "setName");
}

}  // namespace lvb
