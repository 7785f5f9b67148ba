// The server outbox with 100 entries waiting in its file: writing one more
// entry (its signed request built once, the journal line appended) and
// removing one on its confirmation (the removal appended, the next entry
// handed to the sender, compactions as they fall due). The sender only
// records, so nothing of the network is timed. Main-thread CPU per call;
// aim: under 0.2 ms each. The flush to disk that makes an entry and its key
// reserve last a power cut runs on the call's worker before it goes out,
// not on the main thread: its own time (wall clock, after one entry's
// append) is printed beside. Prints the median of the repetitions beside
// the best.
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/TempAppFolders.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWaiting = 100;
constexpr char kKind[] = "bench.reward";
constexpr char kMethod[] = "User.saveBingoRewardsV1";
constexpr char kSecret[] = "bench-signing-key";

const std::string& RewardJson() {
    static const std::string json =
        R"({"coinsOffset":670,"energyOffset":5,"XpOffset":40,"CollectiblesOffset":["ha_c1"],)"
        R"("PowerupsOffset":{"powerItem2":3},"cardCount":3,"bingoWins":1,"roomId":"LVB_HA","level":7,)"
        R"("levelXPOffset":1200,"currentXP":5400,"levelFactor":1.5,"levelBonus":0,"levelBonusPowerups":0})";
    return json;
}

class OutboxStage {
public:
    void Up() {
        folders.Reset();
        zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
        outbox->ResetForTesting();
        outbox->RegisterKind(kKind, {[](engine::Object*) {}, [](engine::Object*) {}, nullptr});
        outbox->SetSenderForTesting([](const zobrin::ServerOutbox::Entry&) { return true; });
        outbox->SetPlayer("Lorvane_4000001");
        for (int i = 0; i < kWaiting; ++i) Write();
        confirmation = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(R"({"status":"200"})");
    }
    void Down() {
        engine::safeRelease(confirmation);
        zobrin::ServerOutbox::GetInstance()->ResetForTesting();
        folders.Reset();
    }
    static void Write() {
        zobrin::ServerOutbox::GetInstance()->SendSigned(kKind, kMethod, kSecret, 1800000000,
                                                        std::string("Lorvane_4000001"), RewardJson(),
                                                        zobrin::JSONRPCClient::kParamsEnd);
    }
    // The entry in flight is confirmed: it leaves, and the next one goes.
    void Remove() { zobrin::ServerOutbox::GetInstance()->ReplyArrived(confirmation); }

    zbrtest::TempAppFolders folders;
    engine::Object* confirmation = nullptr;
};

void BM_OutboxEntryWrite(benchmark::State& state) {
    OutboxStage stage;
    stage.Up();
    for (auto _ : state) {
        OutboxStage::Write();
        state.PauseTiming();
        stage.Remove();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    stage.Down();
}
BENCHMARK(BM_OutboxEntryWrite)->Unit(benchmark::kMicrosecond)->Repetitions(9);

void BM_OutboxEntryRemoval(benchmark::State& state) {
    OutboxStage stage;
    stage.Up();
    for (auto _ : state) {
        stage.Remove();
        state.PauseTiming();
        OutboxStage::Write();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    stage.Down();
}
BENCHMARK(BM_OutboxEntryRemoval)->Unit(benchmark::kMicrosecond)->Repetitions(9);

// What the call's worker does before an entry's call goes out: the file,
// one entry appended, flushed to disk.
void BM_OutboxJournalFlush(benchmark::State& state) {
    OutboxStage stage;
    stage.Up();
    const std::string path =
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(zobrin::ServerOutbox::kFileName);
    for (auto _ : state) {
        state.PauseTiming();
        OutboxStage::Write();
        stage.Remove();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
        if (!zobrin::ZBRFileSaverAdapter::FlushFileToDisk(path)) state.SkipWithError("the flush failed");
    }
    stage.Down();
}
BENCHMARK(BM_OutboxJournalFlush)->Unit(benchmark::kMicrosecond)->Repetitions(9)->UseRealTime();

// The median and the fastest repetition of each, by main-thread CPU time
// (the flush by wall-clock time: it waits on the disk).
class OutboxReporter : public zbrbench::BestRunReporter {
public:
    OutboxReporter()
        : BestRunReporter(
              "BM_OutboxEntryWrite", [](double) {}, Time::kCpu) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const bool flush = run.run_name.function_name == "BM_OutboxJournalFlush";
            m_times[run.run_name.function_name].push_back(flush ? run.GetAdjustedRealTime()
                                                                : run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printf("%d entries waiting\n", kWaiting);
        for (auto& [name, times] : m_times) {
            std::sort(times.begin(), times.end());
            if (name == "BM_OutboxJournalFlush")
                printf("%s: median %.1f us, best %.1f us (on the call's worker, not the main thread)\n",
                       name.c_str(), times[times.size() / 2], times.front());
            else
                printf("%s: median %.1f us, best %.1f us (aim: under 200 us)\n", name.c_str(),
                       times[times.size() / 2], times.front());
        }
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    OutboxReporter reporter;
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
