/*
 * Hooks the library's native ad callbacks up to the scripted ad network, then reads back what the
 * ads reported. InstallAdNetwork hands over the callback table, and SetAdReady installs it again
 * before it changes a kind's state. AdNetworkTest puts a counting casino in the shared casino
 * manager for the length of a test. VideoBonusEvents reads the tracker queue, so it sees what was
 * tracked since RestartAnalytics ran in SetUp.
 */
#include "support/AdNetworkKit.h"

#include "casino/KSCasinoManager.h"
#include "platform/sdk/GADInterstitialAdsManagerJni.h"
#include "platform/sdk/GADMobileAdsManagerJni.h"
#include "platform/sdk/GADRewardedAdsManagerJni.h"
#include "support/AnalyticsTestKit.h"

namespace zbrtest {

// Each field takes the JNI function that the Java class of the same callback would call, so a
// scripted ad event runs the library's real native code. A callback put in the wrong field still
// compiles when the signatures match, and would report the wrong event.
void InstallAdNetwork() {
    jni::hosttest::AdEntryPoints e;
    e.sdkInitialized = Java_com_zobrin_zbrjavalib_GADMobileAdsManager_nativeNetworkSDKsInitializationCallBack;
    e.rewardedReceived = Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdReceivedCallBack;
    e.rewardedFailToLoad =
        Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardBasedVideoAdFailToLoadCallBack;
    e.rewardedOpened = Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdOpenedCallBack;
    e.rewardedClosed = Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedCallBack;
    e.rewardedClosedWithReward =
        Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedWithRewardCallBack;
    e.surveyLoaded = Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedSurveyLoadedCallBack;
    e.interstitialReceived =
        Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdReceivedCallBack;
    e.interstitialFailToLoad =
        Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdFailToLoadCallBack;
    e.interstitialOpened =
        Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdOpenedCallBack;
    e.interstitialClosed =
        Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdClosedCallBack;
    e.houseReceived = Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdReceivedCallBack;
    e.houseFailToLoad = Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdFailToLoadCallBack;
    e.houseOpened = Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdOpenedCallBack;
    e.houseClosed = Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdClosedCallBack;
    e.staticReceived =
        Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdReceivedCallBack;
    e.staticFailToLoad =
        Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdFailedToLoadCallBack;
    e.staticOpened =
        Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdOpenedCallBack;
    e.staticClosed =
        Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdClosedCallBack;
    jni::hosttest::installAdNetwork(e);
}

// The install comes first, so the ready flag is set on the network just installed.
void SetAdReady(jni::hosttest::AdKind kind, bool ready) {
    InstallAdNetwork();
    jni::hosttest::setAdReady(kind, ready);
}

// Every text has five fields and four bars between them. A value the record lacks reads as empty
// text, so the later fields keep their places, as in "a|b||d|e".
std::vector<std::string> VideoBonusEvents() {
    std::vector<std::string> events;
    for (const Json::Value& record : AnalyticsRecords()) {
        if (record["category"].asString() != "video_bonus") continue;
        events.push_back(record["action"].asString() + "|" + record["opt_label"].asString() + "|" +
                         record["opt_value1"].asString() + "|" + record["opt_value2"].asString() + "|" +
                         record["opt_value3"].asString());
    }
    return events;
}

void AdNetworkTest::SetUp() {
    JavaBridgeTest::SetUp();
    InstallAdNetwork();
    RestartAnalytics();
    // The old interface must be read before the next line replaces it, as TearDown puts it back.
    m_previousCasino = kestova::KSCasinoManager::GetInstance()->GetCasinoInterface();
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
}

void AdNetworkTest::TearDown() {
    // The manager outlives the fixture and holds a pointer to its casino member, so the pointer
    // has to be replaced before the fixture is destroyed.
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(m_previousCasino);
    JavaBridgeTest::TearDown();
}

}  // namespace zbrtest
