// The framework's small number object: one int, long or double inside a
// reference-counted engine object, so a number can travel where an engine
// object is expected (tween steps, bet lists, dictionary counters).
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <optional>

namespace zobrin {

template <class T>
class BoxedNumber : public engine::Object {
public:
    BoxedNumber() = default;

    // Autoreleased.
    static BoxedNumber* numberWithValue(T value) {
        auto* number = new BoxedNumber();
        if (!number->initWithValue(value)) {
            number->release();
            return nullptr;
        }
        number->autorelease();
        return number;
    }

    bool initWithValue(T value) {
        validateType(value);
        m_value = value;
        return true;
    }

    virtual T getValue() { return m_value; }

    // Hook for the value type; nothing to check for the numbers in use.
    void validateType(T&) const {}

private:
    T m_value = 0;
};

// The whole number a value holds: a boxed int or 64-bit number, or the
// integer a text starts with (as strtoll reads it); 0 for anything else,
// none included.
int64_t IntegerOf(engine::Object* value);
// The same for a number from outside: a text that is no whole number in the
// 64-bit range (a fraction, an exponent, trailing characters) is none, where
// IntegerOf would read the part strtoll takes.
std::optional<int64_t> WholeIntegerOf(engine::Object* value);

}  // namespace zobrin
