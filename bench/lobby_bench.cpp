// Whole frames of the product main lobby, built as the product's screen
// factory builds it from the host's layouts and the local server's sheets,
// with every served room in its scroller: the hub's frame (notifications,
// timers, tweens, the screen stack's update and the HUD), then the draw
// recording. Aim: under 1 ms per frame. Also reports how long the lobby takes
// to open (view, model, layouts, scroller and widgets, first load).
#include "casino/KSCasinoManager.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSIconsContainer.h"
#include "lobby/LVBMainLobbyView.h"
#include "support/HubTestKit.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr char kName[] = "BM_LobbyFrame";

std::string Source(const char* relative) {
    return (std::filesystem::path(__FILE__).parent_path() / ".." / relative).string();
}

engine::Dictionary* Served(const char* fixture, const char* member) {
    std::ifstream in(Source("tools/server/fixtures/") + fixture);
    std::ostringstream text;
    text << in.rdbuf();
    auto* root = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text.str()));
    if (!root || !member) return root;
    return dynamic_cast<engine::Dictionary*>(root->objectForKey(member));
}

// The hub's test set-up without a test around it.
class LobbyStage : public zbrtest::HubTest {
public:
    void TestBody() override {}
    void Up() {
        SetUp();
        folders.SetPackageFromFolder(Source("tools/host/assets"));
        InstallDelegate();
        kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
        data->setGameData(Served("game_data.json", "content"));
        data->setMachineData(Served("machine_config.json", nullptr));
        auto* hud = new kestova::KSGenericHud(nullptr, "TopHUD", true, 4);
        kestova::KSCasinoManager::GetInstance()->setHUD(hud);
        hud->release();
    }
    void Down() {
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        TearDown();
    }
    lvb::LVBMainLobbyView* Open() {
        auto* view = new lvb::LVBMainLobbyView();
        auto* model = new lvb::LVBMainLobbyModel();
        model->AddLayout("MainLobby", 2);
        model->fontConfigFile = "MainLobbyIconWidgetFontConfig.json";
        model->setMainLobbyBgMusic("gamebg.mp3");
        view->initWithModel(model);
        zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(
            new kestova::MainLobby(view, model, "MainLobbyController"));
        return view;
    }
    static void OneFrame() {
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
};

double g_openMs = 0;
size_t g_rooms = 0;

void BM_LobbyFrame(benchmark::State& state) {
    LobbyStage stage;
    stage.Up();
    const auto start = std::chrono::steady_clock::now();
    lvb::LVBMainLobbyView* view = stage.Open();
    g_openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    kestova::KSIconsContainerView* rooms = view->GetMachineIconsView();
    g_rooms = rooms ? rooms->GetChildIcons().size() : 0;
    if (g_rooms == 0) {
        state.SkipWithError("the lobby's room scroller is empty");
        stage.Down();
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        LobbyStage::OneFrame();
        if (++frame % 1000 == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
    }
    stage.Down();
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, [](double best) {
        printf("one lobby frame, %zu rooms in the scroller: %.4f ms (aim: under 1 ms)\n", g_rooms,
               best / 1000.0);
        printf("opening the lobby (last run): %.2f ms\n", g_openMs);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
