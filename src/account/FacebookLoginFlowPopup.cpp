#include "account/FacebookLoginFlowPopup.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"

namespace kestova {

FacebookLoginFlowPopup::FacebookLoginFlowPopup(bool tween) : KSPopupScreen(tween, true) {}

FacebookLoginFlowPopup::~FacebookLoginFlowPopup() {
    RemoveController();
}

void FacebookLoginFlowPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    m_view = delegate ? delegate->CreateFbLoginWidget() : nullptr;
    if (!m_view) return;
    m_view->SetOrigin(0, 0);
    m_controller = new FacebookLoginFlowController(m_view->GetModel<zobrin::KSWidgetModel>(), m_view,
                                                   FacebookLoginFlowController::kControllerName, this);
    // Created here if need be: a registry that does not exist would not delete the controller later.
    zobrin::KSWidgetsManager::GetInstance();
    zobrin::KSWidgetsManager::AddController(m_controller, FacebookLoginFlowController::kControllerName);
    // The display list takes the view's reference.
    addDisplayChild(m_view);
    AddToInteractiveList(m_view);
}

void FacebookLoginFlowPopup::UnloadContent() {
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    KSPopupScreen::UnloadContent();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kCompleteNotification,
                                                                                nullptr);
    // The controller would outlive the popup it reports to.
    RemoveController();
}

void FacebookLoginFlowPopup::RemoveController() {
    if (!m_controller) return;
    if (m_view) m_view->SetController(nullptr);
    // The registry may hold a later popup's controller under the name by now.
    if (zobrin::KSWidgetsManager::GetController(FacebookLoginFlowController::kControllerName) == m_controller)
        zobrin::KSWidgetsManager::RemoveController(m_controller);
    else
        delete m_controller;
    m_controller = nullptr;
}

void FacebookLoginFlowPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    if (m_view) m_view->OnViewUpdate();
}

void FacebookLoginFlowPopup::FBLoadingFlowComplete() {
    ClosePopUp();
}

}  // namespace kestova
