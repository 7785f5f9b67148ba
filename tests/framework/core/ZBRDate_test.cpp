// Dates: local fields, differences in days and hours, the UTC and local formatters and ordinal suffixes.
#include "framework/core/ZBRDate.h"

#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using zobrin::ZBRDate;

namespace {

// POSIX zone rules, so the tests need no time-zone database.
void UseZone(const char* zone) {
    // The 1 replaces a zone that is already set. tzset() then makes the C library take up the new
    // value.
    setenv("TZ", zone, 1);
    tzset();
}

// struct tm counts years from 1900 and months from 0, hence the two subtractions.
long long LocalTime(int year, int month, int day, int hour, int minute) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    // A negative value lets mktime work out from the zone's rules whether daylight saving applies.
    fields.tm_isdst = -1;
    return static_cast<long long>(mktime(&fields));
}

class ZBRDateTest : public ::testing::Test {
protected:
    // The zone belongs to the whole process, so it is put back to UTC for whatever test runs next.
    void TearDown() override { UseZone("UTC0"); }
};

}  // namespace

TEST_F(ZBRDateTest, FieldsAreLocalTime) {
    // POSIX zones count westward, so "JST-9" is nine hours ahead of UTC: 15:00 on 10 March becomes
    // 00:00 on 11 March.
    UseZone("JST-9");
    ZBRDate* date = ZBRDate::dateWithTimeIntervalSince1970(1710082800);  // 2024-03-10 15:00 UTC
    EXPECT_EQ(date->retainCount(), 1u);
    EXPECT_EQ(date->getYear(), 2024);
    EXPECT_EQ(date->getMonth(), 3);
    EXPECT_EQ(date->getDay(), 11);
    EXPECT_EQ(date->getHour(), 0);
    EXPECT_EQ(date->getMinute(), 0);
    EXPECT_EQ(date->getWeekDay(), 1);  // Monday
    // Days of the year count from 0: 31 + 29 + 11 makes 11 March day 71 of the leap year, so 70.
    EXPECT_EQ(date->getYearDay(), 70);
    EXPECT_EQ(date->getOffsetGMT(), 9 * 3600.0);
    EXPECT_EQ(date->getTimeInfo().tm_mday, 11);

    // Daylight saving counts in the offset.
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    // The zone's rule starts daylight saving on the second Sunday of March, which is 10 March
    // 2024, and this time is after the change. The next one is 1 January, in standard time.
    EXPECT_EQ(ZBRDate(1710082800).getOffsetGMT(), -4 * 3600.0);
    EXPECT_EQ(ZBRDate(1704067200).getOffsetGMT(), -5 * 3600.0);
}

TEST_F(ZBRDateTest, SettersOnlyStore) {
    UseZone("UTC0");
    ZBRDate date(0);
    date.setDay(20);
    // Three days after the epoch would be 4 January, yet the day stays 20: setting the time does
    // not recompute the fields, nor does setting a field change the time.
    date.setTime(86400 * 3);
    EXPECT_EQ(date.getDay(), 20);
    EXPECT_EQ(date.getTime(), 86400 * 3);
    EXPECT_EQ(date.getYear(), 1970);
}

TEST_F(ZBRDateTest, DifferenceReadsAsDaysAndHours) {
    for (const char* zone : {"JST-9", "EST5", "UTC0", "XYZ+3:30"}) {
        UseZone(zone);
        ZBRDate* later = ZBRDate::dateWithTimeIntervalSince1970(LocalTime(2024, 3, 10, 15, 0));
        ZBRDate* earlier = ZBRDate::dateWithTimeIntervalSince1970(LocalTime(2024, 3, 8, 14, 0));
        ZBRDate* d = ZBRDate::difference(later, earlier);
        ASSERT_NE(d, nullptr);
        // The gap is 2 days and 1 hour, but the day reads 3 because a day of the month starts at
        // 1. Two equal dates therefore give day 1 and hour 0, and a caller counting days has to
        // take one off.
        EXPECT_EQ(d->getDay(), 3) << zone;
        EXPECT_EQ(d->getHour(), 1) << zone;
        EXPECT_EQ(d->getMinute(), 0) << zone;

        ZBRDate* none = ZBRDate::difference(later, later);
        EXPECT_EQ(none->getDay(), 1) << zone;
        EXPECT_EQ(none->getHour(), 0) << zone;
    }
    EXPECT_EQ(ZBRDate::difference(nullptr, nullptr), nullptr);
}

TEST_F(ZBRDateTest, StaticFormatterIsUtcWhateverTheZone) {
    for (const char* zone : {"JST-9", "EST5EDT,M3.2.0,M11.1.0", "XYZ-13:30"}) {
        UseZone(zone);
        EXPECT_EQ(ZBRDate::StringWithFormat(0, "%F %T"), "1970-01-01 00:00:00") << zone;
        EXPECT_EQ(ZBRDate::StringWithFormat(1710082800, "%Y-%m-%dT%H:%M:%SZ"), "2024-03-10T15:00:00Z");
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
        EXPECT_EQ(ZBRDate::StringWithFormat(3725, "%T"), "01:02:05");
    }
}

TEST_F(ZBRDateTest, MemberFormatterIsLocal) {
    UseZone("JST-9");
    ZBRDate date(0);
    // The same moment that the static formatter prints as midnight UTC; the member adds the zone's
    // nine hours.
    EXPECT_EQ(date.stringWithFormat("%F %T"), "1970-01-01 09:00:00");
    EXPECT_EQ(date.stringWithFormat("%z"), "+0900");
}

TEST_F(ZBRDateTest, OutputThatDoesNotFitIsEmpty) {
    // Each "%c" writes about 24 bytes for 2 bytes of format.
    std::string format;
    // Forty times 24 bytes is about 960, too long for the formatter, while the 500 plain
    // characters below still fit.
    for (int i = 0; i < 40; ++i) format += "%c";
    EXPECT_EQ(ZBRDate::StringWithFormat(0, format), "");
    EXPECT_EQ(ZBRDate(0).stringWithFormat(format), "");
    // An empty format gives the same result as output that does not fit, so a caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(ZBRDate::StringWithFormat(0, ""), "");
    // Plain text up to the limit passes through.
    std::string plain(500, 'x');
    EXPECT_EQ(ZBRDate::StringWithFormat(0, plain), plain);
}

TEST_F(ZBRDateTest, Equality) {
    ZBRDate a(100), b(100), c(101);
    EXPECT_TRUE(a.isEqualToDate(&b));
    EXPECT_FALSE(a.isEqualToDate(&c));
    EXPECT_FALSE(a.isEqualToDate(nullptr));
}

TEST_F(ZBRDateTest, NowFactories) {
    // Reading the clock before and after the calls keeps the test valid if a second passes between
    // them.
    long long before = static_cast<long long>(time(nullptr));
    ZBRDate* now = ZBRDate::date();
    ZBRDate* later = ZBRDate::dateWithTimeIntervalSinceNow(3600);
    long long after = static_cast<long long>(time(nullptr));
    EXPECT_GE(now->getTime(), before);
    EXPECT_LE(now->getTime(), after);
    EXPECT_GE(later->getTime(), before + 3600);
    EXPECT_LE(later->getTime(), after + 3600);
}

// 11, 12 and 13 take "th" against their last digit, also as the last two digits of a longer
// number: 113th, but 101st. The leading number is read and printed anew, so "02" gives "2nd" and
// "7pm" gives "7th". Text with no leading number, or with one too large to hold, comes back
// unchanged.
TEST(ZBRDateSuffix, OrdinalSuffixes) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"1", "1st"},
        {"2", "2nd"},
        {"3", "3rd"},
        {"4", "4th"},
        {"11", "11th"},
        {"12", "12th"},
        {"13", "13th"},
        {"21", "21st"},
        {"22", "22nd"},
        {"23", "23rd"},
        {"31", "31st"},
        {"02", "2nd"},
        {"113", "113th"},
        {"101", "101st"},
        {"0", "0th"},
        {"abc", "abc"},
        {"", ""},
        {"7pm", "7th"},
        {"99999999999999999999", "99999999999999999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZBRDate::addSuffixToDay(c.in), c.out) << c.in;
}
