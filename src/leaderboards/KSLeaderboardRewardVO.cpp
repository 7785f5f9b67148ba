/*
 * Binds the row's fields to their sheet keys in two base-class hooks; a new field needs the same
 * key in both lists.
 */
#include "leaderboards/KSLeaderboardRewardVO.h"

namespace kestova {

void KSLeaderboardRewardVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&levelBucket1, "levelBucket1");
    SetVOVariable(&levelBucket2, "levelBucket2");
    SetVOVariable(&levelBucket3, "levelBucket3");
}

void KSLeaderboardRewardVO::SetVODictionary() {
    SetVODict(&id, "id");
    SetVODict(&levelBucket1, "levelBucket1");
    SetVODict(&levelBucket2, "levelBucket2");
    SetVODict(&levelBucket3, "levelBucket3");
}

}  // namespace kestova
