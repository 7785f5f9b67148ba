// One row of the "machineInfo" sheet: a bingo room's card cost, the reward
// ids of its payout and collectible reward, how it is unlocked and the map it
// belongs to, keyed by "machineID". Read-only; owned by the product
// delegate's cache that built it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace whitelabel {

class MachineInfoVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "machineInfo";

    // A missing key gives 0 or an empty text; no old value is kept.
    void SetVOVariables() override;
    // Game-data rows are read-only: nothing is written back.
    void SetVODictionary() override {}

    std::string machineID;
    std::string machineName;
    // In energy.
    int32_t cardCost = 0;
    // Ids of "rewards" rows.
    std::string payout;
    std::string collectibleReward;
    // Empty: the room has no unlock achievement.
    std::string unlockCriteria;
    std::string unlockQuest;
    // 0: no level requirement.
    int32_t unlockLevel = 0;
    std::string mapName;
};

// The first four columns of a room information row. Nothing builds one yet;
// it reads the keys the way MachineInfoVO does.
class MachineVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string machineID;
    int32_t cardCost = 0;
    std::string payout;
    std::string collectibleReward;
};

}  // namespace whitelabel
