// The bingo round's quest action: every type key with its prefix and the
// direction of each comparison, rank, machine and power-up questions, the
// update counts and the genre.
#include "quests/KSBingoAction.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/String.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kestova::KSBingoAction;

// The array and its strings are left to the autorelease pool, so they stay usable through the test
// body and go when TearDown drains the pool.
engine::Array* Texts(const std::vector<std::string>& texts) {
    engine::Array* array = engine::Array::create();
    for (const std::string& text : texts) array->addObject(engine::String::create(text));
    return array;
}

class KSBingoActionTest : public ::testing::Test {
protected:
    // Runs after the test body, when the rounds on its stack are already gone, so no round is left
    // holding a drained list.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_F(KSBingoActionTest, EachKeyComparesItsFactWithTheNumberAfterItsPrefix) {
    // Card cost 200, 4 cards, ranks 3 and 7, 40 daubs, won 5000 coins, 30
    // energy, 120 XP, 2 power-ups.
    engine::Array* ranks = Texts({"3", "7"});
    // The fourth argument is the number of bingos won. With 2 here, BCW compares the 2 itself,
    // while BR compares a flag that is 1 for one bingo or more.
    KSBingoAction round("room7", 200, 4, 2, ranks, 40, Texts({"pu_a", "pu_b", "pu_a", "pu_a"}), nullptr, 5000,
                        30, 120, 2);
    // "less" and "greater" describe the round's fact against the number in the value: with 40
    // daubs, bd_39 is "greater" and a number above 40 would be "less".
    struct {
        const char* type;
        const char* value;
        bool equal, less, greater;
    } cases[] = {
        {"BR", "br_1", true, false, false},
        {"BR", "br_0", false, false, true},
        {"BCW", "bcw_1", false, false, true},
        {"BCW", "bcw_2", true, false, false},
        {"BBA", "bba_200", true, false, false},
        {"BBA", "bba_5000000000", false, true, false},
        {"BCC", "bcc_5", false, true, false},
        {"BD", "bd_40", true, false, false},
        {"BD", "bd_39", false, false, true},
        {"BWXP", "bwxp_120", true, false, false},
        {"BWP", "bwp_3", false, true, false},
        {"BWC", "bwc_4999", false, false, true},
        {"BWSC", "bwsc_30", true, false, false},
        {"BWC", "bwc_x", false, false, true},  // unreadable: 0
        // Ranks: equal to some rank; "less" when the number is below some
        // rank, "greater" when it is above some rank.
        {"BCR", "bcr_7", true, false, true},
        {"BCR", "bcr_5", false, true, true},
        {"BCR", "bcr_2", false, true, false},
        {"BCR", "bcr_8", false, false, true},
        // The value is searched for the machine id.
        {"BM", "room7", true, false, false},
        {"BM", "room7_vip", true, false, false},
        {"BM", "room", false, false, false},
        {"bm", "room7", false, false, false},
        {"XX", "xx_1", false, false, false},
        {"BP", "pu_a", false, false, false},
    };
    // Each pair is put to all three questions, so a type the action does not know must answer
    // false three times, and an equal number must not also count as less or greater.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        EXPECT_EQ(round.EqualValidation(c.type, c.value), c.equal);
        EXPECT_EQ(round.LessThanValidation(c.type, c.value), c.less);
        EXPECT_EQ(round.GreaterThanValidation(c.type, c.value), c.greater);
    }
    EXPECT_EQ(round.hasBingo, 1);
    // The same pointer comes back, so whoever makes a round must keep the rank list alive as long
    // as the round is used.
    EXPECT_EQ(round.rankList, ranks) << "borrowed, not copied";
}

TEST_F(KSBingoActionTest, ARoundWithoutABingo) {
    // The rank, power-up and item lists are null here, which the action must accept and treat as
    // having no entries.
    KSBingoAction round("room7", 50, 1, 0, nullptr, 12, nullptr, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(round.hasBingo, 0);
    EXPECT_TRUE(round.EqualValidation("BR", "br_0"));
    EXPECT_FALSE(round.GreaterThanValidation("BR", "br_0"));
    EXPECT_EQ(round.UpdateCount("bingo_win_count"), 0);
    for (const char* test : {"E", "L", "G"}) {
        SCOPED_TRACE(test);
        // The first letter picks the question. A missing rank list must answer false to all three,
        // even for bcr_0; it is not read as a rank of 0.
        const bool answer = *test == 'E'   ? round.EqualValidation("BCR", "bcr_0")
                            : *test == 'L' ? round.LessThanValidation("BCR", "bcr_0")
                                           : round.GreaterThanValidation("BCR", "bcr_0");
        EXPECT_FALSE(answer) << "no rank list";
    }
    EXPECT_EQ(round.FindValueCount("BP", "pu_a"), 0);
}

TEST_F(KSBingoActionTest, CountsIndexesUpdatesAndGenre) {
    // The list after the power-ups is the one "BC" counts in, so its two equal entries give 2.
    KSBingoAction round("room7", 200, 4, 2, Texts({"3", "7"}), 40, Texts({"pu_a", "pu_b", "pu_a", "pu_a"}),
                        Texts({"it", "it"}), 5000, 30, 120, 2);
    // Duplicates count one by one: pu_a stands three times among the four entries. The value is
    // compared as it is, so a value with "bp_" in front finds nothing.
    EXPECT_EQ(round.FindValueCount("BP", "pu_a"), 3);
    EXPECT_EQ(round.FindValueCount("BP", "bp_pu_a"), 0) << "no prefix is removed";
    EXPECT_EQ(round.FindValueCount("BC", "it"), 2);
    EXPECT_EQ(round.FindValueCount("BR", "br_1"), 0);
    // A bingo round has no sequence of positions, so -1 is the answer even for a text that is in
    // one of its lists.
    for (const char* type : {"BP", "BC", "BCR", "XX"}) EXPECT_EQ(round.FindValueIndex(type, "pu_a"), -1);
    // A quest's progress grows by these numbers. A name without an amount of its own falls back to
    // 1, which holds for the empty name and for "xp", although this round earned 120 XP.
    struct {
        const char* update;
        int64_t count;
    } updates[] = {{"incrementer", 1},
                   {"bet_amount", 200},
                   {"win_amount", 5000},
                   {"bingo_win_count", 2},
                   {"daub_count", 40},
                   {"xp", 1},
                   {"", 1}};
    for (const auto& u : updates) EXPECT_EQ(round.UpdateCount(u.update), u.count) << u.update;
    // The genre is compared exactly, upper case included.
    EXPECT_TRUE(round.CheckGenre("BINGO"));
    EXPECT_FALSE(round.CheckGenre("Bingo"));
    EXPECT_FALSE(round.CheckGenre("GENERIC"));
}

}  // namespace
