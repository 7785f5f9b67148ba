// One row of the "hourlyBonusConfig" sheet: the energy of the hourly bonus
// from a player level on. Owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace zobrin {

class HourlyBonusVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "hourlyBonusConfig";

    // A missing key leaves its field empty, zero or false.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    int32_t level = 0;
    int32_t energy = 0;
};

}  // namespace zobrin
