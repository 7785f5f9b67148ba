#include "support/KSSettingsPopup.h"

namespace kestova {

void KSSettingsPopup::SupportTapped() {
    if (m_delegate) m_delegate->ShowPlayerSupport();
}

void KSSettingsPopup::RestorePurchaseTapped() {
    if (m_delegate) m_delegate->RestorePurchase();
}

void KSSettingsPopup::LikeUsButtonTapped() {
    if (m_delegate) m_delegate->LikeUsTapped();
}

void KSSettingsPopup::RateUsButtonTapped() {
    if (m_delegate) m_delegate->RateUsTapped();
}

void KSSettingsPopup::VolumeSwitched(bool music, bool effects) {
    if (m_delegate) m_delegate->VolumeUpdated(music, effects);
}

void KSSettingsPopup::FeatureSwitched(const std::string& name, bool on) {
    if (m_delegate) m_delegate->FeatureStateChanged(name, on);
}

void KSSettingsPopup::CloseTapped() {
    if (m_delegate) m_delegate->CloseButtonClicked();
    ClosePopUp();
}

}  // namespace kestova
