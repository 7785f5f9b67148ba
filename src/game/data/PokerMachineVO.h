// The machine record of a video-poker room: the base fields and its own keys, read
// from its configuration row. Owned by the collection that holds it.
#pragma once

#include "game/data/KSMachineVO.h"

#include <string>

namespace kestova {

class PokerMachineVO : public KSMachineVO {
public:
    // Its own keys first, then the base keys.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string machine_category;
    engine::Dictionary* machine_handName = nullptr;
    std::string machine_betStructure;
    std::string machine_payTable;
    engine::Array* machine_handLayout = nullptr;
    int machine_activeHands = 0;
    std::string machine_maxBet;
    std::string machine_defaultBet;
    std::string machine_payTableSelector;
    std::string machine_freeRideProbability;
    int machine_numHands = 0;
    std::string machine_assetFolderName;
    bool machine_loadMachineDataWithUrl = false;
    std::string machine_loadingBg;
    engine::Dictionary* machine_handUniqueID = nullptr;
    std::string machine_bgMusic;
    int machine_royalFlushSubPayout = 0;
};

}  // namespace kestova
