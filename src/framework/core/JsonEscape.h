// The escapes of JSON text as the JSON library's writer makes them.
#pragma once

#include <string>

namespace zobrin {

// Appends the escape of one byte of a JSON string: quote marks, backslashes
// and control characters (the short forms where JSON has them, lower-case
// \u00xx otherwise). False, with nothing appended, for any other byte, which
// stands in the string as it is.
inline bool AppendJsonEscape(std::string& out, unsigned char c) {
    static const char kHex[] = "0123456789abcdef";
    switch (c) {
        case '"':
            out += "\\\"";
            return true;
        case '\\':
            out += "\\\\";
            return true;
        case '\b':
            out += "\\b";
            return true;
        case '\f':
            out += "\\f";
            return true;
        case '\n':
            out += "\\n";
            return true;
        case '\r':
            out += "\\r";
            return true;
        case '\t':
            out += "\\t";
            return true;
        default:
            if (c >= 0x20) return false;
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
            return true;
    }
}

}  // namespace zobrin
