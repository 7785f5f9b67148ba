// Main-thread cost of one currency count in the advanced analytics client (a
// round's coin win), with 100, 1,000 and 10,000 event lines waiting to be
// posted (a player offline for a while), in a frame of its own: the client
// appends the changed counters to its journal, whatever the lines waiting.
// Aim: under 0.1 ms at 10,000 lines, and no growth with the lines.
#include "analytics/KSAdvanceAnalyticsManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtilsControl.h"
#include "framework/core/ZBRSettingsFrame.h"
#include "framework/core/ZBRUserDefaults.h"

#include "SizedRunReporter.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

// The file services learn the documents folder once per process: every
// repetition gets the same folder, emptied.
bool FreshDocuments(std::string& folder) {
    static std::string shared = [] {
        std::string made = "/tmp/zbr-advance-analytics-bench-XXXXXX";
        return mkdtemp(&made[0]) ? made : std::string();
    }();
    if (shared.empty()) return false;
    std::system(("rm -rf " + shared).c_str());
    if (mkdir(shared.c_str(), 0700) != 0) return false;
    folder = shared;
    engine::hosttest::setDocumentsPath(folder);
    return true;
}

void BM_CoinCountWithLinesWaiting(benchmark::State& state) {
    std::string folder;
    if (!FreshDocuments(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    zobrin::ZBRUserDefaults::Purge();
    kestova::LocalStorage::Purge();
    auto* manager = new kestova::KSAdvanceAnalyticsManager();
    manager->Initialize("app", kestova::KSAppPlatform::PLATFORM_ANDROID, "1000001", "2.4.0", 3600);
    // Nothing answers there: the lines stay waiting.
    manager->SetServerURL("https://127.0.0.1:9/eventtracker.php");
    manager->SetServerTimeURL("https://127.0.0.1:9/time.php");
    manager->SetManualFlushEnabled(true);
    manager->StartSession();
    const int waiting = static_cast<int>(state.range(0));
    while (manager->GetEventQueue()->count() < static_cast<size_t>(waiting))
        manager->TrackLevelUp(12, 13, 250);
    manager->SetManualFlushEnabled(false);
    manager->flushData();
    engine::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        {
            zobrin::ZBRSettingsFrame frame;
            manager->TrackCoinSource(500);
        }
        engine::AutoreleasePool::shared().drain();
    }
    if (manager->GetEventQueue()->count() != static_cast<size_t>(waiting))
        state.SkipWithError("the waiting lines changed");
    manager->release();
    zobrin::ZBRUserDefaults::Purge();
    kestova::LocalStorage::Purge();
    engine::AutoreleasePool::shared().drain();
    std::system(("rm -rf " + folder).c_str());
}
BENCHMARK(BM_CoinCountWithLinesWaiting)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    zbrbench::SizedRunReporter reporter({
        {"BM_CoinCountWithLinesWaiting", "one coin count in a frame of its own", "us", "lines waiting",
         "under 100 us at 10000 lines"},
    });
    return zbrbench::RunSizedBenchmarks(argc, argv, reporter);
}
