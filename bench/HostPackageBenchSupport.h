// A new temporary documents folder with an app package built from the
// desktop host's assets (tools/host/assets) in it, for the benchmarks that
// build screens from the shipped layouts; `folder` is set to the folder, for
// the benchmark to remove. False (and the benchmark skipped) when either
// could not be made.
#pragma once

#include "engine/AppPackageBuilder.h"
#include "engine/FileUtilsControl.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

inline bool StageHostAppPackage(benchmark::State& state, const char* name, std::string& folder) {
    folder = std::string("/tmp/zbr-") + name + "-bench-XXXXXX";
    if (!mkdtemp(&folder[0])) {
        state.SkipWithError("no temporary folder");
        return false;
    }
    engine::hosttest::setDocumentsPath(folder);
    const std::string package = folder + "/app.zip";
    const std::string assets =
        (std::filesystem::path(__FILE__).parent_path() / ".." / "tools" / "host" / "assets").string();
    if (!engine::hosttest::buildAppPackage(assets, package)) {
        state.SkipWithError("no app package");
        return false;
    }
    engine::hosttest::setAppPackagePath(package);
    return true;
}
