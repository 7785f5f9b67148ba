// What a record read ("User.getData" and the reads answered like it) holds:
// the player's record, a new player's empty one, or nothing usable. An answer
// that is not a record (no data, a failure status, numbers that do not read
// as numbers) is a failed read and is never installed: an empty record
// installed over a returning player is saved back over the server's.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

enum class RecordRead {
    // A record of the player; its blob version is above 0.
    Record,
    // A record the layers take as a new player's (no "firstName", or a blob
    // version of 0): all their defaults, saved in full.
    NewPlayer,
    // No record: a failed read.
    NotARecord,
};

// The answer of a read as the transport hands it over ({"status": "200",
// "data": {name: {"S"|"N": text}}}).
RecordRead ReadRecordOf(engine::Object* answer);

// The blob version a read's record installs as (0 for a new player's).
int64_t BlobVersionOf(engine::Object* answer);

// A blob version's text: a whole number from 0 to the int64 maximum, digits
// only. Anything else (a sign, a fraction, an exponent, a space, a number out
// of range) is false: read short, it would make a record a new player's.
bool BlobVersionFromText(const std::string& text, int64_t* version);

// Whether the read may be installed for a player this device last installed
// at `seenBlobVersion` (0: none seen): a record, or a new player's one when
// the device has seen no record of the player.
bool InstallableRead(engine::Object* answer, int64_t seenBlobVersion);

// The settings store's key of the highest blob version installed for the player.
std::string SeenBlobVersionKey(const std::string& player);
// The note under that key in the settings store (0: none). Kept as a 64-bit
// number; the notes written as 32-bit ints read as they are.
int64_t SeenBlobVersion(const std::string& player);
// Raises the note to `version` and saves the store at once (a read of the
// empty record after a restart must find it); a lower version leaves it.
// Whether the note changed.
bool NoteSeenBlobVersion(const std::string& player, int64_t version);

}  // namespace kestova
