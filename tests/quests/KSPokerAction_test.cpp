// The video-poker hand's quest action and the poker utilities: keys,
// prefixes and directions, the game variant from the game name, card
// positions and counts over all and over held cards, the flag values, suits
// and wild cards, hand numbers from a machine's hand names and the high card.
#include "quests/KSPokerAction.h"

#include "engine/AutoreleasePool.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "quests/KSPokerUtils.h"
#include "support/QuestTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::KSPokerAction;
using kestova::KSPokerUtils;

// The first four cards are 5, 5 + 13, 5 + 26 and 5 + 39, the same place in each run of 13, and the
// last is 9. Cards 5 and 31 are held. The numbers are cast because the tests compare raw values,
// and the static arrays outlive the hands made from them.
KSPokerAction* MakeHand(const std::string& gameName, bool maxBet = true) {
    static const KSPokerAction::KSPokerCard cards[5] = {
        static_cast<KSPokerAction::KSPokerCard>(5), static_cast<KSPokerAction::KSPokerCard>(18),
        static_cast<KSPokerAction::KSPokerCard>(31), static_cast<KSPokerAction::KSPokerCard>(44),
        static_cast<KSPokerAction::KSPokerCard>(9)};
    static const KSPokerAction::KSPokerSymbols symbols[5] = {};
    static const bool held[5] = {true, false, true, false, false};
    auto* hand = new KSPokerAction(
        static_cast<KSPokerAction::KSPokerHand>(6), static_cast<KSPokerAction::KSPokerState>(2),
        static_cast<KSPokerAction::KSPokerResult>(3), static_cast<KSPokerAction::KSPokerCard>(31),
        static_cast<KSPokerAction::KSPokerSymbols>(2), cards, gameName, symbols, held,
        static_cast<KSPokerAction::KSPokerMultiplayer>(10), 25, 400, maxBet);
    hand->autorelease();  // drained after each test
    return hand;
}

class KSPokerActionTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Both the machine manager and the machine data are shared by the whole process, so they
        // are cleared here; otherwise "vp1" and "vp2" could be found by a later test.
        kestova::KSMachineManager::GetInstance()->ResetForTesting();
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        engine::AutoreleasePool::shared().drain();
    }
};

TEST_F(KSPokerActionTest, EachKeyComparesItsFactWithTheNumberAfterItsPrefix) {
    KSPokerAction* hand = MakeHand("VP_CP_JOB");
    // "less" means that the hand's fact is below the number in the value: card 31 against "pc_40"
    // is less, symbol 2 against "pcs_1" is greater. PR and FR read the same result, 3. PM compares
    // the whole game name, so "VP_CP" does not match. PM, PMB and PGT know equality alone: variant
    // 1 against "pgt_0" is neither less nor greater.
    struct {
        const char* type;
        const char* value;
        bool equal, less, greater;
    } cases[] = {
        {"PC", "pc_31", true, false, false},     {"PC", "pc_40", false, true, false},
        {"PCS", "pcs_1", false, false, true},    {"PH", "ph_6", true, false, false},
        {"PS", "ps_3", false, true, false},      {"PR", "pr_3", true, false, false},
        {"FR", "fr_3", true, false, false},      {"PR", "pr_1", false, false, true},
        {"FR", "fr_1", false, false, true},      {"PL", "pl_10", true, false, false},
        {"PM", "VP_CP_JOB", true, false, false}, {"PM", "VP_CP", false, false, false},
        {"PMB", "pmb_1", true, false, false},    {"PMB", "pmb_true", false, false, false},
        {"PGT", "pgt_1", true, false, false},    {"PGT", "pgt_0", false, false, false},
        {"XX", "xx_1", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        // All three questions are asked for each row, so a row also fails when a second comparison
        // wrongly holds.
        EXPECT_EQ(hand->EqualValidation(c.type, c.value), c.equal);
        EXPECT_EQ(hand->LessThanValidation(c.type, c.value), c.less);
        EXPECT_EQ(hand->GreaterThanValidation(c.type, c.value), c.greater);
    }
    // With the flag false, whatever does not read as 1 matches it: "0", "2", the word "true" and
    // nothing at all after the prefix. A sheet that spells the flag as a word therefore asks for
    // false.
    KSPokerAction* noMax = MakeHand("VP", false);
    EXPECT_TRUE(noMax->EqualValidation("PMB", "pmb_0"));
    EXPECT_TRUE(noMax->EqualValidation("PMB", "pmb_2")) << "2 is no flag: false";
    EXPECT_TRUE(noMax->EqualValidation("PMB", "pmb_true"));
    EXPECT_FALSE(noMax->EqualValidation("PMB", "pmb_1"));
    EXPECT_FALSE(noMax->ConvetValue<bool>("pmb_", "pmb_"));
    EXPECT_EQ(noMax->ConvetValue<int>("pc_12x", "pc_"), 12);
}

TEST_F(KSPokerActionTest, TheGameVariantFollowsTheGameName) {
    struct {
        // The order of the checks matters where names overlap. "VP_MSPT_1" also contains "MSP" but
        // must give 3 and not 2, and "VP_CP_MPP" contains both "CP" and "MPP" and gives 1.
        const char* name;
        int32_t variant;
    } cases[] = {{"VP_MSPT_1", 3}, {"VP_MSP_1", 2}, {"VP_CP_MPP", 1}, {"VP_MPP", 4}, {"VP_JOB", 0}};
    for (const auto& c : cases) EXPECT_EQ(MakeHand(c.name)->gameVariant, c.variant) << c.name;
}

TEST_F(KSPokerActionTest, CardsAreFoundAndCountedOverTheHandAndOverHeldCards) {
    KSPokerAction* hand = MakeHand("VP");
    EXPECT_EQ(KSPokerAction::GetPokerCard(static_cast<KSPokerAction::KSPokerCard>(31)), "pc_31");
    EXPECT_EQ(hand->GetPokerCards().size(), 5u);
    // PC searches all five cards and PHCC just the held ones, but the index is the position in the
    // full hand: held card 31 is at 2, though it is the second held card. Card 18 lies at 1
    // unheld, so PHCC gives -1 and 0. PH is no card key here and finds nothing.
    struct {
        const char* type;
        const char* value;
        int32_t index, count;
    } cases[] = {
        {"PC", "pc_31", 2, 1},   {"PHCC", "pc_18", -1, 0}, {"PHCC", "pc_31", 2, 1}, {"PC", "pc_9", 4, 1},
        {"PHCC", "pc_9", -1, 0}, {"PC", "pc_2", -1, 0},    {"PHCC", "pc_5", 0, 1},  {"PH", "pc_5", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        EXPECT_EQ(hand->FindValueIndex(c.type, c.value), c.index);
        EXPECT_EQ(hand->FindValueCount(c.type, c.value), c.count);
    }
    // The first two keys count the hand itself, and the amounts come from the bet and win given to
    // the constructor.
    EXPECT_EQ(hand->UpdateCount("count"), 1);
    EXPECT_EQ(hand->UpdateCount("incrementer"), 1);
    EXPECT_EQ(hand->UpdateCount("bet_amount"), 25);
    EXPECT_EQ(hand->UpdateCount("win_amount"), 400);
    EXPECT_TRUE(hand->CheckGenre("POKER"));
    EXPECT_FALSE(hand->CheckGenre("poker"));
}

TEST_F(KSPokerActionTest, SuitsWildCardsHandNumbersAndTheHighCard) {
    // The suit is the card number divided by 13, so 27 gives 2 and 51 gives 3. Symbol 4 stands for
    // wild cards and for numbers outside 0 to 51. The lower bound needs its own check, because -1
    // / 13 is 0 in C++ and would pass for the first suit.
    struct {
        int card;
        const char* game;
        int symbol;
    } suits[] = {{0, "VP", 0},     {12, "VP", 0}, {13, "VP", 1}, {13, "VP_DW", 4}, {26, "VP_JW", 4},
                 {27, "VP_JW", 2}, {51, "VP", 3}, {52, "VP", 4}, {-1, "VP", 4},    {60, "VP_DW", 4}};
    for (const auto& s : suits)
        EXPECT_EQ(KSPokerUtils::GetSymbolForCard(s.card, s.game), s.symbol) << s.card << " " << s.game;

    int cards[5] = {5, 18, 31, 44, 9};
    // The raw numbers are compared, not the place within a suit: 44 wins over 9, although 44 % 13
    // is just 5.
    EXPECT_EQ(KSPokerUtils::GetHighCard(5, cards), 44);
    EXPECT_EQ(KSPokerUtils::GetHighCard(0, cards), 0);
    EXPECT_EQ(KSPokerUtils::GetHighCard(9, cards), 9);
    // A number above 51 is not filtered out, so 57 is returned as the highest.
    int outside[5] = {57, 1, 2, 3, 4};
    EXPECT_EQ(KSPokerUtils::GetHighCard(5, outside), 57);

    // "Flush" stands under both 5 and 7 to show that the lower number is returned. "vp2" has no
    // hand names at all, which gives -1 just like an unknown machine or a name in another case.
    kestova::KSGameDataManager::GetInstance()->setMachineData(
        zbrtest::QuestJson(R"({"MachineConfig":{"machine":[]},
        "PokerMachineConfig":[{"machine_identifier":"vp1","machine_handName":{"3":"Two Pair","5":"Flush","7":"Flush"}},
                              {"machine_identifier":"vp2"}]})"));
    struct {
        const char* machine;
        const char* hand;
        int number;
    } hands[] = {{"vp1", "Flush", 5},
                 {"vp1", "Two Pair", 3},
                 {"vp1", "flush", -1},
                 {"vp2", "Flush", -1},
                 {"nope", "Flush", -1}};
    for (const auto& h : hands)
        EXPECT_EQ(KSPokerUtils::GetUniformHandType(h.machine, h.hand), h.number)
            << h.machine << " " << h.hand;
}

}  // namespace
