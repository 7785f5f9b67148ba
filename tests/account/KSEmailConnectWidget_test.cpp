// The e-mail connect form: the address rule, the messages shown on leaving a
// field and on saving, the connect call with or without reward against the
// local game server and what follows it, the camera lift while a field has
// the keyboard, and the unload that gives the keyboard up.
#include "account/KSEmailConnectWidget.h"

#include "engine/IMEDispatcher.h"
#include "engine/TextControl.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSEmailConnectConfig;
using kestova::KSEmailConnectWidget;

constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";

// Takes the popup's place and counts the close requests. It is a member of the fixture, so its
// count runs on over several forms built in one test.
class CountingParent : public zobrin::KSWidgetViewParent {
public:
    void TriggerClose() override { ++closes; }
    void DisableCloseButton() override {}
    int closes = 0;
};

TEST(KSEmailConnectWidgetRules, AnAddressNeedsANameAndADomainOfMoreThanThreeWithADotInside) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"a@bb.cc", true},  {"ann.lee@example.com", true},
        {"a@b.cd", true},   {"a@b.c", false},
        {"@bbb.cc", false}, {"a@bbbbbb", false},
        {"a@bbbb.", false}, {"a@.bbbb", false},
        {"", false},        {"ann", false},
        {"a@b@c.de", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KSEmailConnectWidget::CheckForValidEmailid(c.address), c.valid) << c.address;
}

// Runs the form against the local game server. Nothing sent counts as arrived until Deliver is
// called, which lets a test act between a save and its answer.
class EmailConnectThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        // The two validation objects are the messages the form shows or hides, and the button sits
        // at 200, 320, the point Save touches.
        zbrtest::PackageSysPopupFixtures(
            folders, {"ConnectBtn", "ValidationText1", "ValidationText2"},
            zbrtest::WidgetLayout("KSEmailConnectWidget",
                                  {{"EmailText", "Label", 200, 100, 200, 30},
                                   {"EmailConfirmText", "Label", 200, 150, 200, 30},
                                   {"FirstNameText", "Label", 200, 200, 200, 30},
                                   {"LastNameText", "Label", 200, 250, 200, 30},
                                   {"ValidationText1", "Validation", 400, 100, 40, 40},
                                   {"ValidationText2", "Validation", 400, 150, 40, 40},
                                   {"ConnectBtn", "Button", 200, 320, 40, 40}}));
        engine::ResetKeyboard();
        // Logged out is the starting point; the test that needs a Facebook login sets it for its
        // own round.
        SetFacebookLoggedIn(false);
        zbrtest::StartMarketingAutomation();
        // The player gets an identity and what that sends is delivered, before the tests listen
        // for the form's posts or send anything themselves.
        Users()->SetBlobID("Lorvane_1000001");
        Users()->KSIDAdvancedFetchCompleted("1000001");
        Deliver();
        oocPosts.Listen("ooc_emailpopup");
    }
    void TearDown() override {
        // A test that destroys the form itself sets the pointer to null, so it is not destroyed a
        // second time here.
        if (widget) widget->Destroy();
        // Tweens go before the camera is reset. The other way round, a lift still running could
        // move the camera off 0 again and into the next test.
        zobrin::Tweener::RemoveAllTweens();
        zobrin::EngineUtils::GetInstance()->setCameraY(0);
        GameConfigTest::TearDown();
    }
    static void SetFacebookLoggedIn(bool loggedIn) {
        jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(loggedIn));
    }
    // The form as the casino factory builds it for the popup opened from `openedFrom`.
    void Build(const std::string& openedFrom, bool fromCarousel, const std::string& after) {
        // The earlier form is not taken down here, so a test that builds several has to destroy
        // each one before the next.
        widget = new KSEmailConnectWidget();
        auto* config = new KSEmailConnectConfig("IBMPlexSans-SemiBold", 15, {255, 255, 255}, {182, 129, 232});
        config->AddLayout("KSEmailConnectWidget_layout_widget", 1);
        // These three values steer what follows: the first ends up in the reports as
        // "open_from_...", the second decides between the two rewards, and the third names the
        // popup asked for when the form goes. They are filled in before the form receives its
        // model.
        config->openedFrom = openedFrom;
        config->isFromCarousel = fromCarousel;
        config->popupAfterClose = after;
        widget->initWithModel(config);
        widget->SetParent(&parent);
        // Cleared after the set-up, so the tests count only what the player's actions on the form
        // cause.
        jni::hosttest::clearRecordedCalls();
        zbrtest::ClearAnalyticsRecords();
    }
    // "ValidationText1" is the message about the address; any other name means the one about the
    // two addresses not matching. An absent object fails the test and counts as hidden.
    bool Shown(const std::string& message) {
        zobrin::ZBRBasicObject* object =
            message == "ValidationText1" ? widget->GetInvalidAddressMessage() : widget->GetMismatchMessage();
        EXPECT_NE(object, nullptr) << message;
        return object && object->IsVisible();
    }
    // Leaves the field after typing, as the keyboard does.
    static void Fill(zobrin::ZBRTextFieldTTF* field, const std::string& text) {
        // The order is the point: the text is set while the field has the keyboard, and giving the
        // keyboard up is what makes the form check it.
        field->attachWithIME();
        field->setString(text.c_str());
        field->detachWithIME();
    }
    void Save() {
        // A press needs both the touch and its end, at the button's place in the layout.
        widget->HandleTouchAtX(200, 320);
        widget->HandleTouchEndAtX(200, 320);
    }
    // Collects the first value of each e-mail connect record with this label, in the order
    // recorded. Comparing the whole list checks the number of reports as well as their content.
    std::vector<std::string> Reports(const char* label) {
        std::vector<std::string> opens;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record["action"].asString() == "email_connect" && record["opt_label"].asString() == label)
                opens.push_back(record["opt_value1"].asString());
        return opens;
    }
    // Moves the animations on by hand, so the tests decide how far a camera lift gets.
    static void Tweens(int count) {
        for (int i = 0; i < count; ++i) zobrin::Tweener::UpdateTweens();
    }

    KSEmailConnectWidget* widget = nullptr;
    CountingParent parent;
    zbrtest::NotificationLog oocPosts;
};

TEST_F(EmailConnectThreads, LeavingAFieldShowsOnlyTheMessagesItsTextEarns) {
    Build("gift_center", false, "GiftCenter");
    ASSERT_NE(widget->GetEmailField(), nullptr);
    EXPECT_FALSE(Shown("ValidationText1"));
    EXPECT_FALSE(Shown("ValidationText2"));
    // The confirmation left while the address is empty: no mismatch yet.
    Fill(widget->GetConfirmEmailField(), "p@example.com");
    EXPECT_FALSE(Shown("ValidationText2"));
    Fill(widget->GetConfirmEmailField(), "");
    // The domain "exa" is too short and has no dot, so the address message comes up; the valid
    // address after it takes the message away again.
    Fill(widget->GetEmailField(), "p@exa");
    EXPECT_TRUE(Shown("ValidationText1"));
    // A valid address with the confirmation still empty: no mismatch yet, but saving shows it.
    Fill(widget->GetEmailField(), "p@example.com");
    EXPECT_FALSE(Shown("ValidationText1"));
    EXPECT_FALSE(Shown("ValidationText2"));
    // Leaving a field forgives an empty confirmation, saving does not: here it counts as a
    // mismatch and stops the save.
    Save();
    EXPECT_TRUE(Shown("ValidationText2"));
    Fill(widget->GetConfirmEmailField(), "q@example.com");
    EXPECT_TRUE(Shown("ValidationText2"));
    // Delivered before looking, so a call wrongly sent would have arrived at the server and be
    // found.
    Deliver();
    EXPECT_TRUE(ParamsOf("RewardsManager.updateReward").empty()) << "bad input sends nothing";
    EXPECT_EQ(parent.closes, 0);
}

TEST_F(EmailConnectThreads, SavingConnectsTheAddressWithTheRewardItsOpeningEarns) {
    // Only the carousel costs the reward. Being signed in to Facebook changes the marketing calls
    // and nothing about the reward, and an empty `after` means that no popup follows.
    const struct {
        const char* openedFrom;
        bool carousel;
        const char* after;
        bool facebook;
        const char* reward;
    } cases[] = {
        {"ooc_carousel", true, "", false, "EmailConnectWithoutReward"},
        {"gift_center", false, "GiftCenter", true, "EmailConnect"},
        {"", false, "", false, "EmailConnect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openedFrom);
        // The server forgets the previous round, so one call is expected in each. The closes and
        // the posts are not reset and are compared with the counts taken below.
        server.Reset();
        SetFacebookLoggedIn(c.facebook);
        const size_t oocBefore = oocPosts.Count("ooc_emailpopup");
        const int closesBefore = parent.closes;
        Build(c.openedFrom, c.carousel, c.after);
        Fill(widget->GetEmailField(), "p@example.com");
        Fill(widget->GetConfirmEmailField(), "p@example.com");
        // The last name is left out on purpose: the form still saves and sends it as an empty
        // text.
        Fill(widget->GetFirstNameField(), "Ann");
        Save();
        Deliver();
        const std::vector<Json::Value> sent = ParamsOf("RewardsManager.updateReward");
        ASSERT_EQ(sent.size(), 1u);
        // The reward is the fourth parameter and may come as an object or as JSON text, so both
        // are brought to the same form before its fields are read.
        const Json::Value reward =
            sent[0][3].isString() ? zbrtest::ParseJsonText(sent[0][3].asString()) : sent[0][3];
        EXPECT_EQ(reward["type"].asString(), c.reward);
        EXPECT_EQ(reward["blobData"]["email"].asString(), "p@example.com");
        EXPECT_EQ(reward["blobData"]["firstName"].asString(), "Ann");
        EXPECT_EQ(reward["blobData"]["lastName"].asString(), "");
        EXPECT_EQ(parent.closes, closesBefore + 1);
        // The origin is appended as it is, so the last case, opened from nowhere in particular,
        // reports just "open_from_".
        EXPECT_EQ(Reports("collect"), std::vector<std::string>{std::string("open_from_") + c.openedFrom});
        EXPECT_EQ(oocPosts.Count("ooc_emailpopup") - oocBefore, c.carousel ? 1u : 0u);
        // The marketing attributes hear of the address only from a player not signed in to Facebook.
        EXPECT_EQ(zbrtest::MarketingCalls("SetUserEmail").size(), c.facebook ? 0u : 1u);
        EXPECT_EQ(zbrtest::MarketingCalls("SetUserFirstName").size(), c.facebook ? 0u : 1u);

        // Emptied after the save and before the form goes, so what is found afterwards was asked
        // for by the unloading and not by the successful connect.
        delegate->popupsAsked.clear();
        widget->Destroy();
        widget = nullptr;
        // Tests the first character: an empty text starts with its terminator and gives an empty
        // list, so no popup at all may have been asked for.
        const std::vector<std::string> following =
            *c.after ? std::vector<std::string>{c.after} : std::vector<std::string>{};
        EXPECT_EQ(delegate->popupsAsked, following);
    }
}

TEST_F(EmailConnectThreads, AFailedConnectLeavesTheFormOpenWithoutAReport) {
    zbrtest::OutboxFaultKit clock;
    Build("gift_center", false, "GiftCenter");
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "no";
    // The script covers one answer, so the first connect fails and the resend of it goes through.
    ScriptNext("RewardsManager.updateReward", failure);
    Fill(widget->GetEmailField(), "p@example.com");
    Fill(widget->GetConfirmEmailField(), "p@example.com");
    Save();
    Deliver();
    // The failure leaves the form as it was: no close and no "collect" report, so the player can
    // press the button again.
    EXPECT_EQ(parent.closes, 0);
    EXPECT_TRUE(Reports("collect").empty());
    // The outbox sends the failed connect again; the second save goes after it.
    Save();
    // Keeps delivering until the outbox is empty, which takes in both the resend and the second
    // save.
    clock.Drain([this] { Deliver(); });
    const std::vector<Json::Value> connects = ParamsOf("RewardsManager.updateReward");
    // The failed call, its resend and the second save make three. The first two are equal because
    // a resend repeats the same parameters. Even so, the form closes only once.
    ASSERT_EQ(connects.size(), 3u);
    EXPECT_EQ(connects[1], connects[0]) << "the resend";
    EXPECT_EQ(parent.closes, 1);
    // Closing reports under its own label, with the same origin as a collected reward would have.
    widget->ClosingParent();
    EXPECT_EQ(Reports("close"), std::vector<std::string>{"open_from_gift_center"});
}

TEST_F(EmailConnectThreads, AConnectAnswerAfterTheFormHasGoneReachesNothing) {
    Build("gift_center", false, "");
    Fill(widget->GetEmailField(), "p@example.com");
    Fill(widget->GetConfirmEmailField(), "p@example.com");
    Save();
    // Destroyed between sending and delivering, so the answer comes back to a form that no longer
    // exists. The call itself still reaches the server, but the parent is not closed and nothing
    // is reported.
    widget->Destroy();
    widget = nullptr;
    Deliver();
    EXPECT_EQ(ParamsOf("RewardsManager.updateReward").size(), 1u);
    EXPECT_EQ(parent.closes, 0);
    EXPECT_TRUE(Reports("collect").empty());
}

TEST_F(EmailConnectThreads, TheCameraLiftsForTheFieldWithTheKeyboardAndComesBackOnUnload) {
    Build("gift_center", false, "");
    zobrin::EngineUtils* camera = zobrin::EngineUtils::GetInstance();
    // The two address fields lift the camera by 80 and the two name fields, placed lower in the
    // layout, by 150. The pointers belong to the form built above and are valid only while it
    // lives.
    const struct {
        zobrin::ZBRTextFieldTTF* field;
        float lift;
    } cases[] = {{widget->GetEmailField(), -80},
                 {widget->GetConfirmEmailField(), -80},
                 {widget->GetFirstNameField(), -150},
                 {widget->GetLastNameField(), -150}};
    for (const auto& c : cases) {
        c.field->attachWithIME();
        EXPECT_EQ(widget->GetCurrentField(), c.field);
        // Ten steps are enough for a lift to finish, so the camera is compared with its exact end
        // value, both on the way out and on the way back.
        Tweens(10);
        EXPECT_FLOAT_EQ(camera->getCameraY(), c.lift);
        c.field->detachWithIME();
        EXPECT_EQ(widget->GetCurrentField(), nullptr);
        Tweens(10);
        EXPECT_FLOAT_EQ(camera->getCameraY(), 0);
    }
    // Closed with the keyboard up: the field gives it up and the camera rests at 0 at once.
    widget->GetFirstNameField()->attachWithIME();
    // Five steps leave the camera somewhere on its way, which the next check confirms. Without
    // that, finding it at 0 after the unload would prove nothing.
    Tweens(5);
    EXPECT_NE(camera->getCameraY(), 0);
    widget->Destroy();
    widget = nullptr;
    // Checked before any further tween step: the unload sets the camera itself and does not start
    // an animation back.
    EXPECT_FLOAT_EQ(camera->getCameraY(), 0);
    EXPECT_FALSE(engine::IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    // Had the unload left the lift's tween running, these steps would pull the camera away from 0
    // again.
    Tweens(10);
    EXPECT_FLOAT_EQ(camera->getCameraY(), 0);
}

}  // namespace
