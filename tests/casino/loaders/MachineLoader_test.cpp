// The machine loader: the launch per category with and without a loader, the
// loaders it lets go of (destroyed, never inside their own event), and the
// shared handling of web-game events before they reach the loader or the
// casino utility; a slot wager's paid coins saved to the local game server.
#include "casino/loaders/MachineLoader.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioRecorder.h"
#include "bingo/loader/BingoMachineLoader.h"
#include "casino/KSCasinoManager.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/WebGamePageKit.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSMachineCategory;
using whitelabel::MachineLoader;

// One list for all the fake loaders, outside the fixture, because a loader writes its last entry
// from its destructor and has no reference to the test. It lives until the program ends, so it has
// to be cleared between tests.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A loader that notes what reaches it; with resetOnEvent it leaves the
// machine from inside its own event handling, as the trivia exit does, and
// then still reads its own state.
class FakeLoader : public whitelabel::MachineEventDelegate {
public:
    explicit FakeLoader(std::string name) : m_name(std::move(name)) {}
    // The entry makes the moment of destruction visible, so its place among the load, event and
    // unload entries can be compared.
    ~FakeLoader() override { Journal().push_back(m_name + " destroyed"); }
    void HandleMachineEvent(engine::Dictionary* event) override {
        auto* name = dynamic_cast<engine::String*>(event->objectForKey("event"));
        // An event without a name, or with one that is not a string, is noted with an empty name.
        Journal().push_back(m_name + " event " + (name ? name->getString() : std::string()));
        if (resetOnEvent) {
            MachineLoader::getInstance()->ResetMachine();
            // m_name is read after the reset on purpose: the machine loader must keep this object
            // alive until the handler has returned, or this line would touch a destroyed loader.
            Journal().push_back(m_name + " still here");
        }
    }
    std::string LoadMachine(const std::string& machineId, bool, bool, const std::string&) override {
        Journal().push_back(m_name + " load " + machineId);
        // The returned text becomes the active screen name, so "slots1Screen" there shows that the
        // answer of this very loader was used.
        return m_name + "Screen";
    }
    void ShowWebView() override { Journal().push_back(m_name + " show"); }
    void UnloadMachine() override { Journal().push_back(m_name + " unload"); }
    // Off by default. The factory copies the fixture's flag of the same name into each new loader.
    bool resetOnEvent = false;

private:
    std::string m_name;
};

class MachineLoaderTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        // The marketing attributes reach the Java side stand-in, where the tests read them.
        zbrtest::StartMarketingAutomation();
        Journal().clear();
        engine::hosttest::resetAudio();
        MachineLoader* loader = MachineLoader::getInstance();
        // The factory runs at each launch of category 0 and gives the loaders running names,
        // slots1, slots2 and so on. It reads resetOnEvent at that moment, so a test must set the
        // flag before launching. The loader it returns belongs to the machine loader, which
        // destroys it.
        loader->SetLoaderFactory(KSMachineCategory(0), [this] {
            auto* fake = new FakeLoader("slots" + std::to_string(++made));
            fake->resetOnEvent = resetOnEvent;
            return fake;
        });
        // Earlier state of the singleton: no loader, no out-of-currency stamp,
        // no win counted towards the leaderboard since the last wager or gamble.
        loader->ResetMachine();
        loader->HandleMachineEvent(Event(R"({"event":"analytics_primary_sink","value":"0"})"));
        loader->HandleMachineEvent(
            Event(R"({"event":"analytics_primary_sink","value":"0","origin":"gamble"})"));
        // Cleared a second time, since letting go of an old loader may just have written to the
        // journal. The triggers and game events go last for the same reason: the tests count them
        // from zero.
        Journal().clear();
        kestova::KSPlacementManager::GetInstance()->ClearTriggers();
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
    }
    void TearDown() override {
        MachineLoader* loader = MachineLoader::getInstance();
        // The loader goes before the base class takes its surroundings down. The factory must go
        // too, because it holds a pointer to this fixture, which is about to be destroyed, while
        // the machine loader is a singleton and stays.
        loader->ResetMachine();
        loader->SetLoaderFactory(KSMachineCategory(0), nullptr);
        CasinoTest::TearDown();
    }
    void Handle(const std::string& json) { MachineLoader::getInstance()->HandleMachineEvent(Event(json)); }
    int made = 0;
    bool resetOnEvent = false;
};

// The fake loader does not touch the active machine, so the test sets it before launching; the
// marketing attribute is read from it. The leaderboard win of 700 is set so that the launch has
// something to zero.
TEST_F(MachineLoaderTest, ALaunchWithALoaderOpensItsScreenAndPreparesHudAndMusic) {
    MachineLoader* loader = MachineLoader::getInstance();
    loader->setLeaderboardWinAmount(700);
    delegate->setActiveScreenName("main_lobby");
    ActivateMachine("slot1", "Lucky");
    // The refresh count is compared with its value before the launch, as the hud may have been
    // refreshed already.
    const int refreshes = hud->GetRefreshCount();
    loader->LoadMachine(KSMachineCategory(0), "slot1", false, false, "lobby");

    EXPECT_EQ(Journal(), std::vector<std::string>{"slots1 load slot1"});
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents(),
              std::vector<std::string>{"GameEnter|Slots"});
    EXPECT_EQ(loader->getLeaderboardWinAmount(), 0);
    EXPECT_EQ(delegate->getPreviousScreenName(), "main_lobby");
    EXPECT_EQ(delegate->getActiveScreenName(), "slots1Screen");
    const auto lastGame = zbrtest::MarketingCalls("SetLastGamePlayed");
    ASSERT_EQ(lastGame.size(), 1u);
    EXPECT_EQ(lastGame[0].args[0].asString(), "Lucky display");
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1);
    EXPECT_EQ(hud->getCartButtonController()->getInitiatingScreen(), "slots1Screen");
    // This has to stop the test when it fails, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::hosttest::audioCalls().empty());
    EXPECT_EQ(engine::hosttest::audioCalls().back().action, "stopBackgroundMusicReleaseData");

    loader->ShowMachineView();
    loader->UnloadMachine();
    // A second unload must add no entry: the journal below has one "unload" followed by one
    // "destroyed".
    loader->UnloadMachine();  // the second finds no loader
    EXPECT_EQ(Journal(), (std::vector<std::string>{"slots1 load slot1", "slots1 show", "slots1 unload",
                                                   "slots1 destroyed"}));
    EXPECT_FALSE(fennics::WebviewBaseScreen::GetGameLoaded());
}

// Category 6 still reports its GameEnter event, 8 and 9 report none. In all three the launch ends
// before the screen name or the music is touched, so the lobby stays as it was.
TEST_F(MachineLoaderTest, ACategoryWithoutALoaderStopsAfterItsGameEnterEvent) {
    const struct {
        int category;
        std::vector<std::string> events;
    } cases[] = {{6, {"GameEnter|Roulette"}}, {8, {}}, {9, {}}};
    MachineLoader* loader = MachineLoader::getInstance();
    for (const auto& c : cases) {
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        delegate->setActiveScreenName("main_lobby");
        loader->LoadMachine(KSMachineCategory(c.category), "m", false, false, "");
        EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents(), c.events) << c.category;
        EXPECT_EQ(loader->GetCurrentLoader(), nullptr) << c.category;
        EXPECT_EQ(delegate->getActiveScreenName(), "main_lobby") << c.category;
        EXPECT_TRUE(engine::hosttest::audioCalls().empty()) << c.category;
    }
}

TEST_F(MachineLoaderTest, ABingoRoomLaunchesWithTheBingoLoaderWhichIsReleasedWhenReplaced) {
    MachineLoader* loader = MachineLoader::getInstance();
    // The live count covers the whole program, so the checks compare with the value at the start
    // and do not expect 1.
    const int liveBefore = lvb::BingoMachineLoader::GetLiveCount();
    delegate->setActiveScreenName("main_lobby");
    // A room the catalogue lacks: the loader is made but opens nothing.
    loader->LoadMachine(KSMachineCategory(2), "bingo_paris", false, false, "map");
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents(),
              (std::vector<std::string>{"GameEnter|Bingo"}));
    auto* bingo = dynamic_cast<lvb::BingoMachineLoader*>(loader->GetCurrentLoader());
    ASSERT_NE(bingo, nullptr);
    EXPECT_EQ(bingo->GetMachineId(), "bingo_paris");
    EXPECT_FALSE(bingo->HasMachineScreen());
    // A count of one means that the machine loader holds the sole reference, so dropping it on
    // replacement is enough to destroy the bingo loader.
    EXPECT_EQ(bingo->retainCount(), 1u);
    EXPECT_EQ(lvb::BingoMachineLoader::GetLiveCount(), liveBefore + 1);

    // The event and the show request reach a loader that has no room screen, and both must pass
    // without needing one.
    Handle(R"({"event":"game_play_start"})");
    loader->ShowMachineView();
    loader->UnloadMachine();  // without a room screen there is nothing to unload
    EXPECT_EQ(loader->GetCurrentLoader(), bingo);

    // Replaced by a new launch, it goes without being unloaded.
    loader->LoadMachine(KSMachineCategory(0), "s", false, false, "");
    EXPECT_EQ(lvb::BingoMachineLoader::GetLiveCount(), liveBefore);
}

TEST_F(MachineLoaderTest, OnlyBingoRoomsPreloadInTheBackground) {
    zbrtest::InstallWebGamePage();
    // "room", the id asked for in the loop, is listed under "MachineConfig", and "bingo_rome"
    // under the bingo section, so both ids are present in the catalogue.
    kestova::KSGameDataManager::GetInstance()->setMachineData(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            R"({"BingoMachineConfig":{"machines":[{"machine_identifier":"bingo_rome","machine_name":"Rome"}]},
                "MachineConfig":{"machine":[{"machine_identifier":"room","machine_name":"room"}]}})")));
    MachineLoader* loader = MachineLoader::getInstance();
    for (int category : {0, 1, 3, 4, 5, 6}) loader->PreLoadMachine(KSMachineCategory(category), "room");
    EXPECT_EQ(webview::viewState().backgroundURL, "");
    loader->PreLoadMachine(KSMachineCategory(2), "bingo_rome");
    EXPECT_NE(webview::viewState().backgroundURL.find("machineName=BINGO"), std::string::npos);
    // Preloading must not leave a loader behind, or later events would be sent to a machine nobody
    // has entered.
    EXPECT_EQ(loader->GetCurrentLoader(), nullptr);
    // The background page and the catalogue are shared by the whole program, so both are put back
    // for the tests that follow.
    fennics::WebviewBaseScreen::UnloadURLInBackground();
    kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
}

TEST_F(MachineLoaderTest, LoadersLetGoOfAreDestroyedWithoutBeingUnloaded) {
    MachineLoader* loader = MachineLoader::getInstance();
    loader->LoadMachine(KSMachineCategory(0), "a", false, false, "");
    loader->LoadMachine(KSMachineCategory(0), "b", false, false, "");  // replaces without unloading
    loader->ResetMachine();
    EXPECT_EQ(loader->GetCurrentLoader(), nullptr);
    // The order counts: the first loader is destroyed before the second one loads, and neither has
    // an "unload" entry.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"slots1 load a", "slots1 destroyed", "slots2 load b",
                                                   "slots2 destroyed"}));
    // Events now reach the casino utility, that is the interface's own handling.
    Handle(R"({"event":"button_click"})");
    // Still four entries, so the event reached neither of the two fakes.
    EXPECT_EQ(Journal().size(), 4u);
}

TEST_F(MachineLoaderTest, ALoaderThatLeavesFromItsOwnEventGoesOnceTheEventIsDone) {
    // Set before the launch, since the factory copies the flag when it makes the loader.
    resetOnEvent = true;
    MachineLoader::getInstance()->LoadMachine(KSMachineCategory(0), "trivia", false, false, "");
    Handle(R"({"event":"button_click"})");
    // "still here" before "destroyed" shows that the reset inside the handler only put the
    // destruction off until the event was finished.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"slots1 load trivia", "slots1 event button_click",
                                                   "slots1 still here", "slots1 destroyed"}));
    EXPECT_EQ(MachineLoader::getInstance()->GetCurrentLoader(), nullptr);
}

// All four cases take the 500 coins, but the origin and param decide the rest. A plain spin adds
// XP, while "BJ_main" and a gamble do not. These three zero the leaderboard win; a bonus game
// wager keeps the 300.
TEST_F(MachineLoaderTest, AWagerTakesCoinsAddsXPAndReportsTheSink) {
    const struct {
        const char* origin;
        const char* param;
        bool xp;
        bool zeroesWin;
    } cases[] = {{"spin", "", true, true},
                 {"spin", "BJ_main", false, true},
                 {"gamble", "", false, true},
                 {"bonus_game", "", false, false}};
    MachineLoader* loader = MachineLoader::getInstance();
    for (const auto& c : cases) {
        // Refilled for each case, so the wager of 500 leaves exactly 500 every time.
        record->AddCoins(1000 - record->GetPrimaryCurrency());
        loader->setLeaderboardWinAmount(300);
        const int64_t betBefore = kestova::KSLevelManager::GetInstance()->GetBetAmount();
        Handle(std::string(R"({"event":"analytics_primary_sink","value":"500","origin":")") + c.origin +
               R"(","param":")" + c.param + R"("})");
        EXPECT_EQ(record->GetPrimaryCurrency(), 500) << c.origin;
        EXPECT_EQ(loader->GetLastBet(), 500);
        EXPECT_EQ(loader->GetLastOutOfCurrencyTimeStamp(), 0);
        EXPECT_EQ(kestova::KSLevelManager::GetInstance()->GetBetAmount(), c.xp ? 500 : betBefore) << c.origin;
        EXPECT_EQ(loader->getLeaderboardWinAmount(), c.zeroesWin ? 0 : 300) << c.origin;
    }
    // One trigger for each of the four wagers, whether it added XP or not.
    EXPECT_EQ(kestova::KSPlacementManager::GetInstance()->GetEventTriggers().size(), 4u);
}

// The amount of -400 must change nothing: the balance stays 1000, the loader is not told, no
// trigger is raised, and one error report is queued for each event. The spin offset at the end
// shows that the sign alone is no reason to refuse, as -200 gives 800 and reaches the loader.
TEST_F(MachineLoaderTest, NegativeSourcesAndSinksAreReportedAndGoNoFurther) {
    MachineLoader::getInstance()->LoadMachine(KSMachineCategory(0), "s", false, false, "");
    // Removes the entry of the launch, so an empty journal below means that no event got through.
    Journal().clear();
    record->AddCoins(1000 - record->GetPrimaryCurrency());
    for (const char* name : {"analytics_primary_source", "analytics_primary_sink"}) {
        zbrtest::ClearErrorReports();
        Handle(std::string(R"({"event":")") + name + R"(","value":"-400","origin":"spin"})");
        EXPECT_EQ(record->GetPrimaryCurrency(), 1000) << name;
        EXPECT_TRUE(Journal().empty()) << name;
        EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 1u) << name;
    }
    EXPECT_TRUE(kestova::KSPlacementManager::GetInstance()->GetEventTriggers().empty());
    // A spin's display offset is negative by nature.
    Handle(R"({"event":"add_display_primary_currency","offset":"-200","origin":"spin"})");
    EXPECT_EQ(record->GetPrimaryCurrency(), 800);
    EXPECT_EQ(Journal(), std::vector<std::string>{"slots1 event add_display_primary_currency"});
}

TEST_F(MachineLoaderTest, ASpinsDisplayOffsetIsAWagerAndAWinOffsetFeedsTheLeaderboard) {
    ActivateMachine("slot7");
    // 150 paid coins the server and the device agree on.
    record->AddPaidCoins(150);
    // The offset save sends the difference from the value agreed with the server. With 150 agreed
    // and 0 left after the wager, that is 0 - 150 = -150.
    engine::Dictionary* agreed = engine::Dictionary::create();
    agreed->setObject(zobrin::ZBRString::createWithLongLong(150), "paidCoins");
    record->UpdateParameterDict(agreed);
    record->AddCoins(1000 - record->GetPrimaryCurrency());
    MachineLoader* loader = MachineLoader::getInstance();
    // The wager is the offset without its sign: 1000 - 200 = 800 coins remain, and the bet, the
    // trigger and the meta game result all carry 200.
    Handle(R"({"event":"add_display_primary_currency","offset":"-200","origin":"spin"})");
    EXPECT_EQ(record->GetPrimaryCurrency(), 800);
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), 800);
    EXPECT_EQ(kestova::KSLevelManager::GetInstance()->GetBetAmount(), 200);
    ASSERT_EQ(kestova::KSPlacementManager::GetInstance()->GetEventTriggers().size(), 1u);
    EXPECT_EQ(kestova::KSPlacementManager::GetInstance()->GetEventTriggers()[0].eventName, "SinkEvent");
    EXPECT_EQ(kestova::KSPlacementManager::GetInstance()->GetEventTriggers()[0].value, 200);
    // The wager spends the paid coins first, never below 0; the next offset
    // save owes the server the spend.
    EXPECT_EQ(record->GetPaidCoins(), 0);
    auto* paid =
        dynamic_cast<engine::String*>(record->GetOffsetUserDataDictionary()->objectForKey("paidCoins"));
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->getString(), "-150");
    EXPECT_EQ(loader->GetMetaGameResult()->betAmount, 200);

    // A positive offset without an origin is a win, so it goes into the result and to the
    // leaderboard.
    Handle(R"({"event":"add_display_primary_currency","offset":"300"})");
    EXPECT_EQ(loader->GetMetaGameResult()->winAmount, 300);
    EXPECT_EQ(kestova::KSGame::GetLeaderboardManager()->GetReportedWins(), std::vector<int64_t>{300});

    // On this machine the same offset is not counted as a win: the result stays at 300 and does
    // not become 600, and the leaderboard still has its single entry.
    ActivateMachine("poker_MSPT_1");
    Handle(R"({"event":"add_display_primary_currency","offset":"300"})");
    EXPECT_EQ(loader->GetMetaGameResult()->winAmount, 300);
    EXPECT_EQ(kestova::KSGame::GetLeaderboardManager()->GetReportedWins().size(), 1u);
}

TEST_F(MachineLoaderTest, ABonusGameWinShowsTheWebGameHud) {
    ActivateMachine("slot1");
    // Adding the negated balance empties it, so the 250 found afterwards is the win alone.
    record->AddCoins(-record->GetPrimaryCurrency());
    Handle(R"({"event":"analytics_primary_source","value":"250","origin":"bonus_game","param":"wheel"})");
    EXPECT_EQ(record->GetPrimaryCurrency(), 250);
    EXPECT_TRUE(hud->IsWebGameHUDShown());
    EXPECT_EQ(MachineLoader::getInstance()->GetMetaGameResult()->winAmount, 250);
    EXPECT_EQ(kestova::KSGame::GetLeaderboardManager()->GetReportedWins(), std::vector<int64_t>{250});
}

// The first event of each pair is handled and sets the stamp to 1000. One second later is dropped,
// two seconds later is handled and moves the stamp to 1002. An earlier time, 900, is handled as
// well but leaves the stamp at 1000.
TEST_F(MachineLoaderTest, RepeatedOutOfCurrencyEventsInTheWindowAreDropped) {
    kestova::KSGame::GetUserDataManager()->SetServerTime(2000);
    const struct {
        int64_t first, second;
        bool secondHandled;
        int64_t lastAfter;
    } cases[] = {{1000, 1001, false, 1000}, {1000, 1002, true, 1002}, {1000, 900, true, 1000}};
    MachineLoader::getInstance()->LoadMachine(KSMachineCategory(0), "s", false, false, "");
    for (const auto& c : cases) {
        Handle(R"({"event":"analytics_primary_sink","value":"0"})");  // clears the stamp
        // Cleared after the sink event, so the journal counts the out_of_currency events alone:
        // one entry when the second was dropped, two when it was handled.
        Journal().clear();
        Handle(R"({"event":"out_of_currency","timeStamp":")" + std::to_string(c.first) + R"("})");
        Handle(R"({"event":"out_of_currency","timeStamp":")" + std::to_string(c.second) + R"("})");
        EXPECT_EQ(Journal().size(), c.secondHandled ? 2u : 1u) << c.second;
        EXPECT_EQ(MachineLoader::getInstance()->GetLastOutOfCurrencyTimeStamp(), c.lastAfter) << c.second;
    }
}

TEST_F(MachineLoaderTest, NamesMatchByContainmentInTheTablesOrder) {
    const int enabled = hud->GetRefreshCount();
    (void)enabled;
    Handle(R"({"event":"xx_disable_hud_yy"})");
    Handle(R"({"event":"bet_changed","bet":"40"})");
    EXPECT_EQ(MachineLoader::getInstance()->GetLastBet(), 40);
    zbrtest::Page().setIdentity("m9", "u");  // the answer is signed with the ids the request named
    Handle(R"({"event":"machine_data_request","userID":"u","machineID":"m9"})");
    Handle(R"({"event":"machine_event","name":"BIG_WIN"})");  // no active machine: no attribute
    ActivateMachine("slot1", "Lucky");
    Handle(R"({"event":"machine_event","name":"BIG_WIN"})");
    const auto bigWin = zbrtest::MarketingCalls("SetGameWithLastBigWin");
    // The event was sent twice, but the first came before a machine was active, so a single call
    // is expected.
    ASSERT_EQ(bigWin.size(), 1u);
    EXPECT_EQ(bigWin[0].args[0].asString(), "Lucky display");
    ASSERT_EQ(zbrtest::PostedEvents(), std::vector<std::string>{"set_machine_data"});
    EXPECT_TRUE(zbrtest::PostedToPage()[0].signatureValid) << zbrtest::PostedToPage()[0].text;
    Handle(R"({"event":"machine_loaded"})");
    EXPECT_TRUE(fennics::WebviewBaseScreen::GetGameLoaded());
    // The loaded flag is static and would stay set for the tests that follow.
    fennics::WebviewBaseScreen::SetGameLoaded(false);
}

// The id and the error text contain format specifiers that must come out unchanged. Used as the
// format itself, either text would make the formatter look for arguments that were not passed.
TEST_F(MachineLoaderTest, AFailedLoadIsReportedWithTheMachineIdAsAnArgument) {
    // Capturing has to begin before the event is handled, since the log line is written during it.
    engine::hosttest::LogCapture log;
    Handle(R"({"event":"loading_failed","machineID":"%s%n","errors":"timeout %d"})");
    const auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "Loading Failed for Machine %s%n");
    EXPECT_EQ(reports[0].message, "timeout %d");
    EXPECT_TRUE(
        log.contains(R"(Dict :: {"errors":"timeout %d","event":"loading_failed","machineID":"%s%n"})"));
}

// The bet of 100 and the win of 500 are collected by two separate events, and the interrupt event
// then reports on the round. The factor is 500 / 100 = 5, with BigWin raised before GameResult.
TEST_F(MachineLoaderTest, InterruptsReportTheRoundAndItsMetaGameResult) {
    MachineLoader* loader = MachineLoader::getInstance();
    Handle(R"({"event":"bet_changed","bet":"100"})");
    Handle(R"({"event":"add_display_primary_currency","offset":"500"})");
    Handle(R"({"event":"trigger_interrupts"})");
    const auto& triggers = kestova::KSPlacementManager::GetInstance()->GetEventTriggers();
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[0].eventName, "BigWin");
    EXPECT_FLOAT_EQ(triggers[0].factor, 5.0f);
    EXPECT_EQ(triggers[1].eventName, "GameResult");
    EXPECT_EQ(triggers[1].secondValue, 500);
    EXPECT_EQ(loader->GetMetaGameResult()->betAmount, 100);
}

// ---- Against the local game server ---------------------------------------------------------

// A slot's wager with the player's record loaded from the local game server
// and the offset save sent there.
class MachineLoaderSavingThreads : public zbrtest::GameConfigTest {
protected:
    static constexpr const char* kBlob = "Lorvane_4000001";

    void SetUp() override {
        GameConfigTest::SetUp();
        // The blob id names the player's record both in the game and on the local server, where
        // ServerPaidCoins looks it up again.
        Users()->SetBlobID(kBlob);
        // The player is known, as after the game's configuration: the outbox sends.
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        // The real casino interface is used here, and the manager keeps a pointer to this
        // fixture's member. Teardown therefore sets it back to null before the fixture is
        // destroyed.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        MachineLoader::getInstance()->ResetMachine();
    }
    void TearDown() override {
        // Messages still under way are delivered first, while the game state and the server they
        // need are in place. Only then are the loader, the interface and the outbox reset.
        Deliver();
        MachineLoader::getInstance()->ResetMachine();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        zobrin::ServerOutbox::GetInstance()->ResetForTesting();
        GameConfigTest::TearDown();
    }
    static whitelabel::WLUserData* Record() {
        return kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    }
    // The player's record on the server, read into the game.
    void LoadPlayer(int64_t coins, int64_t paidCoins) {
        Json::Value action;
        action["player_record"]["firstName"] = "Ann";
        action["player_record"]["blobVersion"] = 1;
        action["player_record"]["coins"] = static_cast<Json::Int64>(coins);
        action["player_record"]["paidCoins"] = static_cast<Json::Int64>(paidCoins);
        // The answer is scripted before the request is made, and the request completes in Deliver.
        // Until then the record does not hold the new values.
        ScriptNext("User.getData", action);
        Users()->GetUserDataFromServer();
        Deliver();
        // The record may already be initialised when a test loads a player more than once, so this
        // is done only when needed.
        if (!Record()->IsInitialised()) Record()->InitUserData();
    }
    // The paid-coins amounts of the offset saves the server received, oldest first.
    std::vector<std::string> SentPaidCoins() {
        std::vector<std::string> amounts;
        for (const Json::Value& params : ParamsOf("User.setOffsetDataWithHashing")) {
            // "blob|time|digest"
            std::string text = params[1].asString();
            // Cutting twice from the right removes the digest and then the time: "{...}|123|ab"
            // becomes "{...}|123" and then "{...}". A bar inside the JSON itself does no harm that
            // way.
            text = text.substr(0, text.rfind('|'));
            text = text.substr(0, text.rfind('|'));
            const Json::Value blob = zbrtest::ParseJsonText(text);
            // Saves that do not mention paid coins are skipped, so an empty result does not mean
            // that nothing was sent.
            if (blob.isMember("paidCoins")) amounts.push_back(blob["paidCoins"]["Value"]["N"].asString());
        }
        return amounts;
    }
    int64_t ServerPaidCoins() {
        // Reads the amount the server has kept, not the message it was sent, so a save that
        // arrives but is not applied would show. A missing amount counts as 0.
        return std::stoll(server.Kept("player")["records"][kBlob]["paidCoins"].get("N", "0").asString());
    }

    whitelabel::WLCasinoInterface casino;
};

// The spend is the smaller of the wager and the paid coins: 150 of 150 for the first case, 200 of
// 500 for the second, nothing for the third. The server must end with the same remainder as the
// device.
TEST_F(MachineLoaderSavingThreads, ASpinsWagerSpendsPaidCoinsFirstAndTheOffsetSaveSendsTheSpendOnce) {
    const struct {
        int64_t paid;
        int64_t left;
        std::vector<std::string> sent;
    } cases[] = {
        {150, 0, {"-150"}},    // all of them, never below 0
        {500, 300, {"-200"}},  // the wager's worth
        {0, 0, {}},            // none to spend
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh server, so the amounts listed at the end come from this
        // case's saves.
        ASSERT_TRUE(server.Reset());
        LoadPlayer(1000, c.paid);
        // Both sides must hold the same amount before the spin, because the offset is the
        // difference between them.
        ASSERT_EQ(Record()->GetPaidCoins(), c.paid);
        ASSERT_EQ(ServerPaidCoins(), c.paid);
        MachineLoader::getInstance()->HandleMachineEvent(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                R"({"event":"add_display_primary_currency","offset":"-200","origin":"spin"})")));
        EXPECT_EQ(Record()->GetPaidCoins(), c.left) << c.paid;
        Users()->SaveOffsetUserData();
        Deliver();
        // A second offset save has nothing more of the spin to send.
        Users()->SaveOffsetUserData();
        Deliver();
        EXPECT_EQ(SentPaidCoins(), c.sent) << c.paid;
        EXPECT_EQ(ServerPaidCoins(), c.left) << c.paid;
        EXPECT_EQ(Record()->GetPaidCoins(), c.left) << c.paid;
    }
}

}  // namespace
