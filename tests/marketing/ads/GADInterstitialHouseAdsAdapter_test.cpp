// The house-ad adapter: never re-requested, always "kestova", tracked and
// pausing the music while it shows.
#include "marketing/ads/GADInterstitialHouseAdsAdapter.h"

#include "support/AdNetworkKit.h"

#include <gtest/gtest.h>

namespace {

using jni::hosttest::AdKind;
using kestova::GADInterstitialHouseAdsAdapter;

using GADInterstitialHouseAdsAdapterTest = zbrtest::AdNetworkTest;

// Asking twice while no ad is ready must leave the request count at 0, so a house ad is not
// fetched as a side effect of the query. The network name needs no scripting here.
TEST_F(GADInterstitialHouseAdsAdapterTest, ANotReadyHouseAdIsNotAskedForAgain) {
    GADInterstitialHouseAdsAdapter* adapter = GADInterstitialHouseAdsAdapter::GetInstance();
    EXPECT_FALSE(adapter->IsAdsReadyToPlay());
    EXPECT_FALSE(adapter->IsAdsReadyToPlay());
    EXPECT_EQ(jni::hosttest::adRequests(AdKind::HouseAd), 0);
    EXPECT_EQ(adapter->GetAdNetWorkName(), "kestova");
}

TEST_F(GADInterstitialHouseAdsAdapterTest, AShownHouseAdIsTrackedAndPausesTheMusic) {
    GADInterstitialHouseAdsAdapter* adapter = GADInterstitialHouseAdsAdapter::GetInstance();
    adapter->InitializeGADInterstitialHouseAdsWithUnitId("house-1");
    EXPECT_EQ(jni::hosttest::adUnitId(AdKind::HouseAd), "house-1");
    // The ad is marked ready directly, with no request or load report before the show.
    jni::hosttest::setAdReady(AdKind::HouseAd, true);
    adapter->ShowInterstitialHouseAds("GameExit_Bingo");
    // The started and completed events, the pause and the resume are all checked after this
    // delivery, since the adapter's reports travel as notifications.
    zbrtest::DeliverNotifications();
    const std::vector<std::string> expected = {"ad|house_ads|started|GameExit_Bingo|kestova",
                                               "ad|house_ads|completed|GameExit_Bingo|kestova"};
    EXPECT_EQ(zbrtest::VideoBonusEvents(), expected);
    EXPECT_EQ(casino.pauses, 1);
    EXPECT_EQ(casino.resumes, 1);
}

}  // namespace
