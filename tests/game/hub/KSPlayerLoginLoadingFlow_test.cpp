// The player login loading flow against the local server: its groups, caches, retries, Facebook loading.
#include "game/hub/KSPlayerLoginLoadingFlow.h"
#include "account/FacebookLoginFlowPopup.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoaderScreen.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/KSNetworkManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;
using kestova::KSGameLoader;
using kestova::KSPlayerLoginLoadingFlow;

constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";
constexpr const char* kText = "()Ljava/lang/String;";

time_t g_now = 1800000000;
time_t FakeNow() {
    return g_now;
}

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// The loader screen of a test: records what the flow asks of it, and its
// splashes "play" as soon as the flow starts the loader.
class ScriptedLoaderScreen : public kestova::KSGameLoaderScreen {
public:
    void InitFlowLoader() override {
        calls.push_back("InitFlowLoader");
        kestova::KSSequenceController::ProcessCompleted(KSGameLoader::LoadingSplashes);
    }
    void InitFlowCompleted() override { calls.push_back("InitFlowCompleted"); }
    void ShowLoginFlow() override { calls.push_back("ShowLoginFlow"); }
    void ShowLoadingFlow() override { calls.push_back("ShowLoadingFlow"); }
    void LoadSplashes() override { calls.push_back("LoadSplashes"); }
    void ShowSupportLink() override { calls.push_back("ShowSupportLink"); }
    void HandleFBLogin(bool loggedIn) override {
        calls.push_back(loggedIn ? "FBLogin:true" : "FBLogin:false");
    }
    std::vector<std::string> calls;
};

class LoadingFlowThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        zobrin::ZBRClock::SetSource(&FakeNow);
        Loader()->runFlow = true;
        zbrtest::StartMarketingAutomation();
        SetFacebookUser("");
        jni::hosttest::registerAnswer(kFacebookClass, "DoFBLoginWithPermissions", "()V", jni::Value());
        jni::hosttest::registerAnswer(kFacebookClass, "PopulateFriendsDetails", "(Z)V", jni::Value());
        AnswerUserDetails(true);
        zobrin::ZBRUserDefaults::standardUserDefaults()->setString("7.1", "UserAcquisitionUpdatedAppVersion");
    }
    void TearDown() override {
        GameConfigTest::TearDown();
        zobrin::ZBRClock::SetSource(nullptr);
    }

    // A logged-in Facebook player with this id, or nobody for "".
    static void SetFacebookUser(const std::string& id) {
        namespace control = jni::hosttest;
        control::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(!id.empty()));
        control::registerAnswer(kFacebookClass, "GetSessionUserId", kText, jni::Value(id));
        control::registerAnswer(kFacebookClass, "GetUserID", kText, jni::Value(id));
        control::registerAnswer(kFacebookClass, "GetEmail", kText,
                                jni::Value(id.empty() ? "" : "p@example.org"));
        control::registerAnswer(kFacebookClass, "GetFirstName", kText, jni::Value(id.empty() ? "" : "Pat"));
    }
    // The Java side answers each profile request with success or failure.
    static void AnswerUserDetails(bool success) {
        jni::hosttest::registerStaticMethod(
            kFacebookClass, "PopulateUserDetails", "()V", [success](const std::vector<jni::Value>&) {
                Center()->postNotification(
                    success ? kestova::KSFacebookEvents::FBUserDataRecievedNotification()
                            : kestova::KSFacebookEvents::FBUserDataFetchFailedNotification(),
                    false);
                return jni::Value();
            });
    }
    static size_t ProfileRequests() {
        return jni::hosttest::recordedCallsTo(kFacebookClass, "PopulateUserDetails").size();
    }

    // Frames (answers delivered) until the condition holds; false after `frames`.
    bool RunUntil(const std::function<bool()>& done, int frames = 400) {
        zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (!zbrtest::WaitFor([client] { return client->GetPendingCallCount() == 0; })) return false;
            // A new player's empty record is read again after its wait on the held clock.
            kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
            if (users && users->IsWaitingToConfirmNewPlayer()) {
                g_now += 2;
                zobrin::ZBRTimer::UpdateTimer();
            }
            Frame();
        }
        return done();
    }
    bool RunToEnd() {
        return RunUntil([this] { return hub->getGameLoadingCompleted(); });
    }
    // Lets the timers' clock run on and the main loop take what fired.
    void Advance(time_t seconds) {
        g_now += seconds;
        zobrin::ZBRTimer::UpdateTimer();
        Deliver();
        // A fired retry, its failure, the step's failure and the restart take a frame each.
        for (int i = 0; i < 4; ++i) Frame();
    }

    // The JSON-RPC methods the server received, in arrival order.
    std::vector<std::string> Methods() {
        std::vector<std::string> methods;
        for (const Json::Value& request : server.Requests()) {
            Json::Value body = zbrtest::ParseJsonText(request["body"].asString());
            if (body.isObject()) methods.push_back(body["method"].asString());
        }
        return methods;
    }
    size_t Count(const std::string& method) {
        std::vector<std::string> methods = Methods();
        return static_cast<size_t>(std::count(methods.begin(), methods.end(), method));
    }
    size_t Position(const std::string& method) {
        std::vector<std::string> methods = Methods();
        return static_cast<size_t>(std::find(methods.begin(), methods.end(), method) - methods.begin());
    }
    void ScriptFault(const std::string& method, const Json::Value& action, int times) {
        Json::Value rule;
        rule["match"]["kvcall"] = method;
        rule["action"] = action;
        rule["times"] = times;
        ASSERT_TRUE(server.Script(rule));
    }
    size_t Posts(const std::string& path) {
        size_t count = 0;
        for (const Json::Value& request : server.Requests())
            count += request["path"].asString() == path ? 1 : 0;
        return count;
    }
    static size_t Lines(const engine::hosttest::LogCapture& log, const std::string& fragment) {
        size_t count = 0;
        for (const std::string& line : log.lines()) count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    ScriptedLoaderScreen screen;
};

// ---- A whole loading ---------------------------------------------------------------------------

TEST_F(LoadingFlowThreads, FirstLoadingRunsEveryGroupAgainstTheServerToTheEnd) {
    engine::hosttest::LogCapture log;
    Loader()->StartLoading(&screen);
    // Registered but nothing done yet: the four groups read 0.
    EXPECT_FLOAT_EQ(Loader()->GetProgression(), 0.0f);
    ASSERT_TRUE(RunUntil([] {
        return !kestova::KSSequenceController::GetInstance()->HaveSequence(
                   KSGameLoader::LoadingBundleGameData) &&
               KSGame::GetGameDataManager()->getIsInitConfigReceived();
    }));
    ASSERT_TRUE(RunToEnd());
    EXPECT_FLOAT_EQ(Loader()->GetProgression(), 1.0f);
    // The game start's refresh of the record leaves as the loading ends.
    Deliver();

    // The initial configuration first; the data group's calls after it, the
    // event data after the game data; the account details last.
    std::vector<std::string> methods = Methods();
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.front(), "Game.getInitConfig");
    for (const char* method : {"GameData.getGameData", "machineConfig.getAllMachineConfig", "User.getData",
                               "User.getDailyBonusStatus", "User.getHourlyBonusStatus",
                               "MarketingEvents.getAllEvents", "TimeEventData.getEvents"}) {
        // The record twice more: a second read confirms the new player's
        // empty record, and the product's game start refreshes it.
        EXPECT_EQ(Count(method), std::string(method) == "User.getData" ? 3u : 1u) << method;
        EXPECT_GT(Position(method), Position("Game.getInitConfig")) << method;
    }
    EXPECT_GT(Position("TimeEventData.getEvents"), Position("GameData.getGameData"));
    RunUntil([this] { return Count("User.updateGameId") == 1; });
    EXPECT_EQ(Count("User.updateGameId"), 1u);
    EXPECT_EQ(Count("Device.syncToFacebook"), 0u);

    // The screen is driven at its points; no Facebook user, so the login ends without one.
    // The init group ends a frame before the wait for the configuration's report.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"InitFlowLoader", "FBLogin:false", "InitFlowCompleted",
                                                      "ShowSupportLink"}));
    EXPECT_EQ(Lines(log, "[KSPlayerLoginLoadingFlow] all loading groups completed"), 1u);
    for (const char* step :
         {"start KSGameLoader::LoadingInitConfig", "group completed KSGameLoader::LoadingFlowInit",
          "group completed KSGameLoader::LoadSyncingFlow", "start KSGameLoader::LoadingSalesData",
          "done KSGameLoader::LoadingAllMarketingEvents", "group completed KSGameLoader::LoadingDataFlow"})
        EXPECT_EQ(Lines(log, step), 1u) << step;
    // The end of loading is reported once: the loading-complete and load-time records.
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("loading_complete").size(), 1u);
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("load_time").size(), 1u);
    EXPECT_TRUE(KSGame::GetUserData()->IsInitialised());
}

TEST_F(LoadingFlowThreads, ASecondLoadingTakesBothCachesAndRegistersTheAcquisitionGroupOnce) {
    engine::hosttest::LogCapture log;
    Loader()->StartLoading(&screen);
    ASSERT_TRUE(RunToEnd());
    Deliver();
    ASSERT_EQ(Count("GameData.getGameData"), 1u);
    ASSERT_EQ(Count("machineConfig.getAllMachineConfig"), 1u);

    hub->setGameLoadingCompleted(false);
    KSGame::GetGameDataManager()->setIsInitConfigReceived(false);
    KSGame::GetGameDataManager()->ResetInitConfigLoadingState();
    Loader()->StartLoading(&screen);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Count("Game.getInitConfig"), 2u);
    EXPECT_EQ(Count("GameData.getGameData"), 1u);
    EXPECT_EQ(Count("machineConfig.getAllMachineConfig"), 1u);
    EXPECT_EQ(Count("TimeEventData.getEvents"), 2u);
    EXPECT_EQ(Lines(log, "game data from the cache"), 1u);
    EXPECT_EQ(Lines(log, "machine configuration from the cache"), 1u);
    EXPECT_EQ(Lines(log, "adding KSGameLoader::UAInitCompleted to KSGameLoader::UATracking"), 1u);
    EXPECT_EQ(Loader()->GetLoadingsStarted(), 2);
}

TEST_F(LoadingFlowThreads, AStaleOrUnreadableCacheFallsBackToTheServer) {
    Loader()->StartLoading(&screen);
    ASSERT_TRUE(RunToEnd());
    Deliver();
    kestova::KSGameDataManager* data = KSGame::GetGameDataManager();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    struct Case {
        const char* name;
        const char* stored;  // the stamp the cache was written under
        bool corruptCache;
        bool requested;
    };
    const Case cases[] = {
        {"current", "1766900000", false, false},
        {"stale stamp", "1766800000", false, true},
        {"unreadable cache", "1766900000", true, true},
    };
    for (const Case& c : cases) {
        if (c.corruptCache)
            zbrtest::TempAppFolders::WriteDocument(kestova::KSGameDataManager::kGameDataCacheFile, "{");
        settings->setString(c.stored, kestova::KSGameDataManager::kGameDataTimeStampKey);
        data->setGameDataTimeStamp("1766900000");
        const size_t before = Count("GameData.getGameData");
        Loader()->GetGameDataWithTimeStamp(nullptr);
        Deliver();
        EXPECT_EQ(Count("GameData.getGameData"), before + (c.requested ? 1 : 0)) << c.name;
    }
}

TEST_F(LoadingFlowThreads, ConsentAndPrivacyNoticesHoldTheLoadingOnlyWhileTheyAreOpen) {
    Json::Value action;
    action["answer_merge"]["isCCPA"] = true;
    action["answer_merge"]["isGDPR"] = true;
    ScriptNext("Game.getInitConfig", action);
    Loader()->StartLoading(&screen);
    // A login reported while the init group runs is ignored; the init group's end reports it again.
    Loader()->HandleFBLogin(true);
    ASSERT_TRUE(RunUntil([this] {
        const auto& asked = delegate->popupsAsked;
        return std::find(asked.begin(), asked.end(), "CCPAPopup") != asked.end() &&
               kestova::KSSequenceController::GetInstance()->GetProgressForParallelProcess(
                   KSGameLoader::LoadingDataFlow) == 1.0f;
    }));
    // The data group is done, but the CCPA notice waits for the player.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(hub->getGameLoadingCompleted());
    // On Android the GDPR page does not hold the syncing group.
    EXPECT_EQ(JavaCalls("ShowWebView").size(), 1u);

    kestova::KSSequenceController::ProcessCompleted(KSGameLoader::LoadingCCPA);  // the notice's answer
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "FBLogin:false"), 2);
}

struct AcquisitionCase {
    const char* name;
    const char* storedVersion;  // null: none stored
    const char* path;           // the report sent, or null for none
};

class LoadingFlowAcquisitionThreads : public LoadingFlowThreads,
                                      public ::testing::WithParamInterface<AcquisitionCase> {};

TEST_P(LoadingFlowAcquisitionThreads, TheAttributionReportFollowsTheVersionItLastReached) {
    const AcquisitionCase& c = GetParam();
    std::ifstream file(zbrtest::DeploymentSettingsPath());
    Json::Value settings;
    ASSERT_TRUE(Json::Reader().parse(file, settings));
    settings[kestova::KSUserDataManager::kCampaignServiceURLSetting] = server.BaseURL();
    ASSERT_TRUE(zobrin::ZBRDeploymentSettings::LoadFromText(Json::FastWriter().write(settings)));
    zobrin::ZBRUserDefaults* store = zobrin::ZBRUserDefaults::standardUserDefaults();
    store->setEngineObject(nullptr, kestova::KSUserDataManager::kUserAcquisitionUpdatedAppVersion);
    if (c.storedVersion)
        store->setString(c.storedVersion, kestova::KSUserDataManager::kUserAcquisitionUpdatedAppVersion);

    Loader()->StartLoading(&screen);
    ASSERT_TRUE(RunToEnd());
    // The group waits for the attribution data as well as the KS id.
    Center()->postNotification("ADJ_ATRIBUTION_CHANGED", false);
    Deliver();
    // The campaign service's answer is handled before the test ends.
    kestova::KSUserDataManager* users = Users();
    ASSERT_TRUE(zbrtest::WaitFor([users] {
        Frame();
        return !users->getSourceCampagine() && !users->getSourceCampagineUpdate();
    }));
    Frame();
    for (const char* path : {"/confirmCampaign.php", "/updateAttribution.php"})
        EXPECT_EQ(Posts(path), c.path && std::string(c.path) == path ? 1u : 0u) << c.name << " " << path;
}

INSTANTIATE_TEST_SUITE_P(Reports, LoadingFlowAcquisitionThreads,
                         ::testing::Values(AcquisitionCase{"first", nullptr, "/confirmCampaign.php"},
                                           AcquisitionCase{"updated", "7.0", "/updateAttribution.php"},
                                           AcquisitionCase{"same", "7.1", nullptr}),
                         [](const ::testing::TestParamInfo<AcquisitionCase>& info) {
                             return info.param.name;
                         });

// ---- Faults on the way -----------------------------------------------------------------------

struct FaultCase {
    const char* name;
    const char* method;
    const char* action;  // JSON of the scripted action
    const char* step;    // the step parked at its limit
};

class LoadingFlowFaultThreads : public LoadingFlowThreads, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LoadingFlowFaultThreads, ThreeRunsThenParkedThenRestartedWhenTheNetworkReturns) {
    const FaultCase& c = GetParam();
    ScriptFault(c.method, zbrtest::ParseJsonText(c.action), 3);
    Loader()->StartLoading(&screen);
    ASSERT_TRUE(RunUntil([this, &c] {
        std::vector<std::string> parked = hub->GetFailedServices();
        return std::find(parked.begin(), parked.end(), c.step) != parked.end();
    })) << c.name;
    // Parked: no more requests, however many frames pass.
    for (int i = 0; i < 60; ++i) Frame();
    Deliver();
    EXPECT_EQ(Count(c.method), 3u) << c.name;
    EXPECT_FALSE(hub->getGameLoadingCompleted());

    Center()->postNotification(zobrin::KSNetworkEvents::NetworkConnectionGain(), false);
    ASSERT_TRUE(RunToEnd()) << c.name;
    // The product's game start refreshes the record once more, as the loading
    // ends; the record read after the faults, a new player's, is read twice.
    Deliver();
    EXPECT_EQ(Count(c.method), std::string(c.method) == "User.getData" ? 6u : 4u) << c.name;
    EXPECT_TRUE(hub->GetFailedServices().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LoadingFlowFaultThreads,
    ::testing::Values(
        FaultCase{"server error", "Game.getInitConfig",
                  R"({"rpc_error": {"code": -32000, "message": "down"}})", KSGameLoader::LoadingInitConfig},
        FaultCase{"bad hash", "GameData.getGameData", R"({"bad_hash": true})", KSGameLoader::LoadingGameData},
        FaultCase{"malformed", "User.getData", R"({"malformed": true})", KSGameLoader::LoadingUserData},
        FaultCase{"dropped", "User.getDailyBonusStatus", R"({"drop": true})",
                  KSGameLoader::LoadingDailyChallenge},
        FaultCase{"calendar down", "MarketingEvents.getAllEvents",
                  R"({"rpc_error": {"code": -32000, "message": "down"}})",
                  KSGameLoader::LoadingAllMarketingEvents}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// ---- The Facebook login without reload -------------------------------------------------------------

TEST_F(LoadingFlowThreads, FacebookLoginWithoutReloadRunsItsOwnLoadingToTheEnd) {
    // A first loading, so the game runs.
    Loader()->StartLoading(&screen);
    ASSERT_TRUE(RunToEnd());
    RunUntil([this] { return Count("User.updateGameId") == 1; });
    const size_t gameDataBefore = Count("GameData.getGameData");
    screen.calls.clear();

    SetFacebookUser("fb-4242");
    engine::hosttest::LogCapture log;
    hub->InitiateLoading(true, true);
    EXPECT_FALSE(hub->getGameLoadingCompleted());
    EXPECT_TRUE(Loader()->GetFacebookLoad());
    EXPECT_TRUE(Loader()->GetFlagsForReload());
    auto* popup = dynamic_cast<kestova::FacebookLoginFlowPopup*>(Loader()->GetLoaderScreen());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunToEnd());

    // No company splash, no splashes, no support link; the old screen heard nothing.
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(Lines(log, "KSGameLoader::LoadingKestovaSplash"), 0u);
    EXPECT_EQ(Lines(log, "KSGameLoader::LoadingSplashes"), 0u);
    EXPECT_EQ(Lines(log, "support link"), 0u);
    // The syncing group took the game data by its time stamp (the cache) and
    // sent the profile; the data group fetched the event data alone.
    EXPECT_EQ(Count("GameData.getGameData"), gameDataBefore);
    EXPECT_EQ(Count("Device.syncToFacebook"), 1u);
    EXPECT_EQ(Count("TimeEventData.getEvents"), 2u);
    EXPECT_EQ(KSGame::GetUserDataManager()->GetFacebookID(), "fb-4242");
    EXPECT_EQ(Lines(log, "[KSPlayerLoginLoadingFlow] all loading groups completed"), 1u);

    // At the end the profile goes to the server and to the marketing facade.
    RunUntil([this] { return Count("User.saveFacebookDetails") == 1; });
    EXPECT_EQ(Count("User.saveFacebookDetails"), 1u);
    ASSERT_FALSE(zbrtest::MarketingCalls("SetFacebookID").empty());
    EXPECT_EQ(zbrtest::MarketingCalls("SetFacebookID").back().args[0].asString(), "fb-4242");
    ASSERT_FALSE(zbrtest::MarketingCalls("SetUserFirstName").empty());
    EXPECT_EQ(zbrtest::MarketingCalls("SetUserFirstName").back().args[0].asString(), "Pat");
    EXPECT_EQ(jni::hosttest::recordedCallsTo(kFacebookClass, "DoFBLoginWithPermissions").size(), 1u);
    // The popup closes itself once the loading has ended.
    EXPECT_TRUE(RunUntil([] { return zobrin::KSPopupManager::GetInstance()->PollIdleStatus(); }));
}

TEST_F(LoadingFlowThreads, FacebookSyncEventIsSentOnceForASyncingSession) {
    SetFacebookUser("fb-1");
    hub->InitiateLoading(true, true);
    hub->setFbSyncingSession(true);
    hub->setFbSyncMachineName("Bingo1");
    hub->setFbSyncPopupName("Reward");
    Loader()->HandleFBLogin(true);
    Loader()->HandleFBLogin(true);
    const std::vector<Json::Value> syncs = zbrtest::AnalyticsRecordsNamed("facebook");
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs[0]["action"].asString(), "user_sync");
    EXPECT_EQ(syncs[0]["opt_value1"].asString(), "Bingo1");
    EXPECT_EQ(syncs[0]["opt_value2"].asString(), "Reward");
    EXPECT_FALSE(hub->getFbSyncingSession());
    Deliver();
}

TEST_F(LoadingFlowThreads, FailedFacebookFetchWaitsLongerEachTimeThenFailsItsStepAndIsParked) {
    Loader()->StartLoading(&screen);
    ASSERT_TRUE(RunToEnd());
    Deliver();
    SetFacebookUser("fb-9");
    AnswerUserDetails(false);
    jni::hosttest::clearRecordedCalls();
    hub->InitiateLoading(true, true);
    ASSERT_TRUE(RunUntil([] { return ProfileRequests() == 1; }));
    Deliver();

    // Each run of the step: a try, then two tries after waits that double up
    // to the cap; the third failure fails the step and the sequencer runs it
    // again at once. The third run's failure parks it.
    struct Wait {
        time_t seconds;
        size_t triesAfter;
    };
    const Wait waits[] = {{2, 2}, {4, 4}, {8, 5}, {16, 7}, {30, 8}, {30, 9}};
    size_t tries = 1;
    for (const Wait& wait : waits) {
        EXPECT_EQ(KSPlayerLoginLoadingFlow::FBFetchWaitSeconds(Loader()->GetFBFetchWaits() - 1),
                  static_cast<double>(wait.seconds));
        Advance(wait.seconds - 1);
        EXPECT_EQ(ProfileRequests(), tries) << "a try came before the " << wait.seconds << " s wait ended";
        Advance(1);
        tries = wait.triesAfter;
        EXPECT_EQ(ProfileRequests(), tries) << "after the " << wait.seconds << " s wait";
    }
    ASSERT_TRUE(RunUntil([this] {
        std::vector<std::string> parked = hub->GetFailedServices();
        return std::find(parked.begin(), parked.end(), KSGameLoader::LoadingSyncingFBData) != parked.end();
    }));
    // Parked: nothing more is asked, however long the game runs.
    Advance(3600);
    Advance(3600);
    EXPECT_EQ(ProfileRequests(), 9u);

    // The network returns: the step runs again and this time the profile comes.
    AnswerUserDetails(true);
    Center()->postNotification(zobrin::KSNetworkEvents::NetworkConnectionGain(), false);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(ProfileRequests(), 11u);  // the step's try, then the end of loading's
    EXPECT_EQ(Count("Device.syncToFacebook"), 1u);
}

TEST_F(LoadingFlowThreads, FacebookFetchWithoutALoggedInUserCompletesItsStepWithAReport) {
    zbrtest::NotificationLog progress;
    progress.Listen(kestova::KSGameEvents::KSLoadingCompletedProcess);
    zbrtest::ClearErrorReports();
    Loader()->FetchingFBUserData(nullptr);
    Frame();
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingSyncingFBData), 1u);
    EXPECT_EQ(ProfileRequests(), 0u);
    ASSERT_EQ(progress.deliveries().size(), 1u);
    EXPECT_EQ(zbrtest::NotificationLog::TextOf(progress.deliveries()[0]), "DoFBLogin Fail");
    auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "FetchingFBUserData");
}

TEST_F(LoadingFlowThreads, EmptyFacebookIdCompletesTheFetchAfterAReport) {
    SetFacebookUser("fb-5");
    jni::hosttest::registerAnswer(kFacebookClass, "GetUserID", kText, jni::Value(""));
    zbrtest::ClearErrorReports();
    Loader()->FetchingFBUserData(nullptr);
    Deliver();
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingSyncingFBData), 1u);
    // "USER_ID_KEY" is absent, so its default names a guest: no Facebook id.
    EXPECT_EQ(KSGame::GetUserDataManager()->GetFacebookID(), "");
    auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "FBUserDataLoaded");
    EXPECT_EQ(reports[0].message, "User id fetch gave empty string");
}

}  // namespace
