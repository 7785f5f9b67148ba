// One slot spin's web-game events through the machine loader's shared
// handling (the display wager, the coin sink and the win) with the
// framework's casino interface installed and 100 records already queued for
// the tracker. Goal: under 2 ms of main-thread CPU per spin.
#include "BestRunReporter.h"
#include "TrackerBenchSupport.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kQueuedRecords = 100;

engine::Dictionary* Event(const char* json) {
    auto* event = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    event->retain();
    return event;
}

// The tracker's queue set back to the waiting records, copies of one, written
// to its file once rather than once for each.
void QueueRecords(kestova::KSInHouseAnalytics* tracker, engine::Object* waitingRecord) {
    engine::Array* queue = tracker->getQueueData();
    queue->removeAllObjects();
    for (int i = 0; i < kQueuedRecords; ++i) queue->addObject(waitingRecord);
    tracker->SaveQueuedData();
}

void BM_OneSpinThroughHandleMachineEvent(benchmark::State& state) {
    std::string folder;
    kestova::KSInHouseAnalytics* tracker = StartBenchTracker(state, "casino", folder);
    if (!tracker) return;
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->TrackGameAction("bench", "queued");
    engine::Object* waitingRecord = tracker->getQueueData()->lastObject();
    waitingRecord->retain();
    whitelabel::WLCasinoInterface casino;
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    engine::Dictionary* wager =
        Event(R"({"event":"add_display_primary_currency","offset":"-100","origin":"spin"})");
    engine::Dictionary* sink =
        Event(R"({"event":"analytics_primary_sink","value":"100","origin":"spin","param":"slot1"})");
    engine::Dictionary* win =
        Event(R"({"event":"analytics_primary_source","value":"250","origin":"spin","param":"slot1"})");
    whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
    QueueRecords(tracker, waitingRecord);
    for (auto _ : state) {
        loader->HandleMachineEvent(wager);
        loader->HandleMachineEvent(sink);
        loader->HandleMachineEvent(win);
        state.PauseTiming();
        QueueRecords(tracker, waitingRecord);
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["per_spin"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("aim: under 2 ms main-thread CPU per spin");
    wager->release();
    sink->release();
    win->release();
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
    waitingRecord->release();
    kestova::KestovaAnalyticsManager::Purge();
    engine::AutoreleasePool::shared().drain();
    std::system(("rm -rf " + folder).c_str());
}
BENCHMARK(BM_OneSpinThroughHandleMachineEvent)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return zbrbench::RunBenchmarks(argc, argv, zbrbench::RepetitionReporter::Time::kCpu);
}
