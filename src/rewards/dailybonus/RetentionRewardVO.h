// One row of the "RetentionBonusData" sheet: the retention bonus of one day of
// the login streak. Rows count by position (row n - 1 is day n); "day" is only
// read. Owned by its collection.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace zobrin {

class RetentionRewardVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "RetentionBonusData";

    // A missing key leaves its field zero.
    void SetVOVariables() override;
    // Configuration rows are read-only: the row stays as delivered.
    void SetVODictionary() override {}

    int day = 0;
    long long coins = 0;
};

}  // namespace zobrin
