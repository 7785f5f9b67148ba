// The log-out widget against the local game server: the e-mail login's state
// as shown (the address cut at 26 bytes), the link sent again and the
// verification checks every 5 seconds (19 negative answers at most; a check
// due also when no update fell in the second that reads 0), the
// link of a verified address and its retry, the log-out's confirmation
// request, and a widget gone before its answers.
#include "account/LogOutWidgetView.h"

#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "platform/KSTouchBlock.h"
#include "support/AccountWidgetKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::LogOutWidgetView;

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

class LogOutWidgetThreads : public zbrtest::AccountWidgetTest {
protected:
    LogOutWidgetView* Widget() {
        auto* view = Build<LogOutWidgetView>("LogOutWidget");
        EXPECT_NE(view, nullptr);
        return view;
    }
    bool Pending(LogOutWidgetView* view) {
        return Shown(view->GetLayoutObjectByName("VerificationPendingText"));
    }
    bool Sent(LogOutWidgetView* view) { return Shown(view->GetLayoutObjectByName("EmailSentText")); }
    // Scripts the next verification check's answer.
    void NextCheckAnswers(int verified) {
        Json::Value action;
        action["result"]["status"] = "200";
        action["result"]["verified"] = verified;
        ScriptNext("Web.checkIsEmailVerified", action);
    }
    // Runs one update at each whole second until a check went out (at most `limit` seconds).
    int SecondsUntilCheck(LogOutWidgetView* view, int limit = 10) {
        const size_t before = ParamsOf("Web.checkIsEmailVerified").size();
        for (int second = 0; second <= limit; ++second) {
            Update(view);
            Deliver();
            if (ParamsOf("Web.checkIsEmailVerified").size() > before) return second;
            Advance(1);
        }
        return -1;
    }
};

TEST_F(LogOutWidgetThreads, TheEmailLoginIsShownAsTheSettingsAndTheManagerKnowIt) {
    const std::string exact = "abcdefghij@klmnopqrst.com1";  // 26 bytes
    const std::string longer = "abcdefghij@klmnopqrst.com12";
    ASSERT_EQ(exact.size(), 26u);
    const struct {
        std::string address;
        bool verified;
        bool shown;
        bool pending;
        const char* label;
    } cases[] = {
        {"", true, false, false, ""},
        {exact, true, true, false, "Logged in as abcdefghij@klmnopqrst.com1"},
        {longer, false, true, true, "Logged in as abcdefghij@klmnopqrst.com1..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        Settings()->setString(c.address, "EMAIL_LOGGED_IN");
        Users()->setIsVerified(c.verified);
        LogOutWidgetView* view = Widget();
        ASSERT_NE(view->GetLogOutButton(), nullptr);
        ASSERT_NE(view->GetLoggedEmailLabel(), nullptr);
        EXPECT_EQ(Shown(view->GetLogOutButton()), c.shown);
        EXPECT_EQ(Shown(view->GetLoggedEmailLabel()), c.shown);
        EXPECT_EQ(Pending(view), c.pending);
        EXPECT_EQ(Shown(view->GetSendLinkAgainButton()), c.pending);
        EXPECT_FALSE(Sent(view));
        EXPECT_EQ(view->GetLoggedEmailLabel()->GetText(), c.label);
        // The e-mail widget finds the widget through its controller.
        auto* controller = zobrin::KSWidgetsManager::GetController<kestova::LogoutWidgetController>(
            "LogoutWidgetController");
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->GetView<LogOutWidgetView>(), view);
        // Nothing is checked before a link was sent again.
        Advance(5);
        Update(view);
        Deliver();
        EXPECT_TRUE(ParamsOf("Web.checkIsEmailVerified").empty());
        Drop(view);
    }
}

TEST_F(LogOutWidgetThreads, ASentLinkIsCheckedEveryFiveSecondsAndNineteenRefusalsStopTheChecks) {
    SignedUpWithEmail("p@example.com", false);
    LogOutWidgetView* view = Widget();
    view->OnSendLinkAgainButtonClicked();
    Deliver();
    const std::vector<Json::Value> mails = ParamsOf("Game.sendEmail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0][1].asString(), "p@example.com");
    EXPECT_EQ(AccountEventNames(), std::vector<std::string>{"verification|resend_email|"});
    EXPECT_FALSE(Shown(view->GetSendLinkAgainButton()));
    EXPECT_TRUE(Sent(view));

    // Only the update that finds exactly 0 seconds left checks.
    EXPECT_EQ(SecondsUntilCheck(view), 5);
    for (int refusal = 2; refusal <= 19; ++refusal) {
        SCOPED_TRACE(refusal);
        Advance(1);
        ASSERT_EQ(SecondsUntilCheck(view), 4);
    }
    EXPECT_EQ(view->GetCheckCount(), 19);
    EXPECT_EQ(view->GetCheckDelay(), -1);
    EXPECT_EQ(SecondsUntilCheck(view, 30), -1);
    const std::vector<Json::Value> checks = ParamsOf("Web.checkIsEmailVerified");
    ASSERT_EQ(checks.size(), 19u);
    EXPECT_EQ(checks[0][0].asString(), kKSID);
    EXPECT_EQ(checks[0][1].asString(), "p@example.com");
    EXPECT_TRUE(ParamsOf("Game.updateSocialLogin").empty());
}

TEST_F(LogOutWidgetThreads, ALinkSentAgainIsShownSentOnlyWhenTheServerSentIt) {
    using zbrtest::OutboxFaultKit;
    std::vector<OutboxFaultKit::Fault> faults = OutboxFaultKit::UnansweredFaults();
    // The server's own refusal: the address is no account of this player's.
    faults.push_back({"refused", R"({"result":{"status":"404","message":"Unknown e-mail."}})"});
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        server.Reset();
        SignedUpWithEmail("p@example.com", false);
        LogOutWidgetView* view = Widget();
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Game.sendEmail", fault));
        OutboxFaultKit::Send(fault, [view] { view->OnSendLinkAgainButtonClicked(); });
        Deliver();
        EXPECT_FALSE(Sent(view));
        EXPECT_TRUE(Shown(view->GetSendLinkAgainButton())) << "the player can send it again";
        EXPECT_EQ(view->GetCheckDelay(), -1) << "no check of a link that may not have gone";
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        OutboxFaultKit::LetDelayedCallsEnd(fault);

        view->OnSendLinkAgainButtonClicked();
        Deliver();
        EXPECT_TRUE(Sent(view));
        const Json::Value mails = server.Kept("web_accounts")["mails"];
        ASSERT_FALSE(mails.empty()) << "shown sent, so sent";
        EXPECT_EQ(mails[mails.size() - 1].asString(), "p@example.com");
        Drop(view);
    }
    OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(LogOutWidgetThreads, ACheckIsMadeOnceEvenWhenNoUpdateFallsInTheSecondThatReadsZero) {
    // A slow frame or a paused app steps over that second: the check is then
    // due at the first update after it, and once.
    SignedUpWithEmail("p@example.com", false);
    LogOutWidgetView* view = Widget();
    view->OnSendLinkAgainButtonClicked();
    Deliver();
    size_t checks = 0;
    for (const int late : {1, 3, 600}) {
        SCOPED_TRACE(late);
        Advance(4);
        Update(view);
        Deliver();
        EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), checks);
        Advance(late);
        ASSERT_EQ(view->GetRemainingTime(), 1 - late) << "1: the update lands on 0 s left";
        Update(view, 3);
        Deliver();
        EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), ++checks) << "the refusal arms the next one";
        EXPECT_EQ(view->GetCheckDelay(), 5);
    }
    Drop(view);
}

TEST_F(LogOutWidgetThreads, AVerifiedAddressIsLinkedAndTheWidgetsShowIt) {
    // 1 and 2 both mean verified; 0 is the server's own answer for an
    // account it has verified (the player followed the link).
    for (const int verified : {1, 2, 0}) {
        SCOPED_TRACE(verified);
        server.Reset();
        SignedUpWithEmail("p@example.com", verified == 0);
        Users()->setIsVerified(false);
        LogOutWidgetView* view = Widget();
        ASSERT_TRUE(Pending(view));
        view->OnSendLinkAgainButtonClicked();
        Deliver();
        if (verified != 0) NextCheckAnswers(verified);
        ASSERT_EQ(SecondsUntilCheck(view), 5);
        // The rest of that second's updates neither check nor link again.
        for (int update = 0; update < 10; ++update) {
            Update(view);
            Deliver();
        }
        EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), 1u);
        EXPECT_TRUE(ParamsOf("Web.logout").empty());
        EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", ""), "p@example.com");
        EXPECT_TRUE(Users()->getIsVerified());
        EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "?"), "");
        const std::vector<Json::Value> links = ParamsOf("Game.updateSocialLogin");
        ASSERT_EQ(links.size(), 1u);
        const Json::Value login =
            links[0][1].isString() ? zbrtest::ParseJsonText(links[0][1].asString()) : links[0][1];
        EXPECT_EQ(login["loginType"].asString(), "email");
        EXPECT_EQ(login["loginId"].asString(), "p@example.com");
        EXPECT_FALSE(login.isMember("email"));
        // The link answered: the pending state is gone, the address stays.
        EXPECT_FALSE(Pending(view));
        EXPECT_FALSE(Shown(view->GetSendLinkAgainButton()));
        EXPECT_TRUE(Shown(view->GetLogOutButton()));
        Drop(view);
    }
}

TEST_F(LogOutWidgetThreads, ALinkWithoutAnswerLogsTheEmailOutAndIsTriedAgainFiveSecondsLater) {
    SignedUpWithEmail("p@example.com", false);
    LogOutWidgetView* view = Widget();
    view->OnSendLinkAgainButtonClicked();
    Deliver();
    NextCheckAnswers(1);
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "busy";
    ScriptNext("Game.updateSocialLogin", failure);
    ASSERT_EQ(SecondsUntilCheck(view), 5);
    Deliver();
    EXPECT_EQ(ParamsOf("Web.logout").size(), 1u);
    EXPECT_EQ(view->GetCheckDelay(), 5);
    EXPECT_EQ(SecondsUntilCheck(view), 5);
}

TEST_F(LogOutWidgetThreads, TheLogOutButtonAsksForTheConfirmationOfTheEmailLogin) {
    SignedUpWithEmail("p@example.com", true);
    LogOutWidgetView* view = Widget();
    view->OnLogOutBtnClicked();
    Frame();
    EXPECT_EQ(AccountEventNames(), std::vector<std::string>{"manage_account|unlink_email|initiate"});
    ASSERT_EQ(delegate->popupsAsked, std::vector<std::string>{"LogoutConfirmationPopup"});
    EXPECT_NE(delegate->popupParametersAsked[0].find("\"loginType\":email"), std::string::npos)
        << delegate->popupParametersAsked[0];

    // The confirmation's report hides the e-mail login.
    view->LogOut();
    EXPECT_FALSE(Shown(view->GetLogOutButton()));
    EXPECT_FALSE(Shown(view->GetLoggedEmailLabel()));
    EXPECT_FALSE(Pending(view));
    EXPECT_FALSE(Sent(view));
}

TEST_F(LogOutWidgetThreads, AWidgetGoneBeforeItsAnswersIsNotCalled) {
    SignedUpWithEmail("p@example.com", false);
    LogOutWidgetView* view = Widget();
    view->OnSendLinkAgainButtonClicked();
    Drop(view);
    Deliver();
    EXPECT_EQ(ParamsOf("Game.sendEmail").size(), 1u);
}

}  // namespace
