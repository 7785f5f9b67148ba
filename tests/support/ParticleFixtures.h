// Test support for the particle tests: the particle definitions and sheet
// files of tests/fixtures/display/particles put into the app package, with
// the images they name made on the fly ("spark.png" 8 × 8, "Sparks-hd.png"
// 64 × 32, "Blank-hd.png" 8 × 8, "Coins-hd.png" 64 × 16).
#pragma once

#include "support/TempAppFolders.h"

#include <string>

namespace zbrtest {

void PackageParticleFixtures(TempAppFolders& folders);
std::string ParticleFixturesPath();

}  // namespace zbrtest
