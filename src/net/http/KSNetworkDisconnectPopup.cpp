/*
 * Builds the connection-lost popup around a single widget and holds back the rest of the screen
 * while it is up. LoadContent and UnloadContent mirror each other: web views hidden then shown,
 * other popups paused then resumed, so each load needs its unload. The popup passes itself to the
 * controller as delegate, which is how a successful retry in the view gets back to
 * NotifyPopupClose.
 */
#include "net/http/KSNetworkDisconnectPopup.h"

#include "casino/KSCasinoManager.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/widgets/KSWidgetsManager.h"

namespace zobrin {

KSNetworkDisconnectPopup::KSNetworkDisconnectPopup() : KSPopupScreen(true, true) {}

void KSNetworkDisconnectPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    auto* view = new KSNetworkDisconnectPopupWidgetView(KSNetworkDisconnectPopupWidgetView::kViewName);
    view->SetOrigin(0, 0);
    auto* model = new KSNetworkDisconnectPopupWidgetModel();
    model->AddLayout(KSNetworkDisconnectPopupWidgetView::kLayoutName, 1);
    view->initWithModel(model);
    m_controller = new KSNetworkDisconnectPopupWidgetController(
        model, view, KSNetworkDisconnectPopupWidgetController::kControllerName, this);
    // Registration leads to OnControllerAdded, where the view begins to observe the regained
    // connection.
    KSWidgetsManager::GetInstance()->AddController(m_controller,
                                                   KSNetworkDisconnectPopupWidgetController::kControllerName);
    addDisplayChild(view);
    AddToInteractiveList(view);
    KSNetworkDisconnectPopupWidgetView::TrackConnectionLost("trigger");
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    KSPopupManager::GetInstance()->PauseAllOtherPopups();
}

void KSNetworkDisconnectPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    if (m_controller) {
        // The registry deletes the controller on removal, so the pointer is cleared to keep Update
        // and GetController off a dead object.
        KSWidgetsManager::RemoveController(m_controller);
        m_controller = nullptr;
    }
    KSNetworkDisconnectPopupWidgetView::TrackConnectionLost("close");
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    KSPopupManager::GetInstance()->ResumeAllOtherPopups();
}

void KSNetworkDisconnectPopup::Update(int64_t now) {
    // There is no controller before LoadContent or after UnloadContent.
    if (m_controller) m_controller->RefreshUIOnUpdate(now);
}

ZBRDrawable* KSNetworkDisconnectPopup::CreateCustomObject(engine::String*, const layoutData&, bool) {
    return nullptr;
}

void KSNetworkDisconnectPopup::NotifyPopupClose() {
    // Two retries in one frame (a tap and the regained notification) close it once.
    if (getExitingPopUp() || getExited()) return;
    ClosePopUp();
}

}  // namespace zobrin
