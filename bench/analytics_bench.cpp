// Main-thread cost of one analytics record (the facade's event, the tracker's
// record and keeping it in the queue's file) with 100, 1,000 and 10,000
// records already waiting, and of one error report queued with 100 and 1,000
// waiting. Goal: at most 0.1 ms per record at any queue length; the error
// report's cost as flat.
#include "BestRunReporter.h"
#include "TrackerBenchSupport.h"
#include "analytics/KSInhouseErrorTracker.h"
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
    // The queue grows by the 100 iterations of a repetition; each repetition
    // starts again from the size measured.
    for (auto _ : state) {
        analytics->TrackGUI("store", "close", "open_from_lobby", "1000", "25", "7", 3, "", "");
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["per_record"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    kestova::KestovaAnalyticsManager::Purge();
    engine::AutoreleasePool::shared().drain();
    std::system(("rm -rf " + folder).c_str());
}
BENCHMARK(BM_RecordWithQueue)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// One report queued from the main thread (no service set up, so it waits),
// with the given number already waiting; each repetition starts from that
// number again.
void BM_ErrorReportWithQueue(benchmark::State& state) {
    std::string folder;
    if (!StartBenchTracker(state, "analytics", folder)) return;
    kestova::KSInhouseErrorTracker::Purge();
    kestova::KSInhouseErrorTracker* tracker = kestova::KSInhouseErrorTracker::GetInstance();
    tracker->ClearQueue();
    const std::string message = "KSStore::PurchaseFailed: the receipt did not verify (status 21007)";
    for (int i = 0; i < state.range(0); ++i)
        tracker->TrackErrorMessageFromMainThread("store", message, "store@zobrin.invalid");
    for (auto _ : state) tracker->TrackErrorMessageFromMainThread("store", message, "store@zobrin.invalid");
    state.counters["per_report"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    kestova::KSInhouseErrorTracker::Purge();
    engine::AutoreleasePool::shared().drain();
    std::system(("rm -rf " + folder).c_str());
}
BENCHMARK(BM_ErrorReportWithQueue)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return zbrbench::RunBenchmarks(argc, argv);
}
