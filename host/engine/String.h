// The engine's string object: one byte string inside a reference-counted
// object, with the numeric readers the game relies on.
#pragma once

#include "engine/Object.h"
#include "engine/TextCache.h"

#include <string>

namespace engine {

class String : public Object {
public:
    String() = default;
    explicit String(std::string text) : m_text(std::move(text)) {}
    // Gives the text's buffer back to the text cache.
    ~String() override { recycleText(m_text); }

    // Autoreleased.
    static String* create(const std::string& text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return m_text; }
    const char* getCString() const { return m_text.c_str(); }
    size_t length() const { return m_text.size(); }

    // Leading decimal number as atoi reads it; 0 for an empty or non-numeric text.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for an empty text, "0" and "false"; true for anything else.
    bool boolValue() const;

    Object* copyWithZone(Zone* zone) const override;
    bool isEqual(const Object* other) const override;

protected:
    // For typed strings made straight from a buffer: the text built in place.
    String(const char* text, size_t length) : m_text(makeText(text, length)) {}

    // Free for a derived string to record what kind of value its text was made
    // from. Declared before the text, it sits in the room the object's count
    // leaves, so it makes no string larger.
    unsigned char m_kindMarks = 0;
    std::string m_text;
};

}  // namespace engine
