// One row of the "rewards" sheet: coins, energy and power-ups paid under one
// id. The row's "name" column is a second cache key of the product delegate,
// not a field. Read-only; owned by the cache that built it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace whitelabel {

class RewardVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "rewards";

    // A missing key gives 0, an empty text or no power-ups.
    void SetVOVariables() override;
    // Game-data rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
    int32_t coins = 0;
    int32_t energy = 0;
    // "powerItem1", "powerItem2", ... to counts (integer texts), inside the
    // row; null when the row pays none. Not a reference of its own.
    engine::Dictionary* powerup = nullptr;
};

}  // namespace whitelabel
