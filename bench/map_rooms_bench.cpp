// The room map's costs that grow with the player's rooms: the map opened with
// 10, 40, 100 and 300 rooms (as many tiles, and as many entries in the
// player's room list, half of them enabled), from the screen's load until the
// loading screen is gone, and the refresh of every tile's lock that the end
// of the game's loading runs over an open map. Each tile reads its own room
// from the player's room list. Aim: opening under 30 ms and a refresh under
// 1 ms at 300 rooms, both growing linearly with the rooms.
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "game/hub/KSGame.h"
#include "lobby/MapScreen.h"
#include "support/MapTestKit.h"

#include "MapBenchSupport.h"
#include "SizedRunReporter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using zbrbench::MapStage;

bool HasEveryTile(lvb::MapScreen* map, int roomCount) {
    // An odd count gets one placeholder tile at the far end.
    return map && map->GetTiles() &&
           map->GetTiles()->count() == static_cast<size_t>(roomCount + roomCount % 2);
}

void BM_MapOpen(benchmark::State& state) {
    const int roomCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        MapStage stage;
        stage.Up(roomCount);
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
        lvb::MapScreen* map = stage.Open();
        engine::AutoreleasePool::shared().drain();
        state.PauseTiming();
        if (!HasEveryTile(map, roomCount)) state.SkipWithError("the map did not open with every room");
        stage.Down();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
}
// CPU time is the main thread's: the map is built on it.
BENCHMARK(BM_MapOpen)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Arg(300)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void BM_MapRefreshIcons(benchmark::State& state) {
    const int roomCount = static_cast<int>(state.range(0));
    MapStage stage;
    stage.Up(roomCount);
    lvb::MapScreen* map = stage.Open();
    if (!HasEveryTile(map, roomCount)) {
        state.SkipWithError("the map did not open with every room");
        stage.Down();
        return;
    }
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        map->RefreshMapIcons();
        // The frame's pool drain: what the refresh left for it is its cost too.
        engine::AutoreleasePool::shared().drain();
    }
    stage.Down();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_MapRefreshIcons)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::SizedRunReporter reporter({
        {"BM_MapOpen", "opening the room map", "ms", "rooms", "under 30 ms at 300 rooms, growing linearly"},
        {"BM_MapRefreshIcons", "refreshing every tile's lock", "us", "rooms",
         "under 1000 us at 300 rooms, growing linearly"},
    });
    return zbrbench::RunSizedBenchmarks(argc, argv, reporter);
}
