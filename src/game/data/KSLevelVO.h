// One row of the "LevelData" game-data sheet: a level, the XP that completes
// it and the two rewards of reaching it. A read-only value object over its
// row dictionary; the level manager keeps the records by the "id" text.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace kestova {

class KSLevelVO : public KSBasicVO {
public:
    // Reads "id", "xp", "reward", "reward2" and "biHourlyBonus"; a missing key gives 0.
    void SetVOVariables() override;
    // Writes nothing back: the record is configuration.
    void SetVODictionary() override {}
    // Re-reads the fields from the row, undoing any adjustment.
    void Reset() { SetVOVariables(); }

    long long id = 0;
    long long xp = 0;
    long long reward = 0;
    long long reward2 = 0;
    long long biHourlyBonus = 0;
};

}  // namespace kestova
