// The settings popup at its least: it keeps its delegate (none in the
// casino framework), the terms and privacy addresses and the flag it was
// given, until its switches arrive with the settings. The popup queue and
// the screen stack own it; the delegate is not owned.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace kestova {

// What the settings popup tells its creator; nothing yet.
class KSSettingsPopupDelegate {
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

private:
    KSSettingsPopupDelegate* m_delegate;
    std::string m_termsAddress;
    std::string m_privacyAddress;
    bool m_flag;
};

}  // namespace kestova
