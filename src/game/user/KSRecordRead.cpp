#include "game/user/KSRecordRead.h"

#include "engine/String.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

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
    errno = 0;
    const double value = std::strtod(start, &end);
    if (end != start + text.size() || errno == ERANGE) return false;
    // strtod also reads "inf", "nan" and hexadecimal numbers.
    if (!std::isfinite(value)) return false;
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
    if (engine::Object* status = dict->objectForKey("status")) {
        auto* text = dynamic_cast<engine::String*>(status);
        if (!text || text->getString() != "200") return nullptr;
    }
    engine::Dictionary* data = AsDictionary(dict->objectForKey("data"));
    return data && IsRecordItem(data) ? data : nullptr;
}

int VersionOfItem(engine::Dictionary* data) {
    if (!data->objectForKey("firstName")) return 0;
    const std::string version = TypedText(data, "blobVersion");
    return version.empty() ? 0 : std::atoi(version.c_str());
}

}  // namespace

RecordRead ReadRecordOf(engine::Object* answer) {
    engine::Dictionary* data = RecordItem(answer);
    if (!data) return RecordRead::NotARecord;
    return VersionOfItem(data) == 0 ? RecordRead::NewPlayer : RecordRead::Record;
}

int BlobVersionOf(engine::Object* answer) {
    engine::Dictionary* data = RecordItem(answer);
    return data ? VersionOfItem(data) : 0;
}

bool InstallableRead(engine::Object* answer, int seenBlobVersion) {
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

}  // namespace kestova
