// The JSON library's reader and compact writer as the JSON-RPC code uses them:
// a lenient reader (comments collected, text after the first value ignored) and
// compact output with members in name order and a closing line feed; and a
// direct writer of the same compact bytes for strict JSON text, which builds
// no tree.
#pragma once

#include <json/json.h>

#include <string>

namespace Json {
namespace Rpc {

// False when the text holds no JSON value, also when it is nested too deep
// for the reader (which would throw).
bool ParseLenient(const std::string& text, Json::Value& value);

// No white space, object members in ascending name order, "\n" at the end.
std::string WriteCompact(const Json::Value& value);

// Appends the bytes WriteCompact writes (without its line feed) for the value
// ParseLenient reads from [begin, end), when that text is one strict JSON
// value, white space around it allowed, of a form this writer is sure of.
// False otherwise, `out` as it was: lenient forms (comments, trailing commas,
// text after the value), nesting deeper than 256, and text the reader may
// refuse or read otherwise are left to the tree.
bool AppendStrictCompact(const char* begin, const char* end, std::string& out);

// Appends the bytes WriteCompact writes for a string value holding `text`.
void AppendCompactString(const std::string& text, std::string& out);

}  // namespace Rpc
}  // namespace Json
