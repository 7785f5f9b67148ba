// One finished bingo round offered to the quests: the bingo action asked
// about (CheckAction) and applied (TriggerAction) against one active set of
// 50 quests, 200 objectives and 600 conditions, every objective counting the
// round (none ever completes, so each round walks the whole set and writes
// every objective's progress). Aim: under 0.5 ms per round.
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "quests/KSBingoAction.h"
#include "quests/KSQuestManager.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Same text as the function name that BENCHMARK registers below; main hands it to the reporter, so
// a rename has to touch both.
constexpr char kName[] = "BM_BingoRoundThroughQuests";
constexpr int kQuests = 50;
// Has to stay even: a list is written only at each odd objective, so an odd count would leave the
// last list id of every quest without a list.
constexpr int kObjectivesPerQuest = 4;
// Indexes the three entries of `kinds` in Sheets, so a larger value needs more entries there.
constexpr int kConditionsPerObjective = 3;

// Gives null when the root is not a JSON object. The result is autoreleased, so a caller that uses
// it after a pool drain must retain it.
engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

// Three condition kinds of a bingo sheet: the card cost, the room, a power-up count.
std::string Sheets() {
    std::string conditions, objectives, lists, quests, questIds;
    // Runs on across all quests and objectives, so condition ids never repeat: objective o1_2 is
    // the seventh, (1 * 4 + 2) = 6 before it, and gets c18, c19 and c20.
    int condition = 0;
    for (int q = 0; q < kQuests; ++q) {
        std::string listIds;
        for (int o = 0; o < kObjectivesPerQuest; ++o) {
            const std::string objective = "o" + std::to_string(q) + "_" + std::to_string(o);
            std::string ids;
            for (int c = 0; c < kConditionsPerObjective; ++c, ++condition) {
                const std::string id = "c" + std::to_string(condition);
                static const char* kinds[] = {R"("condition":"GE","type":"BBA","values":["bba_10"])",
                                              R"("condition":"E","type":"BM","values":["room7_vip"])",
                                              R"("condition":"C","type":"BP","values":["pu_a","pu_a"])"};
                conditions +=
                    std::string(conditions.empty() ? "" : ",") + R"({"id":")" + id + "\"," + kinds[c] + "}";
                ids += std::string(ids.empty() ? "\"" : ",\"") + id + "\"";
            }
            // The target is out of reach: at 20 a round, 1000000000000 would take 50 billion
            // rounds, so the set stays active for the whole run.
            objectives += std::string(objectives.empty() ? "" : ",") + R"({"id":")" + objective +
                          R"(","count":"1000000000000","updateType":"bet_amount","conditions":[)" + ids +
                          "]}";
            // Two lists of two objectives per quest.
            if (o % 2 == 0) listIds += std::string(listIds.empty() ? "\"" : ",\"") + "l" + objective + "\"";
            // Both objectives of a pair work out the same list id, taken from the even one: o0_0
            // and o0_1 both give "lo0_0". The quest records it at the even step, and the list
            // itself is written at the odd step, once both members are known.
            const std::string list =
                "l" + (o % 2 == 0 ? objective : "o" + std::to_string(q) + "_" + std::to_string(o - 1));
            if (o % 2 == 1)
                lists += std::string(lists.empty() ? "" : ",") + R"({"id":")" + list +
                         R"(","objectives":["o)" + std::to_string(q) + "_" + std::to_string(o - 1) + "\",\"" +
                         objective + "\"]}";
        }
        quests += std::string(quests.empty() ? "" : ",") + R"({"id":"q)" + std::to_string(q) +
                  R"(","objectiveLists":[)" + listIds + "]}";
        questIds += std::string(questIds.empty() ? "\"" : ",\"") + "q" + std::to_string(q) + "\"";
    }
    // The member names must match the sheet names passed to InitWithSheetNames, and the set id
    // "s1" must match the one in the record's activeQuests.
    return R"({"Conditions":[)" + conditions + R"(],"Objectives":[)" + objectives +
           R"(],"ObjectiveLists":[)" + lists + R"(],"Quests":[)" + quests +
           R"(],"QuestSets":[{"id":"s1","questList":[)" + questIds + "]}]}";
}

void BM_BingoRoundThroughQuests(benchmark::State& state) {
    kestova::KSGameDataManager::GetInstance()->setGameData(Parse(Sheets()));
    engine::Dictionary* record =
        Parse(R"({"activeQuests":[{"id":"s1","st":false}],"objectiveDetails":{},"lastSavedTime":"0"})");
    // Kept past the pool drains below, and paired with the release at the end.
    record->retain();
    kestova::KSQuestManager::DistroyDataAfterFBSync();
    kestova::KSQuestManager* quests = kestova::KSQuestManager::GetInstance();
    quests->SetUserQuestData(record);
    quests->InitWithSheetNames("QuestSets", "Quests", "ObjectiveLists", "Objectives", "Conditions");
    if (!quests->IsActiveQuestAvailable() ||
        quests->getObjectives()->count() != kQuests * kObjectivesPerQuest ||
        quests->getConditions()->count() != kQuests * kObjectivesPerQuest * kConditionsPerObjective) {
        state.SkipWithError("the quest set did not load");
        return;
    }
    // Every round is given these same two arrays, so they are retained before the drain that would
    // otherwise free them.
    engine::Array* ranks = engine::Array::create();
    ranks->addObject(engine::String::create("3"));
    engine::Array* powerups = engine::Array::create();
    // "pu_a" is in twice, as it is in the values of the sheet's power-up condition.
    for (const char* id : {"pu_a", "pu_b", "pu_a"}) powerups->addObject(engine::String::create(id));
    ranks->retain();
    powerups->retain();
    engine::AutoreleasePool::shared().drain();
    int rounds = 0;
    for (auto _ : state) {
        // Built anew inside the timed part, so its construction counts towards the round's figure.
        kestova::KSBingoAction round("room7", 20, 4, 1, ranks, 30, powerups, nullptr, 500, 10, 40, 1);
        quests->CheckAction(&round);
        quests->TriggerAction(&round);
        // The frame's pool drain, untimed: the progress writes make new strings.
        if (++rounds % 64 == 0) {
            state.PauseTiming();
            engine::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
    }
    // The record starts without objective details, so the first objective's count comes from this
    // run alone: 1000 rounds must leave 20000. The product is taken in long long because an int
    // would overflow after some 107 million rounds.
    if (quests->GetUserObjectiveCount("o0_0") != 20LL * rounds)
        state.SkipWithError("the rounds were not counted");
    kestova::KSQuestManager::DistroyDataAfterFBSync();
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
    ranks->release();
    powerups->release();
    record->release();
    engine::AutoreleasePool::shared().drain();
}
// CPU time is the main thread's: everything here runs on it.
BENCHMARK(BM_BingoRoundThroughQuests)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The line under the table: the fastest repetition's main-thread CPU time per round.
void PrintTimes(double median, double best) {
    // Times arrive in microseconds, the benchmark's unit, and are printed in milliseconds: 250
    // becomes 0.2500. The set's sizes are literal text here and do not follow the constants.
    printf(
        "one bingo round through CheckAction and TriggerAction (50 quests, 200 objectives, 600 "
        "conditions): median %.4f ms (best %.4f) main-thread CPU (aim: under 0.5 ms)\n",
        median / 1000.0, best / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    zbrbench::BestRunReporter reporter(kName, PrintTimes, zbrbench::BestRunReporter::Time::kCpu);
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
