// Typed strings: engine strings that remember which kind of value they were
// made from (the JSON writer and the record encoder read the boolean and text
// marks), plus the framework's static text operations. Creation functions
// return autoreleased objects; copies belong to the caller.
#pragma once

#include "engine/Array.h"
#include "engine/String.h"

#include <cstdarg>
#include <string>

namespace zobrin {

class ZBRString : public engine::String {
public:
    ZBRString() = default;
    explicit ZBRString(std::string text) : engine::String(std::move(text)) {}
    // The text from its bytes, copied once.
    ZBRString(const char* text, size_t length) : engine::String(text, length) {}
    // The first `length` bytes (at most kShortText) of a buffer with at least
    // kShortText readable: copied at that fixed length into the text's inline
    // room, so the number makers, which write hundreds of thousands of short
    // texts, copy them without a call.
    static constexpr size_t kShortText = 15;
    struct ShortText {};
    ZBRString(ShortText, const char* buffer, size_t length) : engine::String(buffer, kShortText) {
        m_text.erase(length);
    }

    // Autoreleased; each sets exactly one mark (createWithFormat sets none).
    static ZBRString* createWithBool(bool value);
    static ZBRString* createWithInt(int value);
    static ZBRString* createWithUInt(unsigned int value);
    static ZBRString* createWithFloat(float value);
    static ZBRString* createWithDouble(double value);
    static ZBRString* createWithLong(long value);
    static ZBRString* createWithLongLong(long long value);
    static ZBRString* createWithString(std::string value);
    static ZBRString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Formats into a bounded work buffer (longer results are cut); false and
    // the text unchanged when the buffer cannot be had.
    bool initWithFormatAndValist(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    // Mark setters: each sets its own mark and returns this. Inline, as the
    // JSON reader marks every value it makes.
    ZBRString* setAsBool() {
        m_kindMarks |= kBool;
        return this;
    }
    ZBRString* setAsInt() {
        m_kindMarks |= kInt;
        return this;
    }
    ZBRString* setAsFloat() {
        m_kindMarks |= kFloat;
        return this;
    }
    ZBRString* setAsDouble() {
        m_kindMarks |= kDouble;
        return this;
    }
    ZBRString* setAsLong() {
        m_kindMarks |= kLong;
        return this;
    }
    ZBRString* setAsUInt() {
        m_kindMarks |= kUInt;
        return this;
    }
    ZBRString* setAsString() {
        m_kindMarks |= kString;
        return this;
    }
    ZBRString* setAsLongLong() {
        m_kindMarks |= kLongLong;
        return this;
    }

    bool isBool() const { return m_kindMarks & kBool; }
    bool isString() const { return m_kindMarks & kString; }
    // Whether the other string carries the same eight marks.
    bool hasSameMarks(const ZBRString& other) const;

    std::string stringValue() const { return m_text; }
    long longValue() const;
    long long longLongValue() const;
    long long LongLongValue() const { return longLongValue(); }

    // Same text and all eight marks; one reference owned by the caller.
    engine::Object* copyWithZone(engine::Zone* zone) const override;

    // ---- Text operations -------------------------------------------------

    static bool hasPrefix(std::string text, std::string prefix);
    static bool hasSuffix(std::string text, std::string suffix);
    static bool isEqualToString(std::string a, std::string b);
    static bool containsString(std::string text, std::string part);
    // Equality after upper-casing both (not an ordering).
    static bool caseInsensitiveCompare(std::string a, std::string b);
    static std::string toUpper(std::string text);
    static std::string toLower(std::string text);
    static bool hasAlpha(std::string text);
    static std::string stringByAppendingString(std::string a, std::string b);
    static std::string stringByRemovingLastIndex(std::string text);
    // An empty text stays empty.
    static std::string stringByRemovingFirstIndex(std::string text);

    // Replaces until no occurrence is left, so occurrences a replacement forms
    // are replaced too. An empty `from` leaves the text alone; a `to` that
    // contains `from` makes a single left-to-right pass (it would never end).
    static std::string replaceString(std::string text, std::string from, std::string to);
    // Deletes occurrences one by one from the start, counting those a deletion forms.
    static unsigned int containsCount(std::string text, std::string part);
    // Non-overlapping occurrences, left to right.
    static unsigned int GetStringCount(std::string text, std::string part);
    // Autoreleased array of plain engine strings; the trailing part is always
    // added, even when empty. An empty separator gives the whole text.
    static engine::Array* componentsSeparatedByString(std::string text, std::string separator);
    static engine::Array* componentsSeparatedByString(engine::String* text, engine::String* separator);

    // Returns the part before the first separator and leaves the part after it
    // in `text`; an empty result and `text` unchanged when there is none.
    static std::string splice(std::string& text, std::string separator);
    // Same with any of the delimiter bytes; `found` gets the byte (0 when none).
    static std::string splice(std::string& text, std::string delimiters, char& found);
    // Takes the first byte off the text; 0 for an empty text.
    static char spliceByChar(std::string& text);
    // Drops each backslash and keeps the byte after it as it is.
    static std::string removeEscapeSequence(std::string& text);

    // A slash is "/" or "\"; without a slash or dot the whole path comes back.
    static std::string getLastPathComponent(std::string path);
    static std::string getStringByRemovingLastPathComponent(std::string path);
    static std::string getStringByDeletingPathExtension(std::string path);
    static std::string getFileExtensionFromPath(std::string path);

    // Engine-string twins; each returns an autoreleased plain engine string.
    static engine::String* GetLastPathComponent(engine::String* path);
    static engine::String* GetStringByRemovingLastPathComponent(engine::String* path);
    static engine::String* GetStringByDeletingPathExtension(engine::String* path);
    static engine::String* GetFileExtensionFromPath(engine::String* path);
    static engine::String* GetStringByReplacingOccuranceOfString(engine::String* text, std::string from,
                                                                 std::string to);

private:
    // The eight marks, one bit each of the engine string's kind byte.
    enum Mark : unsigned char {
        kBool = 1 << 0,
        kInt = 1 << 1,
        kFloat = 1 << 2,
        kDouble = 1 << 3,
        kLong = 1 << 4,
        kUInt = 1 << 5,
        kString = 1 << 6,
        kLongLong = 1 << 7,
    };
};

}  // namespace zobrin
