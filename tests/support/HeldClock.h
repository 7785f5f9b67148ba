// Holds the library's device clock for tests that set the server time and
// then check something at exact seconds (an expiry at the time set, a
// countdown's reading, a stamp compared for equality): the server time
// counts on from the device clock, and a second turning between the set and
// the check would move it.
#pragma once

#include <cstdint>

namespace zbrtest {

// Holds the device clock at the second it reads now (a source the test
// installed is held at its present reading). The process state reset after
// each test gives the clock back to the system. Nothing that waits on the
// clock (timers, the outbox's resends) moves while it is held.
void HoldDeviceClock();
// Holds the device clock, then sets the server time, which reads exactly
// `serverTime` until the next set.
void SetServerTimeHeld(int64_t serverTime);

}  // namespace zbrtest
