// The analytics facade with a fresh in-house tracker whose queue lives in a
// new temporary documents folder, for the benchmarks that measure records
// reaching the tracker; `folder` is set to the folder, for the benchmark to
// remove. Null (and the benchmark skipped) without a folder.
#pragma once

#include "analytics/KSInHouseAnalytics.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/FileUtilsControl.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

inline kestova::KSInHouseAnalytics* StartBenchTracker(benchmark::State& state, const char* name,
                                                      std::string& folder) {
    folder = std::string("/tmp/zbr-") + name + "-bench-XXXXXX";
    if (!mkdtemp(&folder[0])) {
        state.SkipWithError("no temporary folder");
        return nullptr;
    }
    engine::hosttest::setDocumentsPath(folder);
    kestova::KestovaAnalyticsManager::Purge();
    kestova::KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalytics(
        "app", kestova::kPlatFormAndroid, "https://127.0.0.1:9/v2/tpc-tracker.php");
    return kestova::KestovaAnalyticsManager::GetInstance()->GetInHouseAnalytics();
}
