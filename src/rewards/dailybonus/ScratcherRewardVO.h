// One row of the scratcher's reward table: the amount a card can win and its
// chance on each day of the login streak ("day1" ... "day7", shares of 1).
// The ids run 1, 2, 3 ... and the pick tries them in that order. A value
// object: autoreleased at construction, kept by the reward dictionary.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>

namespace zobrin {

class ScratcherRewardVO : public kestova::KSBasicVO {
public:
    static constexpr int32_t kDays = 7;

    ScratcherRewardVO() = default;

    // A missing column reads as 0.
    void SetVOVariables() override;
    // Sheet rows are only read: nothing is written back.
    void SetVODictionary() override {}

    // The weight of streak day 1 ... 7; 0 for any other day.
    float GetWeightForDay(int32_t day) const;

    int32_t ID = 0;
    int64_t reward = 0;
    float weights[kDays] = {};
};

}  // namespace zobrin
