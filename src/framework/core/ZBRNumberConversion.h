// Number <-> text conversion templates of the framework's text toolbox: they
// write and read values exactly as the standard string streams do with
// default settings. Plain values in, plain values out; nothing is shared.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace zobrin {

namespace detail {
// Enumerations (scoped ones included) are written as their number.
template <class T>
void WriteValue(std::ostream& out, const T& value) {
    if constexpr (std::is_enum_v<T>) {
        out << static_cast<std::underlying_type_t<T>>(value);
    } else {
        out << value;
    }
}
}  // namespace detail

template <class T>
std::string NumberToString(T value) {
    std::ostringstream out;
    detail::WriteValue(out, value);
    return out.str();
}

// Zero-filled on the left to at least `width` characters.
template <class T>
std::string NumberToString(T value, int width) {
    std::ostringstream out;
    out << std::setfill('0') << std::setw(width);
    detail::WriteValue(out, value);
    return out.str();
}

// Reads one value as an input stream does; 0 (false) when nothing could be
// read. Booleans accept only "0" and "1".
template <class T>
T StringToNumber(const std::string& text) {
    std::istringstream in(text);
    T value{};
    if (!(in >> value)) return T{};
    return value;
}

// The whole number a text is, for numbers that come from outside (the
// server's record and replies): an optional sign and decimal digits, nothing
// before or after them, within the 64-bit range. A point followed by zeros
// only is taken, as the JSON reader writes an integer beyond 32 bits so
// ("5000000000.000000"). Anything else (empty, a fraction, an exponent, a
// space, a number beyond the range) is none, where atoi and its kin would
// read a part of it or wrap it.
inline std::optional<int64_t> WholeNumberOf(std::string_view text) {
    // from_chars takes a minus but no plus.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value, 10);
    if (read.ec != std::errc()) return std::nullopt;
    if (read.ptr != end) {
        const std::string_view fraction(read.ptr, static_cast<size_t>(end - read.ptr));
        if (fraction.size() < 2 || fraction[0] != '.' || fraction.find_first_not_of('0', 1) != fraction.npos)
            return std::nullopt;
    }
    return value;
}

// The same, for a value kept in T: one beyond T's range is none.
template <class T>
std::optional<T> WholeNumberIn(std::string_view text) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) <= sizeof(int64_t));
    const std::optional<int64_t> value = WholeNumberOf(text);
    if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(*value);
}

// The finite decimal number a text is ("-1.25", "3e5"), for numbers from
// outside that may have a fraction: digits with an optional sign, point and
// exponent, nothing around them. Hexadecimal, "inf", "nan" and a number
// beyond the double's range are none, where atof would read them.
inline std::optional<double> DecimalNumberOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    const std::string whole(text);
    char* end = nullptr;
    const double value = std::strtod(whole.c_str(), &end);
    if (end != whole.c_str() + whole.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace zobrin
