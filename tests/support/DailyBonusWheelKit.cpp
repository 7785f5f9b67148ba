/*
 * Supplies what a wheel or scratcher test needs from outside: packaged assets, rows of game data
 * and the numbers for weighted picks. The fixture folders are read from disk into one list of name
 * and content pairs, while the sheets among them are kept apart and parsed on request. The draw
 * generator is static state, so the scene resets it both before and after a test.
 */
#include "support/DailyBonusWheelKit.h"

#include "framework/core/ZBRJSONParser.h"
#include "rewards/dailybonus/DailyBonusRandom.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace zbrtest {

namespace {

namespace fs = std::filesystem;

void AddFolder(const fs::path& folder, std::vector<std::pair<std::string, std::string>>* assets) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Entry names are relative to the folder and use forward slashes on any platform, which
        // the prefix test for the sheets relies on: a file fonts/a.fnt below the folder is
        // packaged as "fonts/a.fnt".
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        // The sheets are game data, not app assets.
        if (name.rfind("sheets/", 0) == 0) continue;
        assets->emplace_back(name, ReadFile(entry.path()));
    }
}

}  // namespace

std::string DailyBonusFixturesPath() {
    return std::string(ZBR_FIXTURES_DIR) + "/dailybonus";
}

std::vector<std::pair<std::string, std::string>> DailyBonusWheelAssets() {
    std::vector<std::pair<std::string, std::string>> assets;
    // Both folders land at the same package root, the UI fixtures first.
    AddFolder(UITestScene::UIFixturesPath(), &assets);
    AddFolder(DailyBonusFixturesPath(), &assets);
    // These two pictures are generated at the given pixel sizes instead of being read from the
    // fixtures.
    assets.emplace_back("DailyBonusWheel_00.png", MakePNG(256, 256));
    assets.emplace_back("DailyBonusScratcher_00.png", MakePNG(256, 128));
    return assets;
}

engine::Array* WheelRows(const std::string& json) {
    return dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(json));
}

engine::Array* WheelSheet(const std::string& name) {
    const fs::path path = fs::path(DailyBonusFixturesPath()) / "sheets" / (name + ".json");
    if (!fs::exists(path)) return nullptr;
    return WheelRows(ReadFile(path));
}

void ScriptDraws(std::vector<int> draws) {
    // Script and position are held by shared pointers because a std::function may be copied:
    // copies then advance one common position, and the data outlives this call.
    auto script = std::make_shared<std::vector<int>>(std::move(draws));
    auto next = std::make_shared<size_t>(0);
    zobrin::DailyBonusRandom::SetGenerator([script, next]() {
        if (script->empty()) return 0;
        // The position stops at the end of the script: draws of {3, 7} give 3, 7, 7, 7. An empty
        // script has no last entry to repeat, hence the 0 above.
        const size_t i = *next < script->size() ? (*next)++ : script->size() - 1;
        return (*script)[i];
    });
}

void ResetDraws() {
    zobrin::DailyBonusRandom::SetGenerator({});
}

void DailyBonusWheelScene::SetUp() {
    UITestScene::SetUp();
    SetHD(false);
    // Has to follow the base SetUp, as it sets the package for the folders used by the test.
    folders.SetPackagedAssets(DailyBonusWheelAssets());
    ResetDraws();
}

void DailyBonusWheelScene::TearDown() {
    ResetDraws();
    UITestScene::TearDown();
}

}  // namespace zbrtest
