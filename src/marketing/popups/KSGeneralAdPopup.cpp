/*
 * Hosts one ad widget and decides when the popup closes. LoadContent builds the widget and passes
 * it both this popup and the action delegate; the widget reports the player's answer and then
 * calls CloseButtonClicked here. The popup type selects the analytics event on opening and whether
 * the close is delayed.
 */
#include "marketing/popups/KSGeneralAdPopup.h"

#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "marketing/ads/GADAdEvents.h"
#include "marketing/popups/KSGeneralAdWidget.h"

namespace kestova {

KSGeneralAdPopup::KSGeneralAdPopup(engine::Dictionary* popupData, KSAdActionTriggeredDelegate* actionDelegate,
                                   int popupType)
    : KSPopupScreen(true, true), m_actionDelegate(actionDelegate), m_popupType(popupType) {
    setPopupData(popupData);
}

KSGeneralAdPopup::~KSGeneralAdPopup() {
    setPopupData(nullptr);
}

void KSGeneralAdPopup::LoadContent() {
    engine::log("[KSPlatformEventManager] KSGeneralAdPopup loadcontent");
    // Allows one back press per load, so a popup loaded again accepts it again.
    m_backButtonUsed = false;
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    KSPopupScreen::LoadContent();
    // The widget gets a plain pointer to the action delegate; ownership stays with this popup's
    // unique_ptr.
    m_widget = KSGeneralAdWidget::CreateWidget(m_popupData, this, m_actionDelegate.get(), m_popupType);
    addDisplayChild(m_widget);
    AddToInteractiveList(m_widget);
    if (m_popupType == 2) TrackGeneralAdGUI("ad_unavailable", "trigger");
    if (m_popupType == 3) TrackGeneralAdGUI("max_ad_limit", "trigger");
}

void KSGeneralAdPopup::UnloadContent() {
    // Drops tweens tied to this popup, such as the delayed close, before its content goes.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    KSPopupScreen::UnloadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    engine::log("[KSPlatformEventManager] KSGeneralAdPopup UnloadContent");
}

void KSGeneralAdPopup::Update(int64_t) {
    if (m_widget) m_widget->UpdateWidgets();
}

void KSGeneralAdPopup::HandleBackButton() {
    engine::log("[KSPlatformEventManager] KSGeneralAdPopup HandleBackButton");
    if (m_backButtonUsed || !m_widget) return;
    m_backButtonUsed = true;
    m_widget->HandleBackButton();
}

void KSGeneralAdPopup::CloseButtonClicked() {
    if (m_popupType == 1) {
        // The 0 to 1 tween serves only as a timer: after 30 frames it calls CloseAfterDelay.
        zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, kRewardCloseFrames, this,
                                  engine::callfunc_selector(&KSGeneralAdPopup::CloseAfterDelay), nullptr, 0);
    } else {
        ClosePopUp();
    }
    // Posted at once for every type, so for type 1 observers hear it while the popup is still
    // open.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        ZBRRewardVideoAdsEvents::HandleBiHourlyWatchAdButton());
}

void KSGeneralAdPopup::CloseAfterDelay() {
    ClosePopUp();
}

}  // namespace kestova
