// One row of the "machineInfo" sheet: what unlocks a bingo room on the
// map, keyed by "machineID". Owned by the collection that holds it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace whitelabel {

class MachineInfoVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "machineInfo";

    // A missing key leaves its field empty, zero or false.
    void SetVOVariables() override;
    // Configuration rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string machineID;
    std::string unlockQuest;
    int32_t unlockLevel = 0;
};

}  // namespace whitelabel
