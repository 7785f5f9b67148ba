// HUD frames while every number counts up: the HUD built from the host's
// "TopHUD" layout, its coins, energy, power-ups and inbox count counting
// towards new values (each frame re-shows and mirrors every number label to
// the Java HUD, whose stand-in records each call) and its three meters set.
// Aim: under 0.1 ms per frame.
#include "engine/AutoreleasePool.h"
#include "engine/FileUtilsControl.h"
#include "java/JavaSideControl.h"
#include "lobby/KSGenericHud.h"

#include "BestRunReporter.h"
#include "HostPackageBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr char kName[] = "BM_HudFrameAllCounting";

void BM_HudFrameAllCounting(benchmark::State& state) {
    std::string folder;
    if (!StageHostAppPackage(state, "hud", folder)) return;
    jni::hosttest::installJavaHUD();

    auto* hud = new kestova::KSGenericHud(nullptr, "TopHUD", true, 4);
    hud->setCurrencyFormatThreshold(1000000);
    hud->setDefaultFormatThreshold(1000000);
    if (!hud->GetHudLabel("PrimaryCurrency")) {
        state.SkipWithError("the layout has no coin label");
        hud->release();
        return;
    }
    int64_t target = 0;
    int frame = 0;
    size_t mirrored = 0;
    for (auto _ : state) {
        if (!hud->getRollupStarted()) {
            // A new count for every number; a long one so that most frames count.
            target += 1800000000;
            hud->UpdateHudLabel("PrimaryCurrency", target, true);
            hud->UpdateHudLabel("SecondaryCurrency", target / 1000, true);
            hud->UpdateHudLabel("PowerupsCount", target / 100000, true);
            hud->UpdateHudLabel("InboxCount", target / 10000000, true);
        }
        const float fraction = static_cast<float>(frame % 100) / 100.0f;
        hud->SetMetreProgression("XPMeter", fraction);
        hud->SetMetreProgression("LevelProgression", fraction);
        hud->Update(16);
        ++frame;
        if (frame % 1000 == 0) {
            state.PauseTiming();
            mirrored += jni::hosttest::recordedCalls().size();
            jni::hosttest::clearRecordedCalls();
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
    }
    mirrored += jni::hosttest::recordedCalls().size();
    // Four counting labels and the level label each frame, at the least.
    if (mirrored < static_cast<size_t>(frame) * 5)
        state.SkipWithError("not every label reached the Java HUD");
    hud->release();
    jni::hosttest::resetJavaSide();
    engine::AutoreleasePool::shared().drain();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_HudFrameAllCounting)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, [](double median, double best) {
        printf(
            "one HUD frame, every number counting and mirrored: median %.4f ms (best %.4f) (aim: under 0.1 "
            "ms)\n",
            median / 1000.0, best / 1000.0);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
