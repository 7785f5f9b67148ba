// One row of the "LevelBetBucketData" game-data sheet: from which level the
// bucket applies, its ascending bet thresholds "bet01", "bet02", ... and the
// fractional XP ("betFactor01", ...) one bet at or above each earns. The
// level manager keeps the records by the "level" text and applies bets to the
// bucket of the player's level.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class BetBucketVO : public KSBasicVO {
public:
    enum _BetStatus {
        kBetStatusFirstBand = 0,   // at or above the first threshold, below the second
        kBetStatusHigherBand = 1,  // in a higher band that has a next threshold
        kBetStatusTopBand = 2,     // at or above the last threshold
    };

    // Resets the bet status to the first band and reads "level" and "bet01".
    void SetVOVariables() override;
    // Writes nothing back: the record is configuration.
    void SetVODictionary() override {}

    // Walks the thresholds up to the bet and takes the band's status and
    // factor; a bet below "bet01" leaves both as the previous bet left them.
    // Outside the first band it also feeds the level manager's piggy bank.
    void SetFactorForBetAmount(long long bet);

    long long level = 0;
    long long bet01 = 0;
    _BetStatus betStatus = kBetStatusFirstBand;
    long long betFactor = 0;

private:
    // The row's value under `key`; false when the row has none.
    bool ReadRowValue(const std::string& key, long long* value);
};

}  // namespace kestova
