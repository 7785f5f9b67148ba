#include "quests/CollectibleSetVO.h"

namespace kestova {

void CollectibleSetVO::SetVOVariables() {
    SetVOVariable(&title, "title");
    SetVOVariable(&collectibles, "collectibles");
}

}  // namespace kestova
