#include "net/jsonrpc/RequestParam.h"

#include "framework/core/ZBRUtils.h"
#include "net/jsonrpc/CompactJson.h"

#include <algorithm>
#include <cctype>

namespace zobrin {

namespace {

bool HasAsciiLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool LooksLikeVersion(const std::string& text) {
    return std::count(text.begin(), text.end(), '.') >= 2 || HasAsciiLetter(text);
}

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string SignedText(const std::string& text, const std::string& key, int64_t number) {
    // The server recomputes the digest from the text as it decodes it, so the
    // digest is taken over the text the writer sends unchanged.
    const std::string signedPart = ZBRUtils::WellFormedUtf8(text) + "|" + std::to_string(number);
    return signedPart + "|" + ZBRUtils::digestString(signedPart + "|" + key);
}

}  // namespace

// Numbers stay numbers unless their text looks like a version or holds a
// letter ("1.2.3", "1e5"); text that is not JSON travels as a string.
Json::Value RequestParam::TreeValue(const std::string& text, const std::string* key, int64_t number) {
    Json::Value parsed;
    if (!Json::Rpc::ParseLenient(text, parsed)) return Json::Value(text);
    if (parsed.isNumeric() && !parsed.isBool()) {
        if (LooksLikeVersion(text)) return Json::Value(text);
        return parsed;
    }
    if (key) return Json::Value(SignedText(text, *key, number));
    return parsed;
}

void RequestParam::AppendCompact(const std::string& text, const std::string* key, int64_t number,
                                 std::string& out) {
    if (AppendDirect(text, key, number, out)) return;
    std::string written = Json::Rpc::WriteCompact(TreeValue(text, key, number));
    written.pop_back();  // the line feed
    out += written;
}

bool RequestParam::AppendDirect(const std::string& text, const std::string* key, int64_t number,
                                std::string& out) {
    const char* const end = text.data() + text.size();
    const char* first = text.data();
    while (first != end && IsSpace(*first)) ++first;
    const unsigned char start = first == end ? 0 : static_cast<unsigned char>(*first);

    // The reader refuses a text of white space only, or one starting with a
    // letter no JSON value starts with: it travels as a string.
    if (first == end || (IsAsciiLetter(start) && start != 't' && start != 'f' && start != 'n')) {
        Json::Rpc::AppendCompactString(text, out);
        return true;
    }
    if (start == '-' || (start >= '0' && start <= '9')) {
        // The reader reads a number here or refuses the text: either way a
        // text like a version travels as a string. Numbers are never signed.
        if (LooksLikeVersion(text)) {
            Json::Rpc::AppendCompactString(text, out);
            return true;
        }
        return Json::Rpc::AppendStrictCompact(first, end, out);
    }
    if (!key) return Json::Rpc::AppendStrictCompact(first, end, out);
    // Signed when it reads as JSON (it is no number: it starts otherwise).
    std::string unused;
    if (!Json::Rpc::AppendStrictCompact(first, end, unused)) return false;
    Json::Rpc::AppendCompactString(SignedText(text, *key, number), out);
    return true;
}

}  // namespace zobrin
