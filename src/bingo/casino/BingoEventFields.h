// Reading the bingo game's event dictionaries: every member is optional and
// of any shape, so each lookup answers the empty value (empty text, 0, null)
// when the member is missing or of another kind. No ownership changes hands.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace lvb {
namespace bingofields {

inline engine::Object* At(engine::Dictionary* dictionary, const std::string& key) {
    return dictionary ? dictionary->objectForKey(key) : nullptr;
}
inline bool Has(engine::Dictionary* dictionary, const std::string& key) {
    return At(dictionary, key) != nullptr;
}
inline engine::Dictionary* DictionaryAt(engine::Dictionary* dictionary, const std::string& key) {
    return dynamic_cast<engine::Dictionary*>(At(dictionary, key));
}
inline engine::Array* ArrayAt(engine::Dictionary* dictionary, const std::string& key) {
    return dynamic_cast<engine::Array*>(At(dictionary, key));
}
inline std::string TextAt(engine::Dictionary* dictionary, const std::string& key) {
    auto* text = dynamic_cast<engine::String*>(At(dictionary, key));
    return text ? text->getString() : std::string();
}
// Whole numbers as the game writes them (32-bit); anything else reads 0.
inline int32_t IntAt(engine::Dictionary* dictionary, const std::string& key) {
    auto* text = dynamic_cast<engine::String*>(At(dictionary, key));
    return text ? text->intValue() : 0;
}
inline int64_t Int64At(engine::Dictionary* dictionary, const std::string& key) {
    auto* text = dynamic_cast<engine::String*>(At(dictionary, key));
    return text ? static_cast<int64_t>(std::strtoll(text->getCString(), nullptr, 10)) : 0;
}
// The first element of the array under the key when it is a dictionary.
inline engine::Dictionary* FirstItem(engine::Dictionary* dictionary, const std::string& key) {
    engine::Array* items = ArrayAt(dictionary, key);
    if (!items || items->count() == 0) return nullptr;
    return dynamic_cast<engine::Dictionary*>(items->objectAtIndex(0));
}
inline bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace bingofields
}  // namespace lvb
