// Converts between plain engine dictionaries of typed strings and the
// attribute-value form of the player's stored records ({"S": text} or
// {"N": text} per attribute). Booleans and nested collections travel as text
// under the key with a trailing "_". Stateless; results are autoreleased and
// share the payload strings of their input.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "engine/String.h"

#include <string>

namespace kestova {

class KSDynamoDBParser {
public:
    // The update form: K -> {"Value": {"S"|"N": text}}.
    static engine::Dictionary* encode(engine::Dictionary* plain);
    // The stored item form: K -> {"S"|"N": text}.
    static engine::Dictionary* decode(engine::Dictionary* item);
    // The update form a save returns; the middle key is not looked at.
    static engine::Dictionary* decodeWithValue(engine::Dictionary* record);

    // The JSON text of a collection, escaped to travel as a text payload.
    static std::string getStringOfObject(engine::Object* collection);
    // The collection (dictionary or array) a payload holds, autoreleased: the text is parsed as it
    // is, and once more without its backslashes if that fails; null when
    // neither parses.
    static engine::Object* getObjectOfString(engine::String* payload);

private:
    static void DecodePair(engine::Dictionary* result, const std::string& key, const std::string& letter,
                           engine::Object* payload);
};

}  // namespace kestova
