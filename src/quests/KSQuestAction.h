// The one interface through which something that happened in the game (a
// round, a bonus, a level reached) is offered to the quests. The quest engine
// only asks questions phrased with the sheets' strings: a condition's type key
// and one of its values, an objective's update type, its genre. Each kind
// answers for its own keys and gives the negative answer for the rest. The
// creator owns an action; the quest engine keeps no reference to it.
#pragma once

#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace kestova {

class KSQuestAction {
public:
    // The event's fact named by the type key equals the value.
    virtual bool EqualValidation(std::string type, std::string value) = 0;
    // The fact is less than the value (the fact on the left unless a kind says otherwise).
    virtual bool LessThanValidation(std::string type, std::string value) = 0;
    virtual bool GreaterThanValidation(std::string type, std::string value) = 0;
    // The place of the value in the sequence named by the key; -1 when absent.
    virtual int32_t FindValueIndex(std::string type, std::string value) = 0;
    // How often the value occurs in the collection named by the key; 0 when not.
    virtual int32_t FindValueCount(std::string type, std::string value) = 0;
    // How far the event advances an objective counted by that update type.
    virtual int64_t UpdateCount(std::string updateType) = 0;
    virtual bool CheckGenre(std::string genre) = 0;

    // A numeric value is the key in lower case, "_" and the number: every
    // occurrence of the prefix goes, the rest is read as a T (0 when unreadable).
    template <class T>
    T ConvetValue(std::string value, std::string prefix) {
        if (!prefix.empty() && value.find(prefix) != std::string::npos)
            value = zobrin::ZBRString::replaceString(value, prefix, "");
        if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return ReadLeadingInteger<T>(value);
        } else {
            return zobrin::StringToNumber<T>(value);
        }
    }

    // What a string stream reads as a T from the text: leading white space
    // skipped, an optional sign, the decimal digits up to the first other
    // character; 0 when there is no digit or the number does not fit. Every
    // condition of every round converts its value, so this avoids a stream.
    template <class T>
    static T ReadLeadingInteger(const std::string& text) {
        size_t at = 0;
        while (at < text.size() && IsStreamSpace(text[at])) ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        const unsigned long long limit =
            negative ? static_cast<unsigned long long>(std::numeric_limits<T>::max()) + 1
                     : static_cast<unsigned long long>(std::numeric_limits<T>::max());
        unsigned long long magnitude = 0;
        bool digits = false;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            digits = true;
            const unsigned digit = static_cast<unsigned>(text[at] - '0');
            if (magnitude > (limit - digit) / 10) return T{};
            magnitude = magnitude * 10 + digit;
        }
        if (!digits) return T{};
        if (!negative) return static_cast<T>(magnitude);
        return magnitude == limit ? std::numeric_limits<T>::min()
                                  : static_cast<T>(-static_cast<T>(magnitude));
    }

protected:
    // Destroyed through its own kind, never through this interface.
    ~KSQuestAction() = default;

private:
    static bool IsStreamSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
};

}  // namespace kestova
