// One slot spin's web-game events through the machine loader's shared
// handling (the display wager, the coin sink and the win) with the
// framework's casino interface installed and 100 records already queued for
// the tracker. Goal: under 2 ms of main-thread CPU per spin.
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kQueuedRecords = 100;

engine::Dictionary* Event(const char* json) {
    auto* event = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    event->retain();
    return event;
}

void QueueRecords() {
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->ClearTrackedEvents();
    for (int i = 0; i < kQueuedRecords; ++i) analytics->TrackGameAction("bench", "queued");
}

void BM_OneSpinThroughHandleMachineEvent(benchmark::State& state) {
    whitelabel::WLCasinoInterface casino;
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    engine::Dictionary* wager =
        Event(R"({"event":"add_display_primary_currency","offset":"-100","origin":"spin"})");
    engine::Dictionary* sink =
        Event(R"({"event":"analytics_primary_sink","value":"100","origin":"spin","param":"slot1"})");
    engine::Dictionary* win =
        Event(R"({"event":"analytics_primary_source","value":"250","origin":"spin","param":"slot1"})");
    whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
    QueueRecords();
    for (auto _ : state) {
        loader->HandleMachineEvent(wager);
        loader->HandleMachineEvent(sink);
        loader->HandleMachineEvent(win);
        state.PauseTiming();
        QueueRecords();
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
}
BENCHMARK(BM_OneSpinThroughHandleMachineEvent)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
