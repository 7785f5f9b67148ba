// The VIP stage panel over a table of amounts, multipliers and percentages:
// its labels at creation (plain digits) and at each refresh (thousands
// commas), the multiplier's "X" or "+%" form, the badge of a percentage, the
// grey zeroes of a stage that gives nothing, and the currency icon.
#include "rewards/dailybonus/VipBonusWidgetView.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "rewards/dailybonus/VipBonusWidgetController.h"
#include "rewards/dailybonus/VipBonusWidgetModel.h"
#include "support/DailyBonusTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::VipBonusWidgetModel;
using zobrin::VipBonusWidgetView;

// Builds the panel from a configured model, then compares what its labels, colours and children
// show before and after a frame. The order of these names fixes the order of the joined text, so
// "1,000|3X|3,000" reads amount, multiplier, total. Build configures the model while the panel is
// being made, and Frames then lets the view refresh from it. The table covers the forms of the
// panel, and the last test changes the model under a live view.
constexpr const char* kLabels[] = {"VipBonusAmount", "VipBonusMultiplier", "VipBonusTotalAmount"};

class VipBonusWidgetViewTest : public zbrtest::BonusStagePanelTest<VipBonusWidgetView, VipBonusWidgetModel> {
protected:
    void Build(int64_t amount, int multiplier, float percentage) {
        BuildPanel([&](VipBonusWidgetModel* m) { m->ConfigureVipBonus(amount, multiplier, percentage); });
    }
    std::string Labels() const { return LabelTexts(kLabels); }
    bool MultiplierShown() const {
        return view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("VipBonusMultiplier")->IsVisible();
    }
};

TEST_F(VipBonusWidgetViewTest, ItShowsTheAmountTheMultiplierOrPercentageAndTheTotal) {
    struct Case {
        const char* name;
        int64_t amount;
        int multiplier;
        float percentage;
        const char* created;
        const char* refreshed;
        bool multiplierShown;  // after the refresh
        bool badge;
        bool disabled;
    };
    // The totals come from the model: 1234 with 10 percent is 1357.4, raised to 1400, and 1000
    // with 0.5 percent is 1005, raised to 1100, while the percentage itself shows cut to 0. A
    // multiplier of 0 zeroes the amount on the panel too.
    const Case cases[] = {
        {"the product's stage", 0, 1, -1, "0|1X|0", "0|1X|0", true, false, false},
        {"the product's stage after the wheel", 12345, 1, -1, "12345|1X|12345", "12,345|1X|12,345", true,
         false, false},
        {"a multiplier", 1000, 3, -1, "1000|3X|3000", "1,000|3X|3,000", true, false, false},
        {"a multiplier of 0", 1000, 0, -1, "0|0|0", "0|0|0", true, false, true},
        {"a percentage", 1000, 1, 20, "1000|+20%|1200", "1,000|+20%|1,200", true, true, false},
        {"a percentage rounded up", 1234, 1, 10, "1234|+10%|1400", "1,234|+10%|1,400", true, true, false},
        {"a percentage below 1", 1000, 1, 0.5f, "1000|+0%|1100", "1,000|+0%|1,100", false, false, false},
        {"a percentage of 0", 1000, 4, 0, "1000|+0%|1000", "1,000|+0%|1,000", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.amount, c.multiplier, c.percentage);
        EXPECT_EQ(Labels(), c.created);
        // At creation the multiplier label is visible in each case, even as "+0%". The refresh is
        // what hides it, so this check must stay ahead of the frame.
        EXPECT_TRUE(MultiplierShown());
        EXPECT_EQ(view->GetVipBadge() != nullptr, c.badge);
        // The badge counts as a second child of type "BG" beside the background.
        EXPECT_EQ(view->getChildrenByType("BG").size(), c.badge ? 2u : 1u);
        const float shade = c.disabled ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(view->GetBackground()->GetColor().r, shade);
        for (const char* name : kLabels) EXPECT_NEAR(LabelShade(view, name), shade, 0.01f) << name;
        Frames(view, 1);
        EXPECT_EQ(Labels(), c.refreshed);
        EXPECT_EQ(MultiplierShown(), c.multiplierShown);
    }
}

TEST_F(VipBonusWidgetViewTest, TheStageReconfiguredWithTheTotalSoFarShowsItAtTheNextRefresh) {
    Build(0, 2, -1);
    // No view method is called here: the next frame alone has to pick up the new amount, and 4500
    // times 2 gives 9,000.
    model->ConfigureVipBonus(4500, 2, -1);
    model->SetBonusPayoutCurrency(zobrin::KSCurrencyTypePrimary);
    Frames(view, 1);
    EXPECT_EQ(Labels(), "4,500|2X|9,000");
    EXPECT_TRUE(view->GetLayoutObjectByName("Cur_0")->IsVisible());
    EXPECT_EQ(view->GetLayoutObjectCount(), 6)
        << "three labels and three icons; the badge is not handed back";
    // The zeroes and the half shade are expected at once, with no frame between the call and the
    // checks.
    view->DisableWidget();
    EXPECT_EQ(Labels(), "0|0|0");
    EXPECT_FLOAT_EQ(view->GetCurrencyIcon()->GetColor().r, 0.5f);
    view->EnableWidget();
    EXPECT_FLOAT_EQ(view->GetCurrencyIcon()->GetColor().r, 1.0f);
    auto* controller =
        new zobrin::VipBonusWidgetController(model, view, zobrin::VipBonusWidgetController::kControllerName);
    EXPECT_EQ(controller->GetControllerName(), "VipBonusWidgetController");
    delete controller;
}

}  // namespace
