// The other-logins widget against the local game server and the Java
// stand-in: the link and unlink buttons of each login (and the Amazon
// store's), a link of each social login with the server's three outcomes,
// refused and failed platform logins, a link without answer undone and sent
// again 5 seconds later (also when no update fell in the second that reads
// 0), the unlink confirmation, the account deletion and the start-up
// Facebook link.
#include "account/OtherLoginWidgetView.h"

#include "account/KSSocialLoginAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/controls/KSButton.h"
#include "java/JavaSideControl.h"
#include "platform/KSTouchBlock.h"
#include "support/AccountWidgetKit.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/SocialLoginTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::OtherLoginWidgetView;

// Registered answers and recorded calls are both looked up by these exact class paths, so one
// constant serves a registration and the count that checks it.
constexpr const char* kSocialLogin = "com/zobrin/zbrjavalib/KSSocialLoginManager";
constexpr const char* kFacebook = "com/zobrin/zbrjavalib/KSFacebookManager";
constexpr const char* kUtils = "com/zobrin/zbrjavalib/KSGenericUtils";

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

kestova::KSSocialLoginAdapter* Social() {
    return kestova::KSSocialLoginAdapter::GetInstance();
}

// Makes all three platform logins read as signed out. Registering an answer again replaces the
// earlier one, so this also undoes the sign-in a previous pass of a loop left behind.
void SignedOutOfEverything() {
    jni::hosttest::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(false));
    jni::hosttest::registerAnswer(kSocialLogin, "GetAppleSignInStatus", "()Z", jni::Value(false));
    jni::hosttest::registerAnswer(kSocialLogin, "GetGoogleSignInStatus", "()Z", jni::Value(false));
}

class OtherLoginWidgetThreads : public zbrtest::AccountWidgetTest {
protected:
    void SetUp() override {
        AccountWidgetTest::SetUp();
        // These Facebook calls return nothing, so an empty answer is registered for each. The
        // tests start Facebook logins without registering the calls themselves.
        for (const char* method : {"DoFBLoginWithPermissions", "PopulateUserDetails", "DoFBLogOut"})
            jni::hosttest::registerAnswer(kFacebook, method, "()V", jni::Value());
        SignedOutOfEverything();
    }
    void TearDown() override {
        // The flag is kept by the adapter and not by a widget, so dropping the widget does not
        // clear it. It is cleared here even when a test ended early on a failed assertion.
        Social()->setAutoConnectFB(false);
        AccountWidgetTest::TearDown();
    }
    OtherLoginWidgetView* Widget() {
        auto* view = Build<OtherLoginWidgetView>("OtherLoginWidget");
        EXPECT_NE(view, nullptr);
        return view;
    }
    // True only when the button is in the interaction list exactly once, so a button registered
    // twice fails as well as a missing one. The cast gives the pointer the list's own element
    // type, which matters when the button has more than one base class.
    static bool Touchable(OtherLoginWidgetView* view, zobrin::KSButton* button) {
        const auto list = view->GetZBRInteractionHandler()->GetInteractionList();
        return std::count(list.begin(), list.end(), static_cast<zobrin::ZBRTouchable*>(button)) == 1;
    }
    // Counts since the last clearRecordedCalls. A test that builds several widgets without
    // clearing sees the total over all of them.
    static size_t Calls(const char* cls, const char* method) {
        return jni::hosttest::recordedCallsTo(cls, method).size();
    }
    // The login, signed in on the Java side, owned by another account on the server.
    void OwnedByAnotherAccount(const std::string& type, const std::string& email, const std::string& id) {
        // The other account's link is delivered before this account's ID is put back, so the
        // server knows that owner by the time the tested link arrives. No widget is passed as the
        // receiver, so the reply touches none. The request stays in the server's record and counts
        // in ParamsOf.
        Users()->SetBlobID("Lorvane_2000002");
        Users()->UpdateSocialLogin(type, email, id, nullptr);
        Deliver();
        Users()->SetBlobID(kBlob);
    }
    // Matches the whole event name and does not empty the list, so a test with several passes has
    // to clear delegate->events itself.
    int HubEvents(const std::string& name) const {
        return static_cast<int>(std::count(delegate->events.begin(), delegate->events.end(), name));
    }
};

TEST_F(OtherLoginWidgetThreads, EachLoginShowsItsLinkOrItsUnlinkButton) {
    const struct {
        const char* label;
        bool facebook, apple, google;
    } cases[] = {{"none", false, false, false},
                 {"facebook", true, false, false},
                 {"apple", false, true, false},
                 {"google", false, false, true},
                 {"all three", true, true, true}};
    // The three statuses are registered before the widget is built, since the arrangement under
    // test is the one made while building. Each row therefore gets a widget of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        jni::hosttest::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(c.facebook));
        jni::hosttest::registerAnswer(kSocialLogin, "GetAppleSignInStatus", "()Z", jni::Value(c.apple));
        jni::hosttest::registerAnswer(kSocialLogin, "GetGoogleSignInStatus", "()Z", jni::Value(c.google));
        OtherLoginWidgetView* view = Widget();
        const std::pair<zobrin::KSButton*, zobrin::KSButton*> pairs[] = {
            {view->GetFBLoginButton(), view->GetFBUnlinkButton()},
            {view->GetAppleLoginButton(), view->GetAppleUnlinkButton()},
            {view->GetGoogleLoginButton(), view->GetGoogleUnlinkButton()}};
        // The order has to match pairs, Facebook, Apple, Google. In the row "apple" linked is
        // {false, true, false}: at i = 1 the link button must be hidden and the unlink button
        // shown, and at 0 and 2 the other way round.
        const bool linked[] = {c.facebook, c.apple, c.google};
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(pairs[i].first, nullptr);
            ASSERT_NE(pairs[i].second, nullptr);
            EXPECT_EQ(Shown(pairs[i].first), !linked[i]) << i;
            EXPECT_EQ(Shown(pairs[i].second), linked[i]) << i;
            // Both buttons of a pair stay in the interaction list, the hidden one too. Linking or
            // unlinking later only has to swap which one is shown.
            EXPECT_TRUE(Touchable(view, pairs[i].first)) << i;
            EXPECT_TRUE(Touchable(view, pairs[i].second)) << i;
        }
        EXPECT_TRUE(Shown(view->GetLayoutObjectByName("DeleteAccount")));
        // Only the named entries are built.
        EXPECT_EQ(view->GetLayoutObjectByName("Unknown"), nullptr);
        Drop(view);
    }
}

// The store platform is settled by the first question; the process state is
// reset between tests, so this test's answer is the first one.
TEST_F(OtherLoginWidgetThreads, TheAmazonStoreOffersNeitherAppleNorGoogle) {
    jni::hosttest::registerAnswer(kUtils, "GetPlatform", "()Ljava/lang/String;", jni::Value("amazon"));
    // Both logins are signed in on purpose. Elsewhere that would show their unlink buttons, so
    // what is seen below comes from the store's answer and not from a signed-out state.
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    zbrtest::SignInWithGoogle("google-1", "g@example.com");
    OtherLoginWidgetView* view = Widget();
    ASSERT_NE(view->GetAppleLoginButton(), nullptr);
    ASSERT_NE(view->GetGoogleLoginButton(), nullptr);
    // The link button is still drawn here, but disabled and left out of the interaction list. That
    // differs from an ordinary hidden button, which stays in the list.
    for (zobrin::KSButton* link : {view->GetAppleLoginButton(), view->GetGoogleLoginButton()}) {
        EXPECT_TRUE(Shown(link));
        EXPECT_EQ(link->getCurrentState(), zobrin::kButtonStateDisabled);
        EXPECT_FALSE(Touchable(view, link));
    }
    for (zobrin::KSButton* unlink : {view->GetAppleUnlinkButton(), view->GetGoogleUnlinkButton()}) {
        EXPECT_FALSE(Shown(unlink));
        EXPECT_FALSE(Touchable(view, unlink));
    }
    // The store restriction stops at Apple and Google: Facebook keeps a link button that can be
    // touched.
    EXPECT_TRUE(Shown(view->GetFBLoginButton()));
    EXPECT_TRUE(Touchable(view, view->GetFBLoginButton()));
    Drop(view);
}

// One row per social login. The steps run in the order start, signIn, answer: press the link
// button, change the state on the Java side, then report the result. The label is the event
// category, loginCall is expected among the recorded calls of cls, and id and token are what the
// server must receive.
struct LinkCase {
    const char* type;
    const char* label;
    std::function<void()> signIn;
    std::function<void()> start;  // the link button
    std::function<void()> answer;
    const char* loginCall;
    const char* cls;
    const char* id;
    const char* token;
};

// The cases are made while the caller's view is still null, and the view changes with every pass.
// The start steps therefore hold the address of the caller's variable and read it when they run; a
// copy of the pointer would stay null. The variable has to outlive the cases.
std::vector<LinkCase> LinkCases(OtherLoginWidgetView** view) {
    return {
        {"facebook", "link_fb", [] { zbrtest::SignInWithFacebook("fb-1", "f@example.com", "fb-token-1"); },
         [view] { (*view)->OnFaceBookLoginBtnClcik(); },
         [] {
             zbrtest::AnswerFacebookLogin(true);
             zbrtest::AnswerFacebookProfile(true);
         },
         "DoFBLoginWithPermissions", kFacebook, "fb-1", "fb-token-1"},
        {"apple", "link_apple", [] { zbrtest::SignInWithApple("apple-1", "a@example.com", "apple-token-1"); },
         [view] { (*view)->OnAppleLoginBtnClicked(); }, [] { zbrtest::AnswerAppleLogin(true); },
         "ShowAppleLogin", kSocialLogin, "apple-1", "apple-token-1"},
        {"google", "link_google",
         [] { zbrtest::SignInWithGoogle("google-1", "g@example.com", "google-token-1"); },
         [view] { (*view)->OnGoogleLoginBtnClicked(); }, [] { zbrtest::AnswerGoogleLogin(true); },
         "ShowGoogleLogin", kSocialLogin, "google-1", "google-token-1"},
    };
}

TEST_F(OtherLoginWidgetThreads, ALinkFollowsTheServersThreeOutcomes) {
    OtherLoginWidgetView* view = nullptr;
    for (const LinkCase& c : LinkCases(&view)) {
        for (const int outcome : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.type) + " outcome " + std::to_string(outcome));
            // All nine passes, three logins by three outcomes, share one server, one set of
            // records and one host. They are emptied first, because the checks below expect exact
            // counts such as one login call and zero or one closes.
            server.Reset();
            SignedOutOfEverything();
            jni::hosttest::clearRecordedCalls();
            zbrtest::ClearAnalyticsRecords();
            delegate->popupsAsked.clear();
            host.closes = 0;
            hub->setGameLoadingCompleted(true);
            view = Widget();
            c.start();
            // The button only starts the platform's login: one Java call and one "initiate" event.
            // The request to the server waits for the platform's answer.
            EXPECT_EQ(Calls(c.cls, c.loginCall), 1u);
            EXPECT_EQ(AccountEventNames(),
                      std::vector<std::string>{std::string("manage_account|") + c.label + "|initiate"});
            // The player signs in on the platform.
            c.signIn();
            // Outcome 1 needs no preparation, since the reset server knows no owner for the login.
            // For outcome 2 the other account takes the same login ID first. The differing e-mail
            // does not matter, as owners are kept by type and ID, for example "apple|apple-1".
            if (outcome == 2) OwnedByAnotherAccount(c.type, "x@example.com", c.id);
            if (outcome == 3) {
                Json::Value synced;
                // Outcome 3 is not produced by any stored state here; it is scripted into the
                // server's next reply to the link request.
                synced["link_outcome"] = 3;
                ScriptNext("Game.updateSocialLogin", synced);
            }
            c.answer();
            Frame();
            // Checked before Deliver: the widget has to know which login it is linking before the
            // server's reply comes in.
            EXPECT_EQ(view->GetLinkType(), c.type);
            Deliver();
            const std::vector<Json::Value> links = ParamsOf("Game.updateSocialLogin");
            // In outcome 2 the first request is the one OwnedByAnotherAccount sent, so there are
            // two and the widget's own is the last. The size is asserted because back() on an
            // empty list is undefined.
            ASSERT_EQ(links.size(), outcome == 2 ? 2u : 1u);
            // The login is the second parameter and may be a JSON object or the same object as
            // text. Both forms are read into one value.
            const Json::Value login = links.back()[1].isString()
                                          ? zbrtest::ParseJsonText(links.back()[1].asString())
                                          : links.back()[1];
            EXPECT_EQ(login["loginType"].asString(), c.type);
            EXPECT_EQ(login["loginId"].asString(), c.id);
            EXPECT_EQ(login["loginToken"].asString(), c.token);
            if (outcome == 1) {
                EXPECT_EQ(host.closes, 0);
                // The default "?" tells a missing key from an emptied one. A plain link must leave
                // the key present with an empty string; a key that was never written would read
                // "?" and fail.
                EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "?"), "");
            } else {
                EXPECT_EQ(host.closes, 1);
            }
            // Comparing the count with 1 also catches a popup asked for twice. Outcome 3 closes
            // the widget just as outcome 2 does, but offers no switch.
            const bool switchOffered = std::count(delegate->popupsAsked.begin(), delegate->popupsAsked.end(),
                                                  "SwitchAccountsPopup") == 1;
            EXPECT_EQ(switchOffered, outcome == 2);
            if (outcome == 2) {
                // The login type stays stored here, where outcome 1 empties it.
                EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", ""), c.type);
            }
            EXPECT_FALSE(log.contains(c.token)) << "no token reaches the log";
            Drop(view);
        }
    }
}

TEST_F(OtherLoginWidgetThreads, ALinkedLoginShowsItsUnlinkButton) {
    OtherLoginWidgetView* view = Widget();
    ASSERT_TRUE(Shown(view->GetAppleLoginButton()));
    view->OnAppleLoginBtnClicked();
    // The signed-in state has to be in place before the answer. A report of success that finds no
    // sign-in is counted as a failed link and sends nothing.
    zbrtest::SignInWithApple("apple-1", "a@example.com", "apple-token-1");
    zbrtest::AnswerAppleLogin(true);
    Deliver();
    // No new widget is built in between: the swap of the two buttons comes from the server's reply
    // to this one.
    EXPECT_FALSE(Shown(view->GetAppleLoginButton()));
    EXPECT_TRUE(Shown(view->GetAppleUnlinkButton()));
    // The server keeps the login for this account.
    EXPECT_EQ(server.Kept("social_login")["owners"]["apple|apple-1"].asString(), kBlob);
}

TEST_F(OtherLoginWidgetThreads, ARefusedOrFailedPlatformLoginIsCountedAndSendsNothing) {
    const struct {
        const char* label;
        // Some rows call LoggedIn directly, as the adapter would, and the Apple row goes through
        // the button and the platform's refusal. Both ways must end in the same "fail" event.
        std::function<void(OtherLoginWidgetView*)> run;
        const char* event;
        // How many UserDeclinedFBLogin events the hub should see. Only the cancelled Facebook
        // login raises one; a Facebook success report without a session is a failure, but not a
        // refusal by the player.
        int declined;
    } cases[] = {
        // The adapter's report of the cancel (the hub raises its own event
        // from the session notification as well).
        {"facebook cancelled", [](OtherLoginWidgetView* v) { v->LoggedIn("facebook", false); }, "link_fb", 1},
        {"facebook reported without a session",
         [](OtherLoginWidgetView* v) { v->LoggedIn("facebook", true); }, "link_fb", 0},
        {"apple refused",
         [](OtherLoginWidgetView* v) {
             v->OnAppleLoginBtnClicked();
             zbrtest::AnswerAppleLogin(false);
         },
         "link_apple", 0},
        {"google reported without a sign-in", [](OtherLoginWidgetView* v) { v->LoggedIn("google", true); },
         "link_google", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // HubEvents counts over the whole list, so an event left from the row before would be
        // counted again.
        delegate->events.clear();
        OtherLoginWidgetView* view = Widget();
        c.run(view);
        Deliver();
        // The last event of the category is read because the Apple row records an "initiate"
        // before its "fail".
        EXPECT_EQ(AccountEvents(c.event).back()["opt_value1"].asString(), "fail");
        EXPECT_EQ(HubEvents("KSGameEvents::UserDeclinedFBLogin"), c.declined);
        EXPECT_TRUE(ParamsOf("Game.updateSocialLogin").empty());
        EXPECT_EQ(host.closes, 0);
        zbrtest::ClearAnalyticsRecords();
        Drop(view);
    }
    // Other login types are not this widget's.
    OtherLoginWidgetView* view = Widget();
    // Not even a "fail" event is recorded for a type the widget does not handle. The records were
    // emptied at the end of the last row, so the list has to be empty here.
    view->LoggedIn("email", true);
    EXPECT_TRUE(AccountEventNames().empty());
}

TEST_F(OtherLoginWidgetThreads, ALinkWithoutAnswerIsUndoneAndSentAgainFiveSecondsLater) {
    zbrtest::SignInWithGoogle("google-1", "g@example.com", "google-token-1");
    jni::hosttest::registerAnswer(kSocialLogin, "GetGoogleLoginProfilePicUrl", "()Ljava/lang/String;",
                                  jni::Value("https://pictures.example/g.jpg"));
    OtherLoginWidgetView* view = Widget();
    Json::Value failure;
    // Only the next reply is scripted to fail. The request sent again later gets the server's own
    // answer and succeeds.
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "busy";
    ScriptNext("Game.updateSocialLogin", failure);
    view->LoggedIn("google", true);
    // Both settings are checked before Deliver: the picture address and the type of the unfinished
    // link are stored as the request goes out, without waiting for the reply.
    EXPECT_EQ(Settings()->getString("GOOGLE_PROFILEPIC_URL", ""), "https://pictures.example/g.jpg");
    EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", ""), "google");
    Deliver();
    // The half-done platform login is undone.
    EXPECT_EQ(Calls(kSocialLogin, "ShowGoogleLogout"), 1u);
    EXPECT_EQ(view->GetRetryDelay(), 5);
    // Each pass updates first and then moves the clock, so updates run at seconds 0, 1, 2, 3 and
    // 4. The clock ends at 5 with no update run there yet, which is why there is still one request
    // below.
    for (int second = 0; second < 5; ++second) {
        Update(view);
        Advance(1);
    }
    Deliver();
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 1u);
    // However many updates that second has, the link is sent again once.
    for (int update = 0; update < 10; ++update) {
        // The first of these ten updates sends the link and the other nine must not. That holds
        // only if the retry is marked as used when it is sent, not when the second has passed.
        Update(view);
        Deliver();
    }
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 2u);
    // The one logout is from the failed attempt. The successful retry must not sign the player out
    // again.
    EXPECT_EQ(Calls(kSocialLogin, "ShowGoogleLogout"), 1u);
    EXPECT_EQ(server.Kept("social_login")["owners"]["google|google-1"].asString(), kBlob);
    // A linked login is not sent again.
    Advance(5);
    Update(view);
    Deliver();
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 2u);
}

TEST_F(OtherLoginWidgetThreads, AnyFaultOfTheLinksAnswerClosesNothingAndItsRetryLinksTheLogin) {
    using zbrtest::OutboxFaultKit;
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
        SCOPED_TRACE(fault.what);
        // Ownership left from the fault before would satisfy the last server check even if this
        // retry never arrived, so each fault starts from an empty server.
        ASSERT_TRUE(server.Reset());
        delegate->popupsAsked.clear();
        host.closes = 0;
        zbrtest::SignInWithGoogle("google-1", "g@example.com", "google-token-1");
        OtherLoginWidgetView* view = Widget();
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Game.updateSocialLogin", fault));
        OutboxFaultKit::Send(fault, [view] { view->LoggedIn("google", true); });
        Deliver();
        // A missing answer must not be taken for outcome 2 or 3: no close and no switch popup,
        // only a retry in 5 seconds and the spinner gone.
        EXPECT_EQ(host.closes, 0);
        EXPECT_TRUE(delegate->popupsAsked.empty());
        EXPECT_EQ(view->GetRetryDelay(), 5) << "the link is tried again";
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        // What the fault still holds back is let run out before the clock moves, so it does not
        // mix with the retry.
        OutboxFaultKit::LetDelayedCallsEnd(fault);

        // Six passes, with updates at seconds 0 to 5. The retry goes out in the last one, and the
        // Deliver of that same pass brings its reply.
        for (int second = 0; second <= 5; ++second) {
            Update(view);
            Deliver();
            Advance(1);
        }
        // A fault with an action leaves the first attempt in the server's record beside the retry,
        // which makes two. Without an action only the retry is there.
        EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), fault.action ? 2u : 1u);
        EXPECT_EQ(server.Kept("social_login")["owners"]["google|google-1"].asString(), kBlob);
        EXPECT_EQ(host.closes, 0);
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        Drop(view);
    }
    OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(OtherLoginWidgetThreads, ARetryIsSentOnceEvenWhenNoUpdateFallsInTheSecondThatReadsZero) {
    // A slow frame or a paused app steps over that second: the retry is then
    // due at the first update after it, and once.
    zbrtest::SignInWithGoogle("google-1", "g@example.com", "google-token-1");
    OtherLoginWidgetView* view = Widget();
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "busy";
    ScriptNext("Game.updateSocialLogin", failure);
    view->LoggedIn("google", true);
    Deliver();
    ASSERT_EQ(view->GetRetryDelay(), 5);
    // With 4 of the 5 seconds gone the retry is not due yet, so this update sends nothing.
    Advance(4);
    Update(view);
    Deliver();
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 1u);
    // The clock goes from 4 to 7 seconds after the failure without an update, so the remaining
    // time falls from 1 to below zero and never reads 0 in an update. A test for exactly zero
    // would miss the retry for good.
    Advance(3);
    ASSERT_LT(view->GetRemainingTime(), 0);
    Update(view, 3);
    Deliver();
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 2u);
    // -1 means that no retry is waiting, which keeps the update 10 seconds later from sending a
    // third request.
    EXPECT_EQ(view->GetRetryDelay(), -1);
    EXPECT_EQ(server.Kept("social_login")["owners"]["google|google-1"].asString(), kBlob);
    Advance(10);
    Update(view);
    Deliver();
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 2u);
}

TEST_F(OtherLoginWidgetThreads, AnAnswerThatIsNoLinkChangesNothing) {
    zbrtest::SignInWithApple("apple-1", "a@example.com", "apple-token-1");
    OtherLoginWidgetView* view = Widget();
    // The Java side reads signed out only after the widget was built. If the buttons were arranged
    // again, the Apple unlink button would disappear, so its staying shown proves that nothing
    // ran.
    jni::hosttest::registerAnswer(kSocialLogin, "GetAppleSignInStatus", "()Z", jni::Value(false));
    Json::Value refused;
    // This is a reply that arrived with a status that is no link, not a missing answer. It
    // therefore leads neither to a close nor to a retry.
    refused["link_status"] = 500;
    ScriptNext("Game.updateSocialLogin", refused);
    // The request is sent directly with the widget as receiver, past LoggedIn, so only the
    // handling of the reply is tested.
    Users()->UpdateSocialLogin("apple", "a@example.com", "apple-1", view);
    Deliver();
    EXPECT_EQ(host.closes, 0);
    EXPECT_EQ(view->GetRetryDelay(), -1);
    // Still as built: the arrangement is not run again.
    EXPECT_TRUE(Shown(view->GetAppleUnlinkButton()));
    engine::Dictionary* reply = engine::Dictionary::create();
    // Replies to another request reach the same method. They must be ignored whether they succeed
    // with data or fail with a null dictionary.
    view->UpdateUIAfterFetchingData("IsEmailVerified", true, reply);
    view->UpdateUIAfterFetchingData("IsEmailVerified", false, nullptr);
    EXPECT_EQ(host.closes, 0);
    EXPECT_EQ(view->GetRetryDelay(), -1);
    EXPECT_TRUE(Shown(view->GetAppleUnlinkButton()));
}

TEST_F(OtherLoginWidgetThreads, UnlinkingAsksTheConfirmationAndItsReportRearrangesTheButtons) {
    zbrtest::SignInWithFacebook("fb-1", "f@example.com");
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    zbrtest::SignInWithGoogle("google-1", "g@example.com");
    OtherLoginWidgetView* view = Widget();
    view->OnFBUnlinkBtnClicked();
    view->OnAppleUnlinkBtnClicked();
    view->OnGoogleUnlinkBtnClicked();
    // The popups are looked at after a frame has run, and one is expected for each press, in the
    // order of the presses.
    Frame();
    EXPECT_EQ(delegate->popupsAsked,
              (std::vector<std::string>{"LogoutConfirmationPopup", "LogoutConfirmationPopup",
                                        "LogoutConfirmationPopup"}));
    // The same order as the presses above, since entry i of the parameters belongs to press i. The
    // type follows the colon without quotes, so the text looked for is "loginType":facebook with
    // only the key quoted.
    const char* types[] = {"facebook", "apple", "google"};
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(delegate->popupParametersAsked[i].find(std::string("\"loginType\":") + types[i]),
                  std::string::npos)
            << delegate->popupParametersAsked[i];
    EXPECT_EQ(AccountEventNames(), (std::vector<std::string>{"manage_account|unlink_fb|initiate",
                                                             "manage_account|unlink_apple|initiate",
                                                             "manage_account|unlink_google|initiate"}));
    // The confirmation signed out of Apple.
    jni::hosttest::registerAnswer(kSocialLogin, "GetAppleSignInStatus", "()Z", jni::Value(false));
    // LogOut stands for the confirmation's report and makes the widget read the statuses again.
    // Only Apple's has changed, so Facebook keeps its unlink button.
    view->LogOut();
    EXPECT_TRUE(Shown(view->GetAppleLoginButton()));
    EXPECT_FALSE(Shown(view->GetAppleUnlinkButton()));
    EXPECT_TRUE(Shown(view->GetFBUnlinkButton()));
}

TEST_F(OtherLoginWidgetThreads, DeletingTheAccountOpensItsPopupAndClosesThisOne) {
    OtherLoginWidgetView* view = Widget();
    view->OnDeleteAccountBtnClicked();
    Frame();
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"GenericDeleteAccountPopup"});
    EXPECT_EQ(host.closes, 1);
    const std::vector<Json::Value> events = AccountEvents("click");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["action"].asString(), "delete_account");
    EXPECT_EQ(events[0]["opt_value1"].asString(), "open_from_manage_account");
}

TEST_F(OtherLoginWidgetThreads, TheAutoConnectFlagStartsOneFacebookLink) {
    Social()->setAutoConnectFB(true);
    // The first widget uses the flag up: it starts one login and clears the flag. The second finds
    // it cleared, so the total, which is not reset in between, stays at 1.
    Drop(Widget());
    EXPECT_EQ(Calls(kFacebook, "DoFBLoginWithPermissions"), 1u);
    EXPECT_FALSE(Social()->getAutoConnectFB());
    Widget();
    EXPECT_EQ(Calls(kFacebook, "DoFBLoginWithPermissions"), 1u);
    EXPECT_EQ(AccountEventNames(), std::vector<std::string>{"manage_account|link_fb|initiate"});
}

TEST_F(OtherLoginWidgetThreads, AWidgetGoneBeforeThePlatformAnswersIsNotCalled) {
    OtherLoginWidgetView* view = Widget();
    view->OnAppleLoginBtnClicked();
    // The widget goes away between the press and the platform's answer. Its place as the adapter's
    // receiver has to end with it, or the answer below would call an object that is gone. Even a
    // successful sign-in then sends no link.
    Drop(view);
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    zbrtest::AnswerAppleLogin(true);
    Deliver();
    EXPECT_TRUE(ParamsOf("Game.updateSocialLogin").empty());
}

}  // namespace
