// One row of the scratcher's day table: how many scratch cards the player may
// open on a day of the login streak. A value object: autoreleased at
// construction, kept by the day dictionary the scratcher model holds.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>

namespace zobrin {

class ScratcherCountVO : public kestova::KSBasicVO {
public:
    ScratcherCountVO() = default;

    // A missing column reads as 0.
    void SetVOVariables() override;
    // Sheet rows are only read: nothing is written back.
    void SetVODictionary() override {}

    int32_t day = 0;
    int32_t count = 0;
};

}  // namespace zobrin
