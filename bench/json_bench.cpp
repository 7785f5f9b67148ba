// Reading game-data sheets: jsoncpp's bare parse (the reader the slow way uses), simdjson's bare
// parse, and the library's reading into engine collections of typed strings, side by side in bytes
// per second on the bench's sheet, on a generated sheet with a small array in every row and on the
// game data the local game server serves. Aim: the library within 3x simdjson's time.
#include "BestRunReporter.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRJson.h"

#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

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

// Rows of a reward table: a few fields in the server's own (unsorted) order and
// a small array of prize amounts each.
std::string MakeRowsWithArrays(size_t atLeastBytes) {
    std::mt19937 random(777);
    std::uniform_int_distribution<int> amount(1, 250000);
    std::uniform_real_distribution<double> chance(0, 1);
    std::string text = "[";
    char row[512];
    for (int i = 0; text.size() < atLeastBytes; ++i) {
        snprintf(row, sizeof(row),
                 "%s{\"rewardId\":%d,\"title\":\"Daily reward %d\",\"chance\":%.5f,\"vip\":%s,"
                 "\"prizes\":[%d,%d,%d,%d],\"currency\":\"coins\",\"expires\":null}",
                 i ? "," : "", i, i, chance(random), i % 4 ? "false" : "true", amount(random), amount(random),
                 amount(random), amount(random));
        text += row;
    }
    text += "]";
    return text;
}

// The game data the local game server serves at start-up, as a real sheet
// (empty when the file cannot be read).
std::string ReadGameData() {
    std::ifstream file(ZBR_GAME_DATA_FILE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

constexpr int kSheets = 3;
const char* const kSheetNames[kSheets] = {"bench sheet", "rows with arrays", "served game data"};

const std::string& Sheet(int which) {
    static const std::string sheet = MakeSheet(20000);
    static const std::string rows = MakeRowsWithArrays(4u << 20);
    static const std::string gameData = ReadGameData();
    return which == 0 ? sheet : which == 1 ? rows : gameData;
}

void SetBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}

// The reader of the slow way, with its default features.
void BM_jsoncpp(benchmark::State& state) {
    const std::string& text = Sheet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Json::Reader reader;
        Json::Value root;
        bool ok = reader.parse(text.data(), text.data() + text.size(), root, false);
        benchmark::DoNotOptimize(ok);
    }
    SetBytes(state, text);
}

void BM_simdjson(benchmark::State& state) {
    const simdjson::padded_string text(Sheet(static_cast<int>(state.range(0))));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        auto error = parser.parse(text).get(root);
        benchmark::DoNotOptimize(error);
    }
    SetBytes(state, Sheet(static_cast<int>(state.range(0))));
}

// Text to engine collections and their release, as a caller holding the sheet does it.
void BM_library(benchmark::State& state) {
    const std::string& text = Sheet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Object* root = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text);
        benchmark::DoNotOptimize(root);
        if (root) root->release();
    }
    SetBytes(state, text);
}

// The library's slow way alone, for comparison with what it was.
void BM_library_jsoncpp_way(benchmark::State& state) {
    const std::string& text = Sheet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Object* root = zobrin::ZBRJSONParser::ParseDataWithJsoncppWithoutAutorelease(text);
        benchmark::DoNotOptimize(root);
        if (root) root->release();
    }
    SetBytes(state, text);
}

// The framework's document tree (sprite-frame sheets, billing replies) on the same text.
void BM_document_tree(benchmark::State& state) {
    const std::string& text = Sheet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ZBRJson::Root root(text.c_str());
        benchmark::DoNotOptimize(root.firstChild());
    }
    SetBytes(state, text);
}

// The document tree's stepwise reader alone, for comparison with what it was.
void BM_document_tree_stepwise(benchmark::State& state) {
    const std::string& text = Sheet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ZBRJson::Root root;
        root.parseStepwise(text.c_str());
        benchmark::DoNotOptimize(root.firstChild());
    }
    SetBytes(state, text);
}

// Argument 0: the bench's sheet; 1: the rows with arrays; 2: the served game data.
BENCHMARK(BM_jsoncpp)->DenseRange(0, kSheets - 1)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_simdjson)->DenseRange(0, kSheets - 1)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_library)->DenseRange(0, kSheets - 1)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_library_jsoncpp_way)->DenseRange(0, kSheets - 1)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_document_tree)->DenseRange(0, kSheets - 1)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_document_tree_stepwise)
    ->DenseRange(0, kSheets - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

// After the usual table and the median lines, the median and the fastest
// repetition of each in MB/s per sheet, with the library's time against
// simdjson's bare parse.
class RateReporter : public zbrbench::RepetitionReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                auto found = run.counters.find("bytes_per_second");
                if (found == run.counters.end()) continue;
                m_rates[run.run_name.function_name][run.run_name.args].push_back(found->second);
            }
        RepetitionReporter::ReportRuns(runs);
    }
    void Finalize() override {
        RepetitionReporter::Finalize();
        for (int sheet = 0; sheet < kSheets; ++sheet) {
            const std::string arg = std::to_string(sheet);
            printf("%s (MB/s, median and best):", kSheetNames[sheet]);
            for (const char* name : {"BM_jsoncpp", "BM_simdjson", "BM_library", "BM_library_jsoncpp_way",
                                     "BM_document_tree", "BM_document_tree_stepwise"}) {
                const Rate rate = RateOf(name, arg);
                printf("  %s %.0f (%.0f)", name + 3, rate.median / 1e6, rate.best / 1e6);
            }
            const Rate simdjson = RateOf("BM_simdjson", arg);
            for (const char* name : {"BM_library", "BM_document_tree"}) {
                const Rate rate = RateOf(name, arg);
                if (rate.median > 0 && rate.best > 0)
                    printf("  %s/simdjson time %.2fx (%.2fx)%s", name + 3, simdjson.median / rate.median,
                           simdjson.best / rate.best,
                           std::string(name) == "BM_library" ? " (aim: at most 3x)" : "");
            }
            printf("\n");
        }
    }

private:
    struct Rate {
        double median = 0;
        double best = 0;
    };
    Rate RateOf(const std::string& name, const std::string& arg) {
        std::vector<double> rates = m_rates[name][arg];
        Rate rate;
        if (rates.empty()) return rate;
        std::sort(rates.begin(), rates.end());
        const size_t n = rates.size();
        rate.median = n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2;
        rate.best = rates.back();
        return rate;
    }

    std::map<std::string, std::map<std::string, std::vector<double>>> m_rates;  // by function, then argument
};

}  // namespace

int main(int argc, char** argv) {
    RateReporter reporter;
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
