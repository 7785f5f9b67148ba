// One row of the "hourlyBonusConfig" sheet: the energy of the hourly bonus
// from a player level on. Owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>

namespace lvb {

class HourlyBonusVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "hourlyBonusConfig";

    // A missing column reads as 0.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    int32_t level = 0;
    int32_t energy = 0;
};

}  // namespace lvb
