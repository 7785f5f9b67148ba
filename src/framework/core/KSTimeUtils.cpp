#include "framework/core/KSTimeUtils.h"

#include "framework/core/ZBRDate.h"
#include "framework/core/ZBRNumberConversion.h"

#include <cmath>

namespace kestova {

std::string KSTimeUtils::FormatTimeToHMS(long long seconds) {
    if (seconds <= 0) return std::string();
    if (seconds < 86400) return zobrin::ZBRDate::StringWithFormat(seconds, "%T");
    // Single precision, as the countdowns have always been computed.
    float days = static_cast<float>(seconds) / 86400.0f;
    if (days == 1.0f) return "24:00:00";
    return zobrin::NumberToString(std::ceil(days)) + " Days";
}

}  // namespace kestova
