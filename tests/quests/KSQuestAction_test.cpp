// What every quest action kind shares: the value conversion behind the
// prefixed numbers (read as a string stream reads them), the negative answers
// to a key the kind does not know, "incrementer" counting 1, and
// case-sensitive genres.
#include "quests/KSQuestAction.h"

#include "engine/AutoreleasePool.h"
#include "quests/KSBingoAction.h"
#include "quests/KSBlackJackAction.h"
#include "quests/KSGenericAction.h"
#include "quests/KSKenoAction.h"
#include "quests/KSPokerAction.h"
#include "quests/KSSlotAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kestova;

// The kinds that are engine objects go with the pool at the test's end.
template <class T>
T* Drained(T* action) {
    // The pool takes over the reference that "new" gave, so the caller must not delete the action.
    // An object on the stack must not come through here, because the pool would later release it.
    action->autorelease();
    return action;
}

class KSQuestActionTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_F(KSQuestActionTest, TheConversionDropsEveryPrefixAndReadsWhatNumberFollows) {
    // The conversion is common to all kinds, so this action serves just as an object to call it
    // on, and its arguments have no effect on the results.
    KSBingoAction action("room", 0, 0, 0, nullptr, 0, nullptr, nullptr, 0, 0, 0, 0);
    // The prefix is removed wherever it occurs, so "sbc_sbc_7" gives 7, and a value without it is
    // read as it stands. Blanks before the number are skipped, reading stops at the first
    // non-digit, and text without a leading number gives 0.
    struct {
        const char* value;
        const char* prefix;
        long long number;
    } cases[] = {
        {"sbc_1000", "sbc_", 1000}, {"sbc_", "sbc_", 0},      {"250", "sbc_", 250},
        {"sbc_12x", "sbc_", 12},    {"sbc_sbc_7", "sbc_", 7}, {"sbc_ 42", "sbc_", 42},
        {"sbc_-3", "sbc_", -3},     {"x5", "sbc_", 0},        {"sbc_6000000000", "sbc_", 6000000000LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(action.ConvetValue<long long>(c.value, c.prefix), c.number);
        // 6000000000 does not fit a 32-bit int, so that row is checked as long long alone.
        if (c.number < 3000000000LL) {
            EXPECT_EQ(action.ConvetValue<int>(c.value, c.prefix), c.number);
        }
    }
}

// The conversion reads numbers without a stream; it must read exactly what
// a stream reads, edges included.
TEST_F(KSQuestActionTest, TheConversionReadsWhatAStringStreamReads) {
    // The list takes the last value that fits each type and the first that does not, on both sides
    // of zero. The long run of zeros ending in 12 has more digits than a long long can hold but a
    // small value, so overflow has to be judged by value and not by length.
    const char* texts[] = {
        "0",
        "7",
        "-7",
        "+7",
        "007",
        "-0",
        "",
        " ",
        "-",
        "+",
        "+-1",
        "--1",
        " \t\n\v\f\r42",
        "4 2",
        "12abc",
        "1.9",
        "0x1F",
        "x1",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "99999999999999999999999",
        "00000000000000000000000012",
        // The byte 0xff, then "1" (one literal would read the 1 into the escape).
        ("\xff"
         "1"),
        "1e3",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // No expected numbers are written out; StringToNumber is the reference. Both types are
        // read from each text because, for example, "2147483648" overflows a 32-bit int and fits a
        // long long.
        EXPECT_EQ(KSQuestAction::ReadLeadingInteger<int>(text), zobrin::StringToNumber<int>(text));
        EXPECT_EQ(KSQuestAction::ReadLeadingInteger<long long>(text),
                  zobrin::StringToNumber<long long>(text));
    }
}

TEST_F(KSQuestActionTest, EveryKindAnswersAnUnknownKeyNegativelyAndCountsAnIncrementerAsOne) {
    const KSPokerAction::KSPokerCard cards[5] = {};
    const KSPokerAction::KSPokerSymbols symbols[5] = {};
    const bool held[5] = {};
    // This one lives on the stack and is passed by address, unlike the others, which belong to the
    // pool.
    KSBingoAction bingo("room", 10, 1, 1, nullptr, 5, nullptr, nullptr, 1, 1, 1, 1);
    struct Kind {
        const char* genre;
        KSQuestAction* action;
    } kinds[] = {
        {"BINGO", &bingo},
        {"GENERIC", Drained(KSGenericAction::NewLevelAction(3))},
        {"SLOTS", Drained(new KSSlotAction("m", {}, {}, 10, {}, {}, 5, {}, nullptr, 1.0f))},
        {"BLACKJACK", Drained(new KSBlackJackAction("m", {}, 10, {}, {}, 5))},
        {"KENO", Drained(new KSKenoAction("m", {}, 10, 5))},
        {"POKER",
         Drained(new KSPokerAction({}, {}, {}, {}, {}, cards, "m", symbols, held, {}, 10, 5, false))},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.genre);
        for (const char* key : {"ZZZ", "", "br"}) {
            // All three comparisons must be false together: an unknown key may not pass as "less"
            // merely because it is not equal.
            EXPECT_FALSE(kind.action->EqualValidation(key, "zzz_1"));
            EXPECT_FALSE(kind.action->LessThanValidation(key, "zzz_1"));
            EXPECT_FALSE(kind.action->GreaterThanValidation(key, "zzz_1"));
            // Not found is -1 because 0 is a real position, that of the first element.
            EXPECT_EQ(kind.action->FindValueIndex(key, "zzz_1"), -1);
            EXPECT_EQ(kind.action->FindValueCount(key, "zzz_1"), 0);
        }
        EXPECT_EQ(kind.action->UpdateCount("incrementer"), 1);
        EXPECT_TRUE(kind.action->CheckGenre(kind.genre));
        // The same word in lower case must be refused, so a genre in the sheets has to match in
        // case too.
        EXPECT_FALSE(kind.action->CheckGenre(zobrin::ZBRString::toLower(kind.genre)));
    }
}

}  // namespace
