// One row of a wheel sheet ("dailyBonusSpinWheel" for the daily bonus): the
// wedge key, the position it stands for, its base payout, currency and weight
// in percent. The wheel sets `multiplier` to its bonus multiplier when it
// builds the wedge. A value object: autoreleased at construction, kept by the
// dictionary the wheel is built on.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSSpinWheelPayoutVO : public kestova::KSBasicVO {
public:
    KSSpinWheelPayoutVO() = default;

    // A missing column reads as 0 or the empty text.
    void SetVOVariables() override;
    // Sheet rows are only read: nothing is written back.
    void SetVODictionary() override {}

    std::string id;
    int32_t index = 0;
    int64_t payout = 0;
    int32_t type = 0;
    float weight = 0;
    int32_t multiplier = 1;
};

}  // namespace zobrin
