/*
 * Answers a quest's questions about one spin, where each condition arrives as a short type code
 * and a text value. Compare turns the value into a number and orders the spin's own fact against
 * it; the three validations read that order as equal, less or greater. Symbols are looked up under
 * two other codes: SWS goes through the winning-symbol records, SS through the reel symbols. A
 * count found for SS is remembered in symbolCounts, so FindValueCount has to run for a symbol
 * before UpdateCount can answer for it.
 */
#include "quests/KSSlotAction.h"

#include "engine/Log.h"
#include "engine/String.h"

#include <cstdlib>

namespace kestova {

namespace {

// Three-way comparison with the spin's fact on the left: 5 against 8 gives -1, 8 against 8 gives
// 0, 9 against 8 gives 1.
template <class T>
int Order(T fact, T number) {
    return fact < number ? -1 : (fact > number ? 1 : 0);
}

}  // namespace

KSSlotAction::KSSlotAction(std::string machineId, KSSlotGameType gameType, KSSlotBetType betType,
                           int64_t betAmount, KSSlotResults results, KSSlotWinType winType, int64_t winAmount,
                           std::map<int32_t, KSWinSymbols*> winSymbols, engine::Array* reelSymbols,
                           float multiplier)
    : machineId(std::move(machineId)),
      gameType(gameType),
      betType(betType),
      results(results),
      winType(winType),
      betAmount(betAmount),
      winAmount(winAmount),
      winSymbols(std::move(winSymbols)),
      reelSymbols(reelSymbols),
      multiplier(multiplier) {}

std::string KSSlotAction::GetSlotsSymbol(int symbol) const {
    return machineId + "_" + std::to_string(symbol);
}

int KSSlotAction::GetSymbolId(const std::string& name) {
    // Searching from the end lets the machine part hold underscores of its own: gold_7_12 still
    // gives 12.
    const size_t underscore = name.rfind('_');
    const std::string number = underscore == std::string::npos ? name : name.substr(underscore + 1);
    return std::atoi(number.c_str());
}

// Returns true and sets order for a code it knows. For another code it returns false and leaves
// order untouched, so callers must test the result before they read order.
bool KSSlotAction::Compare(const std::string& type, const std::string& value, int* order) {
    if (type == "SGT") {
        *order = Order<int64_t>(gameType, ConvetValue<int>(value, "sgt_"));
    } else if (type == "SBT") {
        *order = Order<int64_t>(betType, ConvetValue<int>(value, "sbt_"));
    } else if (type == "SBC") {
        *order = Order<int64_t>(betAmount, ConvetValue<long long>(value, "sbc_"));
    } else if (type == "SR") {
        *order = Order<int64_t>(results, ConvetValue<int>(value, "sr_"));
    } else if (type == "SWT") {
        *order = Order<int64_t>(winType, ConvetValue<int>(value, "swt_"));
    } else if (type == "SWC") {
        *order = Order<int64_t>(winAmount, ConvetValue<long long>(value, "swc_"));
    } else if (type == "SWX") {
        // Made in single precision, as the bet times its multiplier.
        const float product = static_cast<float>(betAmount) * multiplier;
        *order = Order<float>(product, static_cast<float>(ConvetValue<long long>(value, "swx_")));
    } else {
        // SM, SS and SWS end here too, as they have no numeric order.
        return false;
    }
    return true;
}

bool KSSlotAction::EqualValidation(std::string type, std::string value) {
    if (type == "SM") return value == machineId;
    int order = 0;
    // Since order starts at 0, an unknown type would pass as equal without the test of Compare's
    // result.
    return Compare(type, value, &order) && order == 0;
}

// Strict: a bet of 500 against an SBC value read as 1000 gives order -1 and true, while equal
// amounts give false.
bool KSSlotAction::LessThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, &order) && order < 0;
}

bool KSSlotAction::GreaterThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, &order) && order > 0;
}

// Gives the map key of the record for SWS but the position from 0 for SS, and -1 when nothing
// matches. The map is walked in rising key order, so the lowest key wins among duplicates.
int32_t KSSlotAction::FindValueIndex(std::string type, std::string value) {
    if (type == "SWS") {
        for (const auto& [key, symbols] : winSymbols)
            if (symbols && GetSlotsSymbol(symbols->symbol) == value) return key;
        return -1;
    }
    if (type == "SS" && reelSymbols) {
        // SS compares only the number after the last underscore, whereas SWS above needs the full
        // text, machine id included.
        const int wanted = GetSymbolId(value);
        int32_t position = 0;
        for (engine::Object* element : *reelSymbols) {
            auto* text = dynamic_cast<engine::String*>(element);
            if ((text ? text->intValue() : 0) == wanted) return position;
            ++position;
        }
    }
    return -1;
}

int32_t KSSlotAction::FindValueCount(std::string type, std::string value) {
    if (type == "SWS") {
        int32_t total = 0;
        // Records of the same symbol add up: counts of 3 and 4 give 7. This sum is not stored for
        // UpdateCount.
        for (const auto& [key, symbols] : winSymbols)
            if (symbols && GetSlotsSymbol(symbols->symbol) == value) total += symbols->count;
        return total;
    }
    if (type == "SS") {
        if (!reelSymbols) return 0;
        const int wanted = GetSymbolId(value);
        int32_t count = 0;
        for (engine::Object* element : *reelSymbols) {
            auto* text = dynamic_cast<engine::String*>(element);
            if ((text ? text->intValue() : 0) == wanted) ++count;
        }
        // Kept for an objective that counts this symbol as its update type.
        if (count > 0) symbolCounts[value] = count;
        return count;
    }
    return 0;
}

int64_t KSSlotAction::UpdateCount(std::string updateType) {
    if (updateType == "incrementer") return 1;
    if (updateType == "bet_amount") return betAmount;
    if (updateType == "win_amount") return winAmount;
    // The key is the exact value text that FindValueCount was given, such as gold7_12, not the
    // bare number.
    auto found = symbolCounts.find(updateType);
    if (found != symbolCounts.end()) return found->second;
    engine::log("No symbol found");
    return 0;
}

bool KSSlotAction::CheckGenre(std::string genre) {
    return genre == "SLOTS";
}

}  // namespace kestova
