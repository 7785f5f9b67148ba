// Interstitial ads on the Java side: unit id, request, show and readiness,
// and the SDK's reports turned into "video_bonus" analytics, background-music
// pauses and the serving network's name. A process-wide singleton, created on
// first use (which registers its observers) and never destroyed. Main thread.
#pragma once

#include "engine/Object.h"

#include <string>

namespace kestova {

class GADInterstitialAdsAdapter : public engine::Object {
public:
    static GADInterstitialAdsAdapter* GetInstance();

    virtual std::string getAnalyticsName() const { return m_analyticsName; }
    virtual void setAnalyticsName(const std::string& name) { m_analyticsName = name; }

    void InitializeGADInterstitialWithAdUnitId(const std::string& adUnitId);
    void RequestInterstitialAds();
    void ShowInterstitialAds(const std::string& analyticsName);
    // An interstitial that is not ready is asked for again before answering.
    bool IsAdsReadyToPlay();
    std::string GetAdNetWorkName();
    // Refreshed when an interstitial has loaded; empty before.
    const std::string& GetLoadedNetworkName() const { return m_networkName; }

    void HandleInterstitialAdReceived(engine::Object* object);
    void HandleInterstitialAdWillShowAds(engine::Object* object);
    void HandleInterstitialAdClosed(engine::Object* object);

private:
    GADInterstitialAdsAdapter();

    std::string m_analyticsName;
    std::string m_networkName;
};

}  // namespace kestova
