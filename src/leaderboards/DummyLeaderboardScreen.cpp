/*
 * Covers the game with a layout of inert buttons until told to leave. Loading hides the casino's
 * HTML views and starts listening for the close notification; unloading shows the views again. The
 * observer is removed by whichever comes first, ClosePopUp or UnloadContent, and m_observing keeps
 * the other from removing it a second time.
 */
#include "leaderboards/DummyLeaderboardScreen.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"

namespace kestova {

void DummyLeaderboardScreen::LoadContent() {
    KSPopupScreen::LoadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    LoadLayout(kLayoutName, 2);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&DummyLeaderboardScreen::ClosePopUp), kCloseNotification, nullptr);
    // Set only after the observer is added, so an unload without a finished load removes nothing.
    m_observing = true;
}

void DummyLeaderboardScreen::UnloadContent() {
    KSPopupScreen::UnloadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    if (m_observing)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kCloseNotification);
    m_observing = false;
}

void DummyLeaderboardScreen::ClosePopUp(engine::Object*) {
    // Once: a second post finds no observer.
    if (m_observing)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kCloseNotification);
    m_observing = false;
    ExitScreen();
}

zobrin::ZBRDrawable* DummyLeaderboardScreen::CreateCustomObject(engine::String* frameName,
                                                                const zobrin::layoutData& entry,
                                                                bool animated) {
    // Entries of other types give null here and add no child to the screen.
    if (entry.type != "Button") return nullptr;
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    addDisplayChild(button);
    return button;
}

}  // namespace kestova
