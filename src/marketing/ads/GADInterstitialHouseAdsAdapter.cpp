/*
 * Runs the house ads through the same bridge header as the ordinary interstitials, but with calls
 * and notifications of their own. A show stores the analytics name; the start report then fixes
 * the network name, tracks "started" and pauses the music, and the close report tracks "completed"
 * and resumes it. Loads and load failures are not observed here.
 */
#include "marketing/ads/GADInterstitialHouseAdsAdapter.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "marketing/ads/GADAdEvents.h"
#include "marketing/ads/GADAdReports.h"
#include "platform/sdk/GADInterstitialAdsManagerJni.h"

namespace kestova {

namespace {

GADInterstitialHouseAdsAdapter* g_adapter = nullptr;

// The null check keeps a reset from having to create the adapter. An existing one loses its
// analytics name but keeps its observers and network name.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "GADInterstitialHouseAdsAdapter", [] {
    if (!g_adapter) return;
    g_adapter->setAnalyticsName("");
});

}  // namespace

GADInterstitialHouseAdsAdapter* GADInterstitialHouseAdsAdapter::GetInstance() {
    if (!g_adapter) g_adapter = new GADInterstitialHouseAdsAdapter();  // lives for the process
    return g_adapter;
}

// Registration happens once, with the single instance; a second registration would risk tracking
// each stage twice.
GADInterstitialHouseAdsAdapter::GADInterstitialHouseAdsAdapter() {
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(
        this, engine::callfuncO_selector(&GADInterstitialHouseAdsAdapter::InterstitialHouseAdWillShowAds),
        GADInterstitialHouseAdsEvents::InterstitialHouseAdWillShowAds(), nullptr);
    center->addObserver(
        this, engine::callfuncO_selector(&GADInterstitialHouseAdsAdapter::InterstitialHouseAdClosed),
        GADInterstitialHouseAdsEvents::InterstitialHouseAdClosed(), nullptr);
}

void GADInterstitialHouseAdsAdapter::InitializeGADInterstitialHouseAdsWithUnitId(
    const std::string& adUnitId) {
    InitializeGADHouseAdsJni();
    InitializeGADInterstitialHouseAdsWithAdUnitIdJni(adUnitId.c_str());
}

void GADInterstitialHouseAdsAdapter::RequestInterstitialHouseAds() {
    RequestInterstitialHouseAdsJni();
}

void GADInterstitialHouseAdsAdapter::ShowInterstitialHouseAds(const std::string& analyticsName) {
    // Set ahead of the show call so that the "started" event already carries this showing's name.
    setAnalyticsName(analyticsName);
    ShowInterstitialHouseAdsJni();
}

bool GADInterstitialHouseAdsAdapter::IsAdsReadyToPlay() {
    // A plain query without side effects: on false, the caller has to request a house ad itself
    // through RequestInterstitialHouseAds.
    return IsAdsReadyToPlayHouseAdsJni();
}

void GADInterstitialHouseAdsAdapter::InterstitialHouseAdWillShowAds(engine::Object*) {
    // Must come before the tracking call, which reads the member. No load handler fills it, so
    // without this line the first "started" event would carry an empty network.
    m_networkName = GetAdNetWorkName();
    TrackAdVideoBonus("ad", "house_ads", "started", getAnalyticsName(), m_networkName);
    KSCasinoManager::GetInstance()->PauseBackgroundMusic();
}

void GADInterstitialHouseAdsAdapter::InterstitialHouseAdClosed(engine::Object*) {
    // Reuses the network name set at the start report, so both events of one showing agree.
    TrackAdVideoBonus("ad", "house_ads", "completed", getAnalyticsName(), m_networkName);
    KSCasinoManager::GetInstance()->ResumeBackgroundMusic();
}

}  // namespace kestova
