// Frames of a tutorial page: the page widget built as the tutorial manager
// builds it, from a page layout with two masks, the speech label, four
// arrows, skip and continue buttons, mascot, bubble and touch area; one frame
// is the tweens' step (arrows swinging, bubble growing), the widget's update
// and its drawing (masks included). A fresh page replaces it every 120
// frames, untimed. Aim: under 0.5 ms of main-thread CPU per frame.
#include "engine/AutoreleasePool.h"
#include "framework/display/Tweener.h"
#include "support/HubTestKit.h"
#include "support/UITestScene.h"
#include "support/tutorials/KSTutorialWidgetView.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kName[] = "BM_TutorialPageFrame";
constexpr int kFramesPerPage = 120;

constexpr const char* kPage = R"({"screenName": "TutorialScreen", "objects": [
  {"name": "LeftMask", "type": "Mask", "x": 60, "y": 160, "w": 240, "h": 640},
  {"name": "RightMask", "type": "Mask", "x": 420, "y": 160, "w": 240, "h": 640},
  {"name": "SpeechText", "type": "Label", "x": 240, "y": 260, "w": 200, "h": 40},
  {"name": "ArrowA", "type": "ArrowLeft", "x": 200, "y": 100, "w": 40, "h": 40},
  {"name": "ArrowB", "type": "ArrowRight", "x": 280, "y": 100, "w": 40, "h": 40},
  {"name": "ArrowC", "type": "ArrowFlipLeft", "x": 240, "y": 60, "w": 40, "h": 40},
  {"name": "ArrowD", "type": "Arrow", "x": 240, "y": 140, "w": 40, "h": 40},
  {"name": "SkipBtn", "type": "Button", "x": 30, "y": 300, "w": 40, "h": 40},
  {"name": "NextPulsate", "type": "Button", "x": 450, "y": 300, "w": 40, "h": 40},
  {"name": "Mascot", "type": "FlipMascot", "x": 240, "y": 200, "w": 40, "h": 40},
  {"name": "BubbleBase", "type": "FlipHorizontal", "x": 240, "y": 260, "w": 200, "h": 60},
  {"name": "TouchArea", "type": "TouchRect", "x": 240, "y": 20, "w": 40, "h": 40}
]})";
constexpr const char* kFontConfig = R"({"labels": {"SpeechText": "text"},
  "fonts": [{"id": "text", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]})";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TutorialStage : public zbrtest::HubTest {
public:
    void TestBody() override {}
    void Up() {
        SetUp();
        std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"},
                                                                {"TutorialFontConfig.json", kFontConfig}};
        for (const char* device : {"iPhone4", "iPhone5"})
            assets.emplace_back(std::string("BenchPage_layout_") + device + ".json", kPage);
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(zbrtest::UITestScene::UIFixturesPath() + "/fonts"))
            assets.emplace_back("fonts/" + entry.path().filename().string(), Read(entry.path().string()));
        folders.SetPackagedAssets(assets);
        InstallDelegate();
    }
    void Down() {
        if (page) page->Destroy();
        page = nullptr;
        zobrin::Tweener::RemoveAllTweens();
        TearDown();
    }
    // A fresh page, its bubble growing over 30 frames.
    void FreshPage() {
        if (page) page->Destroy();
        auto* model = new kestova::KSTutorialWidgetModel();
        model->AddLayout("BenchPage", 0);
        model->AddTweenTimer(30);
        model->setTutorialText("Tap the card to daub it");
        page = new kestova::KSTutorialWidgetView("TutorialScreen_00", 0.8f);
        page->LoadFontConfig("TutorialFontConfig.json", "");
        page->initWithModel(model);
        page->OnViewLoad();
    }
    void OneFrame() {
        zobrin::Tweener::UpdateTweens();
        page->UpdateWidgets();
        page->Draw();
    }

    kestova::KSTutorialWidgetView* page = nullptr;
};

void BM_TutorialPageFrame(benchmark::State& state) {
    TutorialStage stage;
    stage.Up();
    stage.FreshPage();
    int frame = 0;
    for (auto _ : state) {
        stage.OneFrame();
        if (++frame % kFramesPerPage == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            stage.FreshPage();
            state.ResumeTiming();
        }
    }
    stage.Down();
}
// CPU time is the main thread's: everything here runs on it.
BENCHMARK(BM_TutorialPageFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void PrintTimes(double median, double best) {
    printf("one tutorial page frame: median %.4f ms (best %.4f) main-thread CPU (aim: under 0.5 ms)\n",
           median / 1000.0, best / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, PrintTimes, zbrbench::BestRunReporter::Time::kCpu);
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
