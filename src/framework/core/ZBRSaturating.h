// Arithmetic on amounts (coins, energy, XP, rewards, levels) that stops at the
// ends of the 64-bit range instead of overflowing: a balance at the top that
// gains more keeps the top, never wraps to a huge negative. Plain functions.
#pragma once

#include <cstdint>
#include <limits>

namespace zobrin {

constexpr int64_t SaturatingAdd(int64_t value, int64_t amount) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

constexpr int64_t SaturatingSubtract(int64_t value, int64_t amount) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(value, amount, &difference)) return difference;
    return amount < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

constexpr int64_t SaturatingMultiply(int64_t value, int64_t factor) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(value, factor, &product)) return product;
    return (value < 0) == (factor < 0) ? std::numeric_limits<int64_t>::max()
                                       : std::numeric_limits<int64_t>::min();
}

// A 64-bit sum of 32-bit counts, kept in 32 bits: beyond them, their end.
constexpr int32_t SaturatingToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A double (a scaled amount) as a whole amount: the part beyond the range is
// its end, not a conversion the language leaves undefined; NaN is 0.
inline int64_t SaturatingFromDouble(double value) {
    if (!(value == value)) return 0;
    // 2^63 is the first double beyond the range; -2^63 is in it.
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace zobrin
