/*
 * Runs a sub-lobby as controller and screen in one: it puts its view on display, fills the casino
 * HUD with level and progress, and passes frames and touches on to both HUD and screen.
 * LoadContent also moves ownership of the view. Until then the destructor destroys it; afterwards
 * the display list is in charge.
 */
#include "lobby/GenericSubLobby.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconsContainer.h"

namespace kestova {

GenericSubLobby::GenericSubLobby(GenericSubLobbyView* view, GenericSubLobbyModel* model,
                                 const std::string& controllerName)
    : KSWidgetController(model, view, controllerName), m_lobbyView(view), m_lobbyModel(model) {}

GenericSubLobby::~GenericSubLobby() {
    // The flag is never set back, so a view once added is left alone here even after
    // UnloadContent.
    if (m_lobbyView && !m_viewInDisplayList) m_lobbyView->Destroy();
}

void GenericSubLobby::LoadContent() {
    KSInteractiveScreen::LoadContent();
    if (m_lobbyView) {
        addDisplayChild(m_lobbyView);
        m_viewInDisplayList = true;
        m_lobbyView->OnViewLoad();
        AddToInteractiveList(m_lobbyView);
    }
    RevealScreen();
    KSCasinoHUD* hud = KSCasinoManager::GetInstance()->getHUD();
    if (!hud) return;
    KSLevelManager* levels = KSLevelManager::GetInstance();
    KSUserData* record = KSGame::GetUserData();
    // The user's record decides the level; the level manager is asked only when there is no
    // record.
    const int64_t level = record ? record->GetUserLevel() : levels->GetCurrentLevel();
    if (auto* generic = dynamic_cast<KSGenericHud*>(hud))
        generic->UpdateHudLabel("Level", zobrin::ZBRUtils::FormatNumberWithComma(level));
    else
        hud->SetLevelInHUD(level);
    // The cast drops any fraction of the progress.
    hud->SetXPInHUD(static_cast<int64_t>(levels->GetLevelBarProgress()));
}

void GenericSubLobby::ScreenRevealed() {
    KSIconContainerData* record =
        m_lobbyModel ? m_lobbyModel->GetWidgetData(GenericSubLobbyModel::kLobbyMachineWidget) : nullptr;
    // Missing widget data, controller or strip skips only this notice; the base class is still
    // told below.
    if (record) {
        auto* controller = zobrin::KSWidgetsManager::GetController(record->controllerId);
        if (auto* strip = controller ? controller->GetView<KSIconsContainerView>() : nullptr)
            strip->setLobbyScreenRevealed(true);
    }
    KSInteractiveScreen::ScreenRevealed();
}

void GenericSubLobby::UnloadContent() {
    // The view lets go of its controller before the base class unloads the screen.
    if (m_lobbyView) m_lobbyView->SetController(nullptr);
    KSInteractiveScreen::UnloadContent();
}

void GenericSubLobby::Update(int64_t now) {
    KSInteractiveScreen::Update(now);
    KSCasinoManager::GetInstance()->UpdateHUD(now);
}

void GenericSubLobby::Draw() {
    KSInteractiveScreen::Draw();
    // Drawn after the screen, so the HUD lies on top of it.
    KSCasinoManager::GetInstance()->DrawHUD();
    if (m_lobbyView) RefreshUI();
}

bool GenericSubLobby::HandleTouchAtX(int x, int y) {
    // The HUD sees the touch first but cannot use it up: the screen gets it too, and its answer
    // alone is returned.
    KSCasinoManager::GetInstance()->HandleHUDTouchStart(x, y);
    return KSInteractiveScreen::HandleTouchAtX(x, y);
}

bool GenericSubLobby::HandleTouchMoveAtX(int x, int y) {
    KSCasinoManager::GetInstance()->HandleHUDTouchMove(x, y);
    return KSInteractiveScreen::HandleTouchMoveAtX(x, y);
}

bool GenericSubLobby::HandleTouchEndAtX(int x, int y) {
    KSCasinoManager::GetInstance()->HandleHUDTouchEnd(x, y);
    return KSInteractiveScreen::HandleTouchEndAtX(x, y);
}

void GenericSubLobby::HandleBackButton() {
    // The device's back button acts as the HUD's own; without a delegate nothing happens.
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HandleHudButtons("BackButton");
}

}  // namespace kestova
