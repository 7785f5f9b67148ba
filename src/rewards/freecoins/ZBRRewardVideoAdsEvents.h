// The names of the rewarded-video notifications the ad mediation manager
// posts: a video has loaded, and the popup handing out a video's reward has
// closed. The literals live here only.
#pragma once

namespace kestova {

class ZBRRewardVideoAdsEvents {
public:
    static const char* RewardBasedVideoAdReceived();
    static const char* RewardBasedVideoAdsRewardCollected();
};

}  // namespace kestova
