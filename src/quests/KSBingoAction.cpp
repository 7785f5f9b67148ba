/*
 * Answers quest conditions with the facts of one bingo round. Numeric facts go through Compare,
 * which reduces them to a sign that the three validation methods read, while ranks live in a list
 * and go through AnyRank. FindValueCount covers the two lists of texts, and UpdateCount tells how
 * far the round moves a quest's counter. An unknown type fails validation and counts 0, so a
 * condition on it fails unless it is a negated one.
 */
#include "quests/KSBingoAction.h"

#include "engine/String.h"

namespace kestova {

namespace {

// Compares instead of subtracting, since a 64-bit difference could overflow or lose its sign when
// narrowed to int.
int Order(int64_t fact, int64_t number) {
    return fact < number ? -1 : (fact > number ? 1 : 0);
}

// Counts exact matches: for "x" in the list x, y, x the result is 2. Elements that aren't strings
// are passed over, and a null list counts as empty.
int32_t CountEqual(engine::Array* list, const std::string& value) {
    if (!list) return 0;
    int32_t count = 0;
    for (engine::Object* element : *list) {
        auto* text = dynamic_cast<engine::String*>(element);
        if (text && text->getString() == value) ++count;
    }
    return count;
}

}  // namespace

// In the initialisers bingoCount means the parameter, so hasBingo is right even though the member
// bingoCount is initialised after it.
KSBingoAction::KSBingoAction(std::string machineId, int64_t cardCost, KSBingoCardCount cardCount,
                             int32_t bingoCount, engine::Array* rankList, int32_t daubCount,
                             engine::Array* powerUpsUsed, engine::Array* itemList, int64_t coinsWon,
                             int64_t secondaryCurrencyWon, int64_t xpWon, int64_t powerUpsWon)
    : machineId(std::move(machineId)),
      cardCost(cardCost),
      cardCount(cardCount),
      hasBingo(bingoCount > 0 ? 1 : 0),
      rankList(rankList),
      daubCount(daubCount),
      powerUpsUsed(powerUpsUsed),
      itemList(itemList),
      bingoCount(bingoCount),
      coinsWon(coinsWon),
      secondaryCurrencyWon(secondaryCurrencyWon),
      xpWon(xpWon),
      powerUpsWon(powerUpsWon) {}

// Each key is paired with the prefix its values carry, so a new fact needs both. *order is written
// only when the result is true; callers must test the result first, because their initial 0 would
// read as equal.
bool KSBingoAction::Compare(const std::string& type, const std::string& value, int* order) {
    if (type == "BR") {
        *order = Order(hasBingo, ConvetValue<int>(value, "br_"));
    } else if (type == "BCW") {
        *order = Order(bingoCount, ConvetValue<int>(value, "bcw_"));
    } else if (type == "BBA") {
        *order = Order(cardCost, ConvetValue<long long>(value, "bba_"));
    } else if (type == "BCC") {
        *order = Order(cardCount, ConvetValue<int>(value, "bcc_"));
    } else if (type == "BD") {
        *order = Order(daubCount, ConvetValue<int>(value, "bd_"));
    } else if (type == "BWXP") {
        *order = Order(xpWon, ConvetValue<long long>(value, "bwxp_"));
    } else if (type == "BWP") {
        *order = Order(powerUpsWon, ConvetValue<int>(value, "bwp_"));
    } else if (type == "BWC") {
        *order = Order(coinsWon, ConvetValue<long long>(value, "bwc_"));
    } else if (type == "BWSC") {
        *order = Order(secondaryCurrencyWon, ConvetValue<long long>(value, "bwsc_"));
    } else {
        return false;
    }
    return true;
}

// Defined here and not in the header because its callers are all in this file. One matching rank
// is enough; an element that isn't a string takes part as rank 0, and a null or empty list never
// matches.
template <class Test>
bool KSBingoAction::AnyRank(const std::string& value, Test test) {
    if (!rankList) return false;
    const int number = ConvetValue<int>(value, "bcr_");
    for (engine::Object* element : *rankList) {
        auto* text = dynamic_cast<engine::String*>(element);
        if (test(text ? text->intValue() : 0, number)) return true;
    }
    return false;
}

bool KSBingoAction::EqualValidation(std::string type, std::string value) {
    int order = 0;
    if (Compare(type, value, &order)) return order == 0;
    // The condition's value is searched for the room: "room7_vip" holds for room7.
    if (type == "BM") return value.find(machineId) != std::string::npos;
    if (type == "BCR") return AnyRank(value, [](int rank, int number) { return rank == number; });
    return false;
}

bool KSBingoAction::LessThanValidation(std::string type, std::string value) {
    int order = 0;
    if (Compare(type, value, &order)) return order < 0;
    // Ranks compare the other way round: the number below some rank.
    if (type == "BCR") return AnyRank(value, [](int rank, int number) { return number < rank; });
    return false;
}

bool KSBingoAction::GreaterThanValidation(std::string type, std::string value) {
    int order = 0;
    if (Compare(type, value, &order)) return order > 0;
    if (type == "BCR") return AnyRank(value, [](int rank, int number) { return number > rank; });
    return false;
}

// A round has no ordered sequence to search. KSCondition reads -1 as not found, so a sequence or
// neighbour condition that lists values fails for this action.
int32_t KSBingoAction::FindValueIndex(std::string, std::string) {
    return -1;
}

int32_t KSBingoAction::FindValueCount(std::string type, std::string value) {
    if (type == "BP") return CountEqual(powerUpsUsed, value);
    if (type == "BC") return CountEqual(itemList, value);
    return 0;
}

// An unknown update type counts the round once, the same as "incrementer".
int64_t KSBingoAction::UpdateCount(std::string updateType) {
    if (updateType == "incrementer") return 1;
    if (updateType == "bet_amount") return cardCost;
    if (updateType == "win_amount") return coinsWon;
    if (updateType == "bingo_win_count") return bingoCount;
    if (updateType == "daub_count") return daubCount;
    return 1;
}

bool KSBingoAction::CheckGenre(std::string genre) {
    return genre == "BINGO";
}

}  // namespace kestova
