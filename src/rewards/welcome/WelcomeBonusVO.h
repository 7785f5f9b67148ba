// One row of the "welcomeBonus" sheet: the coins, energy and power-ups a new
// player is welcomed with, and the extra casino coins. Owned by the
// collection that holds it (the welcome bonus screen retains its row).
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>

namespace zobrin {

class WelcomeBonusVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "welcomeBonus";

    // A missing key gives 0.
    void SetVOVariables() override;
    // Game-data rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    int64_t primaryCurrency = 0;
    int64_t secondaryCurrency = 0;
    int64_t tertiaryCurrency = 0;
    int64_t casinoBonus = 0;
};

}  // namespace zobrin
