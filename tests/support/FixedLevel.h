// Test support: a player at a fixed level for the level manager, without XP
// or a level factor.
#pragma once

#include "game/user/KSUserLevelDataDelegate.h"

#include <cstdint>

namespace zbrtest {

class FixedLevel : public kestova::KSUserLevelDataDelegate {
public:
    int64_t GetLevelXpOffset() override { return 0; }
    void SetLevelXpOffset(int64_t) override {}
    double GetLevelFactor() override { return 0; }
    void SetLevelFactor(double) override {}
    int64_t GetUserLevel() override { return level; }
    void SetUserLevel(int64_t value) override { level = value; }
    void UpdateCumulativeXp(int64_t) override {}
    int64_t level = 1;
};

}  // namespace zbrtest
