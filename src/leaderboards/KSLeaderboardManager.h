// The weekly leaderboard manager. The hub creates the one manager, empty, and
// owns it; the boards arrive with the leaderboards.
#pragma once

namespace kestova {

class KSLeaderboardManager {
public:
    KSLeaderboardManager() = default;
};

}  // namespace kestova
