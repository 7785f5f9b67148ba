// The product delegate's game start: the level manager and the machine
// catalogue's loader delegate.
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

void LVBGameDelegate::InitiliazeGame() {
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    levels->Initialize(kestova::KSGame::GetUserData());
    // Level-ups wait until a machine reports the round's result
    // (TriggerLevelUpEvent); the record is saved by the product's own saves.
    levels->setAutoFireLevelUpEvent(false);
    levels->setEnableAutoSave(false);

    if (!m_machineLoaderDelegate) m_machineLoaderDelegate = std::make_unique<LVBMachineLoaderDelegate>();
    kestova::KSMachineManager::GetInstance()->setCasinoMachineDelegate(m_machineLoaderDelegate.get());
}

}  // namespace lvb
