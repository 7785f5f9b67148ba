// What a record read ("User.getData" and the reads answered like it) holds:
// the player's record, a new player's empty one, or nothing usable. An answer
// that is not a record (no data, a failure status, numbers that do not read
// as numbers) is a failed read and is never installed: an empty record
// installed over a returning player is saved back over the server's.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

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
int BlobVersionOf(engine::Object* answer);

// Whether the read may be installed for a player this device last installed
// at `seenBlobVersion` (0: none seen): a record, or a new player's one when
// the device has seen no record of the player.
bool InstallableRead(engine::Object* answer, int seenBlobVersion);

// The settings store's key of the highest blob version installed for the player.
std::string SeenBlobVersionKey(const std::string& player);

}  // namespace kestova
