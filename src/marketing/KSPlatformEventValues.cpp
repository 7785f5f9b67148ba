/*
 * Reads typed values out of dictionaries whose leaves are engine strings, and supplies a clock and
 * debug logging beside them. The four readers share one lookup that yields null for whatever it
 * can't use, so each of them needs just a single null check before converting.
 */
#include "marketing/KSPlatformEventValues.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kestova {

namespace {

// A failed dynamic_cast gives null, so an absent key and a value of another class look the same to
// the readers.
engine::String* StringAt(engine::Dictionary* dictionary, const std::string& key) {
    return dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
}

}  // namespace

int IntValue(engine::Dictionary* dictionary, const std::string& key) {
    engine::String* value = StringAt(dictionary, key);
    return value ? value->intValue() : 0;
}

int64_t Int64Value(engine::Dictionary* dictionary, const std::string& key) {
    engine::String* value = StringAt(dictionary, key);
    // Parsed as 64-bit decimal up to the first character that doesn't fit: "15s" reads as 15,
    // "abc" as 0.
    return value ? std::strtoll(value->getString().c_str(), nullptr, 10) : 0;
}

bool BoolValue(engine::Dictionary* dictionary, const std::string& key) {
    engine::String* value = StringAt(dictionary, key);
    return value && value->boolValue();
}

std::string TextValue(engine::Dictionary* dictionary, const std::string& key) {
    engine::String* value = StringAt(dictionary, key);
    return value ? value->getString() : std::string();
}

int64_t PlatformEventServerNow() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->GetCurrentServerTime() : static_cast<int64_t>(std::time(nullptr));
}

std::string DebugJson(engine::Object* object) {
#ifndef NDEBUG
    return object ? zobrin::ZBRJSONParser::GetJsonString(object) : std::string("null");
#else
    (void)object;
    return std::string();
#endif
}

void PlatformEventDebugLog(const char* format, ...) {
#ifndef NDEBUG
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up the list it is given, so it runs on a copy and leaves args intact
    // for the real formatting.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        // One byte more than the measured length, for the terminator vsnprintf writes; the resize
        // drops it again. "abc" measures 3, takes a buffer of 4 and ends as 3 characters.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(length));
        // Passed as an argument and not as the format, so a percent sign inside a logged reply is
        // printed as it is.
        engine::log("%s", text.c_str());
    }
    va_end(args);
#else
    (void)format;
#endif
}

}  // namespace kestova
