// The blackjack hand's and the keno draw's quest actions: their keys,
// prefixes and directions, the deal answering equality only, the two machine
// tests, no sequences or collections, the update counts and the genres.
#include "quests/KSBlackJackAction.h"

#include "engine/AutoreleasePool.h"
#include "quests/KSKenoAction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::KSBlackJackAction;
using kestova::KSKenoAction;

// One type and value with the expected answer to each of the three questions, as seen from the
// action's fact: "less" means the fact is below the value's number.
struct ValidationCase {
    const char* type;
    const char* value;
    bool equal, less, greater;
};

// A template, so that one table check serves both action classes; it needs nothing but the three
// validation methods. The trace names the failing pair, since every row fails on the same lines.
template <class Action>
void ExpectAll(Action& action, std::initializer_list<ValidationCase> cases) {
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        EXPECT_EQ(action.EqualValidation(c.type, c.value), c.equal);
        EXPECT_EQ(action.LessThanValidation(c.type, c.value), c.less);
        EXPECT_EQ(action.GreaterThanValidation(c.type, c.value), c.greater);
    }
}

class KSBlackJackActionTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_F(KSBlackJackActionTest, BlackjackKeysCompareAsTheirTableHasThem) {
    // Made with new and handed to the pool, so it lives until TearDown drains it. The facts are
    // result 2, bet 500, deal 1, hand state 4 and a win of 1200 on machine bj3.
    auto* hand = new KSBlackJackAction("bj3", static_cast<KSBlackJackAction::KSBlackJackResults>(2), 500,
                                       static_cast<KSBlackJackAction::KSBlackJackDeal>(1),
                                       static_cast<KSBlackJackAction::KSBlackJackHandState>(4), 1200);
    hand->autorelease();
    // BJD stays false for less and greater although the deal 1 lies above 0 and below 9. BJM looks
    // for the machine id inside the value: bj3_vip contains bj3 and matches, while bj is too short
    // to contain it.
    ExpectAll(*hand, {
                         {"BJBC", "bjbc_500", true, false, false},
                         {"BJBC", "bjbc_100", false, false, true},
                         {"BJBC", "bjbc_900", false, true, false},
                         {"BJR", "bjr_2", true, false, false},
                         {"BJD", "bjd_1", true, false, false},
                         {"BJD", "bjd_0", false, false, false},
                         {"BJD", "bjd_9", false, false, false},
                         {"BJWC", "bjwc_1000", false, false, true},
                         {"BJHS", "bjhs_5", false, true, false},
                         {"BJM", "bj3", true, false, false},
                         {"BJM", "bj3_vip", true, false, false},
                         {"BJM", "bj", false, false, false},
                         {"KM", "bj3", false, false, false},
                     });
    // Known and unknown types alike give "not found" here, -1 for an index and 0 for a count, so
    // conditions on order or collections cannot be met by a hand.
    for (const char* type : {"BJBC", "BJM", "XX"}) {
        EXPECT_EQ(hand->FindValueIndex(type, "bjbc_500"), -1);
        EXPECT_EQ(hand->FindValueCount(type, "bjbc_500"), 0);
    }
    // "count" and "incrementer" move a quest on by one hand, while the amount names below give the
    // coins of the bet and of the win.
    EXPECT_EQ(hand->UpdateCount("count"), 1);
    EXPECT_EQ(hand->UpdateCount("incrementer"), 1);
    EXPECT_EQ(hand->UpdateCount("bet_amount"), 500);
    EXPECT_EQ(hand->UpdateCount("win_amount"), 1200);
    EXPECT_TRUE(hand->CheckGenre("BLACKJACK"));
    EXPECT_FALSE(hand->CheckGenre("KENO"));
}

TEST_F(KSBlackJackActionTest, KenoKeysCompareAsTheirTableHasThem) {
    auto* draw = new KSKenoAction("k3", static_cast<KSKenoAction::KSKenoResults>(1), 40, 0);
    draw->autorelease();
    // Unlike blackjack's machine test, KM wants the whole id, so k3_vip does not match k3. The
    // unreadable kwc_x is taken as 0 and therefore equals this draw's win of 0.
    ExpectAll(*draw, {
                         {"KM", "k3", true, false, false},
                         {"KM", "k3_vip", false, false, false},
                         {"KBC", "kbc_40", true, false, false},
                         {"KBC", "kbc_50", false, true, false},
                         {"KR", "kr_0", false, false, true},
                         {"KWC", "kwc_0", true, false, false},
                         {"KWC", "kwc_x", true, false, false},
                         {"BJM", "k3", false, false, false},
                     });
    EXPECT_EQ(draw->FindValueIndex("KM", "k3"), -1);
    EXPECT_EQ(draw->FindValueCount("KM", "k3"), 0);
    EXPECT_EQ(draw->UpdateCount("count"), 1);
    EXPECT_EQ(draw->UpdateCount("bet_amount"), 40);
    // The win itself is returned even when it is 0, so a lost draw adds nothing to a quest on
    // winnings; it does not fall back to the 1 of "count".
    EXPECT_EQ(draw->UpdateCount("win_amount"), 0);
    EXPECT_TRUE(draw->CheckGenre("KENO"));
    EXPECT_FALSE(draw->CheckGenre("BLACKJACK"));
}

}  // namespace
