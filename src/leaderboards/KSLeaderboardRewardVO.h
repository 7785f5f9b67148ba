// One row of a leaderboard reward sheet ("weeklyLeaderboardRewards"): the
// last board position the row pays and its reward for level buckets 1 to 3.
// Autoreleased at construction.
#pragma once

#include "framework/core/KSBasicVO.h"

namespace kestova {

class KSLeaderboardRewardVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override;

    int id = 0;
    long long levelBucket1 = 0;
    long long levelBucket2 = 0;
    long long levelBucket3 = 0;
};

}  // namespace kestova
