#include "quests/KSQuestReward.h"

namespace kestova {

void KSQuestReward::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&coins, "coins");
    SetVOVariable(&points, "points");
}

}  // namespace kestova
