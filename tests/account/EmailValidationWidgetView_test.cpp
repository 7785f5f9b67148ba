// The e-mail verification popup's widget against the local game server on a
// held device clock: the countdown and the checks' back-off, what counts as
// verified and the link that follows, the resend's countdown rule, the
// expiry's log-out and unlink of the stored address, the immediate
// verification's close, and where the popup leads once done.
#include "account/EmailValidationWidgetView.h"

#include "engine/BitmapFontText.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "platform/KSTouchBlock.h"
#include "support/GameConfigTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::EmailValidationModel;
using kestova::EmailValidationWidgetView;

// The one address used throughout: stored as logged in, signed up on the server and expected back
// in the calls.
constexpr const char* kAddress = "p@example.com";
// The label names here must match those of the widget layout packaged in SetUp, since each label
// finds its font by its name.
constexpr const char* kFonts = R"({
  "labels": {"Title": "text", "EmailAddress": "text", "Timer": "text"},
  "fonts": [{"id": "text", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]
})";

// Takes the place of the popup around the widget and counts the closes asked of it. The count is
// not set back within a test, so tests with several rounds compare with the value saved at the
// start of the round.
class CountingParent : public zobrin::KSWidgetViewParent {
public:
    void TriggerClose() override { ++closes; }
    void DisableCloseButton() override {}
    int closes = 0;
};

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// A missing label gives a readable "(none)", so a comparison fails with a message and nothing is
// dereferenced.
std::string LabelText(zobrin::KSBMFontLabel* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "(none)";
}

// Kept outside the fixture so that the clock source captures nothing. It outlives a test for the
// same reason, and SetUp has to set it back.
int64_t clockNow = 1'700'000'000;

// Runs the widget from the product's factory against the local server. A test scripts replies with
// Answer, then moves time with After, which runs one frame and delivers the calls that frame made.
// Widgets that a test destroys itself must be followed by setting `widget` to null, or TearDown
// destroys them again.
class EmailValidationThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        clockNow = 1'700'000'000;
        zobrin::ZBRClock::SetSource([] { return clockNow; });
        zbrtest::PackageSysPopupFixtures(
            folders, {"EditHereBtn", "SendLinkAgain1Btn", "SendLinkAgain2Btn", "BottomLine1", "BottomLine2"},
            [] {
                // The resend tests touch the point 200, 200, which belongs to SendLinkAgain1Btn.
                // Moving that button, or laying another over it, means changing their touches too.
                zbrtest::Assets assets = zbrtest::WidgetLayout(
                    "VerifyEmailWidget", {{"Title", "Label", 200, 40, 200, 30},
                                          {"EmailAddress", "Label", 200, 80, 200, 30},
                                          {"Timer", "Label", 200, 120, 200, 30},
                                          {"EditHereBtn", "Button", 100, 200, 40, 40},
                                          {"SendLinkAgain1Btn", "Button", 200, 200, 40, 40},
                                          {"SendLinkAgain2Btn", "Button", 200, 250, 40, 40},
                                          {"BottomLine1", "bo", 200, 220, 40, 40},
                                          {"BottomLine2", "bo", 200, 270, 40, 40}});
                assets.emplace_back("EmailVerificationWidgetFontConfig.json", kFonts);
                return assets;
            }());
        // The player needs an identity before the calls under test. The calls this causes are
        // delivered here, and the popups they may ask for are dropped below, so a test sees only
        // its own.
        Users()->SetBlobID("Lorvane_1000001");
        Users()->KSIDAdvancedFetchCompleted("1000001");
        Deliver();
        Settings()->setString(kAddress, "EMAIL_LOGGED_IN");
        delegate->popupsAsked.clear();
    }
    void TearDown() override {
        // Destroyed before the base is torn down and while `parent`, which the widget points to,
        // still exists.
        if (widget) widget->Destroy();
        // The flag is kept by the user object and not by the widget, so it is cleared here for the
        // tests that set it.
        Users()->setIsImmediateVerification(false);
        zobrin::ZBRClock::SetSource(nullptr);
        GameConfigTest::TearDown();
    }
    // The widget as the product's factory builds it for a popup counting `seconds`.
    void Build(int32_t seconds) {
        // Has to come before the widget is created, which takes its countdown from this value.
        Users()->setVerifyEmailTimer(seconds);
        widget = dynamic_cast<EmailValidationWidgetView*>(delegate->CreateWidgetView("VerifyEmailWidget"));
        ASSERT_NE(widget, nullptr);
        // Given only after construction, so a close is counted from here on.
        widget->SetParent(&parent);
    }
    // A fresh server, the address just signed up and stored, immediate
    // verification asked, the game loaded: the popup's widget counting 300 s,
    // its first frame run.
    void ShowForNewSignUpVerifiedAtOnce() {
        // A fatal failure here ends only this helper, which is why its callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(server.Reset());
        // Stored anew because the log-out of an earlier round has cleared it.
        Settings()->setString(kAddress, "EMAIL_LOGGED_IN");
        // Gives the server an account for this address, so that a later unlink has something to
        // remove.
        Users()->EmailSignUp(kAddress, "pw-secret-1", "", nullptr);
        Deliver();
        Users()->setIsImmediateVerification(true);
        hub->setGameLoadingCompleted(true);
        delegate->popupsAsked.clear();
        Build(300);
        After(0);
    }
    // One frame of the widget, `seconds` later, with the answers of its calls.
    void After(int64_t seconds) {
        // Time moves first, then one frame sees the whole step at once, however long it is;
        // After(300) is a single frame and not 300 of them. Delivery comes last, so the replies
        // have been handled when this returns.
        clockNow += seconds;
        widget->UpdateWidgets();
        Deliver();
    }
    // Sets the reply to the next call of that method, so it must stand before the frame that sends
    // the call.
    void Answer(const char* method, const Json::Value& result) {
        Json::Value action;
        action["result"] = result;
        ScriptNext(method, action);
    }
    // The status tells that the call itself succeeded; whether the address is verified is the
    // separate number.
    static Json::Value Verified(int value) {
        Json::Value result;
        result["status"] = "200";
        result["verified"] = value;
        return result;
    }
    bool Asked(const char* popup) const {
        return std::count(delegate->popupsAsked.begin(), delegate->popupsAsked.end(), popup) > 0;
    }

    EmailValidationWidgetView* widget = nullptr;
    CountingParent parent;
};

// Replies 1 to 7 leave the interval at 5 s, 8 to 15 make it 10 s, and from the 16th it is 30 s.
// The 17 checks therefore fall at 5 s, then 7 times 5, 8 times 10 and once 30 later: 150 s in all,
// well inside the countdown of 300.
TEST_F(EmailValidationThreads, TheCountdownShowsAndTheChecksBackOffWithEachUnverifiedReply) {
    Build(300);
    After(0);
    EXPECT_EQ(LabelText(widget->GetTimerLabel()), "00:05:00");
    EXPECT_NE(LabelText(widget->GetAddressLabel()).find(kAddress), std::string::npos);
    EXPECT_TRUE(ParamsOf("Web.checkIsEmailVerified").empty());
    After(4);
    EXPECT_TRUE(ParamsOf("Web.checkIsEmailVerified").empty()) << "the first check is due after 5 seconds";
    // The n-th unverified reply sets the next interval.
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE(n);
        Answer("Web.checkIsEmailVerified", Verified(0));
        // Four seconds have already passed when the loop starts, so the first check needs only one
        // more; the later ones need their full interval.
        After(n == 1 ? 1 : widget->GetPollInterval());
        ASSERT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), static_cast<size_t>(n));
        EXPECT_EQ(widget->GetPollInterval(), n <= 7 ? 5 : n <= 15 ? 10 : 30);
        // Not due again before its interval is over.
        After(widget->GetPollInterval() - 1);
        // The look ahead is taken back, so the next round's full interval lands exactly on the
        // second when the check is due. Without this the rounds would drift by interval - 1 each.
        clockNow -= widget->GetPollInterval() - 1;
        EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), static_cast<size_t>(n));
    }
    EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified")[0][1].asString(), kAddress);
    // The popup opened later counts on from what this one left.
    EXPECT_LT(Users()->getVerifyEmailTimer(), 300);
}

// 1 and 2 both mean verified, while 0 and 3 do not, so a test for "not zero" would be wrong. A
// verified reply marks the account, stops the checks and sends the link within the same delivery.
TEST_F(EmailValidationThreads, OneAndTwoCountAsVerifiedAndLinkTheEmailLogin) {
    const struct {
        int value;
        bool verified;
    } cases[] = {{0, false}, {3, false}, {2, true}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Empties the server's record, so the counts of calls below hold for this case alone.
        server.Reset();
        // A verified case leaves this mark and the verified flag behind; both are cleared so that
        // the next case has to set them itself.
        Settings()->setString("", "INCOMPLETE_SWITCHACCOUNT");
        Users()->setIsVerified(false);
        Build(300);
        Answer("Web.checkIsEmailVerified", Verified(c.value));
        After(5);
        EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), 1u);
        EXPECT_EQ(Users()->getIsVerified(), c.verified);
        EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", ""), c.verified ? "email" : "");
        // An interval of -1 means that no further check is planned.
        EXPECT_EQ(widget->GetPollInterval(), c.verified ? -1 : 5);
        const std::vector<Json::Value> links = ParamsOf("Game.updateSocialLogin");
        ASSERT_EQ(links.size(), c.verified ? 1u : 0u);
        if (c.verified) {
            EXPECT_NE(links[0].toStyledString().find(kAddress), std::string::npos);
            // Linking: no more checks.
            After(60);
            EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), 1u);
        }
        widget->Destroy();
        widget = nullptr;
    }
}

// A check the player got no answer to links nothing and closes nothing; the
// next one waits for its interval, so the spinner of a check does not come
// back on every frame of a failing server and the player can still reach
// the popup's buttons; the next answered check goes on from there.
TEST_F(EmailValidationThreads, AnUnansweredCheckIsTriedAgainAfterItsIntervalWithTouchesFreeMeanwhile) {
    using zbrtest::OutboxFaultKit;
    // Lets the faults that work by never answering in time end quickly; undone at the end of the
    // test.
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        Users()->setIsVerified(false);
        const int closes = parent.closes;
        Build(300);
        After(0);
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Web.checkIsEmailVerified", fault));
        // The frame that sends the check runs inside Send, so the call meets the fault scripted
        // for it.
        OutboxFaultKit::Send(fault, [this] { After(5); });
        Deliver();
        OutboxFaultKit::LetDelayedCallsEnd(fault);
        // Taken as it is and not assumed to be 1, because a request dropped on the way is not
        // recorded by the server as one that got a bad answer is.
        const size_t checks = ParamsOf("Web.checkIsEmailVerified").size();
        // Four seconds stay one short of the interval; the After(1) further down is the fifth and
        // brings the next check.
        for (int second = 0; second < 4; ++second) {
            // Written out in place of After because the spinner has to be looked at between the
            // frame and the delivery. After a delivery it could already be gone again, and a check
            // sent too early would not show.
            clockNow += 1;
            widget->UpdateWidgets();
            EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
            Deliver();
        }
        EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), checks) << "no check before its interval";
        EXPECT_EQ(parent.closes, closes);
        EXPECT_FALSE(Users()->getIsVerified());
        EXPECT_TRUE(ParamsOf("Game.updateSocialLogin").empty());

        Answer("Web.checkIsEmailVerified", Verified(1));
        After(1);
        EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), checks + 1);
        EXPECT_TRUE(Users()->getIsVerified());
        EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 1u);
        widget->Destroy();
        widget = nullptr;
    }
    OutboxFaultKit::RestoreTimeOuts();
}

// Each outcome closes the popup once, and what follows differs: outcome 1 asks for the sign-on
// popup in a loaded game and starts a loading in one not loaded yet, while outcome 2, a login
// owned by another account, does neither from here.
TEST_F(EmailValidationThreads, ALinkedLoginClosesThePopupAndLeadsOnUnlessAnotherAccountOwnsIt) {
    const struct {
        int outcome;
        bool loaded;
        bool signOn;
        bool reloads;
    } cases[] = {{1, true, true, false}, {1, false, false, true}, {2, true, false, false}};
    for (const auto& c : cases) {
        // Reads as outcome and loaded flag: 11, 10 and 21 for the three cases.
        SCOPED_TRACE(c.outcome * 10 + c.loaded);
        server.Reset();
        hub->setGameLoadingCompleted(c.loaded);
        delegate->popupsAsked.clear();
        const int closes = parent.closes;
        // The loader's count runs on over the cases, so a reload is seen as an increase over this
        // value.
        const int loadings = Loader()->GetLoadingsStarted();
        Build(300);
        Answer("Web.checkIsEmailVerified", Verified(1));
        Json::Value linked;
        // Two statuses are nested: the outer one is that of the call, the inner one the outcome of
        // the link.
        linked["status"] = "200";
        linked["data"]["status"] = c.outcome;
        Answer("Game.updateSocialLogin", linked);
        // One step runs the whole chain: the check is sent, its reply sends the link, and the
        // link's reply closes the popup. Both replies were scripted beforehand for that reason.
        After(5);
        EXPECT_EQ(parent.closes, closes + 1);
        EXPECT_EQ(Asked("SingleSignOnPopup"), c.signOn);
        EXPECT_EQ(Loader()->GetLoadingsStarted() > loadings, c.reloads);
        widget->Destroy();
        widget = nullptr;
    }
}

// A resend restarts only a countdown that began below the full length. After three seconds 300
// stands at 297 and stays there, while 120 stands at 117 and goes up to 300.
TEST_F(EmailValidationThreads, AResentLinkKeepsAFullCountdownAndRestartsAShorterOne) {
    for (const int seconds : {300, 120}) {
        SCOPED_TRACE(seconds);
        // The server sends links only to an address it has for this player.
        Users()->EmailSignUp(kAddress, "pw-secret-1", "", nullptr);
        Deliver();
        Build(seconds);
        After(0);
        // Three seconds are enough to tell a kept countdown from a restarted one and still too
        // early for the first check at five.
        After(3);
        ASSERT_NE(widget->GetFirstResendButton(), nullptr);
        EXPECT_TRUE(widget->GetFirstResendButton()->IsVisible());
        EXPECT_FALSE(widget->GetSecondResendButton()->IsVisible());
        EXPECT_FALSE(widget->GetLayoutObjectByName("BottomLine2")->IsVisible());
        // A press needs both halves, the touch and its release, on the same button.
        widget->HandleTouchAtX(200, 200);
        widget->HandleTouchEndAtX(200, 200);
        Deliver();
        EXPECT_FALSE(ParamsOf("Game.sendEmail").empty());
        EXPECT_FALSE(widget->GetFirstResendButton()->IsVisible());
        EXPECT_TRUE(widget->GetSecondResendButton()->IsVisible());
        EXPECT_FALSE(widget->GetLayoutObjectByName("BottomLine1")->IsVisible());
        EXPECT_TRUE(widget->GetLayoutObjectByName("BottomLine2")->IsVisible());
        auto* model = widget->GetModel<EmailValidationModel>();
        EXPECT_EQ(model->GetRemainingTime(), seconds == 300 ? 297 : 300);
        widget->Destroy();
        widget = nullptr;
        server.Reset();
    }
}

// Only a link the server sent shows as sent and restarts the countdown:
// after a fault or the server's refusal the first resend button stays for
// another try.
TEST_F(EmailValidationThreads, ALinkTheServerDidNotSendLeavesTheResendButtonAndTheCountdown) {
    using zbrtest::OutboxFaultKit;
    std::vector<OutboxFaultKit::Fault> faults = OutboxFaultKit::UnansweredFaults();
    // Unlike the faults, this is a proper answer that says no; it must leave the widget in the
    // same state as no answer.
    faults.push_back({"refused", R"({"result":{"status":"404","message":"Unknown e-mail."}})"});
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        // Started at 120 on purpose: a countdown from 300 is kept by a successful resend too, so
        // only a shorter one shows that nothing was restarted. It must read 120 - 3 = 117
        // afterwards.
        Build(120);
        After(0);
        After(3);
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Game.sendEmail", fault));
        OutboxFaultKit::Send(fault, [this] {
            widget->HandleTouchAtX(200, 200);
            widget->HandleTouchEndAtX(200, 200);
        });
        Deliver();
        EXPECT_TRUE(widget->GetFirstResendButton()->IsVisible());
        EXPECT_FALSE(widget->GetSecondResendButton()->IsVisible());
        EXPECT_FALSE(widget->GetLayoutObjectByName("BottomLine2")->IsVisible());
        EXPECT_EQ(widget->GetModel<EmailValidationModel>()->GetRemainingTime(), 117);
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        OutboxFaultKit::LetDelayedCallsEnd(fault);
        widget->Destroy();
        widget = nullptr;
    }
    OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(EmailValidationThreads, AnExpiredCountdownLogsOutOnceAndUnlinksTheAddressStoredBefore) {
    // With the game not loaded, the end of the chain starts a loading, which is what the count
    // below looks for.
    hub->setGameLoadingCompleted(false);
    const int loadings = Loader()->GetLoadingsStarted();
    Build(10);
    After(0);
    Answer("Web.checkIsEmailVerified", Verified(0));
    After(5);
    // Second ten is both the end of the countdown and the time for the second check. The expiry
    // wins: the log-out goes out, and the record still holds a single check at the end.
    After(5);
    const std::vector<Json::Value> logouts = ParamsOf("Web.logout");
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_EQ(logouts[0][0].asString(), kAddress);
    EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", ""), "") << "the log-out cleared it";
    const std::vector<Json::Value> unlinks = ParamsOf("Web.unlinkEmail");
    ASSERT_EQ(unlinks.size(), 1u);
    // The setting is already empty when the unlink is sent, so the address must have been kept
    // aside before the log-out.
    EXPECT_EQ(unlinks[0][0].asString(), kAddress);
    EXPECT_EQ(parent.closes, 1);
    EXPECT_GT(Loader()->GetLoadingsStarted(), loadings);
    // The timer stays frozen: nothing more is sent.
    After(60);
    EXPECT_EQ(ParamsOf("Web.logout").size(), 1u);
    EXPECT_EQ(ParamsOf("Web.checkIsEmailVerified").size(), 1u);
}

// Zero and a negative value mean that no countdown was set. Taken literally they would count as
// run out and log the player out on the first frame, so the widget starts from 300 s, shown as
// 00:05:00.
TEST_F(EmailValidationThreads, NoCountdownCountsTheFullLengthInsteadOfExpiringAtOnce) {
    for (const int32_t seconds : {0, -1}) {
        SCOPED_TRACE(seconds);
        Build(seconds);
        After(0);
        EXPECT_EQ(LabelText(widget->GetTimerLabel()), "00:05:00");
        EXPECT_TRUE(ParamsOf("Web.logout").empty());
        widget->Destroy();
        widget = nullptr;
    }
}

TEST_F(EmailValidationThreads, WithImmediateVerificationTheCloseButtonRunsTheLogOutChain) {
    // Set before Build, so the widget has the flag from its first frame.
    Users()->setIsImmediateVerification(true);
    hub->setGameLoadingCompleted(true);
    Build(300);
    After(0);
    // False keeps the host from closing the popup itself; the chain started by ClosingParent
    // closes it through the parent once the unlink is confirmed.
    EXPECT_FALSE(widget->ShouldInitiateCloseAction());
    widget->ClosingParent();
    Deliver();
    EXPECT_EQ(ParamsOf("Web.logout").size(), 1u);
    ASSERT_EQ(ParamsOf("Web.unlinkEmail").size(), 1u);
    EXPECT_EQ(ParamsOf("Web.unlinkEmail")[0][0].asString(), kAddress);
    EXPECT_EQ(parent.closes, 1);
    ASSERT_TRUE(Asked("SingleSignOnPopup"));

    // The second half shows the plain close on a new widget: the host may close at once, and the
    // next popup is asked for without a log-out.
    Users()->setIsImmediateVerification(false);
    widget->Destroy();
    widget = nullptr;
    delegate->popupsAsked.clear();
    Build(300);
    EXPECT_TRUE(widget->ShouldInitiateCloseAction());
    widget->ClosingParent();
    Deliver();
    // Still the one call of the first half, as the server was not reset in between.
    EXPECT_EQ(ParamsOf("Web.logout").size(), 1u);
    EXPECT_TRUE(Asked("SingleSignOnPopup"));
}

// The log-out clears the stored address before the unlink: after an unlink
// that got no answer, the chain the run-out countdown starts unlinks the same
// address, so the server drops the expired account before the popup goes.
TEST_F(EmailValidationThreads, AnUnlinkWithoutAnswerIsTriedAgainForTheSameAddressWhenTheCountdownRunsOut) {
    using zbrtest::OutboxFaultKit;
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
        SCOPED_TRACE(fault.what);
        const int closes = parent.closes;
        ASSERT_NO_FATAL_FAILURE(ShowForNewSignUpVerifiedAtOnce());
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Web.unlinkEmail", fault));
        // The delivery belongs inside Send as well, because the unlink is sent only when the
        // log-out has been answered, and it too has to meet the fault.
        OutboxFaultKit::Send(fault, [this] {
            widget->ClosingParent();
            Deliver();
        });
        Deliver();
        EXPECT_EQ(parent.closes, closes) << "the close waits for the unlink";
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        OutboxFaultKit::LetDelayedCallsEnd(fault);

        // Steps over the whole countdown in one frame, so the expiry starts the chain a second
        // time.
        After(300);
        const std::vector<Json::Value> unlinks = ParamsOf("Web.unlinkEmail");
        ASSERT_FALSE(unlinks.empty());
        // The last unlink is looked at because the failed one may be on record too. By now the
        // log-out can have cleared the setting, so the right address shows that the widget still
        // remembers it.
        EXPECT_EQ(unlinks.back()[0].asString(), kAddress);
        // Looks at the accounts the server holds and not only at the call, so the unlink is known
        // to have taken effect.
        EXPECT_FALSE(server.Kept("web_accounts")["accounts"].isMember(kAddress));
        EXPECT_EQ(parent.closes, closes + 1);
        EXPECT_TRUE(Asked("SingleSignOnPopup"));
        widget->Destroy();
        widget = nullptr;
    }
    OutboxFaultKit::RestoreTimeOuts();
}

// With immediate verification the close waits for the log-out chain; once a
// step of it got no answer, the next close lets the player go on to the
// manage-account popup without another call, so a network still down cannot
// keep them on the popup, and the stored address shows only what the server
// confirmed.
TEST_F(EmailValidationThreads, AfterAChainWithoutAnswerTheCloseLetsAnOfflinePlayerGo) {
    using zbrtest::OutboxFaultKit;
    // Pairs the step that fails with what is stored afterwards: without an answer to the log-out
    // the address stays, while a failed unlink comes after a confirmed log-out that has emptied
    // it.
    const struct {
        const char* method;
        const char* storedAfter;
    } steps[] = {{"Web.logout", kAddress}, {"Web.unlinkEmail", ""}};
    OutboxFaultKit::ShortenTimeOuts();
    for (const auto& step : steps) {
        for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
            SCOPED_TRACE(std::string(step.method) + ", " + fault.what);
            const int closes = parent.closes;
            ASSERT_NO_FATAL_FAILURE(ShowForNewSignUpVerifiedAtOnce());
            ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, step.method, fault));
            OutboxFaultKit::Send(fault, [this] {
                widget->ClosingParent();
                Deliver();
            });
            Deliver();
            OutboxFaultKit::LetDelayedCallsEnd(fault);
            // The first close has failed, so it must not have led on yet; only the second one may.
            EXPECT_FALSE(Asked("SingleSignOnPopup"));
            // Saved before the second close, to show that it sends neither call again.
            const size_t logouts = ParamsOf("Web.logout").size();
            const size_t unlinks = ParamsOf("Web.unlinkEmail").size();

            // In this order the close handler runs first and gives up on the chain; the question
            // whether the host may close is then answered with yes, unlike in a first close.
            widget->ClosingParent();
            EXPECT_TRUE(widget->ShouldInitiateCloseAction()) << "the host closes the popup";
            Deliver();
            EXPECT_TRUE(Asked("SingleSignOnPopup"));
            EXPECT_EQ(parent.closes, closes) << "not closed as by a confirmed chain";
            EXPECT_EQ(ParamsOf("Web.logout").size(), logouts);
            EXPECT_EQ(ParamsOf("Web.unlinkEmail").size(), unlinks);
            // A dropped request is the whole network down: the log-out's fault.
            EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", "?"),
                      fault.action ? step.storedAfter : kAddress);
            EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
            widget->Destroy();
            widget = nullptr;
        }
    }
    OutboxFaultKit::RestoreTimeOuts();
}

}  // namespace
