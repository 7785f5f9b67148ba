// The product's answers to the casino framework about machines: the player's
// level, purchasable rooms, the store address and unlock bookkeeping. The game
// delegate installs one in the machine catalogue and keeps owning it.
#pragma once

#include "game/data/KSMachineCategory.h"

#include <string>

namespace kestova {

class KSMachineLoaderDelegate {
public:
    virtual ~KSMachineLoaderDelegate() = default;

    virtual int GetCurrentLevelFromGame() = 0;
    virtual bool IsPurchasedRoomAvailable(int machineType, KSMachineCategory category) = 0;
    virtual std::string GetStoreUrl() = 0;
    virtual void SetMachineUnlockForMachine(int machineType, KSMachineCategory category) = 0;
    // A bingo room's assets finished downloading; nothing by default.
    virtual void NotifyBingoDownloadCompleteToCasino(const std::string& assetId) { (void)assetId; }
};

}  // namespace kestova
