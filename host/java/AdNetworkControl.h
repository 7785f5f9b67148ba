// Test and desktop-host hook of the Java ad managers (GADMobileAdsManager,
// GADRewardedAdsManager, GADInterstitialAdsManager) on the scriptable Java
// side: a stand-in ad network with one scripted outcome per kind of ad (what
// a request brings, how a shown ad closes, the mediation adapter's name), and
// the library's ad entry points called back from a Java thread of their own,
// as the SDK does. Never used from the library's own code.
#pragma once

#include "java/Jni.h"

#include <string>

namespace jni {
namespace hosttest {

enum class AdKind { RewardedVideo, Interstitial, HouseAd, StaticInterstitial, RewardedSurvey };

// What a request of a kind brings: an ad ("received"), a failure report, or
// nothing yet (the request stays unanswered).
enum class AdLoad { Loaded, Failed, Silent };
// How a shown ad ends: closed after its reward was earned, closed without
// it, or still on screen.
enum class AdClose { WithReward, WithoutReward, StaysOpen };

// The library's ad entry points, handed over as the Java side's native
// registration does. A null entry is skipped.
struct AdEntryPoints {
    void (*sdkInitialized)(Env*, jobject) = nullptr;
    void (*rewardedReceived)(Env*, jobject) = nullptr;
    void (*rewardedFailToLoad)(Env*, jobject) = nullptr;
    void (*rewardedOpened)(Env*, jobject) = nullptr;
    void (*rewardedClosed)(Env*, jobject) = nullptr;
    void (*rewardedClosedWithReward)(Env*, jobject, jstring, jdouble) = nullptr;
    void (*surveyLoaded)(Env*, jobject) = nullptr;
    void (*interstitialReceived)(Env*, jobject) = nullptr;
    void (*interstitialFailToLoad)(Env*, jobject) = nullptr;
    void (*interstitialOpened)(Env*, jobject) = nullptr;
    void (*interstitialClosed)(Env*, jobject) = nullptr;
    void (*houseReceived)(Env*, jobject) = nullptr;
    void (*houseFailToLoad)(Env*, jobject) = nullptr;
    void (*houseOpened)(Env*, jobject) = nullptr;
    void (*houseClosed)(Env*, jobject) = nullptr;
    void (*staticReceived)(Env*, jobject) = nullptr;
    void (*staticFailToLoad)(Env*, jobject) = nullptr;
    void (*staticOpened)(Env*, jobject) = nullptr;
    void (*staticClosed)(Env*, jobject) = nullptr;
};

// Installs the three classes with every static method the ad bridge calls,
// each recorded by the Java side; every kind starts not ready, answering
// requests with Silent, closing with WithoutReward, named "". The SDK start
// (InitializeNetworkSDKs) reports back at once unless held.
void installAdNetwork(const AdEntryPoints& entries);

void scriptAdLoad(AdKind kind, AdLoad outcome);
void scriptAdClose(AdKind kind, AdClose outcome);
// The reward a WithReward close reports (type and amount).
void scriptAdReward(const std::string& rewardType, double amount);
// The raw name the kind's network-name method answers.
void scriptAdNetworkName(AdKind kind, const std::string& name);
// Marks a kind loaded or not without a request (and without a report).
void setAdReady(AdKind kind, bool ready);
// Whether InitializeNetworkSDKs reports "initialised" back at once.
void holdAdSdkStart(bool hold);
// Reports the SDK start now, as a late start does.
void reportAdSdkStarted();

bool adReady(AdKind kind);
// Requests of the kind (requests and readiness queries' follow-ups alike).
int adRequests(AdKind kind);
// Show calls of the kind, loaded or not.
int adShows(AdKind kind);
// The last ad-unit id the kind was given; "" before any.
std::string adUnitId(AdKind kind);

}  // namespace hosttest
}  // namespace jni
