// The library's one clock. Every reading of the wall clock that decides
// behaviour (timers, the server-time offset, the time spent in the
// background) goes through it, so a test or the desktop host replaces one
// source and the whole library sees the same time. Main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace zobrin {

class ZBRClock {
public:
    // Whole seconds since the epoch.
    using Source = std::function<int64_t()>;

    // Replaces the system clock; an empty source restores it. Reset with the
    // rest of the process state.
    static void SetSource(Source source);
    // Seconds since the epoch.
    static int64_t Now();
    // Milliseconds since the epoch: the system clock's own, or a replaced
    // source's seconds times 1000.
    static int64_t NowMilliseconds();
};

}  // namespace zobrin
