// The machine record of a bingo room: the base fields and its own keys, read
// from its configuration row. Owned by the collection that holds it.
#pragma once

#include "game/data/KSMachineVO.h"

#include <string>

namespace kestova {

class BingoMachineVO : public KSMachineVO {
public:
    // Its own keys first, then the base keys.
    void SetVOVariables() override;
    void SetVODictionary() override {}
    // "analyticsName", or the identifier when that is empty.
    std::string GetMachineAnalyticsName() override;

    std::string machine_machineAssetFolder;
    std::string machine_loadingBG;
    std::string machine_assetURL;
    std::string machine_configPath;
    engine::Array* collectibles = nullptr;
    std::string collectibleID;
    std::string machineLoadingBG;
    std::string commonAssetFolder;
    std::string commonAssetURL;
    std::string bonusGameType;
    std::string collectibleReward;
    engine::Array* collectiblesNew = nullptr;
    engine::Dictionary* colorAfterDaub = nullptr;
    std::string analyticsName;
};

}  // namespace kestova
