// The privacy-consent widget: its links, the accept press reported to the
// server and the popup closed only on the server's confirmation, one
// registration however often accept is pressed; and the registry's rules.
#include "account/CCPAWidget.h"

#include "game/data/KSDelegateManager.h"
#include "game/hub/KSGame.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "platform/KSTouchBlock.h"
#include "support/GameConfigTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::CCPAWidget;
using kestova::CCPAWidgetModel;

// Stands in for the popup that hosts the widget. It only counts the requests to close, so a test
// can tell no close, one close and a repeated close apart.
class CountingParent : public zobrin::KSWidgetViewParent {
public:
    void TriggerClose() override { ++closes; }
    void DisableCloseButton() override {}
    int closes = 0;
};

class CCPAWidgetThreads : public zbrtest::GameConfigTest {
protected:
    // The user's id is set before any press because the server keeps the consent under it. The
    // parent is a member of the fixture and the widget is released in TearDown, so the widget
    // never outlives its parent.
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID("Lorvane_1000001");
        widget = new CCPAWidget();
        widget->initWithModel(
            new CCPAWidgetModel("We respect your privacy.", "https://terms", "https://privacy"));
        widget->SetParent(&parent);
        jni::hosttest::registerAnswer(kUtilsClass, "OpenURL", "(Ljava/lang/String;)V", jni::Value());
    }
    // The widget goes first, while the game objects set up by the base class are still there for
    // it to unregister from.
    void TearDown() override {
        widget->release();
        GameConfigTest::TearDown();
    }
    kestova::KSDelegateManager* Registry() { return kestova::KSGame::GetDelegateManager(); }

    CCPAWidget* widget = nullptr;
    CountingParent parent;
};

// The addresses come from the model given in SetUp, the terms second and the privacy page third in
// its constructor. Opening a link must not close the popup.
TEST_F(CCPAWidgetThreads, TheLinksOpenTheModelsAddresses) {
    widget->OnTOSButtonClicked();
    widget->OnPrivacyButtonClicked();
    const auto calls = jni::hosttest::recordedCallsTo(kUtilsClass, "OpenURL");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[0].asString(), "https://terms");
    EXPECT_EQ(calls[1].args[0].asString(), "https://privacy");
    EXPECT_EQ(parent.closes, 0);
}

TEST_F(CCPAWidgetThreads, AcceptingClosesThePopupOnceTheServerConfirms) {
    widget->OnAcceptButtonClicked();
    widget->OnAcceptButtonClicked();  // before the answer: still one registration
    // The registration can be seen only between the press and the answer: it is checked before
    // Deliver here and must be gone after it.
    EXPECT_EQ(Registry()->GetTarget(CCPAWidget::kCCPAStatusDelegate), widget);
    Deliver();
    // Two presses, one request: the second press finds the first still waiting for its answer.
    EXPECT_EQ(ParamsOf("Privacy.setCCPA").size(), 1u);
    EXPECT_EQ(parent.closes, 1);
    EXPECT_FALSE(Registry()->HasDelegate(CCPAWidget::kCCPAStatusDelegate));
}

TEST_F(CCPAWidgetThreads, AFailedReportLeavesThePopupOpenForAnotherTry) {
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "no";
    // The scripted failure answers the next call only, so the second press below gets the server's
    // ordinary confirmation.
    ScriptNext("Privacy.setCCPA", failure);
    widget->OnAcceptButtonClicked();
    Deliver();
    EXPECT_EQ(parent.closes, 0);
    // The registration has to go after a failure too. If it stayed, the next press would count as
    // a repeat and send nothing.
    EXPECT_FALSE(Registry()->HasDelegate(CCPAWidget::kCCPAStatusDelegate));
    widget->OnAcceptButtonClicked();
    Deliver();
    EXPECT_EQ(parent.closes, 1);
}

// The popup closes only on the server's confirmation, so a choice shown
// saved is saved; after any fault it stays open, nothing blocks, and the
// next press saves it.
TEST_F(CCPAWidgetThreads, EveryFaultOfTheAnswerLeavesThePopupOpenAndTheNextPressSaves) {
    using zbrtest::OutboxFaultKit;
    // The faults include calls that get no answer, and with the usual time-outs each round would
    // wait them out in full.
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
        SCOPED_TRACE(fault.what);
        // A fresh server for each fault, so the consent found at the end of the round was stored
        // in that round.
        ASSERT_TRUE(server.Reset());
        // The parent is shared by all rounds and ends each with one close, so its count starts
        // again here.
        parent.closes = 0;
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Privacy.setCCPA", fault));
        OutboxFaultKit::Send(fault, [this] { widget->OnAcceptButtonClicked(); });
        Deliver();
        EXPECT_EQ(parent.closes, 0);
        EXPECT_FALSE(Registry()->HasDelegate(CCPAWidget::kCCPAStatusDelegate));
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        // The faulted call is let run out before the second press, so that a late end of it is not
        // mixed up with the answer to that press.
        OutboxFaultKit::LetDelayedCallsEnd(fault);

        widget->OnAcceptButtonClicked();
        Deliver();
        EXPECT_EQ(parent.closes, 1);
        // The close alone would only show what the player sees; this shows that the server really
        // holds the consent under the user's id.
        EXPECT_TRUE(server.Kept("game_config")["ccpa"].isMember("Lorvane_1000001"));
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
    }
    OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(CCPAWidgetThreads, AWidgetGoneBeforeTheAnswerIsNotCalled) {
    widget->OnAcceptButtonClicked();
    // The request is still open when the widget goes. Its registration must go with it, so that
    // the answer delivered below finds no target.
    widget->release();
    // TearDown releases whatever the pointer holds, so a new widget takes the place of the
    // released one.
    widget = new CCPAWidget();
    EXPECT_FALSE(Registry()->HasDelegate(CCPAWidget::kCCPAStatusDelegate));
    Deliver();
    EXPECT_EQ(parent.closes, 0);
}

// ---- The registry -------------------------------------------------------------------------------

class Target : public kestova::KSCustomDelegate {
public:
    // Each method leaves its own word, so the list shows which registration was called and how
    // often.
    void First(engine::Dictionary*) { calls.push_back("first"); }
    void Second(engine::Dictionary*) { calls.push_back("second"); }
    std::vector<std::string> calls;
};

// The registry is used here by itself, without the game. Both targets live on the stack and
// outlast every call made through it.
TEST(KSDelegateManagerRules, TheFirstRegistrationOfANameStaysAndUnknownNamesDoNothing) {
    kestova::KSDelegateManager registry;
    Target a;
    Target b;
    registry.AddDelegate("CCPAStatus", &a, kestova::delegate_selector(&Target::First),
                         kestova::delegate_selector(&Target::First));
    // The name is taken, so this changes nothing: the success call below reaches the first target
    // and not this one.
    registry.AddDelegate("CCPAStatus", &b, kestova::delegate_selector(&Target::Second),
                         kestova::delegate_selector(&Target::Second));
    registry.TriggerSucessCall("CCPAStatus", nullptr);
    EXPECT_EQ(a.calls, std::vector<std::string>{"first"});
    EXPECT_TRUE(b.calls.empty());
    registry.RemoveDelegate("unknown");
    EXPECT_TRUE(registry.HasDelegate("CCPAStatus"));
    registry.RemoveDelegate("CCPAStatus");
    EXPECT_EQ(registry.GetTarget("CCPAStatus"), nullptr);
    // After the removal the name is unknown and the call does nothing, so the first target's list
    // keeps its single entry.
    registry.TriggerFailCall("CCPAStatus", nullptr);
    EXPECT_EQ(a.calls.size(), 1u);
}

}  // namespace
