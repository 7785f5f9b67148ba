// The tutorial configuration: one row of the tutorial sheet. The slot
// tutorial's launch reads its "machineData" object ("spins", "texts").
#pragma once

#include "framework/core/KSBasicVO.h"

namespace kestova {

class KSTutorialConfigVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    // Read-only configuration: nothing is written back.
    void SetVODictionary() override {}

    engine::Dictionary* machineData = nullptr;  // held by the row dictionary
};

}  // namespace kestova
