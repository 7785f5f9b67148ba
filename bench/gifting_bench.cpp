// The gift center with 1,000 Facebook friends and 200 gifts to claim, built
// from the test fixtures' layouts as the gift center's widget builds it: each
// tab built anew (the tab view, its layout, its list of tiles; aim: under
// 16 ms of main-thread CPU per build), and frames with the send tab shown
// (the hub's frame, the widget tree's update and its draw recording; aim:
// under 0.2 ms per frame).
#include "engine/AutoreleasePool.h"
#include "framework/display/Tweener.h"
#include "gifting/KSGiftTabWidget.h"
#include "gifting/KSGiftTabWidgetView.h"
#include "support/GiftCenterTestKit.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kFriends = 1000;
constexpr int kGifts = 200;

// The gift center's test set-up without a test around it.
class GiftCenterStage : public zbrtest::GiftCenterTest {
public:
    void TestBody() override {}
    void Up() {
        SetUp();
        auto& friends = world.facebook.state().friends;
        friends.clear();
        for (int i = 0; i < kFriends; ++i)
            friends.push_back({"f" + std::to_string(i + 1), "Friend " + std::to_string(i)});
        for (int i = 0; i < kGifts; ++i)
            world.AddSentGift("r" + std::to_string(1000 + i), "f" + std::to_string(i % kFriends + 1), "coins",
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

std::map<std::string, size_t> g_tiles;

void Build(benchmark::State& state, bool claim) {
    GiftCenterStage stage;
    stage.Up();
    for (auto _ : state) {
        if (claim)
            stage.widget->LoadClaimTab(nullptr);
        else
            stage.widget->LoadSendTab(nullptr);
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    g_tiles[claim ? "claim" : "send"] = stage.Tiles();
    stage.Down();
}

void BM_GiftCenterClaimTabBuild(benchmark::State& state) {
    Build(state, true);
}
BENCHMARK(BM_GiftCenterClaimTabBuild)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_GiftCenterSendTabBuild(benchmark::State& state) {
    Build(state, false);
}
BENCHMARK(BM_GiftCenterSendTabBuild)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_GiftCenterFrame(benchmark::State& state) {
    GiftCenterStage stage;
    stage.Up();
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
BENCHMARK(BM_GiftCenterFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// The fastest repetition of each benchmark by main-thread CPU time.
class GiftCenterReporter : public zbrbench::BestRunReporter {
public:
    GiftCenterReporter()
        : BestRunReporter(
              "BM_GiftCenterFrame", [](double) {}, Time::kCpu) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedCPUTime();
            if (!m_best.count(name) || time < m_best[name]) m_best[name] = time;
        }
        BestRunReporter::ReportRuns(runs);
    }
    void Finalize() override {
        BestRunReporter::Finalize();
        auto print = [&](const char* name, const char* what, const char* unit, const char* aim) {
            if (m_best.count(name)) printf("%s: %.3f %s (aim: %s)\n", what, m_best[name], unit, aim);
        };
        printf("%d friends, %d gifts to claim; %zu claim tiles, %zu send tiles\n", kFriends, kGifts,
               g_tiles["claim"], g_tiles["send"]);
        print("BM_GiftCenterClaimTabBuild", "building the claim tab", "ms", "under 16 ms");
        print("BM_GiftCenterSendTabBuild", "building the send tab", "ms", "under 16 ms");
        print("BM_GiftCenterFrame", "one frame of the send tab", "us", "under 200 us");
    }

private:
    std::map<std::string, double> m_best;
};

}  // namespace

int main(int argc, char** argv) {
    GiftCenterReporter reporter;
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
