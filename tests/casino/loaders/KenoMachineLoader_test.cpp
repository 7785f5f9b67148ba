// The keno loader: the launch for every web-game type (address, parameters,
// screen), the default-bet walk and its clamp, launches without a record or
// without bets, the keno event table after the casino interface, and the
// machine loader launching keno through it.
#include "casino/loaders/KenoMachineLoader.h"

#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "casino/loaders/SlotMachineLoader.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/MachineLoaderTestKit.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using whitelabel::KenoMachineLoader;

// Loaders launched by a test are owned here until teardown, so the raw pointer returned by Launch
// stays valid while later launches add more of them.
class KenoMachineLoaderTest : public zbrtest::MachineLoaderTest {
protected:
    void SetUp() override {
        MachineLoaderTest::SetUp();
        // The keno statistics start at zero with an empty "kenoroom_draws". That dictionary has to
        // exist beforehand, since the event handling does not create it and counts nothing without
        // it.
        record->SetUserDataVariables(Parse(R"({"kenoStats": {"first_played": "0", "highest_win": "0",
                                                             "kenoroom_draws": {}}})"));
        // Adding the difference gives a balance of exactly 1000 whatever the record held before,
        // and the bet shares below are worked out from it.
        record->AddCoins(1000 - record->GetPrimaryCurrency());
        // Three bets open at level 1 and one at level 40. With a share of 0.03 the threshold is
        // 1000 * 0.03 = 30, which lies between the bets 20 and 50, so the default is 20, while the
        // highest bet for the test player is 50 and not 900.
        SetGameData(R"({"kenoBets": [
            {"levels": "1", "defaultBetPercent": "0.03", "classicKeno": "10"},
            {"levels": "1", "defaultBetPercent": "0.03", "classicKeno": "20"},
            {"levels": "1", "defaultBetPercent": "0.03", "classicKeno": "50"},
            {"levels": "40", "defaultBetPercent": "0.03", "classicKeno": "900"}]})");
        // "konamiUrl" and "konamiURL" differ only in case. Keno has to read the first, so a lookup
        // that took the other key would give the slots-only address and fail the konami case.
        SetGameConfig(R"({"HtmlBaseUrl": "https://games.test/", "Roc2Url": "https://roc2.test/lobby",
            "Roc3Url": "https://roc3.test/play?game=",
            "konamiUrl": "https://konami.test/?g=<gameid>&p=<PlayerID>&s=<site>&t=<token>&v=<volume>&again=<gameid>",
            "konamiURL": "https://slots-only.test/<gameid>"})");
    }
    // The screens are asked for while their loaders still exist, and the loaders are destroyed
    // only after the base teardown has run. A launch of an unknown id leaves a loader without a
    // screen, so Keep also gets a null here.
    void TearDown() override {
        for (auto& loader : loaders) Keep(loader->GetScreen());
        MachineLoaderTest::TearDown();
        loaders.clear();
    }
    // One catalogue row whose machine name is the id plus "_name", so a test can tell which of the
    // two was used. The column names the field of the "kenoBets" rows that holds this room's bets.
    // Nothing is escaped, so ids must be plain text.
    static std::string Row(const std::string& id, int type, const std::string& column = "classicKeno") {
        return "{\"machine_identifier\":\"" + id + "\",\"machine_name\":\"" + id +
               "_name\",\"machine_type\":\"7\",\"machine_jsGameType\":\"" + std::to_string(type) +
               "\",\"machine_betValues\":\"" + column + "\",\"machine_loadingBg\":\"keno_bg.jpg\"}";
    }
    static void SetRooms(const std::string& rows) {
        SetMachineConfig("{\"kenoMachineConfig\":[" + rows + "]}");
    }
    // A deferred launch: the screen is made but not handed to the loading screen.
    KenoMachineLoader* Launch(const std::string& id, bool portrait = false) {
        // Machine data left by an earlier launch is dropped first, so what a test reads afterwards
        // comes from this launch.
        zbrtest::ForgetMachineData();
        loaders.push_back(std::make_unique<KenoMachineLoader>());
        answer = loaders.back()->LoadMachine(id, true, portrait, "lobby_icon");
        return loaders.back().get();
    }

    static std::string UserId() { return kestova::KSGame::GetUserDataManager()->GetUserIdWithPrefix(); }

    std::vector<std::unique_ptr<KenoMachineLoader>> loaders;
    std::string answer;
};

// A null address and an empty one mean different things: null sends the case to the checks of the
// built address, where baseUrl is used, while "" is an expected value, the address of a type that
// has none.
struct TypeCase {
    const char* id;
    int type;
    const char* address;  // the whole address when no builder is used
    int viewOption;
    const char* baseUrl;  // for the builder's launch
};

TEST_F(KenoMachineLoaderTest, EveryWebGameTypeGetsItsLaunchAddressAndParameters) {
    const TypeCase cases[] = {
        {"own2", 2, nullptr, 2, ""},
        {"own6", 6, nullptr, 2, "https://games.test/"},
        {"roc2", 5, "https://roc2.test/lobby", 1, ""},
        {"roc3", 4, "https://roc3.test/play?game=roc3_name", 1, ""},
        // Only the game id is filled in, at its first place; the partner fills the rest.
        {"konami", 9,
         "https://konami.test/?g=konami_name&p=<PlayerID>&s=<site>&t=<token>&v=<volume>&again=<gameid>", 1,
         ""},
        {"none", 3, "", 1, ""},
    };
    std::string rows;
    for (const TypeCase& c : cases) rows += (rows.empty() ? "" : ",") + Row(c.id, c.type);
    SetRooms(rows);
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared for each launch, so the music stop looked for further down cannot be one
        // recorded by an earlier case.
        engine::hosttest::resetAudio();
        KenoMachineLoader* loader = Launch(c.id);
        EXPECT_EQ(answer, c.id);
        fennics::FennicBaseScreen* screen = loader->GetScreen();
        ASSERT_NE(screen, nullptr);
        const fennics::FNMachineParams& params = screen->GetMachineParams();
        EXPECT_EQ(params.machineId, c.id);
        EXPECT_EQ(params.machineType, 7);
        EXPECT_EQ(params.webGameType, c.type);
        EXPECT_EQ(params.viewOption, c.viewOption);
        // Only the own keno game is told the machine's name.
        EXPECT_EQ(params.machineName, c.address ? "" : std::string(c.id) + "_name");
        EXPECT_EQ(params.casinoName, "lorvane");
        EXPECT_EQ(params.defaultBet, 20);
        ASSERT_NE(params.betList, nullptr);
        // The level 40 row is left out of the list, which leaves 10, 20 and 50.
        EXPECT_EQ(params.betList->count(), 3u);
        EXPECT_FALSE(params.cheat);
        EXPECT_EQ(screen->GetGameFolder(), std::string(c.id) + "_name");
        EXPECT_EQ(screen->GetEnvironment(), 1);
        EXPECT_EQ(screen->GetGameType(), fennics::kGameTypeKeno);
        EXPECT_EQ(screen->GetLoadingImage(), "Logo.jpg");
        // The screen gets the native height; the address always carries 0.
        EXPECT_EQ(screen->GetHudHeight(), whitelabel::SlotMachineLoader::HudHeight(c.type));
        EXPECT_EQ(delegate->getActiveMachine()->machine_identifier, c.id);
        EXPECT_EQ(delegate->getCurrentMachineType(), whitelabel::kMachineTypeKeno);
        EXPECT_EQ(delegate->getPreviousMaxBet(), 50);
        const auto calls = engine::hosttest::audioCalls();
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const engine::hosttest::AudioCall& call) {
            return call.action == "stopBackgroundMusic";
        }));
        if (c.address) {
            EXPECT_EQ(params.launchUrl, c.address);
            continue;
        }
        // The common part of the keno builder's address.
        zbrtest::LaunchAddress address = zbrtest::ReadLaunchAddress(params.launchUrl);
        const std::string name = std::string(c.id) + "_name";
        // The part before the parameters must end in the machine name. The subtraction needs a
        // head at least as long as the name; otherwise the unsigned result wraps and substr
        // throws.
        EXPECT_EQ(address.head.substr(address.head.size() - name.size()), name);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. An empty baseUrl matches any head, so the base address is checked by the own6
        // case.
        EXPECT_EQ(address.head.rfind(c.baseUrl, 0), 0u);
        EXPECT_EQ(address.values["machineType"], "KENO");
        EXPECT_EQ(address.values["coins"], "1000");
        EXPECT_EQ(address.values["userID"], UserId());
        EXPECT_EQ(address.values["hudHeight"], "0");
        EXPECT_EQ(address.values["layout"], "iPhone4");
        EXPECT_EQ(address.values["loadingAssetFolder"], "WLLoadingScreen");
        EXPECT_EQ(address.values["casino"], "Lorvane Casino");
        // Absent keys are checked with count, because operator[] on the map would insert them and
        // return an empty text.
        EXPECT_EQ(address.values.count("orientation"), 0u);
        EXPECT_EQ(address.values.count("dualOrientation"), 0u);
        EXPECT_EQ(address.volume,
                  (std::map<std::string, std::string>{{"effect", "1"}, {"music", "1"}, {"vo", "0"}}));
    }
    // Six cases were launched in the loop, and each one must have logged its session start once.
    const auto names = zbrtest::AnalyticsEventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "player_action|session_start|main_lobby"), 6);
}

struct WalkCase {
    const char* name;
    const char* percent;  // every row's "defaultBetPercent", of 1000 coins
    int64_t expected;
};

// The walk remembers the last bet that is still within its row's threshold. With a threshold of
// 30, 10 and 20 fit and 50 stops it, giving 20. With 5 the very first bet is already too high and
// is used anyway; with 100 nothing stops the walk and the last bet stands.
TEST_F(KenoMachineLoaderTest, TheDefaultBetWalksTheRowsUntilABetPassesItsShareOfTheCoins) {
    const WalkCase cases[] = {
        {"thresholds of 30", "0.03", 20},
        {"thresholds of 5: the first bet", "0.005", 10},
        {"thresholds of 100: the last bet", "0.1", 50},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string percent = c.percent;
        SetGameData(R"({"kenoBets": [
            {"levels": "1", "defaultBetPercent": ")" +
                    percent + R"(", "k": "10"},
            {"levels": "1", "defaultBetPercent": ")" +
                    percent + R"(", "k": "20"},
            {"levels": "1", "defaultBetPercent": ")" +
                    percent + R"(", "k": "50"}]})");
        EXPECT_EQ(KenoMachineLoader::DefaultBet("k", 1000), c.expected);
    }
    // Without rows there is no first bet to fall back on, so the result is 0.
    SetGameData(R"({"kenoBets": []})");
    EXPECT_EQ(KenoMachineLoader::DefaultBet("k", 1000), 0);
}

TEST_F(KenoMachineLoaderTest,
       TheDefaultBetIsLoweredToTheLevelsMaximumAndALaunchWithoutBetsOrRecordEndsSafely) {
    SetRooms(Row("clamped", 2) + "," + Row("no_bets", 2, "upperOnly"));
    // A default of 50 over a level maximum of 20: the delegate hears 20 first.
    SetGameData(R"({"kenoBets": [
        {"levels": "1", "defaultBetPercent": "0.1", "classicKeno": "10", "upperOnly": "100"},
        {"levels": "1", "defaultBetPercent": "0.1", "classicKeno": "20", "upperOnly": "100"},
        {"levels": "30", "defaultBetPercent": "0.1", "classicKeno": "50", "upperOnly": "100"}]})");
    // The walk itself takes no notice of levels: the threshold is 100, no bet passes it, and the
    // level 30 row's 50 comes out. Lowering it to the level's maximum of 20 is a later step of the
    // launch.
    EXPECT_EQ(KenoMachineLoader::DefaultBet("classicKeno", 1000), 50);
    const fennics::FNMachineParams& clamped = Launch("clamped")->GetScreen()->GetMachineParams();
    EXPECT_EQ(clamped.defaultBet, 20);
    EXPECT_EQ(delegate->getPreviousMaxBet(), 20);

    // No bets for the level: nothing to bet and no maximum.
    SetGameData(R"({"kenoBets": [{"levels": "9", "defaultBetPercent": "0.1", "upperOnly": "100"}]})");
    // The single row needs level 9, so the room has a bet column but no bet open to the player.
    // The launch still has to make a screen.
    KenoMachineLoader* empty = Launch("no_bets");
    ASSERT_NE(empty->GetScreen(), nullptr);
    EXPECT_EQ(empty->GetScreen()->GetMachineParams().defaultBet, 0);
    EXPECT_EQ(delegate->getPreviousMaxBet(), 0);
    if (engine::Dictionary* data =
            zbrtest::LaunchMachineDataDictionary(empty->GetScreen()->GetMachineParams().launchUrl)) {
        EXPECT_EQ(zbrtest::TextOf(data, "defaultBet"), "0");
        EXPECT_EQ(zbrtest::TextOf(data, "maxBetAmount"), "0");
    }

    // An id the catalogue does not know: no screen, no machine, a report.
    delegate->setActiveMachine(nullptr);
    zbrtest::ClearErrorReports();
    ExpectUnknownMachineReported(Launch("nowhere"), answer);
}

TEST_F(KenoMachineLoaderTest, TheOwnKenoGamesMachineDataCarriesTheBets) {
    // The second row is written by hand because Row has no field for the with-URL flag.
    SetRooms(
        Row("kept", 2) + "," +
        "{\"machine_identifier\":\"carried\",\"machine_name\":\"carried_name\",\"machine_jsGameType\":\"6\","
        "\"machine_betValues\":\"classicKeno\",\"machine_loadingBg\":\"keno_bg.jpg\","
        "\"machine_loadMachineDataWithUrl\":\"1\"}");
    // Both rooms must yield the same bets by different routes: "kept" has no machine data in its
    // address, "carried" has it there as a parameter.
    for (const char* id : {"kept", "carried"}) {
        SCOPED_TRACE(id);
        KenoMachineLoader* loader = Launch(id);
        const std::string& url = loader->GetScreen()->GetMachineParams().launchUrl;
        engine::Dictionary* data = zbrtest::LaunchMachineDataDictionary(url);
        ASSERT_NE(data, nullptr) << url;
        // The with-URL flag decides where the data goes.
        EXPECT_EQ(zbrtest::ReadLaunchAddress(url).values.count("machineData"),
                  std::string(id) == "carried" ? 1u : 0u);
        EXPECT_EQ(zbrtest::TextOf(data, "machineLoadingBG"), "keno_bg.jpg");
        EXPECT_EQ(zbrtest::TextOf(data, "machineAnalyticsID"), id);
        // Every level's bets go to the game; the maximum is the level's last.
        EXPECT_EQ(zbrtest::TextOf(data, "betStructure"), "10,20,50,900");
        EXPECT_EQ(zbrtest::TextOf(data, "defaultBet"), "20");
        EXPECT_EQ(zbrtest::TextOf(data, "maxBetAmount"), "50");
        EXPECT_EQ(zbrtest::TextOf(data, "cheat"), "0");
    }
}

// What is expected after one event. The entries in seen belong to that event alone, while the
// highest win and the draws build up from case to case, so the order of the table matters.
struct EventCase {
    const char* event;
    int64_t leaderboardWin;
    std::vector<std::string> seen;  // by the casino interface, in order
    const char* highestWin;
    const char* draws;  // the room's count in "kenoroom_draws"
};

TEST_F(KenoMachineLoaderTest, TheKenoEventsDoTheirShareAfterTheCasinoInterface) {
    SetRooms(Row("drawn", 2));
    KenoMachineLoader* loader = Launch("drawn");
    engine::Dictionary* stats = record->GetKenoStats();
    // A win of 900 replaces the highest win of 0, and the later 300 leaves it. The draws go from
    // no entry to 1 and 2, as both result events count. Of the two hud clicks, type 6 makes the
    // extra call and type 2 does not.
    const EventCase cases[] = {
        {R"({"event":"analytics_primary_source","value":"5"})",
         900,
         {"process analytics_primary_source"},
         "900",
         ""},
        // The event's own value is not the win.
        {R"({"event":"analytics_primary_source","value":"5000"})",
         300,
         {"process analytics_primary_source"},
         "900",
         ""},
        {R"({"event":"machine_result"})", 0, {"process machine_result"}, "900", "1"},
        {R"({"event":"keno_machine_result_2"})", 0, {"process keno_machine_result_2"}, "900", "2"},
        {R"({"event":"button_click","type":"6","origin":"hud","param":"500"})",
         0,
         {"process button_click", "keno max hud 500"},
         "900",
         "2"},
        {R"({"event":"button_click","type":"2","origin":"hud","param":"500"})",
         0,
         {"process button_click"},
         "900",
         "2"},
        {R"({"event":"bet_changed","bet":"20"})", 0, {"process bet_changed"}, "900", "2"},
    };
    std::string firstPlayed;
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.event);
        recording.seen.clear();
        // The win for the statistics is taken from the machine loader's leaderboard amount, so it
        // has to be set before the event is handled.
        whitelabel::MachineLoader::getInstance()->setLeaderboardWinAmount(c.leaderboardWin);
        loader->HandleMachineEvent(Event(c.event));
        EXPECT_EQ(recording.seen, c.seen);
        EXPECT_EQ(Stat(stats, "highest_win"), c.highestWin);
        auto* draws = dynamic_cast<engine::Dictionary*>(stats->objectForKey("kenoroom_draws"));
        EXPECT_EQ(Stat(draws, "drawn"), c.draws);
        // Exactly one case expects the count 1, the first round played. The value saved there is
        // compared after the loop, when a second round has passed.
        if (*c.draws == '1') firstPlayed = Stat(stats, "first_played");
    }
    // Set on the first round only, to the time of day in seconds.
    EXPECT_GT(std::atoll(firstPlayed.c_str()), 1700000000);
    EXPECT_EQ(Stat(stats, "first_played"), firstPlayed);

    // Without the per-room dictionary nothing is counted.
    stats->removeObjectForKey("kenoroom_draws");
    loader->HandleMachineEvent(Event(R"({"event":"machine_result"})"));
    // The handler must leave the key missing and not put a fresh dictionary in its place.
    EXPECT_EQ(stats->objectForKey("kenoroom_draws"), nullptr);
}

TEST_F(KenoMachineLoaderTest, TheMachineLoaderLaunchesKenoThroughTheKenoLoader) {
    SetRooms(Row("through", 2));
    whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
    machines->LoadMachine(kestova::KSMachineCategoryKeno, "through", true, false, "lobby");
    // The cast proves which loader the category was given, and the pointer remains with the
    // machine loader, so it must not be used after the unload.
    auto* current = dynamic_cast<KenoMachineLoader*>(machines->GetCurrentLoader());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(delegate->getActiveScreenName(), "through");
    recording.seen.clear();
    machines->HandleMachineEvent(Event(R"({"event":"button_click","type":"6","origin":"hud","param":"5"})"));
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"process button_click", "keno max hud 5"}));
    // Fetched before the unload, because afterwards there is no current loader to ask. The screen
    // itself outlives its loader, which is why its state can still be read and the test has to
    // release it.
    fennics::FennicBaseScreen* screen = current->GetScreen();
    machines->UnloadMachine();
    EXPECT_EQ(machines->GetCurrentLoader(), nullptr);
    EXPECT_TRUE(screen->getContentUnloaded());
    EXPECT_TRUE(screen->getExited());
    screen->release();  // never shown: no stack holds it
}

}  // namespace
