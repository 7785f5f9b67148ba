/*
 * Every function hands back a string literal made of the class name and its own name, so the
 * strings differ from one another, last for the whole run and are not the caller's to free.
 */
#include "rewards/freecoins/ZBRRewardVideoAdsEvents.h"

namespace kestova {

const char* ZBRRewardVideoAdsEvents::RewardBasedVideoAdReceived() {
    return "ZBRRewardVideoAdsEvents::RewardBasedVideoAdReceived";
}

const char* ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected() {
    return "ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected";
}

const char* ZBRRewardVideoAdsEvents::RewardBasedVideoAdOpened() {
    return "ZBRRewardVideoAdsEvents::RewardBasedVideoAdOpened";
}

const char* ZBRRewardVideoAdsEvents::HandleBiHourlyWatchAdButton() {
    return "ZBRRewardVideoAdsEvents::HandleBiHourlyWatchAdButton";
}

}  // namespace kestova
