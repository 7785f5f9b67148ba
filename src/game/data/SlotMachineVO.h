// The machine record of a slot machine: the base fields and its own keys, read
// from its configuration row. Owned by the collection that holds it.
#pragma once

#include "game/data/KSMachineVO.h"

#include <string>

namespace kestova {

class SlotMachineVO : public KSMachineVO {
public:
    // Its own keys first, then the base keys.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int machine_payLines = 0;
    std::string machine_tournamentMachineName;
    std::string machine_betValueName;
    bool machine_hasProgressiveJackpot = false;
    std::string machine_loadingBg;
    bool machine_loadMachineDataWithUrl = false;
    std::string machine_loungeName;
    std::string machine_loungeAnalyticsName;
    std::string machine_rodirizadeGameID;
    bool enableFUE = false;
    int spinsToFUEBonus = 0;
    std::string mathFileName;
};

}  // namespace kestova
