/*
 * Opening the popup hides the web-game views, records the id of each inbox message and marks the
 * unread ones read; closing shows the views again. The recorded ids are the popup's own list,
 * filled before the message array is released.
 */
#include "support/AppInboxPopup.h"

#include "analytics/KSPlatformSDKManager.h"
#include "casino/KSCasinoManager.h"

namespace kestova {

AppInboxPopup::AppInboxPopup() : KSPopupScreen(true, true) {}

void AppInboxPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    KSPlatformSDKManager* marketing = KSPlatformSDKManager::GetInstance();
    engine::Array* messages = marketing->GetInboxMessages();
    // With no array there is nothing to list or release; the views stay hidden until
    // UnloadContent.
    if (!messages) return;
    for (engine::Object* entry : *messages) {
        auto* message = static_cast<LPInboxMessageVO*>(entry);
        m_messageIds.push_back(message->messageId);
        if (!message->isRead) marketing->ReadMessage(message->messageId);
    }
    messages->release();
}

void AppInboxPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
}

}  // namespace kestova
