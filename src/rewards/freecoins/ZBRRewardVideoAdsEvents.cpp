#include "rewards/freecoins/ZBRRewardVideoAdsEvents.h"

namespace kestova {

const char* ZBRRewardVideoAdsEvents::RewardBasedVideoAdReceived() {
    return "ZBRRewardVideoAdsEvents::RewardBasedVideoAdReceived";
}

const char* ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected() {
    return "ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected";
}

}  // namespace kestova
