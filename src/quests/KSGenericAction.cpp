/*
 * Answers what quest conditions ask about an event outside the played rounds. The equality,
 * less-than and greater-than checks share Compare, which picks a field by the type key and reports
 * on which side of the condition's number it falls. Keys that hold text are settled in the
 * equality check before Compare is reached. UpdateCount then tells an objective how much the
 * passed event adds to its count. Nothing here changes the action's fields, so several conditions
 * can ask the same action in turn.
 */
#include "quests/KSGenericAction.h"

#include <cstdlib>

namespace kestova {

namespace {

// Gives -1, 0 or 1 for smaller, equal or greater. Comparing instead of subtracting keeps extreme
// 64-bit amounts from overflowing: level 12 against 10 gives 1.
template <class T>
int Order(T fact, T number) {
    return fact < number ? -1 : (fact > number ? 1 : 0);
}

}  // namespace

KSGenericAction::KSGenericAction(KSGenericBonusType bonusType, int64_t bonusAmount,
                                 KSgenericGiftType giftType, int64_t giftAmount, int64_t level,
                                 std::string gmuText, std::string gpiiText, std::string gpdpText,
                                 KSGenericEventType eventType)
    : bonusType(bonusType),
      bonusAmount(bonusAmount),
      giftType(giftType),
      giftAmount(giftAmount),
      level(level),
      gmuText(std::move(gmuText)),
      gpiiText(std::move(gpiiText)),
      gpdpText(std::move(gpdpText)),
      eventType(eventType) {}

KSGenericAction* KSGenericAction::NewLevelAction(int64_t level) {
    // The caller receives a new object and has to release it. The -1 amounts are ordinary numbers
    // to Compare, so a condition on them is still judged.
    return new KSGenericAction(KSGenericBonusNone, -1, KSGenericGiftNone, -1, level, "", "", "",
                               KSGenericEventLevel);
}

// Returns whether the key has an order at all and writes the result only then. Callers must test
// the return value before reading the order, which keeps its old value for an unknown key.
bool KSGenericAction::Compare(const std::string& type, const std::string& value, int* order) {
    if (type == "GBC") {
        *order = Order<int64_t>(bonusType, ConvetValue<int>(value, "gbc_"));
    } else if (type == "GBCV") {
        *order = Order<int64_t>(bonusAmount, ConvetValue<long long>(value, "gbcv_"));
    } else if (type == "GG") {
        *order = Order<int64_t>(giftType, ConvetValue<int>(value, "gg_"));
    } else if (type == "GGA") {
        *order = Order<int64_t>(giftAmount, ConvetValue<long long>(value, "gga_"));
    } else if (type == "GLU") {
        *order = Order<int64_t>(level, ConvetValue<long long>(value, "glu_"));
    } else if (type == "GPDP") {
        // The condition's number stands on the left.
        *order = Order<double>(strtod(value.c_str(), nullptr), strtod(gpdpText.c_str(), nullptr));
    } else {
        return false;
    }
    return true;
}

bool KSGenericAction::EqualValidation(std::string type, std::string value) {
    // Texts must match exactly. GPDP is equal only as text, so "2.50" differs from "2.5" here
    // although both give the same number in Compare.
    if (type == "GMU") return value == gmuText;
    if (type == "GPII") return value == gpiiText;
    if (type == "GPDP") return value == gpdpText;
    // The event type compares as an unsigned number: -1 reads as 4294967295.
    if (type == "GET")
        return static_cast<int64_t>(static_cast<uint32_t>(eventType)) ==
               ConvetValue<long long>(value, "get_");
    int order = 0;
    // The order starts at 0, which alone would mean equal; testing Compare first makes an unknown
    // key fail.
    return Compare(type, value, &order) && order == 0;
}

bool KSGenericAction::LessThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, &order) && order < 0;
}

bool KSGenericAction::GreaterThanValidation(std::string type, std::string value) {
    int order = 0;
    return Compare(type, value, &order) && order > 0;
}

// This event has no row of positions to search, so every lookup reports not found.
int32_t KSGenericAction::FindValueIndex(std::string, std::string) {
    return -1;
}

int32_t KSGenericAction::FindValueCount(std::string type, std::string value) {
    // As the sheets have it: the key's own prefix is searched for the value.
    if (type == "GLU") return std::string("glu_").find(value) != std::string::npos ? 1 : 0;
    return 0;
}

// Any other update type, the empty one included, counts the event itself as 1.
int64_t KSGenericAction::UpdateCount(std::string updateType) {
    if (updateType == "bonus_amount") return bonusAmount;
    if (updateType == "gift_amount") return giftAmount;
    return 1;
}

bool KSGenericAction::CheckGenre(std::string genre) {
    return genre == "GENERIC";
}

}  // namespace kestova
