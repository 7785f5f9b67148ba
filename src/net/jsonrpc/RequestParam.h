// One parameter of a JSON-RPC request as it travels: read as JSON where its
// text is JSON (a number only where it looks like a plain number), signed in
// signed calls, else sent as a string. Two ways to the same bytes: through the
// JSON library's tree, for any text, and a direct one that builds no tree, for
// the texts it is sure of; the server and its digests see these bytes.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

namespace zobrin {

class RequestParam {
public:
    // The parameter as a value of the JSON library's tree. With a key,
    // structured parameters travel as "text|number|digest".
    static Json::Value TreeValue(const std::string& text, const std::string* key, int64_t number);
    // Appends the parameter's compact bytes: the direct way's when it takes
    // the text, else the tree's.
    static void AppendCompact(const std::string& text, const std::string* key, int64_t number,
                              std::string& out);
    // The direct way alone: false, `out` as it was, for a text it leaves to
    // the tree.
    static bool AppendDirect(const std::string& text, const std::string* key, int64_t number,
                             std::string& out);
};

}  // namespace zobrin
