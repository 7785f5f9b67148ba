/*
 * Builds an app package for the particle tests from the files of the fixtures folder plus four
 * generated images, and installs it in one SetPackagedAssets call.
 */
#include "support/ParticleFixtures.h"

#include "support/TestImages.h"

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace zbrtest {

std::string ParticleFixturesPath() {
    return std::string(ZBR_FIXTURES_DIR) + "/display/particles";
}

void PackageParticleFixtures(TempAppFolders& folders) {
    std::vector<std::pair<std::string, std::string>> assets;
    const std::string dir = ParticleFixturesPath();
    // If the folder can't be opened, the package holds the four images alone and no error is
    // raised, so the lack shows up later, in the test.
    if (DIR* folder = opendir(dir.c_str())) {
        while (dirent* entry = readdir(folder)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            std::ifstream in(dir + "/" + name, std::ios::binary);
            assets.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        closedir(folder);
    }
    assets.emplace_back("spark.png", MakePNG(8, 8));
    assets.emplace_back("Sparks-hd.png", MakePNG(64, 32));
    assets.emplace_back("Blank-hd.png", MakePNG(8, 8));
    assets.emplace_back("Coins-hd.png", MakePNG(64, 16));
    folders.SetPackagedAssets(assets);
}

}  // namespace zbrtest
