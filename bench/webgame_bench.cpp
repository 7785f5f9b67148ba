// 10,000 signed page messages through the web-game host screen's intake
// (echo filter, time-stamp test, signature, the screen's share and the
// machine loader's hand-over), each already parsed as the bridge posts it.
// Aim: under 50 µs per message.
#include "BestRunReporter.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 10000;
constexpr const char* kName = "BM_SignedMessagesThroughTheIntake";

// Builds each message, signs it and wraps it. The signature covers "Lucky|" plus the JSON as it
// stands before the hash is added, and that name must equal params.machineName in the benchmark.
// The dictionaries come from new, so the caller owns them and must release each one.
std::vector<engine::Dictionary*> SignedPayloads() {
    std::vector<engine::Dictionary*> payloads;
    payloads.reserve(kMessages);
    // Stamps run from 1000 to 10999 in list order, so each message is newer than the one before
    // it; shuffling the list would break that.
    for (int i = 0; i < kMessages; ++i) {
        // Alternating a name the screen acts on and one only the loader takes.
        const std::string json = std::string("{\"event\":\"") + (i % 2 ? "bet_changed" : "machine_result") +
                                 "\",\"bet\":" + std::to_string(100 + i % 7) +
                                 ",\"timeStamp\":" + std::to_string(1000 + i) + "}";
        const std::string hash = fennics::FennicManager::GetKSHashValue("Lucky|" + json, "");
        // The closing brace is cut off and the hash added as the last field, so
        // {...,"timeStamp":1000} becomes {...,"timeStamp":1000,"hashValue":"..."}.
        const std::string raw = json.substr(0, json.size() - 1) + ",\"hashValue\":\"" + hash + "\"}";
        engine::Dictionary* payload = new engine::Dictionary();
        payload->setObject(zobrin::ZBRJSONParser::ParseData(raw), "data");
        payload->setObject(engine::String::create(raw), "msg");
        payloads.push_back(payload);
    }
    engine::AutoreleasePool::shared().drain();
    return payloads;
}

void BM_SignedMessagesThroughTheIntake(benchmark::State& state) {
    // Log lines are thrown away during the run so that output does not weigh on the timing; the
    // sink is taken off again at the end.
    engine::hosttest::setLogSink([](const std::string&) {});
    zobrin::ZBRDeploymentSettings::LoadFromText(R"({"webGameSigningSecret":"Bn4Kx8Lq2Wz6Tr9Pm3Vc7Hd5J"})");
    whitelabel::WLCasinoInterface casino;
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    fennics::FNMachineParams params;
    params.machineId = "m1";
    params.machineName = "Lucky";
    params.webGameType = 2;
    auto* screen = new fennics::FennicBaseScreen("FENNICS", 1, params, fennics::kGameTypeSlot, 0, "Logo.jpg");
    const std::vector<engine::Dictionary*> payloads = SignedPayloads();
    int64_t accepted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The same payloads are sent in every iteration. Without this reset the second pass would
        // start from 10999, later than nearly all of its own stamps.
        fennics::FennicManager::SetEventLastTimeStamp(0);
        state.ResumeTiming();
        for (engine::Dictionary* payload : payloads) screen->HandleGameEvents(payload);
        state.PauseTiming();
        // A pass adds 10,000 when the last stamp reached is the final message's, 1000 + 10000 - 1
        // = 10999, and 0 otherwise; one zero is enough to fail the total checked after the loop.
        accepted += fennics::FennicManager::GetLastEventTimeStamp() == 1000 + kMessages - 1 ? kMessages : 0;
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    if (accepted != static_cast<int64_t>(state.iterations()) * kMessages)
        state.SkipWithError("a message was refused");
    // kIsRate divides the message count by the elapsed time and kInvert turns the result over,
    // giving time per message.
    state.counters["us_per_message"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMessages,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("aim: under 50 us per message");
    screen->UnloadContent();
    screen->release();
    for (engine::Dictionary* payload : payloads) payload->release();
    // The casino is a local object, so the manager has to let go of its pointer before this
    // function returns.
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
    engine::AutoreleasePool::shared().drain();
    engine::hosttest::setLogSink(nullptr);
}
BENCHMARK(BM_SignedMessagesThroughTheIntake)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    // Adjusted times are in milliseconds here.
    zbrbench::BestRunReporter reporter(kName, [](double median, double best) {
        // A time covers one pass of all the messages: 200 ms * 1000 / 10000 gives 20 us each.
        std::printf(
            "%d signed messages through the intake: median %.2f us each (best %.2f) (aim: under 50 us)\n",
            kMessages, median * 1000.0 / kMessages, best * 1000.0 / kMessages);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
