/*
 * Builds the inbox widget when the popup loads and lets go of its controller when it unloads.
 * Between the two, Update waits for the end of the tween-in before it has the view read the
 * messages, then refreshes the controller on each call. A close asked for by the widget comes back
 * through NotifyAppInboxClose, which sets the flag that makes StartTweenOut exit at once.
 */
#include "support/appinbox/AppInboxPopup.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"

namespace kestova {

void AppInboxPopup::LoadContent() {
    KSPlatformEventManager::GetInstance()->TriggerEvent(KSPlatformEvents::EventType::POPUP_OPEN, kEventName,
                                                        false, false);
    KSPopupScreen::LoadContent();
    m_view = new AppInboxWidgetView(kWidgetId);
    m_view->SetOrigin(0, 0);
    auto* model = new AppInboxWidgetModel();
    model->AddLayout(kLayoutName, 1);
    // The model names the font configuration only if the bundle holds the file, and does so before
    // initWithModel passes the model to the view.
    if (zobrin::ZBRFileSaverAdapter::FileExistAtPath(
            zobrin::ZBRFileSaverAdapter::GetFilePathInBundle(kFontConfigName, "json")))
        model->fontConfigFile = kFontConfigFile;
    m_view->initWithModel(model);
    // The popup hands itself over as the delegate; this is how a tap in the view reaches
    // NotifyAppInboxClose.
    m_controller = new AppInboxWidgetController(model, m_view, kControllerName, this);
    zobrin::KSWidgetsManager::AddController(m_controller, kControllerName);
    addDisplayChild(m_view);
    AddToInteractiveList(m_view);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kHideWebViewNotification,
                                                                                false);
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    KSGame* hub = KSGame::GetInstance();
    hub->setFbSyncMachineName("");
    hub->setFbSyncPopupName("newsfeed");
}

void AppInboxPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    // A popup that doesn't tween has no tween-in to wait for, so it passes without ScreenRevealed.
    const bool tweenedIn = m_tweenInEnded || !getApplyTween();
    if (!m_messagesLoaded && tweenedIn && !IsPopUpTweening() && m_view) {
        m_messagesLoaded = true;
        m_view->OnReadyToLoadMsgs();
    }
    if (m_controller) m_controller->RefreshUIOnUpdate(now);
}

void AppInboxPopup::ScreenRevealed() {
    KSPopupScreen::ScreenRevealed();
    m_tweenInEnded = true;
}

void AppInboxPopup::NotifyAppInboxClose() {
    // The cast gives null for a missing HUD or one of another type, and the refresh is then
    // skipped.
    if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(false);
    // The tween flag is the constructor's; leaving at once takes the place of the tween-out.
    m_leaveAtOnce = true;
    // The flag has to be set before this call, so that StartTweenOut already finds it.
    ClosePopUp();
}

void AppInboxPopup::StartTweenOut() {
    if (m_leaveAtOnce) {
        ExitScreen();
        return;
    }
    KSPopupScreen::StartTweenOut();
}

void AppInboxPopup::UnloadContent() {
    KSPlatformEventManager::GetInstance()->TriggerEvent(KSPlatformEvents::EventType::POPUP_CLOSE, kEventName,
                                                        false, false);
    KSPopupScreen::UnloadContent();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kShowWebViewNotification,
                                                                                false);
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    // Off the view first: the view stays in the display list after its controller goes.
    if (m_view) zobrin::KSWidgetsManager::ReleaseControllerOf(m_view);
    // Cleared so that a later Update skips the refresh instead of using the released controller.
    m_controller = nullptr;
}

}  // namespace kestova
