// The names of the rewarded-video notifications the ad mediation manager
// posts: a video has loaded or opened, the popup handing out a video's reward
// has closed, and the general ad popup's close button. The literals live here only.
#pragma once

namespace kestova {

class ZBRRewardVideoAdsEvents {
public:
    static const char* RewardBasedVideoAdReceived();
    static const char* RewardBasedVideoAdsRewardCollected();
    static const char* RewardBasedVideoAdOpened();
    static const char* HandleBiHourlyWatchAdButton();
};

}  // namespace kestova
