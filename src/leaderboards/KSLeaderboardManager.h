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
    // The win type (on or off); kept until the boards arrive.
    void setLeaderboardWinType(bool on) { m_winType = on; }
    bool getLeaderboardWinType() const { return m_winType; }

    // The weekly winner's reward and the rank-up animation waiting to be shown.
    bool getShowWeeklyWinner() const { return m_showWeeklyWinner; }
    void setShowWeeklyWinner(bool show) { m_showWeeklyWinner = show; }
    bool getShowRankUpAnimation() const { return m_showRankUpAnimation; }
    void setShowRankUpAnimation(bool show) { m_showRankUpAnimation = show; }
    // The board was opened by a tap.
    bool getTriggeredWithClick() const { return m_triggeredWithClick; }
    void setTriggeredWithClick(bool click) { m_triggeredWithClick = click; }
    // Asks for the board to show; counted until the boards arrive.
    void ShowLeaderboard(bool flag) {
        (void)flag;
        ++m_showRequests;
    }
    int GetShowRequestCount() const { return m_showRequests; }

private:
    int m_starts = 0;
    std::vector<int64_t> m_wins;
    int m_statusUpdates = 0;
    bool m_showWeeklyWinner = false;
    bool m_showRankUpAnimation = false;
    bool m_triggeredWithClick = false;
    int m_showRequests = 0;
    bool m_winType = false;
};

}  // namespace kestova
