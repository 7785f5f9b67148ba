// The e-mail login widget's replies, row by row: what each sign-up, sign-in
// and e-mail link reply records, which popup it opens with which parameters,
// whether it links the e-mail login and who hears of the link, and what it
// shows or re-arranges; tags it does not own change nothing.
#include "account/BaseSignInWidgetView.h"
#include "account/EmailLoginWidgetView.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSTouchBlock.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/SignInWidgetTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::BaseSignInWidgetView;
using kestova::EmailLoginWidgetView;

// The two titles tell the frame's states apart: CONNECT FOR A BONUS while no login is linked,
// MANAGE ACCOUNT once the frame has been arranged again with one. The tests read the title label
// to learn whether that happened.
constexpr const char* kSheets = R"({
  "popupTexts": [{"textKey": "ManageAccountPopupTitle", "textValue": "MANAGE ACCOUNT"},
                 {"textKey": "ConnectForCoinBonusTitle", "textValue": "CONNECT FOR A BONUS"}]
})";

// One reply and all that it should cause. The first fields set up the widget and feed it, the rest
// are compared by Check after the reply has been handled. A row that expects nothing still states
// so, which catches side effects that do not belong to its reply.
struct Row {
    const char* name;
    const char* tag;
    // True builds the EmailLoginWidget layout, false the EditEmailWidget one, where the same
    // replies record no analytics and send no link.
    bool singleSignOn;
    bool modelImmediate;
    // Null: the call failed.
    const char* reply;
    // Expected:
    int closes;
    std::vector<std::string> popups;
    // Compared as parsed JSON, so spacing does not matter. "null" stands for a popup opened
    // without parameters; the value is not looked at when no popup is expected.
    const char* popupParameters;  // of the last popup
    const char* emailLoggedIn;
    bool switchMarked;
    int links;          // e-mail link updates sent
    // In the rows this is true when a link is sent while the popup stays open. If the reply also
    // closes the popup, as for a known but unverified sign-in, the link still goes out but the
    // widget is not told how it ended.
    bool linkToWidget;  // the widget hears of the link's reply
    int timer;          // the verification countdown, -1: untouched
    bool immediate;     // the manager's immediate-verification flag
    bool verified;      // the manager's verified flag
    bool arranged;      // the widget and its frame arranged again
    const char* shown;  // a failure text shown, or ""
    std::vector<std::string> events;
};

const char kTyped[] = "p@example.com";
// The fields after the result are the player's id and a detail text. A success carries the id and
// no detail; a failure leaves the id empty, as in the line below.
const std::string kSuccess = "player_action|manage_account|register_now|success|Lorvane_1000001|";
const std::string kRegisterFail = "player_action|manage_account|register_now|fail||";

class EmailLoginRepliesThreads : public zbrtest::SignInWidgetTest {
protected:
    // With no other social login set, the frame starts from its unlinked title, so a changed title
    // can only come from the e-mail login.
    void SetUp() override {
        SignInWidgetTest::SetUp();
        ServeSheets(kSheets);
        SetSocialLogins(false, false, false);
    }
    // Plays one row from a clean start. The rows of a test share one fixture, so settings, manager
    // flags, analytics, popups and the close counter are all reset first. The reply is then handed
    // straight to the widget; what it does at once is checked before Deliver, and the link
    // requests after it.
    void Check(const Row& row) {
        SCOPED_TRACE(row.name);
        SetSetting("EMAIL_LOGGED_IN", "");
        SetSetting("INCOMPLETE_SWITCHACCOUNT", "");
        Users()->setVerifyEmailTimer(-1);
        Users()->setIsImmediateVerification(false);
        Users()->setIsVerified(false);
        zbrtest::ClearAnalyticsRecords();
        TakePopupsAsked();
        TakePopupParameters();
        parent.closes = 0;
        auto* frame = BuildAs<BaseSignInWidgetView>("BaseSignInWidget");
        auto* view = BuildAs<EmailLoginWidgetView>(row.singleSignOn ? "EmailLoginWidget" : "EditEmailWidget");
        ASSERT_NE(view, nullptr);
        view->GetModel<kestova::EmailLoginWidgetModel>()->isImmediateVerification = row.modelImmediate;
        view->GetEmailTextField()->setString(kTyped);
        // The field is looked up first because a layout may come without a password field.
        if (auto* password = view->GetPasswordTextField()) password->setString("pw-kept");
        // The recorded requests pile up over the rows of a test, so only the growth counts: after
        // one row has sent a link, a later row that sends none must still see a difference of 0.
        const size_t linksBefore = ParamsOf("Game.updateSocialLogin").size();

        // A link that fails tells the widget, if it waits for it: it arms its retry.
        if (row.links) {
            // Scripted only for rows that expect a link. Otherwise the failure would stay queued
            // and hit the next link request, in some other row.
            Json::Value failure;
            failure["rpc_error"]["code"] = -32000;
            failure["rpc_error"]["message"] = "no";
            ScriptNext("Game.updateSocialLogin", failure);
        }
        engine::Object* reply = row.reply ? zobrin::ZBRJSONParser::ParseData(row.reply) : nullptr;
        // The server takes no part in this step. A row without a reply passes false and a null
        // object, the way a failed call is reported.
        view->UpdateUIAfterFetchingData(row.tag, row.reply != nullptr, reply);

        EXPECT_EQ(parent.closes, row.closes);
        EXPECT_EQ(TakePopupsAsked(), row.popups);
        const std::vector<std::string> parameters = TakePopupParameters();
        if (!row.popups.empty() && !parameters.empty()) {
            EXPECT_EQ(zbrtest::ParseJsonText(parameters.back()), zbrtest::ParseJsonText(row.popupParameters));
        }
        EXPECT_EQ(Setting("EMAIL_LOGGED_IN"), row.emailLoggedIn);
        EXPECT_EQ(Setting("INCOMPLETE_SWITCHACCOUNT"), row.switchMarked ? "email" : "");
        // A row with -1 makes no check on the timer.
        if (row.timer >= 0) {
            EXPECT_EQ(Users()->getVerifyEmailTimer(), row.timer);
        }
        EXPECT_EQ(Users()->getIsImmediateVerification(), row.immediate);
        EXPECT_EQ(Users()->getIsVerified(), row.verified);
        // The frame is never touched directly here. Its title changes only if the widget, while
        // handling the reply, has the popup arranged again and the e-mail address is already
        // recorded by then.
        const std::string title = frame->GetTitleLabel() ? frame->GetTitleLabel()->GetText() : "";
        EXPECT_EQ(title, row.arranged ? "MANAGE ACCOUNT" : "CONNECT FOR A BONUS");
        if (*row.shown) {
            auto* shown = view->GetLayoutObjectByName(row.shown);
            EXPECT_TRUE(shown && shown->IsVisible());
        }
        EXPECT_EQ(AccountEvents(), row.events);

        // The link requests go out only now, which is why their number is checked after this call
        // and not with the rest.
        Deliver();
        const std::vector<Json::Value> links = ParamsOf("Game.updateSocialLogin");
        ASSERT_EQ(links.size() - linksBefore, static_cast<size_t>(row.links));
        // The scripted failure makes a waiting widget arm its retry, so a remaining time above 0
        // proves that it heard the link's reply. For "verified" one link is sent and the time is
        // above 0; for "known, unverified, later" one link is sent too, but the time stays at 0.
        EXPECT_EQ(view->GetRemainingTime() > 0, row.linkToWidget);
        if (row.links) {
            EXPECT_EQ(links.back()[1]["loginType"].asString(), "email");
            EXPECT_EQ(links.back()[1]["loginId"].asString(), kTyped);
        }
        DestroyWidget(view);
        DestroyWidget(frame);
    }
};

// A taken address (409) shows its text and records nothing. With status 200 the address is
// recorded whatever the verified value: "0" closes the popup and opens the verification popup, "1"
// marks the account switch and links the login, and another value such as "7" opens
// SingleSignOnPopup without closing. In the edit layout "1" merely closes the popup.
TEST_F(EmailLoginRepliesThreads, SignUpReplies) {
    // The countdown takes the server's remainingTime, 120 in the second row, unless verification
    // is wanted at once: then it is 300, even where the reply says 9. Either the reply or the
    // widget's model can ask for that, but only the model's wish is passed on in the popup's
    // parameters.
    const Row rows[] = {
        {"taken address",
         "EmailSignUp",
         true,
         false,
         R"({"status":"409"})",
         0,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "EmailExistText",
         {kRegisterFail}},
        {"unverified, later",
         "EmailSignUp",
         true,
         false,
         R"({"status":"200","verified":"0","remainingTime":"120"})",
         1,
         {"VerifyEmailPopup"},
         "null",
         kTyped,
         false,
         0,
         false,
         120,
         false,
         false,
         false,
         "",
         {kSuccess}},
        {"unverified, at once by the server",
         "EmailSignUp",
         true,
         false,
         R"({"status":"200","verified":"0","immediateVerificationRequired":true,"remainingTime":"9"})",
         1,
         {"VerifyEmailPopup"},
         "null",
         kTyped,
         false,
         0,
         false,
         300,
         true,
         false,
         false,
         "",
         {kSuccess}},
        {"unverified, at once by the popup",
         "EmailSignUp",
         true,
         true,
         R"({"status":"200","verified":"0"})",
         1,
         {"VerifyEmailPopup"},
         R"({"ImmediateVerification":true})",
         kTyped,
         false,
         0,
         false,
         300,
         true,
         false,
         false,
         "",
         {kSuccess}},
        {"verified",
         "EmailSignUp",
         true,
         false,
         R"({"status":"200","verified":"1"})",
         0,
         {},
         "",
         kTyped,
         true,
         1,
         true,
         -1,
         false,
         true,
         false,
         "",
         {kSuccess}},
        {"another verified value",
         "EmailSignUp",
         true,
         false,
         R"({"status":"200","verified":"7"})",
         0,
         {"SingleSignOnPopup"},
         "null",
         kTyped,
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "",
         {kSuccess}},
        {"edit: unverified",
         "EmailSignUp",
         false,
         false,
         R"({"status":"200","verified":"0","remainingTime":"60"})",
         1,
         {"VerifyEmailPopup"},
         "null",
         kTyped,
         false,
         0,
         false,
         60,
         false,
         false,
         false,
         "",
         {}},
        {"edit: verified",
         "EmailSignUp",
         false,
         false,
         R"({"status":"200","verified":"1"})",
         1,
         {},
         "",
         kTyped,
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "",
         {}},
        {"edit: taken address",
         "EmailSignUp",
         false,
         false,
         R"({"status":"409"})",
         0,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "EmailExistText",
         {}},
        {"no answer",
         "EmailSignUp",
         true,
         false,
         nullptr,
         0,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "",
         {}},
    };
    for (const Row& row : rows) Check(row);
}

// What a correct sign-in does depends on isNew, and a reply without it counts as a known account.
// A known account is linked even while unverified, with the verification popup on top if time is
// left. A new one is linked only when verified; if it is not, the login is reported as pending and
// the widget is arranged again, or the popup opens when verification is due at once.
TEST_F(EmailLoginRepliesThreads, SignInReplies) {
    const std::string pending = "player_action|manage_account|link_email|fail||Email verification pending";
    // Two values are easy to mix up. A new account with verified "2" is linked and sets the
    // manager's verified flag, while a known one with "1" is linked and leaves the flag alone. And
    // remainingTime "0" for a known, unverified account opens no popup, so the widget stays open
    // and waits for the link's reply.
    const Row rows[] = {
        {"refused",
         "EmailSignIn",
         true,
         false,
         R"({"status":"401","message":"Wrong e-mail or password."})",
         0,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "LoginFailedText",
         {"player_action|manage_account|link_email|fail||Wrong e-mail or password."}},
        {"new, verified",
         "EmailSignIn",
         true,
         false,
         R"({"status":"200","isNew":true,"verified":"2"})",
         0,
         {},
         "",
         kTyped,
         true,
         1,
         true,
         -1,
         false,
         true,
         false,
         "",
         {}},
        {"new, unverified, at once",
         "EmailSignIn",
         true,
         false,
         R"({"status":"200","isNew":true,"verified":"0","immediateVerificationRequired":true})",
         1,
         {"VerifyEmailPopup"},
         "null",
         kTyped,
         false,
         0,
         false,
         300,
         true,
         false,
         false,
         "",
         {}},
        {"new, unverified, later",
         "EmailSignIn",
         true,
         false,
         R"({"status":"200","isNew":true,"verified":"0","remainingTime":"50"})",
         0,
         {},
         "",
         kTyped,
         false,
         0,
         false,
         -1,
         false,
         false,
         true,
         "",
         {pending}},
        {"known, unverified, later",
         "EmailSignIn",
         true,
         false,
         R"({"status":"200","isNew":false,"verified":"0","remainingTime":"50"})",
         1,
         {"VerifyEmailPopup"},
         "null",
         kTyped,
         true,
         1,
         false,
         50,
         false,
         false,
         false,
         "",
         {}},
        {"known, unverified, at once",
         "EmailSignIn",
         true,
         true,
         R"({"status":"200","verified":"0"})",
         1,
         {"VerifyEmailPopup"},
         R"({"ImmediateVerification":true})",
         kTyped,
         true,
         1,
         false,
         300,
         true,
         false,
         false,
         "",
         {}},
        {"known, unverified, no time left",
         "EmailSignIn",
         true,
         false,
         R"({"status":"200","verified":"0","remainingTime":"0"})",
         0,
         {},
         "",
         kTyped,
         true,
         1,
         true,
         -1,
         false,
         false,
         false,
         "",
         {}},
        {"known, verified",
         "EmailSignIn",
         true,
         false,
         R"({"status":"200","verified":"1"})",
         0,
         {},
         "",
         kTyped,
         true,
         1,
         true,
         -1,
         false,
         false,
         false,
         "",
         {}},
        {"no answer",
         "EmailSignIn",
         true,
         false,
         nullptr,
         0,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "",
         {}},
    };
    for (const Row& row : rows) Check(row);
}

// The outer status is judged first: with "500" nothing happens, though the data says "2". With
// "200", data status "1" keeps the popup open, while "2" or no data closes it. The first row
// expects no new title because Check has cleared the recorded address; the next test covers the
// case where it is set. A foreign tag changes nothing, even with a reply that would fit a sign-up.
TEST_F(EmailLoginRepliesThreads, LinkRepliesAndOtherTags) {
    const Row rows[] = {
        {"added to this account",
         "UpdateSocialLogin",
         true,
         false,
         R"({"status":"200","data":{"status":"1"}})",
         0,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "",
         {}},
        {"another account's",
         "UpdateSocialLogin",
         true,
         false,
         R"({"status":"200","data":{"status":"2"}})",
         1,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "",
         {}},
        {"no data",
         "UpdateSocialLogin",
         true,
         false,
         R"({"status":"200"})",
         1,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "",
         {}},
        {"refused",
         "UpdateSocialLogin",
         true,
         false,
         R"({"status":"500","data":{"status":"2"}})",
         0,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "",
         {}},
        {"another tag",
         "ForgotPassword",
         true,
         false,
         R"({"status":"200","verified":"1"})",
         0,
         {},
         "",
         "",
         false,
         0,
         false,
         -1,
         false,
         false,
         false,
         "",
         {}},
    };
    for (const Row& row : rows) Check(row);
}

// The address is recorded only after both widgets are built, so they start out unlinked and the
// change must come from the link's reply. After it the form is gone and takes no touches, but the
// popup stays open to show the linked state.
TEST_F(EmailLoginRepliesThreads, ALinkedLoginRearrangesThePopup) {
    auto* frame = BuildAs<BaseSignInWidgetView>("BaseSignInWidget");
    auto* view = BuildAs<EmailLoginWidgetView>("EmailLoginWidget");
    EXPECT_EQ(frame->GetTitleLabel()->GetText(), "CONNECT FOR A BONUS");
    SetSetting("EMAIL_LOGGED_IN", kTyped);
    view->UpdateUIAfterFetchingData(
        "UpdateSocialLogin", true,
        zobrin::ZBRJSONParser::ParseData(R"({"status":"200","data":{"status":"1"}})"));
    EXPECT_EQ(frame->GetTitleLabel()->GetText(), "MANAGE ACCOUNT");
    EXPECT_FALSE(view->GetIsTouchEnabled());
    EXPECT_FALSE(view->GetEmailTextField()->IsVisible());
    EXPECT_EQ(parent.closes, 0);
}

TEST_F(EmailLoginRepliesThreads, AgainstTheServerASignUpWaitsForVerificationAndAVerifiedOneLinks) {
    auto* frame = BuildAs<BaseSignInWidgetView>("BaseSignInWidget");
    auto* view = BuildAs<EmailLoginWidgetView>("EmailLoginWidget");
    const auto typeIn = [&](const char* email, const char* password) {
        view->GetEmailTextField()->setString(email);
        view->GetPasswordTextField()->setString(password);
    };

    // A new, unverified address: the verification popup with the server's window.
    typeIn("new@example.com", "secret1");
    // From here the whole path runs: the button sends the request, Deliver carries it to the test
    // server and brings the answer back to the widget.
    view->OnSignUpAndPlayBtnClicked();
    Deliver();
    EXPECT_EQ(parent.closes, 1);
    EXPECT_EQ(TakePopupsAsked(), std::vector<std::string>{"VerifyEmailPopup"});
    EXPECT_EQ(Setting("EMAIL_LOGGED_IN"), "new@example.com");
    EXPECT_EQ(Users()->getVerifyEmailTimer(), 172800);
    EXPECT_FALSE(Users()->getIsImmediateVerification());

    // A verified one is linked to this account at once, and the popup shows it.
    SetSetting("EMAIL_LOGGED_IN", "");
    // The same view is used again. With the recorded address cleared, arranging it brings back the
    // unlinked form for the next sign-up.
    view->ArrangeLayoutObjects();
    Json::Value verified;
    verified["verified"] = 1;
    ScriptNext("Web.signup", verified);
    typeIn("sure@example.com", "secret2");
    view->OnSignUpAndPlayBtnClicked();
    Deliver();
    EXPECT_EQ(server.Kept("social_login")["owners"]["email|sure@example.com"].asString(), kBlobId);
    // The mark is set when the link is sent, as the rows above show, and is cleared again once the
    // link has succeeded, so an empty value here means the whole exchange was completed.
    EXPECT_EQ(Setting("INCOMPLETE_SWITCHACCOUNT"), "");
    EXPECT_EQ(frame->GetTitleLabel()->GetText(), "MANAGE ACCOUNT");
    EXPECT_FALSE(view->GetIsTouchEnabled());
    // Still the one close of the first sign-up, since the counter is not reset in between; linking
    // closes nothing.
    EXPECT_EQ(parent.closes, 1);
    EXPECT_TRUE(TakePopupsAsked().empty());

    // A wrong password: the failure text, the password gone, the server's message.
    SetSetting("EMAIL_LOGGED_IN", "");
    view->ArrangeLayoutObjects();
    zbrtest::ClearAnalyticsRecords();
    typeIn("sure@example.com", "wrong");
    view->OnSignInBtnClicked();
    Deliver();
    auto* failed = view->GetLayoutObjectByName("LoginFailedText");
    EXPECT_TRUE(failed && failed->IsVisible());
    // The typed address may stay, but the password has to be entered again for each try.
    EXPECT_EQ(view->GetPasswordTextField()->getString(), "");
    EXPECT_EQ(AccountEvents().back(),
              "player_action|manage_account|link_email|fail||Wrong e-mail or password.");
    EXPECT_EQ(Setting("EMAIL_LOGGED_IN"), "");

    // The right one signs in to the linked, verified address and links it again.
    typeIn("sure@example.com", "secret2");
    view->OnSignInBtnClicked();
    Deliver();
    EXPECT_EQ(Setting("EMAIL_LOGGED_IN"), "sure@example.com");
    // One link from the verified sign-up and one from this sign-in. The unverified sign-up and the
    // wrong password sent none.
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 2u);
    EXPECT_FALSE(view->GetIsTouchEnabled());
    EXPECT_EQ(parent.closes, 1);
}

// A sign-up or sign-in whose answer the player never got leaves the form as
// it was: no address recorded, no popup, no link, nothing blocking touches,
// and the same button can be pressed again.
TEST_F(EmailLoginRepliesThreads, AgainstTheServerAnUnansweredSignUpOrSignInLeavesTheFormForAnotherTry) {
    using zbrtest::OutboxFaultKit;
    // Each call meets each fault. The flag picks the button to press and whether an account has to
    // exist beforehand.
    const struct {
        const char* method;
        bool signUp;
    } calls[] = {{"Web.signup", true}, {"Web.signin", false}};
    // Short time-outs keep the rounds that wait for one quick. They are put back at the end so
    // that later tests run with the usual ones.
    OutboxFaultKit::ShortenTimeOuts();
    for (const auto& call : calls) {
        for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
            SCOPED_TRACE(std::string(call.method) + ": " + fault.what);
            // Each round starts with an empty server and no recorded requests, so an account made
            // by a sign-up that was applied but not answered cannot change the next round.
            ASSERT_TRUE(server.Reset());
            if (!call.signUp) {
                // A sign-in needs an account to go to. It is made through the manager, not the
                // widget, and before the fault is scripted, so this call is answered normally.
                Users()->EmailSignUp("p@example.com", "secret1", "", nullptr);
                Deliver();
            }
            SetSetting("EMAIL_LOGGED_IN", "");
            TakePopupsAsked();
            parent.closes = 0;
            auto* frame = BuildAs<BaseSignInWidgetView>("BaseSignInWidget");
            auto* view = BuildAs<EmailLoginWidgetView>("EmailLoginWidget");
            ASSERT_NE(view, nullptr);
            view->GetEmailTextField()->setString("p@example.com");
            view->GetPasswordTextField()->setString("secret1");
            // Scripted last, right before the button is pressed, so that the fault meets the call
            // under test.
            ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, call.method, fault));
            OutboxFaultKit::Send(fault, [&] {
                if (call.signUp)
                    view->OnSignUpAndPlayBtnClicked();
                else
                    view->OnSignInBtnClicked();
            });
            Deliver();
            EXPECT_EQ(parent.closes, 0);
            EXPECT_TRUE(TakePopupsAsked().empty());
            EXPECT_EQ(Setting("EMAIL_LOGGED_IN"), "");
            EXPECT_TRUE(ParamsOf("Game.updateSocialLogin").empty());
            EXPECT_EQ(frame->GetTitleLabel()->GetText(), "CONNECT FOR A BONUS");
            EXPECT_TRUE(view->GetIsTouchEnabled());
            EXPECT_TRUE(view->GetEmailTextField()->IsVisible());
            EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
            // A delayed answer may still be under way. It has to end before the widgets are
            // destroyed and the next round resets the server.
            OutboxFaultKit::LetDelayedCallsEnd(fault);
            DestroyWidget(view);
            DestroyWidget(frame);
        }
    }
    OutboxFaultKit::RestoreTimeOuts();
}

// A sign-up whose answer was lost after the server made the account is
// refused as taken when the player tries again: the retry signs in to that
// account with the password typed and goes on as the sign-up would have,
// with one account on the server, owned by the player, and nothing credited.
TEST_F(EmailLoginRepliesThreads, AgainstTheServerARetryAfterAnUnansweredSignUpGoesOnWithTheAccountItMade) {
    using zbrtest::OutboxFaultKit;
    const char* kAddress = "p@example.com";
    // The first two faults stop the sign-up before the server acts, so the retry is an ordinary
    // first sign-up. In the others the account exists but the player does not know it. The last
    // row also has the server make the account verified, which sends the retry down the linking
    // path.
    const struct {
        OutboxFaultKit::Fault fault;
        bool applied;   // the first sign-up made the account
        bool verified;  // the account the server made is verified
    } rows[] = {
        {{"request dropped", nullptr}, false, false},
        {{"JSON-RPC error", R"({"rpc_error":{"code":-32000,"message":"Server error."}})"}, false, false},
        {{"reply lost after the server applied it", R"({"drop":true})"}, true, false},
        {{"HTTP 500 after the server applied it", R"({"status":500})"}, true, false},
        {{"garbage after the server applied it", R"({"malformed":true})"}, true, false},
        {{"bad hash after the server applied it", R"({"bad_hash":true})"}, true, false},
        {{"time-out, applied after it", R"({"delay_ms":1500})"}, true, false},
        {{"reply lost after a verified account was made", R"({"drop":true,"verified":1})"}, true, true},
    };
    OutboxFaultKit::ShortenTimeOuts();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fault.what);
        ASSERT_TRUE(server.Reset());
        SetSetting("EMAIL_LOGGED_IN", "");
        Users()->setVerifyEmailTimer(-1);
        Users()->setIsVerified(false);
        zbrtest::ClearAnalyticsRecords();
        TakePopupsAsked();
        parent.closes = 0;
        auto* frame = BuildAs<BaseSignInWidgetView>("BaseSignInWidget");
        auto* view = BuildAs<EmailLoginWidgetView>("EmailLoginWidget");
        ASSERT_NE(view, nullptr);
        // The password field is cleared once sent: the player types it again.
        const auto signUp = [&] {
            view->GetEmailTextField()->setString(kAddress);
            view->GetPasswordTextField()->setString("secret1");
            view->OnSignUpAndPlayBtnClicked();
        };
        // Only the first sign-up gets the fault; the retry below meets a server that answers
        // normally.
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Web.signup", row.fault));
        OutboxFaultKit::Send(row.fault, signUp);
        Deliver();
        OutboxFaultKit::LetDelayedCallsEnd(row.fault);
        // Confirms that the fault left the server in the state the row claims, and the client
        // without a recorded address, before the retry is judged.
        ASSERT_EQ(server.Kept("web_accounts")["accounts"].isMember(kAddress), row.applied);
        ASSERT_EQ(Setting("EMAIL_LOGGED_IN"), "");

        // If the first try made the account, the server refuses this one as taken. The widget then
        // sends Web.signin with the same address and password and goes on from that reply as if
        // the sign-up had succeeded. If it did not, the sign-up itself succeeds and no sign-in is
        // sent.
        signUp();
        Deliver();
        const Json::Value web = server.Kept("web_accounts");
        EXPECT_EQ(web["accounts"].getMemberNames(), std::vector<std::string>{kAddress});
        EXPECT_EQ(web["accounts"][kAddress]["owner"],
                  zbrtest::ParseJsonText(R"(["Lorvane_1000001","1000001"])"));
        EXPECT_EQ(web["accounts"][kAddress]["verified"].asInt(), row.verified ? 1 : 0);
        EXPECT_TRUE(web["mails"].empty());
        EXPECT_TRUE(server.Ledger().empty()) << server.Ledger();
        // The server sees one sign-in more, with the retry's password, only
        // when the retry was refused.
        EXPECT_EQ(ParamsOf("Web.signup").size(), row.fault.action ? 2u : 1u);
        const std::vector<Json::Value> signIns = ParamsOf("Web.signin");
        EXPECT_EQ(signIns.size(), row.applied ? 1u : 0u);
        if (row.applied && !signIns.empty()) {
            EXPECT_EQ(signIns[0][0].asString(), kAddress);
            EXPECT_EQ(signIns[0][1].asString(), "secret1");
            EXPECT_EQ(signIns[0][2].asString(), kBlobId);
        }
        // The server did refuse the retry in the applied rows, but the player must not be told so,
        // because the account is their own.
        auto* exists = view->GetLayoutObjectByName("EmailExistText");
        EXPECT_FALSE(exists && exists->IsVisible());
        // A single registration success, although up to two sign-ups and a sign-in were sent. The
        // refused retry must not be recorded as a failure, nor the sign-in as a second success.
        std::vector<std::string> events{kSuccess};
        if (row.verified)
            events.push_back("player_action|manage_account|link_email|success|Lorvane_1000001|p@example.com");
        EXPECT_EQ(AccountEvents(), events);
        EXPECT_EQ(Setting("EMAIL_LOGGED_IN"), kAddress);
        EXPECT_EQ(view->GetPasswordTextField()->getString(), "");
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        const std::vector<Json::Value> links = ParamsOf("Game.updateSocialLogin");
        if (row.verified) {
            // A verified sign-up links the e-mail login to this account at once.
            ASSERT_EQ(links.size(), 1u);
            EXPECT_EQ(server.Kept("social_login")["owners"]["email|p@example.com"].asString(), kBlobId);
            EXPECT_EQ(parent.closes, 0);
            EXPECT_TRUE(TakePopupsAsked().empty());
            EXPECT_EQ(frame->GetTitleLabel()->GetText(), "MANAGE ACCOUNT");
        } else {
            // An unverified one waits for its verification, with the server's window.
            EXPECT_TRUE(links.empty());
            EXPECT_EQ(parent.closes, 1);
            EXPECT_EQ(TakePopupsAsked(), std::vector<std::string>{"VerifyEmailPopup"});
            EXPECT_EQ(Users()->getVerifyEmailTimer(), 172800);
        }
        DestroyWidget(view);
        DestroyWidget(frame);
    }
    OutboxFaultKit::RestoreTimeOuts();
}

// Another player's address stays refused: a plain refusal tries no sign-in,
// and after a sign-up without answer the sign-in with the player's own
// password fails, so the sign-up's refusal is shown and nothing changes.
TEST_F(EmailLoginRepliesThreads, AgainstTheServerAnotherPlayersAddressStaysRefusedAfterAnUnansweredSignUp) {
    const char* kTheirs = "their@example.com";
    // Posted straight to the server under another player's ids, past the client, so the widget has
    // no unanswered sign-up of its own to remember.
    const Json::Value made =
        server.PostCall("Web.signup",
                        zobrin::JSONRPCClient::BuildRequestText(
                            "Web.signup", {kTheirs, "theirs1", "", "Lorvane_2000", "2000", "android", "1.0"}),
                        "");
    ASSERT_TRUE(made.isMember("result")) << made;
    auto* view = BuildAs<EmailLoginWidgetView>("EmailLoginWidget");
    ASSERT_NE(view, nullptr);
    const auto signUp = [&] {
        view->GetEmailTextField()->setString(kTheirs);
        view->GetPasswordTextField()->setString("mine12");
        view->OnSignUpAndPlayBtnClicked();
    };
    const auto existShown = [&] {
        auto* exists = view->GetLayoutObjectByName("EmailExistText");
        return exists && exists->IsVisible();
    };

    // With no unanswered try before it, the refusal is taken at its word: the text is shown and no
    // sign-in follows.
    signUp();
    Deliver();
    EXPECT_TRUE(existShown());
    EXPECT_TRUE(ParamsOf("Web.signin").empty());

    // The server still refuses this sign-up, since the address is taken, but its answer is
    // dropped. The text from the first try is gone too, so a new try clears the old refusal.
    Json::Value lost;
    lost["drop"] = true;
    ScriptNext("Web.signup", lost);
    signUp();
    Deliver();
    EXPECT_FALSE(existShown());

    zbrtest::ClearAnalyticsRecords();
    // The address is refused again, now after a try without an answer, so the widget checks
    // whether the account could be the player's own by signing in. "mine12" is not the owner's
    // "theirs1", so that fails, and the outcome is reported as the refused sign-up: one register
    // failure, with no link_email event for the sign-in.
    signUp();
    Deliver();
    EXPECT_TRUE(existShown());
    EXPECT_EQ(AccountEvents(), std::vector<std::string>{kRegisterFail});
    const std::vector<Json::Value> signIns = ParamsOf("Web.signin");
    // One sign-in for three sign-ups: neither the plain refusal nor the lost answer caused one.
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0][1].asString(), "mine12");
    EXPECT_EQ(Setting("EMAIL_LOGGED_IN"), "");
    EXPECT_TRUE(TakePopupsAsked().empty());
    EXPECT_EQ(parent.closes, 0);
    EXPECT_TRUE(ParamsOf("Game.updateSocialLogin").empty());
    EXPECT_EQ(view->GetPasswordTextField()->getString(), "");
    EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
    // Nothing on the server has moved to this player: the address keeps its first owner, and the
    // only proven entry is still the one for that owner.
    const Json::Value web = server.Kept("web_accounts");
    EXPECT_EQ(web["accounts"].getMemberNames(), std::vector<std::string>{kTheirs});
    EXPECT_EQ(web["accounts"][kTheirs]["owner"], zbrtest::ParseJsonText(R"(["Lorvane_2000","2000"])"));
    EXPECT_EQ(web["proven"], zbrtest::ParseJsonText(R"([["their@example.com","Lorvane_2000","2000"]])"));
}

}  // namespace
