// The screen shown while a start-up loading runs; the hub creates a new one
// for every loading and hands it to the loading flow as its loader screen.
// It plays the product's splashes, then shows the loading panel (background
// and progress widget); on the flow's request it adds the contact-support
// link, and it offers the login choice or the Facebook reconnect panel. Each
// panel is a widget panel in the screen's display list, which owns it; the
// screen owns the splash controller (taking it back from the widget registry).
#pragma once

#include "account/UserFBReconnectWidgetView.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "framework/ui/screens/KSSplashWidgetController.h"
#include "game/hub/KSGameLoaderScreen.h"
#include "game/hub/UserLoginWidgetView.h"

#include <functional>
#include <string>

namespace zobrin {
class KSWidgetPanel;
class KSWidgetView;
}  // namespace zobrin

namespace kestova {

class KSLoadingScreen : public zobrin::KSInteractiveScreen,
                        public zobrin::LoadingSplashWidgetViewDelegate,
                        public UserLoginViewDelegate,
                        public KSGameLoaderScreen,
                        public UserFBReConnectViewDelegate {
public:
    static constexpr const char* kLoginPanel = "LoginPanel";
    static constexpr const char* kLoadingPanel = "LoadingPanel";
    static constexpr const char* kFBReconnectPanel = "FBReconnectPanel";
    static constexpr const char* kSupportLinkPanel = "SupportLinkPanel";

    // Nothing is built until the screen stack loads the screen.
    KSLoadingScreen() = default;
    ~KSLoadingScreen() override;

    // Reveals the screen, then starts the splashes.
    void LoadContent() override;
    // The splash controller's refresh count, then the loading panel's widgets.
    void Update(int64_t milliseconds) override;

    // A second call starts the splashes again and takes a loading panel away.
    void LoadSplashes() override;
    // Reports the splashes' step completed, then shows the loading panel.
    void CompletedAllSplshes() override;
    void InitFlowLoader() override {}
    void InitFlowCompleted() override {}
    // The login choice when the initial configuration names no last Facebook
    // user, else the Facebook reconnect panel.
    void ShowLoginFlow() override;
    void ShowLoadingFlow() override { ShowLoadingWidget(); }
    void ShowSupportLink() override;
    void NotifyUserAcceptedLogin() override;
    // Play as guest: the login panel gives way to the loading panel and the
    // loader hears that no Facebook login happened.
    void NotifyUserRejectedLogin() override;
    void NotifyFbReconnectAgree() override;
    // The reconnect panel gives way to the login choice.
    void NotifyFbReconnectCancel() override;
    // After a Facebook login the login and reconnect panels go.
    void HandleFBLogin(bool loggedIn) override;
    void LoadBackGroundSound(const std::string& name, bool loop) override;

    // Each adds its panel unless that panel is already shown.
    void ShowLoadingWidget();
    void ShowLoginWidget();
    void ShowFBReconnectWidget();

    zobrin::KSSplashWidgetController* GetSplashController() const { return m_splashController; }
    zobrin::KSWidgetPanel* GetLoginPanel() const { return m_loginPanel; }
    zobrin::KSWidgetPanel* GetLoadingPanel() const { return m_loadingPanel; }
    zobrin::KSWidgetPanel* GetFBReconnectPanel() const { return m_fbReconnectPanel; }
    zobrin::KSWidgetPanel* GetSupportLinkPanel() const { return m_supportLinkPanel; }

private:
    // A new panel in the display and touch lists with the delegate's
    // background view (when it builds one) and the main view below it.
    zobrin::KSWidgetPanel* AddPanel(const std::string& name, const std::string& background,
                                    const std::function<zobrin::KSWidgetView*()>& makeMain);
    // Off the touch list and destroyed; the field is cleared.
    void RemovePanel(zobrin::KSWidgetPanel*& panel);
    // Out of the widget registry (when still registered there) and deleted.
    void DropSplashController();

    zobrin::KSSplashWidgetController* m_splashController = nullptr;
    zobrin::KSWidgetPanel* m_loginPanel = nullptr;
    zobrin::KSWidgetPanel* m_loadingPanel = nullptr;
    zobrin::KSWidgetPanel* m_fbReconnectPanel = nullptr;
    zobrin::KSWidgetPanel* m_supportLinkPanel = nullptr;
};

}  // namespace kestova
