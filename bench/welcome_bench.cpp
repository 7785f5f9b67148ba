// A welcome bonus screen's frame with all three coin trails flying: the
// screen built from the host's "WelcomeBonus" layout and configurations, run
// to its collecting state (no server: the collect stays out), then frames of
// its tweens, its update (the amounts, the trails' forty-five coins) and its
// drawing through the director; a trail that arrives starts again outside
// the timing. Aim: under 0.3 ms of main-thread CPU per frame.
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtilsControl.h"
#include "engine/Layer.h"
#include "engine/NativeEntryControl.h"
#include "engine/Scene.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "gl/GLRecorder.h"
#include "rewards/welcome/WelcomeBonus.h"
#include "rewards/welcome/WelcomeBonusTrailTracer.h"

#include "BestRunReporter.h"
#include "HostPackageBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr char kName[] = "BM_WelcomeFrameAllTrailsFlying";

// The running scene's one layer: it draws the screen on each visit.
class ScreenLayer : public engine::Layer {
public:
    explicit ScreenLayer(whitelabel::WelcomeBonus* screen) : screen(screen) {}
    void draw() override { screen->Draw(); }

private:
    whitelabel::WelcomeBonus* screen;
};

void BM_WelcomeFrameAllTrailsFlying(benchmark::State& state) {
    std::string folder;
    if (!StageHostAppPackage(state, "welcome", folder)) return;
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    utils->designWidth = 568;
    utils->designHeight = 320;
    utils->setIsHDDisplay(true);

    auto* screen = new whitelabel::WelcomeBonus(false, "", 2);
    screen->LoadContent();
    for (int frame = 0; frame < 2000 && screen->getAnimState() < 8; ++frame) {
        zobrin::Tweener::UpdateTweens();
        screen->Update(0);
    }
    if (screen->getAnimState() != 8 || screen->getTrailTracers().size() != 3) {
        state.SkipWithError("the screen did not reach its trails");
        screen->release();
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    auto* scene = new engine::Scene();
    auto* layer = new ScreenLayer(screen);
    scene->addChild(layer);
    layer->release();
    director.runWithScene(scene);
    scene->release();

    int frames = 0;
    int restarts = 0;
    size_t firstFrameDraws = 0;
    for (auto _ : state) {
        zobrin::Tweener::UpdateTweens();
        screen->Update(16);
        director.drawFrame();
        if (++frames == 1) firstFrameDraws = gl::hosttest::DrawCalls().size();
        bool landed = false;
        for (const auto& trail : screen->getTrailTracers()) landed = landed || !trail->IsPlaying();
        if (landed || frames % 500 == 0) {
            // All three fly again together from their start, so every timed frame has all trails in flight.
            state.PauseTiming();
            for (const auto& trail : screen->getTrailTracers()) {
                trail->InitialiseSystem();
                trail->PlayAnimation();
            }
            ++restarts;
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
    }
    state.counters["trail restarts"] = restarts;
    // The first frame drew the screen's objects and the forty-five coins in flight.
    state.counters["draws in the first frame"] = static_cast<double>(firstFrameDraws);
    if (firstFrameDraws < 45) state.SkipWithError("the flying coins were not drawn");
    engine::hosttest::resetEngine();
    screen->UnloadContent();
    screen->release();
    engine::AutoreleasePool::shared().drain();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_WelcomeFrameAllTrailsFlying)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The line under the table: the fastest repetition's main-thread CPU time per frame.
void PrintTimes(double median, double best) {
    printf(
        "one welcome bonus frame, all trails flying: median %.4f ms (best %.4f) of main-thread CPU (aim: "
        "under 0.3 "
        "ms)\n",
        median / 1000.0, best / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, PrintTimes, zbrbench::BestRunReporter::Time::kCpu);
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
