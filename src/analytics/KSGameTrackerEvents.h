// Names of the notifications about promotion rewards; each text equals its
// qualified name. The product delegate shows a popup for some of them.
#pragma once

namespace kestova {

class KSGameTrackerEvents {
public:
    static constexpr const char* HavePromotionReward = "KSGameTrackerEvents::HavePromotionReward";
    static constexpr const char* PromotionRewardExpired = "KSGameTrackerEvents::PromotionRewardExpired";
    static constexpr const char* PromotionRewardClaimed = "KSGameTrackerEvents::PromotionRewardClaimed";
    static constexpr const char* HaveFriendsNFamilyPromotionReward =
        "KSGameTrackerEvents::HaveFriendsNFamilyPromotionReward";
    static constexpr const char* HaveMillionaireMakerPromotionReward =
        "KSGameTrackerEvents::HaveMillionaireMakerPromotionReward";
    static constexpr const char* PromotionRewardUnavailable =
        "KSGameTrackerEvents::PromotionRewardUnavailable";
    static constexpr const char* RewardFromPromotionCallFailed =
        "KSGameTrackerEvents::RewardFromPromotionCallFailed";
};

}  // namespace kestova
