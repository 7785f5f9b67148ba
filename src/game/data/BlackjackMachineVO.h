// The machine record of a blackjack table: the base fields and its own keys, read
// from its configuration row. Owned by the collection that holds it.
#pragma once

#include "game/data/KSMachineVO.h"

#include <string>

namespace kestova {

class BlackjackMachineVO : public KSMachineVO {
public:
    // Its own keys first, then the base keys.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int machine_deckCount = 0;
    std::string machine_assetFolder;
    std::string machine_betSheetName;
    float machine_deckShufflePercent = 0;
    std::string machine_sideBets;
    bool machine_enableTutorial = false;
    std::string machine_loadingBgUrl;
    std::string machine_tutorialGameId;
    int machine_numPlayers = 0;
    int machine_splitMode = 0;
    bool machine_autoStandOn21 = false;
    bool machine_conditionlessDoubleDown = false;
    bool machine_drawOneCardAfterAcesSplit = false;
    long long machine_tutorialReward = 0;
    bool machine_loadMachineDataWithUrl = false;
    bool machine_enableChipScroll = false;
};

}  // namespace kestova
