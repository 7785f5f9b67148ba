// Readers of the platform-event records: numbers and booleans arrive as
// numbers or as texts, both held as engine strings; a missing key, a null
// dictionary or another kind of value reads as 0, false or empty text.
#pragma once

#include "engine/Dictionary.h"

#include <cstdint>
#include <string>

namespace kestova {

int IntValue(engine::Dictionary* dictionary, const std::string& key);
int64_t Int64Value(engine::Dictionary* dictionary, const std::string& key);
bool BoolValue(engine::Dictionary* dictionary, const std::string& key);
std::string TextValue(engine::Dictionary* dictionary, const std::string& key);
// The current server time in seconds (the device clock before the user data exists).
int64_t PlatformEventServerNow();
// The engine log in debug builds only: for whole service replies and the
// tables made of them, which release builds must not write out.
void PlatformEventDebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The object as JSON for those lines; empty in release builds, which skip the work.
std::string DebugJson(engine::Object* object);

}  // namespace kestova
