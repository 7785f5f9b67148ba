// The daily bonus collect panel: what it builds from its layout (in and out
// of ad mode), the 40-frame count-up and its animation when the model's total
// changes, the currency icon chosen once, and the presses it reports with the
// pressed button's world position: at once, or 5 frames after a share the
// ticked toggle started, one report per press; the buttons' enabled states,
// and its controller.
#include "rewards/dailybonus/DailyBonusBaseWidgetView.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "java/JavaSideControl.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetController.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetModel.h"
#include "support/DailyBonusTestKit.h"
#include "support/sharing/ActionSheetShareWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::DailyBonusBaseWidgetModel;
using zobrin::DailyBonusBaseWidgetView;
using zobrin::KSButton;

// Has the share toggle and the three currency icons besides the total and the two buttons. Build
// uses it unless a test names another layout.
constexpr const char* kLayout = "DailyBonusBaseWidget_layout_widget";
// Only the total and the two collect buttons: no share toggle, no currency icons.
constexpr const char* kPlainLayout = "DailyBonusBaseWidgetPlain_layout_widget";

// Every report as "name x y".
class Presses : public zobrin::DailyBonusBaseWidgetViewDelegate {
public:
    // Every callback writes to the one list, so a test that compares the whole list also catches a
    // report of the wrong kind, an extra one or a wrong order.
    void CollectBtnPressed(float x, float y) override { Note("collect", x, y); }
    void CollectAndBuyBtnPressed(float x, float y) override { Note("buy", x, y); }
    void CollectAndShowAd(float x, float y) override { Note("ad", x, y); }
    void ShareBtnPressed(float x, float y) override { Note("share", x, y); }
    std::vector<std::string> reports;

private:
    // The casts cut off the fraction, so 12.9 is written as "12". At writes whole numbers too,
    // which lets the tests compare reports as exact strings.
    void Note(const char* name, float x, float y) {
        reports.push_back(std::string(name) + " " + std::to_string(static_cast<int>(x)) + " " +
                          std::to_string(static_cast<int>(y)));
    }
};

// Holds one panel at a time together with the delegate that records its presses. A test calls
// Build, changes the model or taps a button, runs frames so the view can react, then reads the
// labels, the button states and the reports. A test that builds several panels must call Destroy
// between them, because Build overwrites both pointers without releasing the previous view.
class DailyBonusBaseWidgetViewTest : public zbrtest::DailyBonusPanelTest {
protected:
    void SetUp() override {
        DailyBonusPanelTest::SetUp();
        SetHD(false);
    }
    void TearDown() override {
        // The view goes first, while the base fixture is still set up and presses, which it may
        // point to, is still alive. The pointer is null when a test has already called Destroy.
        if (view) view->Destroy();
        DailyBonusPanelTest::TearDown();
    }
    // Sets the model up completely before the base fixture's Build gets it with the view. Passing
    // false for withDelegate gives the view a null delegate.
    DailyBonusBaseWidgetView* Build(const std::string& label = "$4.99", bool adMode = false,
                                    const char* layout = kLayout, bool withDelegate = true) {
        view = new DailyBonusBaseWidgetView(withDelegate ? &presses : nullptr,
                                            DailyBonusBaseWidgetView::kViewName);
        model = new DailyBonusBaseWidgetModel(label, adMode);
        // A total of 0 from the start means a fresh panel has nothing to count up, so the first
        // frames of a test stay quiet until it sets another total.
        model->ConfigureDailyBonusBase(0);
        model->AddLayout(layout, 1);
        DailyBonusPanelTest::Build(view, model);
        return view;
    }
    // Clearing the pointer keeps TearDown from destroying the view a second time. The model
    // pointer is left as it was, so use it again only after the next Build.
    void Destroy() {
        view->Destroy();
        view = nullptr;
    }
    // The centre of the layout button in world points, as a report writes it.
    std::string At(const char* name, const char* button) const {
        // Reads the button from the living view, so call it after SetOrigin and before Destroy.
        // The button must be in the layout: a lookup of an unknown name gives null, which is not
        // checked here.
        auto* b = view->GetLayoutObjectByName<KSButton>(button);
        return std::string(name) + " " +
               std::to_string(view->GetWorldCoordinateX(static_cast<int>(b->GetCenterX()))) + " " +
               std::to_string(view->GetWorldCoordinateY(static_cast<int>(b->GetCenterY())));
    }
    bool Disabled(const char* button) const {
        return view->GetLayoutObjectByName<KSButton>(button)->getCurrentState() ==
               zobrin::kButtonStateDisabled;
    }
    bool Visible(const char* name) const { return view->GetLayoutObjectByName(name)->IsVisible(); }
    // The box ticked, its gifting link already delivered.
    void TickWithLink() const {
        // The click flips the toggle, so calling this twice on one panel would leave it unticked.
        view->GetShareWidget()->OnShareButtonClick();
        view->GetShareWidget()->SetShareLink("Bonus! https://zbr.example/g/1");
    }
    // Goes through the shared notification center and not through the view, so it can also be
    // posted for a share the panel did not start, or after the panel is gone.
    static void PostShareResult(bool success) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            success ? zobrin::ActionSheetShareWidget::kShareSuccessNotification
                    : zobrin::ActionSheetShareWidget::kShareCancelNotification);
    }

    // Handed to the view by address, so it has to outlive the view. It also keeps its reports from
    // one Build to the next, and tests that loop over panels clear it themselves.
    Presses presses;
    DailyBonusBaseWidgetView* view = nullptr;
    DailyBonusBaseWidgetModel* model = nullptr;
};

TEST_F(DailyBonusBaseWidgetViewTest, ItBuildsItsLabelsButtonsIconsAndShareToggleFromTheLayout) {
    // Both modes must give the same objects; only the price text and the button's extra caption
    // differ.
    for (const bool adMode : {false, true}) {
        SCOPED_TRACE(adMode ? "ad mode" : "purchase offer");
        Build(adMode ? DailyBonusBaseWidgetModel::WATCH_AD_LABEL : "$4.99", adMode);
        EXPECT_EQ(LabelText(view, "TotalAmount"), "0");
        EXPECT_EQ(LabelText(view, "CollectAndBuyPriceTxt"), adMode ? "WATCH AD" : "$4.99");
        EXPECT_EQ(view->GetTotalAmountLabel(),
                  view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("TotalAmount"));
        for (const char* icon : {"Cur_0", "Cur_1", "Cur_2"}) EXPECT_FALSE(Visible(icon)) << icon;
        EXPECT_TRUE(Visible("CollectBtn"));
        EXPECT_TRUE(Visible("CollectAndBuyBtn"));
        // Two labels, three icons, two buttons; the toggle, the button label
        // and every entry the panel does not know are not handed back.
        EXPECT_EQ(view->GetLayoutObjectCount(), 7);
        EXPECT_EQ(view->GetLayoutObjectByName("PanelTitle"), nullptr);
        EXPECT_EQ(view->GetLayoutObjectByName("HelpBtn"), nullptr);
        EXPECT_EQ(view->getChildrenByType("ButtonLbl").size(), adMode ? 0u : 1u)
            << "the purchase offer's caption, only outside ad mode";

        zobrin::ActionSheetShareWidget* share = view->GetShareWidget();
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(view->GetWidget("ActionShareWidget_daily_bonus_collect"), share);
        EXPECT_EQ(share->GetConfigId(), "daily_bonus_collect");
        EXPECT_EQ(share->GetFirstText(), "main_lobby");
        EXPECT_EQ(share->GetSecondText(), "DailyBonusPopup");
        EXPECT_FALSE(share->IsAutoShare());
        EXPECT_FALSE(share->IsShareEnabled());
        // The entry at (40, 30), 80 wide and high.
        EXPECT_EQ(share->GetOrigin().x, 20);
        EXPECT_EQ(share->GetOrigin().y, 10);
        EXPECT_EQ(view->GetDisplayedTotal(), 0);
        EXPECT_NE(view->GetAnimationSequence(), nullptr);
        Destroy();
    }
}

TEST_F(DailyBonusBaseWidgetViewTest, ANewTotalCountsUpOver40FramesWithThousandsCommas) {
    struct Case {
        int64_t total;
        const char* halfway;
        const char* shown;
    };
    // The totals cover a comma that appears only near the end (617 to 1,234), two commas, and a
    // negative total, which keeps its sign in front of the grouped digits.
    for (const Case& c : {Case{1234, "617", "1,234"}, Case{1000000, "500,000", "1,000,000"},
                          Case{-4000, "-2,000", "-4,000"}}) {
        SCOPED_TRACE(c.total);
        Build();
        model->ConfigureDailyBonusBase(c.total);
        // Half of the 40 frames gives half of the total: 1234 * 20 / 40 = 617.
        Frames(view, 20);
        EXPECT_EQ(LabelText(view, "TotalAmount"), c.halfway);
        // The displayed total is already the target here, although the label is only halfway. It
        // tells which total the view has taken up, not which number is on screen.
        EXPECT_EQ(view->GetDisplayedTotal(), c.total);
        Frames(view, 19);
        EXPECT_NE(LabelText(view, "TotalAmount"), c.shown) << "not there before the 40th frame";
        Frames(view, 1);
        EXPECT_EQ(LabelText(view, "TotalAmount"), c.shown);
        // Running on past the end shows that the count-up stops at the target and does not
        // overshoot.
        Frames(view, 30);
        EXPECT_EQ(LabelText(view, "TotalAmount"), c.shown);
        Destroy();
    }
}

TEST_F(DailyBonusBaseWidgetViewTest, EachChangeOfTheTotalPlaysThePanelAnimationAndAnUnchangedTotalNothing) {
    Build();
    kestova::KSAnimationSequenceV2* sequence = view->GetAnimationSequence();
    // Even a direct call starts nothing while the model's total equals the displayed one, here 0.
    view->StartTotalValueCountUp();
    Frames(view, 5);
    EXPECT_EQ(sequence->getAnimationName(), "") << "nothing while the total stays";
    EXPECT_EQ(LabelText(view, "TotalAmount"), "0");
    model->ConfigureDailyBonusBase(500);
    // Setting the model alone is not enough for the checks below: the view gets a frame to pick up
    // the new total.
    Frames(view, 1);
    EXPECT_EQ(sequence->getAnimationName(), "DailyBonusBaseAnim");
    EXPECT_GT(sequence->getHolderCount(), 0u);
    // Longer than the 40-frame count-up, so that the animation has ended and its holders are gone
    // before the same total is set again.
    Frames(view, 60);
    EXPECT_EQ(sequence->getHolderCount(), 0u);
    model->ConfigureDailyBonusBase(500);
    Frames(view, 1);
    // A second play would use the same animation name, so the holder count is what tells it apart
    // from the first.
    EXPECT_EQ(sequence->getHolderCount(), 0u) << "setting the shown total again plays nothing";
    EXPECT_EQ(LabelText(view, "TotalAmount"), "500");
}

TEST_F(DailyBonusBaseWidgetViewTest, ATotalSetDuringACountUpCountsOnFromThePreviousTarget) {
    Build();
    model->ConfigureDailyBonusBase(1000);
    // A quarter of the way: 1000 * 10 / 40 = 250.
    Frames(view, 10);
    EXPECT_EQ(LabelText(view, "TotalAmount"), "250");
    model->ConfigureDailyBonusBase(5000);
    Frames(view, 1);
    // The new count-up starts at 1,000, not at the 250 shown: one 40th of 4,000 on.
    EXPECT_EQ(LabelText(view, "TotalAmount"), "1,100");
    // With the frame already run this makes 40, so the replaced total gets a full count-up of its
    // own.
    Frames(view, 39);
    EXPECT_EQ(LabelText(view, "TotalAmount"), "5,000");
}

TEST_F(DailyBonusBaseWidgetViewTest, WithoutTheAnimationFileTheTotalStillCountsUp) {
    // Has to come before Build, so that the file is already absent when the panel is made.
    PackageFixturesWithout(DailyBonusBaseWidgetView::kAnimationFile);
    Build("$1", false, kPlainLayout);
    model->ConfigureDailyBonusBase(80);
    Frames(view, 40);
    EXPECT_EQ(view->GetAnimationSequence()->getAnimationName(), "");
    EXPECT_EQ(view->GetDisplayedTotal(), 80);
}

TEST_F(DailyBonusBaseWidgetViewTest, TheCurrencyIconIsChosenOnceWhenTheCurrencyIsKnown) {
    for (const zobrin::KSCurrencyType currency :
         {zobrin::KSCurrencyTypePrimary, zobrin::KSCurrencyTypeSecondary, zobrin::KSCurrencyTypeTertiary}) {
        SCOPED_TRACE(currency);
        Build();
        Frames(view, 2);
        EXPECT_FALSE(view->GetCurrencyShown()) << "no icon before the currency is known";
        model->SetBonusPayoutCurrency(currency);
        Frames(view, 1);
        EXPECT_TRUE(view->GetCurrencyShown());
        // The icon's name ends in the number of the currency's enum value, so renumbering the enum
        // or renaming the layout's icons breaks the match.
        const std::string shown = "Cur_" + std::to_string(currency);
        for (const char* icon : {"Cur_0", "Cur_1", "Cur_2"}) EXPECT_EQ(Visible(icon), shown == icon) << icon;
        // A later currency does not change the icon.
        model->SetBonusPayoutCurrency(currency == zobrin::KSCurrencyTypePrimary
                                          ? zobrin::KSCurrencyTypeTertiary
                                          : zobrin::KSCurrencyTypePrimary);
        Frames(view, 1);
        for (const char* icon : {"Cur_0", "Cur_1", "Cur_2"}) EXPECT_EQ(Visible(icon), shown == icon) << icon;
        Destroy();
    }
}

TEST_F(DailyBonusBaseWidgetViewTest, AMissingCurrencyIconLeavesNoneShown) {
    Build("$1", false, kPlainLayout);
    model->SetBonusPayoutCurrency(zobrin::KSCurrencyTypeSecondary);
    Frames(view, 3);
    // The flag stays false although the currency is known, so it stands for an icon that was found
    // and shown, not for the currency alone.
    EXPECT_FALSE(view->GetCurrencyShown());
}

TEST_F(DailyBonusBaseWidgetViewTest, ACollectIsReportedOnceWithTheButtonsWorldPosition) {
    struct Case {
        const char* name;
        const char* layout;
        bool tick;        // the player ticked the share toggle
        int shareResult;  // -1 none, 0 cancelled, 1 successful
        bool reportsAtOnce;
    };
    const Case cases[] = {
        {"without a share toggle", kPlainLayout, false, -1, true},
        {"with the toggle off", kLayout, false, -1, true},
        {"a successful share", kLayout, true, 1, false},
        {"a cancelled share", kLayout, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presses.reports.clear();
        jni::hosttest::clearRecordedCalls();
        Build("$4.99", false, c.layout);
        // Moves the panel off its default place, so a report that used the button's position
        // inside the panel would not match the world position.
        view->SetOrigin(10, 20);
        if (c.tick) TickWithLink();
        Tap(view, "CollectBtn");
        EXPECT_TRUE(Disabled("CollectBtn"));
        EXPECT_TRUE(Disabled("CollectAndBuyBtn"));
        EXPECT_EQ(MarketingEvents(), std::vector<std::string>{"spinwheel_bonus_collect"})
            << "logged at the press";
        const std::vector<std::string> once{At("collect", "CollectBtn")};
        if (c.reportsAtOnce) {
            EXPECT_EQ(presses.reports, once);
        } else {
            EXPECT_TRUE(presses.reports.empty()) << "the collect waits for the share";
            EXPECT_EQ(view->GetShareWidget()->GetSharesStarted(), 1);
            // Only the two share cases get here, so the result is 1 or 0. A cancelled share still
            // leads to the collect.
            PostShareResult(c.shareResult == 1);
            // The wait is 5 full frames and the report comes on the 6th, which is why the check is
            // split into 5 and 1.
            Frames(view, 5);
            EXPECT_TRUE(presses.reports.empty()) << "not before 5 frames after the share ended";
            Frames(view, 1);
            EXPECT_EQ(presses.reports, once);
        }
        // Null for the plain layout, which has no toggle.
        if (zobrin::ActionSheetShareWidget* share = view->GetShareWidget()) {
            EXPECT_FALSE(share->IsWidgetEnabled()) << "the toggle goes off with the press";
        }
        // One press, one report: the disabled button takes no second tap.
        Tap(view, "CollectBtn");
        // Longer than the wait after a share, so a delayed second report would show up here.
        Frames(view, 10);
        EXPECT_EQ(presses.reports, once);
        EXPECT_EQ(MarketingEvents().size(), 1u);
        Destroy();
    }
}

TEST_F(DailyBonusBaseWidgetViewTest, ShareResultsWithoutAShareOfItsOwnCollectNothingAndAShareCollectsOnce) {
    Build();
    view->GetShareWidget()->OnShareButtonClick();
    // Another popup's share reaches every toggle alive: no collect was asked.
    PostShareResult(true);
    Frames(view, 10);
    EXPECT_TRUE(presses.reports.empty());
    // A share that reports twice still collects once.
    Tap(view, "CollectBtn");
    // Both results arrive before a frame has run, so the second one falls into the wait begun by
    // the first and must not add another collect.
    PostShareResult(true);
    PostShareResult(false);
    Frames(view, 10);
    EXPECT_EQ(presses.reports, std::vector<std::string>{At("collect", "CollectBtn")});
}

TEST_F(DailyBonusBaseWidgetViewTest, TickingTheToggleOnlyChangesWhatTheCollectDoes) {
    Build();
    view->GetShareWidget()->OnShareButtonClick();
    view->GetShareWidget()->OnShareButtonClick();
    Frames(view, 10);
    EXPECT_TRUE(presses.reports.empty());
    EXPECT_FALSE(Disabled("CollectBtn"));
    Tap(view, "CollectBtn");
    // No frames run between the tap and this check: with the toggle off again, the report comes
    // during the tap itself.
    EXPECT_EQ(presses.reports, std::vector<std::string>{At("collect", "CollectBtn")})
        << "ticked twice is off again";
}

TEST_F(DailyBonusBaseWidgetViewTest, TheSecondButtonBuysOrShowsAnAdAndIsReportedOnce) {
    for (const bool adMode : {false, true}) {
        SCOPED_TRACE(adMode ? "ad mode" : "purchase offer");
        presses.reports.clear();
        jni::hosttest::clearRecordedCalls();
        // The label is "$4.99" in both passes, so the choice between the ad and the purchase
        // report can only come from the mode flag.
        Build("$4.99", adMode);
        view->SetOrigin(-5, 7);
        Tap(view, "CollectAndBuyBtn");
        const std::vector<std::string> once{At(adMode ? "ad" : "buy", "CollectAndBuyBtn")};
        EXPECT_EQ(presses.reports, once);
        EXPECT_TRUE(Disabled("CollectBtn"));
        EXPECT_TRUE(Disabled("CollectAndBuyBtn"));
        Tap(view, "CollectAndBuyBtn");
        Tap(view, "CollectBtn");
        EXPECT_EQ(presses.reports, once);
        EXPECT_TRUE(MarketingEvents().empty()) << "only the collect button logs its event";
        Destroy();
    }
}

TEST_F(DailyBonusBaseWidgetViewTest, WithoutADelegateAPressOnlyDisablesTheButtonsAndLogs) {
    Build("$4.99", false, kLayout, false);
    Tap(view, "CollectBtn");
    Tap(view, "CollectAndBuyBtn");
    EXPECT_TRUE(Disabled("CollectBtn"));
    EXPECT_TRUE(Disabled("CollectAndBuyBtn"));
    EXPECT_EQ(MarketingEvents(), std::vector<std::string>{"spinwheel_bonus_collect"});
}

TEST_F(DailyBonusBaseWidgetViewTest, EnablingAndDisablingTheButtons) {
    Build();
    // Works on the view and model that Build made. The test deletes it at the end, before TearDown
    // destroys the view it points to.
    auto* controller = new zobrin::DailyBonusBaseWidgetController(
        model, view, zobrin::DailyBonusBaseWidgetController::kControllerName);
    controller->DisableBuyAndCollectBtn();
    EXPECT_TRUE(Disabled("CollectBtn"));
    EXPECT_TRUE(Disabled("CollectAndBuyBtn"));
    EXPECT_TRUE(view->GetShareWidget()->IsWidgetEnabled()) << "the toggle is not touched";
    Tap(view, "CollectBtn");
    EXPECT_TRUE(presses.reports.empty());

    view->EnableWidget();
    EXPECT_FALSE(Disabled("CollectBtn"));
    EXPECT_FALSE(Disabled("CollectAndBuyBtn"));

    // A re-run: the press took the toggle and both buttons off; only the
    // collect button and the toggle come back.
    Tap(view, "CollectBtn");
    ASSERT_FALSE(view->GetShareWidget()->IsWidgetEnabled());
    // Also makes the panel ready to report again: the one report per press counts anew, which
    // gives the second collect below.
    view->EnableButtonsForReRun();
    EXPECT_FALSE(Disabled("CollectBtn"));
    EXPECT_TRUE(Disabled("CollectAndBuyBtn"));
    EXPECT_TRUE(view->GetShareWidget()->IsWidgetEnabled());
    Tap(view, "CollectAndBuyBtn");
    Tap(view, "CollectBtn");
    // Two collects and no purchase: one from the press before the re-run and one after it, while
    // the tap on the still disabled second button adds nothing.
    EXPECT_EQ(presses.reports,
              (std::vector<std::string>{At("collect", "CollectBtn"), At("collect", "CollectBtn")}));
    delete controller;
}

TEST_F(DailyBonusBaseWidgetViewTest, APanelDestroyedWhileItWaitsForAShareReportsNothingLater) {
    Build();
    TickWithLink();
    // Starts a count-up as well, so the panel is destroyed with both the count-up and the wait for
    // the collect unfinished.
    model->ConfigureDailyBonusBase(9000);
    Frames(view, 1);
    Tap(view, "CollectBtn");
    PostShareResult(true);
    // One frame into the 5-frame wait, so the collect is still pending when the panel goes.
    Frames(view, 1);
    Destroy();
    // Frames run on without a view, long enough for the rest of the wait and of the 40-frame
    // count-up to have passed.
    Frames(nullptr, 60);
    PostShareResult(false);
    Frames(nullptr, 10);
    EXPECT_TRUE(presses.reports.empty());
}

TEST_F(DailyBonusBaseWidgetViewTest, TheModelKeepsWhatTheScreenPushes) {
    DailyBonusBaseWidgetModel panel("$9.99", true);
    EXPECT_EQ(panel.GetBtnLabelText(), "$9.99");
    EXPECT_TRUE(panel.GetAdMode());
    EXPECT_EQ(panel.GetTotalBonus(), 0);
    EXPECT_EQ(panel.GetBonusPayoutCurrency(), zobrin::KSCurrencyTypeNone);
    // Larger than 32 bits can hold, so the total must stay a 64-bit value all the way through the
    // model.
    panel.ConfigureDailyBonusBase(123456789012LL);
    panel.SetBonusPayoutCurrency(zobrin::KSCurrencyTypeTertiary);
    EXPECT_EQ(panel.GetTotalBonus(), 123456789012LL);
    EXPECT_EQ(panel.GetBonusPayoutCurrency(), zobrin::KSCurrencyTypeTertiary);
}

}  // namespace
