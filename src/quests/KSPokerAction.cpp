/*
 * Presents one video-poker hand to quest conditions and objectives. The constructor copies the
 * hand and derives a variant number from the game name. The validations go through Compare, which
 * matches a key to a single field, while FindValueIndex and FindValueCount search the five cards
 * and can be limited to held ones. UpdateCount gives the amount an objective adds once its
 * conditions pass.
 */
#include "quests/KSPokerAction.h"

#include "framework/core/ZBRNumberConversion.h"

namespace kestova {

namespace {

// Only the sign is used by the callers, and comparing avoids overflow on large values.
int Order(int64_t fact, int64_t number) {
    return fact < number ? -1 : (fact > number ? 1 : 0);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// The cards, symbols and hold flags must each point to at least five elements. The body reads
// this->gameName because the parameter of the same name has already been moved from. The variant
// tests run in order and the first match wins, so a name with both "CP" and "MSP" gets 1.
KSPokerAction::KSPokerAction(KSPokerHand hand, KSPokerState state, KSPokerResult result, KSPokerCard card,
                             KSPokerSymbols symbol, const KSPokerCard* cards, std::string gameName,
                             const KSPokerSymbols* symbols, const bool* held, KSPokerMultiplayer multiplayer,
                             int64_t betAmount, int64_t winAmount, bool maxBet)
    : hand(hand),
      state(state),
      result(result),
      card(card),
      symbol(symbol),
      multiplayer(multiplayer),
      cards(cards, cards + 5),
      symbols(symbols, symbols + 5),
      held(held, held + 5),
      gameName(std::move(gameName)),
      betAmount(betAmount),
      winAmount(winAmount),
      maxBet(maxBet) {
    // "MSPT" contains "MSP": it is tested first.
    if (Contains(this->gameName, "CP"))
        gameVariant = 1;
    else if (Contains(this->gameName, "MSPT"))
        gameVariant = 3;
    else if (Contains(this->gameName, "MSP"))
        gameVariant = 2;
    else if (Contains(this->gameName, "MPP"))
        gameVariant = 4;
}

// Builds the text that the card searches compare with the condition's value, so its form must stay
// in step with the values in the sheet.
std::string KSPokerAction::GetPokerCard(KSPokerCard card) {
    return "pc_" + zobrin::NumberToString(card);
}

// Writes the order only when it returns true. The ordered flag shuts out PGT, because variant
// numbers are labels: equality can match them, but less-than and greater-than fail. PR and FR read
// the same result under different value prefixes, and PC means the single card here, not the five.
bool KSPokerAction::Compare(const std::string& type, const std::string& value, bool ordered, int* order) {
    if (type == "PC") {
        *order = Order(card, ConvetValue<int>(value, "pc_"));
    } else if (type == "PCS") {
        *order = Order(symbol, ConvetValue<int>(value, "pcs_"));
    } else if (type == "PH") {
        *order = Order(hand, ConvetValue<int>(value, "ph_"));
    } else if (type == "PS") {
        *order = Order(state, ConvetValue<int>(value, "ps_"));
    } else if (type == "PR") {
        *order = Order(result, ConvetValue<int>(value, "pr_"));
    } else if (type == "FR") {
        *order = Order(result, ConvetValue<int>(value, "fr_"));
    } else if (type == "PL") {
        *order = Order(multiplayer, ConvetValue<int>(value, "pl_"));
    } else if (type == "PGT" && !ordered) {
        *order = Order(gameVariant, ConvetValue<int>(value, "pgt_"));
    } else {
        return false;
    }
    return true;
}

bool KSPokerAction::EqualValidation(std::string type, std::string value) {
    if (type == "PM") return value == gameName;
    // Both sides are flags, so a value that does not read as 1 matches a hand played below the
    // maximum bet.
    if (type == "PMB") return maxBet == ConvetValue<bool>(value, "pmb_");
    int order = 0;
    // Compare's answer is tested first, since the order's starting 0 would otherwise pass an
    // unknown key as equal.
    return Compare(type, value, false, &order) && order == 0;
}

bool KSPokerAction::LessThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, true, &order) && order < 0;
}

bool KSPokerAction::GreaterThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, true, &order) && order > 0;
}

// PC searches all five cards and PHCC only the held ones, both with "pc_" values. For cards 5, 31,
// 31, 8, 9 and "pc_31" PC gives 1; if only the third card is held, PHCC gives 2.
int32_t KSPokerAction::FindValueIndex(std::string type, std::string value) {
    const bool heldOnly = type == "PHCC";
    if (type != "PC" && !heldOnly) return -1;
    for (int32_t i = 0; i < 5; ++i) {
        // Skipped cards keep their place, so the index is the position in the hand, not among the
        // held cards.
        if (heldOnly && !held[static_cast<size_t>(i)]) continue;
        if (GetPokerCard(cards[static_cast<size_t>(i)]) == value) return i;
    }
    return -1;
}

// Counts duplicates where FindValueIndex stops at the first: with cards 5, 31, 31, 8, 9 and only
// the third held, "pc_31" counts 2 for PC and 1 for PHCC. Other keys count 0.
int32_t KSPokerAction::FindValueCount(std::string type, std::string value) {
    const bool heldOnly = type == "PHCC";
    if (type != "PC" && !heldOnly) return 0;
    int32_t count = 0;
    for (size_t i = 0; i < 5; ++i)
        if ((!heldOnly || held[i]) && GetPokerCard(cards[i]) == value) ++count;
    return count;
}

// The two amounts are added as they are; any other update type counts the hand as 1.
int64_t KSPokerAction::UpdateCount(std::string updateType) {
    if (updateType == "bet_amount") return betAmount;
    if (updateType == "win_amount") return winAmount;
    return 1;
}

bool KSPokerAction::CheckGenre(std::string genre) {
    return genre == "POKER";
}

}  // namespace kestova
