/*
 * Binds the id, coins and points fields to like-named keys, the same three in both methods.
 */
#include "quests/KSQuestReward.h"

namespace kestova {

void KSQuestReward::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&coins, "coins");
    SetVOVariable(&points, "points");
}

void KSQuestReward::SetVODictionary() {
    SetVODict(&id, "id");
    SetVODict(&coins, "coins");
    SetVODict(&points, "points");
}

}  // namespace kestova
