// The daily bonus wheel stage's frame update while its wheel spins: the stage
// built from its layouts and the full twelve-wedge wheel sheet as the daily
// bonus screen builds it (level multiplier 2), each frame the tweens and the
// stage's refresh (the countdown, the wheel's rotation, every wedge's counting
// label re-shown), spin after spin of 400 frames with the pick drawn afresh.
// The figure is the main thread's CPU time per frame. Aim: under 0.1 ms.
#include "engine/AutoreleasePool.h"
#include "framework/display/Tweener.h"
#include "rewards/dailybonus/DailyBonusRandom.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetController.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetModel.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetView.h"
#include "rewards/dailybonus/KSSpinWheelView.h"
#include "support/DailyBonusWheelKit.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr char kName[] = "BM_WheelStageSpinFrame";
constexpr int kSpinFrames = 400;

// The stage's test set-up without a test around it.
class WheelStage : public zbrtest::DailyBonusWheelScene {
public:
    void TestBody() override {}
    zobrin::DailyBonusWheelWidgetView* Up() {
        SetUp();
        auto* model = new zobrin::DailyBonusWheelWidgetModel(2);
        model->AddLayout("DailyBonusWheelWidget_layout_widget", 1);
        model->SetWheelDataFromSheet(zbrtest::WheelSheet("dailyBonusSpinWheel_full"));
        view = new zobrin::DailyBonusWheelWidgetView(&recorder, "DailyBonusWheelWidget");
        view->LoadFontConfig("DailyBonusWheelFontConfig.json", "");
        view->initWithModel(model);
        controller = std::make_unique<zobrin::DailyBonusWheelWidgetController>(
            model, view, "DailyBonusWheelWidgetController");
        return view;
    }
    void Down() {
        controller.reset();
        if (view) view->Destroy();
        view = nullptr;
        TearDown();
    }
    void Frame() {
        zobrin::Tweener::UpdateTweens();
        controller->RefreshUI();
    }

    zbrtest::BonusRecorder recorder;
    zobrin::DailyBonusWheelWidgetView* view = nullptr;
    std::unique_ptr<zobrin::DailyBonusWheelWidgetController> controller;
};

size_t g_spins = 0;

void BM_WheelStageSpinFrame(benchmark::State& state) {
    WheelStage stage;
    zobrin::DailyBonusWheelWidgetView* view = stage.Up();
    zobrin::KSSpinWheelView* wheel = view ? view->GetSpinWheelView() : nullptr;
    if (!wheel || !wheel->GetWedgeView(11)) {
        state.SkipWithError("the wheel was not built with twelve wedges");
        stage.Down();
        return;
    }
    // Draws spread over the wheel, so that spins land on every wedge.
    std::vector<int> draws;
    for (int i = 0; i < 64; ++i) draws.push_back((i * 7919) % 10000);
    size_t next = 0;
    zobrin::DailyBonusRandom::SetGenerator([&draws, &next] { return draws[next++ % draws.size()]; });
    int frame = 0;
    view->StartSpinIn(0, kSpinFrames);
    for (auto _ : state) {
        if (wheel->getIsIdle() && view->GetSpinCountdown() == 0) {
            view->StartSpinIn(0, kSpinFrames);
        }
        stage.Frame();
        if (++frame % 1000 == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
    }
    g_spins = stage.recorder.reports.size();
    if (frame > kSpinFrames * 2 && g_spins == 0) state.SkipWithError("no spin ended");
    stage.Down();
}
BENCHMARK(BM_WheelStageSpinFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The line under the table: the fastest repetition's main-thread CPU time per frame.
void PrintTimes(double median, double best) {
    printf(
        "one wheel stage frame during a spin, twelve wedges: median %.4f ms (best %.4f) main-thread CPU "
        "(aim: under 0.1 "
        "ms); %zu spins ended in the last run\n",
        median / 1000.0, best / 1000.0, g_spins);
}

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, PrintTimes, zbrbench::BestRunReporter::Time::kCpu);
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
