// The whole start-up against the local game server: the library booted
// through the engine's entry points with the product's application and
// delegate, from the renderer's start to the first screen after the loading
// (the main lobby), each repetition from an empty documents folder (no
// caches, a new player). The figure is the process's CPU time over that span:
// the main loop and the library's worker threads (requests, TLS, parsing),
// not the server's, which runs as a process of its own, and not the time
// spent waiting for its answers.
#include "BestRunReporter.h"

#include "support/StartUpTestKit.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>

namespace {

const char kName[] = "BM_StartUpToMainLobby";

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_StartUpToMainLobby(benchmark::State& state) {
    zbrtest::StartUpRig rig;
    if (!rig.server.IsRunning()) {
        state.SkipWithError("the local game server did not start");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        rig.Prepare();
        const double start = ProcessCpuSeconds();
        const bool reached = rig.StartUpToFirstScreen();
        const double spent = ProcessCpuSeconds() - start;
        frames = rig.FramesRun();
        rig.Shutdown();
        if (!reached) {
            state.SkipWithError("the start-up did not reach the first screen");
            return;
        }
        state.SetIterationTime(spent);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToMainLobby)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    // Adjusted times are in milliseconds here.
    zbrbench::BestRunReporter reporter(kName, [](double best) {
        printf(
            "start-up from library load to the main lobby: %.1f ms of the library's CPU time (aim: under 40 "
            "ms)\n",
            best);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
