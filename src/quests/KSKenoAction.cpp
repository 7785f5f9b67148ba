/*
 * Lets quest conditions judge one keno draw and objectives count it. Compare turns the bet,
 * outcome and win into an order against the condition's number, and the three validations each
 * accept one sign of it. The machine is matched as text and only for equality. Once the conditions
 * pass, UpdateCount supplies the step for the objective's progress.
 */
#include "quests/KSKenoAction.h"

namespace kestova {

namespace {

// The sign of the comparison, found without a subtraction that could overflow: a bet of 50 against
// 100 gives -1.
int Order(int64_t fact, int64_t number) {
    return fact < number ? -1 : (fact > number ? 1 : 0);
}

}  // namespace

KSKenoAction::KSKenoAction(std::string machineId, KSKenoResults results, int64_t betAmount, int64_t winAmount)
    : machineId(std::move(machineId)), results(results), betAmount(betAmount), winAmount(winAmount) {}

// False means the key has no number to compare and the order is left untouched; the machine key KM
// is such a key.
bool KSKenoAction::Compare(const std::string& type, const std::string& value, int* order) {
    if (type == "KBC") {
        *order = Order(betAmount, ConvetValue<long long>(value, "kbc_"));
    } else if (type == "KR") {
        *order = Order(results, ConvetValue<int>(value, "kr_"));
    } else if (type == "KWC") {
        *order = Order(winAmount, ConvetValue<long long>(value, "kwc_"));
    } else {
        return false;
    }
    return true;
}

bool KSKenoAction::EqualValidation(std::string type, std::string value) {
    // KM is answered here because Compare does not know it, so less-than and greater-than on KM
    // fail.
    if (type == "KM") return value == machineId;
    int order = 0;
    return Compare(type, value, &order) && order == 0;
}

bool KSKenoAction::LessThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, &order) && order < 0;
}

bool KSKenoAction::GreaterThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, &order) && order > 0;
}

int32_t KSKenoAction::FindValueIndex(std::string, std::string) {
    return -1;
}

int32_t KSKenoAction::FindValueCount(std::string, std::string) {
    return 0;
}

// An update type other than the two amounts adds 1, so the draw itself is counted.
int64_t KSKenoAction::UpdateCount(std::string updateType) {
    if (updateType == "bet_amount") return betAmount;
    if (updateType == "win_amount") return winAmount;
    return 1;
}

bool KSKenoAction::CheckGenre(std::string genre) {
    return genre == "KENO";
}

}  // namespace kestova
