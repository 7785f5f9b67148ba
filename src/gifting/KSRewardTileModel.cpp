/*
 * Picks one amount and gift type out of a reward, shows them on a tile, and claims the reward
 * through the rewarding system. The claim state steers it: -1 is idle, 0 a claim of this tile
 * alone, 1 part of a claim all. The self-claim adds a due time that each attempt pushes further
 * away, and a collected tile no longer reports one as due.
 */
#include "gifting/KSRewardTileModel.h"

#include "framework/core/ZBRUtils.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/KSGiftingSystem.h"
#include "rewards/system/KSRewardingSystem.h"

#include <algorithm>

namespace kestova {

KSRewardTileModel::KSRewardTileModel(KSRewardingVO* reward) : m_reward(reward) {
    if (reward) {
        for (const char* key : {"coins", "energy", "powerup"}) {
            const int64_t amount = reward->GetData(key);
            if (amount == 0) continue;
            m_amount = amount;
            giftTypeKey = key;
            break;
        }
    }
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    KSGiftingConfig* config = gifting ? gifting->GetGiftConfig(giftTypeKey) : nullptr;
    m_iconPath = config ? config->iconAsset : std::string();
    m_autoClaimTime = NowMs() + kAutoClaimDelayMs;
}

int64_t KSRewardTileModel::NowMs() {
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    return users ? users->GetCurrentServerTimeInMilliSeconds() : 0;
}

std::string KSRewardTileModel::GetMessage(KSGiftType_) {
    return m_reward ? m_reward->GetMessage() : std::string();
}

std::string KSRewardTileModel::GetRewardValue() {
    return zobrin::ZBRUtils::FormatNumberWithComma(m_amount);
}

bool KSRewardTileModel::PerformClaimAction(zobrin::KSWidgetView* tileView) {
    // Only the idle state becomes 0; a 1 set by ActivateClaimAll stays, so PerformCollectAction
    // can still tell the two apart.
    if (m_claimState == -1) m_claimState = 0;
    KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    if (!rewards || !m_reward) return false;
    if (m_autoClaim) {
        // Until this claim is answered or has had time to fail, no other is
        // sent; each retry waits longer, so the claim's spinner, which blocks
        // touches, leaves the player time to act in between.
        m_autoClaimTime = NowMs() + m_retryDelay;
        // The pause used is the one before doubling: 500, 1000, 2000 and so on up to 16000 ms.
        m_retryDelay = std::min(m_retryDelay * 2, kMaxRetryDelayMs);
    }
    return rewards->ClaimReward(m_reward,
                                dynamic_cast<KSRewardingSystem::KSRewardingClaimHandler*>(tileView));
}

void KSRewardTileModel::PerformCollectAction(int x, int y) {
    m_collected = true;
    if (m_claimState == 0) KSGiftTileModel::PerformCollectAction(x, y);
    m_claimState = -1;
}

bool KSRewardTileModel::ActivateAutoClaim() {
    if (m_collected) return false;
    // A repeated call must not restart the timer, or frequent callers would postpone the claim
    // forever.
    if (m_autoClaim) return true;
    if (m_claimState == -1) m_claimState = 0;
    m_autoClaimTime = NowMs() + kAutoClaimDelayMs;
    m_autoClaim = true;
    return true;
}

bool KSRewardTileModel::GetAutoClaimStatus() {
    return m_autoClaim && m_claimState != -1 && NowMs() >= m_autoClaimTime && !m_collected;
}

std::string KSRewardTileModel::GetAnalyticsId() const {
    if (m_reward && !m_reward->analyticsId.empty()) return m_reward->analyticsId;
    return m_ownAnalyticsId;
}

}  // namespace kestova
