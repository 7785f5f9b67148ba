// The widget of the network-lost popup: its model (the message), its view
// (Try Again and Close buttons, the message label, the retry spinner and its
// countdown) and its controller (the registry entry, pointing back at the
// popup through the view delegate). The view belongs to the popup's display
// list and owns the model; the widget registry owns the controller; the
// delegate (the popup) is not owned. Main thread only.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSNetworkDisconnectPopupWidgetViewDelegate {
public:
    virtual ~KSNetworkDisconnectPopupWidgetViewDelegate() = default;
    // The network is back: the popup closes.
    virtual void NotifyPopupClose() = 0;
};

class KSNetworkDisconnectPopupWidgetModel : public KSWidgetModel {
public:
    static constexpr const char* kMessageSheet = "platformMessageTexts";
    static constexpr const char* kMessageKey = "NetworkDisconnectText";
    static constexpr const char* kDefaultText =
        "Oops! Your connection to the internet \nwas temporarily lost.";

    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // The sheet's "NetworkDisconnectText" body with each backslash-n turned
    // into a line break, or the built-in two-line text without that row.
    std::string GetNetworkDisconnectText();
};

class KSNetworkDisconnectPopupWidgetView : public KSWidgetView {
public:
    static constexpr const char* kViewName = "KSNetworkDisconnectView";
    static constexpr const char* kLayoutName = "KSNetworkDisconnectPopup";
    static constexpr const char* kFontConfig = "NetworkDisconnectFontConfig.json";
    static constexpr const char* kSpinnerTag = "KSNetworkDisconnectRetry";
    // View refreshes a failed retry's spinner stays up for, counted down to below 1.
    static constexpr int32_t kRetryCountdown = 3;

    // Loads the font configuration.
    explicit KSNetworkDisconnectPopupWidgetView(const std::string& widgetId);
    ~KSNetworkDisconnectPopupWidgetView() override;

    // "TryAgain" and "CloseBtn" buttons (display and touch lists) and the
    // "ConnectionLostText" label; every other entry is the framework's.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    void OnInitcompleted() override {}
    // Observes the regained connection until OnViewUnload.
    void OnViewLoad() override;
    void OnViewUnload() override;
    // Counts a failed retry's spinner down and hides it.
    void OnViewUpdate() override;

    // Both buttons retry.
    void TryAgainBtnAction(engine::Object* sender);
    void CloseButtonPressed(engine::Object* sender);
    // Observer of "KSNetworkEventsNetworkConnectionGain".
    void OnNetworkConnectionGain(engine::Object* unused);
    // Tells the hub, then closes the popup when connected, else shows the spinner.
    void HandleRetry();

    // The popup's analytics event ("connection_lost") for an action.
    static void TrackConnectionLost(const std::string& action);

    bool IsRetrying() const { return m_retrying; }
    int32_t GetRetryCountdown() const { return m_retryCountdown; }

private:
    bool m_retrying = false;
    int32_t m_retryCountdown = kRetryCountdown;
    bool m_observing = false;
};

class KSNetworkDisconnectPopupWidgetController : public KSWidgetController {
public:
    static constexpr const char* kControllerName = "KSNetworkDisconnectController";

    KSNetworkDisconnectPopupWidgetController(KSNetworkDisconnectPopupWidgetModel* model,
                                             KSNetworkDisconnectPopupWidgetView* view,
                                             const std::string& name,
                                             KSNetworkDisconnectPopupWidgetViewDelegate* delegate);

    // The view's OnViewLoad, and its OnViewUnload.
    void OnControllerAdded() override;
    void OnControllerRemoved() override;
    KSNetworkDisconnectPopupWidgetViewDelegate* GetDelegate() const { return m_delegate; }

private:
    KSNetworkDisconnectPopupWidgetViewDelegate* m_delegate;
};

}  // namespace zobrin
