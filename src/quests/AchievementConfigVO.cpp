/*
 * Ties the row's three sheet keys to the fields that hold them.
 */
#include "quests/AchievementConfigVO.h"

namespace kestova {

void AchievementConfigVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&eventCount, "eventCount");
    SetVOVariable(&achievementID, "achievementID");
}

}  // namespace kestova
