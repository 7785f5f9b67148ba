// One row of the "powerups" game-data sheet: a power-up's id, its name and
// description, and the name analytics reports it under. A value object over
// its row dictionary; readers key the records by "id".
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSPowerUpsVO : public KSBasicVO {
public:
    static constexpr const char* kSheet = "powerups";
    static constexpr const char* kKeyColumn = "id";

    // Reads "id", "name", "description" and "analyticsID"; a missing key gives "".
    void SetVOVariables() override;
    // Read-only configuration: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
    std::string name;
    std::string description;
    std::string analyticsID;
};

}  // namespace kestova
