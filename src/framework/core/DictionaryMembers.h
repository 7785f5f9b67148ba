// Reads of one member of an engine dictionary as the game's servers send
// them (scalars as texts). A null dictionary, a missing member or a member of
// another kind reads as empty, false, zero or null; nothing is created or
// retained.
#pragma once

#include "engine/Dictionary.h"

#include <cstdint>
#include <string>

namespace zobrin {

std::string TextMember(engine::Dictionary* from, const char* key);
// True for a text other than empty, "0" or "false".
bool FlagMember(engine::Dictionary* from, const char* key);
int IntMember(engine::Dictionary* from, const char* key);
// Whole seconds from a numeric text; 0 when it is not a finite number that fits.
int64_t SecondsMember(engine::Dictionary* from, const char* key);
engine::Dictionary* DictionaryMember(engine::Dictionary* from, const char* key);
bool HasMember(engine::Dictionary* from, const char* key);

}  // namespace zobrin
