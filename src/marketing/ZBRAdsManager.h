// The ad mediation manager: the one entry point through which the game
// starts the mediation SDKs, hands them the running store platform's ad-unit
// ids from the "GoogleAdmobConfig" sheet, keeps the kinds of ad loading one
// after the other, answers readiness and shows ads. It reaches the SDKs only
// through the ad adapters and learns what they did only from notifications.
// A process-wide singleton, created on first use and never destroyed; a reset
// of the process state takes it back to the state after construction. Main thread.
#pragma once

#include "engine/Object.h"

#include <string>

namespace kestova {

class ZBRAdsManager : public engine::Object {
public:
    // Creates the manager and registers its observers on the first call.
    static ZBRAdsManager* GetInstance();

    virtual bool getPollfishSurveyActive() const { return m_pollfishSurveyActive; }
    virtual void setPollfishSurveyActive(bool active) { m_pollfishSurveyActive = active; }

    // Once, when launching has finished; the SDKs report back later.
    void InitializeMediationSDKs();
    // After every merge of the event game data (each loading and reload).
    void InitializeAdNetwork();
    // Takes the platform's ids from the game data; requests the ads once the
    // SDKs are up as well.
    void InitializeGoogleAdMob();
    // Hands the ids to the adapters and sends the one first request.
    void RequestAdmobMediationAds();

    // A not-ready video, survey, interstitial or static interstitial is asked
    // for again by the query itself.
    bool IsRewardedVideoAdsReadyToPlay();
    bool IsInterstitialAdsReadyToPlay();
    bool IsInterstitialHouseAdsReadyToPlay();
    bool IsStaticInterstitialAdsReadyToPlay();
    bool IsRewardedSurveyReadyToPlay();

    // Shows do not check readiness: callers ask first. The name is the one
    // the showing is reported under.
    void ShowRewardedVideoAds(const std::string& analyticsName);
    void ShowInterstitialAds(const std::string& analyticsName);
    void ShowInterstitialHouseAds(const std::string& analyticsName);
    void ShowStaticInterstitialAds(const std::string& analyticsName);
    void ShowRewardedSurvey(const std::string& analyticsName);

    // The short name of the network of the last loaded video (or survey while
    // the survey is active); empty before one has loaded.
    std::string GetAdNetworkName();
    void SetPollfishSurveyActive(bool active);
    void RefreshRewardedVideo();
    void ShowAdmobDebugger();
    void ShowTapdaqDebugger() {}

    // The start-up gate's two halves.
    bool AreMediationSDKsInitialized() const { return m_sdksInitialized; }
    bool IsAdNetworkConfigured() const { return m_configured; }
    // How often the game data asked for the ad network (every loading does).
    int GetAdNetworkInitializationCount() const { return m_adNetworkInitializations; }
    // Ids, gate and counts as after construction; the observers stay. The
    // process-state registry calls it.
    void ResetState();

    void HandleMediationSDKsInitializationCompleted(engine::Object* object);
    void HandleRewardBasedVideoReceived(engine::Object* object);
    void HandleRewardBasedAdFailToLoad(engine::Object* object);
    void HandleRewardBasedVideoAdOpened(engine::Object* object);
    void HandleInterstitialAdReceived(engine::Object* object);
    void HandleInterstitialAdFailToLoad(engine::Object* object);
    void HandleInterstitialHouseAdReceived(engine::Object* object);
    void HandleInterstitialHouseAdFailToLoad(engine::Object* object);
    void HandleRewardBasedVideoAdViewClosed(engine::Object* object);
    void RewardeAdsPopuClosed(engine::Object* object);

private:
    ZBRAdsManager() = default;
    void AddObservers();
    // The loading chain: each kind's load or failure asks for the next one.
    void RequestAfterRewardedVideo();
    void RequestAfterInterstitial();

    std::string m_applicationId;
    std::string _admobRewardedAdUnitID;
    std::string _admobInterstitialID;
    std::string _admobStaticInterstitialID;
    std::string _admobHouseAdID;
    std::string _admobPollfishAdunitID;
    std::string _pollfishAPIKey;
    bool m_sdksInitialized = false;
    bool m_configured = false;
    bool m_pollfishSurveyActive = false;
    int m_adNetworkInitializations = 0;
};

}  // namespace kestova
