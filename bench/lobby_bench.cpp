// Whole frames of the product main lobby, built as the product's screen
// factory builds it from the host's layouts and the local server's sheets,
// with every served room in its scroller: the hub's frame (notifications,
// timers, tweens, the screen stack's update and the HUD), then the draw
// recording. Aim: under 1 ms per frame. Also opens the lobby (view, model,
// layouts, scroller and widgets, first load) with 3, 30, 100 and 300 room
// icons, the served rooms and their icon and room rows repeated under new
// ids: aim under 30 ms of
// main-thread CPU at 300, growing linearly; the median is printed beside the
// best, with the growth.
#include "casino/KSCasinoManager.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSIconsContainer.h"
#include "lobby/LVBMainLobbyView.h"
#include "support/HubTestKit.h"

#include "SizedRunReporter.h"

#include <benchmark/benchmark.h>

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

// The served machine configuration with its bingo rooms repeated under new
// ids until there are `rooms` of them (none when it has no rooms).
engine::Dictionary* ServedWithRooms(int64_t rooms);

engine::Dictionary* Served(const char* fixture, const char* member) {
    std::ifstream in(Source("tools/server/fixtures/") + fixture);
    std::ostringstream text;
    text << in.rdbuf();
    auto* root = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text.str()));
    if (!root || !member) return root;
    return dynamic_cast<engine::Dictionary*>(root->objectForKey(member));
}

engine::Dictionary* ServedWithRooms(int64_t rooms) {
    engine::Dictionary* config = Served("machine_config.json", nullptr);
    auto* bingo =
        config ? dynamic_cast<engine::Dictionary*>(config->objectForKey("BingoMachineConfig")) : nullptr;
    auto* machines = bingo ? dynamic_cast<engine::Array*>(bingo->objectForKey("machines")) : nullptr;
    if (!machines || machines->count() == 0) return config;
    std::vector<engine::Dictionary*> served;
    for (engine::Object* machine : *machines)
        if (auto* room = dynamic_cast<engine::Dictionary*>(machine)) served.push_back(room);
    engine::Array* repeated = engine::Array::create();
    for (int64_t i = 0; i < rooms; ++i) {
        engine::Dictionary* source = served[static_cast<size_t>(i) % served.size()];
        engine::Dictionary* room = engine::Dictionary::create();
        for (const auto& entry : *source) room->setObject(entry.object, entry.key);
        if (i >= static_cast<int64_t>(served.size())) {
            const std::string id = "room_" + std::to_string(i);
            room->setObject(engine::String::create(id), "machine_identifier");
        }
        repeated->addObject(room);
    }
    bingo->setObject(repeated, "machines");
    return config;
}

// Repeats the sheet's rows, the room id in `idKey` renamed as in
// ServedWithRooms, until there are `rooms` rows; `index` rows count on.
void RepeatRoomRows(engine::Dictionary* sheets, const char* sheet, const char* idKey, int64_t rooms) {
    auto* rows = sheets ? dynamic_cast<engine::Array*>(sheets->objectForKey(sheet)) : nullptr;
    if (!rows || rows->count() == 0) return;
    std::vector<engine::Dictionary*> served;
    for (engine::Object* row : *rows)
        if (auto* entry = dynamic_cast<engine::Dictionary*>(row)) served.push_back(entry);
    engine::Array* repeated = engine::Array::create();
    for (int64_t i = 0; i < rooms; ++i) {
        engine::Dictionary* source = served[static_cast<size_t>(i) % served.size()];
        engine::Dictionary* row = engine::Dictionary::create();
        for (const auto& entry : *source) row->setObject(entry.object, entry.key);
        if (i >= static_cast<int64_t>(served.size())) {
            row->setObject(engine::String::create("room_" + std::to_string(i)), idKey);
            if (row->objectForKey("index"))
                row->setObject(engine::String::create(std::to_string(i)), "index");
        }
        repeated->addObject(row);
    }
    sheets->setObject(repeated, sheet);
}

// The served game data with the lobby's room icons and the rooms' sheet rows
// repeated to `rooms`.
engine::Dictionary* ServedGameDataWithRooms(int64_t rooms) {
    engine::Dictionary* sheets = Served("game_data.json", "content");
    RepeatRoomRows(sheets, "BingoMachineIcons", "id", rooms);
    RepeatRoomRows(sheets, "machineInfo", "machineID", rooms);
    return sheets;
}

// The hub's test set-up without a test around it.
class LobbyStage : public zbrtest::HubTest {
public:
    void TestBody() override {}
    void Up(int64_t rooms = 0) {
        SetUp();
        folders.SetPackageFromFolder(Source("tools/host/assets"));
        InstallDelegate();
        kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
        data->setGameData(rooms > 0 ? ServedGameDataWithRooms(rooms) : Served("game_data.json", "content"));
        data->setMachineData(rooms > 0 ? ServedWithRooms(rooms) : Served("machine_config.json", nullptr));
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

void BM_LobbyFrame(benchmark::State& state) {
    LobbyStage stage;
    stage.Up();
    lvb::LVBMainLobbyView* view = stage.Open();
    kestova::KSIconsContainerView* rooms = view->GetMachineIconsView();
    const size_t icons = rooms ? rooms->GetChildIcons().size() : 0;
    state.counters["rooms"] = static_cast<double>(icons);
    if (icons == 0) {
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
BENCHMARK(BM_LobbyFrame)->Arg(3)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Opening the lobby with that many rooms, as the first time in the process
// (the machine catalogue's records made afresh): the screen, then frames
// until every room has its icon (the icons past the first page follow the
// lobby's reveal). The screens it brings up go between openings, outside the
// timing.
void BM_LobbyOpen(benchmark::State& state) {
    LobbyStage stage;
    stage.Up(state.range(0));
    const size_t wanted = static_cast<size_t>(state.range(0));
    size_t icons = 0;
    for (auto _ : state) {
        lvb::LVBMainLobbyView* view = stage.Open();
        kestova::KSIconsContainerView* rooms = view->GetMachineIconsView();
        for (int frame = 0; frame < 600 && rooms && rooms->GetChildIcons().size() < wanted; ++frame)
            LobbyStage::OneFrame();
        state.PauseTiming();
        icons = rooms ? rooms->GetChildIcons().size() : 0;
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        // The next opening is a first one again: the rooms' records are made anew.
        kestova::KSMachineManager::GetInstance()->ResetForTesting();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["icons"] = static_cast<double>(icons);
    if (icons != wanted) state.SkipWithError("the room scroller lacks rooms");
    stage.Down();
}
BENCHMARK(BM_LobbyOpen)->Arg(3)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::SizedRunReporter reporter({
        {kName, "one lobby frame, main-thread CPU (aim: under 1 ms)", "us", "rooms", "under 1000 us"},
        {"BM_LobbyOpen", "opening the lobby, main-thread CPU", "ms", "rooms",
         "under 30 ms at 300 rooms, growing linearly"},
    });
    const int result = zbrbench::RunSizedBenchmarks(argc, argv, reporter);
    engine::AutoreleasePool::shared().drain();
    return result;
}
