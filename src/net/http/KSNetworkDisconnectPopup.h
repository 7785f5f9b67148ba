// The popup shown while the game has lost its connection (popup id
// "NetworkDisconnect"): it hides the web games behind it, holds every other
// popup back, and offers two buttons that both retry; it closes only once the
// network is back, by a tap or by the regained-connection notification. The
// back button cannot close it. The popup queue and then the screen stack own
// it; its widget view belongs to its display list, its controller to the
// widget registry from LoadContent to UnloadContent.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "net/http/KSNetworkDisconnectPopupWidget.h"

#include <cstdint>

namespace zobrin {

class KSNetworkDisconnectPopup : public KSPopupScreen, public KSNetworkDisconnectPopupWidgetViewDelegate {
public:
    static constexpr const char* kPopupId = "NetworkDisconnect";

    // Tweened, with its sounds.
    KSNetworkDisconnectPopup();
    ~KSNetworkDisconnectPopup() override = default;

    // Builds and registers the widget, reports "trigger", hides the web
    // games and pauses every other popup.
    void LoadContent() override;
    // Unregisters the widget, reports "close", shows the web games and
    // resumes the other popups.
    void UnloadContent() override;
    // Refreshes the widget every 60 calls.
    void Update(int64_t now) override;
    using KSPopupScreen::CreateCustomObject;
    // The popup lays out nothing itself.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    void HandleBackButton() override {}
    // Closes once; later calls while closing are ignored.
    void NotifyPopupClose() override;

    KSNetworkDisconnectPopupWidgetController* GetController() const { return m_controller; }

private:
    KSNetworkDisconnectPopupWidgetController* m_controller = nullptr;
};

}  // namespace zobrin
