/*
 * Runs the start-up screen as a series of panels: splashes first, then the loading bar, with a
 * login or reconnect panel when the loading flow asks for one. AddPanel builds the panels other
 * than the splash panel, and each is kept in its own member, where null means not on screen. The
 * splash controller reports its end to CompletedAllSplshes, which informs the sequencer and moves
 * on to the loading flow. The login widgets answer through the Notify methods, and a Facebook
 * login's outcome arrives in HandleFBLogin.
 */
#include "game/hub/KSLoadingScreen.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "framework/ui/screens/KSSplashScreenWidgetModel.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/hub/UserLoginWidgetModel.h"
#include "support/helpdesk/SupportLinkWidgetView.h"

namespace kestova {

namespace {

// The layouts of the panels' widgets, each with one numbered sprite sheet.
constexpr int kLayoutKind = 1;

template <class Model>
Model* ModelWithLayout(const std::string& layout) {
    // The new model has no owner yet; each caller hands it straight to a view's initWithModel.
    auto* model = new Model();
    model->AddLayout(layout, kLayoutKind);
    return model;
}

}  // namespace

KSLoadingScreen::~KSLoadingScreen() {
    // The panels go with the display list.
    DropSplashController();
}

void KSLoadingScreen::LoadContent() {
    zobrin::ZBRGameScreen::LoadContent();
    RevealScreen();
    LoadSplashes();
}

void KSLoadingScreen::Update(int64_t milliseconds) {
    // The controller is kept after its splashes have ended, so it is still refreshed alongside the
    // loading panel until LoadSplashes replaces it or the screen goes.
    if (m_splashController) m_splashController->RefreshUIOnUpdate(milliseconds);
    if (m_loadingPanel) m_loadingPanel->UpdateWidgets();
}

// ---- Panels ----------------------------------------------------------------------------

zobrin::KSWidgetPanel* KSLoadingScreen::AddPanel(const std::string& name, const std::string& background,
                                                 const std::function<zobrin::KSWidgetView*()>& makeMain) {
    auto* panel = new zobrin::KSWidgetPanel(name);
    addDisplayChild(panel);
    AddToInteractiveList(panel);
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    // Without a delegate, or when it makes no such widget, the panel simply has no backdrop and
    // still gets its main widget.
    if (zobrin::KSWidgetView* backdrop = delegate ? delegate->CreateWidgetView(background) : nullptr) {
        panel->AddWidget(backdrop);
        panel->AddToInteractiveList(backdrop);
    }
    // A maker may return null, as the loading bar's does without a delegate. The panel is returned
    // all the same, so the caller's member still marks it as shown.
    if (zobrin::KSWidgetView* main = makeMain()) {
        panel->AddWidget(main);
        panel->AddToInteractiveList(main);
    }
    return panel;
}

void KSLoadingScreen::RemovePanel(zobrin::KSWidgetPanel*& panel) {
    if (!panel) return;
    // Taken off the touch list first, so that no further touch is passed to a panel on its way
    // out.
    RemoveInteractiveList(panel);
    // Kept drawn until the touch that led here has ended, then destroyed.
    removeAndDestroyDisplayChild(panel);
    // The parameter is a reference, so this clears the caller's member and lets the matching Show
    // method build the panel again.
    panel = nullptr;
}

void KSLoadingScreen::ShowLoadingWidget() {
    // A second request (after the login choice) keeps the one bar on screen.
    if (m_loadingPanel) return;
    m_loadingPanel = AddPanel(kLoadingPanel, "LoadingBgWidget", [] {
        KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
        return delegate ? delegate->CreateLoadingWidget() : nullptr;
    });
}

void KSLoadingScreen::ShowSupportLink() {
    if (m_supportLinkPanel) return;
    m_supportLinkPanel = AddPanel(kSupportLinkPanel, "SupportLinkBgWidget", [] {
        auto* view = new SupportLinkWidgetView("SupportLinkWidget");
        view->initWithModel(ModelWithLayout<SupportLinkWidgetModel>("ContactSupportLink"));
        return view;
    });
}

void KSLoadingScreen::ShowLoginWidget() {
    if (m_loginPanel) return;
    m_loginPanel = AddPanel(kLoginPanel, "PlayerLoginBGWidget", [this] {
        // The screen passes itself in to receive the player's choice through the Notify methods.
        auto* view = new UserLoginWidgetView("LoginWidget", this);
        view->initWithModel(ModelWithLayout<UserLoginWidgetModel>("LoginScreen"));
        return view;
    });
    // Reached only when a panel was really made, so a repeated request is not tracked twice.
    KestovaAnalyticsManager::GetInstance()->TrackLoginScreenLoading();
}

void KSLoadingScreen::ShowFBReconnectWidget() {
    if (m_fbReconnectPanel) return;
    m_fbReconnectPanel = AddPanel(kFBReconnectPanel, "FBReconnectBgWidget", [this] {
        auto* view = new UserFBReconnectWidgetView("FBReconnectWidget", this);
        view->initWithModel(ModelWithLayout<UserFBReconnectWidgetModel>("FBReconnectScreen"));
        return view;
    });
    KestovaAnalyticsManager::GetInstance()->TrackFBReconnectScreenLoading();
}

// ---- Splashes --------------------------------------------------------------------------

void KSLoadingScreen::DropSplashController() {
    // Null when the screen goes before LoadContent has made a controller.
    if (!m_splashController) return;
    if (zobrin::KSWidgetsManager::GetController(zobrin::KSSplashWidgetController::kControllerName) ==
        m_splashController) {
        zobrin::KSWidgetsManager::RemoveController(m_splashController);
    } else {
        // A later splash sequence has taken the registry's entry over.
        delete m_splashController;
    }
    m_splashController = nullptr;
}

void KSLoadingScreen::LoadSplashes() {
    // Taken when the splash step runs again on the same screen. The old splash panel is fetched
    // and detached while its controller still exists, since the controller is the way to reach it.
    // The loading bar goes too, and comes back after the new splashes.
    if (m_splashController) {
        zobrin::KSWidgetPanel* splashPanel = m_splashController->GetSplashPanel();
        RemoveInteractiveList(splashPanel);
        removeAndDestroyDisplayChild(splashPanel);
        DropSplashController();
        RemovePanel(m_loadingPanel);
    }
    auto* model = new zobrin::KSSplashScreenWidgetModel();
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->AddCustomSplashes(model);
    // The splash panel owns the model from here on.
    m_splashController = new zobrin::KSSplashWidgetController(model, this);
    zobrin::KSWidgetPanel* splashPanel = m_splashController->GetSplashPanel();
    addDisplayChild(splashPanel);
    AddToInteractiveList(splashPanel);
    // Started last, when the member is set and the panel is on screen, so a sequence that ends at
    // once finds both in place.
    m_splashController->StartSplash();
}

void KSLoadingScreen::CompletedAllSplshes() {
    // The sequencer acts on the report in the next frame.
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingSplashes);
    ShowLoadingFlow();
}

// ---- Login -----------------------------------------------------------------------------

void KSLoadingScreen::ShowLoginFlow() {
    KSGameDataManager* gameData = KSGame::GetGameDataManager();
    // Missing game data counts as no earlier Facebook user, and the plain login panel is shown.
    if (!gameData || gameData->getLastFbUser().empty())
        ShowLoginWidget();
    else
        ShowFBReconnectWidget();
}

// The panel stays up while the login runs. HandleFBLogin removes it on success; after a failure it
// is still there for another choice.
void KSLoadingScreen::NotifyUserAcceptedLogin() {
    KSFacebookAdapter::GetInstance()->LogIntoFBWithPresetPermissions();
}

void KSLoadingScreen::NotifyUserRejectedLogin() {
    RemovePanel(m_loginPanel);
    // The bar replaces the panel before the loader hears of the refusal, so the flow goes on with
    // the bar already showing.
    ShowLoadingWidget();
    if (KSGameLoader* loader = KSGame::GetGameLoader()) loader->HandleFBLogin(false);
}

void KSLoadingScreen::NotifyFbReconnectAgree() {
    KSFacebookAdapter::GetInstance()->LogIntoFBWithPresetPermissions();
}

// Declining to reconnect does not decline the login as a whole: the loader is told nothing yet,
// and the plain login panel asks next.
void KSLoadingScreen::NotifyFbReconnectCancel() {
    KestovaAnalyticsManager::GetInstance()->TrackFBReconnectScreenExit();
    RemovePanel(m_fbReconnectPanel);
    ShowLoginWidget();
}

void KSLoadingScreen::HandleFBLogin(bool loggedIn) {
    if (!loggedIn) return;
    // Either panel may be the one on screen. RemovePanel ignores a null, but the reconnect panel
    // is tested first so that its exit is tracked only if it was shown.
    RemovePanel(m_loginPanel);
    if (m_fbReconnectPanel) {
        KestovaAnalyticsManager::GetInstance()->TrackFBReconnectScreenExit();
        RemovePanel(m_fbReconnectPanel);
    }
}

void KSLoadingScreen::LoadBackGroundSound(const std::string& name, bool loop) {
    PlayBackgroundMusic(name, loop);
}

}  // namespace kestova
