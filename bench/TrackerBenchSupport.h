// The analytics facade with a fresh in-house tracker whose queue lives in a
// new temporary documents folder, for the benchmarks that measure records
// reaching the tracker; `folder` is set to the folder, for the benchmark to
// remove. Null (and the benchmark skipped) without a folder.
#pragma once

#include "analytics/KSInHouseAnalytics.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/FileUtilsControl.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

inline kestova::KSInHouseAnalytics* StartBenchTracker(benchmark::State& state, const char* name,
                                                      std::string& folder) {
    // The file services learn the documents folder once per process, so
    // every repetition gets the same folder, emptied: a new folder each time
    // would leave the tracker reading one folder while it writes another.
    static std::string shared = [name] {
        std::string made = std::string("/tmp/zbr-") + name + "-bench-XXXXXX";
        return mkdtemp(&made[0]) ? made : std::string();
    }();
    if (shared.empty()) {
        state.SkipWithError("no temporary folder");
        return nullptr;
    }
    std::system(("rm -rf " + shared).c_str());
    if (mkdir(shared.c_str(), 0700) != 0) {
        state.SkipWithError("no temporary folder");
        return nullptr;
    }
    folder = shared;
    engine::hosttest::setDocumentsPath(folder);
    kestova::KestovaAnalyticsManager::Purge();
    kestova::KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalytics(
        "app", kestova::kPlatFormAndroid, "https://127.0.0.1:9/v2/tpc-tracker.php");
    return kestova::KestovaAnalyticsManager::GetInstance()->GetInHouseAnalytics();
}
