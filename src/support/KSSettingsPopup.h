// The settings popup at its least: it keeps its delegate (none in the
// casino framework), the terms and privacy addresses and the restore flag,
// and passes the player's choices on to the delegate; its widget with the
// switches and buttons arrives with the settings. The popup queue and the
// screen stack own it; the delegate is not owned.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace kestova {

// What the settings popup tells its creator.
class KSSettingsPopupDelegate {
public:
    virtual void ShowPlayerSupport() = 0;
    virtual void RestorePurchase() = 0;
    virtual void LikeUsTapped() = 0;
    virtual void RateUsTapped() = 0;
    virtual void VolumeUpdated(bool musicOn, bool effectsOn) = 0;
    virtual void FeatureStateChanged(const std::string& featureName, bool on) = 0;
    virtual void CloseButtonClicked() = 0;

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

    // The back button closes as the close button does (once: not while exiting).
    void HandleBackButton() override {
        if (!getExitingPopUp()) NotifySettingsClose();
    }

    // What the settings widget reports. Every delegate call is skipped when
    // the popup has none.
    // The delegate hears of the close, then the popup closes.
    virtual void NotifySettingsClose();
    virtual void OpenPlayerSupport();
    virtual void RestorePurchase();
    // The widget has done the rating itself: the popup only closes.
    virtual void RateUsTapped();
    // The delegate opens the page, then the popup closes.
    virtual void LikeUsTapped();
    virtual void VolumeUpdated(bool musicOn, bool effectsOn);
    // "StatusVoiceCallout" and "StatusDaub" also set the hub's switch of that
    // name before the delegate hears of it.
    virtual void FeatureUpdated(const std::string& featureName, bool on);

private:
    KSSettingsPopupDelegate* m_delegate;
    std::string m_termsAddress;
    std::string m_privacyAddress;
    bool m_flag;
};

}  // namespace kestova
