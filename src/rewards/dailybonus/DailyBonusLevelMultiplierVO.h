// One row of the "dailyBonusLevelMultiplier" sheet: the daily bonus wheel's
// multiplier for one player level. Rows count by position (row n - 1 is level
// n); "level" is only read. Owned by its collection.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace kestova {

class DailyBonusLevelMultiplierVO : public KSBasicVO {
public:
    static constexpr const char* kSheetName = "dailyBonusLevelMultiplier";

    // A missing key leaves its field zero.
    void SetVOVariables() override;
    // Configuration rows are read-only: the row stays as delivered.
    void SetVODictionary() override {}

    long long level = 0;
    int multiplier = 0;
};

}  // namespace kestova
