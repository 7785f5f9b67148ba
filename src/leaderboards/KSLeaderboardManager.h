// The weekly leaderboard manager. The hub creates the one manager, empty, and
// owns it; the boards arrive with the leaderboards.
#pragma once

namespace kestova {

class KSLeaderboardManager {
public:
    KSLeaderboardManager() = default;

    // Updates the level buckets and asks for the player's boards (they
    // arrive with the leaderboards; so far the starts are counted).
    void InitializeLeaderboard() { ++m_starts; }
    int GetStartCount() const { return m_starts; }

private:
    int m_starts = 0;
};

}  // namespace kestova
