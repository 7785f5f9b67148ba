// A slot round end to end in the headless browser: the slot launched through
// the machine loader loads the local game server's slot page, which reads its
// launch address, and plays its round (loaded, a wager, a win, a bet change)
// as messages it signs with its MD5 library; the screen's intake takes each
// and hands it to the casino interface. A page signing under another secret
// is refused, and a script the library sends that is not JavaScript is caught.
// A slot opened again right after a busy one is heard, and its wager and win
// reach the local game server's record of the player: once through every
// fault of their save, once however a win is repeated, stale, forged or sent
// by a closed page, and once when a page failed or stopped mid-round and the
// game is opened again, or reloaded as the connection comes back before it
// loaded. A machine's first-use bonus is paid once when the save that marks
// it done fails and the host is killed, and the device's note of it lasts
// only until a read shows the server has the mark.
#include "casino/loaders/SlotMachineLoader.h"

#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/KSNetworkManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/AnalyticsTestKit.h"
#include "support/BrowserPageKit.h"
#include "support/CasinoTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LaunchURLKit.h"
#include "support/LocalGameServer.h"
#include "support/OutboxFaultKit.h"
#include "support/WebGamePageKit.h"
#include "support/WebGameTestKit.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using zbrtest::Page;

engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

// The casino interface with the events the intake handed on.
class RecordingCasino : public whitelabel::WLCasinoInterface {
public:
    void ProcessKVHTMLEvents(engine::Dictionary* event) override {
        auto* name = dynamic_cast<engine::String*>(event->objectForKey("event"));
        seen.push_back(name ? name->getString() : std::string());
    }
    std::vector<std::string> seen;
};

class SlotBrowserRound : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        ASSERT_TRUE(server.IsRunning());
        ASSERT_TRUE(zbrtest::UseBrowserPage(server));
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&recording);
        // The player the launch signs for: no web view loads without one.
        kestova::KSGame::GetUserDataManager()->SetBlobID("Lorvane_4000001");
        record->SetUserDataVariables(Parse(R"({"slotsStats": {"highest_win": "0", "slotmachine_spins": {}},
                                               "lastPlayedMachineDetails": {}})"));
        record->AddCoins(10000 - record->GetPrimaryCurrency());
        data()->setGameData(Parse(R"({
            "machineBetValues": [
                {"levels": "1", "defaultBetPercent": "0.05", "slotBets": "100", "highBets": "5000"},
                {"levels": "1", "defaultBetPercent": "0.05", "slotBets": "200", "highBets": "6000"},
                {"levels": "1", "defaultBetPercent": "0.05", "slotBets": "500", "highBets": "7000"}],
            "upperBets": [],
            "platformDataConfig": [{"enableMachineFUE": "0", "enableTimedFUE": "0", "spinsForFUEBonus": "5"}]})"));
        // A slot of the game bundle, at the Java side's bundle server (which the
        // view hands to the local game server).
        data()->setMachineData(
            Parse(R"({"MachineConfig":{"machine":[{"machine_identifier":"LUCKY7",)"
                  R"("machine_name":"Lucky Sevens","machine_type":"0","machine_jsGameType":"2",)"
                  R"("machine_betValueName":"slotBets","machine_payLines":"20",)"
                  R"("machine_loadingBg":"bg.jpg","machine_loadMachineDataWithUrl":"1"}]}})"));
    }
    void TearDown() override {
        whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
        if (screen) {
            if (!screen->getContentUnloaded()) screen->UnloadContent();
            screen->release();
        }
        machines->ResetMachine();
        zbrtest::UseStandInPageAgain();
        delegate->setActiveMachine(nullptr);
        data()->setGameData(nullptr);
        data()->setMachineData(nullptr);
        CasinoTest::TearDown();
    }
    static kestova::KSGameDataManager* data() { return kestova::KSGameDataManager::GetInstance(); }

    // Launched as the catalogue does, deferred: the fixture holds the screen.
    bool Open() {
        whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
        machines->LoadMachine(kestova::KSMachineCategorySlots, "LUCKY7", true, false, "lobby_icon");
        auto* slot = dynamic_cast<whitelabel::SlotMachineLoader*>(machines->GetCurrentLoader());
        if (slot && slot->GetScreen()) screen = slot->GetScreen();
        return screen != nullptr;
    }
    // The page's own step, signed by its MD5 library, then taken in.
    std::string Play(const std::string& step) {
        const std::string text = Page().playStep(step);
        Page().flush();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        return text;
    }

    zbrtest::LocalGameServer server;
    RecordingCasino recording;
    fennics::FennicBaseScreen* screen = nullptr;
};

TEST_F(SlotBrowserRound, ThePagesRoundReachesTheCasinoThroughTheIntake) {
    ASSERT_TRUE(Open());
    const webview::LaunchCheck launch = Page().launch();
    EXPECT_EQ(
        launch.url.rfind("http://127.0.0.1:8080/KVHTML/index.html?machineName=Lucky%20Sevens&coins=", 0), 0u)
        << launch.url;
    EXPECT_EQ(launch.machineName, "Lucky Sevens");
    EXPECT_TRUE(zbrtest::LaunchRead(launch));

    recording.seen.clear();
    for (const char* step : {"loaded", "wager", "win", "betChange"}) EXPECT_NE(Play(step), "") << step;
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"machine_loaded", "analytics_primary_sink",
                                                        "analytics_primary_source", "bet_changed"}));
    EXPECT_TRUE(fennics::WebviewBaseScreen::GetGameLoaded());
    // What the library tells the page is signed as the page checks it.
    fennics::FennicManager::PostVolumeUpdateToKSMachines(true, false, launch.userId, "Lucky Sevens");
    EXPECT_TRUE(zbrtest::SignedAndFresh(Page().received()));
    EXPECT_TRUE(zbrtest::ScriptFailures().empty()) << ::testing::PrintToString(zbrtest::ScriptFailures());
}

TEST_F(SlotBrowserRound, APageSigningUnderAnotherSecretIsRefused) {
    ASSERT_TRUE(Open());
    std::string error;
    webview::evaluateInPage("ZBRPage.setSecret('not the secret the library has')", &error);
    ASSERT_EQ(error, "");
    recording.seen.clear();
    EXPECT_NE(Play("loaded"), "");
    EXPECT_NE(Play("betChange"), "");
    EXPECT_TRUE(recording.seen.empty()) << ::testing::PrintToString(recording.seen);
    // And the page cannot check what the library signs.
    fennics::FennicManager::PostVolumeUpdateToKSMachines(true, false, Page().launch().userId, "Lucky Sevens");
    EXPECT_FALSE(zbrtest::SignedAndFresh(Page().received()));
}

TEST_F(SlotBrowserRound, AScriptTheLibrarySendsThatIsNotJavaScriptIsCaught) {
    ASSERT_TRUE(Open());
    Play("loaded");
    ASSERT_TRUE(zbrtest::ScriptFailures().empty());
    // The betting script as it would read with its bet list left out.
    fennics::WebviewBaseScreen::SetSlotMachineConfiguration(
        "window.postMessage(JSON.stringify({ event: 'betting', coins: , coins_index: 0, denom: [1] }), "
        "\"*\");");
    const std::vector<std::string> failures = zbrtest::ScriptFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("SyntaxError"), std::string::npos) << failures[0];
}

// Against the local game server's record of the player, with the library's
// clock standing still: a page stamps each message one more than the
// greatest stamp it has sent or seen, so a busy page runs ahead of that
// clock, and a new page has seen only its launch address's stamp.
class SlotBrowserRoundThreads : public SlotBrowserRound {
protected:
    // The player SlotBrowserRound's set-up names.
    static constexpr const char* kBlob = "Lorvane_4000001";

    void SetUp() override {
        SlotBrowserRound::SetUp();
        if (HasFatalFailure()) return;
        zobrin::ZBRClock::SetSource([] { return int64_t{1700000000}; });
        zbrtest::InstallCertificateBundle(folders);
        zbrtest::UseDeploymentSettings();
        zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        LoadRecord();
    }
    // The player's record as the server keeps it (`coins` and the members of
    // `extra`), loaded.
    void LoadRecord(const Json::Value& extra = Json::Value(Json::objectValue), int64_t coins = 10000) {
        Json::Value rule;
        rule["match"]["kvcall"] = "User.getData";
        rule["action"]["player_record"] = extra;
        rule["action"]["player_record"]["firstName"] = "Ann";
        rule["action"]["player_record"]["blobVersion"] = 1;
        rule["action"]["player_record"]["coins"] = Json::Int64(coins);
        rule["times"] = 1;
        ASSERT_TRUE(server.Script(rule));
        kestova::KSGame::GetUserDataManager()->GetUserDataFromServer();
        Settle();
        record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        ASSERT_NE(record, nullptr);
        // An older record is saved whole once initialised.
        if (!record->IsInitialised()) record->InitUserData();
        Settle();
        ASSERT_EQ(StoredCoins(), coins);
    }
    void TearDown() override {
        Settle();
        zobrin::ZBRClock::SetSource(nullptr);
        SlotBrowserRound::TearDown();
    }
    // Frames until every server call and what its answer started has settled.
    static void Settle() {
        ASSERT_TRUE(zbrtest::FrameUntilCallsSettle([] { Frame(); }));
    }
    int64_t StoredCoins() {
        const Json::Value coins = server.Kept("player")["records"][kBlob]["coins"]["N"];
        return coins.isString() ? std::stoll(coins.asString()) : 0;
    }
    void Close() {
        screen->UnloadContent();
        screen->release();
        screen = nullptr;
        whitelabel::MachineLoader::getInstance()->ResetMachine();
    }
};

TEST_F(SlotBrowserRoundThreads, ASlotOpenedAgainRightAfterABusyOneIsHeardAndItsRoundCounts) {
    ASSERT_TRUE(Open());
    for (const char* step : {"loaded", "wager", "win", "betChange", "wager", "win", "wager", "win"})
        ASSERT_NE(Play(step), "") << step;
    Settle();
    const int64_t coins = StoredCoins();
    ASSERT_EQ(coins, 10000 + 3 * (750 - 200));
    const int64_t accepted = fennics::FennicManager::GetLastEventTimeStamp();
    Close();

    ASSERT_TRUE(Open());
    EXPECT_GT(Page().launch().timeStamp, accepted);
    recording.seen.clear();
    zbrtest::ClearErrorReports();
    // The new page's own stamps, with no floor.
    for (const char* step : {"loaded", "wager", "win"}) ASSERT_NE(Play(step), "") << step;
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"machine_loaded", "analytics_primary_sink",
                                                        "analytics_primary_source"}));
    EXPECT_TRUE(fennics::WebviewBaseScreen::GetGameLoaded());
    for (const auto& report : zbrtest::QueuedErrorReports())
        ADD_FAILURE() << report.tag << ": " << report.message;
    Settle();
    EXPECT_EQ(StoredCoins(), coins + 750 - 200);
    EXPECT_EQ(record->GetPrimaryCurrency(), StoredCoins());
}

// A record at the ends of the range (the highest level a number holds, the
// most coins) plays its rounds as any other: the level's look-ups search only
// the game data, and the balance and its count-up on the HUD stop at the top.
// The second round's wager is saved before its win, as the periodic save may
// do, so the server's balance goes down and back up to the top.
TEST_F(SlotBrowserRoundThreads, ARecordAtTheTopOfTheRangePlaysItsRounds) {
    constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
    Json::Value top;
    top["level"] = Json::Int64(kTop);
    top["levelXpOffset"] = Json::Int64(kTop - 1);
    ASSERT_NO_FATAL_FAILURE(LoadRecord(top, kTop));
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    levels->Initialize(record);
    ASSERT_EQ(levels->GetUpdatedLevel(), kTop);

    ASSERT_TRUE(Open());
    for (const char* step : {"loaded", "wager", "win", "betChange", "wager"})
        ASSERT_NE(Play(step), "") << step;
    kestova::KSGame::GetUserDataManager()->SaveModifiedUserData();
    Settle();
    EXPECT_EQ(StoredCoins(), kTop - 200);
    ASSERT_NE(Play("win"), "");
    for (int frame = 0; frame < 120; ++frame) Frame();
    Settle();
    EXPECT_EQ(levels->GetUpdatedLevel(), kTop);
    EXPECT_EQ(record->GetUserLevel(), kTop);
    // Each win tops the balance up to the end of the range again.
    EXPECT_EQ(record->GetPrimaryCurrency(), kTop);
    EXPECT_EQ(StoredCoins(), kTop);
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), kTop);
    EXPECT_EQ(server.Kept("player")["records"][kBlob]["level"]["N"].asString(), std::to_string(kTop));
}

// The round's wager (200) and win (750) reach the server as one offset save
// of 550, made when the win is taken in.
class SlotBrowserRoundLedger : public SlotBrowserRoundThreads {
protected:
    // The coin changes the offset saves made on the server, oldest first.
    std::vector<double> OffsetSaves() {
        std::vector<double> saves;
        for (const Json::Value& entry : server.Ledger(kBlob))
            if (entry["method"].asString() == "User.setOffsetDataWithHashing")
                saves.push_back(entry["changes"]["coins"].asDouble());
        return saves;
    }
    // The coins the page's launch address gives it.
    static int64_t LaunchCoins() {
        const std::string url = Page().launch().url;
        const size_t at = url.find("&coins=");
        return at == std::string::npos ? -1 : std::strtoll(url.c_str() + at + 7, nullptr, 10);
    }
    void ExpectShown(int64_t coins, const std::string& what) {
        EXPECT_EQ(StoredCoins(), coins) << what;
        EXPECT_EQ(record->GetPrimaryCurrency(), coins) << what << ": the record";
        EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), coins) << what << ": the HUD";
    }

    // ---- A machine's first-use bonus ----
    struct FirstUseCase {
        const char* what;
        const char* platform;  // "platformDataConfig" row
        const char* trigger;   // the launch's "fueTriggerSpin"
    };
    static constexpr FirstUseCase kFirstUseCases[] = {
        {"per machine", R"({"enableMachineFUE":"1","enableTimedFUE":"0","spinsForFUEBonus":"9"})", "3"},
        {"timed", R"({"enableMachineFUE":"0","enableTimedFUE":"1","spinsForFUEBonus":"9"})", "9"},
    };
    static constexpr int64_t kFirstUseBonus = 5000;
    static void OfferFirstUseOnTheMachine() {
        data()->setMachineData(Parse(
            R"({"MachineConfig":{"machine":[{"machine_identifier":"LUCKY7",)"
            R"("machine_name":"Lucky Sevens","machine_type":"0","machine_jsGameType":"2",)"
            R"("machine_betValueName":"slotBets","machine_payLines":"20","enableFUE":"1",)"
            R"("spinsToFUEBonus":"3","machine_loadingBg":"bg.jpg","machine_loadMachineDataWithUrl":"1"}]}})"));
    }
    // A new player on a device of its own, whose record the server keeps with
    // no first use ended; the configuration's row as the case has it.
    void StartFirstUsePlayer(const FirstUseCase& c) {
        ASSERT_TRUE(server.Reset());
        zobrin::ZBRUserDefaults::standardUserDefaults()->resetDefaults();
        data()->setGameData(Parse(std::string(R"({"machineBetValues": [
            {"levels": "1", "defaultBetPercent": "0.05", "slotBets": "100", "highBets": "5000"},
            {"levels": "1", "defaultBetPercent": "0.05", "slotBets": "200", "highBets": "6000"}],
            "upperBets": [], "platformDataConfig": [)") +
                                  c.platform + "]}"));
        LoadRecord(NoFirstUseEnded());
    }
    // The record's members of a player with no first use ended.
    static Json::Value NoFirstUseEnded() {
        Json::Value fresh;
        fresh["completedMachineFUE"] = "0";
        fresh["completedFUEBonus"] = "0";
        fresh["cumulativeSpinsForFUE"] = "0";
        fresh["machineFUEBonusShown"] = Json::Value(Json::arrayValue);
        return fresh;
    }
    static std::string FirstUseTrigger() {
        return zbrtest::LaunchFields(Page().launch().url)["fueTriggerSpin"];
    }
    // The server's record holds the machine as done (its lists are kept as their JSON text).
    bool FirstUseMarkedOnServer() {
        const Json::Value stored = server.Kept("player")["records"][kBlob];
        return stored["machineFUEBonusShown_"]["S"].asString().find("\"LUCKY7\"") != std::string::npos;
    }
    // The page's bonus: its win, then the end of the first use.
    static void PayFirstUseBonus() {
        const int64_t last = fennics::FennicManager::GetLastEventTimeStamp();
        zbrtest::PostPageText(
            zbrtest::SignedByPage(R"({"event":"analytics_primary_source","origin":"fue_win","value":")" +
                                      std::to_string(kFirstUseBonus) + R"(","param":"","timeStamp":)" +
                                      std::to_string(last + 1) + "}",
                                  "Lucky Sevens"));
        zbrtest::PostPageText(zbrtest::SignedByPage(
            R"({"event":"machine_event","name":"KS_SLOTS_FUE_DISABLED","param1":"0","param2":"LUCKY7",)"
            R"("timeStamp":)" +
                std::to_string(last + 2) + "}",
            "Lucky Sevens"));
        Frame();
    }
    void FailNextFullSave() {
        Json::Value fail;
        fail["match"]["kvcall"] = "User.setData";
        fail["action"]["rpc_error"]["code"] = -32000;
        fail["action"]["rpc_error"]["message"] = "Server unavailable.";
        fail["times"] = 1;
        ASSERT_TRUE(server.Script(fail));
    }
    // The case's new player plays a round, and the page pays the first-use
    // bonus and ends the first use while the full save of that mark fails.
    void PlayFirstUseWithItsMarkFailing(const FirstUseCase& c) {
        StartFirstUsePlayer(c);
        ASSERT_TRUE(Open());
        ASSERT_EQ(FirstUseTrigger(), c.trigger);
        for (const char* step : {"loaded", "wager", "win"}) ASSERT_NE(Play(step), "") << step;
        Settle();
        FailNextFullSave();
        PayFirstUseBonus();
        Settle();
    }
    // The host killed and started again, and the player's record read anew.
    void KillAndReadTheRecord() {
        zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        kestova::KSGame::GetUserDataManager()->GetUserDataFromServer();
        Settle();
        record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        ASSERT_NE(record, nullptr);
    }
};

TEST_F(SlotBrowserRoundLedger, ARoundsWinReachesTheLedgerOnceThroughEveryFaultOfItsSave) {
    zbrtest::OutboxFaultKit kit;
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        LoadRecord();
        ASSERT_TRUE(Open());
        ASSERT_NE(Play("loaded"), "");
        ASSERT_NE(Play("wager"), "");
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "User.setOffsetDataWithHashing", fault));
        zbrtest::OutboxFaultKit::Send(fault, [this] { ASSERT_NE(Play("win"), ""); });
        Settle();
        if (fault.restart) {
            zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
            // The new start reads the record: the waiting save's amounts go on top.
            kestova::KSGame::GetUserDataManager()->GetUserDataFromServer();
            Settle();
            EXPECT_EQ(record->GetPrimaryCurrency(), 10550);
        }
        kit.Drain([] { Settle(); });
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(OffsetSaves(), std::vector<double>{550});
        ExpectShown(10550, "after the round");

        // The page opened again starts from the server's balance.
        Close();
        ASSERT_TRUE(Open());
        EXPECT_EQ(LaunchCoins(), 10550);
        Close();
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
}

TEST_F(SlotBrowserRoundLedger, AWinRepeatedStaleForgedOrFromAClosedPageMovesNothing) {
    const struct {
        const char* what;
        // The text posted, from the win the page sent and the stamp last accepted.
        std::function<std::string(const std::string& win, int64_t last)> text;
        bool closeFirst;
    } cases[] = {
        {"delivered twice", [](const std::string& win, int64_t) { return win; }, false},
        {"an older stamp",
         [](const std::string&, int64_t last) {
             return zbrtest::SignedByPage(R"({"event":"analytics_primary_source","origin":"spin_win",)"
                                          R"("value":"750","param":"","timeStamp":)" +
                                              std::to_string(last - 1) + "}",
                                          "Lucky Sevens");
         },
         false},
        {"changed after signing",
         [](const std::string&, int64_t last) {
             std::string text = zbrtest::SignedByPage(
                 R"({"event":"analytics_primary_source","origin":"spin_win","value":"750","param":"",)"
                 R"("timeStamp":)" +
                     std::to_string(last + 1) + "}",
                 "Lucky Sevens");
             text.replace(text.find("\"750\""), 5, "\"7500\"");
             return text;
         },
         false},
        {"from the page of a closed screen",
         [](const std::string&, int64_t last) {
             return zbrtest::SignedByPage(R"({"event":"analytics_primary_source","origin":"spin_win",)"
                                          R"("value":"750","param":"","timeStamp":)" +
                                              std::to_string(last + 1) + "}",
                                          "Lucky Sevens");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Reset());
        LoadRecord();
        ASSERT_TRUE(Open());
        ASSERT_NE(Play("loaded"), "");
        ASSERT_NE(Play("wager"), "");
        const std::string win = Play("win");
        ASSERT_NE(win, "");
        Settle();
        ExpectShown(10550, "the round");
        zbrtest::ClearErrorReports();

        if (c.closeFirst) Close();
        zbrtest::PostPageText(c.text(win, fennics::FennicManager::GetLastEventTimeStamp()));
        Frame();
        kestova::KSGame::GetUserDataManager()->SaveOffsetUserData();
        Settle();
        EXPECT_EQ(OffsetSaves(), std::vector<double>{550});
        ExpectShown(10550, "after the text");
        if (!c.closeFirst) {
            EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 1u) << "refused, and said so";
            Close();
        }
    }
}

// The connection lost and back before the page said it had loaded: the
// casino delegate reloads the page. The fresh page knows only its address's
// stamp, and the library took the last page's first words above it; stamped
// anew, the fresh page's loaded, wager and win are heard and its round
// reaches the server once.
class SlotBrowserRoundReconnect : public SlotBrowserRoundLedger {
protected:
    zbrtest::RecordingDelegate* CreateDelegate() override { return new zbrtest::RoutingDelegate(); }
    static void Post(const char* notification) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(notification, false);
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        Page().flush();
    }
};

TEST_F(SlotBrowserRoundReconnect, APageReloadedAsTheConnectionComesBackBeforeItLoadedPlaysItsRoundOnce) {
    ASSERT_TRUE(Open());
    const int64_t launched = Page().launch().timeStamp;
    // The page's first words, before it says it has loaded.
    ASSERT_NE(Page().sendSigned(R"({"event":"loading_started"})"), "");
    Page().flush();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    const int64_t accepted = fennics::FennicManager::GetLastEventTimeStamp();
    ASSERT_GT(accepted, launched) << "the first words were taken";
    ASSERT_FALSE(fennics::WebviewBaseScreen::GetGameLoaded());

    Post(zobrin::KSNetworkEvents::NetworkConnectionLost());
    Post(zobrin::KSNetworkEvents::NetworkConnectionGain());
    ASSERT_TRUE(webview::viewState().exists);
    EXPECT_GT(Page().launch().timeStamp, accepted) << "the fresh page's address";
    EXPECT_TRUE(zbrtest::LaunchRead(Page().launch()));

    recording.seen.clear();
    zbrtest::ClearErrorReports();
    for (const char* step : {"loaded", "wager", "win"}) ASSERT_NE(Play(step), "") << step;
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"machine_loaded", "analytics_primary_sink",
                                                        "analytics_primary_source"}));
    EXPECT_TRUE(fennics::WebviewBaseScreen::GetGameLoaded());
    // None refused as stale or mis-signed.
    for (const auto& report : zbrtest::QueuedErrorReports())
        if (report.tag.find("KVHTML5") != std::string::npos)
            ADD_FAILURE() << report.tag << ": " << report.message;
    Settle();
    EXPECT_EQ(OffsetSaves(), std::vector<double>{550});
    ExpectShown(10550, "after the round");
    Close();
}

// A page that never says it has loaded, or stops answering after its wager:
// the game opened again plays a whole round, and the server ends with the
// first page's wager taken once and the second round's win added once.
TEST_F(SlotBrowserRoundLedger, APageThatFailsOrStopsMidRoundLosesNoBetAndPaysNoWinTwice) {
    const struct {
        const char* what;
        std::vector<const char*> steps;
        int64_t taken;
    } cases[] = {
        {"fails to load", {}, 0},
        {"stops answering after its wager", {"loaded", "wager"}, -200},
        {"stops answering after its win", {"loaded", "wager", "win"}, 550},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Reset());
        LoadRecord();
        ASSERT_TRUE(Open());
        for (const char* step : c.steps) ASSERT_NE(Play(step), "") << step;
        Settle();
        Close();
        Settle();

        ASSERT_TRUE(Open());
        EXPECT_EQ(LaunchCoins(), 10000 + c.taken);
        for (const char* step : {"loaded", "wager", "win"}) ASSERT_NE(Play(step), "") << step;
        Settle();
        ExpectShown(10000 + c.taken + 550, "after the second round");
        double saved = 0;
        for (double change : OffsetSaves()) saved += change;
        EXPECT_EQ(saved, c.taken + 550);
        Close();
    }
}

// The page pays a machine's first-use bonus (an offset save, on the outbox)
// and says it is done, which the record keeps in a full save that fails; the
// host is killed before anything saves the record whole again. The next start
// reads the record without the mark: offered again, the page would pay the
// bonus a second time.
TEST_F(SlotBrowserRoundLedger, AFirstUseBonusWhoseMarkFailedToSaveIsNotOfferedAgainAfterAKill) {
    OfferFirstUseOnTheMachine();
    for (const FirstUseCase& c : kFirstUseCases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(PlayFirstUseWithItsMarkFailing(c));
        ASSERT_EQ(StoredCoins(), 10550 + kFirstUseBonus);
        ASSERT_FALSE(FirstUseMarkedOnServer());
        Close();

        ASSERT_NO_FATAL_FAILURE(KillAndReadTheRecord());
        ASSERT_TRUE(Open());
        EXPECT_EQ(FirstUseTrigger(), "") << "offered again";
        ASSERT_NE(Play("loaded"), "");
        // Offered anyway, the page pays the bonus a second time.
        if (!FirstUseTrigger().empty()) PayFirstUseBonus();
        Settle();
        Close();
        Settle();
        double saved = 0;
        for (double change : OffsetSaves()) saved += change;
        EXPECT_EQ(saved, 550 + kFirstUseBonus) << "paid once";
        EXPECT_EQ(StoredCoins(), 10550 + kFirstUseBonus);
        EXPECT_TRUE(FirstUseMarkedOnServer()) << "the mark reached the server too";
    }
}

// The device's note of the machines whose first use ended (what the settings
// file keeps for the player) lasts while the server's record lacks them: kept
// through a read without the mark, gone after a read with it, and a first use
// the server itself resets since is offered again.
TEST_F(SlotBrowserRoundLedger, TheNoteOfAFirstUseEndedLastsUntilAReadShowsTheMark) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const std::string key = "machineFUEEnded_" + kestova::KSGame::GetUserDataManager()->GetUserIdWithPrefix();
    const auto noted = [settings, key] {
        std::vector<std::string> ids;
        if (auto* kept = dynamic_cast<engine::Array*>(settings->getEngineObject(key)))
            for (engine::Object* id : *kept)
                if (auto* text = dynamic_cast<engine::String*>(id)) ids.push_back(text->getString());
        return ids;
    };
    const auto read = [] {
        kestova::KSGame::GetUserDataManager()->GetUserDataFromServer();
        Settle();
    };
    const std::vector<std::string> lucky{"LUCKY7"};
    OfferFirstUseOnTheMachine();
    for (const FirstUseCase& c : kFirstUseCases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(PlayFirstUseWithItsMarkFailing(c));
        ASSERT_FALSE(FirstUseMarkedOnServer());
        EXPECT_EQ(noted(), lucky);
        Close();

        ASSERT_NO_FATAL_FAILURE(KillAndReadTheRecord());
        ASSERT_FALSE(FirstUseMarkedOnServer());
        EXPECT_EQ(noted(), lucky) << "kept after a read without the mark";
        // The next launch marks the record again, and that save reaches the server.
        ASSERT_TRUE(Open());
        EXPECT_EQ(FirstUseTrigger(), "");
        Close();
        Settle();
        ASSERT_TRUE(FirstUseMarkedOnServer());
        read();
        EXPECT_EQ(settings->getEngineObject(key), nullptr) << "gone after a read with the mark";

        // The server resets the machine's first use itself, over the values the game saved.
        Json::Value reset;
        reset["completedMachineFUE"] = false;
        reset["completedFUEBonus"] = false;
        reset["cumulativeSpinsForFUE"] = 0;
        reset["machineFUEBonusShown"] = Json::Value(Json::arrayValue);
        LoadRecord(reset);
        ASSERT_TRUE(Open());
        EXPECT_EQ(FirstUseTrigger(), c.trigger) << "offered again";
        Close();
    }
}

}  // namespace
