// The product delegate's game start: the level manager, the product's HUD
// and casino interface, the machine catalogue's loader delegate and the
// periodic save, and the popups' parameter registry.
#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "lobby/KSGenericHud.h"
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

    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    auto* hud = new kestova::KSGenericHud(this, "TopHUD", true, 0);
    casino->setHUD(hud);
    hud->release();
    if (!m_casinoInterface) m_casinoInterface = std::make_unique<LVBCasinoInterface>();
    casino->SetCasinoInterface(m_casinoInterface.get());
    // Popups and their widgets hand parameters to each other through it.
    setPopupParams(engine::Dictionary::create());
    setAutoSaveEnabled(true);
    ResetAutoSaveCountdown();
}

}  // namespace lvb
