/*
 * Looks up a member by key and narrows it with a dynamic cast, so a member of the wrong kind
 * becomes null. The scalar readers share TextObject and turn its null into their own default.
 */
#include "framework/core/DictionaryMembers.h"

#include "engine/String.h"

#include <cmath>

namespace zobrin {

namespace {

engine::String* TextObject(engine::Dictionary* from, const char* key) {
    return from ? dynamic_cast<engine::String*>(from->objectForKey(key)) : nullptr;
}

}  // namespace

std::string TextMember(engine::Dictionary* from, const char* key) {
    engine::String* text = TextObject(from, key);
    return text ? text->getString() : std::string();
}

bool FlagMember(engine::Dictionary* from, const char* key) {
    engine::String* text = TextObject(from, key);
    return text && text->boolValue();
}

int IntMember(engine::Dictionary* from, const char* key) {
    engine::String* text = TextObject(from, key);
    return text ? text->intValue() : 0;
}

int64_t SecondsMember(engine::Dictionary* from, const char* key) {
    engine::String* text = TextObject(from, key);
    if (!text) return 0;
    const double value = text->doubleValue();
    // Tested before the cast, because converting a double outside the int64_t range is undefined;
    // 9.2e18 lies just under 2^63.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return 0;
    // Truncates toward zero: "12.9" gives 12.
    return static_cast<int64_t>(value);
}

engine::Dictionary* DictionaryMember(engine::Dictionary* from, const char* key) {
    return from ? dynamic_cast<engine::Dictionary*>(from->objectForKey(key)) : nullptr;
}

// Also true for a kind the typed readers treat as absent.
bool HasMember(engine::Dictionary* from, const char* key) {
    return from && from->objectForKey(key) != nullptr;
}

}  // namespace zobrin
