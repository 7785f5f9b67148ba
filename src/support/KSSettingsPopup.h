// The settings popup at its least: it keeps its delegate (none in the
// casino framework), the terms and privacy addresses and the flag it was
// given, and passes the player's choices on to the delegate; its layout and
// switches arrive with the settings. The popup queue and the screen stack own
// it; the delegate is not owned.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace kestova {

// What the settings popup tells its creator. Each operation does nothing
// unless the creator takes it up.
class KSSettingsPopupDelegate {
public:
    virtual void ShowPlayerSupport() {}
    virtual void RestorePurchase() {}
    virtual void LikeUsTapped() {}
    virtual void RateUsTapped() {}
    virtual void VolumeUpdated(bool /*music*/, bool /*effects*/) {}
    virtual void FeatureStateChanged(const std::string& /*name*/, bool /*on*/) {}
    virtual void CloseButtonClicked() {}

protected:
    ~KSSettingsPopupDelegate() = default;
};

class KSSettingsPopup : public zobrin::KSPopupScreen {
public:
    KSSettingsPopup(KSSettingsPopupDelegate* delegate, const std::string& termsAddress,
                    const std::string& privacyAddress, bool flag)
        : KSPopupScreen(true, true),
          m_delegate(delegate),
          m_termsAddress(termsAddress),
          m_privacyAddress(privacyAddress),
          m_flag(flag) {}

    KSSettingsPopupDelegate* GetDelegate() const { return m_delegate; }
    const std::string& GetTermsAddress() const { return m_termsAddress; }
    const std::string& GetPrivacyAddress() const { return m_privacyAddress; }
    bool GetFlag() const { return m_flag; }

    // The player's choices, each handed to the delegate (without one, nothing happens).
    void SupportTapped();
    void RestorePurchaseTapped();
    void LikeUsButtonTapped();
    void RateUsButtonTapped();
    void VolumeSwitched(bool music, bool effects);
    void FeatureSwitched(const std::string& name, bool on);
    // Tells the delegate, then closes.
    void CloseTapped();

private:
    KSSettingsPopupDelegate* m_delegate;
    std::string m_termsAddress;
    std::string m_privacyAddress;
    bool m_flag;
};

}  // namespace kestova
