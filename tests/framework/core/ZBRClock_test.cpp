// The library's one clock: a replaced source is what the timers, the server
// time and the background time read, and the reset brings the system's back.
#include "framework/core/ZBRClock.h"

#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRTimerPool.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <ctime>

namespace {

using zobrin::ZBRClock;

class ZBRClockTest : public ::testing::Test {
protected:
    void TearDown() override { ZBRClock::SetSource(nullptr); }
};

TEST_F(ZBRClockTest, WithoutASourceItReadsTheSystemClock) {
    const int64_t before = static_cast<int64_t>(time(nullptr));
    const int64_t now = ZBRClock::Now();
    const int64_t millis = ZBRClock::NowMilliseconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, static_cast<int64_t>(time(nullptr)));
    // Milliseconds of the system clock, not whole seconds times 1000. The
    // upper bound is the fine clock's: time() reads a coarse one that can
    // still show the last second a tick after the fine one has moved on.
    timeval after{};
    gettimeofday(&after, nullptr);
    EXPECT_GE(millis / 1000, before);
    EXPECT_LE(millis, static_cast<int64_t>(after.tv_sec) * 1000 + after.tv_usec / 1000);
}

TEST_F(ZBRClockTest, AReplacedSourceIsWhatEveryReaderSees) {
    int64_t now = 1700000000;
    ZBRClock::SetSource([&now] { return now; });
    EXPECT_EQ(ZBRClock::Now(), 1700000000);
    EXPECT_EQ(ZBRClock::NowMilliseconds(), 1700000000000);
    EXPECT_EQ(zobrin::ZBRTimerPool::GetCurrentTime(), 1700000000.0);
    now += 5;
    EXPECT_EQ(ZBRClock::Now(), 1700000005);
    EXPECT_EQ(zobrin::ZBRTimerPool::GetCurrentTime(), 1700000005.0);
}

TEST_F(ZBRClockTest, AnEmptySourceOrAResetRestoresTheSystemClock) {
    for (bool byReset : {false, true}) {
        ZBRClock::SetSource([] { return int64_t{42}; });
        ASSERT_EQ(ZBRClock::Now(), 42);
        if (byReset)
            zobrin::ZBRProcessState::Reset();
        else
            ZBRClock::SetSource(nullptr);
        EXPECT_GE(ZBRClock::Now(), static_cast<int64_t>(time(nullptr)) - 1)
            << (byReset ? "reset" : "empty source");
    }
}

}  // namespace
