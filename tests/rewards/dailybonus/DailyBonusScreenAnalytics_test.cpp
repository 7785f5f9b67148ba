// The daily bonus screen's analytics: the interface events of the screen and
// its buttons, and, once the server has accepted a payout, its economy events
// in order with their fields, free for the first spin and paid for a re-run,
// with the VIP amount worked out from the wheel amount alone.
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "engine/Dictionary.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "store/KSInAppEvents.h"
#include "store/KSInAppManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/DailyBonusScreenKit.h"
#include "support/DailyBonusWheelKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

class DailyBonusAnalyticsThreads : public zbrtest::DailyBonusScreenTest {
protected:
    // The economy records as "action|label|value1|value2|value3", oldest first.
    static std::vector<std::string> EconomyEvents() {
        std::vector<std::string> events;
        for (const Json::Value& record : zbrtest::AnalyticsRecords()) {
            if (record["category"].asString() != "economy") continue;
            events.push_back(record["action"].asString() + "|" + record["opt_label"].asString() + "|" +
                             record["opt_value1"].asString() + "|" + record["opt_value2"].asString() + "|" +
                             record["opt_value3"].asString());
        }
        return events;
    }
    // The daily bonus interface events' labels, oldest first.
    static std::vector<std::string> GuiLabels() {
        std::vector<std::string> labels;
        for (const std::string& event : zbrtest::GuiEvents()) {
            const std::string prefix = "gui|daily_bonus|";
            if (event.compare(0, prefix.size(), prefix) != 0) continue;
            labels.push_back(event.substr(prefix.size(), event.find('|', prefix.size()) - prefix.size()));
        }
        return labels;
    }
    bool PaidAndRefreshed() {
        return PlayToPayout() && FramesUntil([this] { return !screen->GetServerCallPending(); });
    }
};

TEST_F(DailyBonusAnalyticsThreads, AFreeSpinReportsTheBonusRetentionFriendAndVipPartsInOrder) {
    zbrtest::ClearAnalyticsRecords();
    Open();
    ASSERT_TRUE(PaidAndRefreshed());
    EXPECT_EQ(EconomyEvents(), (std::vector<std::string>{
                                   "free_source_primary|daily_bonus|2500|metagame|wheel_spin",
                                   "free_source_primary|retention_bonus|200|metagame|2",
                                   "free_source_primary|friend_bonus|1000|metagame|0",
                                   "free_source_primary|vip_bonus|0|metagame|1",
                               }));
    EXPECT_TRUE(bonus.paid.empty());
    Collect();
    EXPECT_EQ(GuiLabels(), (std::vector<std::string>{"trigger", "collect"}));
}

TEST_F(DailyBonusAnalyticsThreads, ARerunIsReportedAsPaidWithoutRetentionOrFriends) {
    kestova::KSInAppManager::GetInstance()->setPurchaseOutcome(
        kestova::KSInAppEvents::PurchaseValidatingCompleted());
    SetDailyBonusMultiplier(2);
    Open();
    ASSERT_TRUE(PaidAndRefreshed());
    zbrtest::ClearAnalyticsRecords();
    CollectAndBuy();
    ASSERT_TRUE(PaidAndRefreshed());
    // The second spin doubles the 2,500 wedge again; the VIP multiplier of 1 adds nothing.
    EXPECT_EQ(EconomyEvents(), (std::vector<std::string>{
                                   "paid_source_primary|daily_bonus|5000|metagame|spin_2x",
                                   "paid_source_primary|vip_bonus|0|metagame|1",
                               }));
    EXPECT_EQ(bonus.paid, std::vector<int64_t>{5000});
    EXPECT_EQ(GuiLabels(), std::vector<std::string>{"buy_again"});
}

TEST_F(DailyBonusAnalyticsThreads, TheVipAmountComesFromTheWheelAmount) {
    const struct {
        const char* payout;
        int vipMultiplier;
        float percent;
        bool usePercent;
        const char* amount;
        int64_t total;
    } cases[] = {
        // 123.4 raised by 100 - 23; the stage itself works on 1,234 + 10 %, raised to 1,400.
        {"1234", 1, 10.0f, true, "200.4", 1400 + 200 + 1000},
        // 50 is its own integer part: 100.
        {"500", 1, 10.0f, true, "100", 600 + 200 + 1000},
        // A multiplier of 3 without a percentage: twice the wheel amount on top.
        {"500", 3, -1.0f, false, "1000", 1500 + 200 + 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ServeDailyBonusSheets(
            std::string(R"("dailyBonusSpinWheel": [{"id": "Segment_00", "index": "0", "payout": ")") +
            c.payout + R"(", "type": "0", "weight": "100"}])");
        zbrtest::ClearAnalyticsRecords();
        screen = new kestova::DailyBonusScreen(&bonus, "DailyBonusFontConfig.json", 2, 1, false,
                                               c.vipMultiplier, false, "", c.percent, c.usePercent);
        zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(screen);
        ASSERT_TRUE(PaidAndRefreshed());
        EXPECT_EQ(screen->GetBonusTotal(), c.total);
        const std::vector<std::string> events = EconomyEvents();
        ASSERT_EQ(events.size(), 4u);
        EXPECT_EQ(events[3], "free_source_primary|vip_bonus|" + std::string(c.amount) + "|metagame|" +
                                 std::to_string(c.vipMultiplier));
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        server.Reset();
    }
}

}  // namespace
