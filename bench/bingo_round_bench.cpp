// One bingo round's events, as the room's page sends them, through
// MachineLoader::HandleMachineEvent with an open room's bingo loader: load,
// level data (the bingo data sent back), buy-in, card select, round start,
// quest data, chat, power-up, ranks, round complete, round end, collect and
// spin wheel. Aim: under 5 ms of main-thread CPU per round.
#include "BestRunReporter.h"
#include "bingo/loader/BingoMachineLoader.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineCategory.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The reporter looks its times up by this text, so it must stay equal to the name of the function
// given to BENCHMARK. That benchmark takes no arguments, so no "/..." suffix is added. If the two
// differ, nothing is found and the aim line is not printed.
constexpr const char* kName = "BM_BingoRoundThroughTheMachineLoader";

// Replayed from top to bottom as one round. The "LVB_HA" and "pu_double" used here are the
// identifiers the set-up below puts in the machine and game data, so a change to either has to be
// made in both places. One entry may carry several results: the "rank" one holds two in its
// "param".
const char* const kRound[] = {
    R"({"event":"machine_loaded"})",
    R"({"event":"machine_result","param":[{"category":"levelData_request","machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"category":"buyIn","subCategory":"2","machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"category":"CARD_SELECT_RESPONSE","machine_identifier":"LVB_HA",
        "value":{"card_cost":"20","no_of_cards":"2"}}]})",
    R"({"event":"machine_result","param":[{"category":"game_action","action":"game_play_start","card_count":"2",
        "machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"category":"quest_data","machine_identifier":"LVB_HA","value":{
        "QUEST_DATA":{"CARD_BUYIN":{"card_cost":"20","no_of_cards":"2"},"RANKS":{"ranks":["1"]},
        "DAUB_DETAILS":{"c1":{"daub_count":"9"},"c2":{"daub_count":"11"}},"USED_POWERUPS":{"powerups_used":[]},
        "TOTAL_WIN":{"primaryCurrency":"300","secondaryCurrency":"2","powerup":"0","xp":"40"}}}}]})",
    R"({"event":"machine_result","param":[{"category":"chat_button_clicked","machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"category":"gamePlay","currency":"coins","subCategory":"pu_double",
        "machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"subCategory":"rank","value":["1","2"],"param":"150",
        "machine_identifier":"LVB_HA"},{"subCategory":"rank","value":["3"],"param":"50",
        "machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"category":"bingoCardStatus","subCategory":"bingoWin",
        "machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"category":"roundComplete","subCategory":"rank","value":["1"],
        "param":"300","machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"category":"game_action","action":"game_play_end",
        "machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"category":"on_round_complete_collect","machine_identifier":"LVB_HA"}]})",
    R"({"event":"machine_result","param":[{"category":"SpinWheel","machine_identifier":"LVB_HA",
        "value":{"coins":"100"}}]})",
    R"({"event":"send_bingo_data_after_purchase"})",
};

// Counts only the time the calling thread spends running, so waits and other threads' work stay
// out. The start point is arbitrary and only a difference of two readings means something: 2 s and
// 500,000,000 ns read as 2.5.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_BingoRoundThroughTheMachineLoader(benchmark::State& state) {
    // Log lines go to a sink that drops them, so printing them is no part of the measured cost.
    engine::hosttest::setLogSink([](const std::string&) {});
    zobrin::ZBRDeploymentSettings::LoadFromText(R"({"webGameSigningSecret":"Bn4Kx8Lq2Wz6Tr9Pm3Vc7Hd5J"})");
    whitelabel::WLCasinoInterface casino;
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    data->setMachineData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        R"({"BingoMachineConfig":{"machines":[{"machine_identifier":"LVB_HA","machine_name":"Harbour Arcade",
            "machine_jsGameType":"6","analyticsName":"harbour_arcade"}]}})")));
    data->setGameData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        R"({"customDaubs":[{"id":"custom_daub_1","FrameNo":"7"}],
            "customDaubColors":[{"id":"custom_daubColor_2","hexColor":"FF8800"}],
            "powerups":[{"id":"pu_double","analyticsID":"double_daub"}]})")));
    whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
    // The room is opened once, ahead of the timed loop. Every iteration then plays its round in
    // this same room, with whatever state the rounds before it left.
    loader->LoadMachine(kestova::KSMachineCategoryBingo, "LVB_HA", true, false, "bench");
    auto* room = dynamic_cast<lvb::BingoMachineLoader*>(loader->GetCurrentLoader());
    // The cast gives null when the current loader is not a bingo one. A run skipped here counts as
    // failed, and the reporter leaves its times out.
    if (!room || !room->HasMachineScreen()) {
        state.SkipWithError("the room did not open");
        return;
    }
    // Parsed once here, so the loop measures the handling of events and not the reading of JSON.
    // Each event is retained to outlive the pool drains below, and released after the loop.
    std::vector<engine::Dictionary*> events;
    for (const char* json : kRound) {
        auto* event = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
        event->retain();
        events.push_back(event);
    }
    // Clears what the set-up left in the pool, so that the first round's drain does not have to.
    engine::AutoreleasePool::shared().drain();

    double cpu = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        for (engine::Dictionary* event : events) loader->HandleMachineEvent(event);
        cpu += ThreadCpuSeconds() - start;
        // The drain falls outside both measurements: the CPU reading is already taken and the
        // benchmark's own clock is paused. Draining after each round keeps temporary objects from
        // piling up over a long run.
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    // Seconds summed over all rounds become milliseconds for one: 0.6 s over 200 iterations gives
    // 3.
    state.counters["cpu_ms_per_round"] =
        benchmark::Counter(cpu * 1000.0 / static_cast<double>(state.iterations()));
    state.SetLabel("aim: under 5 ms main-thread CPU per round");

    // The room was obtained from the loader, so its screen is unloaded before the loader is reset.
    if (fennics::FennicBaseScreen* screen = room->GetScreen()) screen->UnloadContent();
    loader->ResetMachine();
    for (engine::Dictionary* event : events) event->release();
    data->setMachineData(nullptr);
    data->setGameData(nullptr);
    // The manager was given the address of a local object, so it is cleared while that object
    // still exists.
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
    engine::AutoreleasePool::shared().drain();
    engine::hosttest::setLogSink(nullptr);
}
// The library calls the whole function anew for each repetition, set-up and clean-up included. The
// aim line in main prints "ms" as fixed text, so the unit here has to stay milliseconds.
BENCHMARK(BM_BingoRoundThroughTheMachineLoader)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    // Receives times per iteration, which is one round: repetitions of 2.1, 2.4 and 3.0 ms give a
    // median of 2.4 and a best of 2.1. The event count is taken from the array's size, so it
    // follows when entries are added.
    zbrbench::BestRunReporter reporter(kName, [](double median, double best) {
        std::printf(
            "one bingo round (%zu events) through the machine loader: median %.3f ms (best %.3f) (aim: under "
            "5 ms CPU)\n",
            sizeof(kRound) / sizeof(kRound[0]), median, best);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
