// A frame of the daily bonus screen while its coin fly runs: the screen built
// as its tests build it (the full layout with the five stage widgets, the
// twelve-wedge wheel), played to its payout against the local game server and
// collected, then each frame the notifications, the tweens, the screen's
// update (the five stage refreshes) and its drawing with the seventy coin-fly
// particles. The fly is started again before it ends, so that every measured
// frame is a frame of the fly with every particle in the air. The figure is the main thread's CPU time per
// frame. Aim: under 0.3 ms.
#include "engine/AutoreleasePool.h"
#include "framework/display/KSCustomAnimationEmitter.h"
#include "rewards/dailybonus/DailyBonusScreen.h"
#include "support/DailyBonusScreenKit.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr char kName[] = "BM_DailyBonusScreenCoinFlyFrame";

// The screen's test set-up without a test around it.
class CoinFlyStage : public zbrtest::DailyBonusScreenTest {
public:
    void TestBody() override {}
    kestova::DailyBonusScreen* Up() {
        SetUp();
        Open();
        if (!PlayToPayout() || !FramesUntil([this] { return !screen->GetServerCallPending(); }))
            return nullptr;
        Collect();
        return screen->GetCoinFlyEmitter() ? screen : nullptr;
    }
    void Down() { TearDown(); }
    bool OnStackForBench() const { return OnStack() != nullptr; }
};

size_t g_particles = 0;

void BM_DailyBonusScreenCoinFlyFrame(benchmark::State& state) {
    CoinFlyStage stage;
    kestova::DailyBonusScreen* screen = stage.Up();
    if (!screen) {
        state.SkipWithError("the screen did not reach its coin fly");
        stage.Down();
        return;
    }
    kestova::KSCustomAnimationEmitter* fly = screen->GetCoinFlyEmitter();
    g_particles = fly->getParticles().size();
    // The screen's coin-fly parameters, for the particles' new flights.
    kestova::KSEmitterParticleParams params;
    params.animationName = kestova::DailyBonusScreen::DailyBonusLayoutConfig::coinAnimationName;
    params.animationSpeed = 0.5f;
    params.animationSpeedVariance = 0.2f;
    params.startPoint = {120, 40};
    params.arcHeight = 150;
    params.arcHeightVariance = 50;
    params.endOffsetVariance = {400, 0};
    params.speed = 3;
    params.speedVariance = 1;
    params.startScale = 0.3f;
    params.endScale = 1.5f;
    params.endScaleVariance = 1;
    int frame = 0;
    for (auto _ : state) {
        // A particle that lands flies again from its start, as a looping fly's
        // would: all seventy stay in the air and the exit never begins.
        if (fly->getFinishedCount() > 0) {
            state.PauseTiming();
            for (kestova::KSEmitterParticle* particle : fly->getParticles())
                particle->ResetProperties(&params);
            fly->StartEmitter();
            state.ResumeTiming();
        }
        zbrtest::DailyBonusScreenTest::Frames();
        if (++frame % 1000 == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
    }
    if (!stage.OnStackForBench()) state.SkipWithError("the screen closed during the fly");
    stage.Down();
}
BENCHMARK(BM_DailyBonusScreenCoinFlyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The line under the table: the fastest repetition's main-thread CPU time per frame.
void PrintTimes(double median, double best) {
    printf(
        "one daily bonus screen frame during the coin fly, %zu particles: median %.4f ms (best %.4f) "
        "main-thread CPU "
        "(aim: under 0.3 ms)\n",
        g_particles, median / 1000.0, best / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, PrintTimes, zbrbench::BestRunReporter::Time::kCpu);
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
