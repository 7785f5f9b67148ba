#include "framework/core/ZBRDate.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace zobrin {

namespace {

// The output area holds the format's length plus 500 bytes; output that would
// not fit gives an empty text.
std::string Format(const struct tm& fields, const std::string& format) {
    std::vector<char> buffer(format.size() + 500);
    size_t written = std::strftime(buffer.data(), buffer.size(), format.c_str(), &fields);
    return std::string(buffer.data(), written);
}

}  // namespace

ZBRDate::ZBRDate(long long time) : m_time(time) {
    time_t t = static_cast<time_t>(time);
    // A time the C library cannot break down leaves every field zero.
    if (!localtime_r(&t, &m_timeInfo)) return;
    m_year = m_timeInfo.tm_year + 1900;
    m_month = m_timeInfo.tm_mon + 1;
    m_day = m_timeInfo.tm_mday;
    m_hour = m_timeInfo.tm_hour;
    m_minute = m_timeInfo.tm_min;
    m_seconds = m_timeInfo.tm_sec;
    m_weekDay = m_timeInfo.tm_wday;
    m_yearDay = m_timeInfo.tm_yday;
    m_offsetGMT = static_cast<double>(m_timeInfo.tm_gmtoff);
}

ZBRDate* ZBRDate::date() {
    return dateWithTimeIntervalSince1970(static_cast<long long>(std::time(nullptr)));
}

ZBRDate* ZBRDate::dateWithTimeIntervalSinceNow(long long seconds) {
    return dateWithTimeIntervalSince1970(static_cast<long long>(std::time(nullptr)) + seconds);
}

ZBRDate* ZBRDate::dateWithTimeIntervalSince1970(long long seconds) {
    ZBRDate* result = new ZBRDate(seconds);
    result->autorelease();
    return result;
}

ZBRDate* ZBRDate::difference(const ZBRDate* first, const ZBRDate* second) {
    if (!first || !second) return nullptr;
    long long d = first->getTime() - second->getTime();
    // Building the date applies the local offset again, so taking it off here
    // makes the fields read the difference as a moment after the epoch.
    return dateWithTimeIntervalSince1970(d - static_cast<long long>(first->getOffsetGMT()));
}

std::string ZBRDate::StringWithFormat(long long time, const std::string& format) {
    time_t t = static_cast<time_t>(time);
    struct tm fields {};
    if (!gmtime_r(&t, &fields)) return std::string();
    return Format(fields, format);
}

std::string ZBRDate::addSuffixToDay(const std::string& day) {
    const char* text = day.c_str();
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE) return day;
    // 11, 12 and 13 (also as the last two digits: 113th) take "th".
    long long lastTwo = (n < 0 ? -n : n) % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (lastTwo % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(n) + suffix;
}

bool ZBRDate::isEqualToDate(const ZBRDate* other) const {
    return other && other->getTime() == getTime();
}

std::string ZBRDate::stringWithFormat(const std::string& format) const {
    return Format(m_timeInfo, format);
}

}  // namespace zobrin
