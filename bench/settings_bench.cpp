// The settings popup's build: the popup queued and shown by one hub frame,
// which loads its layout, reads "SettingsScrollerConfig.json" and builds one
// switch tile per feature in its scroller. The package holds the settings
// test fixtures with the tile file grown to twelve switches. Each iteration
// is one popup; closing it is not timed. Aim: under 16 ms.
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/HubTestKit.h"
#include "support/UITestScene.h"
#include "support/settings/KSSettingsPopup.h"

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

constexpr char kName[] = "BM_SettingsPopupBuild";
// TileFile picks its rows with i % 4, so 12 gives three full passes; a count that is no multiple
// of four would still work, with the last pass cut short.
constexpr int kSwitches = 12;

// Starts from this source file's own folder and goes one level up, so the fixtures are read from
// the source tree, which must be there at run time.
std::string Source(const std::string& relative) {
    return (std::filesystem::path(__FILE__).parent_path() / ".." / relative).string();
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tile file: the fixture's four switches three times over.
std::string TileFile() {
    const char* const ids[][3] = {{"AudioMusic", "Music", "music"},
                                  {"AudioEffects", "Sound Effects", "sfx"},
                                  {"StatusVoiceCallout", "Voice Callouts", "voice_callout"},
                                  {"StatusDaub", "Auto Daub", "auto_daub"}};
    std::string tiles;
    for (int i = 0; i < kSwitches; ++i) {
        const auto& tile = ids[i % 4];
        // The comma goes before each tile but the first, so the array gets no trailing one. Ids
        // repeat: tiles 0, 4 and 8 are all AudioMusic.
        tiles += std::string(tiles.empty() ? "" : ",") + R"({"id": ")" + tile[0] + R"(", "text": ")" +
                 tile[1] + R"(", "analyticsID": ")" + tile[2] +
                 R"(", "layout": "SettingsSwitchTile", "stype": "Switch"})";
    }
    return R"({"tiles": [)" + tiles + "]}";
}

class SettingsStage : public zbrtest::HubTest {
public:
    // Empty because the benchmark drives the fixture by hand through Up, OneFrame and Down, with
    // no test body to run.
    void TestBody() override {}
    void Up() {
        SetUp();
        namespace fs = std::filesystem;
        std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"}};
        for (const fs::directory_entry& entry : fs::directory_iterator(Source("tests/fixtures/settings")))
            assets.emplace_back(entry.path().filename().string(), Read(entry.path().string()));
        for (const fs::directory_entry& entry :
             fs::directory_iterator(zbrtest::UITestScene::UIFixturesPath() + "/fonts"))
            assets.emplace_back("fonts/" + entry.path().filename().string(), Read(entry.path().string()));
        // Swaps the content by file name once the folder has been read, which keeps a single entry
        // for the file. It has to come before SetPackagedAssets takes the list.
        for (auto& asset : assets)
            if (asset.first == "SettingsScrollerConfig.json") asset.second = TileFile();
        folders.SetPackagedAssets(assets);
        jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "GetGameVersion",
                                      "()Ljava/lang/String;", jni::Value("1.2.3"));
        InstallDelegate();
    }
    void Down() {
        // The popup manager is a singleton and outlives the stage, so it is reset while the
        // fixture is still up.
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        TearDown();
    }
    static void OneFrame() { Frame(); }
};

void BM_SettingsPopupBuild(benchmark::State& state) {
    SettingsStage stage;
    stage.Up();
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    for (auto _ : state) {
        auto* popup =
            new kestova::KSSettingsPopup(nullptr, "https://tos.example", "https://privacy.example", false);
        // The bench's own reference: it keeps the pointer valid through the frame, the check and
        // the clearing of the queue, until the release below.
        popup->retain();
        popups->AddPopup(popup, false);
        SettingsStage::OneFrame();
        state.PauseTiming();
        if (!popup->GetWidgetView()) state.SkipWithError("the popup was not built");
        // With the clock stopped, the queue and the screens are emptied, one more frame runs on
        // the emptied hub, and then the bench's reference and the autoreleased objects go, so the
        // next popup's time does not include this one's leftovers.
        popups->RemoveAllPopupsFromQueue();
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        SettingsStage::OneFrame();
        popup->release();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    stage.Down();
}
BENCHMARK(BM_SettingsPopupBuild)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Prints its figures unscaled, since the benchmark is registered in milliseconds.
void PrintTimes(double median, double best) {
    printf("the settings popup built with its tiles: median %.3f ms (best %.3f) (aim: under 16 ms)\n", median,
           best);
}

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, PrintTimes);
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
