// The house ads (the game's own interstitials, served through the Java
// interstitial manager): unit id, request, show and readiness, and the SDK's
// reports turned into "video_bonus" analytics and background-music pauses.
// A process-wide singleton, created on first use (which registers its
// observers) and never destroyed. Main thread.
#pragma once

#include "engine/Object.h"

#include <string>

namespace kestova {

class GADInterstitialHouseAdsAdapter : public engine::Object {
public:
    static GADInterstitialHouseAdsAdapter* GetInstance();

    virtual std::string getAnalyticsName() const { return m_analyticsName; }
    virtual void setAnalyticsName(const std::string& name) { m_analyticsName = name; }

    void InitializeGADInterstitialHouseAdsWithUnitId(const std::string& adUnitId);
    void RequestInterstitialHouseAds();
    void ShowInterstitialHouseAds(const std::string& analyticsName);
    // Never asks for a house ad again.
    bool IsAdsReadyToPlay();
    // Always "kestova": the house ads are the game's own.
    std::string GetAdNetWorkName() { return "kestova"; }
    // Set when a house ad is about to show; empty before.
    const std::string& GetLoadedNetworkName() const { return m_networkName; }

    void InterstitialHouseAdWillShowAds(engine::Object* object);
    void InterstitialHouseAdClosed(engine::Object* object);

private:
    GADInterstitialHouseAdsAdapter();

    std::string m_analyticsName;
    std::string m_networkName;
};

}  // namespace kestova
