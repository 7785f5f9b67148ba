// The whole start-up against the local game server, booted through the
// engine's entry points with the product's application and delegate: the
// loading's server calls in their order, the end of loading and the first
// screen through the loading transition, the second start from the caches, a
// reload, the Facebook loading that keeps the game running, and the faults on
// the way (server down, time-outs, bad digests, malformed replies), which end
// in retries or parked steps and never in a crash or a busy loop.
#include "account/CCPAWidget.h"
#include "account/EmailValidationWidgetView.h"
#include "account/FacebookLoginFlowPopup.h"
#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "engine/NativeEntry.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSLoadingScreen.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSGenericHud.h"
#include "lobby/MainLobby.h"
#include "net/CurlSupport.h"
#include "net/http/KSNetworkManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "product/LVBGameDelegate.h"
#include "rewards/dailybonus/DailyBonusScreen.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/StartUpTestKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;

// The JSON-RPC calls the library made, in the order it made them (the log
// line of each call's start, written on the main thread), without the
// method's "|" suffix.
std::vector<std::string> CallsMade(const zbrtest::StartUpRig& rig) {
    const std::string prefix = "Notification Received : ";
    std::vector<std::string> calls;
    for (const std::string& line : rig.LogLines()) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        std::string method = line.substr(prefix.size());
        method = method.substr(0, method.find('|'));
        calls.push_back(method);
    }
    return calls;
}

size_t CountOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

// Position of the first `name`, or the size when absent.
size_t FirstOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

size_t LastOf(const std::vector<std::string>& names, const std::string& name) {
    auto found = std::find(names.rbegin(), names.rend(), name);
    return found == names.rend() ? names.size() : static_cast<size_t>(names.rend() - found - 1);
}

// Idle-popup rounds (each restarts the parked steps) that the fault tests watch.
constexpr int kIdleRounds = 3;

// The top screen under any popups: the lobby's first popup-chain pass may
// open a start-up popup over it.
zobrin::ZBRGameScreen* TopScreen() {
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    for (int i = stack->GetScreenCount() - 1; i >= 0; --i) {
        zobrin::ZBRGameScreen* screen = stack->GetScreenAt(i);
        if (!dynamic_cast<zobrin::KSPopupScreen*>(screen)) return screen;
    }
    return nullptr;
}

class StartUpThreads : public ::testing::Test {
protected:
    void SetUp() override { rig.Prepare(); }
    void TearDown() override { rig.Shutdown(); }

    zbrtest::StartUpRig rig;
};

TEST_F(StartUpThreads, FirstStartUpRunsEveryGroupToTheMainLobby) {
    ASSERT_TRUE(rig.server.IsRunning());
    // The loading screen goes straight onto the stack; the lobby comes through
    // the loading transition, which takes the loading screen off.
    zbrtest::NotificationCounter transitions(zobrin::ZBRLoadingScreen::kScreenRemovedNotification);
    zbrtest::NotificationCounter reveals(zobrin::ZBRLoadingScreen::kScreenRevealedNotification);
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    KSGame* hub = KSGame::GetInstance();

    // The calls in the order the groups make them: the initial configuration
    // first; the data group's calls together, the event data after the game
    // data; the end of loading's calls after all of them.
    const std::vector<std::string> calls = CallsMade(rig);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "Game.getInitConfig");
    const char* dataGroup[] = {"GameData.getGameData", "machineConfig.getAllMachineConfig", "User.getData",
                               "User.getDailyBonusStatus", "User.getHourlyBonusStatus"};
    size_t previous = 0;
    for (const char* call : dataGroup) {
        const size_t at = FirstOf(calls, call);
        ASSERT_LT(at, calls.size()) << call;
        EXPECT_GT(at, previous) << call;
        previous = at;
    }
    EXPECT_GT(FirstOf(calls, "TimeEventData.getEvents"), FirstOf(calls, "GameData.getGameData"));
    for (const char* call : {"User.updateGameId", "User.setApnsKey"}) {
        const size_t at = FirstOf(calls, call);
        ASSERT_LT(at, calls.size()) << call;
        EXPECT_GT(at, LastOf(calls, "User.getHourlyBonusStatus")) << call;
        EXPECT_GT(at, LastOf(calls, "TimeEventData.getEvents")) << call;
    }
    // One of each: nothing was retried on the way. The record is read three
    // times: by the loading, again to confirm the new player's empty record,
    // then refreshed by the product's game start.
    for (const char* call :
         {"Game.getInitConfig", "GameData.getGameData", "machineConfig.getAllMachineConfig",
          "TimeEventData.getEvents", "User.setApnsKey"})
        EXPECT_EQ(CountOf(calls, call), 1u) << call;
    EXPECT_EQ(CountOf(calls, "User.getData"), 3u);

    // The server got them, and the platform-event token.
    const std::vector<std::string> received = rig.RequestNames();
    for (const char* name :
         {"Game.getInitConfig", "GameData.getGameData", "machineConfig.getAllMachineConfig",
          "TimeEventData.getEvents", "User.getData", "User.getDailyBonusStatus", "User.getHourlyBonusStatus",
          "User.setApnsKey", "POST /token"})
        EXPECT_GE(CountOf(received, name), 1u) << name;

    // The end of loading: the main lobby replaced the loading screen through
    // the transition, after "LOADING COMPLETED", and the launch of the lobby
    // was announced once.
    EXPECT_TRUE(hub->getGameLoadingCompleted());
    EXPECT_TRUE(hub->GetFailedServices().empty());
    EXPECT_EQ(hub->getCurrentScreen(), "main_lobby");
    auto* lobby = dynamic_cast<kestova::MainLobby*>(TopScreen());
    ASSERT_NE(lobby, nullptr);
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    for (int i = 0; i < stack->GetScreenCount(); ++i)
        EXPECT_EQ(dynamic_cast<kestova::KSLoadingScreen*>(stack->GetScreenAt(i)), nullptr) << i;
    std::vector<std::string> events = rig.HubEvents();
    ASSERT_LT(FirstOf(events, "LOADING COMPLETED"), events.size());
    EXPECT_EQ(CountOf(events, "INITIAL_LOBBY_LAUNCH"), 1u);
    EXPECT_LT(FirstOf(events, "LOADING COMPLETED"), FirstOf(events, "INITIAL_LOBBY_LAUNCH"));

    // Later frames keep the lobby: "LOADING COMPLETED" may come again while
    // the bar stays full, the lobby is not launched again.
    rig.RunFramesUntil([] { return false; }, 120);
    EXPECT_EQ(TopScreen(), lobby);
    EXPECT_EQ(CountOf(rig.HubEvents(), "INITIAL_LOBBY_LAUNCH"), 1u);
    EXPECT_EQ(transitions.count, 1);
    EXPECT_EQ(reveals.count, 1);
}

TEST_F(StartUpThreads, APrivacyNoticeHoldsTheLoadingUntilThePlayerAcceptsIt) {
    Json::Value rule;
    rule["match"]["kvcall"] = "Game.getInitConfig";
    rule["action"]["answer_merge"]["isCCPA"] = true;
    rule["times"] = -1;
    ASSERT_TRUE(rig.server.Script(rule));
    rig.Boot();
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    const auto notice = [stack]() -> kestova::CCPAWidget* {
        auto* popup = dynamic_cast<zobrin::KSCustomPopup*>(stack->GetTopScreen());
        if (!popup) return nullptr;
        for (zobrin::KSWidgetView* view : popup->GetHostedViews())
            if (auto* widget = dynamic_cast<kestova::CCPAWidget*>(view)) return widget;
        return nullptr;
    };
    ASSERT_TRUE(rig.RunFramesUntil([&] { return notice() != nullptr; }));
    // The loading waits behind the notice: no first screen however long it is left.
    rig.RunFramesUntil([] { return false; }, 300);
    EXPECT_FALSE(zbrtest::StartUpRig::FirstScreenUp());
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(CountOf(rig.RequestNames(), "Privacy.setCCPA"), 0u);
    EXPECT_FALSE(KSGame::GetInstance()->getGameLoadingCompleted());

    notice()->OnAcceptButtonClicked();
    ASSERT_TRUE(rig.RunFramesUntil(zbrtest::StartUpRig::FirstScreenUp));
    EXPECT_EQ(CountOf(rig.RequestNames(), "Privacy.setCCPA"), 1u);
    EXPECT_EQ(KSGame::GetInstance()->getCurrentScreen(), "main_lobby");
    EXPECT_EQ(notice(), nullptr);
}

// A start-up whose account must verify its address at once holds on the
// verification popup; verified (the link succeeding) or run out (logged out
// and unlinked), the loading starts again and reaches the lobby.
class ImmediateVerificationStartUpThreads : public StartUpThreads,
                                            public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        zobrin::ZBRClock::SetSource(nullptr);
        StartUpThreads::TearDown();
    }
    static int64_t clock;
};

int64_t ImmediateVerificationStartUpThreads::clock = 0;

TEST_P(ImmediateVerificationStartUpThreads, TheVerificationPopupHoldsTheLoadingUntilVerifiedOrRunOut) {
    const bool verified = GetParam();
    clock = time(nullptr);
    zobrin::ZBRClock::SetSource([] { return clock; });
    Json::Value rules(Json::arrayValue);
    Json::Value config;
    config["match"]["kvcall"] = "Game.getInitConfig";
    Json::Value& details = config["action"]["answer_merge"]["blobIdData"];
    details["email"] = true;
    details["emailVerificationDetails"]["emailId"] = "p@example.com";
    details["emailVerificationDetails"]["verified"] = 0;
    details["emailVerificationDetails"]["immediateVerificationRequired"] = 1;
    config["times"] = 1;
    rules.append(config);
    if (verified) {
        Json::Value check;
        check["match"]["kvcall"] = "Web.checkIsEmailVerified";
        check["action"]["result"]["status"] = "200";
        check["action"]["result"]["verified"] = 1;
        rules.append(check);
        Json::Value link;
        link["match"]["kvcall"] = "Game.updateSocialLogin";
        link["action"]["result"]["status"] = "200";
        link["action"]["result"]["data"]["status"] = 1;
        rules.append(link);
    }
    ASSERT_TRUE(rig.server.Script(rules));
    rig.Boot();
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    const auto popup = [stack]() -> kestova::EmailValidationWidgetView* {
        auto* top = dynamic_cast<zobrin::KSCustomPopup*>(stack->GetTopScreen());
        if (!top) return nullptr;
        for (zobrin::KSWidgetView* view : top->GetHostedViews())
            if (auto* widget = dynamic_cast<kestova::EmailValidationWidgetView*>(view)) return widget;
        return nullptr;
    };
    ASSERT_TRUE(rig.RunFramesUntil([&] { return popup() != nullptr; }));
    rig.RunFramesUntil([] { return false; }, 200);
    EXPECT_FALSE(zbrtest::StartUpRig::FirstScreenUp());
    ASSERT_NE(popup(), nullptr) << "held on the verification";

    // Verified: the next check is due; run out: the countdown is over.
    clock += verified ? 6 : 301;
    ASSERT_TRUE(rig.RunFramesUntil(zbrtest::StartUpRig::FirstScreenUp));
    EXPECT_EQ(KSGame::GetInstance()->getCurrentScreen(), "main_lobby");
    const std::vector<std::string> received = rig.RequestNames();
    EXPECT_GE(CountOf(received, "Game.getInitConfig"), 2u) << "the loading started again";
    if (verified) {
        EXPECT_GE(CountOf(received, "Web.checkIsEmailVerified"), 1u);
        EXPECT_EQ(CountOf(received, "Game.updateSocialLogin"), 1u);
        EXPECT_EQ(CountOf(received, "Web.logout"), 0u);
    } else {
        EXPECT_EQ(CountOf(received, "Web.logout"), 1u);
        EXPECT_EQ(CountOf(received, "Web.unlinkEmail"), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ImmediateVerificationStartUpThreads, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Verified" : "RunOut";
                         });

TEST_F(StartUpThreads, AfterTheStartUpACasinoCreditReachesTheRecordAndItsNextOffsetSave) {
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    auto* hud = dynamic_cast<kestova::KSGenericHud*>(casino->getHUD());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetLayoutName(), "TopHUD");
    ASSERT_NE(dynamic_cast<lvb::LVBCasinoInterface*>(casino->GetCasinoInterface()), nullptr);
    kestova::KSUserData* record = KSGame::GetUserData();
    ASSERT_NE(record, nullptr);
    const int64_t before = record->GetPrimaryCurrency();
    casino->AddPrimaryCurrency(500);
    EXPECT_EQ(record->GetPrimaryCurrency(), before + 500);
    EXPECT_EQ(casino->GetPrimaryCurrency(), before + 500);
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), before + 500);
    engine::Dictionary* offsets = record->GetOffsetUserDataDictionary();
    auto* coins = offsets ? dynamic_cast<engine::String*>(offsets->objectForKey("coins")) : nullptr;
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "500");
}

// Whether the player's account is marked migrated, when the daily bonus is due.
class DueDailyBonusStartUpThreads : public StartUpThreads, public ::testing::WithParamInterface<bool> {};

TEST_P(DueDailyBonusStartUpThreads, OpensTheDailyBonusForAMigratedAccountAndTheLobbyOtherwise) {
    const bool migrated = GetParam();
    // The first start makes the player's record; on the next one the server's
    // record says the player joined three days ago, and the daily bonus is
    // due (the server's answer leaves no time).
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    EXPECT_EQ(KSGame::GetInstance()->getCurrentScreen(), "main_lobby");
    rig.Prepare(true);
    Json::Value rule;
    rule["match"]["kvcall"] = "User.getData";
    rule["action"]["player_record"]["joiningDate"] = static_cast<Json::Int64>(time(nullptr) - 3 * 86400 - 60);
    rule["action"]["player_record"]["ismigrated"] = migrated ? 1 : 0;
    rule["times"] = -1;
    ASSERT_TRUE(rig.server.Script(rule));
    ASSERT_TRUE(rig.StartUpToFirstScreen());

    EXPECT_EQ(KSGame::GetUserDataManager()->getDaysFromJoining(), 3);
    const std::vector<std::string> events = rig.HubEvents();
    EXPECT_LT(FirstOf(events, "LOADING COMPLETED"), events.size());
    auto* product = KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>();
    ASSERT_NE(product, nullptr);
    if (migrated) {
        EXPECT_EQ(KSGame::GetInstance()->getCurrentScreen(), "DailyBonus");
        EXPECT_NE(dynamic_cast<kestova::DailyBonusScreen*>(TopScreen()), nullptr);
        EXPECT_EQ(CountOf(events, "INITIAL_LOBBY_LAUNCH"), 0u);
        EXPECT_FALSE(product->getIsMigratedUser());
    } else {
        // Refused: the lobby comes instead, and remembers to ask again.
        EXPECT_EQ(KSGame::GetInstance()->getCurrentScreen(), "main_lobby");
        EXPECT_NE(dynamic_cast<kestova::MainLobby*>(TopScreen()), nullptr);
        EXPECT_EQ(CountOf(events, "INITIAL_LOBBY_LAUNCH"), 1u);
        EXPECT_TRUE(product->getIsMigratedUser());
    }
}

INSTANTIATE_TEST_SUITE_P(Accounts, DueDailyBonusStartUpThreads, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Migrated" : "NotMigrated";
                         });

TEST_F(StartUpThreads, SecondStartUpReadsTheGameDataAndMachineConfigurationFromTheCaches) {
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    const std::string blobId = KSGame::GetUserDataManager()->GetUserIdWithPrefix();
    ASSERT_FALSE(blobId.empty());
    const std::string joined = zobrin::TextMember(KSGame::GetUserData()->getParameters(), "joiningDate");

    rig.Prepare(true);  // the app started again on the same device
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    const std::vector<std::string> calls = CallsMade(rig);  // of this run only
    EXPECT_EQ(CountOf(calls, "Game.getInitConfig"), 1u);
    EXPECT_EQ(CountOf(calls, "GameData.getGameData"), 0u);
    EXPECT_EQ(CountOf(calls, "machineConfig.getAllMachineConfig"), 0u);
    EXPECT_EQ(CountOf(calls, "TimeEventData.getEvents"), 1u);
    // The same player, and the push id the server already has is not sent again.
    EXPECT_EQ(KSGame::GetUserDataManager()->GetUserIdWithPrefix(), blobId);
    // The returning player's record is the one the first run saved.
    EXPECT_EQ(zobrin::TextMember(KSGame::GetUserData()->getParameters(), "joiningDate"), joined);
    EXPECT_EQ(CountOf(calls, "User.setApnsKey"), 0u);
    EXPECT_NE(KSGame::GetGameDataManager()->getSheetData("LevelData"), nullptr);
    EXPECT_EQ(KSGame::GetInstance()->getCurrentScreen(), "main_lobby");
}

TEST_F(StartUpThreads, AfterAnAccountDeletionTheNextServerCallStillVerifiesTheServer) {
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    rig.Settle();
    const std::string cache = kestova::KSGameDataManager::kGameDataCacheFile;
    ASSERT_TRUE(zbrtest::TempAppFolders::DocumentExists(cache));
    KSGame::GetInstance()->DeleteAccount();
    EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists(cache));
    EXPECT_TRUE(zbrtest::TempAppFolders::DocumentExists("cacert.pem")) << "the bundle is installed again";

    // The local server's certificate is signed by the packaged CA only, so a
    // verified call succeeds only with the bundle in place.
    zbrtest::RecordingTarget* target = new zbrtest::RecordingTarget();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), target,
        engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "User.getData|afterDeletion",
        "1009876543210", zobrin::JSONRPCClient::kParamsEnd);
    ASSERT_TRUE(rig.RunFramesUntil([target] { return target->count() > 0; }, 3000));
    EXPECT_TRUE(target->last().success) << target->lastText();
    target->release();
}

TEST_F(StartUpThreads, AStartWithAFolderInPlaceOfTheCertificateBundleInstallsItAgainAndLoads) {
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    rig.Prepare(true);  // the app started again on the same device
    const std::string bundle = zbrtest::TempAppFolders::DocumentsPath() + "/cacert.pem";
    std::filesystem::remove_all(bundle);
    std::filesystem::create_directories(bundle);
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    const std::vector<std::string> calls = CallsMade(rig);
    EXPECT_EQ(CountOf(calls, "Game.getInitConfig"), 1u) << "verified at the first try";
    EXPECT_TRUE(std::filesystem::is_regular_file(bundle));
    size_t named = 0;
    for (const std::string& line : rig.LogLines())
        named += line.find("[ZBRFileSaverAdapter] the certificate bundle " + bundle) != std::string::npos;
    EXPECT_EQ(named, 1u);
}

TEST_F(StartUpThreads, ReloadRepeatsTheStartUpWithAFreshUserObjectAndTheSameManagers) {
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    KSGame* hub = KSGame::GetInstance();
    kestova::KSUserData* firstUser = KSGame::GetUserData();
    ASSERT_NE(firstUser, nullptr);
    firstUser->retain();  // so that its address cannot come back as the new one
    const void* managers[] = {KSGame::GetUserDataManager(), KSGame::GetGameDataManager(),
                              KSGame::GetDelegateManager(), KSGame::GetGameLoader(),
                              KSGame::GetKSGameDelegate()};

    hub->InitiateReLoading();
    ASSERT_TRUE(rig.RunFramesUntil([] { return !zbrtest::StartUpRig::FirstScreenUp(); }, 60));
    ASSERT_TRUE(rig.RunFramesUntil(&zbrtest::StartUpRig::FirstScreenUp));

    EXPECT_NE(KSGame::GetUserData(), firstUser);
    EXPECT_NE(KSGame::GetUserData(), nullptr);
    const void* after[] = {KSGame::GetUserDataManager(), KSGame::GetGameDataManager(),
                           KSGame::GetDelegateManager(), KSGame::GetGameLoader(),
                           KSGame::GetKSGameDelegate()};
    for (size_t i = 0; i < sizeof managers / sizeof managers[0]; ++i) EXPECT_EQ(after[i], managers[i]) << i;
    const std::vector<std::string> calls = CallsMade(rig);
    EXPECT_EQ(CountOf(calls, "Game.getInitConfig"), 2u);
    // Each start-up reads the record and its game start refreshes it; the
    // first reads the new player's empty record a second time to confirm it
    // (by the reload, the first start's save has made it a record).
    EXPECT_EQ(CountOf(calls, "User.getData"), 5u);
    EXPECT_EQ(CountOf(rig.HubEvents(), "INITIAL_LOBBY_LAUNCH"), 2u);
    EXPECT_EQ(hub->getCurrentScreen(), "main_lobby");
    firstUser->release();
}

TEST_F(StartUpThreads, FacebookLoadingWithoutReloadRunsItsOwnLoadingUnderTheLobby) {
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    // The new player closes the welcome popup the lobby opened for them.
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    if (auto* welcome = dynamic_cast<zobrin::KSPopupScreen*>(screens->GetTopScreen())) welcome->ClosePopUp();
    ASSERT_TRUE(rig.RunFramesUntil([&] { return screens->GetTopScreen() == TopScreen(); }, 600));
    KSGame* hub = KSGame::GetInstance();
    zobrin::ZBRGameScreen* lobby = TopScreen();
    const size_t eventCallsBefore = CountOf(CallsMade(rig), "TimeEventData.getEvents");

    zbrtest::NotificationCatcher popupDone(kestova::FacebookLoginFlowPopup::kCompleteNotification);
    hub->InitiateLoading(true, true);
    EXPECT_FALSE(hub->getGameLoadingCompleted());
    // No loading screen: the lobby stays at the bottom of the stack through
    // the whole loading (the login-flow popup may come and go over it).
    bool lobbyStayed = true;
    // The popup shows its widget, built from the app's own layout.
    bool widgetShown = false;
    auto watch = [&] {
        zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
        lobbyStayed = lobbyStayed && stack->GetScreenAt(0) == lobby;
        for (int i = 0; i < stack->GetScreenCount(); ++i)
            lobbyStayed = lobbyStayed && !dynamic_cast<kestova::KSLoadingScreen*>(stack->GetScreenAt(i));
        if (auto* popup = dynamic_cast<kestova::FacebookLoginFlowPopup*>(stack->GetTopScreen())) {
            auto* view = dynamic_cast<kestova::FacebookLoginFlowWidgetView*>(popup->GetWidgetView());
            widgetShown = widgetShown || (view && view->GetMeter() && view->GetProgressionLabel() &&
                                          view->GetStatusLabel() && view->GetSpinner());
        }
    };
    ASSERT_TRUE(rig.RunFramesUntil([&] {
        watch();
        return hub->getGameLoadingCompleted();
    }));
    rig.Settle();
    EXPECT_TRUE(lobbyStayed);
    rig.RunFramesUntil(
        [&] {
            watch();
            return screens->GetTopScreen() == lobby;
        },
        600);
    EXPECT_EQ(screens->GetTopScreen(), lobby);
    EXPECT_TRUE(widgetShown);
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(popupDone.Count(), 1u);
    EXPECT_TRUE(hub->GetFailedServices().empty());
    const std::vector<std::string> calls = CallsMade(rig);
    EXPECT_EQ(CountOf(calls, "Game.getInitConfig"), 2u);
    EXPECT_EQ(CountOf(calls, "TimeEventData.getEvents"), eventCallsBefore + 1);
    EXPECT_EQ(CountOf(rig.HubEvents(), "INITIAL_LOBBY_LAUNCH"), 1u);
}

// ---- Faults on the way ------------------------------------------------------------------

struct FaultCase {
    const char* name;
    const char* method;
    const char* action;  // the scripted action (JSON)
};

class StartUpFaultsThreads : public StartUpThreads, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Time-outs in a fiftieth of the time.
    void SetUp() override {
        StartUpThreads::SetUp();
        zobrin::CurlSupport::SetSecondLengthForTesting(20);
    }
    void TearDown() override {
        StartUpThreads::TearDown();
        zobrin::CurlSupport::SetSecondLengthForTesting(1000);
    }
};

// A reply that never helps: the step is tried again a bounded number of
// times, then parked; the loading never ends and nothing spins. Once the
// server answers again, the network's return restarts the parked step and the
// start-up reaches the lobby.
TEST_P(StartUpFaultsThreads, RepeatedFaultParksTheStepUntilTheNetworkReturns) {
    const FaultCase& fault = GetParam();
    Json::Value rule;
    rule["match"]["kvcall"] = fault.method;
    rule["action"] = zbrtest::ParseJsonText(fault.action);
    rule["times"] = -1;
    ASSERT_TRUE(rig.server.Script(rule));

    rig.Boot();
    KSGame* hub = KSGame::GetInstance();
    ASSERT_TRUE(rig.RunFramesUntil([hub] { return !hub->GetFailedServices().empty(); }));
    const int parkedAt = rig.FramesRun();
    rig.RunFramesUntil([] { return false; }, kIdleRounds * KSGame::kIdlePopupFrames);
    EXPECT_FALSE(zbrtest::StartUpRig::FirstScreenUp());
    EXPECT_FALSE(hub->getGameLoadingCompleted());
    // Four runs in a row (the first and three restarts) before it is parked,
    // then at most four more for each idle-popup round that restarts it.
    const size_t tries = CountOf(CallsMade(rig), fault.method);
    EXPECT_GE(tries, 4u);
    EXPECT_LE(tries, 4u * (2 + static_cast<size_t>(rig.FramesRun() - parkedAt) / KSGame::kIdlePopupFrames));

    ASSERT_TRUE(rig.server.Reset());  // the server is well again
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        zobrin::KSNetworkEvents::NetworkConnectionGain(), false);
    EXPECT_TRUE(rig.RunFramesUntil(&zbrtest::StartUpRig::FirstScreenUp));
}

// A fault that passes: the retry gets through and the start-up goes on.
TEST_P(StartUpFaultsThreads, SingleFaultIsRetriedAndTheStartUpGoesOn) {
    const FaultCase& fault = GetParam();
    Json::Value rule;
    rule["match"]["kvcall"] = fault.method;
    rule["action"] = zbrtest::ParseJsonText(fault.action);
    rule["times"] = 1;
    ASSERT_TRUE(rig.server.Script(rule));
    EXPECT_TRUE(rig.StartUpToFirstScreen());
    EXPECT_GE(CountOf(CallsMade(rig), fault.method), 2u);
}

const FaultCase kFaults[] = {
    {"InitConfigDropped", "Game.getInitConfig", R"({"drop": true})"},
    {"InitConfigBadHash", "Game.getInitConfig", R"({"bad_hash": true})"},
    {"InitConfigMalformed", "Game.getInitConfig", R"({"malformed": true})"},
    {"InitConfigServerError", "Game.getInitConfig", R"({"rpc_error": {"code": -32000, "message": "down"}})"},
    {"InitConfigTimeOut", "Game.getInitConfig", R"({"delay_ms": 15000})"},
    {"GameDataMalformed", "GameData.getGameData", R"({"malformed": true})"},
    {"UserDataBadHash", "User.getData", R"({"bad_hash": true})"},
    {"DailyBonusServerError", "User.getDailyBonusStatus",
     R"({"rpc_error": {"code": -32602, "message": "x"}})"},
    {"HourlyBonusDropped", "User.getHourlyBonusStatus", R"({"drop": true})"},
};

INSTANTIATE_TEST_SUITE_P(Faults, StartUpFaultsThreads, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(StartUpThreads, ServerDownEndsInParkedStepsWithoutSpinning) {
    rig.server.Stop();
    rig.Boot();
    KSGame* hub = KSGame::GetInstance();
    ASSERT_TRUE(rig.RunFramesUntil([hub] { return !hub->GetFailedServices().empty(); }));
    EXPECT_EQ(hub->GetFailedServices(), std::vector<std::string>{kestova::KSGameLoader::LoadingInitConfig});
    const int parkedAt = rig.FramesRun();
    rig.RunFramesUntil([] { return false; }, kIdleRounds * KSGame::kIdlePopupFrames);
    EXPECT_FALSE(hub->getGameLoadingCompleted());
    const size_t tries = CountOf(CallsMade(rig), "Game.getInitConfig");
    EXPECT_GE(tries, 4u);
    EXPECT_LE(tries, 4u * (2 + static_cast<size_t>(rig.FramesRun() - parkedAt) / KSGame::kIdlePopupFrames));
}

}  // namespace
