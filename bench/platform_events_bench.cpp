// Main-thread cost of the platform events: one reported moment whose key
// holds 200 records that are all walked (aim: under 50 us), and applying a
// reply of 1,000 records to the events table (aim: under 5 ms).
#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "marketing/KSPlatformEventManager.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using kestova::KSPlatformEventManager;

// Records that answer the moment, hold their mark and fail their condition,
// so that the walk passes over every one of them.
std::string RecordsJson(int count, const std::string& name) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i) list += ",";
        list +=
            "{\"triggerEvent\":\"" + name +
            "\",\"actionPerformed\":true,\"triggerCondition\":{\"condition\":\"isEqualTo\",\"count\":0},"
            "\"triggerAction\":{\"perform\":\"show\",\"action\":\"interstitial ad\",\"repeatCountPerDay\":0,"
            "\"repeatCountPerSession\":0,\"cooldownTime\":30,\"analyticsName\":\"a" +
            std::to_string(i) + "\"}}";
    }
    return "[" + list + "]";
}

void BM_MomentWith200Records(benchmark::State& state) {
    KSPlatformEventManager* events = KSPlatformEventManager::GetInstance();
    events->ResetForTesting();
    engine::Object* reply = zobrin::ZBRJSONParser::ParseData(
        "{\"PopupClose\":{\"Settings\":" + RecordsJson(200, "Settings") + "}}");
    events->HandleServerResponseOnMainThread(reply);
    for (auto _ : state) {
        benchmark::DoNotOptimize(events->TriggerEvent("PopupClose", "Settings", false, false));
    }
    events->ResetForTesting();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_MomentWith200Records)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_ApplyReplyOf1000Records(benchmark::State& state) {
    KSPlatformEventManager* events = KSPlatformEventManager::GetInstance();
    events->ResetForTesting();
    // Ten pairs of a hundred records each.
    std::string reply = "{\"PopupClose\":{";
    for (int pair = 0; pair < 10; ++pair) {
        if (pair) reply += ",";
        reply += "\"Popup" + std::to_string(pair) + "\":" + RecordsJson(100, "Popup" + std::to_string(pair));
    }
    reply += "}}";
    for (auto _ : state) {
        // The reply arrives parsed; applying it is the main thread's part.
        state.PauseTiming();
        engine::Object* parsed = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(reply);
        state.ResumeTiming();
        events->HandleServerResponseOnMainThread(parsed);
        state.PauseTiming();
        parsed->release();
        state.ResumeTiming();
    }
    if (events->GetEvents()->count() != 10) state.SkipWithError("the table was not filled");
    events->ResetForTesting();
}
BENCHMARK(BM_ApplyReplyOf1000Records)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

namespace {

// The usual table, then the fastest repetition of each benchmark (CPU time:
// the aims are the main thread's work) beside its aim.
class AimReporter : public zbrbench::RepetitionReporter {
public:
    AimReporter() : RepetitionReporter(Time::kCpu) {}
    void Finalize() override {
        RepetitionReporter::Finalize();
        const Times moment = TimesOf("BM_MomentWith200Records");
        if (moment.runs)
            std::printf(
                "main-thread time per moment, 200 records: median %.1f us (best %.1f) (aim: under 50 us)\n",
                moment.median, moment.best);
        const Times reply = TimesOf("BM_ApplyReplyOf1000Records");
        if (reply.runs)
            std::printf("applying a 1,000-record reply: median %.2f ms (best %.2f) (aim: under 5 ms)\n",
                        reply.median, reply.best);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The game's log lines are formatted as always but not written out, so
    // that the figure is the game's work and not the terminal's.
    engine::hosttest::setLogSink([](const std::string&) {});
    AimReporter reporter;
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
