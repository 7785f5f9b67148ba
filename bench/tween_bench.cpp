// One frame of the value-tween engine at its limit: 200 running tweens over
// all 31 curves, each handing its value to an update callback, then the
// frame's drain of the boxed values. Aim: under 20 us per frame.
#include "engine/AutoreleasePool.h"
#include "framework/display/Tweener.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr char kName[] = "BM_UpdateTweensOneFrame";

class Sink : public engine::Object {
public:
    void OnValue(engine::Object*) { ++values; }
    long values = 0;
};

void BM_UpdateTweensOneFrame(benchmark::State& state) {
    zobrin::Tweener::RemoveAllTweens();
    Sink* sink = new Sink();
    // Long enough never to finish during the run, so the list stays full.
    const int frames = 1 << 30;
    for (int i = 0; i < zobrin::Tweener::kMaxTweens; ++i) {
        zobrin::Tweener::AddTween(zobrin::Tweener::GetTweenType(i % 31), 0, 100 + i, frames, sink, nullptr,
                                  engine::callfuncO_selector(&Sink::OnValue), 0);
    }
    for (auto _ : state) {
        zobrin::Tweener::UpdateTweens();
        engine::AutoreleasePool::shared().drain();
    }
    if (sink->values != static_cast<long>(state.iterations()) * zobrin::Tweener::kMaxTweens)
        state.SkipWithError("a tween did not step once per frame");
    zobrin::Tweener::RemoveAllTweens();
    sink->release();
}
BENCHMARK(BM_UpdateTweensOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints the figure (fastest repetition) after the usual table.
class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.run_name.function_name != kName) continue;
            // Adjusted times are in the benchmark's unit, microseconds here.
            const double time = run.GetAdjustedRealTime();
            if (m_best < 0 || time < m_best) m_best = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_best >= 0)
            printf("%d active tweens, one frame: %.2f us (aim: under 20 us)\n", zobrin::Tweener::kMaxTweens,
                   m_best);
    }

private:
    double m_best = -1;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
