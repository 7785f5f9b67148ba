// The product delegate's configuration getters over fixture sheets: keyed and
// list caches (later rows winning, kept once filled, retried while empty, the
// room rows topped up for an uncached room),
// copies sharing the cached objects, the shadow-card and collectible
// look-ups, the power-up reward table, the hourly-bonus row by level, the
// shared map caches, losing-streak rows and version numbers.
#include "product/LVBGameDelegate.h"

#include "bingo/data/MachineInfoVO.h"
#include "bingo/data/RewardVO.h"
#include "bingo/inventory/CustomDaubItemVO.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/StringsTextVO.h"
#include "game/user/KSUserLevelDataDelegate.h"
#include "lobby/MapVO.h"
#include "product/LoadingTipsVO.h"
#include "quests/CollectibleSetVO.h"
#include "quests/CollectibleVO.h"
#include "rewards/hourly/HourlyBonusVO.h"
#include "rewards/popups/LosingStreakBonusVO.h"
#include "store/PowerUpRewardsVO.h"
#include "support/FixedLevel.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestova::KSGameDataManager;

// A file that can't be opened raises no error here: the stream then yields nothing and the text
// comes back without rows, so the first check that can notice is the one on the parsed sheets in
// ServeFixtureSheets.
std::string FixtureText() {
    std::ifstream in(std::string(ZBR_FIXTURES_DIR) + "/gamedata/product_config_sheets.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cast gives null when the top level of the text is something other than a dictionary, such as
// an array.
engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

class LVBGameDelegateConfigTest : public zbrtest::HubTest {
protected:
    // The delegate is built after the sheets are served, but the getters read at the call and not
    // in the constructor; that is why a test may serve other sheets first and still see them used.
    void SetUp() override {
        HubTest::SetUp();
        ServeFixtureSheets();
        delegate = std::make_unique<lvb::LVBGameDelegate>();
    }
    // The managers are singletons and outlive the test. The level manager was handed the address
    // of this fixture's player, so it must let go of it before the fixture is destroyed, and the
    // served sheets must not leak into the next test.
    void TearDown() override {
        delegate.reset();
        kestova::KSLevelManager::GetInstance()->Initialize(nullptr);
        KSGameDataManager::GetInstance()->setGameData(nullptr);
        KSGameDataManager::GetInstance()->setMachineData(nullptr);
        HubTest::TearDown();
    }
    // A failed ASSERT leaves only this function, not the test that called it, so the test would
    // run on with whatever data was set before.
    static void ServeFixtureSheets() {
        engine::Dictionary* sheets = Parse(FixtureText());
        ASSERT_NE(sheets, nullptr);
        KSGameDataManager::GetInstance()->setGameData(sheets);
    }
    // Text that doesn't parse to a dictionary passes null on, which is the same call TearDown
    // makes to drop the data.
    static void ServeSheets(const std::string& json) {
        KSGameDataManager::GetInstance()->setGameData(Parse(json));
    }
    // The machine configuration's bingo machines: (identifier, collectible id) pairs.
    static void ServeMachines(const std::vector<std::pair<std::string, std::string>>& machines) {
        std::string rows;
        // The comma goes in front of each row but the first, so {A, B} becomes "A,B". A vector of
        // pairs, unlike a map, keeps the given order and lets a machine appear twice, which the
        // look-up tests depend on. Nothing is escaped, so the names must not hold quotes.
        for (const auto& machine : machines)
            rows += std::string(rows.empty() ? "" : ",") + R"({"machine_identifier":")" + machine.first +
                    R"(","collectibleID":")" + machine.second + R"("})";
        KSGameDataManager::GetInstance()->setMachineData(
            Parse(R"({"BingoMachineConfig":{"machines":[)" + rows + "]}}"));
    }
    // The manager gets a pointer to the fixture's player and not just a level, so the level is set
    // before it is handed over.
    void AtLevel(int64_t level) {
        player.level = level;
        kestova::KSLevelManager::GetInstance()->Initialize(&player);
    }

    // A new delegate for each test starts with empty caches, so the test decides which call fills
    // them first.
    std::unique_ptr<lvb::LVBGameDelegate> delegate;
    zbrtest::FixedLevel player;
};

TEST_F(LVBGameDelegateConfigTest, KeyedCachesAnswerByKeyWithTheLaterRowOfAKey) {
    lvb::CollectibleVO* anchor = delegate->GetCollectible("ha_c1");
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->analyticsID, "anchor");
    EXPECT_EQ(delegate->GetCollectible("nope"), nullptr);
    EXPECT_EQ(delegate->GetCollectible(""), nullptr);

    ASSERT_NE(delegate->GetMachineInfo("LVB_HA"), nullptr);
    EXPECT_EQ(delegate->GetMachineInfo("LVB_HA")->unlockLevel, 5);
    EXPECT_EQ(delegate->GetMachineInfo("LVB_HA")->unlockQuest, "quest_ha");
    EXPECT_EQ(delegate->GetMachineInfo("LVB_XX"), nullptr);

    // The cache keeps what it read: a later game-data update changes nothing.
    ServeSheets(R"({"collectibles":[{"id":"ha_c1","analyticsID":"changed"}],"machineInfo":[]})");
    // Comparing pointers shows that the very object handed out earlier comes back, not an equal
    // one built again.
    EXPECT_EQ(delegate->GetCollectible("ha_c1"), anchor);
    EXPECT_EQ(delegate->GetCollectible("ha_c1")->analyticsID, "anchor");
    // LVB_TL was not asked for before the sheet changed and the new sheet has no rows, so it can
    // only come from the cache: the first look-up of LVB_HA stored the whole sheet, not one row.
    EXPECT_NE(delegate->GetMachineInfo("LVB_TL"), nullptr);
}

// The first look-up fills the cache, and the one for LVB_NEW misses it, which is what makes the
// getter read the sheet again. Only rows whose key is not cached yet are added, so pointers
// already given to callers stay valid and keep their values.
TEST_F(LVBGameDelegateConfigTest, AnUncachedRoomReadsTheSheetAgainAndKeepsTheCachedRows) {
    whitelabel::MachineInfoVO* harbour = delegate->GetMachineInfo("LVB_HA");
    ASSERT_NE(harbour, nullptr);
    // LVB_HA is served again with level 9 where the cache holds 5, so an overwritten row would
    // show in the last checks.
    ServeSheets(R"({"machineInfo":[{"machineID":"LVB_HA","unlockLevel":"9"},)"
                R"({"machineID":"LVB_NEW","cardCost":"30","mapName":"lumbra"}]})");
    whitelabel::MachineInfoVO* added = delegate->GetMachineInfo("LVB_NEW");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->cardCost, 30);
    EXPECT_EQ(added->mapName, "lumbra");
    // The row already cached stays the object callers were given.
    EXPECT_EQ(delegate->GetMachineInfo("LVB_HA"), harbour);
    EXPECT_EQ(harbour->unlockLevel, 5);
    EXPECT_EQ(delegate->GetMachineInfo("LVB_XX"), nullptr);
}

// An empty result doesn't count as read. Both the keyed cache of collectibles and the list of
// loading tips go back to the sheet until they hold something.
TEST_F(LVBGameDelegateConfigTest, AnEmptyCacheReadsTheSheetAgainOnTheNextCall) {
    ServeSheets(R"({"collectibles":[],"loadingTips":[]})");
    EXPECT_EQ(delegate->GetCollectible("ha_c1"), nullptr);
    EXPECT_EQ(delegate->GetRandomLoadingTipsVO(), nullptr);
    ServeFixtureSheets();
    ASSERT_NE(delegate->GetCollectible("ha_c1"), nullptr);
    ASSERT_NE(delegate->GetRandomLoadingTipsVO(), nullptr);
    // The pick is random, so a fixed text can be expected only as long as the fixture's tips all
    // carry this one.
    EXPECT_EQ(delegate->GetRandomLoadingTipsVO()->text, "Daub fast!");
}

TEST_F(LVBGameDelegateConfigTest, RewardsAreCachedByIdAndByNameApart) {
    EXPECT_EQ(delegate->GetRewardCoin("reward_ha"), 500);
    EXPECT_EQ(delegate->GetRewardEnergy("reward_ha"), 20);
    engine::Dictionary* powerups = delegate->GetRewardPowerups("reward_ha");
    ASSERT_NE(powerups, nullptr);
    // The counts are kept as engine strings, not numbers, so a caller has to convert them.
    auto* count = dynamic_cast<engine::String*>(powerups->objectForKey("powerItem1"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "2");
    // A reward without power-ups has no dictionary.
    EXPECT_EQ(delegate->GetRewardPowerups("reward_tl"), nullptr);

    EXPECT_EQ(delegate->GetRewardCoin("nope"), 0);
    EXPECT_EQ(delegate->GetRewardEnergy("nope"), 0);
    EXPECT_EQ(delegate->GetRewardPowerups("nope"), nullptr);
    EXPECT_EQ(delegate->GetRewardVO("nope"), nullptr);
    // The failed look-ups above must leave no entry behind, as operator[] on the map would have
    // done.
    EXPECT_EQ(delegate->GetRewardSheet().count("nope"), 0u);
    EXPECT_EQ(delegate->GetRewardSheet().size(), 3u);

    std::map<std::string, whitelabel::RewardVO*> byName = delegate->GetRewardSheetWithName();
    ASSERT_EQ(byName.size(), 3u);
    // The key is checked first because operator[] inserts a null pointer for a missing key, and
    // the next line would dereference it.
    ASSERT_EQ(byName.count(""), 1u);
    EXPECT_EQ(byName[""]->id, "reward_noname");
    EXPECT_EQ(byName["HarbourPayout"]->coins, 500);
    // Two caches: the objects are not shared.
    EXPECT_NE(byName["HarbourPayout"], delegate->GetRewardVO("reward_ha"));
    EXPECT_EQ(delegate->GetRewardVO("reward_ha"), delegate->GetRewardSheet()["reward_ha"]);
}

// Both getters of a pair fill and return the same cache, so the first call settles the kind of key
// for the life of the delegate. Here the names are asked for first, and the by-id getter then
// answers with "DaubAlert" and knows no "txt_1".
TEST_F(LVBGameDelegateConfigTest, PairedGettersShareTheCacheTheFirstOneFilled) {
    std::map<std::string, kestova::StringsTextVO*> byTitle = delegate->GetStringsTextWithNameVO();
    ASSERT_EQ(byTitle.count("DaubAlert"), 1u);
    std::map<std::string, kestova::StringsTextVO*> readById = delegate->GetStringsTextVO();
    EXPECT_EQ(readById.count("DaubAlert"), 1u);
    EXPECT_EQ(readById.count("txt_1"), 0u);

    // A second delegate has a cache of its own, so the opposite order can be tried: the ids come
    // first and the names are then the missing ones.
    lvb::LVBGameDelegate other;
    EXPECT_EQ(other.GetStringsTextVO().count("txt_1"), 1u);
    EXPECT_EQ(other.GetStringsTextWithNameVO().count("DaubAlert"), 0u);

    // "customDaubs" read first decides the dauber items; "customDaub" only
    // fills a cache that is still empty.
    ASSERT_NE(delegate->GetCustomDaubItemVO("custom_daub_1"), nullptr);
    EXPECT_EQ(delegate->GetCustomDaubVO().count("old_daub_1"), 0u);
    // With nothing cached yet, the same getter reads its own sheet and finds the old dauber.
    lvb::LVBGameDelegate oldDaubs;
    EXPECT_EQ(oldDaubs.GetCustomDaubVO().count("old_daub_1"), 1u);
}

TEST_F(LVBGameDelegateConfigTest, CollectibleSetsAreAListInSheetOrder) {
    std::vector<lvb::CollectibleSetVO*> sets = delegate->GetCollectibleSet();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->title, "HA_Set");
    EXPECT_EQ(sets[1]->title, "TL_Set");
    // The look-up by title returns the list's own object, not a copy.
    EXPECT_EQ(delegate->GetCollectibleSetVO("TL_Set"), sets[1]);
    EXPECT_EQ(sets[0]->setAssetId, "HA_SetAssets");

    engine::Array* current = delegate->GetFGCollectibleArray("HA_Set");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->count(), 2u);
    engine::Array* old = delegate->GetOldCollectibleArray("HA_Set");
    ASSERT_NE(old, nullptr);
    // The count is asserted before index 0 is read, so an empty array ends the test here.
    ASSERT_EQ(old->count(), 1u);
    EXPECT_EQ(static_cast<engine::String*>(old->objectAtIndex(0))->getString(), "ha_old1");
    // An unknown title gives null and not an empty array, so callers must check before they loop.
    EXPECT_EQ(delegate->GetFGCollectibleArray("XX_Set"), nullptr);
    EXPECT_EQ(delegate->GetOldCollectibleArray("XX_Set"), nullptr);
}

// At least two rows belong to LVB_HA, SC_HA and SC_HA2. Going from room to shadow card stops at
// the first, SC_HA, while going back from SC_HA2 still finds LVB_HA. Letter case counts, so
// "lvb_ha" matches nothing.
TEST_F(LVBGameDelegateConfigTest, ShadowCardLookUpsTakeTheFirstMatchingRow) {
    EXPECT_EQ(delegate->GetMachineIDForShadowCard("LVB_HA"), "SC_HA");
    EXPECT_EQ(delegate->GetMachineIDForShadowCard("LVB_TL"), "SC_TL");
    EXPECT_EQ(delegate->GetMachineIDForShadowCard("lvb_ha"), "");
    EXPECT_EQ(delegate->GetRoomIdFromShadowId("SC_HA2"), "LVB_HA");
    EXPECT_EQ(delegate->GetRoomIdFromShadowId("SC_XX"), "");
    EXPECT_EQ(delegate->GetMachineIDFromShadowCardId("SC_TL"), "LVB_TL");
    // Uncached: a changed sheet is read again.
    ServeSheets(R"({"bingoMachinesDetails":[{"id":"SC_NEW","machine_identifier":"LVB_HA"}]})");
    EXPECT_EQ(delegate->GetMachineIDForShadowCard("LVB_HA"), "SC_NEW");
}

// The two scans settle duplicates in opposite ways. HA_Set is listed for LVB_HA and later for
// LVB_GA, and the first machine, LVB_HA, is returned. LVB_HA is listed with HA_Set and later
// HA_Set2, and the last set, HA_Set2, is returned.
TEST_F(LVBGameDelegateConfigTest, CollectibleToMachineLookUpsScanTheConfiguredMachines) {
    ServeMachines({{"LVB_TL", "TL_Set"}, {"LVB_HA", "HA_Set"}, {"LVB_HA", "HA_Set2"}, {"LVB_GA", "HA_Set"}});
    EXPECT_EQ(delegate->GetMachineIDUsingCollectibleID("HA_Set"), "LVB_HA");
    EXPECT_EQ(delegate->GetMachineIDUsingCollectibleID("XX"), "");
    EXPECT_EQ(delegate->GetAllCollectibleIDInMachine("LVB_HA"), "HA_Set2");

    engine::Array* machines = delegate->GetBingoMachineVO();
    ASSERT_NE(machines, nullptr);
    EXPECT_EQ(machines->count(), 4u);
    // Built once and kept, unlike the scans.
    ServeMachines({{"LVB_NEW", "NEW_Set"}});
    EXPECT_EQ(delegate->GetBingoMachineVO(), machines);
    EXPECT_EQ(machines->count(), 4u);
    EXPECT_EQ(delegate->GetMachineIDUsingCollectibleID("NEW_Set"), "LVB_NEW");

    // Machine data without a "BingoMachineConfig" entry is a valid state for the scans: they find
    // nothing and don't fail.
    KSGameDataManager::GetInstance()->setMachineData(Parse(R"({"OtherConfig":{}})"));
    EXPECT_EQ(delegate->GetMachineIDUsingCollectibleID("NEW_Set"), "");
    EXPECT_EQ(delegate->GetAllCollectibleIDInMachine("LVB_NEW"), "");
    // The first delegate still holds its four machines, so a new one is needed to see what is
    // built without the entry: an empty array, not null.
    lvb::LVBGameDelegate empty;
    ASSERT_NE(empty.GetBingoMachineVO(), nullptr);
    EXPECT_EQ(empty.GetBingoMachineVO()->count(), 0u);
}

TEST_F(LVBGameDelegateConfigTest, OnlyThePowerUpRewardSheetMakesAVODictionary) {
    EXPECT_EQ(delegate->CreateVODictionary("powerups"), nullptr);
    EXPECT_EQ(delegate->CreateVODictionary(""), nullptr);
    engine::Dictionary* first = delegate->CreateVODictionary("powerUpRewards");
    ASSERT_NE(first, nullptr);
    // Two ids are left after rows with the same id have been merged.
    EXPECT_EQ(first->count(), 2u);
    auto* small = dynamic_cast<kestova::PowerUpRewardsVO*>(first->objectForKey("pack_small"));
    ASSERT_NE(small, nullptr);
    // The later row of an id replaces the earlier one.
    auto* count = dynamic_cast<engine::String*>(small->getParameters()->objectForKey("count"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "2");
    // Nothing is cached here: another call builds another dictionary, so a caller can't rely on
    // getting the same objects twice.
    EXPECT_NE(delegate->CreateVODictionary("powerUpRewards"), first);
}

// The search walks the rows in sheet order, starts from the first and replaces it with each row
// whose level is reached. In the fixture's order 10, 1, 20, a player at 15 passes row 10, then row
// 1, and ends on the latter with energy 10. At 25 row 20 is the last, with energy 30. At 0 no row
// qualifies and the first, row 10 with energy 20, stays.
TEST_F(LVBGameDelegateConfigTest, TheHourlyBonusRowIsTheLastOneNotAboveThePlayersLevel) {
    const struct {
        const char* rows;  // "hourlyBonusConfig"
        int64_t level;
        int energy;
    } cases[] = {
        // Sorted levels 1, 10, 20: the row of the highest level reached; the first below all.
        {"sorted", 15, 10},
        {"sorted", 25, 20},
        {"sorted", 0, 5},
        {"sorted", 10, 10},
        // The fixture's 10, 1, 20: the last qualifying row in sheet order wins.
        {"fixture", 15, 10},
        {"fixture", 10, 10},
        {"fixture", 25, 30},
        {"fixture", 0, 20},
    };
    const std::string sorted =
        R"({"hourlyBonusConfig":[{"level":"1","energy":"5"},{"level":"10","energy":"10"},)"
        R"({"level":"20","energy":"20"}]})";
    // One delegate serves all the cases while the sheets change beneath it, so this also shows
    // that the hourly rows are not cached.
    for (const auto& c : cases) {
        if (std::string(c.rows) == "sorted")
            ServeSheets(sorted);
        else
            ServeFixtureSheets();
        AtLevel(c.level);
        lvb::HourlyBonusVO* row = delegate->GetHourlyBonusVO();
        ASSERT_NE(row, nullptr) << c.rows << " " << c.level;
        EXPECT_EQ(row->energy, c.energy) << c.rows << " level " << c.level;
    }
    ServeSheets(R"({"hourlyBonusConfig":[]})");
    EXPECT_EQ(delegate->GetHourlyBonusVO(), nullptr);
}

// There are two map caches, and the requested name only selects one: names containing "wistera"
// use the first, all others the second. Whichever name of a group finds rows first decides what
// the whole group returns.
TEST_F(LVBGameDelegateConfigTest, EveryMapNameWithoutWisteraSharesOneCache) {
    std::vector<kestova::MapVO*> lumbra = delegate->GetMapVOs("lumbraMap");
    ASSERT_EQ(lumbra.size(), 2u);
    EXPECT_EQ(lumbra[0]->iconPosition, "Pos_1");
    EXPECT_TRUE(lumbra[0]->isBundled);
    EXPECT_FALSE(lumbra[1]->isBundled);
    // Other spellings of the map's sheet get those same rows, even one with rows of its own.
    EXPECT_EQ(delegate->GetMapVOs("LumbraMap"), lumbra);
    EXPECT_EQ(delegate->GetMapVOs("lumbra"), lumbra);

    std::vector<kestova::MapVO*> wistera = delegate->GetMapVOs("wisteraMap");
    ASSERT_EQ(wistera.size(), 1u);
    EXPECT_EQ(wistera[0]->machineID, "LVB_WI");
    ServeSheets(R"({"wisteraMap":[]})");
    EXPECT_EQ(delegate->GetMapVOs("wisteraMap"), wistera);

    // A single map row is looked up in the same cache, so the pointer equals the one in the list.
    EXPECT_EQ(delegate->GetMapVO("lumbraMap", "LVB_HA"), lumbra[1]);
    EXPECT_EQ(delegate->GetMapVO("lumbraMap", "LVB_WI"), nullptr);
    EXPECT_EQ(delegate->GetMapVO("lumbraMap", ""), nullptr);

    // The letter case of "wistera" counts, and a sheet without rows is read again.
    lvb::LVBGameDelegate other;
    ServeSheets(R"({"WisteraMap":[{"machineID":""}]})");
    EXPECT_TRUE(other.GetMapVOs("wisteraMap").empty());
    ASSERT_EQ(other.GetMapVOs("WisteraMap").size(), 1u);
    // No "lumbraMap" sheet is served here. The row is found because "WisteraMap", with its capital
    // letter, was stored in the cache for the other names.
    EXPECT_NE(other.GetMapVO("lumbraMap", ""), nullptr);
    // The earlier "wisteraMap" call found no rows and left its cache empty, so this sheet is still
    // picked up.
    ServeSheets(R"({"wisteraMap":[{"machineID":"LVB_WI"}]})");
    ASSERT_EQ(other.GetMapVOs("wisteraMap").size(), 1u);
}

TEST_F(LVBGameDelegateConfigTest, LosingStreakRowsAreReadTypedAndAMissingSheetIsEmpty) {
    engine::Array* rows = KSGameDataManager::GetVOArray<zobrin::LosingStreakBonusVO>("losingStreakBonus");
    // The cast below is unchecked, so the count has to hold before the first row is taken.
    ASSERT_EQ(rows->count(), 1u);
    auto* row = static_cast<zobrin::LosingStreakBonusVO*>(rows->objectAtIndex(0));
    EXPECT_EQ(row->time, 7200);
    EXPECT_FLOAT_EQ(row->lossPercent, 0.5f);
    EXPECT_FLOAT_EQ(row->giftbox3, 0.2f);
    EXPECT_TRUE(row->isEnabled);
    EXPECT_EQ(row->bonusPickTextTitle, "Bad luck!");
    EXPECT_EQ(row->bonusPickTextPreLOC, "");

    // A sheet that doesn't exist gives an empty array instead of null, so callers can loop over it
    // without a check.
    engine::Array* missing = KSGameDataManager::GetVOArray<zobrin::LosingStreakBonusVO>("noSuchSheet");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->count(), 0u);
}

// Three parts combine as major * 10000 + minor * 100 + patch: "3.2.1" is 30000 + 200 + 1 = 30201.
// A part is not cut to two digits, so "3.2.100" is 30000 + 200 + 100 = 30300.
TEST(LVBGameDelegateVersionTest, DottedVersionsBecomeNumbers) {
    // With fewer than three parts only the leading number counts, so "3.12" is 3. A fourth part is
    // ignored, letters after a number are dropped, a leading space is skipped and a missing middle
    // part counts as 0: "1..2" is 10000 + 0 + 2.
    const struct {
        const char* text;
        int number;
    } cases[] = {{"3.2.1", 30201}, {"3.12", 3}, {"3", 3},          {"3.2.1.9", 30201},  {"3.2.100", 30300},
                 {"abc", 0},       {"", 0},     {" 7.1.0", 70100}, {"10.0.5x", 100005}, {"1..2", 10002}};
    for (const auto& c : cases)
        EXPECT_EQ(lvb::LVBGameDelegate::GetVersionFromString(c.text), c.number) << c.text;
}

}  // namespace
