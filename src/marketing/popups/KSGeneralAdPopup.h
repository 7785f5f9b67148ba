// The one popup through which the platform events talk to the player about
// rewarded ads: type 0 offers an ad with its reward and countdown, 1 shows
// the reward after the ad, 2 says no ad is available, 3 that the ad limit is
// reached. It builds one KSGeneralAdWidget and hides the web game's views
// while open. The popup queue and then the screen stack own the popup; the
// popup owns its action delegate (deleted with it) and retains its data; its
// display list owns the widget.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/KSPopupScreen.h"
#include "marketing/popups/KSAdActionTriggeredDelegate.h"
#include "marketing/popups/KSGeneralAdWidgetDelegate.h"

#include <cstdint>
#include <memory>

namespace kestova {

class KSGeneralAdWidget;

class KSGeneralAdPopup : public zobrin::KSPopupScreen, public KSGeneralAdWidgetDelegate {
public:
    // The reward popup waits this many frames before it closes.
    static constexpr int kRewardCloseFrames = 30;

    // Takes the action delegate (may be null).
    KSGeneralAdPopup(engine::Dictionary* popupData, KSAdActionTriggeredDelegate* actionDelegate,
                     int popupType);
    ~KSGeneralAdPopup() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t now) override;
    void HandleBackButton() override;
    using KSPopupScreen::CreateCustomObject;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
    virtual engine::Dictionary* getPopupData() const { return m_popupData; }
    virtual void setPopupData(engine::Dictionary* data) { engine::assignRetained(m_popupData, data); }
    void CloseButtonClicked() override;

    int GetPopupType() const { return m_popupType; }
    KSGeneralAdWidget* GetWidget() const { return m_widget; }
    KSAdActionTriggeredDelegate* GetActionDelegate() const { return m_actionDelegate.get(); }

private:
    void CloseAfterDelay();

    engine::Dictionary* m_popupData = nullptr;
    KSGeneralAdWidget* m_widget = nullptr;
    std::unique_ptr<KSAdActionTriggeredDelegate> m_actionDelegate;
    int m_popupType;
    bool m_backButtonUsed = false;
};

}  // namespace kestova
