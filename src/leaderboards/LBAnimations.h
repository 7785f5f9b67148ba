// The leaderboard's rank-up and weekly-winner animations. A singleton created
// on first use, never destroyed. So far each animation is an empty popup that
// remembers its kind; the animations arrive with the leaderboards.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <cstdint>

namespace kestova {

class LBAnimationPopup : public zobrin::KSPopupScreen {
public:
    explicit LBAnimationPopup(int kind) : KSPopupScreen(false, false), m_kind(kind) {}
    int GetKind() const { return m_kind; }

private:
    int m_kind;
};

class LBAnimations {
public:
    // 1: the weekly winner.
    static constexpr int kWeeklyWinner = 1;

    static LBAnimations* GetInstance();

    bool getRankUpShownInSession() const { return m_rankUpShownInSession; }
    void setRankUpShownInSession(bool shown) { m_rankUpShownInSession = shown; }
    void SetRewardAmount(int64_t amount) { m_rewardAmount = amount; }
    void SetRank(int rank) { m_rank = rank; }
    int64_t GetRewardAmount() const { return m_rewardAmount; }
    int GetRank() const { return m_rank; }
    // A new popup of the kind, one reference for the caller.
    zobrin::KSPopupScreen* PlayAnimation(int kind) { return new LBAnimationPopup(kind); }

private:
    LBAnimations() = default;
    bool m_rankUpShownInSession = false;
    int64_t m_rewardAmount = 0;
    int m_rank = 0;
};

}  // namespace kestova
