// The user-data manager's rewards from outside the games: promotion links
// opened from a URL or a push, loyalty-mall claims and rewards-club points.
#include "game/user/KSUserDataManager.h"

#include "engine/Log.h"

namespace kestova {

void KSUserDataManager::NewLaunchEvent() {
    m_lastPromotionTrackingId.clear();
    m_linkRewardStatus = kLinkRewardNone;
}

void KSUserDataManager::GetRewardFromPromotionLink() {
    engine::log("[KSUserDataManager] GetRewardFromPromotionLink");
}

void KSUserDataManager::GetRewardForLoyaltyMall(const std::string& trackId) {
    engine::log("[KSUserDataManager] GetRewardForLoyaltyMall %s", trackId.c_str());
}

}  // namespace kestova
