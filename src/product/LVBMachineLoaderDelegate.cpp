/*
 * Passes the level manager's level on to the machine catalogue, and on destruction takes itself
 * out of the catalogue so that no dangling pointer stays there.
 */
#include "product/LVBMachineLoaderDelegate.h"

#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"

namespace lvb {

LVBMachineLoaderDelegate::~LVBMachineLoaderDelegate() {
    kestova::KSMachineManager* machines = kestova::KSMachineManager::GetInstance();
    // A different delegate installed in the meantime is left in place.
    if (machines->getCasinoMachineDelegate() == this) machines->setCasinoMachineDelegate(nullptr);
}

long LVBMachineLoaderDelegate::GetCurrentLevelFromGame() {
    return static_cast<long>(kestova::KSLevelManager::GetInstance()->GetCurrentLevel());
}

bool LVBMachineLoaderDelegate::IsPurchasedRoomAvailable(int, kestova::KSMachineCategory) {
    return false;
}

void LVBMachineLoaderDelegate::SetMachineUnlockForMachine(int, kestova::KSMachineCategory) {}

}  // namespace lvb
