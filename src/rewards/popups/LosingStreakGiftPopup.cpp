#include "rewards/popups/LosingStreakGiftPopup.h"

#include "casino/KSCasinoManager.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"

namespace zobrin {

void LosingStreakGiftPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    auto* product = kestova::KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>();
    if (!product) return;
    if (product->getIsLocPlacementActive())
        kestova::KSCasinoManager::GetInstance()->TriggerMachineEvent("CheckAndTriggerLOEMoment", 0, 0);
    else
        product->ShowDaubAlertSale();
}

}  // namespace zobrin
