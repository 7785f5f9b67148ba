/*
 * Reads a whole fixture file as text, parses it and installs the result only when its top level is
 * a JSON object, so an array installs nothing.
 */
#include "support/GameDataFixtures.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"

#include <fstream>
#include <sstream>

namespace zbrtest {

engine::Dictionary* InstallGameDataFixture(const std::string& name) {
    std::ifstream in(std::string(ZBR_FIXTURES_DIR) + "/gamedata/" + name);
    std::stringstream text;
    text << in.rdbuf();
    auto* sheets = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text.str()));
    if (sheets) kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
    return sheets;
}

}  // namespace zbrtest
