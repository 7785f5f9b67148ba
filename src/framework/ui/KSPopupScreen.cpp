#include "framework/ui/KSPopupScreen.h"

#include "framework/ui/KSPopupManager.h"

namespace zobrin {

void KSPopupScreen::LoadContent() {
    ZBRGameScreen::LoadContent();
    KSPopupManager::GetInstance()->KSPopupOpened();
}

void KSPopupScreen::UnloadContent() {
    KSPopupManager::GetInstance()->RemovePopup(this);
    ZBRGameScreen::UnloadContent();
}

void KSPopupScreen::ClosePopUp() {
    if (m_exiting) return;
    KSPopupManager::GetInstance()->KSPopupClosed();
    m_exiting = true;
    KSPopupManager::GetInstance()->RemovingPopup();
    ExitScreen();
}

void KSPopupScreen::HandleBackButton() {
    if (!m_exiting) ClosePopUp();
}

}  // namespace zobrin
