// The JSON library's reader and compact writer as the JSON-RPC code uses them:
// a lenient reader (comments collected, text after the first value ignored) and
// compact output with members in name order and a closing line feed.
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

}  // namespace Rpc
}  // namespace Json
