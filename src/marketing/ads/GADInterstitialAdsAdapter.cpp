/*
 * Passes interstitial calls from the game down to the Java bridge and reacts to the notifications
 * that come back. A show stores the analytics name, a load stores the network name, and the later
 * start and close reports combine the two. Music is paused at the start report and resumed at the
 * close report, so the two notifications have to come as a pair.
 */
#include "marketing/ads/GADInterstitialAdsAdapter.h"

#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "marketing/ads/GADAdEvents.h"
#include "marketing/ads/GADAdReports.h"
#include "platform/sdk/GADInterstitialAdsManagerJni.h"

namespace kestova {

namespace {

// Kept at file level, not inside GetInstance, so that the reset below can look for an adapter
// without creating one.
GADInterstitialAdsAdapter* g_adapter = nullptr;

// Clears only the analytics name. The observers and the last network name stay, so a reset does
// not register anything a second time.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "GADInterstitialAdsAdapter", [] {
    if (!g_adapter) return;
    g_adapter->setAnalyticsName("");
});

}  // namespace

GADInterstitialAdsAdapter* GADInterstitialAdsAdapter::GetInstance() {
    if (!g_adapter) g_adapter = new GADInterstitialAdsAdapter();  // lives for the process
    return g_adapter;
}

// Nothing is observed until the first GetInstance call, so a load reported before that leaves the
// network name empty.
GADInterstitialAdsAdapter::GADInterstitialAdsAdapter() {
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(this,
                        engine::callfuncO_selector(&GADInterstitialAdsAdapter::HandleInterstitialAdReceived),
                        GADInterstitialAdsEvents::InterstitialAdReceived(), nullptr);
    center->addObserver(
        this, engine::callfuncO_selector(&GADInterstitialAdsAdapter::HandleInterstitialAdWillShowAds),
        GADInterstitialAdsEvents::InterstitialAdWillShowAds(), nullptr);
    center->addObserver(this,
                        engine::callfuncO_selector(&GADInterstitialAdsAdapter::HandleInterstitialAdClosed),
                        GADInterstitialAdsEvents::InterstitialAdClosed(), nullptr);
}

// The bridge's general set-up runs before the unit id is handed over.
void GADInterstitialAdsAdapter::InitializeGADInterstitialWithAdUnitId(const std::string& adUnitId) {
    InitializeGADInterstitialJni();
    InitializeGADInterstitialWithAdUnitIdJni(adUnitId.c_str());
}

void GADInterstitialAdsAdapter::RequestInterstitialAds() {
    RequestInterstitialAdsJni();
}

void GADInterstitialAdsAdapter::ShowInterstitialAds(const std::string& analyticsName) {
    // Stored before the show is started, because the start report reads the name from the member
    // and not from the notification.
    setAnalyticsName(analyticsName);
    ShowInterstitialAdsJni();
}

bool GADInterstitialAdsAdapter::IsAdsReadyToPlay() {
    const bool ready = IsAdsReadyToPlayJni();
    // Each query made while nothing is ready sends another request, so polling this in a loop
    // repeats requests. The answer is the state from before the request: a false stays false for
    // this call.
    if (!ready) RequestInterstitialAds();
    return ready;
}

std::string GADInterstitialAdsAdapter::GetAdNetWorkName() {
    const std::string raw = GetInterstitialAdNetworkNameJni();
    engine::log("GoogleAdmob: GADInterstitialAdsAdapter::GetAdNetWorkName: %s", raw.c_str());
    return ShortAdNetworkName(raw);
}

void GADInterstitialAdsAdapter::HandleInterstitialAdReceived(engine::Object*) {
    engine::log("GoogleAdmob : HandleInterstitialAdReceived");
    // Kept from load time so that the start and close reports name the same network without asking
    // the bridge again.
    m_networkName = GetAdNetWorkName();
    engine::log("GoogleAdmob : HandleInterstitialAdReceived _adNetWorkName: %s", m_networkName.c_str());
}

void GADInterstitialAdsAdapter::HandleInterstitialAdWillShowAds(engine::Object*) {
    TrackAdVideoBonus("ad", "interstitial", "started", getAnalyticsName(), m_networkName);
    KSCasinoManager::GetInstance()->PauseBackgroundMusic();
}

void GADInterstitialAdsAdapter::HandleInterstitialAdClosed(engine::Object*) {
    TrackAdVideoBonus("ad", "interstitial", "completed", getAnalyticsName(), m_networkName);
    KSCasinoManager::GetInstance()->ResumeBackgroundMusic();
}

}  // namespace kestova
