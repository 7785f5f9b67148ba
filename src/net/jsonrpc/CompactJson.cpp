#include "net/jsonrpc/CompactJson.h"

#include "framework/core/JsonEscape.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace Json {
namespace Rpc {

namespace {

const Json::CharReaderBuilder& lenientReader() {
    static const Json::CharReaderBuilder builder = [] {
        Json::CharReaderBuilder b;
        b["collectComments"] = true;
        b["allowComments"] = true;
        b["strictRoot"] = false;
        b["failIfExtra"] = false;
        return b;
    }();
    return builder;
}

const Json::StreamWriterBuilder& compactWriter() {
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["commentStyle"] = "None";
        return b;
    }();
    return builder;
}

// Deeper text is left to the tree (whose reader refuses nesting past 1000).
constexpr int kStrictDepthLimit = 256;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Escapes the reader decodes to one byte that the writer escapes again the
// same way, so the token's own characters are the writer's.
bool IsKeptEscape(char c) {
    return c == '"' || c == '\\' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't';
}

// The tree's bytes for one token: the reader decodes a number or a string
// from the token's own characters, so read alone it reads as within the text.
bool AppendTokenThroughTree(const char* begin, const char* end, std::string& out, std::string* decoded) {
    Json::Value value;
    if (!ParseLenient(std::string(begin, end), value)) return false;
    std::string written = WriteCompact(value);
    written.pop_back();  // the line feed
    out += written;
    if (decoded) *decoded = value.asString();
    return true;
}

// One pass over strict JSON text writing the compact form as it goes. The
// tree keeps object members by name, so an object whose names are not
// already ascending is rewritten from its members' written spans.
class StrictCompactor {
public:
    StrictCompactor(const char* begin, const char* end, std::string& out)
        : m_p(begin), m_end(end), m_out(out) {}

    bool Run() {
        SkipSpace();
        if (!Value(0)) return false;
        SkipSpace();
        return m_p == m_end;
    }

private:
    struct Member {
        std::string_view name;  // decoded
        size_t begin;           // of `"name":value` in the output
        size_t end;
    };

    void SkipSpace() {
        while (m_p != m_end && IsSpace(*m_p)) ++m_p;
    }

    bool Value(int depth) {
        if (m_p == m_end) return false;
        switch (*m_p) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"':
                return String(nullptr);
            case 't':
                return Word("true");
            case 'f':
                return Word("false");
            case 'n':
                return Word("null");
            default:
                return Number();
        }
    }

    bool Word(std::string_view word) {
        if (static_cast<size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return false;
        m_out.append(word.data(), word.size());
        m_p += word.size();
        return true;
    }

    bool Digits() {
        if (m_p == m_end || !IsDigit(*m_p)) return false;
        while (m_p != m_end && IsDigit(*m_p)) ++m_p;
        return true;
    }

    bool Number() {
        const char* start = m_p;
        if (m_p != m_end && *m_p == '-') ++m_p;
        const char* digits = m_p;
        if (m_p != m_end && *m_p == '0')
            ++m_p;
        else if (!Digits())
            return false;
        const size_t digitCount = static_cast<size_t>(m_p - digits);
        bool integer = true;
        if (m_p != m_end && *m_p == '.') {
            integer = false;
            ++m_p;
            if (!Digits()) return false;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            integer = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (!Digits()) return false;
        }
        if (integer && digitCount <= 18) {
            // A 64-bit integer, written as read; "-0" is the integer 0.
            if (*digits == '0')
                m_out += '0';
            else
                m_out.append(start, m_p);
            return true;
        }
        // Fractions, exponents and long integers take the tree's formatting.
        return AppendTokenThroughTree(start, m_p, m_out, nullptr);
    }

    // `name`, when given, gets the decoded text (a view of the input or of
    // m_names).
    bool String(std::string_view* name) {
        const char* start = m_p;
        const char* q = m_p + 1;
        // Printable ASCII and kept escapes: the token is the writer's bytes.
        bool kept = true;
        bool escaped = false;
        for (;;) {
            if (q == m_end) return false;
            const unsigned char c = static_cast<unsigned char>(*q);
            if (c == '"') break;
            if (c == '\\') {
                if (q + 1 == m_end) return false;
                if (IsKeptEscape(q[1]))
                    escaped = true;
                else
                    kept = false;
                q += 2;
                continue;
            }
            if (c < 0x20 || c >= 0x80) kept = false;
            ++q;
        }
        const char* close = q + 1;
        m_p = close;
        // A name with escapes is decoded by the tree's reader.
        if (kept && !(name && escaped)) {
            m_out.append(start, close);
            if (name) *name = std::string_view(start + 1, static_cast<size_t>(q - start - 1));
            return true;
        }
        std::string* decoded = name ? &m_names.emplace_back() : nullptr;
        if (!AppendTokenThroughTree(start, close, m_out, decoded)) return false;
        if (name) *name = *decoded;
        return true;
    }

    bool Object(int depth) {
        if (depth > kStrictDepthLimit) return false;
        const size_t objectStart = m_out.size();
        const size_t firstMember = m_members.size();
        ++m_p;
        m_out += '{';
        SkipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            m_out += '}';
            return true;
        }
        bool ascending = true;
        for (;;) {
            if (m_p == m_end || *m_p != '"') return false;
            Member member{{}, m_out.size(), 0};
            if (!String(&member.name)) return false;
            SkipSpace();
            if (m_p == m_end || *m_p != ':') return false;
            ++m_p;
            m_out += ':';
            SkipSpace();
            if (!Value(depth)) return false;
            member.end = m_out.size();
            if (m_members.size() > firstMember && !(m_members.back().name < member.name)) ascending = false;
            m_members.push_back(member);
            SkipSpace();
            if (m_p == m_end) return false;
            if (*m_p == '}') break;
            if (*m_p != ',') return false;
            ++m_p;
            m_out += ',';
            SkipSpace();
        }
        ++m_p;
        if (!ascending) SortMembers(objectStart, firstMember);
        m_members.resize(firstMember);
        m_out += '}';
        return true;
    }

    // Ascending names (compared as unsigned bytes, as the tree does), one
    // member per name: the last one read.
    void SortMembers(size_t objectStart, size_t firstMember) {
        const auto first = m_members.begin() + static_cast<std::ptrdiff_t>(firstMember);
        std::stable_sort(first, m_members.end(),
                         [](const Member& a, const Member& b) { return a.name < b.name; });
        std::string sorted;
        sorted.reserve(m_out.size() - objectStart);
        for (auto it = first; it != m_members.end(); ++it) {
            if (it + 1 != m_members.end() && (it + 1)->name == it->name) continue;
            if (!sorted.empty()) sorted += ',';
            sorted.append(m_out, it->begin, it->end - it->begin);
        }
        m_out.resize(objectStart + 1);  // keeps the '{'
        m_out += sorted;
    }

    bool Array(int depth) {
        if (depth > kStrictDepthLimit) return false;
        ++m_p;
        m_out += '[';
        SkipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            m_out += ']';
            return true;
        }
        for (;;) {
            if (!Value(depth)) return false;
            SkipSpace();
            if (m_p == m_end) return false;
            if (*m_p == ']') break;
            if (*m_p != ',') return false;
            ++m_p;
            m_out += ',';
            SkipSpace();
        }
        ++m_p;
        m_out += ']';
        return true;
    }

    const char* m_p;
    const char* const m_end;
    std::string& m_out;
    std::vector<Member> m_members;    // of the objects open, outermost first
    std::deque<std::string> m_names;  // names decoded by the tree's reader
};

}  // namespace

bool ParseLenient(const std::string& text, Json::Value& value) {
    std::unique_ptr<Json::CharReader> reader(lenientReader().newCharReader());
    std::string errors;
    const char* begin = text.data();
    try {
        return reader->parse(begin, begin + text.size(), &value, &errors);
    } catch (const std::exception&) {
        // Too deep for the reader (or no memory for the text): no value.
        value = Json::Value();
        return false;
    }
}

std::string WriteCompact(const Json::Value& value) {
    return Json::writeString(compactWriter(), value) + "\n";
}

bool AppendStrictCompact(const char* begin, const char* end, std::string& out) {
    const size_t size = out.size();
    if (StrictCompactor(begin, end, out).Run()) return true;
    out.resize(size);
    return false;
}

void AppendCompactString(const std::string& text, std::string& out) {
    const size_t size = out.size();
    out.reserve(size + text.size() + 2);
    out += '"';
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            // The writer turns UTF-8 (and bytes that are none) into \u
            // escapes of its own reading: left to it.
            out.resize(size);
            std::string written = WriteCompact(Json::Value(text));
            written.pop_back();
            out += written;
            return;
        }
        if (!zobrin::AppendJsonEscape(out, c)) out += ch;
    }
    out += '"';
}

}  // namespace Rpc
}  // namespace Json
