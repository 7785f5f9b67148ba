#include "net/jsonrpc/Netstring.h"

#include <cstddef>

namespace netstring {

std::string encode(const std::string& text) {
    return std::to_string(text.size()) + ":" + text + ",";
}

std::string decode(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) throw NetstringException("netstring: missing ':' character");
    if (text.find(',', colon) == std::string::npos)
        throw NetstringException("netstring: missing ',' character");
    if (colon == 0) throw NetstringException("netstring: parsing error");

    // The announced length is checked against what the text can hold before it
    // is used, so a huge or overflowing length is a mismatch, never a read.
    size_t length = 0;
    for (size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') throw NetstringException("netstring: parsing error");
        const size_t digit = static_cast<size_t>(c - '0');
        if (digit > text.size() || length > (text.size() - digit) / 10)
            throw NetstringException("netstring: size mismatch");
        length = length * 10 + digit;
    }
    if (length > text.size() || text.size() - length != colon + 2)
        throw NetstringException("netstring: size mismatch");
    // The byte after the payload must be the terminator itself, not just a
    // comma somewhere inside the payload.
    if (text[colon + 1 + length] != ',') throw NetstringException("netstring: missing ',' character");
    return text.substr(colon + 1, length);
}

}  // namespace netstring
