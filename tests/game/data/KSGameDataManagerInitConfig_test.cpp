// The initial configuration against the local game server: what the request
// carries, what the answer sets up, which loading steps it reports, the
// answers that stop or fail the loading, the Apple link and the consent step,
// and the outbox following the player the answer names.
#include "game/data/KSGameDataManager.h"

#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/SocialLoginTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

using kestova::KSGameLoader;
using zobrin::ZBRUserDefaults;

// Drives the initial configuration either as a full exchange with the local server, through Fetch,
// or by passing a built answer to GetInitConfigSuccess, through Apply. A test first scripts the
// server's next answer, then fetches, and only then reads the sent parameters, the stored ids and
// settings, the native alerts and the loading steps. Completed and failed steps add up over a
// whole test, which is why many checks compare counts, such as two consent steps after two
// loadings. Contains is the membership test used on those lists.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class InitConfigThreads : public zbrtest::GameConfigTest {
protected:
    // The call and the delivery belong together: results are read only after Deliver, so a test
    // that calls GetInitConfig by another route has to deliver by itself.
    void Fetch() {
        Manager()->GetInitConfig();
        Deliver();
    }
    // With nothing sent this gives a null value, whose size is 0, so the size checks fail cleanly
    // where back() on an empty list would be undefined behaviour.
    Json::Value LastInitParams() {
        std::vector<Json::Value> sent = ParamsOf("Game.getInitConfig");
        return sent.empty() ? Json::Value() : sent.back();
    }
    static ZBRUserDefaults* Settings() { return ZBRUserDefaults::standardUserDefaults(); }
};

// ---- The request and the answer ------------------------------------------------------

TEST_F(InitConfigThreads, AFirstFetchSendsTheDeviceIdsAndStoresWhatTheServerAnswers) {
    Json::Value clock;
    // A fixed server time, so that the clock check further down does not depend on the date of the
    // machine.
    clock["server_time"] = 1767000000;
    ScriptNext("Game.getInitConfig", clock);
    zbrtest::NotificationLog progress({"KSGameEvents::KSLoadingCompletedProcess"});

    // Taken before the request, so that the elapsed time computed later covers the whole exchange.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    Fetch();

    Json::Value params = LastInitParams();
    // The parameters are read by position, so the count is asserted first; the printed text shows
    // what was sent when it differs.
    ASSERT_EQ(params.size(), 6u) << params.toStyledString();
    EXPECT_EQ(params[0].asString(), kGameVersion);
    EXPECT_EQ(params[1].asString(), kPlatform);
    EXPECT_EQ(params[2].asString(), "");
    // The whole object is compared, so an additional or a dropped member fails the test as well as
    // a wrong value.
    Json::Value details;
    details["guestId"] = "";
    details["facebookId"] = "";
    details["vendorId"] = kVendorId;
    details["advId"] = kAdvertisingId;
    details["emailId"] = "";
    EXPECT_EQ(params[3], details);
    EXPECT_EQ(params[4].asString(), "");
    EXPECT_TRUE(params[5].isNull());
    // The query string repeats the method name, next to the one in the request body.
    const std::string query = server.Requests()[0]["query"].asString();
    EXPECT_NE(query.find("kvcall=Game.getInitConfig"), std::string::npos) << query;

    // The ids, the session and the clock.
    EXPECT_EQ(Users()->GetKSID(), "1000001");
    EXPECT_EQ(Users()->GetBlobID(), "Lorvane_1000001");
    EXPECT_EQ(Users()->getCurrentSessionID(), "local-session-1");
    zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
    EXPECT_EQ(client->getSessionIDForGame(), "local-session-1");
    EXPECT_EQ(client->getBlobID(), "Lorvane_1000001");
    EXPECT_EQ(client->getUserID(), "Lorvane_1000001");
    // The server clock runs on from the scripted value. After 2 seconds it may read up to
    // 1767000003: 2 for the elapsed time and 1 because time() counts whole seconds.
    const int64_t elapsed = static_cast<int64_t>(std::time(nullptr)) - before;
    EXPECT_GE(Users()->GetCurrentServerTime(), 1767000000);
    EXPECT_LE(Users()->GetCurrentServerTime(), 1767000000 + elapsed + 1);
    // The id is also written to the settings, under the key that the deletion test below expects
    // to be gone.
    EXPECT_EQ(Settings()->getString("KS_ID_KEY", ""), "1000001");

    // The configuration.
    EXPECT_EQ(Manager()->getGameDataTimeStamp(), "1798700500");
    EXPECT_EQ(Manager()->getMachineConfigTimeStamp(), "1798500300");
    EXPECT_EQ(Manager()->getGatewayURL(), server.BaseURL());
    EXPECT_EQ(Manager()->getCdnURL(), server.BaseURL() + "/files/");
    EXPECT_EQ(Manager()->getPlatformAPIURL(), server.BaseURL());
    EXPECT_EQ(Manager()->getUserGroup(), "A");
    EXPECT_TRUE(Manager()->getIsInitConfigReceived());
    ASSERT_NE(Manager()->getGameConfig(), nullptr);
    ASSERT_NE(Manager()->getCustomConfig(), nullptr);
    EXPECT_NE(Manager()->getCustomConfig()->objectForKey("lobbyTheme"), nullptr);

    // Every step of this answer is reported once, none failed.
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingInitConfig), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::KSIDInitCompleted), 1u);
    EXPECT_TRUE(Failed().empty());
    // Sent and answered.
    EXPECT_EQ(progress.Count("KSGameEvents::KSLoadingCompletedProcess"), 2u);
}

TEST_F(InitConfigThreads, WithAnIdStoredByThisVersionTheDetailsAreEmptyAndTheIdIsSentTwice) {
    // The first fetch stores the id that the second one then sends.
    Fetch();
    ASSERT_EQ(Users()->GetKSID(), "1000001");
    Fetch();
    Json::Value params = LastInitParams();
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(params[2].asString(), "1000001");
    // An empty string takes the place of the details object, so the parameter count stays at six.
    EXPECT_EQ(params[3].asString(), "");
    EXPECT_EQ(params[4].asString(), "1000001");
    EXPECT_EQ(Users()->getCurrentSessionID(), "local-session-2");

    // After an app update the stored id no longer counts: the details go again.
    Settings()->setString("7.0", "KS_ID_UPDATE_VERSION");
    // The version noted beside the id was just overwritten, so this fetch sends the device details
    // as a first one does, and the server answers with the same player.
    Fetch();
    EXPECT_TRUE(LastInitParams()[3].isObject());
    EXPECT_EQ(Users()->GetKSID(), "1000001");
}

// ---- Answers that stop the loading --------------------------------------------------------

struct StopCase {
    // Used as the suffix of the generated test name, so it has to be unique within the suite and
    // made of letters, digits and underscores.
    const char* name;
    // The names are sent together for one answer, so a case can combine several states, such as a
    // ban during maintenance.
    std::vector<std::string> configCases;
    // Expected native alerts in order: method and arguments.
    std::vector<std::pair<std::string, std::vector<std::string>>> alerts;
    const char* analyticsEvent;  // or null
};

class InitConfigStopThreads : public InitConfigThreads, public ::testing::WithParamInterface<StopCase> {};

// A stopped loading is neither completed nor failed: the init step stays open behind the alert,
// while the steps that do not depend on the checks are still reported.
TEST_P(InitConfigStopThreads, StopsBeforeTheInitConfigStepWithItsAlert) {
    const StopCase& c = GetParam();
    Json::Value action;
    // append turns the null value into an array, so even a single name travels as a list here,
    // while the single tests below send a plain string.
    for (const std::string& name : c.configCases) action["config_case"].append(name);
    ScriptNext("Game.getInitConfig", action);
    Fetch();

    // Collected in the order of the calls, so the comparison covers the order of the alerts and
    // also fails on an alert that was not expected.
    std::vector<std::pair<std::string, std::vector<std::string>>> shown;
    for (const jni::hosttest::RecordedCall& call : jni::hosttest::recordedCalls()) {
        if (call.className != kUtilsClass) continue;
        // Other calls on the same Java class are skipped; only the three ways to show an alert
        // count.
        if (call.methodName != "ShowAlert" && call.methodName != "ShowNativeUserBan" &&
            call.methodName != "ShowNativeForceUpdateAlert")
            continue;
        std::vector<std::string> args;
        for (const jni::Value& arg : call.args) args.push_back(arg.asString());
        shown.emplace_back(call.methodName, args);
    }
    // The fixture's addresses are this server's.
    std::vector<std::pair<std::string, std::vector<std::string>>> expected = c.alerts;
    // rfind from position 0 tests for a prefix, and 6 is the length of "{base}":
    // "{base}/store/app" becomes the server's address followed by "/store/app". The loop works on
    // a copy because the parameter is const.
    for (auto& alert : expected)
        for (std::string& arg : alert.second)
            if (arg.rfind("{base}", 0) == 0) arg = server.BaseURL() + arg.substr(6);
    EXPECT_EQ(shown, expected);

    // Together with the empty list of failures below, this tells a stop from an error, for which
    // the step would be reported as failed.
    EXPECT_FALSE(Contains(Completed(), KSGameLoader::LoadingInitConfig));
    EXPECT_TRUE(Failed().empty());
    // The id set-up and the consent step do not wait for the checks.
    EXPECT_EQ(CompletedCount(KSGameLoader::KSIDInitCompleted), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 1u);
    EXPECT_TRUE(Manager()->getIsInitConfigReceived());
    // Null means that no event is checked for this case, not that none may be sent.
    if (c.analyticsEvent) {
        EXPECT_FALSE(zbrtest::AnalyticsRecordsNamed(c.analyticsEvent).empty()) << c.analyticsEvent;
    }
}

// These texts are compared exactly, so they have to stay the same as the ones the local server
// puts into its answers.
const std::string kMaintenanceTitle = "Down for maintenance";
const std::string kMaintenanceMessage = "We will be back soon.";
const std::string kBanTitle = "Account suspended";
const std::string kBanMessage = "Contact support to restore your account.";
const std::string kUpdateTitle = "Update available";
const std::string kUpdateMessage = "Please update the game to keep playing.";

// In the combined case the ban is named first but the maintenance alert is expected first, so the
// order comes from the checks and not from the request. The last two cases expect a stop without
// any alert. In the ban case the address ends with the KS id, as no Facebook id is set.
INSTANTIATE_TEST_SUITE_P(
    Alerts, InitConfigStopThreads,
    ::testing::Values(
        StopCase{"maintenance",
                 {"maintenance"},
                 {{"ShowAlert", {kMaintenanceTitle, kMaintenanceMessage}}},
                 "maintenance_mode"},
        StopCase{
            "ban",
            {"ban"},
            {{"ShowNativeUserBan", {kBanTitle, kBanMessage, "Request Unban", "{base}/unban?user=1000001"}}},
            "banned_user"},
        StopCase{"force_update_without_picture",
                 {"force_update"},
                 {{"ShowNativeUserBan", {kUpdateTitle, kUpdateMessage, "Update", "{base}/store/app"}}},
                 "force_update"},
        StopCase{
            "force_update_with_picture",
            {"force_update_image"},
            {{"ShowNativeForceUpdateAlert",
              {kUpdateTitle, kUpdateMessage, "Update", "{base}/store/app", "{base}/files/force_update.png"}}},
            "force_update"},
        StopCase{
            "maintenance_and_ban",
            {"ban", "maintenance"},
            {{"ShowAlert", {kMaintenanceTitle, kMaintenanceMessage}},
             {"ShowNativeUserBan", {kBanTitle, kBanMessage, "Request Unban", "{base}/unban?user=1000001"}}},
            nullptr},
        StopCase{"empty_configuration", {"empty_config"}, {}, nullptr},
        StopCase{"no_configuration", {"no_config"}, {}, nullptr}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(InitConfigThreads, AForcedUpdateLeavesTheRewardFlagAndTheAppAddress) {
    Json::Value action;
    action["config_case"] = "force_update";
    ScriptNext("Game.getInitConfig", action);
    Fetch();
    // The default is false, so a true value can only come from a stored flag.
    EXPECT_TRUE(Settings()->getBool("FORCE_UPDATE_REWARD_AVAILABLE", false));
    // The address of the update is also kept as the app address, without having to be read from
    // the alert.
    EXPECT_EQ(Manager()->getAppURL(), server.BaseURL() + "/store/app");
    EXPECT_TRUE(Manager()->getIsForceUpdate());
}

// ---- Answers that fail the step -------------------------------------------------------------

TEST_F(InitConfigThreads, UnusableAnswersFailTheStepAndChangeNothing) {
    struct Case {
        const char* name;
        const char* actionJson;
    } cases[] = {
        {"bad hash", R"({"bad_hash": true})"},
        {"no hash", R"({"drop_hash": true})"},
        {"malformed", R"({"malformed": true})"},
        {"server error", R"({"rpc_error": {"code": -32000, "message": "down"}})"},
        {"not a dictionary", R"({"result": [1, 2]})"},
    };
    // The cases share one fixture and run one after another, so each must leave no id, session or
    // received flag behind for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptNext("Game.getInitConfig", zbrtest::ParseJsonText(c.actionJson));
        // Failures add up over the cases: the first goes from 0 to 1, the second from 1 to 2. Only
        // the increase belongs to this case.
        const size_t failedBefore = Failed().size();
        Fetch();
        ASSERT_EQ(Failed().size(), failedBefore + 1);
        EXPECT_EQ(Failed().back(), KSGameLoader::LoadingInitConfig);
        // Not even the consent step is reported, unlike an answer that is readable but has an
        // empty KS id.
        EXPECT_TRUE(Completed().empty());
        EXPECT_EQ(Users()->getCurrentSessionID(), "");
        EXPECT_EQ(Users()->GetKSID(), "");
        EXPECT_FALSE(Manager()->getIsInitConfigReceived());
    }
}

TEST_F(InitConfigThreads, ADeletedPlayerIsWipedAndTheStepFails) {
    Fetch();
    ASSERT_EQ(Users()->GetKSID(), "1000001");
    // The first fetch set this flag. Without the reset, the check at the end could not tell
    // whether the second answer set it again.
    Manager()->setIsInitConfigReceived(false);
    Json::Value action;
    action["config_case"] = "deleted_user";
    ScriptNext("Game.getInitConfig", action);
    Fetch();
    EXPECT_EQ(Failed(), std::vector<std::string>{KSGameLoader::LoadingInitConfig});
    EXPECT_EQ(Users()->GetKSID(), "");
    EXPECT_EQ(Users()->GetBlobID(), "");
    // The stored copy has to go too, or the next fetch would send the id of the wiped player
    // again.
    EXPECT_FALSE(ZBRUserDefaults::standardUserDefaults()->haveString("KS_ID_KEY"));
    EXPECT_FALSE(Manager()->getIsInitConfigReceived());
    // The session of the deleted account was not taken over.
    EXPECT_EQ(Users()->getCurrentSessionID(), "local-session-1");
}

// ---- The consent step, once per loading ---------------------------------------------------

TEST_F(InitConfigThreads, ARetriedCallNeverReportsTheConsentStepTwiceInOneLoading) {
    // With the in-house tracker running, an empty KS id fails the step.
    kestova::KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalytics(
        "app", kestova::kPlatFormAndroid, "https://t.invalid");
    Json::Value action;
    action["config_case"] = "empty_ks_id";
    // This script covers one call only, so the second fetch gets a normal answer.
    ScriptNext("Game.getInitConfig", action);
    Fetch();
    EXPECT_EQ(Failed(), std::vector<std::string>{KSGameLoader::LoadingInitConfig});
    // The consent step is reported although the same answer fails the init step, which is what
    // makes a second report possible on the retry.
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 1u);
    bool reported = false;
    for (const auto& report : zbrtest::QueuedErrorReports()) {
        if (report.tag == "KS_ID is Empty") {
            EXPECT_EQ(report.message, "In GetInitConfigSuccess KS_ID is comming as empty from server");
            reported = true;
        }
    }
    EXPECT_TRUE(reported);

    // The sequencer's retry succeeds; the consent sequence has moved on and
    // its next step (the privacy notice) is the player's to answer.
    Fetch();
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingInitConfig), 1u);
    // Still 1 after two answers, since the first one already reported the step within this
    // loading.
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 1u);

    // A new loading reports it again.
    hub->InitiateLoading(false, false);
    // The restart has to be delivered before the next fetch, so that its answer counts as part of
    // the new loading.
    Deliver();
    Fetch();
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 2u);
}

// The same through the sequencer: the consent sequence's social-login step,
// then the privacy notice; the init step fails once and is run again.
class StepRecorder : public engine::Object {
public:
    // Left empty: the step waits until the init answer reports the consent step, and the journal
    // first mentions it when it is done.
    void StartSocial(engine::Object*) {}
    void SocialDone(engine::Object*) { journal.push_back("social done"); }
    void StartPrivacy(engine::Object*) { journal.push_back("privacy shown"); }
    void PrivacyDone(engine::Object*) { journal.push_back("privacy answered"); }
    // Sends the real request, so a retry by the sequencer shows up as a second "init started" and
    // as a second call to the server.
    void StartInit(engine::Object*) {
        journal.push_back("init started");
        kestova::KSGameDataManager::GetInstance()->GetInitConfig();
    }
    void InitDone(engine::Object*) { journal.push_back("init done"); }
    std::vector<std::string> journal;
};

TEST_F(InitConfigThreads, TheSequencerRetriesTheInitStepWithoutAnsweringThePrivacyNotice) {
    kestova::KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalytics(
        "app", kestova::kPlatFormAndroid, "https://t.invalid");
    Json::Value action;
    action["config_case"] = "empty_ks_id";
    ScriptNext("Game.getInitConfig", action);

    // Reference counted, so it is given back with release. That happens only after the sequencer,
    // which was given pointers to it, has been purged.
    StepRecorder* steps = new StepRecorder();
    kestova::KSSequenceController* sequencer = kestova::KSSequenceController::GetInstance();
    // Shortens the conversion of a member function pointer into the selector type that the
    // sequencer takes.
    auto op = [](void (StepRecorder::*f)(engine::Object*)) { return engine::callfuncO_selector(f); };
    // Two entries under one key form a sequence: finishing the social step starts the privacy
    // step. A second report of the key would finish the privacy step too, without an answer from
    // the player.
    sequencer->AddToSequencer(steps, op(&StepRecorder::StartSocial), steps, op(&StepRecorder::SocialDone),
                              KSGameLoader::LoadingCCPA, "", false);
    sequencer->AddToSequencer(steps, op(&StepRecorder::StartPrivacy), steps, op(&StepRecorder::PrivacyDone),
                              KSGameLoader::LoadingCCPA, "", false);
    sequencer->AddToSequencer(steps, op(&StepRecorder::StartInit), steps, op(&StepRecorder::InitDone),
                              KSGameLoader::LoadingInitConfig, "", false);
    // The consent sequence is started first, so its social step is already waiting when the init
    // answer arrives.
    sequencer->StartKSSequencedProcess(KSGameLoader::LoadingCCPA);
    sequencer->StartKSSequencedProcess(KSGameLoader::LoadingInitConfig);
    // The failed answer, the retry and the second answer all run within this one delivery.
    Deliver();

    // The first answer reports the consent step, giving "social done" and "privacy shown", and
    // then fails. The retry adds "init started" and "init done". "privacy answered" must not
    // appear.
    EXPECT_EQ(steps->journal, (std::vector<std::string>{"init started", "social done", "privacy shown",
                                                        "init started", "init done"}));
    // The sequence still exists because its privacy step is waiting.
    EXPECT_TRUE(sequencer->HaveSequence(KSGameLoader::LoadingCCPA));
    kestova::KSSequenceController::PurgeKSSequenceController();
    steps->release();
}

// ---- Apple sign-in -------------------------------------------------------------------------

TEST_F(InitConfigThreads, AnAppleLinkHoldsTheStepsUntilItIsSettledThenReportsThem) {
    // The sign-in comes before the fetch, as the link is made while the init answer is handled.
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    Json::Value action;
    // Merged into the normal answer, so the rest of the configuration stays usable.
    action["answer_merge"]["isCCPA"] = true;
    ScriptNext("Game.getInitConfig", action);
    // The link call is held back until the init answer's handler has run.
    Json::Value slow;
    slow["delay_ms"] = 200;
    // A verdict that asks for no reload, so that this loading goes on.
    slow["link_outcome"] = 0;
    ScriptNext("Game.updateSocialLogin", slow);
    Fetch();

    std::vector<Json::Value> links = ParamsOf("Game.updateSocialLogin");
    // Asserted before the elements are read, as indexing an empty list would be undefined.
    ASSERT_EQ(links.size(), 1u);
    // The player goes first as the blob id, while the login details carry the KS id:
    // "Lorvane_1000001" against "1000001".
    EXPECT_EQ(links[0][0].asString(), "Lorvane_1000001");
    Json::Value login = links[0][1];
    EXPECT_EQ(login["loginType"].asString(), "apple");
    EXPECT_EQ(login["loginId"].asString(), "apple-1");
    EXPECT_EQ(login["email"].asString(), "a@example.com");
    EXPECT_EQ(login["ksId"].asString(), "1000001");
    EXPECT_TRUE(ZBRUserDefaults::standardUserDefaults()->getBool("APPLE_LINKED", false));

    // Held back is not the same as repeated: each of the three steps must be there exactly once
    // after the link has settled.
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingInitConfig), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::KSIDInitCompleted), 1u);
    EXPECT_TRUE(Failed().empty());
    // CCPA applies: its texts were read once the link settled.
    EXPECT_EQ(Manager()->getCCPAMessage(), "We respect your privacy.");
    EXPECT_EQ(Manager()->getCCPATOSURL(), server.BaseURL() + "/terms");
    EXPECT_TRUE(Manager()->getDismissableCCPA());

    // Linked now: the next loading does not link again.
    hub->InitiateLoading(false, false);
    Deliver();
    Fetch();
    // The list covers the whole test, so 1 means that the second loading added no link call.
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 2u);
}

TEST_F(InitConfigThreads, AFailedAppleLinkStillLetsTheLoadingGoOnAndIsTriedAgainLater) {
    zbrtest::SignInWithApple("apple-1", "");
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "no";
    // The error is scripted for the link call only; the init request itself gets a normal answer.
    ScriptNext("Game.updateSocialLogin", failure);
    Fetch();
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 1u);
    // The failed link does not fail the init step, so a player is not kept out of the game by it.
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingInitConfig), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::KSIDInitCompleted), 1u);
    // The flag stays unset. As it is the one that suppresses a link when set, a later loading
    // remains free to try again.
    EXPECT_FALSE(ZBRUserDefaults::standardUserDefaults()->getBool("APPLE_LINKED", false));
}

TEST_F(InitConfigThreads, AnAppleLinkAndAnEmailLinkOfTheSameAnswerBothReachTheServer) {
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    Json::Value action;
    action["answer_merge"] = zbrtest::ParseJsonText(
        R"({"blobIdData": {"email": true, "emailVerificationDetails": {"emailId": "p@example.com", "verified": 1}}})");
    ScriptNext("Game.getInitConfig", action);
    Json::Value noReload;
    noReload["link_outcome"] = 0;
    // Scripted twice because each link call uses up one answer.
    ScriptNext("Game.updateSocialLogin", noReload);
    ScriptNext("Game.updateSocialLogin", noReload);
    Fetch();
    std::vector<Json::Value> links = ParamsOf("Game.updateSocialLogin");
    ASSERT_EQ(links.size(), 2u);
    std::vector<std::string> types{links[0][1]["loginType"].asString(), links[1][1]["loginType"].asString()};
    // Sorted so that the check does not depend on which of the two calls arrives first.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"apple", "email"}));
    // Two links in progress must still lead to a single report of the step.
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingInitConfig), 1u);
}

TEST_F(InitConfigThreads, AnAppleLinkBehindAnAlertStillReportsTheIdButNotTheInitStep) {
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    Json::Value action;
    action["config_case"] = "maintenance";
    ScriptNext("Game.getInitConfig", action);
    Json::Value noReload;
    noReload["link_outcome"] = 0;
    ScriptNext("Game.updateSocialLogin", noReload);
    Fetch();
    // The maintenance check stops the loading but not the link, which was sent all the same.
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::KSIDInitCompleted), 1u);
    // Settling the link must not complete the step that the alert holds open.
    EXPECT_FALSE(Contains(Completed(), KSGameLoader::LoadingInitConfig));
}

TEST_F(InitConfigThreads, AnAppleSignInWithoutAnIdOrAlreadyLinkedNeedsNoLink) {
    // First reason for no link: the sign-in has an e-mail address but no id.
    zbrtest::SignInWithApple("", "a@example.com");
    Fetch();
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    // Second reason: the id is there, but the flag says it is linked already. The new loading
    // below gives this state a fetch of its own.
    ZBRUserDefaults::standardUserDefaults()->setBool(true, "APPLE_LINKED");
    hub->InitiateLoading(false, false);
    Deliver();
    Fetch();
    EXPECT_TRUE(ParamsOf("Game.updateSocialLogin").empty());
    // Two loadings without a link report their steps at once, one of each per loading.
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingCCPA), 2u);
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingInitConfig), 2u);
}

// ---- Single keys, straight to the handler ---------------------------------------------

class InitConfigAnswerThreads : public InitConfigThreads {
protected:
    // A minimal answer that lets loading go on, with the extra members.
    void Apply(const std::string& extraMembers) {
        std::string text = R"({"gameIdObject": {"data": {"ks_id": "9", "blob_id": "Lorvane_9"}},
                               "gameConfig": {"config": {"isMaintenance": false}})";
        // The extra text is a list of members without outer braces or a leading comma: "isCCPA":
        // false becomes the last member of the answer.
        if (!extraMembers.empty()) text += ", " + extraMembers;
        text += "}";
        engine::Object* answer = zobrin::ZBRJSONParser::ParseData(text);
        // ASSERT only leaves this helper, so the test goes on after a failure here.
        ASSERT_NE(answer, nullptr) << text;
        // No request is sent; the answer goes to the handler directly, so the ids are those of the
        // text above, "9" and "Lorvane_9".
        Manager()->GetInitConfigSuccess(answer);
        Deliver();
    }
};

TEST_F(InitConfigAnswerThreads, OptionalKeysLeaveTheirValuesAloneWhenAbsent) {
    // These values differ from the ones in the first answer, so that a key taken over by mistake
    // becomes visible.
    Manager()->setPurchaseEnabled(true);
    Manager()->setGDPRUrl("https://gdpr.example/old");
    Manager()->setDismissibleGDPR(true);
    Manager()->setLoyaltyMallURL("https://loyalty.example/");
    // An empty string counts as absent for the purchase switch. With "isGDPR" false, the address
    // and the dismissible flag beside it are not read.
    Apply(R"("isPurchaseEnabled": "", "isGDPR": false, "GDPRUrl": "https://gdpr.example/new",
             "dismissibleGDPR": false, "joiningDate": 12.9)");
    EXPECT_TRUE(Manager()->isPurchaseEnabled());
    EXPECT_EQ(Manager()->getGDPRUrl(), "https://gdpr.example/old");
    EXPECT_TRUE(Manager()->getDismissibleGDPR());
    EXPECT_EQ(Manager()->GetLoyaltyMallURL(), "https://loyalty.example/");
    // The fraction is cut off and not rounded: 12.9 gives 12.
    EXPECT_EQ(kestova::KestovaAnalyticsManager::GetInstance()->getJoiningDateForSKAAN(), 12);
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingInitConfig), 1u);

    Apply(R"("isPurchaseEnabled": "false", "isGDPR": true, "GDPRUrl": "https://gdpr.example/new",
             "dismissibleGDPR": false)");
    // The text "false" is read as false, although it is not an empty string.
    EXPECT_FALSE(Manager()->isPurchaseEnabled());
    EXPECT_EQ(Manager()->getGDPRUrl(), "https://gdpr.example/new");
    EXPECT_FALSE(Manager()->getDismissibleGDPR());

    // The GDPR step opens the page with its flag, only while GDPR applies.
    Manager()->ShowGDPR();
    std::vector<jni::hosttest::RecordedCall> pages = JavaCalls("ShowWebView");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].args[0].asString(), "https://gdpr.example/new");
    EXPECT_FALSE(pages[0].args[1].asBool());
    // The address from the last answer is still stored, so only the switch keeps the page from
    // opening a second time.
    Apply(R"("isGDPR": false)");
    Manager()->ShowGDPR();
    EXPECT_EQ(JavaCalls("ShowWebView").size(), 1u);
    // The manager is a singleton, so the switch is put back for the tests that follow.
    Manager()->setPurchaseEnabled(true);
}

TEST_F(InitConfigAnswerThreads, TheOutboxSendsOnlyForThePlayerTheConfigNames) {
    zbrtest::OutboxFaultKit clock;
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    std::vector<std::string> sentFor;
    // The sender replaces the network and notes for which player an entry goes out. It refers to
    // the local list, so it has to be removed before the test ends.
    outbox->SetSenderForTesting([&sentFor](const zobrin::ServerOutbox::Entry& entry) {
        sentFor.push_back(entry.player);
        return true;  // left unanswered
    });
    // Answers like Apply but with a blob id of choice, which is how the outbox learns the current
    // player.
    auto named = [this](const char* blob) {
        Manager()->GetInitConfigSuccess(zobrin::ZBRJSONParser::ParseData(
            std::string(R"({"gameIdObject": {"data": {"ks_id": "9", "blob_id": ")") + blob +
            R"("}}, "gameConfig": {"config": {"isMaintenance": false}}})"));
        Deliver();
    };
    named("Lorvane_9");
    EXPECT_EQ(outbox->GetPlayer(), "Lorvane_9");
    // The entry belongs to the current player, so it goes out at once, as the next check shows.
    outbox->Send("test.save", "User.setData", "Lorvane_9", "{}", zobrin::JSONRPCClient::kParamsEnd);
    ASSERT_EQ(sentFor, std::vector<std::string>{"Lorvane_9"});
    // Another account signs in: its reload drops the reply, and the first
    // player's call waits for that player.
    outbox->CallsBlocked();
    named("Lorvane_10");
    EXPECT_EQ(outbox->GetPlayer(), "Lorvane_10");
    // Moves the time on by 60 to give the waiting entry a chance to be sent. The count stays at 1
    // because its player is not the current one.
    clock.Advance(60);
    EXPECT_EQ(sentFor.size(), 1u) << "never sent under another player";
    named("Lorvane_9");
    clock.Advance(60);
    // The same entry goes out again once its own player is back: two sends for "Lorvane_9", none
    // for "Lorvane_10".
    EXPECT_EQ(sentFor, (std::vector<std::string>{"Lorvane_9", "Lorvane_9"}));
    outbox->SetSenderForTesting(nullptr);
}

TEST_F(InitConfigAnswerThreads, TheCCPATextsComeFromTheStoredGameConfigurationWhenCCPAApplies) {
    const char* answer = R"({"isCCPA": true, "CCPAMessage": "top level is not read",
        "gameIdObject": {"data": {"ks_id": "9", "blob_id": "Lorvane_9"}},
        "gameConfig": {"config": {"dismissibleCCPA": "1", "CCPATOSUrl": "https://t.example",
                                  "CCPAPPUrl": "https://p.example", "CCPAMessage": "Opt out?"}}})";
    // The answer carries two messages, one at the top and one inside "config"; only the inner one
    // may end up in the manager.
    Manager()->GetInitConfigSuccess(zobrin::ZBRJSONParser::ParseData(answer));
    Deliver();
    EXPECT_TRUE(Manager()->getIsCCPA());
    EXPECT_EQ(Manager()->getCCPAMessage(), "Opt out?");
    EXPECT_EQ(Manager()->getCCPATOSURL(), "https://t.example");
    EXPECT_EQ(Manager()->getCCPAPPURL(), "https://p.example");
    // The string "1" counts as true here.
    EXPECT_TRUE(Manager()->getDismissableCCPA());

    // Without CCPA the texts are left as they were.
    Apply(R"("isCCPA": false)");
    EXPECT_FALSE(Manager()->getIsCCPA());
    // The text survives, so the switch and not an empty message tells whether CCPA applies.
    EXPECT_EQ(Manager()->getCCPAMessage(), "Opt out?");
}

TEST_F(InitConfigAnswerThreads, LinkedLoginsSetTheirFlags) {
    Apply(R"("blobIdData": {"apple": false, "google": true, "facebook": false, "email": true})");
    // This is a yes or no and not a count: two logins are linked, Google and e-mail, and the value
    // is still 1.
    EXPECT_EQ(Users()->getIsAnyLoginExist(), 1);
    EXPECT_FALSE(kestova::KSSocialLoginAdapter::GetInstance()->getIsFBLoginExist());
    EXPECT_TRUE(Users()->getIsEmailLinked());

    Apply(R"("blobIdData": {"facebook": true})");
    EXPECT_EQ(Users()->getIsAnyLoginExist(), 1);
    EXPECT_TRUE(kestova::KSSocialLoginAdapter::GetInstance()->getIsFBLoginExist());
    // "email" is absent this time, which clears the flag that the first answer set.
    EXPECT_FALSE(Users()->getIsEmailLinked());

    Apply(R"("blobIdData": {})");
    EXPECT_EQ(Users()->getIsAnyLoginExist(), 0);
    // The adapter is a singleton and its flag was set above, so it is cleared by hand for later
    // tests.
    kestova::KSSocialLoginAdapter::GetInstance()->setIsFBLoginExist(false);
}

TEST_F(InitConfigAnswerThreads, EmailVerificationStates) {
    struct Case {
        const char* name;
        const char* details;
        bool verified;
        bool immediate;
        bool linked;  // the e-mail login is linked on the server
    } cases[] = {
        {"verified 1 links the login", R"({"emailId": "p@example.com", "verified": 1})", true, false, true},
        {"verified 2 does not", R"({"emailId": "p@example.com", "verified": 2})", true, false, false},
        {"unverified and required now",
         R"({"emailId": "p@example.com", "verified": 0, "immediateVerificationRequired": 1})", false, true,
         false},
        {"verified, so not required",
         R"({"emailId": "p@example.com", "verified": 2, "immediateVerificationRequired": 1})", true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags would carry over from the previous case, so both start from known values: a
        // case expecting verified true or immediate false needs the answer to change them.
        Users()->setIsVerified(false);
        Users()->setIsImmediateVerification(true);
        // The calls of earlier cases stay in the list, so only the growth counts: 1 for a case
        // that links, otherwise 0.
        const size_t linksBefore = ParamsOf("Game.updateSocialLogin").size();
        // The closing brace added at the end belongs to "blobIdData"; Apply closes the answer
        // itself.
        Apply(std::string(R"("blobIdData": {"email": true, "emailVerificationDetails": )") + c.details + "}");
        // Both 1 and 2 count as verified, but only 1 leads to a link call. A verified address also
        // overrides the demand for immediate verification.
        EXPECT_EQ(Users()->getIsVerified(), c.verified);
        EXPECT_EQ(Users()->getIsImmediateVerification(), c.immediate);
        EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", ""), "p@example.com");
        std::vector<Json::Value> links = ParamsOf("Game.updateSocialLogin");
        ASSERT_EQ(links.size(), linksBefore + (c.linked ? 1 : 0));
        if (c.linked) {
            EXPECT_EQ(links.back()[1]["loginType"].asString(), "email");
            EXPECT_EQ(links.back()[1]["loginId"].asString(), "p@example.com");
            // The address is already the login id, so it is not sent a second time as a separate
            // member, unlike with the Apple link.
            EXPECT_FALSE(links.back()[1].isMember("email"));
        }
    }
}

TEST_F(InitConfigAnswerThreads, LaunchStateAndPendingAccountSwitchAreSettledOnce) {
    // State 1 is reported as a push notification and state 2 as an opened address. Each is set
    // back to 0 once reported, so it has to be set again before the second answer.
    hub->setAppLaunchState(static_cast<kestova::APP_LAUNCH_STATES>(1));
    // setString takes the value first and the key second, the other way round from getString.
    Settings()->setString("facebook", "INCOMPLETE_SWITCHACCOUNT");
    Apply("");
    EXPECT_EQ(static_cast<int>(hub->getAppLaunchState()), 0);
    // The default "x" tells the two cases apart: an empty result means that the key is there with
    // an empty value, not that it is gone.
    EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "x"), "");
    EXPECT_TRUE(Contains(zbrtest::AnalyticsEventNames(), "game_action|game_launch|push_notification"));
    hub->setAppLaunchState(static_cast<kestova::APP_LAUNCH_STATES>(2));
    Apply("");
    EXPECT_TRUE(Contains(zbrtest::AnalyticsEventNames(), "game_action|game_launch|open_url"));
    EXPECT_EQ(Users()->GetKSID(), "9");
    EXPECT_EQ(Users()->GetBlobID(), "Lorvane_9");
}

}  // namespace
