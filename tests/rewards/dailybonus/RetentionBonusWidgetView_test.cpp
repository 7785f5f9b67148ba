// The retention stage panel over a table of bonuses and streak days: its
// labels at creation (the day with commas) and at each refresh (the day as
// plain digits), the grey "0" and "-" of a day that pays nothing, enabling,
// the currency icon, and what it builds from its layout.
#include "rewards/dailybonus/RetentionBonusWidgetView.h"

#include "framework/display/ZBRBasicObject.h"
#include "rewards/dailybonus/RetentionBonusWidgetController.h"
#include "rewards/dailybonus/RetentionBonusWidgetModel.h"
#include "support/DailyBonusTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::RetentionBonusWidgetModel;
using zobrin::RetentionBonusWidgetView;

class RetentionBonusWidgetViewTest
    : public zbrtest::BonusStagePanelTest<RetentionBonusWidgetView, RetentionBonusWidgetModel> {
protected:
    void Build(int64_t bonus, int day) {
        // Bonus and day are put into the model here; the labels already show them when the panel
        // has been built.
        BuildPanel([&](RetentionBonusWidgetModel* m) { m->ConfigureRetentionBonus(bonus, day); });
    }
    // Joins amount and day as "amount|day", so one comparison covers both labels.
    std::string Labels() const {
        return LabelText(view, "RetentionBonusAmount") + "|" + LabelText(view, "RetentionBonusDay");
    }
};

TEST_F(RetentionBonusWidgetViewTest, ItShowsTheDaysBonusAndTheDayOrGreyZeroAndDash) {
    struct Case {
        int64_t bonus;
        int day;
        // Read before the first refresh, which rewrites the day without separators: day 1234
        // appears as "1,234" and then as "1234". The amount keeps its commas in both.
        const char* created;
        const char* refreshed;
        // Follows from the bonus being exactly 0 and not from the day: 0 on day 4 is greyed, while
        // -300 on day 2 is shown normally.
        bool disabled;
    };
    const Case cases[] = {
        {500, 3, "500|3", "500|3", false},
        {7000, 7, "7,000|7", "7,000|7", false},
        {12000, 1234, "12,000|1,234", "12,000|1234", false},
        {-300, 2, "-300|2", "-300|2", false},
        {0, 4, "0|-", "0|-", true},
        {0, 0, "0|-", "0|-", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bonus) + " on day " + std::to_string(c.day));
        Build(c.bonus, c.day);
        EXPECT_EQ(model->GetRetentionBonus(), c.bonus);
        EXPECT_EQ(model->GetRetentionDay(), c.day);
        EXPECT_EQ(Labels(), c.created);
        // A disabled panel is drawn at half brightness, background and both labels alike.
        const float shade = c.disabled ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(view->GetBackground()->GetColor().r, shade);
        EXPECT_NEAR(LabelShade(view, "RetentionBonusAmount"), shade, 0.01f);
        EXPECT_NEAR(LabelShade(view, "RetentionBonusDay"), shade, 0.01f);
        Frames(view, 1);
        EXPECT_EQ(Labels(), c.refreshed);
    }
}

TEST_F(RetentionBonusWidgetViewTest, ADisabledPanelKeepsItsZeroAndDashWhateverItsModelSays) {
    Build(400, 4);
    // Changed after the panel was built, so the new values can only appear through a refresh that
    // reads the model again.
    model->ConfigureRetentionBonus(900, 5);
    Frames(view, 1);
    EXPECT_EQ(Labels(), "900|5");
    // A re-run disables the panel right after creating it.
    view->DisableWidget();
    Frames(view, 1);
    EXPECT_EQ(Labels(), "0|-");
    // Gives the background its full colour back but does not bring the model's 900 and 5 back to
    // the labels, not even at the next refresh. Code that needs the values shown again cannot rely
    // on enabling alone.
    view->EnableWidget();
    Frames(view, 1);
    EXPECT_EQ(Labels(), "0|-");
    EXPECT_FLOAT_EQ(view->GetBackground()->GetColor().r, 1.0f);
}

TEST_F(RetentionBonusWidgetViewTest, TheCurrencyIconIsShownOnceItsCurrencyIsKnown) {
    Build(400, 4);
    EXPECT_EQ(model->GetBonusPayoutCurrency(), zobrin::KSCurrencyTypeNone);
    Frames(view, 1);
    // With no currency set, a refresh leaves the icons alone; the one matching the currency
    // appears at the first refresh after it is set.
    EXPECT_FALSE(view->GetCurrencyShown());
    model->SetBonusPayoutCurrency(zobrin::KSCurrencyTypeTertiary);
    Frames(view, 1);
    EXPECT_TRUE(view->GetLayoutObjectByName("Cur_2")->IsVisible());
    EXPECT_FALSE(view->GetLayoutObjectByName("Cur_0")->IsVisible());
    EXPECT_EQ(view->GetLayoutObjectCount(), 5) << "two labels and three icons";
    auto* controller = new zobrin::RetentionBonusWidgetController(
        model, view, zobrin::RetentionBonusWidgetController::kControllerName);
    EXPECT_EQ(controller->GetControllerName(), "RetentionBonusWidgetController");
    // Deleted here, while the model and view it was given still exist.
    delete controller;
}

}  // namespace
