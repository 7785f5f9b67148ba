// The product's answers to the machine catalogue: the level is the one the
// level bar shows, no unlock word is set, no room is bought, there is no store
// address and unlocks need no bookkeeping; launches and surfacing keep the
// interface's empty defaults. The product's game delegate owns one and
// installs it in the catalogue at game start.
#pragma once

#include "casino/KSMachineLoaderDelegate.h"

namespace lvb {

class LVBMachineLoaderDelegate : public kestova::KSMachineLoaderDelegate {
public:
    // Leaves the machine catalogue, which outlives it, when installed there.
    ~LVBMachineLoaderDelegate() override;

    // The level manager's current level.
    long GetCurrentLevelFromGame() override;
    int64_t GetMachineUnlockForMachine(int) override { return 0; }
    bool IsPurchasedRoomAvailable(int machineType, kestova::KSMachineCategory category) override;
    std::string GetStoreUrl() override { return ""; }
    void SetMachineUnlockForMachine(int machineType, kestova::KSMachineCategory category) override;
};

}  // namespace lvb
