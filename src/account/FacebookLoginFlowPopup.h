// The popup that covers the running game while the loading after a Facebook
// login without reload runs; it is that loading's loader screen. So far it
// shows nothing of its own and closes itself once the loading has ended; the
// login-flow widget (title, meter, spinner, profile picture) arrives with the
// login subsystem. The popup queue and the screen stack own it; the loading
// flow keeps a reference while it is its loader screen.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "game/hub/KSGameLoaderScreen.h"

namespace kestova {

class FacebookLoginFlowPopup : public zobrin::KSPopupScreen, public KSGameLoaderScreen {
public:
    // The flag: tween in and out.
    explicit FacebookLoginFlowPopup(bool tween);

    // Closes the popup once the hub reports the loading completed and the
    // loader's progress is full.
    void Update(int64_t now) override;

    void InitFlowLoader() override {}
    void InitFlowCompleted() override {}
    void ShowLoginFlow() override {}
    void ShowLoadingFlow() override {}
    void LoadSplashes() override {}
    void ShowSupportLink() override {}
    void HandleFBLogin(bool loggedIn) override { (void)loggedIn; }

private:
    bool m_closing = false;
};

}  // namespace kestova
