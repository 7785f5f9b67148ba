// The player's own standing on one leaderboard type: the score of the period
// ("coins") and the rank ("userRank"; 0 when not ranked). Owned by the
// leaderboard manager.
#pragma once

#include <cstdint>

namespace kestova {

struct KSUserLeaderboardData {
    int64_t score = 0;
    int32_t rank = 0;
};

}  // namespace kestova
