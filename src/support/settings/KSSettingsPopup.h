// The game's settings screen: a popup holding the settings widget (the
// switch tiles and the buttons), which passes the player's choices on to the
// popup's delegate (none in the casino framework). While it is open the
// running web game's views are hidden; opening and closing are reported to
// the platform event manager. The popup queue and the screen stack own it;
// it owns its widget view through its display list, the widgets manager its
// controller; the delegate is not owned.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "support/settings/KSSettingsWidgetView.h"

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

class KSSettingsPopup : public zobrin::KSPopupScreen, public KSSettingsWidgetViewDelegate {
public:
    static constexpr const char* kLayoutName = "KSSettingsPopup";
    static constexpr const char* kControllerName = "SettingsController";
    static constexpr const char* kWidgetId = "SettingsWidgetView";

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

    // Builds the settings widget and hides the web game's views.
    void LoadContent() override;
    void UnloadContent() override;
    // The screen's update, then the widget's refresh.
    void Update(int64_t now) override;
    using KSPopupScreen::CreateCustomObject;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
    KSSettingsWidgetController* GetWidgetController() const { return m_controller; }
    KSSettingsWidgetView* GetWidgetView() const { return m_view; }

    // The back button closes as the close button does (once: not while exiting).
    void HandleBackButton() override {
        if (!getExitingPopUp()) NotifySettingsClose();
    }

    // What the settings widget reports. Every delegate call is skipped when
    // the popup has none.
    // The delegate hears of the close, then the popup closes.
    void NotifySettingsClose() override;
    void OpenPlayerSupport() override;
    void RestorePurchase() override;
    // The widget has done the rating itself: the popup only closes.
    void RateUsTapped() override;
    // The delegate opens the page, then the popup closes.
    void LikeUsTapped() override;
    void VolumeUpdated(bool musicOn, bool effectsOn) override;
    // "StatusVoiceCallout" and "StatusDaub" also set the hub's switch of that
    // name before the delegate hears of it.
    void FeatureUpdated(const std::string& featureName, bool on) override;

private:
    KSSettingsPopupDelegate* m_delegate;
    std::string m_termsAddress;
    std::string m_privacyAddress;
    bool m_flag;
    KSSettingsWidgetController* m_controller = nullptr;
    // Owned by the display list once added.
    KSSettingsWidgetView* m_view = nullptr;
};

}  // namespace kestova
