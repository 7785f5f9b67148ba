// The loading screen, launched through the engine's entry points and drawn
// frame by frame: the splashes first, then the loading panel with its
// background and progress bar (the splashes' step reported on the way), the
// bar ending the loading once nearly full and completed and the first lobby
// replacing the screen; the support link; the login choice or the Facebook
// reconnect panel by the last Facebook user, the guest tap that hands over to
// the loading panel, the reconnect's cancel and the Facebook login outcome.
#include "game/hub/KSLoadingScreen.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "engine/NativeEntry.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/screens/KSSplashScreenWidgetView.h"
#include "framework/ui/screens/KSSplashWidgetController.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "framework/ui/widgets/LoadingProgressionWidgetView.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/hub/UserLoginWidgetView.h"
#include "java/JavaSideControl.h"
#include "support/AnalyticsTestKit.h"
#include "support/LoadingScreenTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/helpdesk/SupportLinkWidgetView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;
using kestova::KSLoadingScreen;
using zobrin::KSWidgetPanel;
using zobrin::LoadingProgressionWidgetView;

const char kFacebookClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class KSLoadingScreenTest : public zbrtest::LoadingScreenTest {
protected:
    // Launched through the engine; the loading screen is on top.
    KSLoadingScreen* Launch() {
        LaunchThroughEngine();
        KSLoadingScreen* screen = TopLoadingScreen();
        EXPECT_NE(screen, nullptr);
        // The game-data manager outlives the hub's reset.
        KSGame::GetGameDataManager()->setLastFbUser("");
        // The login choice's picture is already downloaded: no download thread starts.
        ProfilePictureDownloaded();
        return screen;
    }
    static LoadingProgressionWidgetView* Bar(KSLoadingScreen* screen) {
        KSWidgetPanel* panel = screen->GetLoadingPanel();
        return panel ? dynamic_cast<LoadingProgressionWidgetView*>(panel->GetWidget("LoadingProgressWidget"))
                     : nullptr;
    }
    // A tap at layout points, sent as the platform does (window points, y down).
    static void Tap(float x, float y) {
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        const float hd = utils->getIsHDDisplay() ? 2.0f : 1.0f;
        const float scale = utils->getResolutionHandler();
        const float viewX = x * hd * scale + static_cast<float>(utils->getscreenWidthOffset());
        const float viewY =
            static_cast<float>(utils->screenHeight - utils->getscreenHeightOffset()) - y * hd * scale;
        engine::native::touchesBegin(1, viewX, viewY);
        engine::native::touchesEnd(1, viewX, viewY);
    }
    static zobrin::KSButton* Button(zobrin::KSWidgetView* widget, const std::string& name) {
        for (zobrin::ZBRDrawable* child : widget->getChildren())
            if (auto* button = dynamic_cast<zobrin::KSButton*>(child))
                if (button->getName() == name) return button;
        return nullptr;
    }
    // The Java side answers the login request (and records it).
    static void JavaTakesLogins() {
        jni::hosttest::registerStaticMethod(kFacebookClass, "DoFBLoginWithPermissions", "()V",
                                            [](const auto&) { return jni::Value(); });
        jni::hosttest::clearRecordedCalls();
    }
    static void TapButton(zobrin::KSWidgetView* widget, const std::string& name) {
        zobrin::KSButton* button = Button(widget, name);
        ASSERT_NE(button, nullptr) << name;
        Tap(button->GetCenterX(), button->GetCenterY());
    }
};

TEST_F(KSLoadingScreenTest, WithoutSplashesTheLoadingPanelFollowsAtOnceAndTheBarEndsTheLoading) {
    zbrtest::NotificationCatcher reports(kestova::KSSequenceController::kProcessCompletedNotification);
    KSLoadingScreen* screen = Launch();
    ASSERT_NE(screen, nullptr);
    delegate->screens.insert("main_lobby");
    EXPECT_TRUE(screen->getRevealed());
    ASSERT_NE(screen->GetSplashController(), nullptr);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(zobrin::KSSplashWidgetController::kControllerName),
              screen->GetSplashController());
    EXPECT_EQ(screen->GetSplashController()->GetDelegate(), screen);

    // The empty splash queue ends at once: the step report, then the panel.
    KSWidgetPanel* panel = screen->GetLoadingPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetWidgetId(), "LoadingPanel");
    EXPECT_TRUE(Contains(delegate->viewsAsked, "LoadingBgWidget"));
    LoadingProgressionWidgetView* bar = Bar(screen);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->GetBar(), nullptr) << "the bar's layout is loaded with the panel";
    EXPECT_EQ(screen->GetLoginPanel(), nullptr);
    EXPECT_EQ(screen->GetSupportLinkPanel(), nullptr);
    Render();
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.TextAt(0), kestova::KSGameLoader::LoadingSplashes);

    // The flow is done and the hub says so: the bar needs 89 frames to pass 0.95.
    Flow()->progression = 1.0f;
    KSGame::GetInstance()->setGameLoadingCompleted(true);
    int frames = 0;
    while (LoadingsCompletedSeen() == 0 && frames < 300) {
        Render();
        ++frames;
    }
    EXPECT_GE(frames, 89);
    EXPECT_LE(frames, 91);
    EXPECT_GT(bar->GetDisplayedProgress(), 0.95f);

    // The first lobby replaces the loading screen through the transition.
    for (int i = 0; i < 300 && zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething(); ++i) Render();
    auto* top =
        dynamic_cast<zbrtest::TestScreen*>(zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name, "main_lobby");
    EXPECT_GE(LoadingsCompletedSeen(), 1);
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "INITIAL_LOBBY_LAUNCH"), 1);
}

TEST_F(KSLoadingScreenTest, TheLoadingPanelWaitsForTheSplashesWhileOnlyTheirControllerCounts) {
    LaunchThroughEngine({"KestovaSplash"});
    KSLoadingScreen* screen = TopLoadingScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetSplashController(), nullptr);
    EXPECT_EQ(screen->GetLoadingPanel(), nullptr);
    const int countdown = screen->GetSplashController()->GetRefreshCountdown();
    Render(3);
    EXPECT_EQ(screen->GetSplashController()->GetRefreshCountdown(), countdown - 3);
    EXPECT_EQ(screen->GetLoadingPanel(), nullptr);

    // The studio splash ends when its view says so (the flow's splash step drives it).
    auto* splash = dynamic_cast<zobrin::KSSplashScreenWidgetView*>(
        screen->GetSplashController()->GetSplashPanel()->GetWidget("KestovaSplash"));
    ASSERT_NE(splash, nullptr);
    splash->SplashAnimCompleted();
    ASSERT_NE(screen->GetLoadingPanel(), nullptr) << "the splash ended";
    EXPECT_NE(Bar(screen), nullptr);
}

TEST_F(KSLoadingScreenTest, ASecondSplashStartTakesTheLoadingPanelAway) {
    KSLoadingScreen* screen = Launch();
    ASSERT_NE(screen->GetLoadingPanel(), nullptr);
    delegate->splashes = {"KestovaSplash"};
    screen->LoadSplashes();
    // The new controller is the registered one (it may take the old one's address).
    EXPECT_NE(screen->GetSplashController(), nullptr);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(zobrin::KSSplashWidgetController::kControllerName),
              screen->GetSplashController());
    EXPECT_EQ(screen->GetLoadingPanel(), nullptr);
    Render(2);
}

TEST_F(KSLoadingScreenTest, TheSupportLinkPanelHoldsTheContactSupportLayout) {
    KSLoadingScreen* screen = Launch();
    delegate->backgrounds = {"SupportLinkBgWidget"};
    screen->ShowSupportLink();
    KSWidgetPanel* panel = screen->GetSupportLinkPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetWidgetId(), "SupportLinkPanel");
    ASSERT_NE(panel->GetWidget("SupportLinkBgWidget"), nullptr);
    auto* link = dynamic_cast<kestova::SupportLinkWidgetView*>(panel->GetWidget("SupportLinkWidget"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getNumberOfChildren(), 1) << "the layout's one object";
    // Background first, link above it; both take touches.
    EXPECT_EQ(panel->getChildren().front(), panel->GetWidget("SupportLinkBgWidget"));
    EXPECT_EQ(panel->GetZBRInteractionHandler()->GetInteractionList().size(), 2u);
    Render(2);
}

// The tracker with a user and a running session, its records cleared: the
// screens' records go out at once instead of waiting for the user.
void StartTrackerSession() {
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->StartSession();
    analytics->ReinitializeInHouseAnalyticsWithUser("1000001", "", 1700000000);
    zbrtest::ClearAnalyticsRecords();
}

struct LoginCase {
    const char* lastFbUser;
    bool loginPanel;
    const char* event;
};

TEST_F(KSLoadingScreenTest, TheLastFacebookUserDecidesBetweenLoginAndReconnect) {
    const LoginCase cases[] = {{"", true, "sysops|loading|login_screen"},
                               {"1000123", false, "sysops|loading|fb_reconnect_screen"}};
    KSLoadingScreen* screen = Launch();
    StartTrackerSession();
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.lastFbUser);
        KSGame::GetGameDataManager()->setLastFbUser(c.lastFbUser);
        zbrtest::ClearAnalyticsRecords();
        screen->HandleFBLogin(true);
        zbrtest::ClearAnalyticsRecords();
        screen->ShowLoginFlow();
        EXPECT_EQ(screen->GetLoginPanel() != nullptr, c.loginPanel);
        EXPECT_EQ(screen->GetFBReconnectPanel() != nullptr, !c.loginPanel);
        EXPECT_EQ(TrackedEvents(), (std::vector<std::string>{c.event}));
        KSWidgetPanel* panel = c.loginPanel ? screen->GetLoginPanel() : screen->GetFBReconnectPanel();
        EXPECT_NE(panel->GetWidget(c.loginPanel ? "LoginWidget" : "FBReconnectWidget"), nullptr);
    }
    EXPECT_TRUE(Contains(delegate->viewsAsked, "PlayerLoginBGWidget"));
    EXPECT_TRUE(Contains(delegate->viewsAsked, "FBReconnectBgWidget"));
}

TEST_F(KSLoadingScreenTest, TheGuestTapHandsTheLoadingPanelOverAndTellsTheLoader) {
    KSLoadingScreen* screen = Launch();
    KSWidgetPanel* loading = screen->GetLoadingPanel();
    ASSERT_NE(loading, nullptr);
    screen->ShowLoginFlow();
    KSWidgetPanel* login = screen->GetLoginPanel();
    ASSERT_NE(login, nullptr);
    const zobrin::ZBRDrawable* loginDrawn = login;
    Render();

    // The tap goes through the engine; the panel goes once the touch has ended.
    TapButton(login->GetWidget("LoginWidget"), "PlayAsGuestBtn");
    EXPECT_EQ(screen->GetLoginPanel(), nullptr);
    EXPECT_EQ(screen->GetLoadingPanel(), loading) << "one loading panel, the one shown before";
    EXPECT_EQ(Flow()->fbLogins, (std::vector<bool>{false}));
    EXPECT_EQ(screen->getIndexOfDisplayChild(loginDrawn), -1);
    Render(2);
}

TEST_F(KSLoadingScreenTest, TheFacebookTapStartsALoginAndLeavesTheChoiceUp) {
    KSLoadingScreen* screen = Launch();
    screen->ShowLoginFlow();
    Render();
    JavaTakesLogins();
    TapButton(screen->GetLoginPanel()->GetWidget("LoginWidget"), "LoginWithFaceBookBtn");
    EXPECT_EQ(jni::hosttest::recordedCallsTo(kFacebookClass, "DoFBLoginWithPermissions").size(), 1u);
    EXPECT_NE(screen->GetLoginPanel(), nullptr);
    EXPECT_TRUE(KSGame::GetInstance()->getFbSyncingSession());
    EXPECT_TRUE(Flow()->fbLogins.empty());
}

TEST_F(KSLoadingScreenTest, TheReconnectAsksForALoginAndItsCancelShowsTheLoginChoice) {
    KSLoadingScreen* screen = Launch();
    StartTrackerSession();
    KSGame::GetGameDataManager()->setLastFbUser("1000123");
    screen->ShowLoginFlow();
    Render();
    JavaTakesLogins();
    TapButton(screen->GetFBReconnectPanel()->GetWidget("FBReconnectWidget"), "FacebookConnect");
    EXPECT_EQ(jni::hosttest::recordedCallsTo(kFacebookClass, "DoFBLoginWithPermissions").size(), 1u);
    ASSERT_NE(screen->GetFBReconnectPanel(), nullptr) << "the reconnect stays up while the login runs";
    TapButton(screen->GetFBReconnectPanel()->GetWidget("FBReconnectWidget"), "CloseBtn");
    EXPECT_EQ(screen->GetFBReconnectPanel(), nullptr);
    ASSERT_NE(screen->GetLoginPanel(), nullptr);
    EXPECT_EQ(TrackedEvents(),
              (std::vector<std::string>{"sysops|loading|fb_reconnect_screen", "sysops|loading|login_screen"}))
        << "leaving a screen makes no record";
    Render(2);
}

TEST_F(KSLoadingScreenTest, AFacebookLoginRemovesTheLoginAndReconnectPanels) {
    KSLoadingScreen* screen = Launch();
    StartTrackerSession();
    // Neither panel shown: nothing changes, nothing is tracked.
    screen->HandleFBLogin(true);
    EXPECT_TRUE(TrackedEvents().empty());
    ASSERT_NE(screen->GetLoadingPanel(), nullptr);

    screen->ShowLoginWidget();
    screen->ShowFBReconnectWidget();
    screen->HandleFBLogin(false);
    EXPECT_NE(screen->GetLoginPanel(), nullptr);
    EXPECT_NE(screen->GetFBReconnectPanel(), nullptr);
    zbrtest::ClearAnalyticsRecords();

    screen->HandleFBLogin(true);
    EXPECT_EQ(screen->GetLoginPanel(), nullptr);
    EXPECT_EQ(screen->GetFBReconnectPanel(), nullptr);
    EXPECT_NE(screen->GetLoadingPanel(), nullptr);
    EXPECT_TRUE(TrackedEvents().empty()) << "leaving the screens makes no record";
    Render(2);
}

}  // namespace
