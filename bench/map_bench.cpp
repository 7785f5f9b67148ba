// Whole frames of a full room map while the player scrolls it: forty rooms
// (half of them locked, with their quest bubble up) on twenty pages of
// alternating backgrounds, built from the map sheet as the product's screen
// factory builds the map; each frame is the hub's (notifications, tweens,
// the screen stack's update with the scroller's motion and the bubbles, the
// HUD, the drawing) with the finger dragging and flicking the map up and
// down. Aim: under 1 ms per frame.
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "game/hub/KSGame.h"
#include "lobby/MapScreen.h"
#include "support/MapTestKit.h"

#include "BestRunReporter.h"
#include "MapBenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr char kName[] = "BM_MapFrame";
constexpr int kRooms = 40;

// The map's set-up with its rooms, opened.
class MapStage : public zbrbench::MapStage {
public:
    lvb::MapScreen* Up() {
        zbrbench::MapStage::Up(kRooms);
        return Open();
    }
    static void OneFrame() {
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
};

size_t g_tiles = 0;
size_t g_pages = 0;
float g_lowest = 1;
float g_highest = 0;

void BM_MapFrame(benchmark::State& state) {
    MapStage stage;
    lvb::MapScreen* map = stage.Up();
    if (!map || !map->GetScroller()) {
        state.SkipWithError("the map did not open");
        stage.Down();
        return;
    }
    g_tiles = map->GetTiles()->count();
    g_pages = map->GetScroller()->GetPageHolder()->GetPages().size();
    // 20 frames of a drag of 12 points a frame, a flick, 20 frames of momentum;
    // the drags go up the map and back down as it runs out.
    int frame = 0;
    int y = 40;
    int direction = 1;
    for (auto _ : state) {
        const int step = frame % 40;
        if (step == 0) {
            map->HandleTouchAtX(240, y);
        } else if (step < 20) {
            y += 12 * direction;
            map->HandleTouchMoveAtX(240, y);
        } else if (step == 20) {
            map->HandleTouchEndAtX(240, y);
            const float progression = map->GetScroller()->GetScrollProgression();
            if (progression > 0.95f) direction = 1;
            if (progression < 0.05f) direction = -1;
            y = direction > 0 ? 40 : 260;
        }
        MapStage::OneFrame();
        ++frame;
        state.PauseTiming();
        const float progression = map->GetScroller()->GetScrollProgression();
        g_lowest = std::min(g_lowest, progression);
        g_highest = std::max(g_highest, progression);
        state.ResumeTiming();
    }
    // The first, one-frame run that sizes the others scrolls nothing yet.
    if (frame >= 400 && g_highest - g_lowest < 0.5f) state.SkipWithError("the map did not scroll");
    stage.Down();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, [](double median, double best) {
        printf(
            "one map frame while scrolling, %zu tiles on %zu pages (scrolled over %.0f%% of the map): "
            "median %.4f ms (best %.4f) (aim: under 1 ms)\n",
            g_tiles, g_pages, (g_highest - g_lowest) * 100, median / 1000.0, best / 1000.0);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
