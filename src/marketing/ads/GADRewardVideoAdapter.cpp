/*
 * Serves two kinds of rewarded ad, video and survey, through one bridge and one set of stage
 * notifications. Loads store a network name for each kind separately, a show stores the analytics
 * name, and the survey flag decides which kind the following stages are reported as. Closing is
 * relayed: the adapter tracks it first and then posts the closed event for the rest of the game.
 */
#include "marketing/ads/GADRewardVideoAdapter.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "marketing/ads/GADAdEvents.h"
#include "marketing/ads/GADAdReports.h"
#include "platform/KSGenericUtils.h"
#include "platform/sdk/GADRewardedAdsManagerJni.h"

namespace kestova {

namespace {

// Differs from the RewardBasedVideoAdClosed name, which the handler itself posts. Observing that
// one instead would make the handler answer its own post.
constexpr const char* kClosedNotification = "RewardBasedVideoAdClosedNotification";

GADRewardVideoAdapter* g_adapter = nullptr;

// The survey flag goes back to false along with the analytics name, so later stages count as video
// again. Both network names and the observers are kept.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "GADRewardVideoAdapter", [] {
    if (!g_adapter) return;
    g_adapter->setAnalyticsName("");
    g_adapter->setPollfishSurveyActive(false);
});

}  // namespace

GADRewardVideoAdapter* GADRewardVideoAdapter::GetInstance() {
    if (!g_adapter) g_adapter = new GADRewardVideoAdapter();  // lives for the process
    return g_adapter;
}

GADRewardVideoAdapter::GADRewardVideoAdapter() {
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    // Pairs each notification with its handler so that one loop registers them all. The table is
    // needed only during construction.
    const struct {
        const char* name;
        void (GADRewardVideoAdapter::*handler)(engine::Object*);
    } kObservers[] = {
        {GADRewardVideoEvents::RewardBasedVideoAdReceived(),
         &GADRewardVideoAdapter::RewardBasedVideoAdReceivedCallback},
        {GADRewardVideoEvents::RewardBasedVideoAdOpened(),
         &GADRewardVideoAdapter::RewardBasedVideoAdOpenedCallback},
        {kClosedNotification, &GADRewardVideoAdapter::RewardBasedVideoAdClosedCallback},
        {GADRewardVideoEvents::RewardBasedVideoAdClosedWithReward(),
         &GADRewardVideoAdapter::RewardBasedVideoAdClosedWithRewardCallback},
        {GADRewardVideoEvents::RewardedSurveyReceived(),
         &GADRewardVideoAdapter::RewardedSurveyReceivedCallback},
    };
    for (const auto& observer : kObservers) {
        center->addObserver(this, engine::callfuncO_selector(observer.handler), observer.name, nullptr);
    }
}

void GADRewardVideoAdapter::InitializeGADRewardedVideoWithAdUnitId(const std::string& adUnitId) {
    // Makes the same bridge call as SetGADAdUnitID, so whichever of the two runs last determines
    // the unit id handed over.
    SetGADAdUnitIDJni(adUnitId.c_str());
}

void GADRewardVideoAdapter::SetGADAdUnitID(const std::string& adUnitId) {
    SetGADAdUnitIDJni(adUnitId.c_str());
}

void GADRewardVideoAdapter::RequestRewardedVideo() {
    RequestRewardedVideoJni();
}

void GADRewardVideoAdapter::ShowVideo(const std::string& analyticsName) {
    // Shared with ShowSurvey: the latest show of either kind overwrites the name that the stages
    // report.
    setAnalyticsName(analyticsName);
    ShowVideoJni();
}

bool GADRewardVideoAdapter::IsVideoReadyToPlay() {
    const bool ready = IsVideoReadyToPlayJni();
    // Asking has a side effect: every false answer also sends a request, and the video it brings
    // can only show up in a later query.
    if (!ready) RequestRewardedVideo();
    return ready;
}

std::string GADRewardVideoAdapter::GetAdNetWorkName() {
    return ShortAdNetworkName(GetAdNetWorkNameJni());
}

void GADRewardVideoAdapter::ConfigureWithApplicationID(const std::string& applicationId) {
    ConfigureWithApplicationIDJni(applicationId.c_str());
}

void GADRewardVideoAdapter::InitialisePollfishSurveyWithAdUnitID(const std::string& adUnitId,
                                                                 const std::string& second, bool flag) {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    std::string device = utils->GetAdvertisingIdentifier();
    // With an empty advertising id and a vendor id of "abc", the bridge receives "abc". If both
    // are empty, it receives an empty text.
    if (device.empty()) device = utils->GetIdentifierForVendor();
    InitialisePollfishSurveyWithAdUnitIDJni(adUnitId.c_str(), second.c_str(), device.c_str(), flag);
}

void GADRewardVideoAdapter::RequestRewardedSurvey() {
    RequestRewardedSurveyJni();
}

bool GADRewardVideoAdapter::IsSurveyReadyToPlay() {
    const bool ready = IsSurveyReadyToPlayJni();
    // Requests a survey, not a video, so polling one kind does not load the other.
    if (!ready) RequestRewardedSurvey();
    return ready;
}

void GADRewardVideoAdapter::ShowSurvey(const std::string& analyticsName) {
    setAnalyticsName(analyticsName);
    ShowSurveyJni();
}

std::string GADRewardVideoAdapter::GetSurveyNetWorkName() {
    // Knows only two results and bypasses the shared network table, so a survey served by some
    // other network is also reported as "admob".
    return GetSurveyNetWorkNameJni().find("Pollfish") != std::string::npos ? "pollfish" : "admob";
}

void GADRewardVideoAdapter::ShowDebugger() {
    ShowDebuggerJni();
}

void GADRewardVideoAdapter::RefreshRewardedVideo() {
    RefreshRewardedVideoJni();
}

void GADRewardVideoAdapter::TrackStage(const std::string& stage) {
    // The flag is read anew at each stage, so it has to stay unchanged from opening to closing for
    // one showing to be reported as one kind. With the flag set, "started" goes out as kind
    // "survey", format "rewarded" and the survey's network; without it, as kind "ad" with the
    // video's network.
    const bool survey = getPollfishSurveyActive();
    TrackAdVideoBonus(survey ? "survey" : "ad", "rewarded", stage, getAnalyticsName(),
                      survey ? m_surveyNetworkName : m_adNetworkName);
}

void GADRewardVideoAdapter::RewardBasedVideoAdReceivedCallback(engine::Object*) {
    // Only the video's name is refreshed here; the survey's has its own notification, so loading
    // one kind never overwrites the other's network.
    m_adNetworkName = GetAdNetWorkName();
}

void GADRewardVideoAdapter::RewardBasedVideoAdOpenedCallback(engine::Object*) {
    TrackStage("started");
}

void GADRewardVideoAdapter::RewardBasedVideoAdClosedCallback(engine::Object*) {
    // Tracked before the relay, so the event is sent with the name and flag of this showing before
    // observers of the relayed event can start another or change the flag.
    TrackStage("closed");
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        GADRewardVideoEvents::RewardBasedVideoAdClosed());
}

void GADRewardVideoAdapter::RewardBasedVideoAdClosedWithRewardCallback(engine::Object*) {
    // Reports the rewarded ending as "completed", separate from "closed", and relays nothing.
    TrackStage("completed");
}

void GADRewardVideoAdapter::RewardedSurveyReceivedCallback(engine::Object*) {
    // Stored at load time, since TrackStage reads the member and does not ask the bridge.
    m_surveyNetworkName = GetSurveyNetWorkName();
}

}  // namespace kestova
