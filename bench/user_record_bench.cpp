// What every save of the player record works out first: the values changed
// against the baseline (one coin balance here), with the record's gift lists
// holding 100, 1,000 and 5,000 friends (each of the send, request and claim
// lists with one gift type stamped for every friend). An unchanged collection
// is told from the trees of the record and the baseline without writing their
// JSON texts. Aim: under 1 ms at 1,000 friends; it grows with the lists, as
// the lists are compared whole.
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/user/LVBUserData.h"

#include "SizedRunReporter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class BenchRecord : public lvb::LVBUserData {
public:
    void AddCoins(long long amount) { m_coins += amount; }
};

std::string GiftList(int friends) {
    std::string users;
    for (int i = 0; i < friends; ++i)
        users += std::string(i ? "," : "") + "\"10000" + std::to_string(i) + "\":\"" +
                 std::to_string(1700000000 + i) + "\"";
    return R"({"coins":{"time":"1700000000","count":"3","users":{)" + users + "}}}";
}

void BM_ChangedValuesOfTheRecord(benchmark::State& state) {
    const std::string list = GiftList(static_cast<int>(state.range(0)));
    auto* baseline = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        R"({"blobVersion":68,"firstName":"Ann","coins":"1000","giftSendList":)" + list +
        R"(,"giftRequestList":)" + list + R"(,"giftClaimList":)" + list + "}"));
    if (!baseline) {
        state.SkipWithError("the record did not parse");
        return;
    }
    auto* record = new BenchRecord();
    record->setParameters(baseline);
    record->InitUserData();
    // The baseline as the server stored the whole record, then one change.
    engine::Dictionary* whole = engine::Dictionary::create();
    record->SetKSUserDataDictionary(whole);
    record->UpdateParameterDict(whole);
    record->AddCoins(250);
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        engine::Dictionary* changed = record->GetModifiedKSUserDataDictionary();
        if (changed->count() != 1 || !changed->objectForKey("coins")) state.SkipWithError("wrong changes");
        engine::AutoreleasePool::shared().drain();
    }
    record->release();
    engine::AutoreleasePool::shared().drain();
}
// CPU time is the main thread's: the save is made on it.
BENCHMARK(BM_ChangedValuesOfTheRecord)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::SizedRunReporter reporter({
        {"BM_ChangedValuesOfTheRecord", "the changed values of one save", "us", "friends",
         "under 1000 us at 1000 friends"},
    });
    return zbrbench::RunSizedBenchmarks(argc, argv, reporter);
}
