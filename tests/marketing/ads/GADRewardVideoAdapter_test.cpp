// The rewarded-video adapter: its Java calls, the re-request of a missing
// video or survey, the network names and the analytics of each video report.
#include "marketing/ads/GADRewardVideoAdapter.h"

#include "support/AdNetworkKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using jni::hosttest::AdClose;
using jni::hosttest::AdKind;
using jni::hosttest::AdLoad;
using kestova::GADRewardVideoAdapter;

// Used to pick out the rewarded manager's own call among those the fake Java side recorded.
const char kClass[] = "com/zobrin/zbrjavalib/GADRewardedAdsManager";

// Adds a clean adapter to the shared ad network fixture, so each test starts with no active survey
// and an empty analytics name.
class GADRewardVideoAdapterTest : public zbrtest::AdNetworkTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so its environment is in place before the adapter is
        // touched.
        AdNetworkTest::SetUp();
        adapter = GADRewardVideoAdapter::GetInstance();
        // The adapter comes from GetInstance and outlives a single test, so a survey flag or
        // analytics name set by an earlier test would otherwise leak into the next one's events.
        adapter->setPollfishSurveyActive(false);
        adapter->setAnalyticsName("");
    }
    GADRewardVideoAdapter* adapter = nullptr;
};

// Video and survey go through the same steps by way of a small query function, which keeps the two
// readiness rules identical.
TEST_F(GADRewardVideoAdapterTest, ReadinessQueriesAskForAMissingVideoOrSurveyOnce) {
    // A local copy of the pointer, because the lambdas capture it by value instead of capturing
    // the fixture.
    GADRewardVideoAdapter* video = adapter;
    const struct {
        AdKind kind;
        std::function<bool()> query;
    } kinds[] = {{AdKind::RewardedVideo, [video] { return video->IsVideoReadyToPlay(); }},
                 {AdKind::RewardedSurvey, [video] { return video->IsSurveyReadyToPlay(); }}};
    for (const auto& k : kinds) {
        jni::hosttest::setAdReady(k.kind, false);
        // Counting from the value before the query keeps the check independent of requests made
        // earlier.
        const int before = jni::hosttest::adRequests(k.kind);
        EXPECT_FALSE(k.query());
        EXPECT_EQ(jni::hosttest::adRequests(k.kind), before + 1);
        jni::hosttest::setAdReady(k.kind, true);
        EXPECT_TRUE(k.query());
        EXPECT_EQ(jni::hosttest::adRequests(k.kind), before + 1);
    }
}

// With the static Java methods removed, the queries must fall back to false and the network names
// to "admob", the same answer an unknown name gets. The closing ShowVideo has no expectation: it
// only has to return.
TEST_F(GADRewardVideoAdapterTest, MissingJavaMethodsAnswerNotReadyAndEmpty) {
    jni::hosttest::removeAllStaticMethods();
    EXPECT_FALSE(adapter->IsVideoReadyToPlay());
    EXPECT_FALSE(adapter->IsSurveyReadyToPlay());
    EXPECT_EQ(adapter->GetAdNetWorkName(), "admob");
    EXPECT_EQ(adapter->GetSurveyNetWorkName(), "admob");
    adapter->ShowVideo("x");
}

TEST_F(GADRewardVideoAdapterTest, UnitIdsAndTheSurveyParametersReachTheJavaSide) {
    adapter->InitializeGADRewardedVideoWithAdUnitId("ca-app/video");
    EXPECT_EQ(jni::hosttest::adUnitId(AdKind::RewardedVideo), "ca-app/video");
    // The advertising identifier is answered as empty and the device identifier as "vendor-1", so
    // the third survey argument shows which of them was used: the adapter falls back to the device
    // identifier.
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "GetAdvertisingIdentifier",
                                  "()Ljava/lang/String;", jni::Value(""));
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "GetDeviceIdentifier",
                                  "()Ljava/lang/String;", jni::Value("vendor-1"));
    adapter->InitialisePollfishSurveyWithAdUnitID("survey-unit", "key", true);
    jni::hosttest::RecordedCall call = OnlyCall(kClass, "InitialisePollfishSurveyParams");
    // An assertion that ends the test here, because the lines below index the arguments and would
    // read past the end of a shorter list.
    ASSERT_EQ(call.args.size(), 4u);
    EXPECT_EQ(call.args[0], jni::Value("survey-unit"));
    EXPECT_EQ(call.args[1], jni::Value("key"));
    EXPECT_EQ(call.args[2], jni::Value("vendor-1"));
    EXPECT_EQ(call.args[3], jni::Value(true));
}

// One rewarded video passes through started, completed and closed, and each event carries the name
// given to ShowVideo and the network learnt at load time.
TEST_F(GADRewardVideoAdapterTest, EachVideoReportTracksItsOwnStage) {
    jni::hosttest::scriptAdNetworkName(AdKind::RewardedVideo, "VungleAdapter");
    jni::hosttest::scriptAdLoad(AdKind::RewardedVideo, AdLoad::Loaded);
    adapter->RequestRewardedVideo();
    zbrtest::DeliverNotifications();
    EXPECT_EQ(adapter->GetLoadedAdNetworkName(), "vungle");

    // The log is created before the show so that it is listening when the close notification goes
    // out.
    zbrtest::NotificationLog closed({"RewardBasedVideoAdClosed"});
    jni::hosttest::scriptAdClose(AdKind::RewardedVideo, AdClose::WithReward);
    adapter->ShowVideo("HourlyBonus_ad");
    zbrtest::DeliverNotifications();
    // A second delivery round picks up notifications that were posted while the first was being
    // handled.
    zbrtest::DeliverNotifications();
    const std::vector<std::string> expected = {
        "ad|rewarded|started|HourlyBonus_ad|vungle",
        "ad|rewarded|completed|HourlyBonus_ad|vungle",
        "ad|rewarded|closed|HourlyBonus_ad|vungle",
    };
    EXPECT_EQ(zbrtest::VideoBonusEvents(), expected);
    EXPECT_EQ(closed.Count("RewardBasedVideoAdClosed"), 1u);
}

// While the survey flag is set, the events begin with "survey" instead of "ad" and carry the
// survey's network. The flag has to be set before the show, as the reports read it.
TEST_F(GADRewardVideoAdapterTest, AnActiveSurveyReportsAsSurveyWithItsNetwork) {
    jni::hosttest::scriptAdNetworkName(AdKind::RewardedSurvey, "PollfishAdapter");
    jni::hosttest::scriptAdLoad(AdKind::RewardedSurvey, AdLoad::Loaded);
    adapter->RequestRewardedSurvey();
    zbrtest::DeliverNotifications();
    EXPECT_EQ(adapter->GetLoadedSurveyNetworkName(), "pollfish");
    adapter->setPollfishSurveyActive(true);
    adapter->ShowSurvey("survey_1");
    zbrtest::DeliverNotifications();
    const std::vector<std::string> expected = {"survey|rewarded|started|survey_1|pollfish",
                                               "survey|rewarded|closed|survey_1|pollfish"};
    // The survey run has no completed event between started and closed, unlike the rewarded video
    // above.
    EXPECT_EQ(zbrtest::VideoBonusEvents(), expected);
    // Showing a survey leaves the casino music playing.
    EXPECT_EQ(casino.pauses, 0);
}

}  // namespace
