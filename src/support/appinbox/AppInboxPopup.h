// The app inbox: a popup hosting the inbox widget, which pages through the
// marketing service's inbox messages. The messages are read once per opening,
// on the first frame after the popup has tweened in. While it is open the web
// game's views are hidden; opening and closing are reported to the platform
// event manager as the popup "AppInbox". A tap on a message or its link marks
// it read and closes the popup at once, without tweening out. The popup queue
// and then the screen stack own the popup; the popup owns its widget view
// through its display list, the widget registry the controller.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "marketing/KSPlatformEvents.h"
#include "support/appinbox/AppInboxWidgetView.h"

#include <cstdint>

namespace kestova {

class AppInboxPopup : public zobrin::KSPopupScreen, public AppInboxWidgetViewDelegate {
public:
    static constexpr const char* kWidgetId = "AppInboxWidget";
    static constexpr const char* kLayoutName = "AppInboxPopup";
    static constexpr const char* kFontConfigName = "AppInboxFontConfig";
    static constexpr const char* kFontConfigFile = "AppInboxFontConfig.json";
    static constexpr const char* kControllerName = "AppInboxController";
    static constexpr const char* kEventName = KSPlatformEvents::PopupName::APP_INBOX;
    static constexpr const char* kHideWebViewNotification = "HIDE_FENNIC_VIEW_NOTIFICATION";
    static constexpr const char* kShowWebViewNotification = "SHOW_FENNIC_VIEW_NOTIFICATION";

    AppInboxPopup() : KSPopupScreen(true, true) {}
    ~AppInboxPopup() override = default;

    void LoadContent() override;
    void UnloadContent() override;
    // Reads the messages once the tween-in is over, then refreshes the widget.
    void Update(int64_t now) override;
    // The end of the tween-in.
    void ScreenRevealed() override;
    using KSPopupScreen::CreateCustomObject;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

    // Refreshes the HUD and leaves at once.
    void NotifyAppInboxClose() override;
    // No tween-out once the widget has asked to close; the base's otherwise.
    void StartTweenOut() override;

    AppInboxWidgetController* GetController() const { return m_controller; }
    AppInboxWidgetView* GetView() const { return m_view; }
    bool GetMessagesLoaded() const { return m_messagesLoaded; }

private:
    AppInboxWidgetController* m_controller = nullptr;
    bool m_messagesLoaded = false;
    bool m_leaveAtOnce = false;
    // The tween-in overshoots: its scale passes 1 well before it ends.
    bool m_tweenInEnded = false;
    // Owned by the display list once added.
    AppInboxWidgetView* m_view = nullptr;
};

}  // namespace kestova
