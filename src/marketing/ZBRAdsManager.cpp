/*
 * Loads and shows four kinds of ads through one adapter each, in a fixed order: rewarded video,
 * interstitial, house interstitial, static interstitial. Loading starts once two things have
 * happened, in either order: the SDKs reported ready and the ad unit ids were read from the game
 * data. After that the adapters' notifications drive a chain in which the outcome of one load,
 * good or bad, requests the next kind. The manager also passes some adapter events on under its
 * own event names, so the rest of the game can listen to those instead.
 */
#include "marketing/ZBRAdsManager.h"

#include "engine/Array.h"
#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "marketing/ads/GADAdConfigVO.h"
#include "marketing/ads/GADAdEvents.h"
#include "marketing/ads/GADInterstitialAdsAdapter.h"
#include "marketing/ads/GADInterstitialHouseAdsAdapter.h"
#include "marketing/ads/GADMobileAdsAdapter.h"
#include "marketing/ads/GADRewardVideoAdapter.h"
#include "marketing/ads/GADStaticInterstitialAdsAdapter.h"
#include "platform/KSGenericUtils.h"
#include "webgames/service/FennicManager.h"

namespace kestova {

namespace {

// Null until the first GetInstance; the reset below relies on this to leave an unused manager
// uncreated.
ZBRAdsManager* g_manager = nullptr;

}  // namespace

// Observers are added once, with the creation. Adding them on a later call as well would register
// the handlers again.
ZBRAdsManager* ZBRAdsManager::GetInstance() {
    if (!g_manager) {
        g_manager = new ZBRAdsManager();  // lives for the process
        g_manager->AddObservers();
    }
    return g_manager;
}

// Clears ids and flags but leaves the observers registered, since the object lives on and its
// creation won't run again. Afterwards both halves of the start condition have to be met anew
// before ads are requested.
void ZBRAdsManager::ResetState() {
    for (std::string* id :
         {&m_applicationId, &_admobRewardedAdUnitID, &_admobInterstitialID, &_admobStaticInterstitialID,
          &_admobHouseAdID, &_admobPollfishAdunitID, &_pollfishAPIKey})
        id->clear();
    m_sdksInitialized = m_configured = m_pollfishSurveyActive = false;
    m_adNetworkInitializations = 0;
}

namespace {

// The lambda captures nothing and looks the manager up when it runs, so it can be set up before
// any manager exists.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "ZBRAdsManager", [] {
    if (g_manager) g_manager->ResetState();
});

}  // namespace

// Ties each adapter event to its handler; a new event needs one more row here. The static
// interstitial has no row because it is the last link of the chain: its outcome requests nothing
// further.
void ZBRAdsManager::AddObservers() {
    const struct {
        const char* name;
        void (ZBRAdsManager::*handler)(engine::Object*);
    } kObservers[] = {
        {GADMobileAdsAdapterEvents::GADMobileAdsSDKInitialized(),
         &ZBRAdsManager::HandleMediationSDKsInitializationCompleted},
        {GADRewardVideoEvents::RewardBasedVideoAdReceived(), &ZBRAdsManager::HandleRewardBasedVideoReceived},
        {GADRewardVideoEvents::RewardBasedVideoAdFailToLoad(), &ZBRAdsManager::HandleRewardBasedAdFailToLoad},
        {GADRewardVideoEvents::RewardBasedVideoAdOpened(), &ZBRAdsManager::HandleRewardBasedVideoAdOpened},
        {GADInterstitialAdsEvents::InterstitialAdReceived(), &ZBRAdsManager::HandleInterstitialAdReceived},
        {GADInterstitialAdsEvents::InterstitialAdFailToLoad(),
         &ZBRAdsManager::HandleInterstitialAdFailToLoad},
        {GADInterstitialHouseAdsEvents::InterstitialHouseAdReceived(),
         &ZBRAdsManager::HandleInterstitialHouseAdReceived},
        {GADInterstitialHouseAdsEvents::InterstitialHouseAdFailToLoad(),
         &ZBRAdsManager::HandleInterstitialHouseAdFailToLoad},
        {GADRewardVideoEvents::RewardVideoAdViewClosed(), &ZBRAdsManager::HandleRewardBasedVideoAdViewClosed},
        {ZBRRewardVideoAdsDelegateEvents::RewardBasedVideoAdPopupClosed(),
         &ZBRAdsManager::RewardeAdsPopuClosed},
    };
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (const auto& observer : kObservers) {
        center->addObserver(this, engine::callfuncO_selector(observer.handler), observer.name, nullptr);
    }
}

// Returns no result; completion arrives as a notification at
// HandleMediationSDKsInitializationCompleted, which sets the SDK half of the start condition.
void ZBRAdsManager::InitializeMediationSDKs() {
    GADMobileAdsAdapter::GetInstance()->InitializeMediationSDK();
}

void ZBRAdsManager::InitializeAdNetwork() {
    // Counts the calls since the last reset, whether or not a configuration row was found.
    ++m_adNetworkInitializations;
    InitializeGoogleAdMob();
}

// Reads the first configuration row and takes the ids for the running platform, then starts the
// requests if the SDKs are ready already.
void ZBRAdsManager::InitializeGoogleAdMob() {
    engine::Array* rows = KSGameDataManager::GetVOArray<GADAdConfigVO>("GoogleAdmobConfig");
    // A missing table, an empty one and a first row of another class all end as null, which leaves
    // every id empty.
    GADAdConfigVO* config =
        rows && rows->count() > 0 ? dynamic_cast<GADAdConfigVO*>(rows->objectAtIndex(0)) : nullptr;
    const int platform = KSGenericUtils::GetInstance()->GetApplicationPlatform();

    // Cleared before the row is looked at, so a repeated call that finds no row doesn't go on with
    // ids from the earlier one.
    m_applicationId.clear();
    _admobRewardedAdUnitID.clear();
    _admobInterstitialID.clear();
    _admobHouseAdID.clear();
    _admobStaticInterstitialID.clear();
    _admobPollfishAdunitID.clear();
    _pollfishAPIKey.clear();
    if (config) {
        if (platform == KSGenericUtils::kPlatformAndroid) {
            _admobRewardedAdUnitID = config->GADAndroidRewardedAdUnitId;
            m_applicationId = config->GADAndroidApplicationId;
            _admobInterstitialID = config->GADAndroidInterstitialAdUnitId;
            _admobHouseAdID = config->GADAndroidHouseAdsAdUnitId;
            _admobStaticInterstitialID = config->GADAndroidStaticInterstitialAdUnitId;
            _admobPollfishAdunitID = config->GADAndroidPollfishSurveyAdUnitId;
            _pollfishAPIKey = config->GADAndroidPollfishSurveyAPIKey;
        } else if (platform == KSGenericUtils::kPlatformAmazon) {
            _admobRewardedAdUnitID = config->GADAmazonRewardedAdUnitId;
            m_applicationId = config->GADAmazonApplicationId;
            _admobInterstitialID = config->GADAmazonInterstitialAdUnitId;
            _admobHouseAdID = config->GADAmazonHouseAdsAdUnitId;
            _admobStaticInterstitialID = config->GADAmazonStaticInterstitialAdUnitId;
            _admobPollfishAdunitID = config->GADAmazonPollfishSurveyAdUnitId;
            _pollfishAPIKey = config->GADAmazonPollfishSurveyAPIKey;
        } else {
            // Taken for every platform other than Android and Amazon, not just for iOS; a new
            // platform gets these ids until it has a branch of its own.
            _admobRewardedAdUnitID = config->GADiOSRewardedAdUnitId;
            m_applicationId = config->GADiOSApplicationId;
            _admobInterstitialID = config->GADiOSInterstitialAdUnitId;
            _admobHouseAdID = config->GADiOSHouseAdsAdUnitId;
            _admobStaticInterstitialID = config->GADiOSStaticInterstitialAdUnitId;
            _admobPollfishAdunitID = config->GADiOSPollfishSurveyAdUnitId;
            _pollfishAPIKey = config->GADiOSPollfishSurveyAPIKey;
        }
    }
    engine::log("GoogleAdmob: _admobRewardedAdUnitID: %s", _admobRewardedAdUnitID.c_str());
    engine::log("GoogleAdmob: _admobInterstitialID: %s", _admobInterstitialID.c_str());
    engine::log("GoogleAdmob: _admobHouseAdID: %s", _admobHouseAdID.c_str());
    engine::log("GoogleAdmob: _admobStaticInterstitialID: %s", _admobStaticInterstitialID.c_str());
    engine::log("GoogleAdmob: _admobPollfishAdunitID: %s", _admobPollfishAdunitID.c_str());

    // Set even when no row was found: it means the configuration was read, not that ids exist.
    // This half and m_sdksInitialized are each set first and then check the other, so whichever
    // comes second starts the requests.
    m_configured = true;
    if (m_sdksInitialized) RequestAdmobMediationAds();
}

// Gives every kind that has an id to its adapter, but requests only the first configured one; the
// others wait for its outcome. With no rewarded id but an interstitial and a house id, both
// adapters are initialized and only the interstitial is requested, and its result then requests
// the house ad.
void ZBRAdsManager::RequestAdmobMediationAds() {
    engine::log("GoogleAdmob: RequestAdmobMediationAds");
    const bool noRewarded = _admobRewardedAdUnitID.empty();
    const bool noInterstitial = _admobInterstitialID.empty();
    const bool noHouse = _admobHouseAdID.empty();
    // Only logged; the unit ids below are still handed to their adapters.
    if (m_applicationId.empty()) engine::log("GoogleAdmob: Please congfigure the admob app id");
    if (noRewarded) {
        engine::log("GoogleAdmob: Please congfigure the admob reward ad unit id");
    } else {
        GADRewardVideoAdapter* video = GADRewardVideoAdapter::GetInstance();
        video->InitializeGADRewardedVideoWithAdUnitId(_admobRewardedAdUnitID);
        video->RequestRewardedVideo();
    }
    if (noInterstitial) {
        engine::log("GoogleAdmob: Please congfigure the admob interstitial ad unit id");
    } else {
        GADInterstitialAdsAdapter* interstitial = GADInterstitialAdsAdapter::GetInstance();
        interstitial->InitializeGADInterstitialWithAdUnitId(_admobInterstitialID);
        // Requested here only if no rewarded video comes before it. Otherwise
        // RequestAfterRewardedVideo asks for it, and a request here would be a second one.
        if (noRewarded) interstitial->RequestInterstitialAds();
    }
    if (noHouse) {
        engine::log("GoogleAdmob: Please congfigure the admob house ad unit id");
    } else {
        GADInterstitialHouseAdsAdapter* house = GADInterstitialHouseAdsAdapter::GetInstance();
        house->InitializeGADInterstitialHouseAdsWithUnitId(_admobHouseAdID);
        // Same rule one step further: the house ad opens the chain only when both kinds ahead of
        // it have no id.
        if (noRewarded && noInterstitial) house->RequestInterstitialHouseAds();
    }
    if (_admobStaticInterstitialID.empty()) {
        engine::log("GoogleAdmob: Please congfigure the admob static interstitial ad unit id");
        // Nothing follows the static kind, so leaving here skips only its own setup.
        return;
    }
    GADStaticInterstitialAdsAdapter* staticAds = GADStaticInterstitialAdsAdapter::GetInstance();
    staticAds->InitializeGADStaticInterstitialWithAdUnitId(_admobStaticInterstitialID);
    // Starts the chain at its last link when none of the three kinds before it is configured.
    if (noRewarded && noInterstitial && noHouse) staticAds->RequestStaticInterstitialAds();
}

bool ZBRAdsManager::IsRewardedVideoAdsReadyToPlay() {
    return GADRewardVideoAdapter::GetInstance()->IsVideoReadyToPlay();
}

bool ZBRAdsManager::IsInterstitialAdsReadyToPlay() {
    return GADInterstitialAdsAdapter::GetInstance()->IsAdsReadyToPlay();
}

bool ZBRAdsManager::IsInterstitialHouseAdsReadyToPlay() {
    return GADInterstitialHouseAdsAdapter::GetInstance()->IsAdsReadyToPlay();
}

bool ZBRAdsManager::IsStaticInterstitialAdsReadyToPlay() {
    return GADStaticInterstitialAdsAdapter::GetInstance()->IsAdsReadyToPlay();
}

// Surveys have no adapter of their own; the rewarded video adapter loads, checks and shows them.
bool ZBRAdsManager::IsRewardedSurveyReadyToPlay() {
    return GADRewardVideoAdapter::GetInstance()->IsSurveyReadyToPlay();
}

void ZBRAdsManager::ShowRewardedVideoAds(const std::string& analyticsName) {
    GADRewardVideoAdapter::GetInstance()->ShowVideo(analyticsName);
}

void ZBRAdsManager::ShowInterstitialAds(const std::string& analyticsName) {
    GADInterstitialAdsAdapter::GetInstance()->ShowInterstitialAds(analyticsName);
}

void ZBRAdsManager::ShowInterstitialHouseAds(const std::string& analyticsName) {
    GADInterstitialHouseAdsAdapter::GetInstance()->ShowInterstitialHouseAds(analyticsName);
}

void ZBRAdsManager::ShowStaticInterstitialAds(const std::string& analyticsName) {
    GADStaticInterstitialAdsAdapter::GetInstance()->ShowStaticInterstitialAds(analyticsName);
}

void ZBRAdsManager::ShowRewardedSurvey(const std::string& analyticsName) {
    GADRewardVideoAdapter::GetInstance()->ShowSurvey(analyticsName);
}

// One adapter may report a network for a survey and for a video, so the survey flag decides which
// of the names is returned.
std::string ZBRAdsManager::GetAdNetworkName() {
    GADRewardVideoAdapter* video = GADRewardVideoAdapter::GetInstance();
    return getPollfishSurveyActive() ? video->GetLoadedSurveyNetworkName() : video->GetLoadedAdNetworkName();
}

// The flag is held here and in the adapter. Change it through this method: the plain setter
// updates only this copy, and GetAdNetworkName would then choose by a value the adapter doesn't
// share.
void ZBRAdsManager::SetPollfishSurveyActive(bool active) {
    setPollfishSurveyActive(active);
    GADRewardVideoAdapter::GetInstance()->setPollfishSurveyActive(active);
}

void ZBRAdsManager::RefreshRewardedVideo() {
    GADRewardVideoAdapter::GetInstance()->RefreshRewardedVideo();
}

void ZBRAdsManager::ShowAdmobDebugger() {
    GADRewardVideoAdapter::GetInstance()->ShowDebugger();
}

// Moves the chain on from rewarded video, skipping kinds without an id. With no interstitial id
// but a house id, the house ad is requested at once; skipping matters because an unrequested kind
// would send no outcome and the chain would stop there.
void ZBRAdsManager::RequestAfterRewardedVideo() {
    if (!_admobInterstitialID.empty()) {
        GADInterstitialAdsAdapter::GetInstance()->RequestInterstitialAds();
    } else if (!_admobHouseAdID.empty()) {
        GADInterstitialHouseAdsAdapter::GetInstance()->RequestInterstitialHouseAds();
    } else {
        // Asked for even without an id: the Java side then has no unit for it.
        GADStaticInterstitialAdsAdapter::GetInstance()->RequestStaticInterstitialAds();
    }
}

// The same step from the interstitial onwards, with only the house ad left to skip.
void ZBRAdsManager::RequestAfterInterstitial() {
    if (!_admobHouseAdID.empty()) {
        GADInterstitialHouseAdsAdapter::GetInstance()->RequestInterstitialHouseAds();
    } else {
        GADStaticInterstitialAdsAdapter::GetInstance()->RequestStaticInterstitialAds();
    }
}

// If the SDKs are ready before the ids were read, this only records it, and InitializeGoogleAdMob
// starts the requests later.
void ZBRAdsManager::HandleMediationSDKsInitializationCompleted(engine::Object*) {
    m_sdksInitialized = true;
    if (m_configured) RequestAdmobMediationAds();
}

// A successful load moves the chain on too, so the other kinds are loaded as well and not kept for
// failures. Each further load of a rewarded video runs the chain again from here.
void ZBRAdsManager::HandleRewardBasedVideoReceived(engine::Object*) {
    RequestAfterRewardedVideo();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        ZBRRewardVideoAdsEvents::RewardBasedVideoAdReceived());
}

// Moves the chain on like a success but posts nothing, so listeners to this manager's events hear
// only of videos that arrived.
void ZBRAdsManager::HandleRewardBasedAdFailToLoad(engine::Object*) {
    RequestAfterRewardedVideo();
}

// Passed on under the manager's own event name; opening a video requests no other ad.
void ZBRAdsManager::HandleRewardBasedVideoAdOpened(engine::Object*) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        ZBRRewardVideoAdsEvents::RewardBasedVideoAdOpened());
}

// Received and failed lead to the same step, here and in the next handler: the outcome matters
// only as the sign that this request is over.
void ZBRAdsManager::HandleInterstitialAdReceived(engine::Object*) {
    RequestAfterInterstitial();
}

void ZBRAdsManager::HandleInterstitialAdFailToLoad(engine::Object*) {
    RequestAfterInterstitial();
}

// Both house ad outcomes go straight to the static interstitial, the end of the chain, without
// looking at its id.
void ZBRAdsManager::HandleInterstitialHouseAdReceived(engine::Object*) {
    GADStaticInterstitialAdsAdapter::GetInstance()->RequestStaticInterstitialAds();
}

void ZBRAdsManager::HandleInterstitialHouseAdFailToLoad(engine::Object*) {
    GADStaticInterstitialAdsAdapter::GetInstance()->RequestStaticInterstitialAds();
}

// Hangs on the closing of the ad view, not on the reward popup, which has its own handler below.
void ZBRAdsManager::HandleRewardBasedVideoAdViewClosed(engine::Object*) {
    fennics::FennicManager::ReCreateHUD();
}

// Closing the reward popup counts as the collect. Listeners get the notification first and the
// game's event handler follows, so work done by a synchronous listener comes before the game
// reacts.
void ZBRAdsManager::RewardeAdsPopuClosed(engine::Object*) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected());
    KSGame::GetInstance()->HandleEvent("SURVEY_REWARD_COLLECTED");
}

}  // namespace kestova
