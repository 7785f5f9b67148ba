// The log-out confirmation per login type: the stay answer, the social
// unlinks as platform log-outs (reported done whether or not the platform
// had a login), the e-mail log-out waiting for the server, a failed log-out
// leaving it open, and a confirmation without a widget to tell.
#include "account/LogoutConfirmationWidget.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "java/JavaSideControl.h"
#include "platform/KSTouchBlock.h"
#include "support/AccountWidgetKit.h"
#include "support/AnalyticsTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/SocialLoginTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::LogoutConfirmationWidget;

// Apple and Google log-outs are counted on this class, Facebook's on the next.
constexpr const char* kSocialLogin = "com/zobrin/zbrjavalib/KSSocialLoginManager";
constexpr const char* kFacebook = "com/zobrin/zbrjavalib/KSFacebookManager";

// Mind the argument order of the settings: setString() takes the value first and then the key,
// getString() the key first and then the default.
zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// The widget that asked: counts the reports.
class Asker : public engine::Object, public kestova::LogoutConfirmationDelegate {
public:
    // A count rather than a flag, so that a log-out reported twice fails a test as well.
    void LogOut() override { ++logOuts; }
    int logOuts = 0;
};

// Builds the confirmation as the popup would be built, with its parameters stored beforehand, and
// watches four outlets: the asker, the host's closes, the analytics events and the calls to Java
// or the server.
class LogoutConfirmationThreads : public zbrtest::AccountWidgetTest {
protected:
    void SetUp() override {
        AccountWidgetTest::SetUp();
        asker = new Asker();
    }
    void TearDown() override {
        AccountWidgetTest::TearDown();
        // Gives back the reference that new created. It comes after the base class's TearDown
        // because a test may end without dropping its view, whose parameters named this asker.
        asker->release();
    }
    // The confirmation the product factory builds for the login type.
    LogoutConfirmationWidget* Confirm(const std::string& type, bool withAsker = true) {
        engine::Dictionary* parameters = engine::Dictionary::create();
        parameters->setObject(engine::String::create(type), "loginType");
        // Without an asker the key is left out altogether. An asker can be put in the dictionary
        // because it is an engine::Object as well as a delegate.
        if (withAsker) parameters->setObject(asker, "delegate");
        // Has to precede Build(), so that the parameters are there when the view is made. They are
        // filed under the popup's name, which differs from the widget's name used to build it.
        StorePopupParameters("LogoutConfirmationPopup", parameters);
        auto* view = Build<LogoutConfirmationWidget>("LogoutConfirmationWidget");
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function with a
        // result does not allow.
        EXPECT_NE(view, nullptr);
        return view;
    }
    static size_t Calls(const char* cls, const char* method) {
        return jni::hosttest::recordedCallsTo(cls, method).size();
    }
    Asker* asker = nullptr;
};

// Staying counts as a failed unlink in analytics: "apple" gives
// "manage_account|unlink_apple|fail". The type "guest" has no unlink label, so it closes the popup
// without any event.
TEST_F(LogoutConfirmationThreads, TheStayAnswerClosesWithoutUnlinking) {
    const std::pair<const char*, const char*> cases[] = {{"apple", "unlink_apple"},
                                                         {"facebook", "unlink_fb"},
                                                         {"google", "unlink_google"},
                                                         {"email", "unlink_email"},
                                                         {"guest", nullptr}};
    // Real logins are in place, so that a log-out made by mistake would have something to end and
    // would show up in the checks after the loop.
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    zbrtest::SignInWithFacebook("fb-1", "f@example.com");
    Settings()->setString("p@example.com", "EMAIL_LOGGED_IN");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        zbrtest::ClearAnalyticsRecords();
        // Closes and the log build up across rounds; without the reset the second type would
        // already see two closes.
        host.closes = 0;
        log.clear();
        LogoutConfirmationWidget* view = Confirm(c.first);
        auto* message = view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("Message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetText(), "Log out?");
        view->OnStayBtnClicked();
        Deliver();
        EXPECT_EQ(host.closes, 1);
        // The web view is hidden once and shown again once in the round; a missing "shown" would
        // leave it out of sight after the popup closed.
        EXPECT_EQ(WebViewChanges(), (std::vector<std::string>{"hidden", "shown"}));
        EXPECT_EQ(AccountEventNames(),
                  c.second ? std::vector<std::string>{std::string("manage_account|") + c.second + "|fail"}
                           : std::vector<std::string>{});
        EXPECT_EQ(asker->logOuts, 0);
        Drop(view);
    }
    // Nothing clears the recorded calls inside the loop, so these checks cover all five types
    // together.
    EXPECT_EQ(Calls(kSocialLogin, "ShowAppleLogout"), 0u);
    EXPECT_EQ(Calls(kFacebook, "DoFBLogOut"), 0u);
    EXPECT_TRUE(ParamsOf("Web.logout").empty());
    EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", ""), "p@example.com");
}

// Each provider is tried signed in and signed out. Java is called only in the first case, but the
// event, the report to the asker and the close are the same in both, so a login that has already
// ended cannot hold the popup open.
TEST_F(LogoutConfirmationThreads, ASocialUnlinkIsThePlatformsLogOutAndIsReportedDoneEitherWay) {
    const struct {
        const char* type;
        bool signedIn;
        const char* cls;
        const char* logout;
        const char* label;
    } cases[] = {
        {"apple", true, kSocialLogin, "ShowAppleLogout", "unlink_apple"},
        {"apple", false, kSocialLogin, "ShowAppleLogout", "unlink_apple"},
        {"google", true, kSocialLogin, "ShowGoogleLogout", "unlink_google"},
        {"google", false, kSocialLogin, "ShowGoogleLogout", "unlink_google"},
        {"facebook", true, kFacebook, "DoFBLogOut", "unlink_fb"},
        {"facebook", false, kFacebook, "DoFBLogOut", "unlink_fb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.signedIn ? " signed in" : " signed out"));
        jni::hosttest::clearRecordedCalls();
        zbrtest::ClearAnalyticsRecords();
        host.closes = 0;
        asker->logOuts = 0;
        zbrtest::SignInWithFacebook("fb-1", "f@example.com");
        // Comes after SignInWithFacebook(), to replace the login state it set up. Only the row's
        // own provider reads as signed in: for "apple" with true, Apple answers true while
        // Facebook and Google answer false.
        jni::hosttest::registerAnswer(kFacebook, "IsLoggedIn", "()Z",
                                      jni::Value(c.signedIn && std::string(c.type) == "facebook"));
        jni::hosttest::registerAnswer(kSocialLogin, "GetAppleSignInStatus", "()Z",
                                      jni::Value(c.signedIn && std::string(c.type) == "apple"));
        jni::hosttest::registerAnswer(kSocialLogin, "GetGoogleSignInStatus", "()Z",
                                      jni::Value(c.signedIn && std::string(c.type) == "google"));
        // Set in each round, as the signed-in Facebook row empties it and the row after that
        // expects to find it again.
        Users()->SetFacebookID("fb-1");
        LogoutConfirmationWidget* view = Confirm(c.type);
        view->OnLogoutBtnClicked();
        Deliver();
        EXPECT_EQ(Calls(c.cls, c.logout), c.signedIn ? 1u : 0u);
        EXPECT_EQ(AccountEventNames(),
                  std::vector<std::string>{std::string("manage_account|") + c.label + "|success"});
        EXPECT_EQ(asker->logOuts, 1);
        EXPECT_EQ(host.closes, 1);
        // Nothing goes to the server; only a Facebook log-out forgets the id.
        EXPECT_TRUE(ParamsOf("Web.logout").empty());
        EXPECT_TRUE(ParamsOf("Game.updateSocialLogin").empty());
        // True for one row of the six. In the other five the id must still be "fb-1", including
        // the Facebook row where nobody was signed in.
        const bool forgotten = c.signedIn && std::string(c.type) == "facebook";
        EXPECT_EQ(Users()->GetFacebookID(), forgotten ? "" : "fb-1");
        Drop(view);
    }
}

TEST_F(LogoutConfirmationThreads, TheEmailLogOutWaitsForTheServersAnswer) {
    SignedUpWithEmail("p@example.com", true);
    LogoutConfirmationWidget* view = Confirm("email");
    view->OnLogoutBtnClicked();
    // Checked before Deliver(), while the answer is still outstanding: closing or reporting at the
    // click would claim a log-out that the server may yet refuse.
    EXPECT_EQ(host.closes, 0);
    EXPECT_EQ(asker->logOuts, 0);
    Deliver();
    const std::vector<Json::Value> logouts = ParamsOf("Web.logout");
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_EQ(logouts[0][0].asString(), "p@example.com");
    EXPECT_EQ(AccountEventNames(), std::vector<std::string>{"manage_account|unlink_email|success"});
    // The default "?" tells a missing key from an empty one: the log-out stores an empty address
    // and does not remove the entry.
    EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", "?"), "");
    EXPECT_FALSE(Users()->getIsVerified());
    EXPECT_EQ(asker->logOuts, 1);
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(WebViewChanges().back(), "shown");
    // The server no longer takes the sign-in as proof for a link.
    Users()->UpdateSocialLogin("email", "", "p@example.com", nullptr);
    Deliver();
    EXPECT_TRUE(server.Kept("web_accounts")["proven"].empty());
}

// For each way the request can go without an answer, the popup, the stored address and the event
// list must stay as they were, and a second click must then succeed.
TEST_F(LogoutConfirmationThreads, AFailedEmailLogOutLeavesTheConfirmationOpen) {
    using zbrtest::OutboxFaultKit;
    // Shorter time-outs keep the faults that have to run into one from slowing the test; the
    // normal ones come back after the loop.
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
        SCOPED_TRACE(fault.what);
        // Each fault starts from an empty server, so the sign-in and the scripted answer of the
        // round before have no effect on it.
        ASSERT_TRUE(server.Reset());
        zbrtest::ClearAnalyticsRecords();
        host.closes = 0;
        asker->logOuts = 0;
        SignedUpWithEmail("p@example.com", true);
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Web.logout", fault));
        LogoutConfirmationWidget* view = Confirm("email");
        OutboxFaultKit::Send(fault, [view] { view->OnLogoutBtnClicked(); });
        Deliver();
        EXPECT_EQ(host.closes, 0);
        EXPECT_EQ(asker->logOuts, 0);
        EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", ""), "p@example.com");
        EXPECT_TRUE(AccountEventNames().empty());
        // The spinner blocks touches, so if it stayed up after the failure the player could not
        // press the button again.
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        // An answer that is merely late is allowed to run out first, so that it cannot mix with
        // the retry's own.
        OutboxFaultKit::LetDelayedCallsEnd(fault);
        // Another try goes through, and the server no longer holds the sign-in.
        view->OnLogoutBtnClicked();
        Deliver();
        EXPECT_EQ(host.closes, 1);
        EXPECT_EQ(asker->logOuts, 1);
        EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", "?"), "");
        EXPECT_TRUE(server.Kept("web_accounts")["proven"].empty());
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        Drop(view);
    }
    OutboxFaultKit::RestoreTimeOuts();
}

// Two cases in one test: a missing asker must not stop the unlink, and a type the widget does not
// know must have no effect at all.
TEST_F(LogoutConfirmationThreads, WithoutAWidgetToTellItUnlinksAndClosesAndAnUnknownTypeDoesNothing) {
    zbrtest::SignInWithGoogle("google-1", "g@example.com");
    LogoutConfirmationWidget* view = Confirm("google", false);
    view->OnLogoutBtnClicked();
    // No Deliver() is needed before these checks: a social log-out waits for no server and closes
    // within the click, unlike the e-mail one.
    EXPECT_EQ(Calls(kSocialLogin, "ShowGoogleLogout"), 1u);
    EXPECT_EQ(host.closes, 1);
    Drop(view);

    view = Confirm("guest");
    view->OnLogoutBtnClicked();
    Deliver();
    // Still the one close from the Google part, as neither the count nor the events are cleared in
    // between. For "guest" the click adds no close, no event and no report, although this time an
    // asker was given.
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(asker->logOuts, 0);
    EXPECT_EQ(AccountEventNames(), std::vector<std::string>{"manage_account|unlink_google|success"});
}

}  // namespace
