// The weekly leaderboard manager. The hub creates the one manager, empty, and
// owns it; the boards arrive with the leaderboards.
#pragma once

#include <cstdint>
#include <vector>

namespace kestova {

class KSLeaderboardManager {
public:
    KSLeaderboardManager() = default;

    // Updates the level buckets and asks for the player's boards (they
    // arrive with the leaderboards; so far the starts are counted).
    void InitializeLeaderboard() { ++m_starts; }
    int GetStartCount() const { return m_starts; }
    // A win for the running weekly board; kept until the boards arrive.
    void SetUserLeaderboard(int64_t win) { m_wins.push_back(win); }
    const std::vector<int64_t>& GetReportedWins() const { return m_wins; }
    void ClearReportedWins() { m_wins.clear(); }
    // Per frame; counted until the boards arrive.
    void UpdateStatus() { ++m_statusUpdates; }
    int GetStatusUpdateCount() const { return m_statusUpdates; }
    // The win type (on or off) and a rank-up animation waiting to be shown;
    // kept until the boards arrive.
    void setLeaderboardWinType(bool on) { m_winType = on; }
    bool getLeaderboardWinType() const { return m_winType; }
    bool getShowRankUpAnimation() const { return m_showRankUp; }
    void setShowRankUpAnimation(bool show) { m_showRankUp = show; }

private:
    int m_starts = 0;
    std::vector<int64_t> m_wins;
    int m_statusUpdates = 0;
    bool m_winType = false;
    bool m_showRankUp = false;
};

}  // namespace kestova
