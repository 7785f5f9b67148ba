// The static-interstitial adapter: the re-request of a missing ad, the
// network name, the analytics and the music pauses; a close without a show
// call reports an empty analytics name.
#include "marketing/ads/GADStaticInterstitialAdsAdapter.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "support/AdNetworkKit.h"

#include <gtest/gtest.h>

namespace {

using jni::hosttest::AdKind;
using jni::hosttest::AdLoad;
using kestova::GADStaticInterstitialAdsAdapter;

using GADStaticInterstitialAdsAdapterTest = zbrtest::AdNetworkTest;

TEST_F(GADStaticInterstitialAdsAdapterTest, ANotReadyAnswerAsksAgain) {
    GADStaticInterstitialAdsAdapter* adapter = GADStaticInterstitialAdsAdapter::GetInstance();
    EXPECT_FALSE(adapter->IsAdsReadyToPlay());
    EXPECT_EQ(jni::hosttest::adRequests(AdKind::StaticInterstitial), 1);
}

TEST_F(GADStaticInterstitialAdsAdapterTest, ShownAdIsTrackedWithItsNetwork) {
    GADStaticInterstitialAdsAdapter* adapter = GADStaticInterstitialAdsAdapter::GetInstance();
    adapter->setAnalyticsName("");
    jni::hosttest::scriptAdNetworkName(AdKind::StaticInterstitial, "InMobiAdapter");
    jni::hosttest::scriptAdLoad(AdKind::StaticInterstitial, AdLoad::Loaded);
    adapter->RequestStaticInterstitialAds();
    zbrtest::DeliverNotifications();
    EXPECT_EQ(adapter->GetLoadedNetworkName(), "inmobi");
    // Closing without a show call of this adapter reports the empty name.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("StaticInterstitialAdClosed");
    zbrtest::DeliverNotifications();
    adapter->ShowStaticInterstitialAds("LOC_lobby");
    zbrtest::DeliverNotifications();
    const std::vector<std::string> expected = {"ad|static_interstitial|completed||inmobi",
                                               "ad|static_interstitial|started|LOC_lobby|inmobi",
                                               "ad|static_interstitial|completed|LOC_lobby|inmobi"};
    EXPECT_EQ(zbrtest::VideoBonusEvents(), expected);
    EXPECT_EQ(casino.pauses, 1);
    EXPECT_EQ(casino.resumes, 2);
}

}  // namespace
