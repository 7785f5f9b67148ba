// The leaderboard's animations (the weekly winner, the rank-up) at their
// least: the reward and rank the next animation shows, whether the rank-up
// was shown this session, and the popup an animation plays in, which
// records its type, reward and rank until the animations arrive with the
// leaderboards. A singleton created on first use; the popup it returns
// carries one reference for the caller.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <cstdint>

namespace kestova {

class LBAnimationPopup : public zobrin::KSPopupScreen {
public:
    LBAnimationPopup(int type, int64_t rewardAmount, int64_t rank)
        : KSPopupScreen(false, false), m_type(type), m_rewardAmount(rewardAmount), m_rank(rank) {}
    int GetType() const { return m_type; }
    int64_t GetRewardAmount() const { return m_rewardAmount; }
    int64_t GetRank() const { return m_rank; }

private:
    int m_type;
    int64_t m_rewardAmount;
    int64_t m_rank;
};

class LBAnimations {
public:
    // 1: the weekly winner.
    static constexpr int kWeeklyWinner = 1;

    static LBAnimations* GetInstance();

    void SetRewardAmount(int64_t amount) { m_rewardAmount = amount; }
    void SetRank(int64_t rank) { m_rank = rank; }
    int64_t GetRewardAmount() const { return m_rewardAmount; }
    int64_t GetRank() const { return m_rank; }
    bool getRankUpShownInSession() const { return m_rankUpShown; }
    void setRankUpShownInSession(bool shown) { m_rankUpShown = shown; }
    // A new animation popup of the type with the values set so far.
    zobrin::KSPopupScreen* PlayAnimation(int type);
    int GetPlayCount() const { return m_plays; }
    void Reset() { *this = LBAnimations(); }

private:
    LBAnimations() = default;
    int64_t m_rewardAmount = 0;
    int64_t m_rank = 0;
    bool m_rankUpShown = false;
    int m_plays = 0;
};

}  // namespace kestova
