// Main-thread cost of one analytics record (the facade's event, the tracker's
// record and the rewrite of the queue file) with 100, 1,000 and 10,000
// records already waiting. Goal: under 1 ms per record with 100 waiting.
#include "BestRunReporter.h"
#include "TrackerBenchSupport.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/AutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void BM_RecordWithQueue(benchmark::State& state) {
    std::string folder;
    kestova::KSInHouseAnalytics* tracker = StartBenchTracker(state, "analytics", folder);
    if (!tracker) return;
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    const int waiting = static_cast<int>(state.range(0));
    // The waiting records are copies of one, queued without a file rewrite each.
    analytics->TrackGUI("store", "open", "open_from_lobby", "1000", "25", "7", 3, "", "");
    engine::Object* waitingRecord = tracker->getQueueData()->lastObject();
    for (int i = 1; i < waiting; ++i) tracker->getQueueData()->addObject(waitingRecord);
    tracker->SaveQueuedData();
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        analytics->TrackGUI("store", "close", "open_from_lobby", "1000", "25", "7", 3, "", "");
        state.PauseTiming();
        tracker->getQueueData()->removeLastObject();  // the queue stays at its size
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["per_record"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    kestova::KestovaAnalyticsManager::Purge();
    engine::AutoreleasePool::shared().drain();
    std::system(("rm -rf " + folder).c_str());
}
BENCHMARK(BM_RecordWithQueue)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return zbrbench::RunBenchmarks(argc, argv);
}
