/*
 * The popup wraps the settings widget: loading builds its model, view and controller, each update
 * refreshes the controller, and unloading takes the widget apart again. The view's reports come
 * back through the KSSettingsWidgetViewDelegate methods, which pass them on to the popup's own
 * delegate. Closing, rating and liking also end the popup, while support, restore and the switches
 * leave it open. The web game's views are hidden for the time between load and unload.
 */
#include "support/settings/KSSettingsPopup.h"

#include "casino/KSCasinoManager.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"

namespace kestova {

void KSSettingsPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    auto* model = new KSSettingsWidgetModel();
    model->AddLayout(kLayoutName, 1);
    m_view = new KSSettingsWidgetView(kWidgetId, m_termsAddress, m_privacyAddress, m_flag);
    m_view->SetOrigin(0, 0);
    // The model goes in before the controller exists, so until the next line has run the view
    // cannot reach this popup as its delegate.
    m_view->initWithModel(model);
    m_controller = new KSSettingsWidgetController(model, m_view, kControllerName, this);
    // Created here if need be: a registry that does not exist would not delete the controller later.
    zobrin::KSWidgetsManager::GetInstance();
    zobrin::KSWidgetsManager::AddController(m_controller, kControllerName);
    addDisplayChild(m_view);
    AddToInteractiveList(m_view);
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    KSPlatformEventManager::GetInstance()->TriggerEvent(KSPlatformEvents::EventType::POPUP_OPEN,
                                                        KSPlatformEvents::PopupName::SETTINGS, false, false);
}

void KSSettingsPopup::UnloadContent() {
    KSPlatformEventManager::GetInstance()->TriggerEvent(KSPlatformEvents::EventType::POPUP_CLOSE,
                                                        KSPlatformEvents::PopupName::SETTINGS, false, false);
    KSPopupScreen::UnloadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    // The controller goes through the manager because the manager owns it. With the pointer
    // cleared, a later Update skips the refresh and a second unload does not remove it twice.
    if (m_controller) {
        zobrin::KSWidgetsManager::RemoveController(m_controller);
        m_controller = nullptr;
    }
    m_view = nullptr;
}

void KSSettingsPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    if (m_controller) m_controller->RefreshUI();
}

void KSSettingsPopup::NotifySettingsClose() {
    if (m_delegate) m_delegate->CloseButtonClicked();
    ClosePopUp();
}

void KSSettingsPopup::OpenPlayerSupport() {
    if (m_delegate) m_delegate->ShowPlayerSupport();
}

void KSSettingsPopup::RestorePurchase() {
    if (m_delegate) m_delegate->RestorePurchase();
}

void KSSettingsPopup::RateUsTapped() {
    ClosePopUp();
}

void KSSettingsPopup::LikeUsTapped() {
    if (m_delegate) m_delegate->LikeUsTapped();
    ClosePopUp();
}

void KSSettingsPopup::VolumeUpdated(bool musicOn, bool effectsOn) {
    if (m_delegate) m_delegate->VolumeUpdated(musicOn, effectsOn);
}

void KSSettingsPopup::FeatureUpdated(const std::string& featureName, bool on) {
    KSGame* hub = KSGame::GetInstance();
    // Other feature names match neither test and reach the delegate alone.
    if (featureName == "StatusVoiceCallout") hub->setStatusVoiceCallout(on);
    if (featureName == "StatusDaub") hub->setStatusDaub(on);
    if (m_delegate) m_delegate->FeatureStateChanged(featureName, on);
}

}  // namespace kestova
