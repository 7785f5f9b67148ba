// The gift center with 250, 1,000 and 4,000 Facebook friends and 200 gifts
// to claim, built from the test fixtures' layouts as the gift center's widget
// builds it: each tab built anew (the tab view, its layout, its list of
// tiles; aim: under 16 ms of main-thread CPU per build at 4,000 friends), and
// frames with the send tab shown (the hub's frame, the widget tree's update
// and its draw recording; aim: under 0.2 ms per frame at 4,000 friends,
// growing with the rows shown, not with the friends). Each figure is printed
// as the median of its repetitions beside the best, with its growth.
#include "engine/AutoreleasePool.h"
#include "framework/display/Tweener.h"
#include "gifting/KSGiftTabWidget.h"
#include "gifting/KSGiftTabWidgetView.h"
#include "support/GiftCenterTestKit.h"

#include "SizedRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kGifts = 200;

// The gift center's test set-up without a test around it.
class GiftCenterStage : public zbrtest::GiftCenterTest {
public:
    void TestBody() override {}
    void Up(int64_t count) {
        SetUp();
        auto& friends = world.facebook.state().friends;
        friends.clear();
        for (int64_t i = 0; i < count; ++i)
            friends.push_back({"f" + std::to_string(i + 1), "Friend " + std::to_string(i)});
        for (int64_t i = 0; i < kGifts; ++i)
            world.AddSentGift("r" + std::to_string(1000 + i), "f" + std::to_string(i % count + 1), "coins",
                              "100");
        Start();
        widget = Open(true);
    }
    void Down() { TearDown(); }
    size_t Tiles() const { return Tab(widget) ? Tab(widget)->GetTiles().size() : 0; }
    static void OneFrame(kestova::KSGiftTabWidget* shown) {
        zobrin::Tweener::UpdateTweens();
        Frame();
        shown->UpdateWidgets();
        shown->Draw();
    }
    kestova::KSGiftTabWidget* widget = nullptr;
};

void Build(benchmark::State& state, bool claim) {
    GiftCenterStage stage;
    stage.Up(state.range(0));
    for (auto _ : state) {
        if (claim)
            stage.widget->LoadClaimTab(nullptr);
        else
            stage.widget->LoadSendTab(nullptr);
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(stage.Tiles());
    stage.Down();
}

void BM_GiftCenterClaimTabBuild(benchmark::State& state) {
    Build(state, true);
}
BENCHMARK(BM_GiftCenterClaimTabBuild)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void BM_GiftCenterSendTabBuild(benchmark::State& state) {
    Build(state, false);
}
BENCHMARK(BM_GiftCenterSendTabBuild)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void BM_GiftCenterFrame(benchmark::State& state) {
    GiftCenterStage stage;
    stage.Up(state.range(0));
    stage.widget->LoadSendTab(nullptr);
    // The first pages build their tiles over the first frames.
    for (int i = 0; i < 120; ++i) GiftCenterStage::OneFrame(stage.widget);
    int frame = 0;
    for (auto _ : state) {
        GiftCenterStage::OneFrame(stage.widget);
        if (++frame % 1000 == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
    }
    stage.Down();
}
BENCHMARK(BM_GiftCenterFrame)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::SizedRunReporter reporter({
        {"BM_GiftCenterClaimTabBuild", "building the claim tab, main-thread CPU", "ms", "friends",
         "under 16 ms at 4000 friends"},
        {"BM_GiftCenterSendTabBuild", "building the send tab, main-thread CPU", "ms", "friends",
         "under 16 ms at 4000 friends"},
        {"BM_GiftCenterFrame", "one frame of the send tab, main-thread CPU", "us", "friends",
         "under 200 us at 4000 friends"},
    });
    const int result = zbrbench::RunSizedBenchmarks(argc, argv, reporter);
    engine::AutoreleasePool::shared().drain();
    return result;
}
