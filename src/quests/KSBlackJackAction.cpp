/*
 * Answers quest conditions with the facts of one blackjack hand. Compare turns the numeric facts
 * and the enum codes into a sign, and the validation methods check that sign; the machine id is
 * matched as text, for equality only. Sequence and count queries get fixed answers because a hand
 * holds no lists.
 */
#include "quests/KSBlackJackAction.h"

namespace kestova {

namespace {

int Order(int64_t fact, int64_t number) {
    return fact < number ? -1 : (fact > number ? 1 : 0);
}

}  // namespace

KSBlackJackAction::KSBlackJackAction(std::string machineId, KSBlackJackResults results, int64_t betAmount,
                                     KSBlackJackDeal deal, KSBlackJackHandState handState, int64_t winAmount)
    : machineId(std::move(machineId)),
      results(results),
      betAmount(betAmount),
      deal(deal),
      handState(handState),
      winAmount(winAmount) {}

// A false result means the type has no comparison of the requested kind, and *order is then left
// untouched. The validation methods therefore test the result before the sign.
bool KSBlackJackAction::Compare(const std::string& type, const std::string& value, bool ordered, int* order) {
    if (type == "BJBC") {
        *order = Order(betAmount, ConvetValue<long long>(value, "bjbc_"));
    } else if (type == "BJR") {
        *order = Order(results, ConvetValue<int>(value, "bjr_"));
    } else if (type == "BJD") {
        // Less-than and greater-than fail for the deal. A less-or-equal condition in KSCondition
        // also tries equality, so for the deal it holds just when the values are equal.
        if (ordered) return false;
        *order = Order(deal, ConvetValue<int>(value, "bjd_"));
    } else if (type == "BJWC") {
        *order = Order(winAmount, ConvetValue<long long>(value, "bjwc_"));
    } else if (type == "BJHS") {
        *order = Order(handState, ConvetValue<int>(value, "bjhs_"));
    } else {
        return false;
    }
    return true;
}

bool KSBlackJackAction::EqualValidation(std::string type, std::string value) {
    // The machine id anywhere in the value: "bj3_vip" holds for bj3.
    if (type == "BJM") return value.find(machineId) != std::string::npos;
    int order = 0;
    return Compare(type, value, false, &order) && order == 0;
}

bool KSBlackJackAction::LessThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, true, &order) && order < 0;
}

bool KSBlackJackAction::GreaterThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, true, &order) && order > 0;
}

int32_t KSBlackJackAction::FindValueIndex(std::string, std::string) {
    return -1;
}

// A count of 0 makes KSCondition's contains and count checks fail and its not-contains check
// succeed.
int32_t KSBlackJackAction::FindValueCount(std::string, std::string) {
    return 0;
}

// Bet and win conditions advance by the amount itself, so a bet of 500 adds 500; other update
// types count the hand once.
int64_t KSBlackJackAction::UpdateCount(std::string updateType) {
    if (updateType == "bet_amount") return betAmount;
    if (updateType == "win_amount") return winAmount;
    return 1;
}

bool KSBlackJackAction::CheckGenre(std::string genre) {
    return genre == "BLACKJACK";
}

}  // namespace kestova
