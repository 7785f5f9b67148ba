// Frames of the collectibles room panel of the inventory while none of its
// tiles' icon packs has arrived: thirty sets of eight collectibles, each tile
// drawn and updated, asking the download manager after its pack every frame,
// as the inventory's summary does until the pictures come. Aim: under 0.3 ms
// per frame.
#include "engine/AutoreleasePool.h"
#include "quests/CollectiblesRoomPanelView.h"
#include "support/CollectibleTestKit.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kName[] = "BM_RoomPanelFrameAwaitingPacks";
constexpr int kSets = 30;
constexpr int kCollectiblesPerSet = 8;

// The collectible widgets' test set-up without a test around it.
class PanelStage : public zbrtest::CollectibleTest {
public:
    void TestBody() override {}
    lvb::CollectiblesRoomPanelView* Up() {
        SetUp();
        std::string sets;
        std::vector<std::pair<std::string, std::string>> packs;
        for (int s = 0; s < kSets; ++s) {
            const std::string title = "Set" + std::to_string(s);
            std::string ids;
            for (int c = 0; c < kCollectiblesPerSet; ++c) {
                const std::string id = title + "_c" + std::to_string(c);
                ids += std::string(ids.empty() ? "\"" : ",\"") + id + "\"";
                if (c % 3 == 0) Souvenir(id, c % 2 ? "2" : "1");
            }
            sets += std::string(sets.empty() ? "" : ",") + R"({"title":")" + title + R"(","collectibles":[)" +
                    ids + R"(],"iconAssetId":")" + title + R"(_ICONS"})";
            packs.emplace_back(title + "_ICONS", "Collectibles/" + title + "/Icons");
        }
        Sheets(R"({"collectibleSet":[)" + sets + "]}");
        Packs(packs);
        panel = new lvb::CollectiblesRoomPanelView("CollectiblesRoomPanel", product->GetCollectibleSet());
        auto* model = new lvb::CollectibleRoomPanelModel();
        model->AddLayout("CollectibleRoomPanel_layout_widget", 1);
        panel->initWithModel(model);
        return panel;
    }
    void Down() {
        if (panel) panel->Destroy();
        panel = nullptr;
        TearDown();
    }
    lvb::CollectiblesRoomPanelView* panel = nullptr;
};

void BM_RoomPanelFrameAwaitingPacks(benchmark::State& state) {
    PanelStage stage;
    lvb::CollectiblesRoomPanelView* panel = stage.Up();
    if (!panel || panel->GetTiles().size() != static_cast<size_t>(kSets)) {
        state.SkipWithError("the panel did not build its tiles");
        stage.Down();
        return;
    }
    // The pages build their tiles over the first frames.
    for (int i = 0; i < 60; ++i) {
        panel->Draw();
        panel->UpdateWidgets();
    }
    int frames = 0;
    for (auto _ : state) {
        panel->Draw();
        panel->UpdateWidgets();
        if (++frames % 64 == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
    }
    if (panel->GetTiles()[0]->GetPictureOnDisk())
        state.SkipWithError("a picture was there: nothing was awaited");
    stage.Down();
    engine::AutoreleasePool::shared().drain();
}
// CPU time is the main thread's: everything here runs on it.
BENCHMARK(BM_RoomPanelFrameAwaitingPacks)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void PrintTimes(double median, double best) {
    printf(
        "one frame of a room panel of 30 tiles waiting for their packs: median %.4f ms (best %.4f) "
        "main-thread CPU "
        "(aim: under 0.3 ms)\n",
        median / 1000.0, best / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, PrintTimes, zbrbench::BestRunReporter::Time::kCpu);
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
