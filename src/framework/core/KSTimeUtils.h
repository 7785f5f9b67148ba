// The countdown text of timed offers, sales and leaderboards. Plain static
// helpers; no state.
#pragma once

#include <string>

namespace kestova {

class KSTimeUtils {
public:
    KSTimeUtils() = delete;

    // Empty for 0 or less; "HH:MM:SS" below a day; "24:00:00" for exactly a day;
    // otherwise the days rounded up followed by " Days".
    static std::string FormatTimeToHMS(long long seconds);
};

}  // namespace kestova
