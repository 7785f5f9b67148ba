// The slot spin's quest action: its keys, prefixes and directions, the
// single-precision bet multiple, win and reel symbols by name, counts kept for
// symbol update types, and the genre.
#include "quests/KSSlotAction.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "engine/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::KSSlotAction;

// The expected values in both tables and in the update counts derive from this one spin: bet type
// 1, bet 100, win 750, multiple 2.5. Changing a constructor argument therefore changes several
// rows.
class KSSlotActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        reels = engine::Array::create();
        for (const char* symbol : {"4", "9", "4"}) reels->addObject(engine::String::create(symbol));
        // The fixture takes its own reference, so the array lasts until TearDown gives it back.
        reels->retain();
        spin = new KSSlotAction("gold7", static_cast<KSSlotAction::KSSlotGameType>(2),
                                static_cast<KSSlotAction::KSSlotBetType>(1), 100,
                                static_cast<KSSlotAction::KSSlotResults>(3),
                                static_cast<KSSlotAction::KSSlotWinType>(0), 750,
                                {{0, &three}, {2, &threeAgain}, {4, &five}}, reels, 2.5f);
    }
    void TearDown() override {
        spin->release();
        reels->release();
        engine::AutoreleasePool::shared().drain();
    }
    // Each pair is a symbol id and its count. Symbol 3 stands in two entries, so its total is 2 +
    // 1 = 3. The spin is given the addresses of these members, so they have to outlive it.
    KSSlotAction::KSWinSymbols three{3, 2}, threeAgain{3, 1}, five{5, 3};
    engine::Array* reels = nullptr;
    KSSlotAction* spin = nullptr;
};

// The spin's fact stands on the left: bet type 1 against sbt_5 is less. SM only tests equality, so
// gold is neither less nor greater. SWX counts in hundredths, so 2.5 equals swx_250. A prefix with
// no number reads as 0, which makes a bet of 100 greater than sbc_. Unknown keys and keys in the
// wrong case fail all three comparisons.
TEST_F(KSSlotActionTest, EachKeyComparesItsFactWithTheNumberAfterItsPrefix) {
    struct {
        const char* type;
        const char* value;
        bool equal, less, greater;
    } cases[] = {
        {"SM", "gold7", true, false, false},    {"SM", "gold", false, false, false},
        {"SGT", "sgt_2", true, false, false},   {"SBT", "sbt_5", false, true, false},
        {"SBC", "sbc_100", true, false, false}, {"SBC", "sbc_99", false, false, true},
        {"SR", "sr_3", true, false, false},     {"SWT", "swt_1", false, true, false},
        {"SWC", "swc_750", true, false, false}, {"SWC", "swc_1000", false, true, false},
        {"SWX", "swx_250", true, false, false}, {"SWX", "swx_300", false, true, false},
        {"SWX", "swx_200", false, false, true}, {"SBC", "sbc_", false, false, true},
        {"XX", "xx_1", false, false, false},    {"sbc", "sbc_100", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        EXPECT_EQ(spin->EqualValidation(c.type, c.value), c.equal);
        EXPECT_EQ(spin->LessThanValidation(c.type, c.value), c.less);
        EXPECT_EQ(spin->GreaterThanValidation(c.type, c.value), c.greater);
    }
}

TEST_F(KSSlotActionTest, SymbolsAreFoundAndCountedByName) {
    EXPECT_EQ(spin->GetSlotsSymbol(12), "gold7_12");
    EXPECT_EQ(KSSlotAction::GetSymbolId("any_9"), 9);
    // Text that is no number gives 0; a name without an underscore is read whole.
    EXPECT_EQ(KSSlotAction::GetSymbolId("a_b_x"), 0);
    EXPECT_EQ(KSSlotAction::GetSymbolId("17"), 17);
    // Reel lookups go by the id alone, so any_9 finds the 9 at index 1. Win lookups need the right
    // name too, so gold8_3 finds nothing. Their index is the map's key: symbol 5 is the third
    // entry but gives 4.
    struct {
        const char* type;
        const char* value;
        int32_t index, count;
    } cases[] = {
        {"SS", "any_9", 1, 1},    {"SS", "gold7_5", -1, 0},  {"SWS", "gold7_3", 0, 3},
        {"SWS", "gold7_5", 4, 3}, {"SWS", "gold8_3", -1, 0}, {"XX", "gold7_3", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        EXPECT_EQ(spin->FindValueIndex(c.type, c.value), c.index);
        EXPECT_EQ(spin->FindValueCount(c.type, c.value), c.count);
    }
    EXPECT_TRUE(spin->symbolCounts.count("any_9"));
    EXPECT_FALSE(spin->symbolCounts.count("gold7_5")) << "a count of 0 records nothing";
    EXPECT_FALSE(spin->symbolCounts.count("gold7_3")) << "only reel symbols are recorded";

    KSSlotAction bare("gold7", {}, {}, 10, {}, {}, 0, {}, nullptr, 1.0f);
    EXPECT_EQ(bare.FindValueIndex("SS", "gold7_4"), -1);
    EXPECT_EQ(bare.FindValueCount("SS", "gold7_4"), 0);
}

TEST_F(KSSlotActionTest, ARecordedSymbolCountIsItsUpdateCount) {
    engine::hosttest::LogCapture log;
    // This has to come before the reel count below: only FindValueCount records the 2 that the
    // second call returns.
    EXPECT_EQ(spin->UpdateCount("gold7_4"), 0);
    EXPECT_TRUE(log.contains("No symbol found"));
    EXPECT_EQ(spin->FindValueCount("SS", "gold7_4"), 2);
    EXPECT_EQ(spin->UpdateCount("gold7_4"), 2);
    spin->FindValueCount("SWS", "gold7_3");
    EXPECT_EQ(spin->UpdateCount("gold7_3"), 0) << "win symbols record no count";
    EXPECT_EQ(spin->UpdateCount("incrementer"), 1);
    EXPECT_EQ(spin->UpdateCount("bet_amount"), 100);
    EXPECT_EQ(spin->UpdateCount("win_amount"), 750);
    EXPECT_TRUE(spin->CheckGenre("SLOTS"));
    EXPECT_FALSE(spin->CheckGenre("slots"));
    EXPECT_FALSE(spin->CheckGenre("BINGO"));
}

}  // namespace
