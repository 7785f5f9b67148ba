// The blackjack loader: the launch of both games (parameters, builder
// arguments, screen), the side-bet pay tables, the tutorial shown once per
// player, a launch without a record, the portrait request it ignores, and the
// blackjack event table before the casino interface (statistics, blackjack
// counts, split-hand and per-hand XP with one piggy-bank animation per deal).
#include "casino/loaders/BlackjackMachineLoader.h"

#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "platform/KSGenericUtils.h"
#include "support/AnalyticsTestKit.h"
#include "support/MachineLoaderTestKit.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using whitelabel::BlackjackMachineLoader;

// Counts the animations the loader plays itself.
class CountingBlackjackLoader : public BlackjackMachineLoader {
public:
    // Running count. The event table sets it back to zero before each row, so a row's expected
    // number is for its own event alone.
    int piggyBanks = 0;

protected:
    // Counts the call and then hands it to the real loader, so the tests still run the whole
    // animation path instead of a stub.
    void PlayPiggyBank() override {
        ++piggyBanks;
        BlackjackMachineLoader::PlayPiggyBank();
    }
};

// Common ground for the tests: a player with zeroed blackjack statistics, no tutorials seen and
// exactly 1000 coins, plus the bet and side-bet sheets that the catalogue rows name. Each test
// adds its own catalogue rows with SetTables and then launches through Launch.
class BlackjackMachineLoaderTest : public zbrtest::MachineLoaderTest {
protected:
    void SetUp() override {
        // The base set-up goes first, because the lines below already work on the player record.
        MachineLoaderTest::SetUp();
        // The statistics start as the text "0" and the deals, last-played details and tutorials
        // start empty, so each value a test reads later was put there by a launch or an event.
        record->SetUserDataVariables(Parse(R"({"blackjackStats": {"first_played": "0", "highest_win": "0",
                                                   "number_of_blackjacks": "0", "blackjackroom_deals": {}},
                                               "lastPlayedMachineDetails": {}, "blackjackTutorialsShown": []})"));
        // Adds the difference rather than a fixed amount, so the balance ends at 1000 whatever it
        // was before. The launch address is later expected to carry "1000" coins.
        record->AddCoins(1000 - record->GetPrimaryCurrency());
        // The two bet sheets differ just in chipValue: all "0" in firstBets, and 250, 500 and 900
        // in chipBets. Their third row asks for level 20, and the tests expect maxima of 200 and
        // 500 from the second row. The side-bet sheet mixes in a plain string as a member and
        // another as a row, and names one pay sheet that does not exist.
        SetGameData(R"({
            "firstBets": [
                {"id": "1", "betValues": "100", "levels": "1", "chipValue": "0", "chips": "5", "defaultBetPercentage": "0.1"},
                {"id": "2", "betValues": "200", "levels": "1", "chipValue": "0", "chips": "25", "defaultBetPercentage": "0.1"},
                {"id": "3", "betValues": "1000", "levels": "20", "chipValue": "0", "chips": "100", "defaultBetPercentage": "0.1"}],
            "chipBets": [
                {"id": "1", "betValues": "100", "levels": "1", "chipValue": "250", "chips": "5", "defaultBetPercentage": "0.1"},
                {"id": "2", "betValues": "200", "levels": "1", "chipValue": "500", "chips": "25", "defaultBetPercentage": "0.1"},
                {"id": "3", "betValues": "1000", "levels": "20", "chipValue": "900", "chips": "100", "defaultBetPercentage": "0.1"}],
            "sideBets": [
                {"perfectPairs": {"title": "Perfect Pairs", "pays": "pairPays"},
                 "topThree": {"title": "Top 3", "pays": "noSuchSheet"},
                 "note": "not a side bet"},
                "not a row",
                {"luckyLadies": {"title": "Lucky Ladies", "pays": ["kept", "as", "it", "is"]}}],
            "pairPays": [{"hand": "mixed", "pays": "6"}, {"hand": "perfect", "pays": "25"}]})");
        SetGameConfig(R"({"HtmlBaseUrl": "https://games.test/"})");
    }
    void TearDown() override {
        // The screens are collected while their loaders still exist. The loaders themselves are
        // destroyed last, after the base class has finished its own tear-down.
        for (auto& loader : loaders) Keep(loader->GetScreen());
        MachineLoaderTest::TearDown();
        loaders.clear();
    }
    // One catalogue record as JSON text. The id and sheet go in unescaped, so they must not hold
    // quotes or backslashes. Text in extra lands just before the closing brace and so must begin
    // with a comma, as in ,"machine_enableTutorial":"1".
    static std::string Row(const std::string& id, const std::string& sheet, const std::string& extra = "") {
        return "{\"machine_identifier\":\"" + id + "\",\"machine_name\":\"" + id +
               "_name\",\"machine_type\":\"4\",\"machine_jsGameType\":\"2\",\"machine_betSheetName\":\"" +
               sheet +
               "\",\"machine_sideBets\":\"sideBets\",\"machine_assetFolder\":\"bj_assets\","
               "\"machine_loadingBgUrl\":\"bj_bg.jpg\",\"machine_loadingScreenFolder\":\"\","
               "\"machine_deckCount\":\"6\",\"machine_numPlayers\":\"3\",\"machine_splitMode\":\"2\","
               "\"machine_autoStandOn21\":\"1\",\"machine_conditionlessDoubleDown\":\"0\","
               "\"machine_drawOneCardAfterAcesSplit\":\"1\",\"machine_deckShufflePercent\":\"0.75\","
               "\"machine_tutorialReward\":\"5000\",\"machine_enableChipScroll\":\"1\"" +
               extra + "}";
    }
    // Takes one or more Row results joined by commas; the array brackets are added here.
    static void SetTables(const std::string& rows) {
        SetMachineConfig("{\"BlackjackMachineConfig\":[" + rows + "]}");
    }
    // A deferred launch: the screen is made but not handed to the loading screen.
    CountingBlackjackLoader* Launch(const std::string& id, bool portrait = false) {
        // The fixture owns each loader through a pointer, so growth of the vector moves the
        // pointers and not the loaders. What Launch returns therefore stays valid through later
        // launches, until TearDown clears the vector.
        loaders.push_back(std::make_unique<CountingBlackjackLoader>());
        // Each launch overwrites the answer, so it must be checked before the next one.
        answer = loaders.back()->LoadMachine(id, true, portrait, "lobby_icon");
        return loaders.back().get();
    }
    engine::Array* Tutored() const { return record->GetBlackjackTutorialsShown(); }

    std::vector<std::unique_ptr<CountingBlackjackLoader>> loaders;
    std::string answer;
};

// The side bets of all rows are merged into one dictionary, and a "pays" that names a sheet is
// replaced by that sheet's rows. "pairPays" becomes its two rows, "noSuchSheet" becomes an empty
// list, and a "pays" that is already a list passes through unchanged. The string member "note" and
// the string row leave no trace in the result.
TEST_F(BlackjackMachineLoaderTest, TheSideBetPayTablesCarryTheRowsOfTheirPaySheets) {
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(BlackjackMachineLoader::SideBetPayTables("sideBets")),
              R"({"perfectPairs":{"pays":[{"hand":"mixed","pays":"6"},{"hand":"perfect","pays":"25"}],)"
              R"("title":"Perfect Pairs"},"topThree":{"pays":[],"title":"Top 3"},)"
              R"("luckyLadies":{"pays":["kept","as","it","is"],"title":"Lucky Ladies"}})");
    // The sheet's own rows are left as they were.
    auto* rows = kestova::KSGameDataManager::GetInstance()->getSheetData("sideBets");
    auto* first = dynamic_cast<engine::Dictionary*>(rows->objectAtIndex(0));
    auto* pairs = dynamic_cast<engine::Dictionary*>(first->objectForKey("perfectPairs"));
    // The cast succeeds just while "pays" is still the name "pairPays". Had the rows been filled
    // into the sheet itself, this would be an array and the cast would give null.
    EXPECT_NE(dynamic_cast<engine::String*>(pairs->objectForKey("pays")), nullptr);
    // A sheet name that finds nothing must still give a dictionary, since the result is
    // dereferenced without a null check.
    for (const char* sheet : {"", "noSuchSheet"})
        EXPECT_EQ(BlackjackMachineLoader::SideBetPayTables(sheet)->count(), 0u) << sheet;
}

// The bet sheet decides which game starts. The chip values of firstBets are all 0, so the maximum
// chip is 0 and the kind is BLACKJACK; chipBets gives 500 and so BLACKJACK_V2. Everything else in
// the two launches is expected to follow the same pattern.
TEST_F(BlackjackMachineLoaderTest, ATableWithoutAMaximumChipLaunchesTheFirstGameAndAnyOtherTheSecond) {
    SetTables(Row("first", "firstBets") + "," + Row("second", "chipBets"));
    // Switched off before the launches, which read it: volumeOn must come out false although
    // effects and voice stay on, and the address must show music alone as "0".
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "AudioMusic");
    const struct {
        const char* id;
        const char* kind;
        int64_t maxChip;
    } cases[] = {{"first", "BLACKJACK", 0}, {"second", "BLACKJACK_V2", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CountingBlackjackLoader* loader = Launch(c.id);
        EXPECT_EQ(answer, c.id);
        fennics::FennicBaseScreen* screen = loader->GetScreen();
        // Stops the test here, because the parameters below are a reference into the screen.
        ASSERT_NE(screen, nullptr);
        const fennics::FNMachineParams& params = screen->GetMachineParams();
        EXPECT_EQ(params.machineId, c.id);
        EXPECT_EQ(params.machineType, 4);
        EXPECT_EQ(params.webGameType, 2);
        EXPECT_EQ(params.machineName, std::string(c.id) + "_name");
        EXPECT_EQ(params.casinoName, "lorvane");
        EXPECT_EQ(params.defaultBet, 100);
        ASSERT_NE(params.betList, nullptr);
        EXPECT_EQ(params.betList->count(), 3u);
        // Sound needs both switches on.
        EXPECT_FALSE(params.volumeOn);
        EXPECT_FALSE(params.cheat);
        EXPECT_EQ(params.viewOption, 0);
        EXPECT_FALSE(params.autoRotate);
        EXPECT_EQ(screen->GetGameFolder(), c.id);
        EXPECT_EQ(screen->GetEnvironment(), 1);
        EXPECT_EQ(screen->GetGameType(), fennics::kGameTypeSlot);
        EXPECT_EQ(screen->GetHudHeight(), 0);
        EXPECT_EQ(delegate->getActiveMachine()->machine_identifier, c.id);
        EXPECT_EQ(delegate->getCurrentMachineType(), whitelabel::kMachineTypeBlackjack);
        // 200 and not 1000: the row for level 20 is part of the bet list of three but does not
        // raise the maximum for this player.
        EXPECT_EQ(delegate->getPreviousMaxBet(), 200);
        EXPECT_EQ(delegate->getPreviousChipBet(), c.maxChip);
        // The common part of the builder's address.
        zbrtest::LaunchAddress address = zbrtest::ReadLaunchAddress(params.launchUrl);
        const std::string name = std::string(c.id) + "_name";
        // Compares the tail alone. For "first" the last ten characters must be "first_name"; what
        // stands before them is left open.
        EXPECT_EQ(address.head.substr(address.head.size() - name.size()), name);
        EXPECT_EQ(address.values["machineType"], c.kind);
        EXPECT_EQ(address.values["coins"], "1000");
        EXPECT_EQ(address.values["hudHeight"], "0");
        EXPECT_EQ(address.values["layout"], "iPhone4");
        // The loading folder goes as the catalogue has it, without a default.
        EXPECT_EQ(address.values["loadingAssetFolder"], "");
        EXPECT_EQ(address.values["casino"], "Lorvane Casino");
        // Asks for the key with count, because indexing would insert it and could not tell a
        // missing key from an empty value.
        EXPECT_EQ(address.values.count("dualOrientation"), 0u);
        // The whole map is compared, so an additional switch would fail as well as a wrong one.
        EXPECT_EQ(address.volume,
                  (std::map<std::string, std::string>{{"effect", "1"}, {"music", "0"}, {"vo", "1"}}));
    }
}

// The values are compared as text, whatever type they have in the machine data.
struct DataCase {
    const char* id;
    std::vector<std::pair<const char*, const char*>> members;
};

// The two games name the same limits differently: the first has defaultBet and maxBetAmount, the
// second defaultPlayerBet and maxPlayerBet, with the chip fields on top. betStructure joins the
// betValues of all three rows, the level 20 one included, and chipSet joins their chips column
// into "5,25,100".
TEST_F(BlackjackMachineLoaderTest, EachGamesMachineDataCarriesTheTablesBetsRulesAndSideBets) {
    SetTables(Row("data_first", "firstBets") + "," + Row("data_second", "chipBets"));
    const DataCase cases[] = {
        {"data_first",
         {{"machineLoadingBG", "bj_bg.jpg"},
          {"bottomHUDFolder", "bj_assets"},
          {"casinoFolder", "bj_assets"},
          {"machineAnalyticsID", "data_first"},
          {"betStructure", "100,200,1000"},
          {"defaultBet", "100"},
          {"maxBetAmount", "200"},
          {"deckCount", "6"},
          {"numPlayers", "3"},
          {"splitMode", "2"},
          {"autoStandOn21", "1"},
          {"conditionlessDoubleDown", "0"},
          {"drawOneCardAfterAcesSplit", "1"},
          {"tutorialReward", "5000"},
          {"cheat", "0"}}},
        {"data_second",
         {{"machineAnalyticsID", "data_second"},
          {"cheat", "0"},
          {"defaultPlayerBet", "100"},
          {"maxPlayerBet", "200"},
          {"maxChipUnlocked", "500"},
          {"enableChipScroll", "1"},
          {"deckCount", "6"},
          {"splitMode", "2"},
          {"autoStandOn21", "1"},
          {"isTutorial", "0"},
          {"chipSet", "5,25,100"}}},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Done before each launch, so that the second table is not checked against data left by
        // the first.
        zbrtest::ForgetMachineData();
        engine::Dictionary* data =
            zbrtest::LaunchMachineDataDictionary(Launch(c.id)->GetScreen()->GetMachineParams().launchUrl);
        ASSERT_NE(data, nullptr);
        for (const auto& member : c.members)
            EXPECT_EQ(zbrtest::TextOf(data, member.first), member.second) << member.first;
        // A match at position 0 means the text starts with "0.75". Trailing digits such as
        // "0.750000" are accepted, as the number's formatting is not the point.
        EXPECT_EQ(zbrtest::TextOf(data, "deckShufflePercent").rfind("0.75", 0), 0u);
        // The side bets must arrive already resolved: the catalogue names the sheet "sideBets",
        // and "perfectPairs" must hold the two rows of "pairPays" rather than that name.
        auto* sideBets = dynamic_cast<engine::Dictionary*>(data->objectForKey("sideBetPayTable"));
        ASSERT_NE(sideBets, nullptr);
        auto* pairs = dynamic_cast<engine::Dictionary*>(sideBets->objectForKey("perfectPairs"));
        ASSERT_NE(pairs, nullptr);
        auto* pays = dynamic_cast<engine::Array*>(pairs->objectForKey("pays"));
        ASSERT_NE(pays, nullptr);
        EXPECT_EQ(pays->count(), 2u);
    }
}

// What has been shown is kept in the player record, not in the loader. Each launch here uses a new
// loader, yet the second launch of "tutored" has its tutorial off.
TEST_F(BlackjackMachineLoaderTest, ATablesTutorialIsShownOnItsFirstLaunchOnly) {
    SetTables(Row("tutored", "firstBets", ",\"machine_enableTutorial\":\"1\"") + "," +
              Row("plain", "firstBets", ",\"machine_enableTutorial\":\"0\""));
    {
        // The capture lives in its own block around the first launch, and the log lines stand in
        // for the order of the two saves.
        engine::hosttest::LogCapture log;
        EXPECT_TRUE(Launch("tutored")->GetTutorialOn());
        // Saved at once, offsets first: the full save then leaves their amounts out.
        const auto lines = log.lines();
        auto modified = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("[KSUserDataManager] SaveModifiedUserData") != std::string::npos;
        });
        auto offsets = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("[KSUserDataManager] SaveOffsetUserData") != std::string::npos;
        });
        // Both lines must be found before their positions are compared; an end iterator would make
        // the comparison say nothing about order. Both iterators come from the one local list, as
        // the comparison requires.
        ASSERT_NE(modified, lines.end());
        ASSERT_NE(offsets, lines.end());
        EXPECT_LT(offsets, modified);
    }
    ASSERT_EQ(Tutored()->count(), 1u);
    EXPECT_EQ(dynamic_cast<engine::String*>(Tutored()->objectAtIndex(0))->getString(), "tutored");
    EXPECT_TRUE(loaders.back()->IsBlackjackTutorialShown("tutored"));
    EXPECT_FALSE(loaders.back()->IsBlackjackTutorialShown("plain"));

    EXPECT_FALSE(Launch("tutored")->GetTutorialOn());
    // A table with the tutorial switched off shows none even on its first launch, and it is not
    // entered in the list, which stays at one.
    EXPECT_FALSE(Launch("plain")->GetTutorialOn());
    EXPECT_EQ(Tutored()->count(), 1u);
}

// Each launch asks for the opposite of what its record says. "dual" is asked for in portrait and
// stays landscape with the HUD visible; "upright" is asked for in landscape and comes up in
// portrait with the HUD hidden.
TEST_F(BlackjackMachineLoaderTest, ATableRunsInItsCatalogueOrientationWhateverTheRequest) {
    SetTables(Row("dual", "firstBets", ",\"machine_enableDualOrientation\":\"1\"") + "," +
              Row("upright", "firstBets", ",\"machine_isPortraitGame\":\"1\""));
    const fennics::FNMachineParams& dual = Launch("dual", true)->GetScreen()->GetMachineParams();
    EXPECT_FALSE(dual.orientationAware);
    EXPECT_FALSE(dual.autoRotate);
    // Read before the next launch, which hides the same shared HUD.
    EXPECT_TRUE(hud->getIsHudVisible());
    const fennics::FNMachineParams& upright = Launch("upright", false)->GetScreen()->GetMachineParams();
    EXPECT_TRUE(upright.orientationAware);
    EXPECT_FALSE(hud->getIsHudVisible());
    // The portrait launch changed the shared HUD and the device state, so both are put back before
    // the fixture is torn down.
    hud->setIsHudVisible(true);
    kestova::KSGenericUtils::GetInstance()->ResetDeviceAfterPotraitGame();
}

TEST_F(BlackjackMachineLoaderTest, ALaunchWhoseIdHasNoRecordEndsWithoutAScreen) {
    // Old reports are dropped first, so that the one looked for comes from this launch.
    zbrtest::ClearErrorReports();
    ExpectUnknownMachineReported(Launch("nowhere"), answer);
}

// The two statistics are running totals over the whole table, while the seen list and the
// animation count belong to the single row.
struct EventCase {
    const char* label;
    const char* event;
    std::vector<std::string> seen;  // by the casino interface, in order
    int loaderAnimations;           // piggy-bank animations the loader plays itself
    const char* blackjacks;         // "number_of_blackjacks" afterwards
    const char* deals;              // the table's count in "blackjackroom_deals" afterwards
};

// The order of the rows matters, because the statistics are not reset between them. Each
// machine_result adds one deal even when its hands cannot be read, which takes the count from 1 to
// 5, while the blackjacks stay at 2 after the first row. The casino interface still gets each
// event, as the last entry of its row.
TEST_F(BlackjackMachineLoaderTest, TheBlackjackEventsDoTheirShareBeforeTheCasinoInterface) {
    SetTables(Row("dealt", "firstBets"));
    CountingBlackjackLoader* loader = Launch("dealt");
    // Taken once and read after each event, so the loader has to update this dictionary in place
    // rather than swap in another.
    engine::Dictionary* stats = record->GetBlackjackStats();
    // Blackjacks are reported once per result with their total, and not at all when there are
    // none. For bets, a zero hand earns no XP, and XP for a hand before the last is quiet. With
    // [100,50] the XP of 50 brings the animation; with [100,0] the last hand earns nothing, so the
    // loader plays it itself. An empty list plays none.
    const EventCase cases[] = {
        {"three hands, two blackjacks",
         R"({"event":"machine_result","param":{"_gameResult":[{"_blackjack":true,"_totalBetAmount":"100"},
             {"_blackjack":false},{"_blackjack":true}]}})",
         {"machine BLACKJACK_HAND_WIN_COUNT 2 0", "process machine_result"},
         0,
         "2",
         "1"},
        {"no blackjack",
         R"({"event":"machine_result","param":{"_gameResult":[{"_blackjack":false},{}]}})",
         {"process machine_result"},
         0,
         "2",
         "2"},
        {"a result that is not a dictionary",
         R"({"event":"machine_result","param":"lost"})",
         {"process machine_result"},
         0,
         "2",
         "3"},
        {"hands that are not a list",
         R"({"event":"machine_result","param":{"_gameResult":{"_blackjack":true}}})",
         {"process machine_result"},
         0,
         "2",
         "4"},
        {"hands that are not dictionaries",
         R"({"event":"machine_result","param":{"_gameResult":[true,"_blackjack",[{"_blackjack":true}]]}})",
         {"process machine_result"},
         0,
         "2",
         "5"},
        {"split hands",
         R"({"event":"analytics_primary_sink","origin":"split_hands","value":"300"})",
         {"xp 300", "process analytics_primary_sink"},
         0,
         "2",
         "5"},
        {"an origin that only contains split_hands",
         R"({"event":"analytics_primary_sink","origin":"split_hands_again","value":"300"})",
         {"process analytics_primary_sink"},
         0,
         "2",
         "5"},
        {"bets 100 and 50: the last XP plays the animation",
         R"({"event":"machine_event","name":"KS_BLACKJACK_BET_PER_HAND","param1":[100,50]})",
         {"xp 100 quiet", "xp 50", "process machine_event"},
         0,
         "2",
         "5"},
        {"bets 100 and 0: the loader plays it",
         R"({"event":"machine_event","name":"KS_BLACKJACK_BET_PER_HAND","param1":[100,0]})",
         {"xp 100 quiet", "process machine_event"},
         1,
         "2",
         "5"},
        {"bets 0 and 0",
         R"({"event":"machine_event","name":"KS_BLACKJACK_BET_PER_HAND","param1":[0,0]})",
         {"process machine_event"},
         1,
         "2",
         "5"},
        {"no bets",
         R"({"event":"machine_event","name":"KS_BLACKJACK_BET_PER_HAND","param1":[]})",
         {"process machine_event"},
         0,
         "2",
         "5"},
        {"bets that are not a list",
         R"({"event":"machine_event","name":"KS_BLACKJACK_BET_PER_HAND","param1":"100"})",
         {"process machine_event"},
         0,
         "2",
         "5"},
        {"another machine event",
         R"({"event":"machine_event","name":"KS_SOMETHING_ELSE","param1":[100]})",
         {"process machine_event"},
         0,
         "2",
         "5"},
        {"an event of no row",
         R"({"event":"bet_changed","bet":"200"})",
         {"process bet_changed"},
         0,
         "2",
         "5"},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        recording.seen.clear();
        loader->piggyBanks = 0;
        loader->HandleMachineEvent(Event(c.event));
        // Equality of the lists checks the order too, and that nothing beyond the expected calls
        // was made.
        EXPECT_EQ(recording.seen, c.seen);
        EXPECT_EQ(loader->piggyBanks, c.loaderAnimations);
        EXPECT_FALSE(whitelabel::WLUtility::GetInstance()->getIsBlackJackMachine());
        EXPECT_EQ(Stat(stats, "number_of_blackjacks"), c.blackjacks);
        // Looked up again for each row, so the check follows whichever dictionary the statistics
        // hold at that moment.
        auto* deals = dynamic_cast<engine::Dictionary*>(stats->objectForKey("blackjackroom_deals"));
        EXPECT_EQ(Stat(deals, "dealt"), c.deals);
    }
    // The field was seeded with "0", so a large number shows that it was written. A lower bound is
    // enough, as the exact value depends on when the test runs.
    EXPECT_GT(std::atoll(Stat(stats, "first_played").c_str()), 1700000000);
    engine::Dictionary* last = record->GetLastPlayedMachineDetails();
    EXPECT_EQ(Stat(last, "blackjack"), "dealt");
    EXPECT_EQ(Stat(last, "lastPlayed"), "dealt");
}

// The highest win is a maximum and not the latest win: 700, then 300, then 900 leave 700, 700 and
// 900. Tracking does not depend on a new record, so all three wins are counted.
TEST_F(BlackjackMachineLoaderTest, AWinKeepsTheHighestWinAndIsTracked) {
    SetTables(Row("won", "firstBets"));
    CountingBlackjackLoader* loader = Launch("won");
    engine::Dictionary* stats = record->GetBlackjackStats();
    // Cleared after the launch, so that the count below covers the three wins alone.
    zbrtest::ClearAnalyticsRecords();
    const struct {
        int64_t leaderboardWin;
        const char* highest;
    } wins[] = {{700, "700"}, {300, "700"}, {900, "900"}};
    for (const auto& win : wins) {
        recording.seen.clear();
        // The amount is taken from the shared machine loader and not from the event, whose value
        // of "5" never shows up in the statistics. It must therefore be set before the event is
        // handled.
        whitelabel::MachineLoader::getInstance()->setLeaderboardWinAmount(win.leaderboardWin);
        loader->HandleMachineEvent(
            Event(R"({"event":"analytics_primary_source","param":"double_down","value":"5"})"));
        EXPECT_EQ(Stat(stats, "highest_win"), win.highest);
        EXPECT_EQ(recording.seen, std::vector<std::string>{"process analytics_primary_source"});
    }
    const auto names = zbrtest::AnalyticsEventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "blackjack_game_action|blackjack_win|"), 3)
        << names.size();
    const auto tracked = zbrtest::AnalyticsRecordsNamed("blackjack_win");
    ASSERT_FALSE(tracked.empty());
    // Searches all members for the event's param, so the test does not depend on which field
    // carries it.
    bool carriesTheParam = false;
    for (const std::string& member : tracked[0].getMemberNames())
        if (tracked[0][member].asString() == "double_down") carriesTheParam = true;
    EXPECT_TRUE(carriesTheParam);
}

// The other tests drive the blackjack loader directly. Here the shared machine loader has to pick
// it by category, pass events on to it and let go of it on unload.
TEST_F(BlackjackMachineLoaderTest, TheMachineLoaderLaunchesBlackjackThroughTheBlackjackLoader) {
    SetTables(Row("through", "firstBets"));
    whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
    machines->LoadMachine(kestova::KSMachineCategoryBlackjack, "through", true, false, "lobby");
    auto* current = dynamic_cast<BlackjackMachineLoader*>(machines->GetCurrentLoader());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(delegate->getActiveScreenName(), "through");
    recording.seen.clear();
    machines->HandleMachineEvent(
        Event(R"({"event":"analytics_primary_sink","origin":"split_hands","value":"40"})"));
    EXPECT_EQ(recording.seen, (std::vector<std::string>{"xp 40", "process analytics_primary_sink"}));
    // Fetched before the unload, after which there is no current loader to ask. The screen itself
    // outlives the unload, so its state can still be read.
    fennics::FennicBaseScreen* screen = current->GetScreen();
    machines->UnloadMachine();
    EXPECT_EQ(machines->GetCurrentLoader(), nullptr);
    EXPECT_TRUE(screen->getContentUnloaded());
    screen->release();  // never shown: no stack holds it
}

}  // namespace
