/*
 * Answers each time reading from one replaceable source, or from the system clock while that
 * source is empty.
 */
#include "framework/core/ZBRClock.h"

#include "framework/core/ZBRProcessState.h"

#include <sys/time.h>

#include <ctime>
#include <utility>

namespace zobrin {

namespace {

ZBRClock::Source g_source;

// Empties the source on a process-state reset, so a replaced clock does not carry over.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "ZBRClock", [] { g_source = nullptr; });

}  // namespace

void ZBRClock::SetSource(Source source) {
    g_source = std::move(source);
}

int64_t ZBRClock::Now() {
    return g_source ? g_source() : static_cast<int64_t>(time(nullptr));
}

int64_t ZBRClock::NowMilliseconds() {
    if (g_source) return g_source() * 1000;
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

}  // namespace zobrin
