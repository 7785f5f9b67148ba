// The casino utility's bet lists, default, maximum and chip values from
// small game-data sheets, the machine unlock words, the bet-level status and
// the countdown text, and the texture count of a layout.
#include "casino/bets/WLUtility.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "sales/KSSalesManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using whitelabel::WLUtility;

// Unboxes a bet list for comparison. The array must not be null, and its elements must be boxed as
// long long: the cast is unchecked, so a list boxed as int, like the chips list further down,
// cannot go through here.
std::vector<long long> Values(engine::Array* array) {
    std::vector<long long> values;
    for (engine::Object* object : *array)
        values.push_back(static_cast<zobrin::BoxedNumber<long long>*>(object)->getValue());
    return values;
}

// The utility is a singleton whose current bet list and pay multiplier survive from call to call.
// Both are reset before and after every test so that no test sees another's values.
class WLUtilityTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        // Each bet row applies from its "levels" value on and holds one column per machine. The m1
        // column repeats 100 at the start and comes back to 100 after 1000, and m2 repeats 30,
        // which exercises the removal of duplicates.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(R"({
              "machineBetValues":[
                {"levels":0,"defaultBetPercent":0.05,"m1":"100","m2":"10"},
                {"levels":1,"defaultBetPercent":0.05,"m1":"100","m2":"20"},
                {"levels":5,"defaultBetPercent":0.05,"m1":"400","m2":"30"},
                {"levels":9,"defaultBetPercent":0.05,"m1":"1000","m2":"30"},
                {"levels":9,"defaultBetPercent":0.05,"m1":"100","m2":"40"}],
              "kenoBets":[{"levels":0,"k":"5"},{"levels":1,"k":"10"},{"levels":3,"k":"20"}],
              "bjBets":[
                {"betValues":"50","levels":1,"chipValue":"100","chips":"5","defaultBetPercentage":0.1},
                {"betValues":"200","levels":1,"chipValue":"500","chips":"25","defaultBetPercentage":0.1},
                {"betValues":"800","levels":10,"chipValue":"2000","chips":"100","defaultBetPercentage":0.1}],
              "emptyBets":[]})")));
        utility = WLUtility::GetInstance();
        utility->setCurrentMachineBetList(nullptr);
        utility->setPayMultiplier(1);
    }
    void TearDown() override {
        utility->setCurrentMachineBetList(nullptr);
        utility->setPayMultiplier(1);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        CasinoTest::TearDown();
    }
    WLUtility* utility = nullptr;
};

// Only equal neighbours are merged. At level 9, m1 reads 100, 100, 400, 1000, 100 and becomes 100,
// 400, 1000, 100: the last 100 stays because it follows a different value. At level 1 just the
// first two rows count, giving a single 100. A machine without a column gets a list holding one 0,
// not an empty list.
TEST_F(WLUtilityTest, SlotAndKenoBetListsDropRepeatedNeighboursUpToTheLevel) {
    const struct {
        const char* machine;
        int64_t level;
        std::vector<long long> slots;
    } cases[] = {{"m1", 9, {100, 400, 1000, 100}},
                 {"m1", 0, {100}},
                 {"m1", 1, {100}},
                 {"m2", 5, {10, 20, 30}},
                 {"none", 9, {0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(Values(utility->GetSlotBetStructure(c.machine, c.level, 0)), c.slots)
            << c.machine << c.level;
        // Besides returning the list, the call stores it as the current one, which the bet-level
        // status later works from.
        EXPECT_EQ(Values(utility->getCurrentMachineBetList()), c.slots);
    }
    EXPECT_EQ(utility->getPayMultiplier(), 1);  // a multiplier of 0 leaves it
    utility->GetSlotBetStructure("m1", 9, 5);
    EXPECT_EQ(utility->getPayMultiplier(), 5);
    // The full list takes no level: m2 reads 10, 20, 30, 30, 40 and keeps the final 40 that level
    // 5 left out above.
    EXPECT_EQ(Values(utility->GetFullSlotBetStructure("m2")), (std::vector<long long>{10, 20, 30, 40}));

    EXPECT_EQ(Values(utility->GetKenoBetStructure("k", 0)), std::vector<long long>{5});
    EXPECT_EQ(Values(utility->GetKenoBetStructure("k", 3)), (std::vector<long long>{5, 10, 20}));
    // The 5 set by the slot list does not survive the calls in between; the multiplier is back to
    // 1.
    EXPECT_EQ(utility->getPayMultiplier(), 1);
    EXPECT_EQ(Values(utility->GetKenoFullBetStructure("k")), (std::vector<long long>{5, 10, 20}));
}

// The limit is the balance times defaultBetPercent. With 10000 coins it is 500, so m1 reaches 400
// before the 1000 that costs too much; the cheaper 100 after it is not chosen. At multiplier 5 the
// 400 costs 2000, while 100 costs exactly 500 and still fits. With 100 coins the limit is 5,
// nothing fits, and the first row's 100 is the answer.
TEST_F(WLUtilityTest, TheDefaultSlotBetIsTheLastAffordableRow) {
    const struct {
        const char* machine;
        int64_t balance;
        int multiplier;
        int64_t expected;
    } cases[] = {{"m1", 10000, 1, 400}, {"m1", 10000, 5, 100}, {"m1", 100, 1, 100},
                 {"", 10000, 1, 0},     {"m1", 10000, 0, 100}, {"m1", 10000, -1, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(utility->GetDefaultBet(c.machine, c.balance, c.multiplier), c.expected)
            << c.machine << " " << c.balance << " x" << c.multiplier;
        // Set even to 0 or below, unlike the bet list's multiplier.
        if (*c.machine) {
            EXPECT_EQ(utility->getPayMultiplier(), c.multiplier);
        }
    }
}

TEST_F(WLUtilityTest, BlackjackBetsFollowTheLevelAndTheBalance) {
    // Adding the difference brings the balance to exactly 1000, whatever the fixture's record
    // started with.
    record->AddCoins(1000 - record->GetPrimaryCurrency());
    // The level manager has no levels here: the current level reads 0, so set one up.
    kestova::KSCasinoManager::GetInstance()->SetCurrentLevel(1);
    // The level is read back instead of assumed, and the expectations below branch on what the
    // manager actually reports.
    const int64_t level = kestova::KSCasinoManager::GetInstance()->GetCurrentLevel();
    // The returned list holds all three bets whatever the level. The list stored as current is the
    // one cut down to the player's level, so the two must not be confused.
    EXPECT_EQ(Values(utility->GetBlackjackBetstructure("bjBets")), (std::vector<long long>{50, 200, 800}));
    EXPECT_EQ(utility->getPayMultiplier(), 1);
    if (level >= 1) {
        // The 50 and 200 rows open at level 1; the 800 row needs level 10 and is left out.
        EXPECT_EQ(Values(utility->getCurrentMachineBetList()), (std::vector<long long>{50, 200}));
        EXPECT_EQ(utility->GetMaxBetValueForBlackjack("bjBets"), 200);
        // The largest chip comes from the same open rows: 500 at level 1, not the 2000 of the
        // level 10 row.
        EXPECT_EQ(utility->GetMaxChipValueForBlackjack("bjBets"), 500);
    } else {
        EXPECT_TRUE(Values(utility->getCurrentMachineBetList()).empty());
        EXPECT_EQ(utility->GetMaxBetValueForBlackjack("bjBets"), 0);
        // With no row open the largest chip falls back to 1000, the same answer as for a sheet
        // that does not exist, while the largest bet falls to 0.
        EXPECT_EQ(utility->GetMaxChipValueForBlackjack("bjBets"), 1000);
    }
    engine::Array* chips = utility->GetChipsValueForBlackjack("bjBets");
    // Stops the test on a short list, since the next line reads index 2.
    ASSERT_EQ(chips->count(), 3u);
    // Chips are boxed as int, unlike the bets, so the cast differs from the one in Values.
    EXPECT_EQ(static_cast<zobrin::BoxedNumber<int>*>(chips->objectAtIndex(2))->getValue(), 100);

    EXPECT_EQ(utility->GetBlackjackDefaultBet("emptyBets"), 0);
    EXPECT_EQ(utility->GetBlackjackDefaultBet("missing"), 0);
    EXPECT_EQ(utility->GetMaxChipValueForBlackjack("missing"), 1000);
}

// A machine's word is its number divided by 32 and its bit is the remainder. Machine 33 is bit 1
// of word 1, value 2; machine 31 is bit 31 of word 0, value 2147483648.
TEST_F(WLUtilityTest, UnlockWordsHoldOneBitPerMachineInGroupsOf32) {
    // The event gives the record a lock table. It is then emptied in place, so the test starts
    // with the table present but without any words.
    record->SetUserDataVariables(Event(R"({"slotMachinesLockStatus":{"9":"0"}})"));
    engine::Dictionary* words = record->GetSlotMachineLockData();
    ASSERT_NE(words, nullptr);
    words->removeAllObjects();
    EXPECT_FALSE(utility->GetMachineUnlockForMachine(33));
    ASSERT_NE(words->objectForKey("1"), nullptr);  // a 0 word is left under the group's key
    utility->SetMachineUnlockForMachine(33);
    utility->SetMachineUnlockForMachine(31);
    EXPECT_TRUE(utility->GetMachineUnlockForMachine(33));
    EXPECT_TRUE(utility->GetMachineUnlockForMachine(31));
    // Machine 32 is bit 0 of the word that 33 was set in, so this shows that unlocking one machine
    // leaves its neighbour locked.
    EXPECT_FALSE(utility->GetMachineUnlockForMachine(32));
    EXPECT_EQ(utility->GetMachineUnlockValueFor(33), 2);
    // One more than a signed 32-bit integer can hold, so the word has to be handled as 64 bits
    // throughout.
    EXPECT_EQ(utility->GetMachineUnlockValueFor(31), 2147483648LL);
}

// Status 0 means at or below the lowest bet, 2 at or above the highest, and 1 in between, even for
// a bet such as 300 that is not in the list. When the list has a single bet, matching it gives 0,
// because the lowest end takes precedence over the highest.
TEST_F(WLUtilityTest, TheBetLevelStatusPlacesABetInTheList) {
    const struct {
        std::vector<long long> list;
        int64_t bet;
        int status;
    } cases[] = {{{100, 500, 1000}, 50, 0},
                 {{100, 500, 1000}, 100, 0},
                 {{100, 500, 1000}, 300, 1},
                 {{100, 500, 1000}, 1000, 2},
                 {{100, 500, 1000}, 5000, 2},
                 {{100}, 100, 0},
                 {{100}, 200, 2},
                 {{}, 200, 0}};
    for (const auto& c : cases) {
        engine::Array* list = engine::Array::create();
        for (long long value : c.list)
            list->addObject(zobrin::BoxedNumber<long long>::numberWithValue(value));
        utility->setCurrentMachineBetList(list);
        EXPECT_EQ(utility->GetCurrentBetLevelStatus(c.bet), c.status) << c.bet << " of " << c.list.size();
    }
    utility->setCurrentMachineBetList(nullptr);
    // No list at all is treated like an empty one, so the status can be asked for before any
    // machine has set its bets.
    EXPECT_EQ(utility->GetCurrentBetLevelStatus(10), 0);
}

// 90061 seconds is 86400 + 3600 + 60 + 1, hence one day and 01:01:01. Exactly 86400 already shows
// the day part, with the clock back at zero. Hours, minutes and seconds are padded to two digits,
// the day is not.
TEST(WLUtilityFormat, CountdownsShowDaysOnlyFromOneDay) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{59, "00:00:59"}, {90061, "1D:01:01:01"}, {86400, "1D:00:00:00"}, {0, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(WLUtility::FormatTimeForEpoch(c.seconds), c.text) << c.seconds;
}

}  // namespace

namespace {

// Through the platform delegate interface, as the free-coins and daily-bonus screens call it.
TEST_F(WLUtilityTest, AnAdAskedForFromTheSalesPopupFiresTheCarouselThatIsActive) {
    // When both placements are active the loc carousel wins and only one event is fired. Any other
    // placement fires nothing, even with the flags set.
    const struct {
        const char* placement;
        bool loc;
        bool ooc;
        std::vector<std::string> events;
    } cases[] = {
        {"sales_popup", true, true, {"Event|ClickToWatchAd|loc_carousel"}},
        {"sales_popup", false, true, {"Event|ClickToWatchAd|ooc_carousel"}},
        {"sales_popup", false, false, {}},
        {"lobby", true, true, {}},
        {"daily_bonus", false, true, {}},
    };
    kestova::KSCustomPlatformDelegate* platform = WLUtility::GetInstance();
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    for (const auto& c : cases) {
        // Events pile up in the manager, so without this a row would also see those of the rows
        // before it.
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        sales->setLocPlacement(c.loc);
        sales->setOocPlacement(c.ooc);
        platform->AdRequested(c.placement);
        EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents(), c.events) << c.placement;
    }
    // The flags live in the sales singleton and would carry over into later tests.
    sales->setLocPlacement(false);
    sales->setOocPlacement(false);
    platform->AdRewardCompleted();  // the interface's own: nothing
    // The last row fired nothing, so the list was already empty before the completion call, and
    // any event here would have to come from it.
    EXPECT_TRUE(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents().empty());
}

}  // namespace

// The layout file's screenName, not its own name, gives the sheet names, which are looked up in
// the layout's folder. For rooms/Room the sheets are RoomScreen_00 and RoomScreen_01; number 02 is
// absent, so counting stops at 2 and the existing 03 is not reached. Sheets ending in png, jpg and
// jpeg all count.
TEST_F(WLUtilityTest, TheTextureCountOfALayoutCountsItsSheetsUpToTheFirstMissingOne) {
    zobrin::EngineUtils* engineUtils = zobrin::EngineUtils::GetInstance();
    // These device switches decide which file names are looked for, here the ones ending in
    // _layout_iPhone5.json, so they must be set before the first count.
    engineUtils->setIsIPad(false);
    engineUtils->setIsIPhone5(true);
    const std::string layout = R"({"screenName":"RoomScreen"})";
    folders.SetPackagedAssets({{"rooms/Room_layout_iPhone5.json", layout},
                               {"rooms/RoomScreen_00-hd.png", "p"},
                               {"rooms/RoomScreen_01-hd.jpg", "j"},
                               {"rooms/RoomScreen_03-hd.png", "after a gap"},
                               {"Flat_layout_iPhone5.json", R"({"screenName":"Flat"})"},
                               {"Flat_00-hd.jpeg", "j"},
                               {"Broken_layout_iPhone5.json", "not json"}});
    // A downloaded pack: absolute paths in the documents folder.
    folders.WriteDocument("Pack_layout_iPhone5.json", R"({"screenName":"PackScreen"})");
    folders.WriteDocument("PackScreen_00-hd.png", "p");
    // Starts from an empty queue, so the checks below see only reports made by the counting
    // itself.
    zbrtest::ClearErrorReports();

    EXPECT_EQ(utility->GetTextureCountForLayout("rooms/Room"), 2u);
    EXPECT_EQ(utility->GetTextureCountForLayout("Flat"), 1u);
    // A layout that exists but cannot be parsed gives 0 without a report, unlike a layout file
    // that is missing.
    EXPECT_EQ(utility->GetTextureCountForLayout("Broken"), 0u);
    // An absolute path is used as it stands, so a pack in the documents folder is counted like a
    // packaged one.
    EXPECT_EQ(utility->GetTextureCountForLayout(folders.DocumentsPath() + "/Pack"), 1u);
    // Running out of sheets is the normal end of the count, and none of the four calls may report
    // it as a missing file.
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());

    EXPECT_EQ(utility->GetTextureCountForLayout("rooms/Missing"), 0u);
    const auto reports = zbrtest::QueuedErrorReports();
    // Guards the reads of the first report, and also shows that the missing layout is reported
    // once and not again for its sheets.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "File Unavailable");
    EXPECT_EQ(reports[0].message, "File rooms/Missing_layout_iPhone5.json unavailable");
    engineUtils->setIsIPhone5(false);
}
