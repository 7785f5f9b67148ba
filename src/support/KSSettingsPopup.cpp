/*
 * Hands the widget's reports to the delegate, if there is one. A close, a like or a rating also
 * closes the popup, while support, restore, volume and feature changes leave it open.
 */
#include "support/KSSettingsPopup.h"

#include "game/hub/KSGame.h"

namespace kestova {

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
    // The hub's switches are set even without a delegate; any other feature name goes to the
    // delegate alone.
    if (featureName == "StatusVoiceCallout") hub->setStatusVoiceCallout(on);
    if (featureName == "StatusDaub") hub->setStatusDaub(on);
    if (m_delegate) m_delegate->FeatureStateChanged(featureName, on);
}

}  // namespace kestova
