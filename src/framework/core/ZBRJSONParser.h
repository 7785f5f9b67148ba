// Converts between JSON text and the engine's collections: objects become
// dictionaries, arrays become arrays and scalars become typed strings whose
// text and mark record what the JSON held; writing turns them back into
// compact JSON. Stateless; results of the Create* and *WithoutAutorelease
// operations carry one reference owned by the caller.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/ZBRString.h"

#include <json/value.h>

#include <string>

namespace zobrin {

class ZBRJSONParser {
public:
    // The top value of the text, autoreleased (main loop only); null when the
    // text does not parse or its top value is null. Read as jsoncpp's reader
    // with its default features reads it: comments are accepted and text
    // after the top value is ignored. Too deep a nesting reads as null.
    static engine::Object* ParseData(const std::string& text);
    // Same, with the one reference owned by the caller; any thread. Strict
    // JSON goes the fast way (simdjson, straight into engine collections);
    // any other text (comments, a "d" token, text after the top value, too
    // deep a nesting, bytes simdjson refuses) goes to jsoncpp's reader, and
    // both give the same result for every text.
    static engine::Object* ParseDataWithoutAutorelease(const std::string& text);
    // The fast way alone: false, and `result` untouched, for a text it does
    // not take; otherwise what ParseDataWithoutAutorelease gives (null for a
    // top null). Any thread.
    static bool TryParseDataFast(const std::string& text, engine::Object** result);
    // jsoncpp's way alone, for any text: the reference the fast way is held to.
    static engine::Object* ParseDataWithJsoncppWithoutAutorelease(std::string text);
    // The number of values in the text's top array, as ParseData reads the
    // text (its nulls left out, as there); 0 when it does not parse or its top
    // value is no array. Strict JSON is counted without building its values.
    // Any thread.
    static size_t TopArrayLength(const std::string& text);

    // Converters of one jsoncpp value; one reference owned by the caller, null
    // for a JSON null. Numbers are classified from the value alone here; the
    // parse operations also know which integers came from a double token with
    // a "d".
    static engine::Object* CheckAndCreateJSON(const Json::Value& value);
    static ZBRString* CreateObject(const Json::Value& value);
    static engine::Dictionary* CreateDictionary(const Json::Value& value);
    static engine::Array* CreateArray(const Json::Value& value);

    // Compact JSON of a dictionary, an array or an engine string; empty for
    // null. Keys and string texts are written unescaped (callers escape texts
    // that may hold quote marks, backslashes or control characters); objects
    // of other kinds are left out.
    static std::string GetJsonString(engine::Object* object);
    // Like GetJsonString, but quote marks, backslashes and control characters
    // in keys and string-marked texts are escaped as jsoncpp escapes them
    // (UTF-8 stays as it is); identical output for texts without them.
    static std::string GetEscapedJsonString(engine::Object* object);
    // Whether GetJsonString writes the same text for both. Trees that hold
    // the same names in the same order and leaves written alike are told
    // without writing them; any other pair has its texts written and compared,
    // as different trees may still write the same text.
    static bool HasSameJsonString(engine::Object* a, engine::Object* b);

private:
    static void AppendObject(std::string& out, engine::Object* object, bool escape);
    static void AppendDictionary(std::string& out, engine::Dictionary* dictionary, bool escape);
    static void AppendArray(std::string& out, engine::Array* array, bool escape);
    static void AppendString(std::string& out, engine::String* string, bool escape);
};

}  // namespace zobrin
