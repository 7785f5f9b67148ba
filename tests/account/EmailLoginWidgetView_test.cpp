// The e-mail login widget: the address rule, its two modes and sub-modes as
// the product factory builds them, input checked before anything is sent, the
// password cleared once sent and never logged, the keyboard's camera shift,
// the forgot-password and close paths, and the link retry's one firing, also
// when no update falls in the second that reads 0.
#include "account/EmailLoginWidgetView.h"

#include "engine/IMEDispatcher.h"
#include "engine/LogCapture.h"
#include "engine/TextControl.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRClock.h"
#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/SignInWidgetTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kestova::EmailLoginWidgetView;
using zobrin::ZBRTextFieldTTF;

// Runs the widget on a clock held by the fixture: the tests move `clock` forward by hand, so a
// five-second retry is reached without waiting. Building, settings, analytics and the server's
// recorded calls come from SignInWidgetTest.
class EmailLoginWidgetThreads : public zbrtest::SignInWidgetTest {
protected:
    void SetUp() override {
        SignInWidgetTest::SetUp();
        engine::ResetKeyboard();
        clock = 1'000'000;
        // The source reads the member through `this`, so it must be taken out in TearDown before
        // the fixture is gone.
        zobrin::ZBRClock::SetSource([this] { return clock; });
    }
    void TearDown() override {
        // The base is torn down while the held clock is still installed, so whatever reads the
        // time during it still gets this test's time.
        SignInWidgetTest::TearDown();
        zobrin::ZBRClock::SetSource(nullptr);
        engine::ResetKeyboard();
    }
    // Typed through the input-method service, as the keyboard does.
    static void Type(ZBRTextFieldTTF* field, const std::string& text) {
        // A fatal failure in a helper returns from the helper only; the calling test goes on with
        // its next line.
        ASSERT_NE(field, nullptr);
        // The dispatcher hands text to the field that is attached, so the insert has to stand
        // between attach and detach. Text is inserted and the field is not emptied first, so
        // typing twice relies on the view having cleared it.
        field->attachWithIME();
        engine::IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
        field->detachWithIME();
    }
    // A null object counts as not shown, so a button or layout object that a mode does not build
    // reads the same as a hidden one.
    static bool Shown(zobrin::ZBRBasicObject* object) { return object && object->IsVisible(); }
    static bool Shown(EmailLoginWidgetView* view, const char* name) {
        return Shown(view->GetLayoutObjectByName(name));
    }
    // What is shown of the five buttons, in field order, as 1 and 0.
    static std::string Buttons(EmailLoginWidgetView* view) {
        std::string out;
        // The order of this list is the order of the digits. "01100" is sign-up-and-play with the
        // option to sign in, the register sub-mode; "10011" is sign-in with forgot-password and
        // the option to register.
        for (zobrin::KSButton* button :
             {view->GetSignInBtn(), view->GetSignUpAndPlayBtn(), view->GetSignInOptionBtn(),
              view->GetForgotPasswordBtn(), view->GetRegisterNowOptionBtn()})
            out += Shown(button) ? "1" : "0";
        return out;
    }
    EmailLoginWidgetView* SignOn() { return BuildAs<EmailLoginWidgetView>("EmailLoginWidget"); }

    int64_t clock = 0;
};

TEST(EmailLoginRule, AcceptsWhatTheLooseRuleAccepts) {
    // The rows about the dot leave at least four characters after "@" (".abc", "abcd.", "abcd"),
    // so it is the dot's place and not the length that refuses them.
    const std::pair<const char*, bool> cases[] = {
        {"p@example.com", true},
        {"p@a.bc", true},         // four characters after "@"
        {"p@a.b", false},         // three
        {"p@.abc", false},        // nothing before the dot
        {"p@abcd.", false},       // nothing after its only dot
        {"p@abcd", false},        // no dot
        {"@example.com", false},  // nothing before "@"
        {"example.com", false},   // no "@"
        {"p q@example.com", false},
        {"pq@example.com ", false},
        {"p@ex@ample.com", true},  // a second "@" in the rest passes
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(EmailLoginWidgetView::CheckForValidEmailid(c.first), c.second);
    }
}

// The sub-mode is chosen when the layout is arranged, from the linked flag and the stored address.
// The two option buttons switch it afterwards without any change to the account.
TEST_F(EmailLoginWidgetThreads, TheSingleSignOnModeOpensInTheSubModeTheAccountCallsFor) {
    auto* view = SignOn();
    ASSERT_NE(view, nullptr);
    // In this mode the view can be reached through its controller; the edit mode registers none,
    // as its own test checks.
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(EmailLoginWidgetView::kControllerName)
                  ->GetView<EmailLoginWidgetView>(),
              view);
    ASSERT_NE(view->GetEmailTextField(), nullptr);
    ASSERT_NE(view->GetPasswordTextField(), nullptr);
    EXPECT_EQ(view->GetEmailTextField()->getPlaceHolder(), "Email Address");
    EXPECT_EQ(view->GetEmailTextField()->getCharLimit(), 25);
    EXPECT_TRUE(view->GetPasswordTextField()->getIsPassword());
    EXPECT_EQ(view->GetEmailTextField()->getextFieldFontColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(view->GetEmailTextField()->getColorSpaceHolder(), (engine::Color3B{100, 100, 100}));
    // Not linked yet: register.
    EXPECT_EQ(Buttons(view), "01100");
    EXPECT_TRUE(Shown(view, "Alreadyregistered"));
    EXPECT_FALSE(Shown(view, "Newplayer"));
    EXPECT_TRUE(view->GetIsTouchEnabled());

    // The handlers are called directly, so this covers the switch of sub-mode and not the hit
    // areas of the buttons.
    view->OnSignInOptionClicked();
    EXPECT_EQ(Buttons(view), "10011");
    EXPECT_TRUE(Shown(view, "Newplayer"));
    EXPECT_FALSE(Shown(view, "Alreadyregistered"));
    view->OnRegisterNowOptionClicked();
    EXPECT_EQ(Buttons(view), "01100");

    // An account with an e-mail linked starts in the sign-in sub-mode.
    Users()->setIsEmailLinked(true);
    // Changing the flag alone moves nothing on the screen; the layout has to be arranged again to
    // read it.
    view->ArrangeLayoutObjects();
    EXPECT_EQ(Buttons(view), "10011");

    // Logged in by e-mail: nothing to type, nothing to press, no touches.
    SetSetting("EMAIL_LOGGED_IN", "p@example.com");
    // The linked flag is still set here, so this also shows that a stored address outranks it.
    view->ArrangeLayoutObjects();
    EXPECT_EQ(Buttons(view), "00000");
    EXPECT_FALSE(Shown(view->GetEmailTextField()));
    EXPECT_FALSE(Shown(view->GetPasswordTextField()));
    for (const char* name : {"EmailBox", "PasswordBox", "Newplayer", "Alreadyregistered"})
        EXPECT_FALSE(Shown(view, name)) << name;
    EXPECT_FALSE(view->GetIsTouchEnabled());
    // The touch is aimed at the centre of the hidden e-mail field, where it would otherwise take
    // the keyboard.
    zobrin::ZBRTextFieldTTF* field = view->GetEmailTextField();
    EXPECT_FALSE(
        view->HandleTouchAtX(static_cast<int>(field->GetCenterX()), static_cast<int>(field->GetCenterY())));
}

// Each case gets a new view, so neither typed text nor an error text shown earlier can carry over
// to the next one.
TEST_F(EmailLoginWidgetThreads, BadInputShowsItsTextAndSendsNothing) {
    struct Case {
        const char* name;
        bool signIn;
        const char* email;
        const char* password;
        const char* shown;
        std::vector<std::string> events;
    };
    // The two paths report differently: a sign-in records an initiate and then a fail with its
    // reason, a sign-up records a fail without one, and a sign-up password that is too short
    // records nothing. "abcd" has four characters, one below the minimum of five.
    const Case cases[] = {
        {"sign-in, bad address",
         true,
         "p@a.b",
         "secret",
         "EmailInvalidText",
         {"player_action|manage_account|link_email|initiate||",
          "player_action|manage_account|link_email|fail||The email ID is not valid"}},
        {"sign-in, no password",
         true,
         "p@example.com",
         "",
         "PasswordInvalidText",
         {"player_action|manage_account|link_email|initiate||",
          "player_action|manage_account|link_email|fail||The password is required"}},
        {"sign-up, bad address",
         false,
         "p example.com",
         "secret",
         "EmailInvalidText",
         {"player_action|manage_account|register_now|fail||"}},
        {"sign-up, no password",
         false,
         "p@example.com",
         "",
         "PasswordInvalidText",
         {"player_action|manage_account|register_now|fail||"}},
        {"sign-up, four characters", false, "p@example.com", "abcd", "PasswordMustBeAtLeast5Characters", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Analytics records pile up over the cases, and the comparison below is with the whole
        // list, so each case starts from an empty one.
        zbrtest::ClearAnalyticsRecords();
        auto* view = SignOn();
        Type(view->GetEmailTextField(), c.email);
        Type(view->GetPasswordTextField(), c.password);
        if (c.signIn)
            view->OnSignInBtnClicked();
        else
            view->OnSignUpAndPlayBtnClicked();
        EXPECT_TRUE(Shown(view, c.shown));
        EXPECT_EQ(AccountEvents(), c.events);
        DestroyWidget(view);
    }
    // One delivery after all the cases is enough: a call queued by any of them would reach the
    // server here.
    Deliver();
    EXPECT_TRUE(ParamsOf("Web.signin").empty());
    EXPECT_TRUE(ParamsOf("Web.signup").empty());
}

TEST_F(EmailLoginWidgetThreads, ASentPasswordIsClearedAndNeverLogged) {
    // Capturing starts before the view is built, so lines logged during its construction are
    // searched too.
    engine::hosttest::LogCapture log;
    auto* view = SignOn();
    // A sign-in checks only that there is a password.
    Type(view->GetEmailTextField(), "p@example.com");
    Type(view->GetPasswordTextField(), "abc");
    view->OnSignInBtnClicked();
    // Checked before anything is delivered: the field is emptied on sending and does not wait for
    // the answer. The address stays, and the sign-up below uses it without typing it again.
    EXPECT_EQ(view->GetPasswordTextField()->getString(), "");
    EXPECT_EQ(view->GetEmailTextField()->getString(), "p@example.com");

    // This arrives at the server as exactly "pw-12345", which also proves that nothing of "abc"
    // was left in the field.
    Type(view->GetPasswordTextField(), "pw-12345");
    SetSetting("EMAIL_LOGGED_IN", "");
    view->OnSignUpAndPlayBtnClicked();
    EXPECT_EQ(view->GetPasswordTextField()->getString(), "");
    Deliver();
    const std::vector<Json::Value> signIns = ParamsOf("Web.signin");
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0][0].asString(), "p@example.com");
    EXPECT_EQ(signIns[0][1].asString(), "abc");
    const std::vector<Json::Value> signUps = ParamsOf("Web.signup");
    ASSERT_EQ(signUps.size(), 1u);
    EXPECT_EQ(signUps[0][1].asString(), "pw-12345");
    // The short password is searched for with a closing quote, as it would end a JSON string,
    // because the bare letters could turn up in unrelated log text.
    for (const char* secret : {"pw-12345", "abc\"", "p@example.com"})
        EXPECT_FALSE(log.contains(secret)) << secret;
    // Error reports are a second way out of the app besides the log, so their messages are
    // searched as well.
    for (const auto& report : zbrtest::QueuedErrorReports()) {
        EXPECT_EQ(report.message.find("pw-12345"), std::string::npos);
        EXPECT_EQ(report.message.find("p@example.com"), std::string::npos);
    }
}

// The edit mode has one field and one button. The button starts disabled, and it is the view's
// update that enables it, after seeing the field with the keyboard.
TEST_F(EmailLoginWidgetThreads, TheEditModeSendsTheNewAddressOnceTheFieldHadTheKeyboard) {
    SetSetting("EMAIL_LOGGED_IN", "old@example.com");
    auto* view = BuildAs<EmailLoginWidgetView>("EditEmailWidget");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(EmailLoginWidgetView::kControllerName), nullptr);
    EXPECT_EQ(view->GetPasswordTextField(), nullptr);
    EXPECT_TRUE(Shown(view->GetEmailTextField()));
    ASSERT_NE(view->GetSignUpAndPlayBtn(), nullptr);
    EXPECT_TRUE(Shown(view->GetSignUpAndPlayBtn()));
    // State 2 is the disabled button and 0 the enabled one.
    EXPECT_EQ(view->GetSignUpAndPlayBtn()->getCurrentState(), 2);
    // An update without the keyboard on the field must leave the button as it is.
    view->OnViewUpdate();
    EXPECT_EQ(view->GetSignUpAndPlayBtn()->getCurrentState(), 2);

    view->GetEmailTextField()->attachWithIME();
    // This update falls while the field is attached, which is what the view has to notice; the one
    // after the detach shows that the button does not fall back.
    view->OnViewUpdate();
    engine::IMEDispatcher::sharedDispatcher()->dispatchInsertText("new@example.com", 15);
    view->GetEmailTextField()->detachWithIME();
    view->OnViewUpdate();
    // Enabled once, it stays enabled.
    EXPECT_EQ(view->GetSignUpAndPlayBtn()->getCurrentState(), 0);
    view->OnSignUpAndPlayBtnClicked();
    Deliver();
    const std::vector<Json::Value> signUps = ParamsOf("Web.signup");
    ASSERT_EQ(signUps.size(), 1u);
    // The parameters are the new address, a password that is empty because this mode has no such
    // field, and the stored address being replaced.
    EXPECT_EQ(signUps[0][0].asString(), "new@example.com");
    EXPECT_EQ(signUps[0][1].asString(), "");
    EXPECT_EQ(signUps[0][2].asString(), "old@example.com");
    // No sign-up analytics in this mode.
    EXPECT_TRUE(AccountEvents().empty());
}

// Each field has its own shift, 80 for the address and 100 for the password. Both are run through
// the full way up and back, so a shift left over from the first would show in the second.
TEST_F(EmailLoginWidgetThreads, TheKeyboardShiftsTheCameraByTheFieldAndBack) {
    auto* view = SignOn();
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const std::pair<ZBRTextFieldTTF*, float> cases[] = {{view->GetEmailTextField(), -80.0f},
                                                        {view->GetPasswordTextField(), -100.0f}};
    for (const auto& c : cases) {
        c.first->attachWithIME();
        EXPECT_EQ(view->GetActiveTextField(), c.first);
        // Tweens advance only by these calls; ten steps are enough for the camera to arrive at its
        // end value.
        for (int i = 0; i < 10; ++i) zobrin::Tweener::UpdateTweens();
        EXPECT_FLOAT_EQ(utils->getCameraY(), c.second);
        // The cursor tick counts only while the field has the keyboard: 0 or more after an update,
        // -1 once it is detached.
        view->OnViewUpdate();
        EXPECT_GE(c.first->GetCursorTick(), 0);
        c.first->detachWithIME();
        EXPECT_EQ(view->GetActiveTextField(), nullptr);
        EXPECT_EQ(c.first->GetCursorTick(), -1);
        for (int i = 0; i < 10; ++i) zobrin::Tweener::UpdateTweens();
        EXPECT_FLOAT_EQ(utils->getCameraY(), 0.0f);
    }
    // Unloading with the keyboard up puts the camera back at once.
    view->GetPasswordTextField()->attachWithIME();
    for (int i = 0; i < 4; ++i) zobrin::Tweener::UpdateTweens();
    DestroyWidget(view);
    // No tween step is run after the destroy, so the camera must have been set directly and not
    // sent back by a new tween.
    EXPECT_FLOAT_EQ(utils->getCameraY(), 0.0f);
    EXPECT_FALSE(engine::IsKeyboardOpen());
}

// Leaving by forgot-password closes the host and asks for the next popup. ClosingParent only asks
// for what follows, and that depends on the mode: nothing from single sign-on, the verification
// popup from the edit mode.
TEST_F(EmailLoginWidgetThreads, ForgotPasswordAndTheCloseButtonLeadOn) {
    auto* signOn = SignOn();
    signOn->OnForgotPasswordClicked();
    EXPECT_EQ(parent.closes, 1);
    EXPECT_EQ(TakePopupsAsked(), std::vector<std::string>{"RestorePasswordPopup"});
    // The manage-account popup's close button leads nowhere.
    signOn->ClosingParent();
    EXPECT_TRUE(TakePopupsAsked().empty());

    auto* edit = BuildAs<EmailLoginWidgetView>("EditEmailWidget");
    edit->ClosingParent();
    EXPECT_EQ(TakePopupsAsked(), std::vector<std::string>{"VerifyEmailPopup"});
    EXPECT_EQ(TakePopupParameters().back(), "null");
}

TEST_F(EmailLoginWidgetThreads, AFailedLinkIsSentAgainOnceFiveSecondsLater) {
    auto* view = SignOn();
    Type(view->GetEmailTextField(), "p@example.com");
    // A negative remaining time is also the idle state, before any link has failed.
    EXPECT_LT(view->GetRemainingTime(), 0);
    // The failure is reported to the view by hand, which starts the five seconds without a first
    // request to the server; the calls counted below are retries only.
    view->UpdateUIAfterFetchingData("UpdateSocialLogin", false, nullptr);
    EXPECT_EQ(view->GetRemainingTime(), 5);
    // Four of the five seconds are gone and one is left, so the updates must not send yet.
    clock += 4;
    for (int i = 0; i < 3; ++i) view->OnViewUpdate();
    Deliver();
    EXPECT_TRUE(ParamsOf("Game.updateSocialLogin").empty());
    clock += 1;
    // Several updates in the second that reads 0: one send.
    for (int i = 0; i < 3; ++i) view->OnViewUpdate();
    // The mark for an unfinished switch is set when the link is sent, before its answer is
    // delivered.
    EXPECT_EQ(Setting("INCOMPLETE_SWITCHACCOUNT"), "email");
    Deliver();
    const std::vector<Json::Value> links = ParamsOf("Game.updateSocialLogin");
    ASSERT_EQ(links.size(), 1u);
    const Json::Value login = links[0][1];
    EXPECT_EQ(login["loginType"].asString(), "email");
    EXPECT_EQ(login["loginId"].asString(), "p@example.com");
    EXPECT_FALSE(login.isMember("email"));
    clock += 1;
    view->OnViewUpdate();
    Deliver();
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 1u);
}

// Stepping over 0 leaves a negative time, which is also what an idle view reads. The view
// therefore cannot go by the sign alone and has to know that a retry is still owed.
TEST_F(EmailLoginWidgetThreads, ARetryIsSentOnceEvenWhenNoUpdateFallsInTheSecondThatReadsZero) {
    // A slow frame or a paused app steps over that second: the retry is then
    // due at the first update after it, and once.
    for (const int late : {1, 7, 3600}) {
        SCOPED_TRACE(late);
        auto* view = SignOn();
        Type(view->GetEmailTextField(), "p@example.com");
        // The server's record runs on over the three rounds, so each round counts from what was
        // there before it.
        const size_t before = ParamsOf("Game.updateSocialLogin").size();
        view->UpdateUIAfterFetchingData("UpdateSocialLogin", false, nullptr);
        clock += 4;
        view->OnViewUpdate();
        Deliver();
        EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), before);
        clock += late;
        // Four seconds have passed before the late step, so 5 - 4 - late is left: 0 for 1, -6 for
        // 7, -3599 for 3600.
        ASSERT_EQ(view->GetRemainingTime(), 1 - late) << "1: the update lands on 0 s left";
        for (int i = 0; i < 3; ++i) view->OnViewUpdate();
        Deliver();
        EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), before + 1);
        // Well past the due time, a further update must not take the negative value for another
        // retry.
        clock += 10;
        view->OnViewUpdate();
        Deliver();
        EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), before + 1);
        DestroyWidget(view);
    }
}

// The retry is sent by the update, and the view is destroyed while the answer is still
// outstanding. The request reaches the server all the same; only its answer must find nobody to
// report to.
TEST_F(EmailLoginWidgetThreads, AViewThatWentHearsNothingOfItsLinkInFlight) {
    auto* view = SignOn();
    Type(view->GetEmailTextField(), "p@example.com");
    view->UpdateUIAfterFetchingData("UpdateSocialLogin", false, nullptr);
    clock += 5;
    view->OnViewUpdate();
    // Gone before the answer (the sanitizer build catches a late report).
    DestroyWidget(view);
    Deliver();
    EXPECT_EQ(ParamsOf("Game.updateSocialLogin").size(), 1u);
    EXPECT_EQ(parent.closes, 0);
}

}  // namespace
