// The manage-account frame: its logged-in and guest states, the re-arranging
// a sibling asks for, the close button's notice and event, and the follow-up
// popup opened once on unload.
#include "account/BaseSignInWidgetView.h"

#include "account/EmailLoginWidgetView.h"
#include "account/KSSocialLoginAdapter.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "support/NotificationCatcher.h"
#include "support/SignInWidgetTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::BaseSignInWidgetView;

// The amounts are plain digits here, while the tests expect "2,500,000" and "1,500" on the labels,
// so the view does the grouping. The two titles differ so that a title alone tells the logged-in
// state from the guest state.
constexpr const char* kSheets = R"({
  "popupTexts": [{"textKey": "ManageAccountPopupTitle", "textValue": "MANAGE ACCOUNT"},
                 {"textKey": "ConnectForCoinBonusTitle", "textValue": "CONNECT FOR A BONUS"},
                 {"textKey": "CoinValue", "textValue": "2500000"},
                 {"textKey": "EnergyValue", "textValue": "1500"}]
})";

// Each test starts as a guest as far as the social logins go; a test that needs an account sets
// the e-mail setting or a social login itself, before it builds the view.
class BaseSignInWidgetThreads : public zbrtest::SignInWidgetTest {
protected:
    void SetUp() override {
        SignInWidgetTest::SetUp();
        ServeSheets(kSheets);
        SetSocialLogins(false, false, false);
    }
    // A missing object counts as not shown, so a null label fails an expectation to be visible
    // instead of crashing the test.
    static bool Shown(zobrin::ZBRBasicObject* object) { return object && object->IsVisible(); }
    static std::string Text(zobrin::KSBMFontLabel* label) { return label ? label->GetText() : "<none>"; }
};

TEST_F(BaseSignInWidgetThreads, EachLoginShowsTheAccountAndNoneShowsTheBonus) {
    // One way of being logged in per row. The guest row has none of the four, and the last row
    // shows that an e-mail is enough without a social login.
    struct Case {
        const char* name;
        bool apple, google, facebook;
        const char* email;
        bool loggedIn;
    };
    const Case cases[] = {
        {"guest", false, false, false, "", false},
        {"Apple", true, false, false, "", true},
        {"Google", false, true, false, "", true},
        {"Facebook", false, false, true, "", true},
        {"e-mail only", false, false, false, "p@example.com", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both calls run for every row, so nothing of the row before carries over, and they come
        // before the build because the view reads the login state while it is being set up.
        SetSocialLogins(c.apple, c.google, c.facebook);
        SetSetting("EMAIL_LOGGED_IN", c.email);
        auto* view = BuildAs<BaseSignInWidgetView>("BaseSignInWidget");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Shown(view->GetUserIdLabel()), c.loggedIn);
        EXPECT_EQ(Shown(view->GetVersionLabel()), c.loggedIn);
        // The bonus objects are expected to be the exact opposite of the account labels: no row
        // may show both groups or neither.
        EXPECT_EQ(Shown(view->GetLayoutObjectByName("CoinStack")), !c.loggedIn);
        EXPECT_EQ(Shown(view->GetCoinValueLabel()), !c.loggedIn);
        EXPECT_EQ(Shown(view->GetEnergyValueLabel()), !c.loggedIn);
        if (c.loggedIn) {
            EXPECT_EQ(Text(view->GetTitleLabel()), "MANAGE ACCOUNT");
            EXPECT_EQ(Text(view->GetUserIdLabel()), std::string("User ID: ") + kKSId);
            EXPECT_EQ(Text(view->GetVersionLabel()), std::string("Version: ") + kVersionName);
        } else {
            EXPECT_EQ(Text(view->GetTitleLabel()), "CONNECT FOR A BONUS");
            EXPECT_EQ(Text(view->GetCoinValueLabel()), "2,500,000");
            EXPECT_EQ(Text(view->GetEnergyValueLabel()), "1,500");
        }
        // The view goes before the next row builds its own, so that two frames never share the one
        // controller name in the registry.
        DestroyWidget(view);
    }
}

TEST_F(BaseSignInWidgetThreads, SiblingsFindItInTheRegistryAndArrangeItAfterALogout) {
    SetSetting("EMAIL_LOGGED_IN", "p@example.com");
    auto* view = BuildAs<BaseSignInWidgetView>("BaseSignInWidget");
    ASSERT_NE(view, nullptr);
    auto* controller = zobrin::KSWidgetsManager::GetController(BaseSignInWidgetView::kControllerName);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetView<BaseSignInWidgetView>(), view);
    EXPECT_EQ(Text(view->GetTitleLabel()), "MANAGE ACCOUNT");

    // The setting changes under a living view. Nothing is rebuilt: the call to
    // ArrangeLayoutObjects through the controller is what has to turn the title and the visible
    // group over.
    SetSetting("EMAIL_LOGGED_IN", "");
    controller->GetView<BaseSignInWidgetView>()->ArrangeLayoutObjects();
    EXPECT_EQ(Text(view->GetTitleLabel()), "CONNECT FOR A BONUS");
    EXPECT_TRUE(Shown(view->GetLayoutObjectByName("CoinStack")));
    EXPECT_FALSE(Shown(view->GetUserIdLabel()));

    // A frame that went leaves nothing behind for the siblings to reach.
    DestroyWidget(view);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(BaseSignInWidgetView::kControllerName), nullptr);
}

TEST_F(BaseSignInWidgetThreads, OnlyTheCloseButtonPostsTheNoticeAndTheEvent) {
    zbrtest::NotificationCatcher closed(BaseSignInWidgetView::kCloseNotification);
    auto* view = BuildAs<BaseSignInWidgetView>("BaseSignInWidget");
    ASSERT_NE(view, nullptr);
    // A sibling's close goes through the parent only: nothing is posted or sent.
    parent.TriggerClose();
    // Queued notices are delivered before counting; without this a count of 0 could just mean that
    // a notice was still waiting.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(closed.Count(), 0u);
    EXPECT_TRUE(AccountEvents().empty());

    // The frame's own close path, called directly. Unlike the parent's TriggerClose above, it has
    // to post the notice and record the event, each once.
    view->ClosingParent();
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(closed.Count(), 1u);
    EXPECT_EQ(AccountEvents(), std::vector<std::string>{"player_action|manage_account|close|||"});
}

TEST_F(BaseSignInWidgetThreads, UnloadingOpensTheFollowUpPopupOnce) {
    delegate->popups.insert("SwitchAccountsPopup");
    auto* social = kestova::KSSocialLoginAdapter::GetInstance();
    // The popup name lives in the shared adapter and not in the view, so it outlasts any one
    // frame. The unload has to clear it, or the next frame to go would open the same popup again.
    social->setAutoReloadPopupName("SwitchAccountsPopup");
    DestroyWidget(Build("BaseSignInWidget"));
    EXPECT_EQ(TakePopupsAsked(), std::vector<std::string>{"SwitchAccountsPopup"});
    EXPECT_EQ(TakePopupParameters(), std::vector<std::string>{"null"});
    EXPECT_EQ(social->getAutoReloadPopupName(), "");
    // A second frame is built and unloaded with the name now empty. The list of popups was emptied
    // by the check above, so whatever is found here would come from this unload.
    DestroyWidget(Build("BaseSignInWidget"));
    EXPECT_TRUE(TakePopupsAsked().empty());
}

TEST_F(BaseSignInWidgetThreads, TheManageAccountPopupHostsItsWidgetsAndHidesTheWebViews) {
    // Capturing starts before the popup is loaded, because the line about the hidden web views is
    // written while it opens.
    engine::hosttest::LogCapture log;
    zbrtest::NotificationCatcher closed(BaseSignInWidgetView::kCloseNotification);
    delegate->productPopups = true;
    hub->LoadPopup("SingleSignOnPopup", true, false, nullptr);
    zobrin::KSCustomPopup* popup = nullptr;
    // The popup needs some frames to load. The loop ends as soon as the top screen is a custom
    // popup with two hosted views, and gives up after 30 frames; the checks that follow then fail
    // instead of the test hanging.
    for (int i = 0; i < 30; ++i) {
        Frame();
        popup = dynamic_cast<zobrin::KSCustomPopup*>(
            zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen());
        if (popup && popup->GetHostedViews().size() >= 2) break;
    }
    ASSERT_NE(popup, nullptr);
    BaseSignInWidgetView* frame = nullptr;
    kestova::EmailLoginWidgetView* email = nullptr;
    // The hosted views are told apart by type, so the test does not depend on the order in which
    // the popup lists them.
    for (zobrin::KSWidgetView* hosted : popup->GetHostedViews()) {
        if (auto* f = dynamic_cast<BaseSignInWidgetView*>(hosted)) frame = f;
        if (auto* e = dynamic_cast<kestova::EmailLoginWidgetView*>(hosted)) email = e;
    }
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(frame->GetParent(), popup);
    EXPECT_EQ(email->GetParent(), popup);
    // No login was set in this test, so the hosted frame has to come up in its guest state.
    EXPECT_EQ(Text(frame->GetTitleLabel()), "CONNECT FOR A BONUS");
    EXPECT_TRUE(log.contains("[KSCasinoManager] web-game views hidden"));

    popup->CloseButtonClick(nullptr);
    // Closing also takes frames. The wait ends when the popup manager reports idle, or after 60
    // frames at the latest, and only then are the notice, the log and the registry looked at.
    for (int i = 0; i < 60 && !zobrin::KSPopupManager::GetInstance()->PollIdleStatus(); ++i) Frame();
    zbrtest::NotificationCatcher::DeliverQueued();
    // Here the close starts at the popup's own button, and still the frame's notice and event must
    // come exactly once.
    EXPECT_EQ(closed.Count(), 1u);
    EXPECT_EQ(AccountEvents(), std::vector<std::string>{"player_action|manage_account|close|||"});
    EXPECT_TRUE(log.contains("[KSCasinoManager] web-game views shown"));
    // Nothing of the popup stays in the registry for a later one to reach.
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(BaseSignInWidgetView::kControllerName), nullptr);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(kestova::EmailLoginWidgetView::kControllerName),
              nullptr);
}

}  // namespace
