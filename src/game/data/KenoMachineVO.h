// The machine record of a keno room: the base fields and its own keys, read
// from its configuration row. Owned by the collection that holds it.
#pragma once

#include "game/data/KSMachineVO.h"

#include <string>

namespace kestova {

class KenoMachineVO : public KSMachineVO {
public:
    // Its own keys first, then the base keys.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string machine_betValues;
    std::string machine_loadingBg;
    bool machine_loadMachineDataWithUrl = false;
};

}  // namespace kestova
