/*
 * Puts the casino manager's HUD on top of a lobby screen, with the screen going first in each
 * step. The HUD is looked up anew every time, so a lobby works without one.
 */
#include "casino/KSCasinoLobby.h"

#include "casino/KSCasinoManager.h"

namespace kestova {

void KSCasinoLobby::Draw() {
    zobrin::KSInteractiveScreen::Draw();
    DrawLobby();
    KSCasinoManager::GetInstance()->DrawHUD();
}

void KSCasinoLobby::Update(int64_t now) {
    zobrin::KSInteractiveScreen::Update(now);
    KSCasinoManager::GetInstance()->UpdateHUD(now);
}

bool KSCasinoLobby::HandleTouchAtX(int x, int y) {
    const bool taken = zobrin::KSInteractiveScreen::HandleTouchAtX(x, y);
    // Passed on even when the screen took the touch; the HUD's own answer is not reported back.
    KSCasinoManager::GetInstance()->HandleHUDTouchStart(x, y);
    return taken;
}

bool KSCasinoLobby::HandleTouchMoveAtX(int x, int y) {
    const bool taken = zobrin::KSInteractiveScreen::HandleTouchMoveAtX(x, y);
    KSCasinoManager::GetInstance()->HandleHUDTouchMove(x, y);
    return taken;
}

bool KSCasinoLobby::HandleTouchEndAtX(int x, int y) {
    const bool taken = zobrin::KSInteractiveScreen::HandleTouchEndAtX(x, y);
    KSCasinoManager::GetInstance()->HandleHUDTouchEnd(x, y);
    return taken;
}

}  // namespace kestova
