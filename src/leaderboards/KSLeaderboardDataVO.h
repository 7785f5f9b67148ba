// One player's entry of a leaderboard reply: ids, name, score and the reward
// of the entry's position. The rank is the board position, which no reply key
// carries: the leaderboard widget sets it. Autoreleased at construction.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSLeaderboardDataVO : public KSBasicVO {
public:
    // Resets the rank, then reads the five keys; a missing key gives an
    // empty text or 0.
    void SetVOVariables() override;
    void SetVODictionary() override;

    std::string userId;
    std::string fbId;
    std::string firstName;
    long long coins = 0;
    long long reward = 0;
    int rank = 0;
};

}  // namespace kestova
