/*
 * Turns a flat dictionary of typed strings into nested entries and back. On the way out, encode
 * picks the letter and the key for each value, and getStringOfObject writes collections as escaped
 * JSON text. On the way in, decode and decodeWithValue walk down to the letter level and hand each
 * pair to DecodePair, which drops the key suffix, undoes the "null" placeholder and reads
 * collections through getObjectOfString. The suffix and the placeholder are set in encode and
 * undone in DecodePair, so the two must change together.
 */
#include "framework/core/KSDynamoDBParser.h"

#include "engine/Array.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"

#include <json/writer.h>

namespace kestova {

using zobrin::ZBRJSONParser;
using zobrin::ZBRString;

namespace {

bool isCollection(engine::Object* object) {
    return dynamic_cast<engine::Dictionary*>(object) || dynamic_cast<engine::Array*>(object);
}

void storeWrapped(engine::Dictionary* result, const std::string& key, const char* letter,
                  engine::Object* payload) {
    engine::Dictionary* inner = engine::Dictionary::create();
    inner->setObject(payload, letter);
    engine::Dictionary* outer = engine::Dictionary::create();
    outer->setObject(inner, "Value");
    result->setObject(outer, key);
}

}  // namespace

std::string KSDynamoDBParser::getStringOfObject(engine::Object* collection) {
    std::string json = ZBRJSONParser::GetJsonString(collection);
    // The writer returns the text escaped and between quote marks; only the outer marks are cut
    // off below. {"a":"b"} comes out as {\"a\":\"b\"}.
    std::string quoted = Json::valueToQuotedString(json.c_str());
    return quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string();
}

engine::Object* KSDynamoDBParser::getObjectOfString(engine::String* payload) {
    if (!payload) return nullptr;
    // Escaped quote marks inside nested texts only survive when the payload
    // is read as it came; stripped backslashes are the fallback for payloads
    // that still carry the escaping of the encoder.
    engine::Object* parsed = ZBRJSONParser::ParseData(payload->getString());
    // Text that parses to a bare number or string counts as a failure too, so the second attempt
    // still runs for it.
    if (isCollection(parsed)) return parsed;
    std::string stripped = payload->getString();
    // {\"a\":\"b\"} is not valid JSON as it stands; without its backslashes it reads as {"a":"b"}.
    ZBRString::removeEscapeSequence(stripped);
    parsed = ZBRJSONParser::ParseData(stripped);
    return isCollection(parsed) ? parsed : nullptr;
}

engine::Dictionary* KSDynamoDBParser::encode(engine::Dictionary* plain) {
    engine::Dictionary* result = engine::Dictionary::create();
    if (!plain) return result;
    result->reserve(plain->count());
    for (const auto& entry : *plain) {
        engine::Object* value = entry.object;
        if (isCollection(value)) {
            // The suffix tells the reader that the text stands for something else: an array under
            // "items" is stored as "items_" -> {"Value": {"S": "[...]"}}.
            storeWrapped(result, entry.key + "_", "S", ZBRString::createWithString(getStringOfObject(value)));
            continue;
        }
        auto* text = dynamic_cast<engine::String*>(value);
        if (!text) continue;  // boxed numbers, value objects: no attribute form
        auto* typed = dynamic_cast<ZBRString*>(text);
        // Tested before the text case, so that a boolean gets the suffixed key: true under "seen"
        // becomes "seen_" with the text "true".
        if (typed && typed->isBool()) {
            storeWrapped(result, entry.key + "_", "S",
                         ZBRString::createWithString(typed->boolValue() ? "true" : "false"));
        } else if (typed && typed->isString()) {
            // An empty text travels as "null", which DecodePair turns back into an empty one.
            storeWrapped(result, entry.key, "S",
                         typed->getString().empty() ? ZBRString::createWithString("null") : typed);
        } else {
            // Numbers, and plain engine strings, which carry no marks.
            storeWrapped(result, entry.key, "N", ZBRString::createWithString(text->getString()));
        }
    }
    return result;
}

void KSDynamoDBParser::DecodePair(engine::Dictionary* result, const std::string& key,
                                  const std::string& letter, engine::Object* payload) {
    if (!payload) return;
    // Numbers keep their key whole, even one that ends in "_", because encode adds the suffix only
    // to "S" entries.
    if (letter == "N") {
        result->setObject(payload, key);
        return;
    }
    if (letter != "S") return;  // other attribute types have no plain form

    auto* text = dynamic_cast<engine::String*>(payload);
    const bool collectionKey = !key.empty() && key.back() == '_';
    const std::string plainKey = collectionKey ? key.substr(0, key.size() - 1) : key;
    // Comes before the collection check, so a "null" under a suffixed key also ends up as an empty
    // text under the plain key.
    if (text && text->getString() == "null") {
        result->setObject(ZBRString::createWithString(""), plainKey);
        return;
    }
    // Booleans share the suffix with collections, so the first character decides: "[1]" is parsed,
    // while "true" falls through and is stored as text under the plain key.
    if (collectionKey && text && !text->getString().empty() &&
        (text->getString()[0] == '[' || text->getString()[0] == '{')) {
        // A payload that parses neither way keeps its text rather than vanish.
        engine::Object* collection = getObjectOfString(text);
        result->setObject(collection ? collection : payload, plainKey);
        return;
    }
    result->setObject(payload, plainKey);
}

engine::Dictionary* KSDynamoDBParser::decode(engine::Dictionary* item) {
    engine::Dictionary* result = engine::Dictionary::create();
    if (!item) return result;
    for (const auto& attribute : *item) {
        auto* typed = dynamic_cast<engine::Dictionary*>(attribute.object);
        if (!typed) continue;
        // The letter is the key of the inner dictionary: "gold" -> {"N": "5"} calls DecodePair
        // with "gold", "N" and "5".
        for (const auto& pair : *typed) DecodePair(result, attribute.key, pair.key, pair.object);
    }
    return result;
}

engine::Dictionary* KSDynamoDBParser::decodeWithValue(engine::Dictionary* record) {
    engine::Dictionary* result = engine::Dictionary::create();
    if (!record) return result;
    for (const auto& attribute : *record) {
        auto* wrapper = dynamic_cast<engine::Dictionary*>(attribute.object);
        if (!wrapper) continue;
        // One level deeper than decode: the loop steps through the wrapper, whatever its key, to
        // reach the letter.
        for (const auto& middle : *wrapper) {
            auto* typed = dynamic_cast<engine::Dictionary*>(middle.object);
            if (!typed) continue;
            for (const auto& pair : *typed) DecodePair(result, attribute.key, pair.key, pair.object);
        }
    }
    return result;
}

}  // namespace kestova
