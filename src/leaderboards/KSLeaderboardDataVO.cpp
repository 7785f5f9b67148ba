/*
 * Pairs the same five keys with the same fields for reading and for writing, so a new key belongs
 * in both methods; rank is reset on reading and never written.
 */
#include "leaderboards/KSLeaderboardDataVO.h"

namespace kestova {

void KSLeaderboardDataVO::SetVOVariables() {
    rank = 0;
    SetVOVariable(&userId, "user_id");
    SetVOVariable(&fbId, "fb_id");
    SetVOVariable(&firstName, "first_name");
    SetVOVariable(&coins, "coins");
    SetVOVariable(&reward, "reward");
}

void KSLeaderboardDataVO::SetVODictionary() {
    SetVODict(&userId, "user_id");
    SetVODict(&fbId, "fb_id");
    SetVODict(&firstName, "first_name");
    SetVODict(&coins, "coins");
    SetVODict(&reward, "reward");
}

}  // namespace kestova
