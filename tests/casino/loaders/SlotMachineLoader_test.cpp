// The slot loader: the launch for every web-game type (address, parameters,
// screen), the bets and their clamps, launches without a record or without
// bets, the first-use trigger spin, the slot event table and the unload.
#include "casino/loaders/SlotMachineLoader.h"

#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "platform/KSGenericUtils.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/LaunchURLKit.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using whitelabel::SlotMachineLoader;

// A root that is not a JSON object comes back as null from the cast, with no failure raised here.
// A mistake in a test's JSON therefore shows up later, as missing data in the loader, not at the
// line that parsed it.
engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

// The casino interface with a record of what the slot loader hands it.
class RecordingCasino : public whitelabel::WLCasinoInterface {
public:
    // An event without a string under "event" is still recorded, as "process " with nothing after
    // it, so the call itself never goes missing from the record.
    void ProcessKVHTMLEvents(engine::Dictionary* event) override {
        auto* name = dynamic_cast<engine::String*>(event->objectForKey("event"));
        seen.push_back("process " + (name ? name->getString() : std::string()));
    }
    // The button is written as its number and the text in brackets, so an empty text stays
    // visible: type 2 from "hud" with 250 reads "button 2 hud 250 []". Both overrides append to
    // one list, which lets a test check their order as well as their content.
    void TriggerMachineEventSlotButtonAction(kestova::SlotButtonType button, const std::string& origin,
                                             int64_t amount, const std::string& text) override {
        seen.push_back("button " + std::to_string(button) + " " + origin + " " + std::to_string(amount) +
                       " [" + text + "]");
    }
    std::vector<std::string> seen;
};

// The launch URL's query values and machine-data members, and its machine type.
std::map<std::string, std::string> Arguments(const std::string& address, std::string* kind) {
    // The subscript adds an empty "machineType" when the address has none, so the kind becomes ""
    // instead of failing. The pointer must not be null.
    std::map<std::string, std::string> result = zbrtest::LaunchFields(address);
    *kind = result["machineType"];
    return result;
}

// Each test starts from the same player, bets and partner addresses, then replaces only what it is
// about. Most of this lives in singletons that outlast the test, so whatever a launch or a test
// changes there has to be put back in TearDown or at the end of the test. Loaders made by Launch
// belong to the fixture; a loader made any other way must be cleaned up by its own test.
class SlotMachineLoaderTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&recording);
        record->SetUserDataVariables(Parse(R"({"slotsStats": {"highest_win": "0", "slotmachine_spins": {}},
                                               "lastPlayedMachineDetails": {}})"));
        // Adding the difference brings the balance to exactly 10000 whatever the base set-up left:
        // from 2500 it would add 7500. The expected "coins" value and the default bets rest on
        // this figure.
        record->AddCoins(10000 - record->GetPrimaryCurrency());
        delegate->setCasinoName("Lorvane Casino");
        delegate->setCasinoNameShort("lorvane");
        delegate->setActiveScreenName("slots_lobby");
        // The three rows for level 1 end at 500 in slotBets and at 7000 in highBets, and those are
        // the maximum bets the tests expect. The rows for levels 3 and 10 are there to show that
        // higher bets are listed for the game without raising that maximum.
        data()->setGameData(Parse(R"({
            "machineBetValues": [
                {"levels": "1", "defaultBetPercent": "0.05", "slotBets": "100", "highBets": "5000"},
                {"levels": "1", "defaultBetPercent": "0.05", "slotBets": "200", "highBets": "6000"},
                {"levels": "1", "defaultBetPercent": "0.05", "slotBets": "500", "highBets": "7000"},
                {"levels": "3", "defaultBetPercent": "0.05", "slotBets": "1000", "highBets": "8000"},
                {"levels": "10", "defaultBetPercent": "0.05", "slotBets": "5000", "highBets": "9000"}],
            "upperBets": [],
            "platformDataConfig": [{"enableMachineFUE": "0", "enableTimedFUE": "0", "spinsForFUEBonus": "5"}]})"));
        SetConfig(
            R"({"HtmlBaseUrl": "https://games.test/index.html?machineName=", "Roc2Url": "https://roc2.test/lobby",
            "Roc3Url": "https://roc3.test/play?game=",
            "konamiURL": "https://konami.test/?g=<gameid>&p=<PlayerID>&s=<site>&t=<token>&v=<volume>",
            "everiURL": "https://everi.test/<machine_name>?auth=<auth_token>", "rodirizadePartnerID": "partner-7"})");
        // The bar inside the token shows that the whole auth value is percent-encoded: the machine
        // name, a joining bar and the token give everi_name%7Ctok%7Cen.
        data()->setAPIConfig(Parse(R"({"everiLaunchToken": "tok|en"})"));
    }
    void TearDown() override {
        // The screen has to be fetched, unloaded and released while its loader still exists,
        // because the loader is the only way to reach it here. A launch that made no screen
        // returns null and needs only the delete.
        for (SlotMachineLoader* loader : loaders) {
            if (fennics::FennicBaseScreen* screen = loader->GetScreen()) {
                // Never shown: no stack holds the screen. Another screen's unload
                // may have marked the web game unloaded, so unload this one here.
                if (!screen->getContentUnloaded()) screen->UnloadContent();
                screen->release();
            }
            delete loader;
        }
        // These singletons live on after the test, so the active machine and the parsed data are
        // cleared to keep them from reaching the next one.
        delegate->setActiveMachine(nullptr);
        data()->setGameData(nullptr);
        data()->setMachineData(nullptr);
        data()->setGameConfig(nullptr);
        data()->setAPIConfig(nullptr);
        // Launching a type-6 game switches this off for the whole process, so it is switched back
        // on for later tests.
        kestova::KSLevelManager::GetInstance()->setAutoFireLevelUpEvent(true);
        CasinoTest::TearDown();
    }
    static kestova::KSGameDataManager* data() { return kestova::KSGameDataManager::GetInstance(); }
    static void SetConfig(const std::string& json) { data()->setGameConfig(Parse(json)); }
    // The catalogue keeps every record it built: each test names its own machines.
    static void SetMachines(const std::string& rows) {
        // The rows are pasted in as they are, so a caller with several must put the commas between
        // them.
        data()->setMachineData(Parse("{\"MachineConfig\":{\"machine\":[" + rows + "]}}"));
    }
    // The extra text goes in just before the closing brace and must start with its own comma. It
    // may repeat a key already in the row: the "high" machine gives machine_betValueName a second
    // time and is expected to bet from highBets, so the later value has to win in the parser.
    static std::string Row(const std::string& id, int type, const std::string& extra = "") {
        return "{\"machine_identifier\":\"" + id + "\",\"machine_name\":\"" + id +
               "_name\",\"machine_type\":\"3\",\"machine_jsGameType\":\"" + std::to_string(type) +
               "\",\"machine_betValueName\":\"slotBets\",\"machine_payLines\":\"1\",\"machine_loadingBg\":"
               "\"bg.jpg\"" +
               extra + "}";
    }
    // A deferred launch: the screen is made but not handed to the loading screen.
    SlotMachineLoader* Launch(const std::string& id, bool portrait = false) {
        // The loader joins the list before it launches, so TearDown finds it however the launch
        // ends. The answer is overwritten by each launch and must be checked before the next one.
        auto* loader = new SlotMachineLoader();
        loaders.push_back(loader);
        answer = loader->LoadMachine(id, true, portrait, "lobby_icon");
        return loader;
    }
    void Handle(SlotMachineLoader* loader, const std::string& json) {
        // This goes straight to the slot loader and leaves out the MachineLoader's own dispatch,
        // which has a separate test below.
        loader->HandleMachineEvent(Event(json));
    }

    RecordingCasino recording;
    std::vector<SlotMachineLoader*> loaders;
    // What the last LoadMachine returned, which is the machine's id when the launch worked.
    std::string answer;
};

struct TypeCase {
    const char* id;
    int type;
    const char* extra;
    const char* kind;     // the builder's kind, or "" for an address taken as it is
    const char* address;  // the whole address when no builder is used
    // 2 for an address made by a builder, 1 for one taken as it is, including the type that gets
    // no address at all.
    int viewOption;
    // When false, the parameters must carry an empty machine name, although the screen's game
    // folder still uses the name.
    bool namesTheMachine;
    // The expected start of a built address; "" stands for the local server's address, filled in
    // where it is compared.
    const char* baseUrl;
};

TEST_F(SlotMachineLoaderTest, EveryWebGameTypeGetsItsLaunchAddressAndParameters) {
    // Two rows share type 2: the rodirizade game id alone moves "rdz" to the other builder. The
    // type-6 row comes early on purpose of the last check, since the launches after it must leave
    // the automatic level-up switched off.
    const TypeCase cases[] = {
        {"own2", 2, "", "SLOTS", "", 2, true, ""},
        {"own6", 6, "", "SLOTS", "", 2, true, "https://games.test/index.html?machineName="},
        {"rdz", 2, ",\"machine_rodirizadeGameID\":\"rdz-9\"", "RODIRIZADE", "", 2, true, ""},
        {"roc2", 5, "", "", "https://roc2.test/lobby", 1, false, ""},
        {"roc3", 4, "", "", "https://roc3.test/play?game=roc3_name", 1, false, ""},
        {"konami", 9, "", "", "https://konami.test/?g=konami_name&p=&s=lorvane&t=&v=true", 1, false, ""},
        {"everi", 7, "", "", "https://everi.test/everi_name?auth=everi_name%7Ctok%7Cen", 1, false, ""},
        {"none", 3, "", "", "", 1, false, ""},
    };
    std::string rows;
    for (const TypeCase& c : cases) rows += (rows.empty() ? "" : ",") + Row(c.id, c.type, c.extra);
    SetMachines(rows);
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.id);
        SlotMachineLoader* loader = Launch(c.id);
        EXPECT_EQ(answer, c.id);
        fennics::FennicBaseScreen* screen = loader->GetScreen();
        ASSERT_NE(screen, nullptr);
        // A reference into the screen, valid because the screen is kept until TearDown.
        const fennics::FNMachineParams& params = screen->GetMachineParams();
        EXPECT_EQ(params.machineId, c.id);
        // The row holds two separate types: machine_type, which is 3 for every case, and
        // machine_jsGameType, which varies and decides the launch.
        EXPECT_EQ(params.machineType, 3);
        EXPECT_EQ(params.webGameType, c.type);
        EXPECT_EQ(params.viewOption, c.viewOption);
        EXPECT_EQ(params.machineName, c.namesTheMachine ? std::string(c.id) + "_name" : "");
        EXPECT_EQ(params.casinoName, "lorvane");
        EXPECT_FALSE(params.cheat);
        EXPECT_EQ(screen->GetGameFolder(), std::string(c.id) + "_name");
        EXPECT_EQ(screen->GetEnvironment(), 1);
        EXPECT_EQ(screen->GetGameType(), fennics::kGameTypeSlot);
        EXPECT_EQ(screen->GetLoadingImage(), "Logo.jpg");
        EXPECT_EQ(delegate->getActiveMachine()->machine_identifier, c.id);
        EXPECT_EQ(delegate->getCurrentMachineType(), 0);
        // An address taken as it is gets compared whole. It has none of the builder's fields, so
        // the checks below would not apply to it.
        if (*c.kind == '\0') {
            EXPECT_EQ(params.launchUrl, c.address);
            continue;
        }
        std::string kind;
        auto arguments = Arguments(params.launchUrl, &kind);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(arguments["machineName"], std::string(c.id) + "_name");
        EXPECT_EQ(arguments["coins"], "10000");
        EXPECT_EQ(arguments["hudHeight"], "0");
        EXPECT_EQ(arguments["layout"], "iPhone4");
        EXPECT_EQ(arguments["loadingAssetFolder"], "WLLoadingScreen");
        EXPECT_EQ(arguments["machineLoadingBG"], "bg.jpg");
        EXPECT_EQ(arguments["machineAnalyticsID"], c.id);
        // Every level's bets go to the game; the maximum is the level's last.
        EXPECT_EQ(arguments["betStructure"], "[100,200,500,1000,5000]");
        // The default is 0.05 of the balance, 10000 × 0.05 = 500, which is also the level's last
        // bet. The clamp itself is told apart in the test that adds coins.
        EXPECT_EQ(arguments["defaultBet"], "500");
        EXPECT_EQ(arguments["maxBetAmount"], "500");
        EXPECT_EQ(arguments["cheat"], "0");
        const std::string start = *c.baseUrl ? c.baseUrl : "http://127.0.0.1:8080/KVHTML/index.html?";
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "starts with" check.
        EXPECT_EQ(params.launchUrl.rfind(start, 0), 0u) << params.launchUrl;
        EXPECT_EQ(arguments["casino"], "Lorvane Casino");
        if (c.type == 2 && kind == "SLOTS") {
            EXPECT_EQ(arguments["bottomHUDFolder"], "WLSlotsBottomHUD");
            EXPECT_EQ(arguments["giftedSpinCount"], "0");
            // With both first-use rules off in the set-up, the member must be absent and not just
            // empty. That is why it is counted: a subscript would add it and hide the difference.
            EXPECT_EQ(arguments.count("fueTriggerSpin"), 0u);
        }
        if (kind == "RODIRIZADE") {
            EXPECT_EQ(arguments["gameID"], "rdz-9");
            EXPECT_EQ(arguments["partnerID"], "partner-7");
            EXPECT_EQ(arguments.count("orientation"), 0u);
        }
    }
    // Only the type-6 game raises its level-ups itself.
    EXPECT_FALSE(kestova::KSLevelManager::GetInstance()->getAutoFireLevelUpEvent());
    EXPECT_EQ(delegate->getPreviousMaxBet(), 500);
    const auto names = zbrtest::AnalyticsEventNames();
    // One session start for each of the eight launches. All carry "slots_lobby" because a launch
    // made directly on the slot loader leaves the active screen name alone.
    EXPECT_EQ(std::count(names.begin(), names.end(), "player_action|session_start|slots_lobby"), 8);
}

// The two partners differ when a value is missing: the konami address has its player id replaced
// by nothing, while the everi address keeps the <auth_token> mark as written, yet still gets its
// machine name.
TEST_F(SlotMachineLoaderTest, PartnerAddressesKeepWhatTheyCannotFill) {
    SetMachines(Row("konami_bare", 9) + "," + Row("everi_bare", 7));
    SetConfig(R"({"konamiURL": "https://konami.test/?p=<PlayerID>&s=<site>&v=<volume>",
                  "everiURL": "https://everi.test/<machine_name>?auth=<auth_token>"})");
    data()->setAPIConfig(nullptr);
    zbrtest::ClearErrorReports();
    EXPECT_EQ(Launch("konami_bare")->GetScreen()->GetMachineParams().launchUrl,
              "https://konami.test/?p=&s=lorvane&v=true");
    EXPECT_EQ(Launch("everi_bare")->GetScreen()->GetMachineParams().launchUrl,
              "https://everi.test/everi_bare_name?auth=<auth_token>");
    const auto reports = zbrtest::QueuedErrorReports();
    // The count covers both launches, so the konami one must report nothing and the everi one
    // exactly once.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "APIConfig NULL");
    EXPECT_EQ(reports[0].message, "API Config is NULL in InitConfig Response");
}

TEST_F(SlotMachineLoaderTest, BetsAreClampedAndALaunchWithoutBetsOrRecordEndsSafely) {
    SetMachines(Row("rich", 2) + "," + Row("no_bets", 2, ",\"machine_betValueName\":\"upperOnly\"") + "," +
                Row("high", 5, ",\"machine_betValueName\":\"highBets\""));
    // A default far above the level's bets comes down to the level's last bet.
    record->AddCoins(1000000);
    // The balance is now 1,010,000, and 0.05 of it is 50,500. That comes down to 500 in slotBets
    // and to 7000 in highBets, so the limit follows the column the machine names.
    EXPECT_EQ(Launch("rich")->GetScreen()->GetMachineParams().defaultBet, 500);
    EXPECT_EQ(delegate->getPreviousMaxBet(), 500);
    EXPECT_EQ(Launch("high")->GetScreen()->GetMachineParams().defaultBet, 7000);

    // No bet of the machine's column for the level: nothing to bet.
    data()->setGameData(Parse(R"({"machineBetValues": [
        {"levels": "9", "defaultBetPercent": "0.05", "upperOnly": "100"}]})"));
    SlotMachineLoader* empty = Launch("no_bets");
    ASSERT_NE(empty->GetScreen(), nullptr);
    EXPECT_EQ(empty->GetScreen()->GetMachineParams().defaultBet, 0);
    // The stored maximum is overwritten with 0 and does not keep the value of the launch before.
    EXPECT_EQ(delegate->getPreviousMaxBet(), 0);

    // An id the catalogue does not know: no screen, no machine, a report.
    delegate->setActiveMachine(nullptr);
    // The active machine and the reports are both emptied first, so that what is found afterwards
    // comes from this launch alone.
    zbrtest::ClearErrorReports();
    ExpectUnknownMachineReported(Launch("nowhere"), answer);
}

struct FirstUseCase {
    const char* name;
    const char* platform;   // "platformDataConfig" row
    bool completedMachine;  // the player's "completedMachineFUE"
    bool completedTimed;    // the player's "completedFUEBonus"
    long long spins;        // "cumulativeSpinsForFUE"
    const char* expected;   // "" when the loader has none (-1) and no member goes
};

TEST_F(SlotMachineLoaderTest, TheFirstUseTriggerSpinFollowsTheTimedRuleOverThePerMachineOne) {
    // The timed rule sends the spins still to go, 9 - 2 = 7, and never less than 1: with 9 of 9
    // used it sends 1, not 0. The per-machine rule sends the machine's own 4. With both on, 7 wins
    // over 4. Each rule has its own "completed" mark, and once that is set the member is left out.
    const FirstUseCase cases[] = {
        {"neither rule", R"({"enableMachineFUE":"0","enableTimedFUE":"0","spinsForFUEBonus":"9"})", false,
         false, 0, ""},
        {"per machine", R"({"enableMachineFUE":"1","enableTimedFUE":"0","spinsForFUEBonus":"9"})", false,
         false, 0, "4"},
        {"per machine, done", R"({"enableMachineFUE":"1","enableTimedFUE":"0","spinsForFUEBonus":"9"})", true,
         false, 0, ""},
        {"both: the timed rule decides",
         R"({"enableMachineFUE":"1","enableTimedFUE":"1","spinsForFUEBonus":"9"})", false, false, 2, "7"},
        {"timed, spins used up", R"({"enableMachineFUE":"0","enableTimedFUE":"1","spinsForFUEBonus":"9"})",
         false, false, 9, "1"},
        {"timed, done", R"({"enableMachineFUE":"0","enableTimedFUE":"1","spinsForFUEBonus":"9"})", false,
         true, 0, ""},
    };
    int n = 0;
    for (const FirstUseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh id for each case, because the catalogue would still hold the record of an id
        // used before.
        const std::string id = "fue" + std::to_string(n++);
        SetMachines(Row(id, 2, ",\"enableFUE\":\"1\",\"spinsToFUEBonus\":\"4\""));
        data()->setGameData(Parse(std::string(R"({"machineBetValues": [
            {"levels": "1", "defaultBetPercent": "0.05", "slotBets": "100"}], "platformDataConfig": [)") +
                                  c.platform + "]}"));
        record->SetUserDataVariables(Parse(std::string("{\"completedMachineFUE\":\"") +
                                           (c.completedMachine ? "1" : "0") + "\",\"completedFUEBonus\":\"" +
                                           (c.completedTimed ? "1" : "0") + "\"}"));
        // Set after the user data is replaced, so the launch sees this case's count.
        record->setCumulativeSpinsForFUE(c.spins);
        std::string kind;
        auto arguments = Arguments(Launch(id)->GetScreen()->GetMachineParams().launchUrl, &kind);
        // A missing member reads as "" through the subscript, which is how the cases without a
        // trigger spin match.
        EXPECT_EQ(arguments["fueTriggerSpin"], c.expected);
    }
}

TEST_F(SlotMachineLoaderTest, TheSlotEventsDoTheirShareAfterTheCasinoInterface) {
    SetMachines(Row("events", 2));
    SlotMachineLoader* loader = Launch("events");
    // This one dictionary is read throughout the test. The loader is expected to update it in
    // place, also after the user data below is set without any slotsStats.
    engine::Dictionary* stats = record->GetSlotsStats();
    // The highest win comes from the amount held by the MachineLoader, not from the event's value:
    // 900 is stored although the event says 5. Below, 300 leaves the 900 standing although that
    // event says 5000.
    whitelabel::MachineLoader::getInstance()->setLeaderboardWinAmount(900);
    Handle(loader, R"({"event":"analytics_primary_source","value":"5"})");
    EXPECT_EQ(dynamic_cast<engine::String*>(stats->objectForKey("highest_win"))->getString(), "900");
    whitelabel::MachineLoader::getInstance()->setLeaderboardWinAmount(300);
    Handle(loader, R"({"event":"analytics_primary_source","value":"5000"})");
    EXPECT_EQ(dynamic_cast<engine::String*>(stats->objectForKey("highest_win"))->getString(), "900");

    record->SetUserDataVariables(Parse(R"({"completedFUEBonus":"0"})"));
    record->setCumulativeSpinsForFUE(0);
    // Only the origin "spin" counts as a spin. The "bonus_spin" after it adds nothing, so both the
    // first-use count and the machine's own count, kept under its id, end at 1.
    Handle(loader, R"({"event":"analytics_primary_sink","origin":"spin","value":"100"})");
    Handle(loader, R"({"event":"analytics_primary_sink","origin":"bonus_spin","value":"100"})");
    EXPECT_EQ(record->getCumulativeSpinsForFUE(), 1);
    auto* spins = dynamic_cast<engine::Dictionary*>(stats->objectForKey("slotmachine_spins"));
    EXPECT_EQ(dynamic_cast<engine::String*>(spins->objectForKey("events"))->getString(), "1");

    // The events above were recorded as well, so the list is emptied before its exact content is
    // compared.
    recording.seen.clear();
    Handle(loader, R"({"event":"button_click","type":"2","origin":"hud","param":"250"})");
    Handle(loader, R"({"event":"button_click","type":"6","origin":"hud","param":"500"})");
    Handle(loader, R"({"event":"button_click","type":"3","origin":"hud","param":"1"})");
    // Every click reaches the casino's general handler first. Types 2 and 6 are then passed on as
    // a button action with "param" as the amount; type 3 stops after the general handler.
    EXPECT_EQ(recording.seen,
              (std::vector<std::string>{"process button_click", "button 2 hud 250 []", "process button_click",
                                        "button 6 hud 500 []", "process button_click"}));

    zbrtest::ClearAnalyticsRecords();
    Handle(loader, R"({"event":"bet_changed","bet":"200"})");
    // The event's name must match as a whole: this one contains "bet_changed" but may not log a
    // second bet change.
    Handle(loader, R"({"event":"the_bet_changed_twice","bet":"300"})");
    Handle(loader, R"({"event":"machine_event","name":"KS_SLOTS_FUE_TRIGGERED","param1":"3"})");
    Handle(loader,
           R"({"event":"machine_event","name":"KS_SLOTS_FUE_DISABLED","param1":"1","param2":"events"})");
    Handle(loader,
           R"({"event":"machine_event","name":"KS_SLOTS_FUE_WIN","param1":"a","param2":"b","param3":"c",
                       "param4":"d"})");
    Handle(loader, R"({"event":"machine_event","name":"KS_SOMETHING_ELSE"})");
    // Four records from six events: the longer bet name and the unknown machine event leave none.
    // The disabled event's param1 of "1" becomes "forced", and the win's param1 is used as it is.
    EXPECT_EQ(zbrtest::AnalyticsEventNames(),
              (std::vector<std::string>{"slot_game_action|bet_change|", "sysops|fue_triggered|",
                                        "sysops|fue_disabled|forced", "sysops|fue_win|a"}));
    const auto betChanges = zbrtest::AnalyticsRecordsNamed("bet_change");
    ASSERT_EQ(betChanges.size(), 1u);
    // The bet may sit under any member of the record, so the check looks for its value and does
    // not depend on the member's name.
    bool carriesTheBet = false;
    for (const std::string& member : betChanges[0].getMemberNames())
        if (betChanges[0][member].asString() == "200") carriesTheBet = true;
    EXPECT_TRUE(carriesTheBet);
    // Of these events only the disabled one carries the machine's id, in param2.
    EXPECT_TRUE(record->IsMachineFUECompleted("events"));
}

TEST_F(SlotMachineLoaderTest, TheMachineLoaderLaunchesSlotsThroughTheSlotLoader) {
    SetMachines(Row("through", 2));
    whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
    // The caller owns the loader returned here, hence the delete below. It is separate from the
    // current loader, which LoadMachine sets.
    whitelabel::MachineEventDelegate* made =
        machines->GetMachineLoaderDelegateFor(kestova::KSMachineCategorySlots);
    EXPECT_NE(dynamic_cast<SlotMachineLoader*>(made), nullptr);
    delete made;

    machines->LoadMachine(kestova::KSMachineCategorySlots, "through", true, false, "lobby");
    auto* current = dynamic_cast<SlotMachineLoader*>(machines->GetCurrentLoader());
    ASSERT_NE(current, nullptr);
    // Unlike a launch made directly on the slot loader, one through the MachineLoader renames the
    // active screen to the machine's id.
    EXPECT_EQ(delegate->getActiveScreenName(), "through");
    recording.seen.clear();
    machines->HandleMachineEvent(Event(R"({"event":"button_click","type":"2","origin":"hud","param":"5"})"));
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"process button_click", "button 2 hud 5 []"}));
    // The screen has to be fetched before the unload, since afterwards there is no current loader
    // to ask. It outlives that loader, and the test gives up the remaining reference itself.
    fennics::FennicBaseScreen* screen = current->GetScreen();
    machines->UnloadMachine();
    EXPECT_EQ(machines->GetCurrentLoader(), nullptr);
    EXPECT_TRUE(screen->getContentUnloaded());
    screen->release();  // never shown: no stack holds it
}

TEST_F(SlotMachineLoaderTest, AShownLaunchIsHandedToTheLoadingScreenOnce) {
    SetMachines(Row("shown", 2));
    // This loader is not in the fixture's list, so TearDown does not touch it. The test does not
    // release the screen either, because a shown screen has been handed over.
    SlotMachineLoader loader;
    // Not deferred: the loader shows the screen itself, and the catalogue asks again.
    loader.LoadMachine("shown", false, false, "lobby");
    fennics::FennicBaseScreen* screen = loader.GetScreen();
    ASSERT_NE(screen, nullptr);
    // Counted after the first showing, so it already includes any reference taken there. A second
    // hand-over would raise it.
    const int references = screen->retainCount();
    loader.ShowWebView();
    EXPECT_EQ(screen->retainCount(), references);
    loader.UnloadMachine();
    EXPECT_TRUE(screen->getContentUnloaded());
}

TEST_F(SlotMachineLoaderTest, AnUnloadTakesTheScreenDownOnce) {
    SetMachines(Row("unload", 2));
    SlotMachineLoader* loader = Launch("unload");
    fennics::FennicBaseScreen* screen = loader->GetScreen();
    loader->UnloadMachine();
    // The unload leaves its mark in three places, two on the screen and one on the casino manager.
    // The screen can still be read because it was never shown and its reference is only released
    // in TearDown.
    EXPECT_TRUE(screen->getContentUnloaded());
    EXPECT_TRUE(screen->getExited());
    EXPECT_TRUE(kestova::KSCasinoManager::GetInstance()->getIsWebGameUnloaded());
    loader->UnloadMachine();  // a second unload does nothing
    EXPECT_TRUE(screen->getContentUnloaded());
}

TEST_F(SlotMachineLoaderTest, APortraitRequestTurnsADualOrientationMachine) {
    SetMachines(Row("dual", 2, ",\"machine_enableDualOrientation\":\"1\"") + "," + Row("fixed", 2));
    // The fixed machine goes first: the dual one hides the HUD, which would spoil the check that a
    // fixed machine leaves it visible.
    const fennics::FNMachineParams& fixed = Launch("fixed", true)->GetScreen()->GetMachineParams();
    EXPECT_FALSE(fixed.orientationAware);
    EXPECT_TRUE(hud->getIsHudVisible());
    const fennics::FNMachineParams& dual = Launch("dual", true)->GetScreen()->GetMachineParams();
    EXPECT_TRUE(dual.orientationAware);
    EXPECT_TRUE(dual.autoRotate);
    EXPECT_FALSE(hud->getIsHudVisible());
    std::string kind;
    // The address was built from the catalogue's values, before the request.
    EXPECT_EQ(Arguments(dual.launchUrl, &kind).count("orientation"), 0u);
    EXPECT_EQ(Arguments(dual.launchUrl, &kind)["dualOrientation"], "true");
    // The portrait launch changed the HUD and the device's orientation, which TearDown here does
    // not restore, so both are put back by hand.
    hud->setIsHudVisible(true);
    kestova::KSGenericUtils::GetInstance()->ResetDeviceAfterPotraitGame();
}

}  // namespace
