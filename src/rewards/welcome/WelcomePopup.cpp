/*
 * Hosts one widget view: LoadContent makes it by name and becomes its delegate, the view asks to
 * close through NotifyClose, and UnloadContent unhooks the two. Both ways of closing share
 * m_closing, so the first one wins.
 */
#include "rewards/welcome/WelcomePopup.h"

#include "casino/delegate/WLGameDelegate.h"
#include "engine/Log.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"
#include "rewards/welcome/WelcomePopupWidgetView.h"

namespace lvb {

WelcomePopup::WelcomePopup(const std::string& widgetName)
    : KSPopupScreen(true, true), widgetName(widgetName) {}

WelcomePopup::~WelcomePopup() {
    // The view may outlive the popup while its claim is answered.
    if (m_view) m_view->SetDelegate(nullptr);
}

void WelcomePopup::LoadContent() {
    KSPopupScreen::LoadContent();
    auto* casino = kestova::KSGame::GetCustomeGameDelegate<whitelabel::WLGameDelegate>();
    zobrin::KSWidgetView* made = casino ? casino->CreateWidgetView(widgetName) : nullptr;
    // No view and a view of another type both leave m_view null.
    m_view = dynamic_cast<WelcomePopupWidgetView*>(made);
    if (!m_view) {
        engine::log("[WelcomePopup] no welcome view for \"%s\"", widgetName.c_str());
        // A view of the wrong type never reaches the display list, so nothing else would dispose
        // of it.
        if (made) made->Destroy();
        return;
    }
    addDisplayChild(m_view);  // the display list takes the reference
    m_view->OnViewLoad();
    m_view->SetDelegate(this);
    AddToInteractiveList(m_view);
}

void WelcomePopup::UnloadContent() {
    // Unhooked before the base unloads, so a flight ending later cannot call this popup.
    if (m_view) m_view->SetDelegate(nullptr);
    if (auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>())
        product->TriggerGamePriorityPopups();
    KSPopupScreen::UnloadContent();
}

void WelcomePopup::HandleBackButton() {
    if (m_closing) return;
    m_closing = true;
    KSPopupScreen::HandleBackButton();
}

void WelcomePopup::NotifyClose() {
    if (m_closing) return;
    m_closing = true;
    ClosePopUp();
}

}  // namespace lvb
