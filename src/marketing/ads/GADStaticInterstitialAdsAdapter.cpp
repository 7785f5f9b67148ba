/*
 * Bridges game code to the Java static interstitial calls and turns the SDK's notifications into
 * analytics and music changes. A show stores the analytics name and then goes to Java; progress
 * comes back through the three observers, not as a return value. The handlers share two strings,
 * the analytics name of the latest show and the network name cached at the latest load, and the
 * started and completed reports both read them.
 */
#include "marketing/ads/GADStaticInterstitialAdsAdapter.h"

#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "marketing/ads/GADAdEvents.h"
#include "marketing/ads/GADAdReports.h"
#include "platform/sdk/GADInterstitialAdsManagerJni.h"

namespace kestova {

namespace {

GADStaticInterstitialAdsAdapter* g_adapter = nullptr;

// Clears the name on a feature reset but keeps the instance, since its observers are registered
// only in the constructor. The null check keeps a reset from creating the adapter.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "GADStaticInterstitialAdsAdapter", [] {
    if (!g_adapter) return;
    g_adapter->setAnalyticsName("");
});

}  // namespace

GADStaticInterstitialAdsAdapter* GADStaticInterstitialAdsAdapter::GetInstance() {
    if (!g_adapter) g_adapter = new GADStaticInterstitialAdsAdapter();  // lives for the process
    return g_adapter;
}

GADStaticInterstitialAdsAdapter::GADStaticInterstitialAdsAdapter() {
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(
        this,
        engine::callfuncO_selector(&GADStaticInterstitialAdsAdapter::HandleStaticInterstitialAdReceived),
        GADStaticInterstitialAdsEvents::StaticInterstitialAdReceived(), nullptr);
    center->addObserver(
        this,
        engine::callfuncO_selector(&GADStaticInterstitialAdsAdapter::HandleStaticInterstitialAdWillShowAds),
        GADStaticInterstitialAdsEvents::StaticInterstitialAdWillShowAds(), nullptr);
    center->addObserver(
        this, engine::callfuncO_selector(&GADStaticInterstitialAdsAdapter::HandleStaticInterstitialAdClosed),
        GADStaticInterstitialAdsEvents::StaticInterstitialAdClosed(), nullptr);
}

void GADStaticInterstitialAdsAdapter::InitializeGADStaticInterstitialWithAdUnitId(
    const std::string& adUnitId) {
    engine::log("InitializeGADStaticInterstitialWithAdUnitId: %s", adUnitId.c_str());
    // The general setup call goes to Java before the one that passes the ad unit id.
    InitializeGADStaticInterstitialJni();
    InitializeGADStaticInterstitialWithAdUnitIdJni(adUnitId.c_str());
}

void GADStaticInterstitialAdsAdapter::RequestStaticInterstitialAds() {
    RequestStaticInterstitialAdsJni();
}

void GADStaticInterstitialAdsAdapter::ShowStaticInterstitialAds(const std::string& analyticsName) {
    // Stored before the show, because HandleStaticInterstitialAdWillShowAds reads it for the
    // started report.
    setAnalyticsName(analyticsName);
    ShowStaticInterstitialAdsJni();
}

// A query with a side effect: each false answer also sends a load request, so polling it repeats
// the request. The answer is the one read before that request.
bool GADStaticInterstitialAdsAdapter::IsAdsReadyToPlay() {
    const bool ready = IsStaticAdsReadyToPlayJni();
    if (!ready) RequestStaticInterstitialAds();
    return ready;
}

std::string GADStaticInterstitialAdsAdapter::GetAdNetWorkName() {
    return ShortAdNetworkName(GetStaticInterstitialAdNetworkNameJni());
}

void GADStaticInterstitialAdsAdapter::HandleStaticInterstitialAdReceived(engine::Object*) {
    // Cached at load time so that both reports name the network without asking Java again.
    m_networkName = GetAdNetWorkName();
}

void GADStaticInterstitialAdsAdapter::HandleStaticInterstitialAdWillShowAds(engine::Object*) {
    TrackAdVideoBonus("ad", "static_interstitial", "started", getAnalyticsName(), m_networkName);
    KSCasinoManager::GetInstance()->PauseBackgroundMusic();
}

void GADStaticInterstitialAdsAdapter::HandleStaticInterstitialAdClosed(engine::Object*) {
    TrackAdVideoBonus("ad", "static_interstitial", "completed", getAnalyticsName(), m_networkName);
    // Undoes the pause made when the ad was about to show.
    KSCasinoManager::GetInstance()->ResumeBackgroundMusic();
}

}  // namespace kestova
