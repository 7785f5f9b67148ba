// The generic quest action of bonuses, gifts and level-ups: every type key
// with its prefix and direction, the text keys, the unsigned event type, the
// odd "GLU" count, the update counts and the genre.
#include "quests/KSGenericAction.h"

#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::KSGenericAction;

class KSGenericActionTest : public ::testing::Test {
protected:
    // The actions are autoreleased in the tests, so this drain is what frees them, after the last
    // check on them.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

// The three answers are given from the action's side: "less" is true when the action's fact is
// below the number in the value. The GPDP rows are the exception.
struct ValidationCase {
    const char* type;
    const char* value;
    bool equal, less, greater;
};

// All three questions are asked for each row, so a key that supports equality alone must show
// false for the other two. The trace is set here so that a failure names its type and value.
void Expect(KSGenericAction* action, const ValidationCase& c) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    EXPECT_EQ(action->EqualValidation(c.type, c.value), c.equal);
    EXPECT_EQ(action->LessThanValidation(c.type, c.value), c.less);
    EXPECT_EQ(action->GreaterThanValidation(c.type, c.value), c.greater);
}

TEST_F(KSGenericActionTest, TheLevelActionAnswersForTheLevelAndReadsNoneAsMinusOne) {
    // The caller owns the new action, hence the autorelease. Everything but the level is left at
    // "none".
    KSGenericAction* level = KSGenericAction::NewLevelAction(12);
    level->autorelease();
    // An unset number is -1 and still takes part in comparisons: it equals gbc_-1, lies below
    // gbcv_0 and above gg_-2. Unset texts are empty, so an empty GMU or GPII value matches. The
    // level event's number is 0, and get_1 is not "less", since GET answers equality alone.
    const ValidationCase cases[] = {
        {"GLU", "glu_12", true, false, false},  {"GLU", "glu_20", false, true, false},
        {"GLU", "glu_3", false, false, true},   {"GBC", "gbc_-1", true, false, false},
        {"GBCV", "gbcv_0", false, true, false}, {"GG", "gg_-2", false, false, true},
        {"GGA", "gga_-1", true, false, false},  {"GMU", "", true, false, false},
        {"GMU", "x", false, false, false},      {"GPII", "", true, false, false},
        {"GET", "get_0", true, false, false},   {"GET", "get_1", false, false, false},
        {"XX", "xx_1", false, false, false},    {"glu", "glu_12", false, false, false},
    };
    for (const ValidationCase& c : cases) Expect(level, c);
    EXPECT_EQ(level->level, 12);
}

TEST_F(KSGenericActionTest, FilledKindsTextsAndTheEventTypeCompareAsTheTableHasThem) {
    // The enums are filled by cast, so the gift type can be -5, a value below "none"; it shows
    // that signed numbers compare properly, -5 being less than the -2 of gg_-2.
    auto* gift = new KSGenericAction(static_cast<KSGenericAction::KSGenericBonusType>(3), 500,
                                     static_cast<KSGenericAction::KSgenericGiftType>(-5), 40, 7, "shop",
                                     "item9", "4.99", KSGenericAction::KSGenericEventNone);
    gift->autorelease();
    // Against the price 4.99 the value 1.5 answers "less" and 9 answers "greater", the reverse of
    // the other number keys. GET reads the event type -1 as 32 unsigned bits, which is 4294967295,
    // so the text get_-1 does not match it.
    const ValidationCase cases[] = {
        {"GBC", "gbc_3", true, false, false},
        {"GBCV", "gbcv_600", false, true, false},
        {"GG", "gg_-2", false, true, false},
        {"GGA", "gga_40", true, false, false},
        {"GMU", "shop", true, false, false},
        {"GMU", "Shop", false, false, false},
        {"GPII", "item9", true, false, false},
        // The condition's number on the left.
        {"GPDP", "1.5", false, true, false},
        {"GPDP", "9", false, false, true},
        {"GPDP", "4.99", true, false, false},
        // The event type as an unsigned number.
        {"GET", "get_4294967295", true, false, false},
        {"GET", "get_-1", false, false, false},
    };
    for (const ValidationCase& c : cases) Expect(gift, c);

    // No price text at all: -1 still counts as below it, so the empty price is read as 0 and not
    // as -1. The value abc is neither below, above nor equal, so an unreadable value cannot
    // satisfy a price condition.
    auto* empty =
        new KSGenericAction(KSGenericAction::KSGenericBonusNone, -1, KSGenericAction::KSGenericGiftNone, -1,
                            1, "", "", "", KSGenericAction::KSGenericEventLevel);
    empty->autorelease();
    Expect(empty, {"GPDP", "-1", false, true, false});
    Expect(empty, {"GPDP", "abc", false, false, false});
}

TEST_F(KSGenericActionTest, CountsIndexesUpdatesAndGenre) {
    auto* bonus = new KSGenericAction(static_cast<KSGenericAction::KSGenericBonusType>(1), 250,
                                      static_cast<KSGenericAction::KSgenericGiftType>(2), 30, 5, "", "", "",
                                      KSGenericAction::KSGenericEventLevel);
    bonus->autorelease();
    // "GLU" counts 1 when the text "glu_" contains the value.
    struct {
        // The test runs from the key to the value: "glu_" contains "lu" and the empty text, which
        // gives 1, but not the longer "glu_3". The action's level plays no part, and the same
        // empty value under GBC counts 0.
        const char* type;
        const char* value;
        int32_t count;
    } counts[] = {{"GLU", "glu_", 1}, {"GLU", "lu", 1}, {"GLU", "", 1}, {"GLU", "glu_3", 0}, {"GBC", "", 0}};
    for (const auto& c : counts) EXPECT_EQ(bonus->FindValueCount(c.type, c.value), c.count) << c.value;
    EXPECT_EQ(bonus->FindValueIndex("GLU", "glu_"), -1);
    // The bonus and the gift have amounts of their own, 250 and 30. The bet and win names, which
    // carry coins in the game rounds, mean nothing here and fall back to 1 like any other text.
    struct {
        const char* update;
        int64_t count;
    } updates[] = {{"incrementer", 1}, {"bonus_amount", 250}, {"gift_amount", 30},
                   {"bet_amount", 1},  {"win_amount", 1},     {"other", 1}};
    for (const auto& u : updates) EXPECT_EQ(bonus->UpdateCount(u.update), u.count) << u.update;
    EXPECT_TRUE(bonus->CheckGenre("GENERIC"));
    // The comparison is exact, so lower case fails, and an empty genre does not stand for "any".
    for (const char* genre : {"generic", "BINGO", "SLOTS", ""})
        EXPECT_FALSE(bonus->CheckGenre(genre)) << genre;
}

}  // namespace
