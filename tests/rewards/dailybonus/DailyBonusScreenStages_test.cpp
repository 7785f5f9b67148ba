// The daily bonus screen's load and stages: the stage widgets built from the
// layout's holders, the order of the steps below and from a daily bonus
// multiplier of 2, the totals of the VIP, retention and friend stages, the
// re-run mode at load, optional stages, a missing animation file, the close
// button around the spin, and the unload.
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetModel.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetView.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetModel.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetView.h"
#include "rewards/dailybonus/KSSpinWheelView.h"
#include "rewards/dailybonus/RetentionBonusWidgetView.h"
#include "support/DailyBonusScreenKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::DailyBonusScreenTest;

// A state change or a change of the close button's visibility, as "s3" or "close+"/"close-".
std::vector<std::string> TraceToPayout(kestova::DailyBonusScreen* screen, int limit = 3000) {
    std::vector<std::string> trace;
    int state = -1;
    bool close = false;
    for (int i = 0; i < limit && !screen->GetServerCallPending(); ++i) {
        if (screen->GetState() != state) {
            state = screen->GetState();
            trace.push_back("s" + std::to_string(state));
        }
        const bool visible = screen->GetCloseButton() && screen->GetCloseButton()->IsVisible();
        if (visible != close) {
            close = visible;
            trace.push_back(close ? "close+" : "close-");
        }
        DailyBonusScreenTest::Frames();
    }
    return trace;
}

zobrin::DailyBonusBaseWidgetModel* PanelModel(kestova::DailyBonusScreen* screen) {
    return screen->GetPanelController()
        ->GetView<zobrin::KSWidgetView>()
        ->GetModel<zobrin::DailyBonusBaseWidgetModel>();
}

TEST_F(DailyBonusScreenTest, TheLayoutsHoldersBecomeTheFiveRegisteredStageWidgets) {
    Open();
    zobrin::KSWidgetsManager* registry = zobrin::KSWidgetsManager::GetInstance();
    const struct {
        const char* name;
        zobrin::KSWidgetController* controller;
    } stages[] = {
        {"DailyBonusWheelWidgetController", screen->GetWheelController()},
        {"DailyBonusBaseWidgetController", screen->GetPanelController()},
        {"RetentionBonusWidgetController", screen->GetRetentionController()},
        {"VipBonusWidgetController", screen->GetVipController()},
        {"FriendBonusWidgetController", screen->GetFriendController()},
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.name);
        ASSERT_NE(stage.controller, nullptr);
        EXPECT_EQ(registry->GetController(stage.name), stage.controller);
    }
    EXPECT_TRUE(screen->getRevealed());
    EXPECT_TRUE(screen->GetAnimationsLoaded());
    // The panel starts disabled; the close button hidden.
    auto* panel = screen->GetPanelController()->GetView<zobrin::DailyBonusBaseWidgetView>();
    ASSERT_NE(panel->GetCollectButton(), nullptr);
    EXPECT_EQ(panel->GetCollectButton()->getCurrentState(), 2);
    ASSERT_NE(screen->GetCloseButton(), nullptr);
    EXPECT_FALSE(screen->GetCloseButton()->IsVisible());

    // The back button is ignored.
    screen->HandleBackButton();
    Frames(2);
    EXPECT_EQ(OnStack(), screen);

    // Unloaded: the registry gives the stages up, the delegate hears the end once.
    zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
    for (const auto& stage : stages) EXPECT_EQ(registry->GetController(stage.name), nullptr) << stage.name;
    EXPECT_EQ(bonus.gameOvers, 1);
}

TEST_F(DailyBonusScreenTest, TheWheelSpinsRightAfterItsEntryBelowAMultiplierOf2AndAfterTheMultiplierFrom2) {
    const struct {
        int multiplier;
        std::vector<std::string> trace;
        int64_t wheel;
    } cases[] = {
        // Mascot, entry: the spin starts, ends ("close-"), then steps 2 to 10.
        {1, {"s1", "s2", "close+", "close-", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"}, 2500},
        // Mascot, entry, wedges and title (status), multiplier and label (status), then the spin.
        {2, {"s1", "s2", "s3", "s4", "s5", "close+", "close-", "s6", "s7", "s8", "s9", "s10"}, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("multiplier " + std::to_string(c.multiplier));
        SetDailyBonusMultiplier(c.multiplier);
        Open();
        EXPECT_EQ(TraceToPayout(screen), c.trace);
        ASSERT_TRUE(screen->GetServerCallPending());
        EXPECT_EQ(screen->GetWheelAmount(), c.wheel);
        EXPECT_EQ(screen->GetPayoutCurrency(), zobrin::KSCurrencyTypePrimary);
        // The VIP stage multiplies by 1; day 2 adds 200, one friend 1,000.
        EXPECT_EQ(screen->GetBonusTotal(), c.wheel + 200 + 1000);
        EXPECT_EQ(screen->GetPanelTotal(), screen->GetBonusTotal());
        EXPECT_EQ(PanelModel(screen)->GetTotalBonus(), screen->GetBonusTotal());
        EXPECT_EQ(PanelModel(screen)->GetBonusPayoutCurrency(), zobrin::KSCurrencyTypePrimary);
        // The final step stays the current one; the panel is enabled.
        Frames(120);
        EXPECT_EQ(screen->GetState(), 10);
        auto* panel = screen->GetPanelController()->GetView<zobrin::DailyBonusBaseWidgetView>();
        EXPECT_NE(panel->GetCollectButton()->getCurrentState(), 2);
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
    }
}

TEST_F(DailyBonusScreenTest, TheStagesAddWhatTheLayoutAndModeHold) {
    const std::string onlyRequired = R"({"screenName": "DailyBonusScreen", "objects": [
      {"name": "Mascot", "type": "Animation", "x": 60, "y": 200, "w": 100, "h": 160},
      {"name": "DailyBonusHolder", "type": "Holder", "x": 240, "y": 160, "w": 400, "h": 400},
      {"name": "DailyBonusBaseHolder", "type": "Holder", "x": 240, "y": 40, "w": 480, "h": 100},
      {"name": "CloseBtn", "type": "Button", "x": 450, "y": 300, "w": 40, "h": 40}]})";
    const struct {
        const char* name;
        std::string layout;  // empty: the full one
        bool reRun;
        int retentionDay;
        int64_t total;
    } cases[] = {
        {"all stages", "", false, 2, 2500 + 200 + 1000},
        {"retention day beyond the sheet takes day 7", "", false, 9, 2500 + 700 + 1000},
        {"no retention day", "", false, 0, 2500 + 1000},
        {"re-run: the wheel alone", "", true, 2, 2500},
        {"no optional holders", onlyRequired, false, 2, 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PackageScreenLayout(c.layout);
        Open(c.reRun, c.retentionDay);
        if (c.reRun) {
            // Both panel buttons off again at load; the retention stage disabled.
            auto* panel = screen->GetPanelController()->GetView<zobrin::DailyBonusBaseWidgetView>();
            EXPECT_EQ(panel->GetCollectButton()->getCurrentState(), 2);
            EXPECT_EQ(panel->GetCollectAndBuyButton()->getCurrentState(), 2);
        }
        ASSERT_TRUE(PlayToPayout());
        EXPECT_EQ(screen->GetBonusTotal(), c.total);
        EXPECT_EQ(PanelModel(screen)->GetTotalBonus(), c.total);
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
    }
}

TEST_F(DailyBonusScreenTest, WithoutTheAnimationFileTheStagesStillReachThePayout) {
    for (int multiplier : {1, 2}) {
        SCOPED_TRACE("multiplier " + std::to_string(multiplier));
        SetDailyBonusMultiplier(multiplier);
        PackageScreenLayout("", "DailyBonusAnimConfig.json");
        Open();
        EXPECT_FALSE(screen->GetAnimationsLoaded());
        ASSERT_TRUE(PlayToPayout());
        EXPECT_EQ(screen->GetBonusTotal(), 2500 * multiplier + 200 + 1000);
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
    }
}

TEST_F(DailyBonusScreenTest, TheCloseButtonStopsTheSpinAtOnce) {
    Open();
    ASSERT_TRUE(FramesUntil([this] { return screen->GetCloseButton()->IsVisible(); }));
    auto* wheel = screen->GetWheelController()->GetView<zobrin::DailyBonusWheelWidgetView>();
    // The spin has started when the button shows; a few frames in, the player stops it.
    Frames(20);
    screen->StopAndExit(nullptr);
    ASSERT_TRUE(FramesUntil([this] { return !screen->GetCloseButton()->IsVisible(); }, 200));
    EXPECT_TRUE(wheel->GetSpinWheelView()->getQuickStopped());
    EXPECT_EQ(screen->GetWheelAmount(), 2500);
    EXPECT_EQ(screen->GetFrameCountdown(), 90 - 1);
}

}  // namespace
