// The interstitial adapter: its Java calls, the re-request of a missing ad,
// the network name and the analytics and music pauses of a shown ad.
#include "marketing/ads/GADInterstitialAdsAdapter.h"

#include "support/AdNetworkKit.h"

#include <gtest/gtest.h>

namespace {

using jni::hosttest::AdKind;
using jni::hosttest::AdLoad;
using kestova::GADInterstitialAdsAdapter;

// Compared with the class name of each recorded Java call, so it must keep the slash-separated JNI
// form.
const char kClass[] = "com/zobrin/zbrjavalib/GADInterstitialAdsManager";

using GADInterstitialAdsAdapterTest = zbrtest::AdNetworkTest;

// The order matters as well as the names: the Java manager is initialised first and only then
// receives its unit id. The last check confirms that the id arrived unchanged.
TEST_F(GADInterstitialAdsAdapterTest, SetUpHandsTheUnitIdAfterTheInitialisation) {
    GADInterstitialAdsAdapter::GetInstance()->InitializeGADInterstitialWithAdUnitId("ca-app/inter");
    std::vector<jni::hosttest::RecordedCall> calls = jni::hosttest::recordedCalls();
    std::vector<std::string> names;
    // Calls to other Java classes are dropped, so they cannot disturb the order compared below.
    for (const auto& call : calls)
        if (call.className == kClass) names.push_back(call.methodName);
    EXPECT_EQ(names,
              (std::vector<std::string>{"InitializeGADInterstitialAds", "SetGADInterstitialAdUnitID"}));
    EXPECT_EQ(jni::hosttest::adUnitId(AdKind::Interstitial), "ca-app/inter");
}

// The not-ready query itself sends the request, taking the count from 0 to 1. Once the ad is ready
// the query answers true and the count stays at 1.
TEST_F(GADInterstitialAdsAdapterTest, ANotReadyAnswerAsksAgain) {
    GADInterstitialAdsAdapter* adapter = GADInterstitialAdsAdapter::GetInstance();
    EXPECT_FALSE(adapter->IsAdsReadyToPlay());
    EXPECT_EQ(jni::hosttest::adRequests(AdKind::Interstitial), 1);
    jni::hosttest::setAdReady(AdKind::Interstitial, true);
    EXPECT_TRUE(adapter->IsAdsReadyToPlay());
    EXPECT_EQ(jni::hosttest::adRequests(AdKind::Interstitial), 1);
}

TEST_F(GADInterstitialAdsAdapterTest, AShownAdIsTrackedAndPausesTheMusic) {
    GADInterstitialAdsAdapter* adapter = GADInterstitialAdsAdapter::GetInstance();
    // The network name and the load result are scripted before the request, so that the load it
    // starts can already answer with them.
    jni::hosttest::scriptAdNetworkName(AdKind::Interstitial, "com.applovin.ApplovinAdapter");
    jni::hosttest::scriptAdLoad(AdKind::Interstitial, AdLoad::Loaded);
    adapter->RequestInterstitialAds();
    // Load reports arrive as notifications, so the loaded network name is checked only after they
    // have been delivered.
    zbrtest::DeliverNotifications();
    EXPECT_EQ(adapter->GetLoadedNetworkName(), "applovin");
    adapter->ShowInterstitialAds("PopupClose_Settings");
    zbrtest::DeliverNotifications();
    const std::vector<std::string> expected = {"ad|interstitial|started|PopupClose_Settings|applovin",
                                               "ad|interstitial|completed|PopupClose_Settings|applovin"};
    EXPECT_EQ(zbrtest::VideoBonusEvents(), expected);
    // One pause and one resume show that the music stopped for the ad and came back after it.
    EXPECT_EQ(casino.pauses, 1);
    EXPECT_EQ(casino.resumes, 1);
}

}  // namespace
