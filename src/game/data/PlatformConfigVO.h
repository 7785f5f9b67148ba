// One row of the "platformConfig" game-data sheet: a named platform feature
// and whether it is enabled. A value object over its row dictionary; the
// feature configuration manager keeps the records.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class PlatformConfigVO : public KSBasicVO {
public:
    // Reads "configFlag" and "isEnabled"; a missing key gives "" or false.
    void SetVOVariables() override;
    // Writes nothing back: the records are read-only configuration.
    void SetVODictionary() override {}

    std::string configFlag;
    bool isEnabled = false;
};

}  // namespace kestova
