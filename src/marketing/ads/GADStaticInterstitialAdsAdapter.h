// Static (non-video) interstitials on the Java side: unit id, request, show
// and readiness, and the SDK's reports turned into "video_bonus" analytics,
// background-music pauses and the serving network's name. A process-wide
// singleton, created on first use (which registers its observers) and never
// destroyed. Main thread.
#pragma once

#include "engine/Object.h"

#include <string>

namespace kestova {

class GADStaticInterstitialAdsAdapter : public engine::Object {
public:
    static GADStaticInterstitialAdsAdapter* GetInstance();

    virtual std::string getAnalyticsName() const { return m_analyticsName; }
    virtual void setAnalyticsName(const std::string& name) { m_analyticsName = name; }

    void InitializeGADStaticInterstitialWithAdUnitId(const std::string& adUnitId);
    void RequestStaticInterstitialAds();
    void ShowStaticInterstitialAds(const std::string& analyticsName);
    // A static interstitial that is not ready is asked for again before answering.
    bool IsAdsReadyToPlay();
    std::string GetAdNetWorkName();
    // Refreshed when a static interstitial has loaded; empty before.
    const std::string& GetLoadedNetworkName() const { return m_networkName; }

    void HandleStaticInterstitialAdReceived(engine::Object* object);
    void HandleStaticInterstitialAdWillShowAds(engine::Object* object);
    void HandleStaticInterstitialAdClosed(engine::Object* object);

private:
    GADStaticInterstitialAdsAdapter();

    std::string m_analyticsName;
    std::string m_networkName;
};

}  // namespace kestova
