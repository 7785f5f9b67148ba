// The bet bucket of the player's level, looked up as a slot spin does, at a
// level inside the game data and at the highest levels a record can hold: 100
// buckets whose last row lies at the top of the range, so that every look-up
// searches the buckets. Aim: under 5 us at any level, flat over the levels.
#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/BetBucketVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "support/FixedLevel.h"
#include "support/HubTestKit.h"

#include "SizedRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

class LevelStage : public zbrtest::HubTest {
public:
    void TestBody() override {}
    void Up(int64_t level) {
        SetUp();
        std::string levels;
        for (int i = 1; i <= 100; ++i)
            levels += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"xp":1000})";
        std::string buckets;
        for (int i = 0; i < 99; ++i)
            buckets += std::string(R"({"level":)") + std::to_string(1 + 10 * i) + R"(,"bet01":100},)";
        buckets += R"({"level":"9223372036854775807","bet01":100})";
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                R"({"LevelData":[)" + levels + R"(],"LevelBetBucketData":[)" + buckets + "]}")));
        record.level = level;
        kestova::KSLevelManager::GetInstance()->InitializeWithBetBucket(&record);
    }
    void Down() {
        kestova::KSLevelManager::GetInstance()->Initialize(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        TearDown();
    }

    zbrtest::FixedLevel record;
};

void BM_BetBucketAtLevel(benchmark::State& state) {
    LevelStage stage;
    stage.Up(state.range(0));
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    if (!levels->GetCurrentBetBucketVO()) state.SkipWithError("no bucket for the level");
    for (auto _ : state) benchmark::DoNotOptimize(levels->GetCurrentBetBucketVO());
    stage.Down();
}
BENCHMARK(BM_BetBucketAtLevel)
    ->Arg(50)
    ->Arg(std::numeric_limits<int32_t>::max())
    ->Arg(std::numeric_limits<int64_t>::max() - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::SizedRunReporter reporter({{"BM_BetBucketAtLevel", "one bet-bucket look-up", "us", "level",
                                          "under 5 us at any level, flat over the levels"}});
    return zbrbench::RunSizedBenchmarks(argc, argv, reporter);
}
