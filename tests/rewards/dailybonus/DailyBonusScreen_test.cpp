// The daily-bonus screen at its least: it keeps what the factory passes,
// reveals itself once loaded and tells its delegate the game is over when it
// unloads; the class-wide animation names are writable before it is built.
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "framework/core/EngineUtils.h"
#include "framework/ui/ZBRScreenManager.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::DailyBonusScreen;

class CountingBonusDelegate : public kestova::DailyBonusDelegate {
public:
    void DailyBonusCollected(int64_t, float, float) override {}
    void TrackDailyBonusPayoutAsPaid(int64_t) override {}
    void DailyBonusGameOver() override { ++gameOvers; }
    void ShowAd() override {}
    int gameOvers = 0;
};

class DailyBonusScreenTest : public zbrtest::HubTest {};

TEST_F(DailyBonusScreenTest, ItRevealsOnLoadAndTellsItsDelegateWhenItGoes) {
    DailyBonusScreen::DailyBonusLayoutConfig::energyAnimationName = "EnergyAnim_00";
    CountingBonusDelegate delegate;
    auto* screen =
        new DailyBonusScreen(&delegate, "DailyBonusFontConfig.json", 4, 7, false, 1, false, "", -1.0f, false);
    EXPECT_EQ(screen->GetFontConfig(), "DailyBonusFontConfig.json");
    EXPECT_EQ(screen->GetRetentionCount(), 4);
    EXPECT_EQ(screen->GetPickedCount(), 7);
    EXPECT_EQ(screen->GetCount(), 1);
    EXPECT_FLOAT_EQ(screen->GetValue(), -1.0f);
    EXPECT_EQ(DailyBonusScreen::DailyBonusLayoutConfig::energyAnimationName, "EnergyAnim_00");

    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    stack->AddScreen(screen);
    EXPECT_TRUE(screen->getRevealed());
    EXPECT_EQ(delegate.gameOvers, 0);
    stack->RemoveAllScreens();
    EXPECT_EQ(delegate.gameOvers, 1);
}

}  // namespace
