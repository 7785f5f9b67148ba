// The popup that covers the running game while the loading after a login
// without reload runs; it is that loading's loader screen and ignores what
// the loading asks of a loader screen. It hosts the login-flow widget that the
// game delegate builds (the view is its display child; the controller is in
// the widget registry while the popup is loaded), closes once the widget
// reports the flow complete, and when it unloads shows the web views again
// and posts "FB_SYNC_WITHOUT_RELOAD_COMPLETE". The popup queue and the screen
// stack own it; the loading flow keeps a reference while it is its loader
// screen.
#pragma once

#include "account/FacebookLoginFlowWidgetView.h"
#include "framework/ui/KSPopupScreen.h"
#include "game/hub/KSGameLoaderScreen.h"

namespace kestova {

class FacebookLoginFlowPopup : public zobrin::KSPopupScreen,
                               public FacebookLoginFlowWidgetViewDelegate,
                               public KSGameLoaderScreen {
public:
    static constexpr const char* kCompleteNotification = "FB_SYNC_WITHOUT_RELOAD_COMPLETE";

    // The flag: tween in and out. Nothing is built until LoadContent.
    explicit FacebookLoginFlowPopup(bool tween);
    ~FacebookLoginFlowPopup() override;

    // Hides the web views and puts up the delegate's login-flow widget.
    void LoadContent() override;
    void UnloadContent() override;
    // One update of the widget.
    void Update(int64_t now) override;
    void FBLoadingFlowComplete() override;

    void InitFlowLoader() override {}
    void InitFlowCompleted() override {}
    void ShowLoginFlow() override {}
    void ShowLoadingFlow() override {}
    void LoadSplashes() override {}
    void ShowSupportLink() override {}
    void HandleFBLogin(bool loggedIn) override { (void)loggedIn; }

    // Null until loaded, or when the delegate builds no widget.
    zobrin::KSWidgetView* GetWidgetView() const { return m_view; }

private:
    void RemoveController();

    zobrin::KSWidgetView* m_view = nullptr;
    FacebookLoginFlowController* m_controller = nullptr;
};

}  // namespace kestova
