// The video-poker data service over fixture sheets: bet lists for every game
// type, the default and maximum bet against level and balance, the raised max
// bet sent to the game, pay tables, free-ride probabilities, the "DoN" packs,
// the hand count and the poker analytics.
#include "casino/poker/MPPDataManager.h"

#include "casino/bets/WLUtility.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/PokerMachineVO.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/FixedLevel.h"
#include "support/GameDataFixtures.h"
#include "support/WebGamePageKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using whitelabel::MPPDataManager;

std::string Text(engine::Object* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    return text ? text->getString() : "<none>";
}

// A null dictionary gives the same marker, so a failed cast in a test shows up as a mismatch and
// not as a crash.
std::string Text(engine::Dictionary* dictionary, const char* key) {
    return dictionary ? Text(dictionary->objectForKey(key)) : "<none>";
}

// Whole numbers of an array, boxed or text, joined by ",".
std::string Joined(engine::Array* array) {
    std::string out;
    if (!array) return "<none>";
    for (engine::Object* element : *array)
        out += (out.empty() ? "" : ",") + std::to_string(zobrin::IntegerOf(element));
    return out;
}

// The data manager, level manager and bet utility are singletons that keep state between tests, so
// this fixture sets their starting point and undoes what the tests change.
class MPPDataManagerTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running without its sheets.
        ASSERT_NE(zbrtest::InstallGameDataFixture("poker_sheets.json"), nullptr);
        AtLevel(1);
        Balance(1000);
    }
    // The singletons let go of the player and the sheets before the base tears down. The level
    // manager was given the address of a fixture member, which must not be used once the fixture
    // is gone.
    void TearDown() override {
        kestova::KSLevelManager::GetInstance()->Initialize(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        manager()->SetNumberOfActiveHands(0);
        manager()->SetCommonNameVoForMachine("");
        // Must follow SetNumberOfActiveHands above, which writes the pay multiplier too; in the
        // other order the multiplier would not be left at 1.
        whitelabel::WLUtility::GetInstance()->setPayMultiplier(1);
        whitelabel::WLUtility::GetInstance()->setCurrentMachineBetList(nullptr);
        CasinoTest::TearDown();
    }
    static MPPDataManager* manager() { return MPPDataManager::GetInstance(); }
    // Initialises the level manager again after each change, with the same player object.
    void AtLevel(int64_t level) {
        player.level = level;
        kestova::KSLevelManager::GetInstance()->Initialize(&player);
    }
    // AddCoins takes a difference: going from 1000 to 2000 adds 1000, and a lower target adds a
    // negative amount.
    void Balance(int64_t coins) { record->AddCoins(coins - record->GetPrimaryCurrency()); }

    zbrtest::FixedLevel player;
};

// Both lists are written in the form Joined() returns, so "" stands for an empty list.
struct BetCase {
    const char* sheet;
    whitelabel::CurrentHTMLGameType type;
    int64_t level;
    const char* bets;  // what the game gets (non-classic)
    const char* open;  // the casino utility's bet list
};

// Repeats merge only when they touch: 100,100,200,100 becomes 100,200,100 for the game, while the
// utility keeps all four. In the levels sheet 200 needs level 5 and 300 needs level 3, so at level
// 4 the utility holds 100,300 although the game still gets all three.
TEST_F(MPPDataManagerTest, TheBetListsMergeOnlyNeighboursAndOpenByLevel) {
    const BetCase cases[] = {
        {"pokerBetsRepeats", whitelabel::kHTMLGameMultiStrike, 1, "100,200,100", "100,100,200,100"},
        {"pokerBetsLevels", whitelabel::kHTMLGameMultiPlay, 4, "100,200,300", "100,300"},
        {"pokerBetsLevels", whitelabel::kHTMLGameMultiStrikeTrio, 9, "100,200,300", "100,200,300"},
        {"noSuchSheet", whitelabel::kHTMLGameMultiStrike, 1, "", ""},
    };
    whitelabel::WLUtility* utility = whitelabel::WLUtility::GetInstance();
    for (const BetCase& c : cases) {
        SCOPED_TRACE(c.sheet);
        AtLevel(c.level);
        // Any value other than 1 would do: it makes the reset by GetBetStructure visible.
        utility->setPayMultiplier(7);
        engine::Array* bets = manager()->GetBetStructure(c.sheet, c.type);
        EXPECT_EQ(Joined(bets), c.bets);
        // Joined() also accepts numbers given as text, so the element type needs its own check.
        for (engine::Object* bet : *bets) EXPECT_NE(dynamic_cast<zobrin::BoxedNumber<int>*>(bet), nullptr);
        EXPECT_EQ(Joined(utility->getCurrentMachineBetList()), c.open);
        EXPECT_EQ(utility->getPayMultiplier(), 1);
        // Holds for the missing sheet too: loaded means that the structure was built, not that it
        // has rows.
        EXPECT_TRUE(manager()->IsBetStructureLoaded());
    }
}

// Classic poker gets one dictionary in place of a flat list of numbers. Its antes are texts, and
// the limit equals the last of them, "25".
TEST_F(MPPDataManagerTest, ClassicPokerGetsOneAnteRangeWithItsLimit) {
    engine::Array* bets = manager()->GetBetStructure("pokerBetsClassic", whitelabel::kHTMLGameClassicPoker);
    ASSERT_EQ(bets->count(), 1u);
    auto* range = dynamic_cast<engine::Dictionary*>(bets->objectAtIndex(0));
    ASSERT_NE(range, nullptr);
    auto* ante = dynamic_cast<engine::Array*>(range->objectForKey("ante"));
    ASSERT_NE(ante, nullptr);
    std::vector<std::string> texts;
    for (engine::Object* bet : *ante) texts.push_back(Text(bet));
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "10", "25"}));
    EXPECT_EQ(Text(range, "ante_limit"), "25");

    // No rows: an empty ante and no limit at all.
    bets = manager()->GetBetStructure("noSuchSheet", whitelabel::kHTMLGameClassicPoker);
    ASSERT_EQ(bets->count(), 1u);
    range = dynamic_cast<engine::Dictionary*>(bets->objectAtIndex(0));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(Joined(dynamic_cast<engine::Array*>(range->objectForKey("ante"))), "");
    EXPECT_EQ(range->objectForKey("ante_limit"), nullptr);
}

// One sheet opened at a given level and balance, with the two bets expected from it.
struct DefaultCase {
    const char* name;
    const char* sheet;
    int64_t level;
    int64_t balance;
    int64_t maxBet;
    int64_t defaultBet;
};

// The balance lowers the default bet but not the maximum: with 1000 coins the maximum stays 100
// while the default falls to 10. With 2000 coins the limit is 2000 * 0.05 = 100, and a bet equal
// to the limit is allowed.
TEST_F(MPPDataManagerTest, DefaultAndMaxBetsFollowLevelAndBalance) {
    const DefaultCase cases[] = {
        // The second row's limit is 1000 * 0.05 = 50, below its 100.
        {"balance limits", "pokerBetsBalance", 1, 1000, 100, 10},
        {"balance allows both", "pokerBetsBalance", 1, 2000, 100, 100},
        // The max-bet walk stops at the level-5 row, though the level-3 row after it is open.
        {"level stops the walk", "pokerBetsLevels", 4, 1000000, 100, 100},
        {"all open", "pokerBetsLevels", 5, 1000000, 300, 300},
        // No "upperBound": the limit is 0 and only the first row's amount remains.
        {"no upper bound", "pokerBetsNoBound", 1, 1000000, 75, 50},
        {"no rows", "noSuchSheet", 1, 1000000, 0, 0},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Level and balance are in place before the structure is built, since the bets depend on
        // them.
        AtLevel(c.level);
        Balance(c.balance);
        manager()->GetBetStructure(c.sheet, whitelabel::kHTMLGameMultiStrike);
        EXPECT_EQ(manager()->GetMaxBet(), c.maxBet);
        // Right after the structure is built the two maxima agree; the next test raises the
        // current one.
        EXPECT_EQ(manager()->GetCurrentMaxBet(), c.maxBet);
        EXPECT_EQ(manager()->GetDefaultBet(), c.defaultBet);
    }
}

TEST_F(MPPDataManagerTest, ARaisedMaxBetIsSentToTheGameOnce) {
    auto* machine = new kestova::PokerMachineVO();
    machine->machine_category = "MSP";
    machine->machine_name = "strike";
    // The machine has to be set before UpdateMaxBet, as without one no message goes to the game.
    manager()->setMachineConfigVo(machine);
    AtLevel(4);
    manager()->GetBetStructure("pokerBetsLevels", whitelabel::kHTMLGameMultiStrike);
    // The starting value that the update has to beat.
    EXPECT_EQ(manager()->GetMaxBet(), 100);
    // Drops earlier messages, so the check below counts those of the two updates alone.
    zbrtest::Page().clearReceived();
    // This walk passes the closed level-5 row and reaches the level-3 one.
    manager()->UpdateMaxBet();
    // 300 is above the 100 held so far, so the value is raised and sent; the second call compares
    // 300 with 300.
    EXPECT_EQ(manager()->GetCurrentMaxBet(), 300);
    manager()->UpdateMaxBet();  // not above the current one: nothing sent
    EXPECT_EQ(zbrtest::PostedEvents(), std::vector<std::string>{"update_max_bet"});

    // Without a machine nothing is sent.
    manager()->setMachineConfigVo(nullptr);
    AtLevel(9);
    zbrtest::Page().clearReceived();
    manager()->UpdateMaxBet();
    EXPECT_TRUE(zbrtest::PostedEvents().empty());
    EXPECT_EQ(manager()->GetCurrentMaxBet(), 300);
}

TEST_F(MPPDataManagerTest, PayTablesAndFreeRidesBecomeTexts) {
    engine::Array* table = manager()->GetPaytable("pokerPayTable");
    // Fatal, because the row at index 1 is read next.
    ASSERT_EQ(table->count(), 2u);
    auto* jacks = dynamic_cast<engine::Dictionary*>(table->objectAtIndex(1));
    EXPECT_EQ(Text(jacks, "handName"), "Jacks or Better");
    EXPECT_EQ(Text(jacks, "handAnalyticsName"), "jacks");
    EXPECT_EQ(Text(jacks, "handType"), "1");
    EXPECT_EQ(Text(jacks, "winValue"), "1.5x");  // as the sheet gives it
    // A missing sheet gives an empty list and not null, so callers can loop over it directly.
    EXPECT_EQ(manager()->GetPaytable("noSuchSheet")->count(), 0u);

    engine::Array* rides = manager()->GetFreeRideProbability("pokerFreeRide");
    ASSERT_EQ(rides->count(), 2u);
    auto* second = dynamic_cast<engine::Dictionary*>(rides->objectAtIndex(1));
    EXPECT_EQ(Text(second, "hand"), "7");
    // Compared as a number, because the text may write the fraction with more digits, such as
    // 0.500000.
    EXPECT_EQ(std::stod(Text(second, "value")), 0.5);
    EXPECT_EQ(manager()->GetFreeRideProbability("")->count(), 0u);
}

// The two ids that are kept carry "don" at the start of one and in the middle of the other.
TEST_F(MPPDataManagerTest, OnlyDoNPackagesArePackedWithTheirDetails) {
    engine::Array* packs = manager()->GetDONPacks("inAppPurchase");
    ASSERT_EQ(packs->count(), 2u);
    auto* small = dynamic_cast<engine::Dictionary*>(packs->objectAtIndex(0));
    auto* mega = dynamic_cast<engine::Dictionary*>(packs->objectAtIndex(1));
    EXPECT_EQ(Text(small, "id"), "don_pack_small");
    EXPECT_EQ(Text(mega, "id"), "mega_don_pack");
    EXPECT_EQ(Text(small, "title"), "Double or Nothing");
    // The price is a text; comparing it as a float tolerates the rounding of 1.99 in its digits.
    EXPECT_FLOAT_EQ(std::stof(Text(small, "price")), 1.99f);
    EXPECT_EQ(Text(small, "value"), "5000");
    EXPECT_EQ(Text(small, "analyticsName"), "don_small");
    EXPECT_EQ(Text(small, "category"), "don");
    EXPECT_EQ(Text(small, "range"), "1-5");
    EXPECT_EQ(Text(mega, "range"), "");
    EXPECT_EQ(Text(small, "localCurrency"), "$1.99");
    auto* bundle = dynamic_cast<engine::Dictionary*>(small->objectForKey("bundle"));
    EXPECT_EQ(Text(bundle, "range"), "1-5");
    // The bundle is a dictionary for this pack as well, although its range is empty.
    EXPECT_NE(dynamic_cast<engine::Dictionary*>(mega->objectForKey("bundle")), nullptr);
    EXPECT_EQ(manager()->GetDONPacks("noSuchSheet")->count(), 0u);
}

// The last part of the event names carries the hand count, 3, for a won hand and for turbo. It is
// empty for the other two reports.
TEST_F(MPPDataManagerTest, HandsSetThePayMultiplierAndTheReportsCarryTheCommonName) {
    manager()->SetNumberOfActiveHands(3);
    EXPECT_EQ(whitelabel::WLUtility::GetInstance()->getPayMultiplier(), 3);
    EXPECT_EQ(manager()->GetNumberOfActiveHands(), 3);
    manager()->SetCommonNameVoForMachine("MPP_ROOM");
    zbrtest::ClearAnalyticsRecords();
    manager()->TrackHandWon(2);
    manager()->TrackHandWonInCPNMSP("royal_flush", "4X");
    manager()->TrackTurbo(1);
    manager()->TrackMaxbet(500);
    EXPECT_EQ(zbrtest::AnalyticsEventNames(),
              (std::vector<std::string>{"poker_game_action|hands_won|3", "poker_game_action|hands_won|",
                                        "poker_game_action|turbo|3", "poker_game_action|max_bet|"}));
    // Each record carries the machine's common name and its own first value.
    const std::vector<Json::Value> records = zbrtest::AnalyticsRecords();
    // In the order of the four calls above, so firsts[i] belongs to records[i].
    const char* firsts[] = {"2", "royal_flush", "1", "500"};
    // Fatal, as a fifth record would read past the end of firsts.
    ASSERT_EQ(records.size(), 4u);
    for (size_t i = 0; i < records.size(); ++i) {
        bool named = false;
        bool first = false;
        // Searches by value, so the test does not depend on the member names. asString throws on
        // an array or object, so the records must be flat; a number is compared as its text, 500
        // as "500".
        for (const std::string& member : records[i].getMemberNames()) {
            if (records[i][member].asString() == "MPP_ROOM") named = true;
            if (records[i][member].asString() == firsts[i]) first = true;
        }
        EXPECT_TRUE(named) << i;
        EXPECT_TRUE(first) << i;
    }
}

}  // namespace
