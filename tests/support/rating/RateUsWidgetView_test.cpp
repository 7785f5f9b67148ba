// The rate-us flow in its popup: the choice page shown first, yes closing the
// popup, counting the flow, opening the store address and keeping the rated
// version, no showing the feedback page in the same popup, submitting or
// closing it, the reports of every step with the triggering placement, the
// rate-now page that is built but not shown, and a second opening.
#include "support/rating/RateUsWidgetView.h"

#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "java/JavaSideControl.h"
#include "marketing/KSPlacementManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/RateUsTestKit.h"
#include "support/rating/RateUsPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::RateUsWidgetView;

// The fixture keeps its own reference to the popup, so IsUp and Container can still be asked after
// the popup has left the screen.
class RateUsWidgetViewTest : public zbrtest::RateUsTest {
protected:
    void TearDown() override {
        if (popup) popup->release();
        // The placement manager is a shared instance, so a name set by one test would otherwise
        // show up as the trigger in the next one's reports.
        kestova::KSPlacementManager::GetInstance()->setTriggeredPlacementName("");
        RateUsTest::TearDown();
    }
    // Lets go of an earlier popup first, so a test may open twice. The ASSERT checks return from
    // this helper alone: on a failure the test body carries on after the call.
    void Open() {
        if (popup) popup->release();
        popup = QueueKept(new lvb::RateUsPopup(), 40);
        ASSERT_TRUE(zbrtest::OnScreenStack(popup));
        ASSERT_NE(Container(), nullptr);
    }
    // Needs an open popup, since the pointer is not checked here. The result itself can be null,
    // as the rate-now test allows for.
    RateUsWidgetView* Container() const { return popup->GetContainer(); }
    bool IsUp() const { return zbrtest::OnScreenStack(popup); }
    static zobrin::ZBRUserDefaults* Settings() { return zobrin::ZBRUserDefaults::standardUserDefaults(); }
    // The records of one analytics action as "label|value1|value2|value3".
    static std::vector<std::string> Actions(const std::string& action) {
        // A field that a record lacks reads as empty text, so a record with a label and no values
        // becomes "happy|||".
        std::vector<std::string> texts;
        for (const Json::Value& record : zbrtest::AnalyticsRecords()) {
            if (record["category"].asString() != "player_action" || record["action"].asString() != action)
                continue;
            texts.push_back(record["opt_label"].asString() + "|" + record["opt_value1"].asString() + "|" +
                            record["opt_value2"].asString() + "|" + record["opt_value3"].asString());
        }
        return texts;
    }
    static size_t GuiShown(const std::string& popupName) {
        // rfind with position 0 is a starts-with test. The "|trigger|" in the prefix ends the
        // popup's name, so a longer name with the same beginning is not counted.
        size_t count = 0;
        for (const std::string& text : zbrtest::GuiEvents())
            if (text.rfind("gui|" + popupName + "|trigger|", 0) == 0) ++count;
        return count;
    }

    lvb::RateUsPopup* popup = nullptr;
};

TEST_F(RateUsWidgetViewTest, TheChoicePageShowsFirstWithTheOtherPagesBuiltAside) {
    // Set before opening, because the container takes the placement name while it is built and
    // passes it on in its reports.
    kestova::KSPlacementManager::GetInstance()->setTriggeredPlacementName("LobbyReturn");
    Open();
    RateUsWidgetView* container = Container();
    EXPECT_EQ(container->GetWidgetId(), "RateUsWidget");
    EXPECT_EQ(container->getTriggeredFrom(), "LobbyReturn");
    EXPECT_NE(zobrin::KSWidgetsManager::GetInstance()->GetController("RateUsController"), nullptr);
    zobrin::RatingChoiceView* choice = container->GetChoicePage();
    ASSERT_NE(choice, nullptr);
    // GetWidget finds a page by name once it is shown, while the page getters also give those that
    // are merely built. Comparing the two tells the shown choice page from the prompt and feedback
    // pages waiting aside.
    EXPECT_EQ(container->GetWidget("RatingChoice"), choice);
    ASSERT_NE(choice->GetYesButton(), nullptr);
    ASSERT_NE(choice->GetNoButton(), nullptr);
    EXPECT_TRUE(choice->GetYesButton()->IsVisible());
    // The buttons of the second variant exist in the layout and are hidden, so visibility has to
    // be checked rather than a null pointer.
    EXPECT_FALSE(choice->GetRateButton()->IsVisible()) << "the second variant is not this product's";
    EXPECT_FALSE(choice->GetLaterButton()->IsVisible());
    ASSERT_NE(choice->GetTitle(), nullptr);
    EXPECT_EQ(choice->GetLayoutObjectByName("HavingFunTitle"), choice->GetTitle());
    ASSERT_NE(container->GetPromptPage(), nullptr);
    EXPECT_NE(container->GetPromptPage()->GetRateNowButton(), nullptr);
    EXPECT_EQ(container->GetWidget("RateUsPromptview"), nullptr) << "built, never shown";
    ASSERT_NE(container->GetFeedbackPage(), nullptr);
    EXPECT_EQ(container->GetWidget("RatingFeedbackView"), nullptr);
    EXPECT_EQ(GuiShown("having_fun_popup"), 1u);
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_FALSE(gui.empty());
    // The last gui report must name the placement set at the top, which ties the reported trigger
    // to the value the container took.
    EXPECT_NE(gui.back().find("having_fun_popup|trigger|LobbyReturn"), std::string::npos) << gui.back();
}

TEST_F(RateUsWidgetViewTest, YesClosesThePopupCountsTheFlowOpensTheStoreAndKeepsTheVersion) {
    Open();
    // Read beforehand so that the check is on the increase by one and does not depend on what is
    // already stored.
    const int before = Settings()->getInt("RateUsFlow", 0);
    Tap(Container()->GetChoicePage()->GetYesButton());
    // Checked before any step is run: the address, the stored version and the counters are all due
    // at the tap itself, while the popup is still leaving.
    EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{kStoreUrl});
    EXPECT_EQ(Settings()->getString("RatedGameVersion", "0"), kGameVersion);
    EXPECT_EQ(Settings()->getInt("RateUsFlow", 0), before + 1);
    // Besides the running count there is a flag for each version, whose key is "RateUsFlow_"
    // followed by the game version.
    EXPECT_TRUE(Settings()->getBool(std::string("RateUsFlow_") + kGameVersion, false));
    EXPECT_EQ(Actions("having_fun_popup"), std::vector<std::string>{"happy|||"});
    // Sixty steps give the popup time to leave. Until then it may still be on the stack with its
    // controller registered.
    Steps(60);
    EXPECT_FALSE(IsUp());
    EXPECT_EQ(zobrin::KSWidgetsManager::GetInstance()->GetController("RateUsController"), nullptr)
        << "the controller leaves with the popup";
}

TEST_F(RateUsWidgetViewTest, NoShowsTheFeedbackPageInTheSamePopupAndSubmittingReportsTheAnswers) {
    kestova::KSPlacementManager::GetInstance()->setTriggeredPlacementName("BingoWin");
    Open();
    Tap(Container()->GetChoicePage()->GetNoButton());
    Steps(5);
    EXPECT_TRUE(IsUp());
    // After the switch the container no longer hands out the choice page, so a pointer to it taken
    // earlier must not be used from here on.
    EXPECT_EQ(Container()->GetChoicePage(), nullptr);
    EXPECT_EQ(Container()->GetWidget("RatingChoice"), nullptr);
    zobrin::RatingFeedbackView* feedback = Container()->GetFeedbackPage();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(Container()->GetWidget("RatingFeedbackView"), feedback);
    EXPECT_TRUE(OpenedAddresses().empty());
    // The fallback "none" is not a version, so getting it back shows that nothing was stored. The
    // flow counter likewise stays at zero after a no.
    EXPECT_EQ(Settings()->getString("RatedGameVersion", "none"), "none");
    EXPECT_EQ(Settings()->getInt("RateUsFlow", 0), 0);
    // The sad report carries the placement as its first value and leaves the other two empty.
    EXPECT_EQ(Actions("having_fun_popup"), std::vector<std::string>{"sad|BingoWin||"});
    EXPECT_EQ(GuiShown("give_us_feedback_popup"), 1u);

    // Chosen out of order; reported in slot order.
    Tap(feedback->GetAnswerButton(4));
    Tap(feedback->GetAnswerButton(1));
    Tap(feedback->GetSubmitButton());
    Steps(60);
    EXPECT_FALSE(IsUp());
    // Slots count from 0 in the code and from 1 in the report, so slots 4 and 1 come out as "5"
    // and "2", sorted by slot. Both lists are JSON text and match by position: "2" goes with
    // too_slow and "5" with crashes.
    EXPECT_EQ(Actions("give_us_feedback_popup"),
              std::vector<std::string>{R"(submit|BingoWin|["2","5"]|["too_slow","crashes"])"});
    // The thanks popup is asked of the product's delegate rather than built by the widget, so the
    // request is what gets checked.
    EXPECT_EQ(product->popupsAsked, std::vector<std::string>{"PurchaseCancelledFeedbackThanks"});
}

TEST_F(RateUsWidgetViewTest, ClosingTheFeedbackPageEndsTheFlowWithoutThanks) {
    Open();
    Tap(Container()->GetChoicePage()->GetNoButton());
    Steps(2);
    zobrin::RatingFeedbackView* feedback = Container()->GetFeedbackPage();
    ASSERT_NE(feedback, nullptr);
    // The handler is called directly, so the test does not depend on the layout having a close
    // button.
    feedback->OnCloseBtnPressed(nullptr);
    Steps(60);
    EXPECT_FALSE(IsUp());
    // Closing reports no answers and no placement, and by the next check it asks for no thanks
    // popup either.
    EXPECT_EQ(Actions("give_us_feedback_popup"), std::vector<std::string>{"close|||"});
    EXPECT_TRUE(product->popupsAsked.empty());
    EXPECT_TRUE(OpenedAddresses().empty());
}

TEST_F(RateUsWidgetViewTest, ASecondOpeningBuildsFreshPagesAndReportsAgain) {
    Open();
    Tap(Container()->GetChoicePage()->GetYesButton());
    // The first popup must be off the screen before the second is opened, and Open then releases
    // the reference to the first.
    Steps(60);
    ASSERT_FALSE(IsUp());
    Open();
    EXPECT_NE(Container()->GetChoicePage(), nullptr);
    // The count covers both openings, so 2 means that each of them reported once.
    EXPECT_EQ(GuiShown("having_fun_popup"), 2u);
}

TEST_F(RateUsWidgetViewTest, TheRateNowPageRatesOrLeadsToFeedback) {
    for (const bool now : {true, false}) {
        SCOPED_TRACE(now ? "rate now" : "maybe later");
        // The first pass stores the version and opens an address. Both traces are removed here so
        // that the second pass, which expects no address, starts clean.
        Settings()->RemoveObjectForKey("RatedGameVersion");
        jni::hosttest::clearRecordedCalls();
        Open();
        zobrin::RateUsPromptview* prompt = Container()->GetPromptPage();
        ASSERT_NE(prompt, nullptr);
        // The prompt page is built but not shown, so its buttons are reached through the container
        // and pressed there.
        Tap(now ? prompt->GetRateNowButton() : prompt->GetMaybeLaterButton());
        Steps(2);
        // Rating now closes the popup, which may have let its container go by this point. The
        // guard counts a missing container as a missing page.
        EXPECT_EQ(Container() ? Container()->GetPromptPage() : nullptr, nullptr);
        if (now) {
            EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{kStoreUrl});
            EXPECT_EQ(Settings()->getString("RatedGameVersion", "0"), kGameVersion);
        } else {
            EXPECT_TRUE(OpenedAddresses().empty());
            EXPECT_TRUE(Container()->IsFeedbackShown());
            // Maybe later leaves the popup open on its feedback page, so the test closes it. On
            // the rate-now path the popup has to leave by itself.
            popup->ClosePopUp();
        }
        Steps(60);
        EXPECT_FALSE(IsUp());
    }
}

}  // namespace
