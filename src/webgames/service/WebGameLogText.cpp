#include "webgames/service/WebGameLogText.h"

#include <cstddef>

namespace fennics {

namespace {

bool IsMaskedKey(const std::string& key) {
    return key == "accessToken" || key == "token";
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end (one past the closing quote) of the quoted text that opens at
// `start`, escapes skipped; the text's length when it never closes.
size_t EndOfQuoted(const std::string& text, size_t start) {
    size_t i = start + 1;
    while (i < text.size()) {
        if (text[i] == '\\') {
            i += 2;
        } else if (text[i] == '"') {
            return i + 1;
        } else {
            ++i;
        }
    }
    return text.size();
}

// The end of a bare value (number, true, null, ...): the next separator.
size_t EndOfBare(const std::string& text, size_t start) {
    size_t i = start;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsSpace(text[i])) ++i;
    return i;
}

}  // namespace

std::string MaskTokensForLog(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        const size_t end = EndOfQuoted(text, i);
        const std::string key = text.substr(i + 1, end > i + 1 ? end - i - 2 : 0);
        out.append(text, i, end - i);
        i = end;
        if (!IsMaskedKey(key)) continue;
        size_t colon = i;
        while (colon < text.size() && IsSpace(text[colon])) ++colon;
        if (colon >= text.size() || text[colon] != ':') continue;
        size_t value = colon + 1;
        while (value < text.size() && IsSpace(text[value])) ++value;
        out.append(text, i, value - i);
        if (value >= text.size()) {
            i = value;
        } else if (text[value] == '"') {
            out += "\"***\"";
            i = EndOfQuoted(text, value);
        } else if (text[value] == '{' || text[value] == '[') {
            // A nested value is not a token; its members are looked at in turn.
            i = value;
        } else {
            out += "***";
            i = EndOfBare(text, value);
        }
    }
    return out;
}

}  // namespace fennics
