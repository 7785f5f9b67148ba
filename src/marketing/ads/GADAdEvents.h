// Every notification name of the ad system, published by holder classes
// without instances, one static function per name. The Java side's native
// callbacks post most of them (platform/sdk); the ad manager, the adapters
// and the rewarded-ad popups post the rest.
#pragma once

// The relays the ad manager posts are named in ZBRRewardVideoAdsEvents.
#include "rewards/freecoins/ZBRRewardVideoAdsEvents.h"

namespace kestova {

class GADMobileAdsAdapterEvents {
public:
    static const char* GADMobileAdsSDKInitialized() { return "GADMobileAdsSDKInitialized"; }
};

class GADRewardVideoEvents {
public:
    static const char* RewardBasedVideoAdReceived() { return "RewardBasedVideoAdReceived"; }
    static const char* RewardBasedVideoAdFailToLoad() { return "RewardBasedVideoAdFailToLoad"; }
    static const char* RewardBasedVideoAdOpened() { return "RewardBasedVideoAdOpened"; }
    static const char* RewardBasedVideoAdClosed() { return "RewardBasedVideoAdClosed"; }
    // Carries {"rewardType", "rewardPoints"}.
    static const char* RewardBasedVideoAdClosedWithReward() { return "RewardBasedVideoAdClosedWithReward"; }
    static const char* RewardedSurveyReceived() { return "RewardedSurveyReceived"; }
    static const char* RewardVideoAdViewClosed() { return "RewardVideoAdViewClosed"; }
};

class GADInterstitialAdsEvents {
public:
    static const char* InterstitialAdReceived() { return "InterstitialAdReceived"; }
    static const char* InterstitialAdFailToLoad() { return "InterstitialAdFailToLoad"; }
    static const char* InterstitialAdWillShowAds() { return "InterstitialAdWillShowAds"; }
    static const char* InterstitialAdClosed() { return "InterstitialAdClosed"; }
};

class GADInterstitialHouseAdsEvents {
public:
    static const char* InterstitialHouseAdReceived() { return "InterstitialHouseAdReceived"; }
    static const char* InterstitialHouseAdFailToLoad() { return "InterstitialHouseAdFailToLoad"; }
    static const char* InterstitialHouseAdWillShowAds() { return "InterstitialHouseAdWillShowAds"; }
    static const char* InterstitialHouseAdClosed() { return "InterstitialHouseAdClosed"; }
};

class GADStaticInterstitialAdsEvents {
public:
    static const char* StaticInterstitialAdReceived() { return "StaticInterstitialAdReceived"; }
    static const char* StaticInterstitialAdWillShowAds() { return "StaticInterstitialAdWillShowAds"; }
    static const char* StaticInterstitialAdClosed() { return "StaticInterstitialAdClosed"; }
};

class ZBRRewardVideoAdsDelegateEvents {
public:
    static const char* RewardBasedVideoAdPopupClosed() {
        return "ZBRRewardVideoAdsDelegateEvents::RewardBasedVideoAdPopupClosed";
    }
};

}  // namespace kestova
