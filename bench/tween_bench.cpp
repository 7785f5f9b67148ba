// One frame of the value-tween engine at its limit: 200 running tweens over
// all 31 curves, each handing its value to an update callback, then the
// frame's drain of the boxed values. Aim: under 20 us per frame.
#include "engine/AutoreleasePool.h"
#include "framework/display/Tweener.h"

#include "BestRunReporter.h"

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

}  // namespace

int main(int argc, char** argv) {
    // Adjusted times are in microseconds here.
    zbrbench::BestRunReporter reporter(kName, [](double median, double best) {
        printf("%d active tweens, one frame: median %.2f us (best %.2f) (aim: under 20 us)\n",
               zobrin::Tweener::kMaxTweens, median, best);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
