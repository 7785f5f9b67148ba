// One row of the "powerUpRewards" sheet: the power-up reward of an in-game
// currency pack, keyed by its "id". Owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class PowerUpRewardsVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "powerUpRewards";

    // A missing key leaves its field empty, zero or false.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
};

}  // namespace kestova
