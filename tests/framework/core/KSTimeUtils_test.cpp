// The countdown text of a number of seconds.
#include "framework/core/KSTimeUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using kestova::KSTimeUtils;

TEST(KSTimeUtils, CountdownText) {
    // The countdown is UTC-based: a far-off zone must not shift it.
    setenv("TZ", "XYZ-13:30", 1);
    tzset();
    struct Case {
        long long seconds;
        const char* text;
    } cases[] = {
        {-5, ""},
        {0, ""},
        {1, "00:00:01"},
        {59, "00:00:59"},
        {3725, "01:02:05"},
        {86399, "23:59:59"},
        {86400, "24:00:00"},
        {86401, "2 Days"},
        {90000, "2 Days"},
        {172800, "2 Days"},
        {172801, "3 Days"},
        {864000, "10 Days"},
    };
    for (const Case& c : cases) EXPECT_EQ(KSTimeUtils::FormatTimeToHMS(c.seconds), c.text) << c.seconds;
}
