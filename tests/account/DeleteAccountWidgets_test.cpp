// The account-deletion pages: the info page's three ways out, the delete
// page's two boxes guarding the server call against the local game server,
// a deletion whose reply was lost finished by the next tap, and the
// confirmation's relaunch and exit, both wiping the local account.
#include "account/DeleteAccountWidgets.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGameEvents.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "platform/KSTouchBlock.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::DeleteConfirmationWidget;
using kestova::DeleteMyAccountWidget;
using kestova::GenericDeleteInfoWidget;

// Takes the place of the hosting popup and counts the close requests. One parent serves all pages
// of a test, so the count adds up over them unless the test sets it back to 0.
class CountingParent : public zobrin::KSWidgetViewParent {
public:
    void TriggerClose() override { ++closes; }
    void DisableCloseButton() override {}
    int closes = 0;
};

// Layout points of the delete page's controls.
constexpr int kFirstBoxX = 100, kSecondBoxX = 200, kBoxY = 100;
// The same constants place the controls in SetUp and aim the taps, so a moved control keeps its
// taps. The controls of the other pages are placed and tapped by plain numbers, which have to be
// changed in both places.
constexpr int kDeleteX = 300, kDeleteY = 200;
// The account the server issued the device.
constexpr const char* kDeviceBlob = "Lorvane_1000001";

// Both labels point to the one font entry, whose id has to match the name they use.
constexpr const char* kFonts = R"({
  "labels": {"Title": "plain", "Title1": "plain"},
  "fonts": [{"id": "plain", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]
})";

// Runs the pages from packaged layouts and sends their requests to the local game server, so that
// a tap travels the whole way from the touch to the server's stored state.
class DeleteAccountThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        // The page gets a third box, "RadioButtonX", which it is not expected to build, and an
        // unsubscribe button whose showing depends on how the page is made.
        zbrtest::Assets assets = zbrtest::WidgetLayout(
            "DeleteMyAccountWidget", {{"RadioButton", "Animation", kFirstBoxX, kBoxY, 40, 40},
                                      {"RadioButton1", "Animation", kSecondBoxX, kBoxY, 40, 40},
                                      {"RadioButtonX", "Animation", 400, kBoxY, 40, 40},
                                      {"DeleteBtn", "Button", kDeleteX, kDeleteY, 40, 40},
                                      {"UnsubscribeBtn", "Button", 400, 300, 40, 40},
                                      {"Title1", "Label", 200, 20, 100, 20},
                                      {"Message5", "Label", 200, 40, 100, 20}});
        for (auto& asset : zbrtest::WidgetLayout("GenericDeleteInfoWidget",
                                                 {{"DeleteAccountBtn", "Button", 100, 100, 40, 40},
                                                  {"ContactUsBtn", "Button", 200, 100, 40, 40},
                                                  {"ReadMoreBtn", "Button", 300, 100, 40, 40}}))
            assets.push_back(asset);
        for (auto& asset : zbrtest::WidgetLayout(
                 "DeleteConfirmationWidget",
                 {{"RelauchAppBtn", "Button", 100, 100, 40, 40}, {"ExitAppBtn", "Button", 200, 100, 40, 40}}))
            assets.push_back(asset);
        assets.emplace_back("GenericDeleteAccountFontConfig.json", kFonts);
        // The layouts and the font configuration of all three pages are collected first and
        // packaged in one go, together with the names of the controls they use.
        zbrtest::PackageSysPopupFixtures(
            folders,
            {"RadioButton", "RadioButton1", "RadioButtonX", "DeleteBtn", "UnsubscribeBtn", "DeleteAccountBtn",
             "ContactUsBtn", "ReadMoreBtn", "RelauchAppBtn", "ExitAppBtn"},
            assets);
        // The Java calls are given an empty answer and are recorded, so the tests can check an
        // opened link or the end of the activity without either happening.
        jni::hosttest::registerAnswer(kUtilsClass, "OpenURL", "(Ljava/lang/String;)V", jni::Value());
        jni::hosttest::registerAnswer(kUtilsClass, "FinishActivity", "()V", jni::Value());
        // Signing in comes before the clearing below, so the calls, events and popups it may leave
        // behind are not counted as a test's own.
        SignIn();
        jni::hosttest::clearRecordedCalls();
        zbrtest::ClearAnalyticsRecords();
        delegate->popupsAsked.clear();
    }
    void TearDown() override {
        // Destroys what is still listed. A test that destroys a page itself has to empty the list
        // first, or the page would be destroyed twice.
        for (zobrin::KSWidgetView* view : views) view->Destroy();
        GameConfigTest::TearDown();
    }
    // An account the server issued, with the deployment's request key.
    void SignIn() {
        // The steps build on each other: the user's ids come first, and each Deliver lets the
        // requests so far be answered before the next step. Only then is the user ready to send a
        // signed-in request.
        Users()->SetBlobID(kDeviceBlob);
        Users()->KSIDAdvancedFetchCompleted("1000001");
        Deliver();
        Manager()->GetInitConfig();
        Deliver();
    }
    // The server started afresh, the account signed in on it and the page
    // open with both boxes ticked: the delete button is one tap away.
    DeleteMyAccountWidget* TickedPageOnFreshServer() {
        // Returns null when the server cannot be reset or the page cannot be built, and the
        // callers assert on it. Pages of earlier rounds stay listed until TearDown.
        if (!server.Reset()) return nullptr;
        SignIn();
        delegate->popupsAsked.clear();
        // The counts are set back after signing in, so that a round sees only what its own page
        // does.
        parent.closes = 0;
        auto* page = Build<DeleteMyAccountWidget>("DeleteMyAccountWidget");
        if (!page) return nullptr;
        Tap(page, kFirstBoxX, kBoxY);
        Tap(page, kSecondBoxX, kBoxY);
        return page;
    }
    template <class T>
    T* Build(const char* id) {
        // The page comes from the delegate by its id, as it does in the game. An id that gives
        // another type of view yields null here.
        auto* view = dynamic_cast<T*>(delegate->CreateWidgetView(id));
        if (!view) return nullptr;
        views.push_back(view);
        view->SetParent(&parent);
        return view;
    }
    static void Tap(zobrin::KSWidgetView* view, int x, int y) {
        // A press and a release at the same point. The touch goes through the layout, so it
        // reaches only a control that is there and enabled, unlike a direct call of the page's
        // handler.
        view->HandleTouchAtX(x, y);
        view->HandleTouchEndAtX(x, y);
    }
    // Gathers the labels of the player's events with the given action, in the order they were
    // recorded, so a comparison checks the order and the number as well as the words.
    std::vector<std::string> PlayerActions(const char* action) {
        std::vector<std::string> labels;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record["category"].asString() == "player_action" && record["action"].asString() == action)
                labels.push_back(record["opt_label"].asString());
        return labels;
    }

    // The pages TearDown still has to destroy.
    std::vector<zobrin::KSWidgetView*> views;
    CountingParent parent;
};

TEST_F(DeleteAccountThreads, TheInfoPageLeadsOnToDeletionSupportOrTheReadingAndAlwaysReportsItsClose) {
    // Set before the tap on the reading button, which must open exactly this address.
    Manager()->setAccountDeleteURL("https://example.com/delete-account");
    auto* info = Build<GenericDeleteInfoWidget>("GenericDeleteInfoWidget");
    ASSERT_NE(info, nullptr);
    Tap(info, 100, 100);
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"DeleteMyAccountPopup"});
    EXPECT_EQ(parent.closes, 1);
    EXPECT_EQ(PlayerActions("delete_account"), std::vector<std::string>{"confirm"});
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_EQ(gui.size(), 1u);
    // A search from position 0 backwards can only match at the very start, so this asks whether
    // the event begins with the text and leaves its remaining fields open.
    EXPECT_EQ(gui[0].rfind("gui|delete_account_confirmation|trigger", 0), 0u) << gui[0];

    Tap(info, 300, 100);
    const auto opened = jni::hosttest::recordedCallsTo(kUtilsClass, "OpenURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args[0].asString(), "https://example.com/delete-account");
    EXPECT_EQ(parent.closes, 2);

    // The support button closes the page as the others do, but asks for no popup: the list still
    // holds only the one from the first tap.
    Tap(info, 200, 100);
    EXPECT_EQ(parent.closes, 3);
    EXPECT_EQ(delegate->popupsAsked.size(), 1u);

    // The list is emptied because the page is destroyed here by hand. The close event is due only
    // now, when the page goes, and not at any of the three taps.
    views.clear();
    info->Destroy();
    // Three labels for three taps and the unloading: the support tap adds none under this action.
    EXPECT_EQ(PlayerActions("delete_account"), (std::vector<std::string>{"confirm", "read_more", "close"}));
}

TEST_F(DeleteAccountThreads, TheServerIsAskedOnlyOnceBothBoxesAreTickedAndItsConfirmationOpensTheLastPage) {
    auto* page = Build<DeleteMyAccountWidget>("DeleteMyAccountWidget");
    ASSERT_NE(page, nullptr);
    // Disabled at first: a tap asks nothing.
    Tap(page, kDeleteX, kDeleteY);
    // Each step taps one point and gives the state of both boxes after it. The first box goes on,
    // off and on again: after the third step it is off and the second still on, so the page must
    // refuse again although both were ticked a step before.
    struct Step {
        int x;
        bool first, second;
    } steps[] = {{kFirstBoxX, true, false},
                 {kSecondBoxX, true, true},
                 {kFirstBoxX, false, true},
                 {400, false, true},  // a box of another name is not built
                 {kFirstBoxX, true, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        Tap(page, step.x, kBoxY);
        EXPECT_EQ(page->BothBoxesTicked(), step.first && step.second);
        // Delete is tried only while a box is missing, since in a ticked state the tap would send
        // the request. The handler is also called directly, which goes around the disabled button
        // and shows that the handler checks the boxes itself.
        if (!page->BothBoxesTicked()) {
            Tap(page, kDeleteX, kDeleteY);
            page->OnDeleteButtonClicked();
        }
    }
    // Delivered before looking, so a request sent by mistake in one of the steps would have
    // reached the server by now.
    Deliver();
    EXPECT_TRUE(ParamsOf("User.clearData").empty());

    Tap(page, kDeleteX, kDeleteY);
    Deliver();
    // The one tap with both boxes ticked sends one request, and its confirmation closes the page
    // and asks for the last one.
    EXPECT_EQ(ParamsOf("User.clearData").size(), 1u);
    EXPECT_EQ(parent.closes, 1);
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"DeleteConfirmationPopup"});
    EXPECT_EQ(PlayerActions("delete_account_confirmation"), std::vector<std::string>{"confirm"});
    std::vector<std::string> gui = zbrtest::GuiEvents();
    // The order matters: the confirmation of this page is reported first, then the opening of the
    // final one.
    ASSERT_EQ(gui.size(), 2u);
    EXPECT_EQ(gui[0].rfind("gui|delete_account_confirmation|confirm", 0), 0u) << gui[0];
    EXPECT_EQ(gui[1].rfind("gui|delete_account_final|trigger", 0), 0u) << gui[1];
}

TEST_F(DeleteAccountThreads, AFailedDeletionLeavesThePageAsItWasForAnotherTry) {
    auto* page = Build<DeleteMyAccountWidget>("DeleteMyAccountWidget");
    ASSERT_NE(page, nullptr);
    Tap(page, kFirstBoxX, kBoxY);
    Tap(page, kSecondBoxX, kBoxY);
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "no";
    // Only the next call fails; the second tap is answered by the server in the ordinary way.
    ScriptNext("User.clearData", failure);
    Tap(page, kDeleteX, kDeleteY);
    Deliver();
    EXPECT_EQ(parent.closes, 0);
    EXPECT_TRUE(delegate->popupsAsked.empty());
    // The boxes must survive the failure, because the second tap goes straight to the delete
    // button without ticking them again.
    EXPECT_TRUE(page->BothBoxesTicked());
    Tap(page, kDeleteX, kDeleteY);
    Deliver();
    // One request for each tap: the failed one is not repeated by itself, and it does not block
    // the next.
    EXPECT_EQ(ParamsOf("User.clearData").size(), 2u);
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"DeleteConfirmationPopup"});
}

// The server deletes the account and the reply is lost: nothing is shown, and
// the next tap's "No such account" finishes the deletion as a confirmed one.
TEST_F(DeleteAccountThreads, ADeletionWhoseReplyWasLostEndsAsAConfirmedOneAtTheNextTap) {
    // The answered case is the measure: apart from the number of requests, a lost reply has to end
    // in the same state.
    const struct {
        const char* label;
        bool replyLost;
    } cases[] = {{"answered", false}, {"reply lost", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* page = TickedPageOnFreshServer();
        ASSERT_NE(page, nullptr);
        if (c.replyLost) {
            Json::Value lost;
            lost["drop"] = true;
            // The server carries out the call and drops the reply, so the account is already gone
            // while the page knows nothing of it.
            ScriptNext("User.clearData", lost);
            Tap(page, kDeleteX, kDeleteY);
            Deliver();
            EXPECT_EQ(parent.closes, 0);
            EXPECT_TRUE(delegate->popupsAsked.empty());
        }
        Tap(page, kDeleteX, kDeleteY);
        Deliver();
        // The lost case needs a second request to learn the outcome; the answered one is done with
        // its first.
        EXPECT_EQ(ParamsOf("User.clearData").size(), c.replyLost ? 2u : 1u);
        // Deleted on the server once, by the first call.
        const Json::Value deleted = server.Kept("account_deletion")["deleted"];
        // One entry in both cases: the second request of the lost case finds no account and must
        // not count as another deletion.
        ASSERT_EQ(deleted.size(), 1u);
        EXPECT_EQ(deleted[0].asString(), kDeviceBlob);
        EXPECT_EQ(parent.closes, 1);
        EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"DeleteConfirmationPopup"});
    }
    // The confirmation the lost reply led to wipes the local account.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString("kept", "EMAIL_LOGGED_IN");
    // The id asked of the delegate is "DeleteConfirmationInfoWidget", while the class and its
    // layout are called "DeleteConfirmationWidget".
    auto* last = Build<DeleteConfirmationWidget>("DeleteConfirmationInfoWidget");
    ASSERT_NE(last, nullptr);
    Tap(last, 100, 100);
    // The ids are checked as well as the stored e-mail, so neither the user in memory nor the
    // saved login is left after the tap.
    EXPECT_EQ(Users()->GetBlobID(), "");
    EXPECT_EQ(Users()->GetKSID(), "");
    EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString("EMAIL_LOGGED_IN", ""), "");
}

// Whatever kept the answer from the player, the page stays with its boxes
// ticked and nothing blocking, and the next tap ends with the account
// deleted on the server and the last page shown.
TEST_F(DeleteAccountThreads, EveryFaultOfTheAnswerLeavesThePageAndTheNextTapEndsDeleted) {
    using zbrtest::OutboxFaultKit;
    // Unanswered calls end by time-out, and the list of faults would otherwise take the full wait
    // for each.
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
        SCOPED_TRACE(fault.what);
        auto* page = TickedPageOnFreshServer();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "User.clearData", fault));
        // The tap is handed over as a function so that the kit can make it under the conditions
        // the fault needs.
        OutboxFaultKit::Send(fault, [page] { Tap(page, kDeleteX, kDeleteY); });
        Deliver();
        EXPECT_EQ(parent.closes, 0);
        EXPECT_TRUE(delegate->popupsAsked.empty());
        EXPECT_TRUE(page->BothBoxesTicked());
        // The spinner must be gone after the fault, or it would go on blocking the touches the
        // player needs for another try.
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        // What is left of the faulted call ends before the second tap, so the checks below see the
        // outcome of that tap.
        OutboxFaultKit::LetDelayedCallsEnd(fault);

        Tap(page, kDeleteX, kDeleteY);
        Deliver();
        EXPECT_EQ(parent.closes, 1);
        EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"DeleteConfirmationPopup"});
        const Json::Value deleted = server.Kept("account_deletion")["deleted"];
        // Some faults strike before the server acts and some may strike after it. Either way the
        // account must be listed once when the second tap is answered.
        ASSERT_EQ(deleted.size(), 1u);
        EXPECT_EQ(deleted[0].asString(), kDeviceBlob);
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
    }
    OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(DeleteAccountThreads, AnAnswerAfterThePageHasGoneReachesNothing) {
    auto* page = Build<DeleteMyAccountWidget>("DeleteMyAccountWidget");
    ASSERT_NE(page, nullptr);
    Tap(page, kFirstBoxX, kBoxY);
    Tap(page, kSecondBoxX, kBoxY);
    Tap(page, kDeleteX, kDeleteY);
    // The page is destroyed while its request is under way. It is taken off the list first, so
    // TearDown does not destroy it again.
    views.clear();
    page->Destroy();
    Deliver();
    // The answer has arrived by now, and neither the parent nor the delegate may have heard of it.
    EXPECT_EQ(parent.closes, 0);
    EXPECT_TRUE(delegate->popupsAsked.empty());
}

TEST_F(DeleteAccountThreads, TheUnsubscribeLinkShowsOnlyWhenOfferedAndOpensTheConfiguredAddress) {
    engine::Dictionary* config = engine::Dictionary::create();
    // The object comes first and its key second. The page looks the address up in the game
    // configuration under this key.
    config->setObject(engine::String::create("https://example.com/unsubscribe"), "UnsubscribeLink");
    Manager()->setGameConfig(config);
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        // The page is made by hand because the offer is a constructor argument, which the
        // delegate's way of building gives no hold on. It is listed all the same, so TearDown
        // destroys it.
        auto* page = new DeleteMyAccountWidget(offered);
        auto* model = new zobrin::KSGenericWidgetModel<bool>(false);
        model->AddLayout("DeleteMyAccountWidget_layout_widget", 1);
        page->initWithModel(model);
        views.push_back(page);
        jni::hosttest::clearRecordedCalls();
        Tap(page, 400, 300);
        // The tap lands on the same point both times: with the offer it opens the link once,
        // without it there is nothing there to press.
        EXPECT_EQ(jni::hosttest::recordedCallsTo(kUtilsClass, "OpenURL").size(), offered ? 1u : 0u);
        // The handler itself does not ask whether the link was offered, so after this direct call
        // the last recorded address is checked in both rounds.
        page->OnUnsubscribeBtnClicked();
        const auto opened = jni::hosttest::recordedCallsTo(kUtilsClass, "OpenURL");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back().args[0].asString(), "https://example.com/unsubscribe");
    }
}

TEST_F(DeleteAccountThreads, RelaunchAndExitBothWipeTheLocalAccountFirst) {
    // Listens from before the first round to the end of the last, so its count adds up over both.
    zbrtest::NotificationLog reloads({kestova::KSGameEvents::ReloadGame});
    for (const bool relaunch : {true, false}) {
        SCOPED_TRACE(relaunch);
        // The value comes first and the key second, while getString below takes the key first.
        zobrin::ZBRUserDefaults::standardUserDefaults()->setString("kept", "EMAIL_LOGGED_IN");
        auto* last = Build<DeleteConfirmationWidget>("DeleteConfirmationInfoWidget");
        ASSERT_NE(last, nullptr);
        jni::hosttest::clearRecordedCalls();
        zbrtest::ClearAnalyticsRecords();
        // The relaunch button lies at 100 and the exit button at 200, both at the same height.
        Tap(last, relaunch ? 100 : 200, 100);
        // Looked at before the next frame runs, so the wipe has to happen within the tap itself
        // and not after the reload.
        EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString("EMAIL_LOGGED_IN", ""), "");
        // Only the exit ends the activity; a relaunch must leave it running.
        EXPECT_EQ(jni::hosttest::recordedCallsTo(kUtilsClass, "FinishActivity").size(), relaunch ? 0u : 1u);
        Frame();
        // Relaunch runs first and brings the count to 1. It must still be 1 after the exit round,
        // which shows that leaving does not ask for a reload.
        EXPECT_EQ(reloads.Count(kestova::KSGameEvents::ReloadGame), 1u);
        // The two ways out are reported differently: the relaunch is looked for among the player's
        // events, the exit as a single interface event.
        if (relaunch)
            EXPECT_EQ(PlayerActions("delete_account_final"), std::vector<std::string>{"relaunch"});
        else
            EXPECT_EQ(zbrtest::GuiEvents().size(), 1u);
    }
}

}  // namespace
