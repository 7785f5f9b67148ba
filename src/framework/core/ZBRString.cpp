/*
 * Makes engine strings that carry a mark of the value they came from, and does the framework's
 * text and path work. The bool and number makers print through one shared formatter, which
 * autoreleases the object, and then set the mark; the setters return the object, so the calls
 * chain. The text operations share no changing state and take most arguments by value, so a
 * caller's text changes only in the splicing and unescaping calls, which take it by reference.
 * Overloads taking engine strings read null as empty text and pass the work to the std::string
 * versions.
 */
#include "framework/core/ZBRString.h"
#include "framework/core/ErrorReporter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace zobrin {

namespace {

constexpr size_t kFormatBufferSize = 102400;

// The attribute has the compiler check the arguments against the format, as it does for printf.
ZBRString* createAutoreleased(const char* format, ...) __attribute__((format(printf, 1, 2)));
ZBRString* createAutoreleased(const char* format, ...) {
    // Large enough for "%f" of the largest double (309 digits and six decimals).
    char buffer[400];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    ZBRString* s = new ZBRString(buffer);
    s->autorelease();
    return s;
}

// The result carries no mark and is autoreleased, so a caller that keeps it must retain it.
engine::String* plainString(std::string text) {
    engine::String* s = new engine::String(std::move(text));
    s->autorelease();
    return s;
}

const std::string& textOf(const engine::String* s) {
    // Static because a reference is returned: a local empty string would be gone before the caller
    // read it.
    static const std::string empty;
    return s ? s->getString() : empty;
}

size_t lastSlash(const std::string& path) {
    return path.find_last_of("/\\");
}

}  // namespace

// ---- Creation -----------------------------------------------------------

ZBRString* ZBRString::createWithBool(bool value) {
    return createAutoreleased("%d", value ? 1 : 0)->setAsBool();
}

ZBRString* ZBRString::createWithInt(int value) {
    return createAutoreleased("%d", value)->setAsInt();
}

ZBRString* ZBRString::createWithUInt(unsigned int value) {
    return createAutoreleased("%u", value)->setAsUInt();
}

ZBRString* ZBRString::createWithFloat(float value) {
    // "%f" keeps six decimals, so 0.5 becomes "0.500000" and 0.0000001 becomes "0.000000".
    return createAutoreleased("%f", static_cast<double>(value))->setAsFloat();
}

ZBRString* ZBRString::createWithDouble(double value) {
    return createAutoreleased("%lf", value)->setAsDouble();
}

ZBRString* ZBRString::createWithLong(long value) {
    return createAutoreleased("%ld", value)->setAsLong();
}

ZBRString* ZBRString::createWithLongLong(long long value) {
    ZBRString* s = createAutoreleased("%lld", value)->setAsLongLong();
    // A formatter without the 64-bit length modifier leaves a "d" behind.
    if (!s->m_text.empty() && s->m_text.back() == 'd') {
        s->m_text.erase(std::remove(s->m_text.begin(), s->m_text.end(), 'd'), s->m_text.end());
        zobrin::ErrorReporter::ReportFramework("long long data type issue", "value with suffix d");
    }
    return s;
}

ZBRString* ZBRString::createWithString(std::string value) {
    ZBRString* s = new ZBRString(std::move(value));
    s->autorelease();
    return s->setAsString();
}

ZBRString* ZBRString::createWithFormat(const char* format, ...) {
    ZBRString* s = new ZBRString();
    s->autorelease();
    va_list args;
    va_start(args, format);
    // A failed format is not reported here: the caller gets a string with empty text, not null.
    s->initWithFormatAndValist(format, args);
    va_end(args);
    return s;
}

bool ZBRString::initWithFormatAndValist(const char* format, va_list args) {
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kFormatBufferSize]);
    if (!buffer) return false;
    int written = vsnprintf(buffer.get(), kFormatBufferSize, format, args);
    // After a negative result the buffer's content can't be relied on, so it is ended at once and
    // the text becomes empty. A result that is too long is cut to kFormatBufferSize - 1 bytes, as
    // the last one holds the terminator.
    if (written < 0) buffer[0] = '\0';
    m_text.assign(buffer.get());
    return true;
}

// ---- Readers ----------------------------------------------------------------

long ZBRString::longValue() const {
    // Reads the leading number and stops at the first other character: "12ab" gives 12, and text
    // without a leading number gives 0.
    return m_text.empty() ? 0 : atol(m_text.c_str());
}

long long ZBRString::longLongValue() const {
    return m_text.empty() ? 0 : atoll(m_text.c_str());
}

bool ZBRString::hasSameMarks(const ZBRString& other) const {
    return m_kindMarks == other.m_kindMarks;
}

engine::Object* ZBRString::copyWithZone(engine::Zone*) const {
    ZBRString* copy = new ZBRString(m_text);
    // The constructor takes over the text alone. Without this line a copied boolean would lose the
    // mark that the JSON writer looks for.
    copy->m_kindMarks = m_kindMarks;
    return copy;
}

// ---- Text operations --------------------------------------------------------

bool ZBRString::hasPrefix(std::string text, std::string prefix) {
    // compare shortens the range to what the text has, so a text shorter than the prefix simply
    // compares unequal and needs no size check.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool ZBRString::hasSuffix(std::string text, std::string suffix) {
    // The sizes are unsigned: for a shorter text the subtraction below would wrap to a huge
    // position and compare would throw.
    if (text.size() < suffix.size()) return false;
    return text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ZBRString::isEqualToString(std::string a, std::string b) {
    return a == b;
}

bool ZBRString::containsString(std::string text, std::string part) {
    return text.find(part) != std::string::npos;
}

bool ZBRString::caseInsensitiveCompare(std::string a, std::string b) {
    // Only ASCII letters are folded, so accented letters differing in case stay unequal.
    return toUpper(a) == toUpper(b);
}

// Byte-wise ASCII mapping, independent of the process locale.
std::string ZBRString::toUpper(std::string text) {
    // Bytes outside a to z pass through, which leaves multi-byte UTF-8 characters whole.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string ZBRString::toLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool ZBRString::hasAlpha(std::string text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

std::string ZBRString::stringByAppendingString(std::string a, std::string b) {
    return a + b;
}

std::string ZBRString::stringByRemovingLastIndex(std::string text) {
    // Takes off one byte, not one character. The check is needed because pop_back on an empty
    // string is undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

std::string ZBRString::stringByRemovingFirstIndex(std::string text) {
    if (!text.empty()) text.erase(0, 1);
    return text;
}

std::string ZBRString::replaceString(std::string text, std::string from, std::string to) {
    if (from.empty()) return text;
    // Single pass into a second string, so inserted text is never searched again: "aba" with "a"
    // to "aa" gives "aabaa".
    if (to.find(from) != std::string::npos) {
        std::string out;
        out.reserve(text.size());
        size_t start = 0;
        for (size_t pos; (pos = text.find(from, start)) != std::string::npos; start = pos + from.size()) {
            out.append(text, start, pos - start);
            out += to;
        }
        out.append(text, start, std::string::npos);
        return out;
    }
    // Everything before the replaced occurrence held no match, so a new match
    // can start at most from.size()-1 bytes before it: resuming there finds
    // exactly what a search from the start would.
    size_t pos = text.find(from);
    while (pos != std::string::npos) {
        // With "ab" replaced by nothing, "aabb" matches at 1 and becomes "ab"; the search resumes
        // at 1 - 1 = 0, finds the newly formed "ab" and leaves an empty text.
        text.replace(pos, from.size(), to);
        // Near the start the subtraction would wrap below zero, hence the comparison. from.size()
        // - 1 is itself sound only because an empty `from` has returned already.
        size_t resume = pos >= from.size() - 1 ? pos - (from.size() - 1) : 0;
        pos = text.find(from, resume);
    }
    return text;
}

unsigned int ZBRString::containsCount(std::string text, std::string part) {
    if (part.empty()) return 0;
    unsigned int count = 0;
    size_t pos = text.find(part);
    while (pos != std::string::npos) {
        // Works on the by-value copy, so the caller's text stays whole. For "aabb" and "ab" this
        // counts 2, the second formed by the first deletion, where GetStringCount gives 1.
        text.erase(pos, part.size());
        ++count;
        size_t resume = pos >= part.size() - 1 ? pos - (part.size() - 1) : 0;
        pos = text.find(part, resume);
    }
    return count;
}

unsigned int ZBRString::GetStringCount(std::string text, std::string part) {
    if (part.empty()) return 0;
    unsigned int count = 0;
    // Stepping over the whole match keeps overlaps out: "aaa" holds "aa" once.
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size()))
        ++count;
    return count;
}

engine::Array* ZBRString::componentsSeparatedByString(std::string text, std::string separator) {
    engine::Array* parts = engine::Array::create();
    auto add = [parts](std::string piece) {
        engine::String* s = new engine::String(std::move(piece));
        parts->addObject(s);
        // Drops the creating reference once the array has the string, so that the pieces live and
        // die with the array.
        s->release();
    };
    // Must come before the loop: an empty separator matches everywhere without moving `start`, so
    // the loop would not end.
    if (separator.empty()) {
        add(std::move(text));
        return parts;
    }
    size_t start = 0;
    for (size_t pos; (pos = text.find(separator, start)) != std::string::npos; start = pos + separator.size())
        add(text.substr(start, pos - start));
    // "a,,b," gives "a", "", "b" and "". After a separator at the very end `start` equals the
    // text's size, which substr accepts and answers with an empty piece.
    add(text.substr(start));
    return parts;
}

engine::Array* ZBRString::componentsSeparatedByString(engine::String* text, engine::String* separator) {
    return componentsSeparatedByString(textOf(text), textOf(separator));
}

std::string ZBRString::splice(std::string& text, std::string separator) {
    size_t pos = text.find(separator);
    // An empty result alone doesn't mean that no separator was found: ",b" also gives an empty
    // head, but leaves "b" in `text`.
    if (pos == std::string::npos) return std::string();
    std::string head = text.substr(0, pos);
    text.erase(0, pos + separator.size());
    return head;
}

std::string ZBRString::splice(std::string& text, std::string delimiters, char& found) {
    // Cleared first, so a zero tells the caller that no delimiter was found, even where the head
    // is empty.
    found = 0;
    size_t pos = text.find_first_of(delimiters);
    if (pos == std::string::npos) return std::string();
    found = text[pos];
    std::string head = text.substr(0, pos);
    text.erase(0, pos + 1);
    return head;
}

char ZBRString::spliceByChar(std::string& text) {
    if (text.empty()) return 0;
    char first = text[0];
    text.erase(0, 1);
    return first;
}

std::string ZBRString::removeEscapeSequence(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // Moves on to the escaped byte, which is then copied unread: a doubled backslash gives
            // one, and a backslash before n gives the letter n, not a line break. A lone backslash
            // at the end is dropped.
            if (++i >= text.size()) break;
        }
        out += text[i];
    }
    // The caller gets the result twice, in its own variable and as the return value.
    text = out;
    return out;
}

std::string ZBRString::getLastPathComponent(std::string path) {
    size_t pos = lastSlash(path);
    // A path ending in a slash gives an empty component: "a/b/" has nothing after its last slash.
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string ZBRString::getStringByRemovingLastPathComponent(std::string path) {
    size_t pos = lastSlash(path);
    // The slash goes too: "a/b/c" gives "a/b", and "/c" gives an empty string.
    return pos == std::string::npos ? path : path.substr(0, pos);
}

std::string ZBRString::getStringByDeletingPathExtension(std::string path) {
    size_t pos = path.rfind('.');
    // Cuts at the last dot only, so "a.tar.gz" becomes "a.tar".
    return pos == std::string::npos ? path : path.substr(0, pos);
}

std::string ZBRString::getFileExtensionFromPath(std::string path) {
    size_t pos = path.rfind('.');
    // The extension comes without its dot: "a.png" gives "png".
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

engine::String* ZBRString::GetLastPathComponent(engine::String* path) {
    return plainString(getLastPathComponent(textOf(path)));
}

engine::String* ZBRString::GetStringByRemovingLastPathComponent(engine::String* path) {
    return plainString(getStringByRemovingLastPathComponent(textOf(path)));
}

engine::String* ZBRString::GetStringByDeletingPathExtension(engine::String* path) {
    return plainString(getStringByDeletingPathExtension(textOf(path)));
}

engine::String* ZBRString::GetFileExtensionFromPath(engine::String* path) {
    return plainString(getFileExtensionFromPath(textOf(path)));
}

engine::String* ZBRString::GetStringByReplacingOccuranceOfString(engine::String* text, std::string from,
                                                                 std::string to) {
    return plainString(replaceString(textOf(text), std::move(from), std::move(to)));
}

}  // namespace zobrin
