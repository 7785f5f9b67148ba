// The framework's small number object: one int, long or double inside a
// reference-counted engine object, so a number can travel where an engine
// object is expected (tween steps, bet lists, dictionary counters).
#pragma once

#include "engine/Object.h"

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

}  // namespace zobrin
