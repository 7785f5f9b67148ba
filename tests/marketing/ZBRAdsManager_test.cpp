// The ad mediation manager: the start-up gate, the one first request and the
// loading chain over tables of configured ids, the store platform's columns,
// readiness and shows through the adapters, and the relayed notifications.
#include "marketing/ZBRAdsManager.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "marketing/ads/GADAdEvents.h"
#include "support/AdNetworkKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jni::hosttest::AdKind;
using jni::hosttest::AdLoad;
using kestova::ZBRAdsManager;

// Slash-separated JNI class name. The fixture and the platform test both register their
// GetPlatform answer under it, so the later registration replaces the earlier one.
const char kPlatformClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";

// The four kinds the loading chain walks, with their Java request methods.
const struct {
    // Row order is the chain's order, and code below relies on the index: ids are passed by
    // position, mask bits map to rows, and row 3 is the chain's fixed end.
    AdKind kind;
    // Matched against the recorded Java calls, so it must be spelled exactly as the Java method.
    const char* request;
    // Only the column's ending; ServeAndroidIds puts "GADAndroid" in front, giving for instance
    // "GADAndroidRewardedAdUnitId".
    const char* column;
} kKinds[] = {
    {AdKind::RewardedVideo, "RequestRewardedVideo", "RewardedAdUnitId"},
    {AdKind::Interstitial, "RequestInterstitialAds", "InterstitialAdUnitId"},
    {AdKind::HouseAd, "RequestInterstitialHouseAds", "HouseAdsAdUnitId"},
    {AdKind::StaticInterstitial, "RequestStaticInterstitialAds", "StaticInterstitialAdUnitId"},
};

class ZBRAdsManagerTest : public zbrtest::AdNetworkTest {
protected:
    void SetUp() override {
        AdNetworkTest::SetUp();
        // Answered before anything asks: the platform is settled by the first question.
        jni::hosttest::registerAnswer(kPlatformClass, "GetPlatform", "()Ljava/lang/String;",
                                      jni::Value("android"));
    }
    void TearDown() override {
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        AdNetworkTest::TearDown();
    }

    // One "GoogleAdmobConfig" row with the given Android ids of the four
    // kinds ("" leaves the column out).
    static void ServeAndroidIds(const std::vector<std::string>& ids, const std::string& extra = "") {
        // Builds the row as JSON text. The ids {"video-1", "", "", ""} give the application id
        // followed by "GADAndroidRewardedAdUnitId":"video-1". Values are pasted in without
        // escaping, and more than four ids would index past kKinds.
        std::string row = "\"GADAndroidApplicationId\":\"app~1\"";
        for (size_t i = 0; i < ids.size(); ++i) {
            if (!ids[i].empty())
                row += ",\"GADAndroid" + std::string(kKinds[i].column) + "\":\"" + ids[i] + "\"";
        }
        if (!extra.empty()) row += "," + extra;
        ServeSheets("{\"GoogleAdmobConfig\":[{" + row + "}]}");
    }
    static void ServeSheets(const std::string& json) {
        // Replaces the whole game data. Text that doesn't parse to an object ends up as null, the
        // same as the clearing in TearDown.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json)));
    }
    // The chain's requests, in the order the Java side received them.
    static std::vector<std::string> Requests() {
        // Other recorded calls are skipped. The list reaches back to the last clearRecordedCalls,
        // so a test that wants only its own requests clears first.
        std::vector<std::string> names;
        for (const auto& call : jni::hosttest::recordedCalls()) {
            for (const auto& k : kKinds)
                if (call.methodName == k.request) names.push_back(k.request);
        }
        return names;
    }
    // Delivers repeatedly, so that what is posted while one delivery is handled gets its turn too;
    // the longest expected chain has four requests.
    static void Frames(int count = 8) {
        for (int i = 0; i < count; ++i) zbrtest::DeliverNotifications();
    }
    // Both gate halves done, so the next InitializeAdNetwork requests at once.
    static void OpenGate() {
        ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
        // The start is reported only if it hasn't been already. The records are cleared either
        // way, so calls made while opening the gate don't count as the test's own.
        if (!ads->AreMediationSDKsInitialized()) {
            jni::hosttest::reportAdSdkStarted();
            Frames();
        }
        jni::hosttest::clearRecordedCalls();
    }
};

// The expected chain for the configured kinds: the first configured kind,
// then each load asks for the next kind in the chain's rule.
std::vector<std::string> ExpectedChain(const bool set[4]) {
    // With kinds 0 and 2 configured the result is video, house ad, static interstitial: the static
    // request closes the chain even when it has no id. With only kind 3 configured it is that
    // single request, and with none the list is empty.
    std::vector<std::string> out;
    int first = -1;
    for (int i = 0; i < 4 && first < 0; ++i)
        if (set[i]) first = i;
    if (first < 0) return out;
    int current = first;
    out.push_back(kKinds[current].request);
    // Ends because each step moves to a higher index and 3 is the fallback.
    while (current != 3) {
        int next = 3;
        // Stops short of 3, since that kind is taken whether or not it is configured.
        for (int j = current + 1; j < 3; ++j) {
            if (set[j]) {
                next = j;
                break;
            }
        }
        current = next;
        out.push_back(kKinds[current].request);
    }
    return out;
}

// The gate's two halves start closed in every test: the process state is
// reset between tests.
TEST_F(ZBRAdsManagerTest, GameDataBeforeTheSdksWaitsForTheirReportThenStartsOneChain) {
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    ASSERT_FALSE(ads->AreMediationSDKsInitialized());
    // Keeps the SDK start from completing, so the game data surely arrives first.
    jni::hosttest::holdAdSdkStart(true);
    ads->InitializeMediationSDKs();
    ServeAndroidIds({"video-1", "", "", ""});
    ads->InitializeAdNetwork();
    Frames();
    EXPECT_TRUE(Requests().empty());
    jni::hosttest::reportAdSdkStarted();
    Frames();
    // One request only, because no load outcome is scripted and the chain waits for the answer.
    EXPECT_EQ(Requests(), std::vector<std::string>{"RequestRewardedVideo"});
    // A reload requests the first kind again at once.
    ads->InitializeAdNetwork();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"RequestRewardedVideo", "RequestRewardedVideo"}));
}

TEST_F(ZBRAdsManagerTest, SdksBeforeTheGameDataStartTheChainAtTheFirstConfiguration) {
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    ASSERT_FALSE(ads->AreMediationSDKsInitialized());
    ads->InitializeMediationSDKs();
    Frames();
    EXPECT_TRUE(ads->AreMediationSDKsInitialized());
    EXPECT_TRUE(Requests().empty());
    ServeAndroidIds({"", "inter-1", "", ""});
    ads->InitializeAdNetwork();
    // Checked without running Frames: once the SDKs are up, InitializeAdNetwork makes the first
    // request before it returns.
    EXPECT_EQ(Requests(), std::vector<std::string>{"RequestInterstitialAds"});
}

// Tries all 16 combinations of configured kinds for both outcomes, 32 rounds. The expected chain
// is the same for both, so a failed load must move the chain on just as a successful one does.
TEST_F(ZBRAdsManagerTest, TheChainLoadsTheConfiguredKindsInOrderWhetherTheyLoadOrFail) {
    OpenGate();
    for (AdLoad outcome : {AdLoad::Loaded, AdLoad::Failed}) {
        for (int mask = 0; mask < 16; ++mask) {
            bool set[4];
            std::vector<std::string> ids;
            for (int i = 0; i < 4; ++i) {
                // Bit i stands for kKinds[i]: mask 5 sets bits 0 and 2, giving the ids "unit-0",
                // "", "unit-2", "".
                set[i] = (mask >> i) & 1;
                ids.push_back(set[i] ? "unit-" + std::to_string(i) : "");
            }
            // Installed anew in each round, before the loads are scripted, so that the id checks
            // below don't meet ids given under an earlier mask.
            zbrtest::InstallAdNetwork();
            for (const auto& k : kKinds) jni::hosttest::scriptAdLoad(k.kind, outcome);
            jni::hosttest::clearRecordedCalls();
            ServeAndroidIds(ids);
            ZBRAdsManager::GetInstance()->InitializeAdNetwork();
            Frames();
            EXPECT_EQ(Requests(), ExpectedChain(set))
                << "mask " << mask << (outcome == AdLoad::Failed ? " failing" : "");
            // Only configured kinds were given their ids.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(jni::hosttest::adUnitId(kKinds[i].kind), ids[i]) << mask;
        }
    }
}

TEST_F(ZBRAdsManagerTest, AnUnansweredRequestHoldsTheChain) {
    OpenGate();
    zbrtest::InstallAdNetwork();
    jni::hosttest::clearRecordedCalls();
    // All four kinds have ids, so only the missing answer can explain a chain that stops after the
    // first request.
    ServeAndroidIds({"video-1", "inter-1", "house-1", "static-1"});
    ZBRAdsManager::GetInstance()->InitializeAdNetwork();
    Frames();
    EXPECT_EQ(Requests(), std::vector<std::string>{"RequestRewardedVideo"});
}

TEST_F(ZBRAdsManagerTest, AMissingSheetLeavesEveryIdEmptyAndRequestsNothing) {
    OpenGate();
    zbrtest::InstallAdNetwork();
    jni::hosttest::clearRecordedCalls();
    ServeSheets("{}");
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    // Compared as a difference, so the test doesn't depend on how many initializations came
    // before.
    const int before = ads->GetAdNetworkInitializationCount();
    ads->InitializeAdNetwork();
    Frames();
    EXPECT_TRUE(Requests().empty());
    // Configured means that InitializeAdNetwork has run, not that any id was found; the count
    // below rises just the same.
    EXPECT_TRUE(ads->IsAdNetworkConfigured());
    EXPECT_EQ(ads->GetAdNetworkInitializationCount(), before + 1);
}

// The store platform is settled by its first question, once per test.
struct PlatformColumnCase {
    const char* platform;
    const char* expectedVideo;
};

class ZBRAdsManagerPlatform : public ZBRAdsManagerTest,
                              public ::testing::WithParamInterface<PlatformColumnCase> {};

TEST_P(ZBRAdsManagerPlatform, EachStorePlatformReadsOnlyItsOwnColumns) {
    // Replaces the "android" answer from SetUp, and has to come before anything that may ask for
    // the platform.
    jni::hosttest::registerAnswer(kPlatformClass, "GetPlatform", "()Ljava/lang/String;",
                                  jni::Value(GetParam().platform));
    // Columns for three platforms are filled with different values, so reading the wrong one shows
    // up in the id.
    ServeSheets(
        "{\"GoogleAdmobConfig\":[{\"GADiOSRewardedAdUnitId\":\"ios-video\","
        "\"GADAndroidRewardedAdUnitId\":\"android-video\",\"GADAmazonRewardedAdUnitId\":\"amazon-"
        "video\"}]}");
    OpenGate();
    ZBRAdsManager::GetInstance()->InitializeAdNetwork();
    EXPECT_EQ(jni::hosttest::adUnitId(AdKind::RewardedVideo), GetParam().expectedVideo);
}

// The last case pins the match as case-sensitive: "Amazon" is not "amazon" and falls back to the
// Android column.
INSTANTIATE_TEST_SUITE_P(Platforms, ZBRAdsManagerPlatform,
                         ::testing::Values(PlatformColumnCase{"android", "android-video"},
                                           PlatformColumnCase{"amazon", "amazon-video"},
                                           PlatformColumnCase{"Amazon", "android-video"}),
                         [](const ::testing::TestParamInfo<PlatformColumnCase>& info) {
                             // The index keeps the names apart even where case is ignored:
                             // "1_amazon" and "2_Amazon".
                             return std::to_string(info.index) + "_" + info.param.platform;
                         });

// Member pointers run one sequence over five kinds, among them the rewarded survey, which the
// loading chain doesn't include.
TEST_F(ZBRAdsManagerTest, ReadinessAndShowsGoThroughTheAdapters) {
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    const struct {
        AdKind kind;
        bool (ZBRAdsManager::*ready)();
        void (ZBRAdsManager::*show)(const std::string&);
    } kinds[] = {
        {AdKind::RewardedVideo, &ZBRAdsManager::IsRewardedVideoAdsReadyToPlay,
         &ZBRAdsManager::ShowRewardedVideoAds},
        {AdKind::Interstitial, &ZBRAdsManager::IsInterstitialAdsReadyToPlay,
         &ZBRAdsManager::ShowInterstitialAds},
        {AdKind::HouseAd, &ZBRAdsManager::IsInterstitialHouseAdsReadyToPlay,
         &ZBRAdsManager::ShowInterstitialHouseAds},
        {AdKind::StaticInterstitial, &ZBRAdsManager::IsStaticInterstitialAdsReadyToPlay,
         &ZBRAdsManager::ShowStaticInterstitialAds},
        {AdKind::RewardedSurvey, &ZBRAdsManager::IsRewardedSurveyReadyToPlay,
         &ZBRAdsManager::ShowRewardedSurvey},
    };
    for (const auto& k : kinds) {
        // Readiness is asked in both states, so an answer kept from the first question would fail
        // the second.
        jni::hosttest::setAdReady(k.kind, false);
        EXPECT_FALSE((ads->*k.ready)());
        jni::hosttest::setAdReady(k.kind, true);
        EXPECT_TRUE((ads->*k.ready)());
        (ads->*k.show)("name");
        // Counted per kind, so a show sent to another kind's adapter leaves this count at 0.
        EXPECT_EQ(jni::hosttest::adShows(k.kind), 1);
    }
    Frames();
}

TEST_F(ZBRAdsManagerTest, NetworkNameFollowsTheLastLoadedVideo) {
    OpenGate();
    ZBRAdsManager* ads = ZBRAdsManager::GetInstance();
    // An adapter name the manager doesn't recognise is reported as "admob".
    jni::hosttest::scriptAdNetworkName(AdKind::RewardedVideo, "com.unknown.Adapter");
    jni::hosttest::scriptAdLoad(AdKind::RewardedVideo, AdLoad::Loaded);
    ServeAndroidIds({"video-1", "", "", ""});
    ads->InitializeAdNetwork();
    Frames();
    EXPECT_EQ(ads->GetAdNetworkName(), "admob");
    // The new name counts only after the next load, so the network is initialized again; the ids
    // served above are still in place.
    jni::hosttest::scriptAdNetworkName(AdKind::RewardedVideo, "TapjoyAdapter");
    ads->InitializeAdNetwork();
    Frames();
    EXPECT_EQ(ads->GetAdNetworkName(), "tapjoy");
}

TEST_F(ZBRAdsManagerTest, RelaysAndThePopupClosedHubEvent) {
    // The result is dropped on purpose: the manager has to exist before the posts below for its
    // relays to be listening.
    ZBRAdsManager::GetInstance();
    zbrtest::NotificationLog log({"ZBRRewardVideoAdsEvents::RewardBasedVideoAdOpened",
                                  "ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected"});
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->postNotification("RewardBasedVideoAdOpened");
    center->postNotification(kestova::ZBRRewardVideoAdsDelegateEvents::RewardBasedVideoAdPopupClosed());
    center->postNotification(kestova::ZBRRewardVideoAdsDelegateEvents::RewardBasedVideoAdPopupClosed());
    Frames();
    // Exact order and count: the opened event is relayed under its prefixed name, and each of the
    // two popup closings yields its own reward-collected event, with no merging of repeats.
    EXPECT_EQ(log.names(),
              (std::vector<std::string>{"ZBRRewardVideoAdsEvents::RewardBasedVideoAdOpened",
                                        "ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected",
                                        "ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected"}));
}

}  // namespace
