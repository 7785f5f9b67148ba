// The VIP stage's total over a table of amounts, multipliers and percentages:
// a product without a percentage, a share raised to the next multiple of 100
// with a positive percentage, single-precision arithmetic; and the multiplier
// it shows.
#include "rewards/dailybonus/VipBonusWidgetModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::VipBonusWidgetModel;

TEST(VipBonusWidgetModel, TheTotalIsTheProductOrTheShareRaisedToTheNextHundred) {
    struct Case {
        int64_t amount;
        int multiplier;
        float percentage;
        int64_t total;
        int shownMultiplier;
        bool percentageShown;
    };
    const Case cases[] = {
        {1000, 3, -1, 3000, 3, false},
        {1000, 0, -1, 0, 0, false},
        {0, 1, -1, 0, 1, false},
        {3000000000LL, 4, -1, 12000000000LL, 4, false},
        {1000, 1, 25, 1300, 25, true},
        {1000, 1, 20, 1200, 20, true},
        {50, 1, 10, 100, 10, true},
        {1001, 1, 10, 1200, 10, true},
        {1234, 1, 10, 1400, 10, true},
        {0, 1, 10, 100, 10, true},
        {99, 1, 0.5f, 100, 0, true},
        {1000, 7, 12.9f, 1200, 12, true},  // 1,129 up to 1,200; the percentage shows truncated
        {1000, 1, 0, 1000, 0, true},       // no rounding at 0 or below
        {1000, 1, -50, 500, -50, true},
        {1050, 1, -10, 945, -10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " " + std::to_string(c.multiplier) + " " +
                     std::to_string(c.percentage));
        VipBonusWidgetModel vip;
        vip.ConfigureVipBonus(c.amount, c.multiplier, c.percentage);
        EXPECT_EQ(vip.GetVipBonusAmount(), c.amount);
        EXPECT_EQ(vip.GetVipBonusTotalAmount(), c.total);
        EXPECT_EQ(vip.GetVipBonusMultiplier(), c.shownMultiplier);
        EXPECT_EQ(vip.ShouldShowPercentageValue(), c.percentageShown);
        EXPECT_EQ(vip.GetBonusPayoutCurrency(), zobrin::KSCurrencyTypeNone);
    }
}

TEST(VipBonusWidgetModel, ReconfiguringReplacesEveryValue) {
    VipBonusWidgetModel vip;
    vip.ConfigureVipBonus(100, 1, 20);
    vip.ConfigureVipBonus(700, 2, -1);
    EXPECT_FALSE(vip.ShouldShowPercentageValue());
    EXPECT_EQ(vip.GetVipBonusMultiplier(), 2);
    EXPECT_EQ(vip.GetVipBonusTotalAmount(), 1400);
    vip.SetBonusPayoutCurrency(zobrin::KSCurrencyTypeSecondary);
    EXPECT_EQ(vip.GetBonusPayoutCurrency(), zobrin::KSCurrencyTypeSecondary);
}

}  // namespace
