// Reading a multi-megabyte game-data sheet: the framework's JSON parser (into
// engine collections of typed strings) side by side with jsoncpp's own parse
// of the same text into its document values.
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"

#include <benchmark/benchmark.h>
#include <json/reader.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// An array of rows as the game-data sheets come from the server.
std::string MakeSheet(int rows) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> small(0, 1000);
    std::uniform_int_distribution<long long> big(0, 4000000000LL);
    std::uniform_real_distribution<double> real(0, 1000);
    const char* kinds[] = {"bingo", "slots", "keno", "poker", "blackjack", "trivia"};
    std::string text = "[";
    char row[1024];
    for (int i = 0; i < rows; ++i) {
        snprintf(
            row, sizeof(row),
            "%s{\"id\":%d,\"machineId\":\"machine_%05d\",\"name\":\"Room number %d\",\"kind\":\"%s\","
            "\"minLevel\":%d,\"maxBet\":%lld,\"payout\":%.3f,\"weight\":%.6f,\"enabled\":%s,\"featured\":%s,"
            "\"sortOrder\":%d,\"iconUrl\":\"https://cdn.example.com/icons/machine_%05d.png\","
            "\"unlockCost\":%d,\"xpMultiplier\":%.2f,\"tag\":\"%s\"}",
            i ? "," : "", i, i, i, kinds[i % 6], small(random), big(random), real(random), real(random) / 7,
            i % 3 ? "true" : "false", i % 7 ? "false" : "true", small(random), i, small(random) * 100,
            1 + small(random) / 100.0, i % 5 ? "regular" : "new");
        text += row;
    }
    text += "]";
    return text;
}

const std::string& Sheet() {
    static const std::string sheet = MakeSheet(20000);
    return sheet;
}

// The reader the framework parser uses, with its default features.
void BM_JsoncppParse(benchmark::State& state) {
    const std::string& text = Sheet();
    for (auto _ : state) {
        Json::Reader reader;
        Json::Value root;
        bool ok = reader.parse(text.data(), text.data() + text.size(), root, false);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsoncppParse)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ZBRJSONParserParse(benchmark::State& state) {
    const std::string& text = Sheet();
    for (auto _ : state) {
        engine::Object* root = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text);
        benchmark::DoNotOptimize(root);
        if (root) root->release();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ZBRJSONParserParse)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Prints the ratio of the two (fastest repetition of each) after the usual
// table; --benchmark_enable_random_interleaving=true steadies it on a busy machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                // With repetitions, the fastest run of each is compared.
                auto it = m_times.find(run.run_name.function_name);
                double time = run.GetAdjustedRealTime();
                if (it == m_times.end() || time < it->second) m_times[run.run_name.function_name] = time;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ours = m_times.find("BM_ZBRJSONParserParse");
        auto theirs = m_times.find("BM_JsoncppParse");
        if (ours != m_times.end() && theirs != m_times.end() && theirs->second > 0)
            printf("Sheet of %zu bytes: ZBRJSONParser / jsoncpp parse time = %.2f\n", Sheet().size(),
                   ours->second / theirs->second);
    }

private:
    std::map<std::string, double> m_times;  // by benchmark function
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
