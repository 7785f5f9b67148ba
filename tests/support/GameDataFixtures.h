// Test support: loads a game-data fixture (sheet name to rows) from
// tests/fixtures/gamedata/ into the hub's game-data manager.
#pragma once

#include "engine/Dictionary.h"

#include <string>

namespace zbrtest {

// The parsed fixture file (autoreleased), installed as the game data; null
// (and nothing installed) when it cannot be read.
engine::Dictionary* InstallGameDataFixture(const std::string& name);

}  // namespace zbrtest
