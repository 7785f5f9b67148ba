// The restore-password widget against the local game server, typed through
// the input-method stand-in: the opening state, the send button waiting for
// the keyboard, the camera moved for the field (touches following it), the
// e-mail rule's refusals sending nothing, the replies by status (only the
// success status counts as sent), and the way back to the manage-account popup.
#include "account/RestorePasswordWidgetView.h"

#include "engine/IMEDispatcher.h"
#include "engine/TextControl.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "platform/KSTouchBlock.h"
#include "support/AccountWidgetKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::RestorePasswordWidgetView;

float CameraY() {
    return zobrin::EngineUtils::GetInstance()->getCameraY();
}

class RestorePasswordThreads : public zbrtest::AccountWidgetTest {
protected:
    void SetUp() override {
        AccountWidgetTest::SetUp();
        // The keyboard and the camera are shared objects outside the widget, so each test starts
        // them from a known state.
        engine::ResetKeyboard();
        zobrin::EngineUtils::GetInstance()->setCameraY(0);
    }
    void TearDown() override {
        AccountWidgetTest::TearDown();
        zobrin::EngineUtils::GetInstance()->setCameraY(0);
        // Runs after every test of this fixture, so a test that leaves a field attached to the
        // keyboard fails. That is why many of them end with a tap at (20, 20), outside the field.
        EXPECT_FALSE(engine::IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    }
    RestorePasswordWidgetView* Widget() {
        auto* view = Build<RestorePasswordWidgetView>("RestorePasswordWidget");
        EXPECT_NE(view, nullptr);
        return view;
    }
    // A tap on the e-mail field (laid out at 200, 200), then the typed address.
    static void Type(RestorePasswordWidgetView* view, const std::string& address) {
        // The tap has to come first: inserted text goes to the field that is attached to the
        // keyboard, and without one the address would not arrive.
        Tap(view, 200, 200);
        engine::IMEDispatcher::sharedDispatcher()->dispatchInsertText(address.data(), address.size());
    }
    static void Tap(RestorePasswordWidgetView* view, int x, int y) {
        view->HandleTouchAtX(x, y);
        view->HandleTouchEndAtX(x, y);
    }
    // The default of 12 steps is enough to finish a camera move; a smaller count stops it on the
    // way.
    static void Tweens(int count = 12) {
        for (int i = 0; i < count; ++i) zobrin::Tweener::UpdateTweens();
    }
    static bool SendEnabled(RestorePasswordWidgetView* view) {
        auto* send = view->GetLayoutObjectByName<zobrin::KSButton>("SendBtn");
        // A missing button counts as not enabled instead of being dereferenced.
        return send && send->getCurrentState() != zobrin::kButtonStateDisabled;
    }
    static bool Invalid(RestorePasswordWidgetView* view) {
        return Shown(view->GetLayoutObjectByName("EmailInvalidText"));
    }
    static bool Sent(RestorePasswordWidgetView* view) {
        return Shown(view->GetLayoutObjectByName("SentEmailText"));
    }
};

TEST_F(RestorePasswordThreads, ItOpensWithItsTextsAndTheSendButtonWaitsForTheKeyboard) {
    RestorePasswordWidgetView* view = Widget();
    EXPECT_EQ(view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("RestorePasswordTitle")->GetText(),
              "Restore password");
    EXPECT_EQ(view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("EnterEmailText")->GetText(),
              "Enter your e-mail");
    ASSERT_NE(view->GetEmailTextField(), nullptr);
    EXPECT_EQ(view->GetEmailTextField()->getPlaceHolder(), "Email Address");
    EXPECT_EQ(view->GetEmailTextField()->getCharLimit(), 29);
    EXPECT_FALSE(Invalid(view));
    EXPECT_FALSE(Sent(view));
    EXPECT_EQ(WebViewChanges(), std::vector<std::string>{"hidden"});
    EXPECT_EQ(AccountEventNames(), std::vector<std::string>{"manage_account|forgot_password|open"});

    // Updates alone do not enable the button. It takes an update that finds the field active,
    // hence the tap followed by another Update below.
    Update(view, 3);
    EXPECT_FALSE(SendEnabled(view));
    Tap(view, 200, 200);
    EXPECT_EQ(view->GetActiveTextField(), view->GetEmailTextField());
    Update(view);
    EXPECT_TRUE(SendEnabled(view));
    // The field's cursor blinks while it has the keyboard.
    EXPECT_GE(view->GetEmailTextField()->GetCursorTick(), 1);
    Tweens();
    EXPECT_FLOAT_EQ(CameraY(), -80);
    // A tap elsewhere closes the keyboard: the camera comes back, the button stays enabled.
    Tap(view, 20, 20);
    EXPECT_EQ(view->GetActiveTextField(), nullptr);
    EXPECT_EQ(view->GetEmailTextField()->GetCursorTick(), -1);
    Tweens();
    EXPECT_FLOAT_EQ(CameraY(), 0);
    Update(view);
    EXPECT_TRUE(SendEnabled(view));
}

TEST_F(RestorePasswordThreads, TouchesFollowTheMovedCameraOverTheObjectLayer) {
    RestorePasswordWidgetView* view = Widget();
    // On layer 1 the whole camera offset counts: a touch at y = 280 with the camera at -80 lands
    // at 200, on the field.
    view->setObjectLayer(1);
    zobrin::EngineUtils::GetInstance()->setCameraY(-80);
    // The field is laid out at (200, 200): the point 80 above it reaches it.
    Tap(view, 200, 280);
    EXPECT_TRUE(view->GetEmailTextField()->IsEditing());
    Tap(view, 20, 20);
    // Layer 2 halves the offset.
    view->setObjectLayer(2);
    // Half of -81 is -40.5, so the touch at 240 lands at 199.5. The odd offset shows that a half
    // that is not whole still reaches the field.
    zobrin::EngineUtils::GetInstance()->setCameraY(-81);
    Tap(view, 200, 240);
    EXPECT_TRUE(view->GetEmailTextField()->IsEditing());
    Tap(view, 20, 20);
}

TEST_F(RestorePasswordThreads, AnAddressTheRuleRefusesShowsTheErrorAndSendsNothing) {
    const char* refused[] = {"a b@example.com", "@example.com", "a@b.c",      "a@example",
                             "a@.com",          "a@example.",   "example.com"};
    RestorePasswordWidgetView* view = Widget();
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        // The text is set and the handler called directly, without the keyboard, so the address
        // rule is tested apart from the button's enabled state.
        view->GetEmailTextField()->setString(address);
        view->OnSendBtnClicked();
        Deliver();
        EXPECT_TRUE(Invalid(view));
        EXPECT_FALSE(Sent(view));
    }
    EXPECT_TRUE(ParamsOf("Web.forgotPassword").empty());
    // A good address hides the error again and is sent.
    view->GetEmailTextField()->setString("p@ex.com");
    view->OnSendBtnClicked();
    // Checked before Deliver: the error goes away when the address passes the rule, not when the
    // reply comes.
    EXPECT_FALSE(Invalid(view));
    Deliver();
    const std::vector<Json::Value> sent = ParamsOf("Web.forgotPassword");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "p@ex.com");
}

TEST_F(RestorePasswordThreads, OnlyTheSuccessStatusCountsAsSentEveryOtherReplyShowsTheFailure) {
    const struct {
        const char* status;  // empty: the server's own answer; "none": a reply without a status
        bool sent;
    } cases[] = {{"", true},     {"200", true},  {"400", false}, {"500", false},
                 {"503", false}, {"404", false}, {"0", false},   {"none", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // For the empty status nothing is scripted, so the first row runs against the server's own
        // reply.
        if (*c.status) {
            Json::Value reply;
            if (std::string(c.status) == "none")
                reply["result"]["message"] = "queued";
            else
                reply["result"]["status"] = c.status;
            ScriptNext("Web.forgotPassword", reply);
        }
        RestorePasswordWidgetView* view = Widget();
        Type(view, "p@example.com");
        Update(view);
        ASSERT_TRUE(SendEnabled(view));
        view->OnSendBtnClicked();
        Deliver();
        EXPECT_EQ(Sent(view), c.sent);
        // A failed request shows the same text as a refused address, and the button stays enabled
        // for another try. After a success the button is disabled, although the keyboard is still
        // open.
        EXPECT_EQ(Invalid(view), !c.sent);
        EXPECT_EQ(SendEnabled(view), !c.sent);
        // The records pile up over the rows, but each new widget adds its "open" event. In a
        // failed row the last event is therefore that one and not the "send" of an earlier row.
        const bool counted = !AccountEvents("forgot_password").empty() &&
                             AccountEvents("forgot_password").back()["opt_value1"].asString() == "send";
        EXPECT_EQ(counted, c.sent);
        Tap(view, 20, 20);
        Drop(view);
    }
}

TEST_F(RestorePasswordThreads, ARequestWithoutAnswerChangesNothing) {
    using zbrtest::OutboxFaultKit;
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Web.forgotPassword", fault));
        RestorePasswordWidgetView* view = Widget();
        Type(view, "p@example.com");
        Update(view);
        OutboxFaultKit::Send(fault, [view] { view->OnSendBtnClicked(); });
        Deliver();
        EXPECT_FALSE(Sent(view));
        // This is the difference from a failure status: without any reply neither text is shown,
        // and the button stays enabled.
        EXPECT_FALSE(Invalid(view));
        EXPECT_TRUE(SendEnabled(view));
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        Tap(view, 20, 20);
        Drop(view);
        // Done only after the widget is dropped, so whatever the fault held back runs out with no
        // widget there to receive it.
        OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
    OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(RestorePasswordThreads, ClosingReturnsToTheManageAccountPopup) {
    RestorePasswordWidgetView* view = Widget();
    view->ClosingParent();
    Frame();
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"SingleSignOnPopup"});
    // The web view is hidden when the widget opens and shown again when it closes, once each and
    // in that order.
    EXPECT_EQ(WebViewChanges(), (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_EQ(AccountEventNames().back(), "manage_account|forgot_password|close");
}

TEST_F(RestorePasswordThreads, UnloadingWithTheKeyboardOpenClosesItAndPutsTheCameraBack) {
    RestorePasswordWidgetView* view = Widget();
    Type(view, "p@");
    // Four steps leave the camera on its way to -80. The assertion below makes sure that there is
    // a move to undo.
    Tweens(4);
    ASSERT_NE(CameraY(), 0);
    Drop(view);
    EXPECT_FALSE(engine::IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    // The camera must be back as soon as the widget is dropped, before any further tween step.
    EXPECT_FLOAT_EQ(CameraY(), 0);
    // The unfinished move must be gone too. If it were still running, these steps would pull the
    // camera away from 0 again.
    Tweens();
    EXPECT_FLOAT_EQ(CameraY(), 0);
}

}  // namespace
