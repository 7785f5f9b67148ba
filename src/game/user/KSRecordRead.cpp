/*
 * Decides whether a server answer holds a player's record, a new player or nothing usable, and
 * remembers the highest blob version seen for each player. An answer passes through the status and
 * attribute checks first, then its version is read, and the classification follows from that
 * version. InstallableRead sets the classification against the remembered version, which lives in
 * the user defaults and only rises through NoteSeenBlobVersion.
 */
#include "game/user/KSRecordRead.h"

#include "engine/String.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRUserDefaults.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace kestova {

namespace {

engine::Dictionary* AsDictionary(engine::Object* object) {
    return dynamic_cast<engine::Dictionary*>(object);
}

// The whole text is one finite number, as the server writes them.
bool IsNumberText(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    const char* start = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // reject a good number.
    errno = 0;
    const double value = std::strtod(start, &end);
    if (end != start + text.size() || errno == ERANGE) return false;
    // strtod also reads "inf", "nan" and hexadecimal numbers.
    if (!std::isfinite(value)) return false;
    // Also catches the leading white space that strtod skips. "0x10" reads whole as 16 and is
    // finite, but fails here on the x.
    for (const char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' ||
              c == 'E'))
            return false;
    return true;
}

// Every typed attribute's "S" is a text and its "N" a number text; other
// attribute types and untyped values have no plain form and are left out by
// the decoder, as before.
bool IsRecordItem(engine::Dictionary* data) {
    for (const auto& attribute : *data) {
        engine::Dictionary* typed = AsDictionary(attribute.object);
        // An untyped value is passed over and does not spoil the record; only an "N" or "S" with
        // bad content does.
        if (!typed) continue;
        for (const auto& pair : *typed) {
            if (pair.key != "N" && pair.key != "S") continue;
            auto* text = dynamic_cast<engine::String*>(pair.object);
            if (!text) return false;
            if (pair.key == "N" && !IsNumberText(text->getString())) return false;
        }
    }
    return true;
}

// "N" is preferred over "S". An empty result can mean either no text or an empty one; HasTypedText
// tells them apart.
std::string TypedText(engine::Dictionary* data, const char* key) {
    engine::Dictionary* typed = AsDictionary(data->objectForKey(key));
    if (!typed) return std::string();
    for (const char* letter : {"N", "S"})
        if (auto* text = dynamic_cast<engine::String*>(typed->objectForKey(letter))) return text->getString();
    return std::string();
}

engine::Dictionary* RecordItem(engine::Object* answer) {
    engine::Dictionary* dict = AsDictionary(answer);
    if (!dict) return nullptr;
    // An answer without a status is accepted, but one that is present must be the text "200". The
    // returned dictionary is the one inside the answer, not a copy.
    if (engine::Object* status = dict->objectForKey("status")) {
        auto* text = dynamic_cast<engine::String*>(status);
        if (!text || text->getString() != "200") return nullptr;
    }
    engine::Dictionary* data = AsDictionary(dict->objectForKey("data"));
    return data && IsRecordItem(data) ? data : nullptr;
}

bool HasTypedText(engine::Dictionary* data, const char* key) {
    engine::Dictionary* typed = AsDictionary(data->objectForKey(key));
    if (!typed) return false;
    for (const char* letter : {"N", "S"})
        if (dynamic_cast<engine::String*>(typed->objectForKey(letter))) return true;
    return false;
}

// False when the record's blob version is there but does not read whole.
bool VersionOfItem(engine::Dictionary* data, int64_t* version) {
    *version = 0;
    // A missing version is valid and counts as 0, whereas one that is present but empty, or "7.5",
    // fails the digits check below and makes the whole answer not a record.
    if (!HasTypedText(data, "blobVersion")) return true;
    int64_t read = 0;
    if (!BlobVersionFromText(TypedText(data, "blobVersion"), &read)) return false;
    // A version counts only when the item also has a firstName. With version 7 and no firstName
    // the result stays 0, which ReadRecordOf reports as a new player.
    if (data->objectForKey("firstName")) *version = read;
    return true;
}

}  // namespace

// On failure, including a number that WholeNumberOf cannot return, the caller's version is left
// untouched.
bool BlobVersionFromText(const std::string& text, int64_t* version) {
    // Digits only: no sign and no point, which the general reading takes.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::optional<int64_t> read = zobrin::WholeNumberOf(text);
    if (!read) return false;
    *version = *read;
    return true;
}

RecordRead ReadRecordOf(engine::Object* answer) {
    engine::Dictionary* data = RecordItem(answer);
    int64_t version = 0;
    if (!data || !VersionOfItem(data, &version)) return RecordRead::NotARecord;
    return version == 0 ? RecordRead::NewPlayer : RecordRead::Record;
}

// Gives 0 both for a new player and for an answer that is not a record; callers that need the
// difference use ReadRecordOf.
int64_t BlobVersionOf(engine::Object* answer) {
    engine::Dictionary* data = RecordItem(answer);
    int64_t version = 0;
    return data && VersionOfItem(data, &version) ? version : 0;
}

// A new-player answer is accepted only while no version has been seen: with 5 remembered it is
// refused, with 0 it is taken. A real record is accepted whatever its version, as the two numbers
// are not compared.
bool InstallableRead(engine::Object* answer, int64_t seenBlobVersion) {
    switch (ReadRecordOf(answer)) {
        case RecordRead::Record:
            return true;
        case RecordRead::NewPlayer:
            return seenBlobVersion <= 0;
        case RecordRead::NotARecord:
            return false;
    }
    return false;
}

std::string SeenBlobVersionKey(const std::string& player) {
    return "recordBlobVersion_" + player;
}

// A missing or negative stored value reads as 0, meaning none seen.
int64_t SeenBlobVersion(const std::string& player) {
    // Written with setInt before versions were read in 64 bits: the same digits.
    const long long seen =
        zobrin::ZBRUserDefaults::standardUserDefaults()->getLongLong(SeenBlobVersionKey(player), 0);
    return seen > 0 ? seen : 0;
}

// With 5 stored, 4 and 5 return false and write nothing, while 6 is stored and synchronized at
// once. Versions of 0 or less are never stored.
bool NoteSeenBlobVersion(const std::string& player, int64_t version) {
    if (version <= SeenBlobVersion(player)) return false;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setLongLong(version, SeenBlobVersionKey(player));
    settings->synchronize();
    return true;
}

}  // namespace kestova
