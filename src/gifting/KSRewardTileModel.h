// The model of a tile that claims a pending server reward, tapped, by itself
// or as part of a claim all. The reward belongs to the rewarding system.
#pragma once

#include "gifting/KSGiftTileModel.h"
#include "rewards/system/KSRewardingVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSRewardTileModel : public KSGiftTileModel {
public:
    static constexpr int64_t kAutoClaimDelayMs = 500;
    // A self-claim whose answer did not come waits this long at most before
    // it tries again.
    static constexpr int64_t kMaxRetryDelayMs = 16000;

    // The first of "coins", "energy" and "powerup" the reward carries gives
    // the amount and the gift type key.
    explicit KSRewardTileModel(KSRewardingVO* reward);

    std::string GetMessage(KSGiftType_ type) override;
    std::string GetRewardValue() override;
    std::string GetRewardIconPath() override { return m_iconPath; }
    // False when no claim was started.
    bool PerformClaimAction(zobrin::KSWidgetView* tileView) override;
    // Marks the tile collected; a claim all plays no effect of its own.
    void PerformCollectAction(int x, int y) override;

    bool ActivateAutoClaim();
    bool GetAutoClaimStatus();
    void ActivateClaimAll() { m_claimState = 1; }
    bool GetAllClaimStatus() const { return m_claimState != -1; }
    std::string GetAnalyticsId() const;
    void SetOwnAnalyticsId(const std::string& id) { m_ownAnalyticsId = id; }
    const std::string& GetOwnAnalyticsId() const { return m_ownAnalyticsId; }

    KSRewardingVO* GetReward() const { return m_reward; }
    int64_t GetAmount() const { return m_amount; }
    int GetClaimState() const { return m_claimState; }
    bool IsCollected() const { return m_collected; }
    int64_t GetAutoClaimTime() const { return m_autoClaimTime; }

private:
    static int64_t NowMs();

    KSRewardingVO* m_reward = nullptr;  // not retained
    int64_t m_amount = 0;
    std::string m_iconPath;
    std::string m_ownAnalyticsId;
    int m_claimState = -1;
    bool m_autoClaim = false;
    int64_t m_autoClaimTime = 0;
    bool m_collected = false;
    int64_t m_retryDelay = kAutoClaimDelayMs;
};

}  // namespace kestova
