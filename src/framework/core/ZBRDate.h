// A Unix time (whole seconds) with its broken-down local fields, strftime
// formatting and date differences. Its static StringWithFormat is the UTC
// formatter of times of day, countdowns and server times. Dates are
// reference-counted engine objects; the factories return autoreleased ones.
#pragma once

#include "engine/Object.h"

#include <ctime>
#include <string>

namespace zobrin {

class ZBRDate : public engine::Object {
public:
    // Fills every field from the device's local time zone at that instant.
    explicit ZBRDate(long long time);

    static ZBRDate* date();
    static ZBRDate* dateWithTimeIntervalSinceNow(long long seconds);
    static ZBRDate* dateWithTimeIntervalSince1970(long long seconds);
    // The difference read as a moment after 1970-01-01 00:00 local time: its day field is
    // 1 plus the whole days, its hour, minute and seconds fields the rest (for differences
    // of 0 to under a month, with the same offset at both moments). Null for a null date.
    static ZBRDate* difference(const ZBRDate* first, const ZBRDate* second);
    // The time converted to UTC and formatted with strftime; empty when the output
    // would not fit in the format's length plus 500 bytes.
    static std::string StringWithFormat(long long time, const std::string& format);
    // The day number and its English ordinal suffix ("1st", "12th", "22nd"); a text that
    // does not start with a number is returned unchanged.
    static std::string addSuffixToDay(const std::string& day);

    bool isEqualToDate(const ZBRDate* other) const;
    // This date's local broken-down time formatted with strftime (same limit as above).
    std::string stringWithFormat(const std::string& format) const;
    void log() const {}

    // The setters only store their field; nothing is recomputed.
    virtual long long getTime() const { return m_time; }
    virtual void setTime(long long time) { m_time = time; }
    virtual struct tm getTimeInfo() const { return m_timeInfo; }
    virtual void setTimeInfo(const struct tm& timeInfo) { m_timeInfo = timeInfo; }
    virtual int getYear() const { return m_year; }
    virtual void setYear(int year) { m_year = year; }
    virtual int getMonth() const { return m_month; }
    virtual void setMonth(int month) { m_month = month; }
    virtual int getDay() const { return m_day; }
    virtual void setDay(int day) { m_day = day; }
    virtual int getHour() const { return m_hour; }
    virtual void setHour(int hour) { m_hour = hour; }
    virtual int getMinute() const { return m_minute; }
    virtual void setMinute(int minute) { m_minute = minute; }
    virtual int getSeconds() const { return m_seconds; }
    virtual void setSeconds(int seconds) { m_seconds = seconds; }
    virtual int getWeekDay() const { return m_weekDay; }
    virtual void setWeekDay(int weekDay) { m_weekDay = weekDay; }
    virtual int getYearDay() const { return m_yearDay; }
    virtual void setYearDay(int yearDay) { m_yearDay = yearDay; }
    // Seconds east of UTC at this instant, daylight saving included.
    virtual double getOffsetGMT() const { return m_offsetGMT; }
    virtual void setOffsetGMT(double offset) { m_offsetGMT = offset; }

private:
    long long m_time = 0;
    struct tm m_timeInfo {};
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_seconds = 0;
    int m_weekDay = 0;
    int m_yearDay = 0;
    double m_offsetGMT = 0;
};

}  // namespace zobrin
