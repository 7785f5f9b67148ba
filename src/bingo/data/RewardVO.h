// One row of the "rewards" sheet: coins, energy and power-ups handed out
// under one id (and a name). Owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace whitelabel {

class RewardVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "rewards";

    // A missing key leaves its field empty, zero or false.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
    std::string name;
    int32_t coins = 0;
    int32_t energy = 0;
    // Power-up id to count, inside the row; not a reference of its own.
    engine::Dictionary* powerup = nullptr;
};

}  // namespace whitelabel
