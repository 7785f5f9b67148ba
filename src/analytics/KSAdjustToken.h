// One row of the "appsflyerEvents" game-data sheet: the attribution event
// tokens of one store platform. A value object over its row dictionary; the
// hub hands the row of the running platform to the analytics facade.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSAdjustToken : public KSBasicVO {
public:
    // Every field from its key; a missing key gives "".
    void SetVOVariables() override;
    // Read-only configuration: nothing is written back.
    void SetVODictionary() override {}

    std::string platform;
    std::string install;
    std::string userfFTD;
    std::string levelUp10;
    std::string levelUp20;
    std::string level50;
    std::string maxBet;
};

}  // namespace kestova
