// Number <-> text conversion templates of the framework's text toolbox: they
// write and read values exactly as the standard string streams do with
// default settings. Plain values in, plain values out; nothing is shared.
#pragma once

#include <iomanip>
#include <sstream>
#include <string>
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

}  // namespace zobrin
