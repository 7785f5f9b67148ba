// Cost of one notification from post to delivery: 10,000 posts with a single
// observer, all delivered in one frame. Goal: under 1 us per notification.
#include "BestRunReporter.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRNotificationCenter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNotificationsPerFrame = 10000;

class Sink : public engine::Object {
public:
    void OnNotification(engine::Object*) { ++calls; }
    long calls = 0;
};

void BM_PostAndDeliverOneFrame(benchmark::State& state) {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    Sink* sink = new Sink();
    const char* name = "KSNetworkEventsNetworkConnectionGain";
    center->addObserver(sink, engine::callfuncO_selector(&Sink::OnNotification), name, nullptr);
    for (auto _ : state) {
        for (int i = 0; i < kNotificationsPerFrame; ++i) center->postNotification(name);
        center->ProcessFiredNotifications();
    }
    if (sink->calls != static_cast<long>(state.iterations()) * kNotificationsPerFrame)
        state.SkipWithError("lost notifications");
    // Shown as seconds per notification (e.g. "85n" is 85 ns).
    state.counters["per_notification"] = benchmark::Counter(
        kNotificationsPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    center->removeObserver(sink, name);
    sink->release();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_PostAndDeliverOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return zbrbench::RunBenchmarks(argc, argv);
}
