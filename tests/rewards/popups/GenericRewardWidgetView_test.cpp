// The generic reward widget in the "GenericReward" popup opened through the
// hub: the reward type of each combination of amounts with its icons, frames,
// amounts and backgrounds (table), and the collect step run exactly once by
// whichever comes first of the claim button, a close of the popup and the
// 350-update countdown: the displayed coins and the local energy once, the
// analytics source, the fly to the HUD, the close notification, and nothing
// sent to the game server's record; a reward the rewarding system opens
// credited once on the server by its claim, also when its first try fails.
#include "rewards/popups/GenericRewardWidgetView.h"

#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "lobby/CoinCollectionEmitter.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "rewards/popups/GenericRewardWidgetModel.h"
#include "rewards/system/KSRewardingSystem.h"
#include "support/AnalyticsTestKit.h"
#include "support/BingoRoomTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/OutboxFaultKit.h"
#include "support/RewardPopupTestKit.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using kestova::GenericRewardWidgetModel;
using kestova::GenericRewardWidgetView;
using lvb::HUDCoinFlyAnim;

// Fixture for the widget tests. Open adds a reference to each popup and stores it in kept, so a
// test can still read the popup and its view after it has left the screen. No teardown is declared
// here, so each test calls Release itself once the popup is gone.
class GenericRewardWidgetThreads : public zbrtest::RewardPopupTest {
protected:
    void SetUp() override {
        // Names BingoRoomTest directly, so a SetUp that RewardPopupTest itself declared would not
        // run.
        BingoRoomTest::SetUp();
        Package({{zbrtest::UITestScene::UIFixturesPath(), ""},
                 {std::string(ZBR_FIXTURES_DIR) + "/rewards/widget", ""}});
        delegate->productPopups = true;
        zbrtest::RestartAnalytics();
        Json::Value energy;
        // Start balance of the energy checks. Coins are not set here, yet the tests below count on
        // 1000 of them in the same record.
        energy["energy"] = 50;
        LoadRecord(energy);
        ASSERT_NE(record, nullptr);
    }
    // Opens "GenericReward" with the reward through the hub and lays it out.
    zobrin::KSGenericPopup* Open(const std::string& rewardJson) {
        // The cast gives null when the text does not parse to a dictionary at its root. The
        // expectation then fails, but the popup is still requested.
        auto* reward = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(rewardJson));
        EXPECT_NE(reward, nullptr);
        hub->LoadPopup("GenericReward", false, false, reward);
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        if (popups->GetPopupQueueSize() == 0) return nullptr;
        auto* popup = dynamic_cast<zobrin::KSGenericPopup*>(popups->GetQueuedPopup(0));
        if (!popup) return nullptr;
        // The extra reference outlives the popup manager's own, so the pointer stays valid through
        // UntilGone until Release gives it back.
        popup->retain();
        kept.push_back(popup);
        Steps(2);
        return popup;
    }
    // Passes a null popup on as a null view, so a failed Open shows up in the caller's ASSERT_NE
    // instead of crashing here.
    static GenericRewardWidgetView* View(zobrin::KSGenericPopup* popup) {
        return popup ? dynamic_cast<GenericRewardWidgetView*>(popup->GetWidgetView()) : nullptr;
    }
    static zobrin::ZBRBasicObject* Object(GenericRewardWidgetView* view, const char* name) {
        return view->GetLayoutObjectByName<zobrin::ZBRBasicObject>(name);
    }
    // Gives "-" for a label that is missing and for one that is hidden, so the tables need one
    // mark for "not shown". A visible label without a text object gives "(no text)", which matches
    // no row.
    static std::string Text(GenericRewardWidgetView* view, int number) {
        zobrin::KSBMFontLabel* label = view->GetRewardText(number);
        if (!label || !label->IsVisible()) return "-";
        return label->getLabel() ? label->getLabel()->getString() : "(no text)";
    }
    void UntilGone(zobrin::KSGenericPopup* popup) {
        // The limit of 100 steps turns a popup that never leaves into a failed expectation instead
        // of an endless loop.
        for (int i = 0; i < 100 && zbrtest::OnScreenStack(popup); ++i) Step();
        EXPECT_FALSE(zbrtest::OnScreenStack(popup));
    }
    void Release() {
        for (zobrin::KSGenericPopup* popup : kept) popup->release();
        // Emptied after the releases, so a second call in the same test cannot give a reference
        // back twice.
        kept.clear();
    }
    // Counts the save calls seen so far, not those of one case. Callers take the number before and
    // after and compare the two.
    size_t OffsetSaves() { return ParamsOf("User.setOffsetDataWithHashing").size(); }
    std::vector<zobrin::KSGenericPopup*> kept;
};

TEST_F(GenericRewardWidgetThreads, EachCombinationShowsItsIconsAmountsAndBackground) {
    const struct Case {
        const char* reward;
        // One type per combination: 0 nothing, 1 coins, 2 power-ups, 3 energy, 4 coins with
        // power-ups, 5 coins with energy, 6 power-ups with energy, 7 all three.
        int type;
        // Shown icons as "name:frame", then the five labels, then the backgrounds.
        std::vector<std::string> icons;
        // Single rewards use label 1 and the full set uses labels 1 to 3, while pairs use labels 4
        // and 5. In a pair coins come first, then energy, then power-ups: 4 power-ups with 10
        // energy read "10", "4".
        std::vector<std::string> texts;
        // Only coins alone and power-ups alone have the single background, and only coins with
        // power-ups the combined one. Energy, alone or in a combination, shows neither.
        bool singleBg, comboBg;
    } cases[] = {
        {R"({})", 0, {}, {"-", "-", "-", "-", "-"}, false, false},
        {R"({"coins": "1500"})", 1, {"RewardIconCenter:0"}, {"1,500", "-", "-", "-", "-"}, true, false},
        {R"({"powerup": "3"})", 2, {"RewardIconCenter:1"}, {"3", "-", "-", "-", "-"}, true, false},
        {R"({"energy": "25"})", 3, {"RewardIconCenter:2"}, {"25", "-", "-", "-", "-"}, false, false},
        {R"({"coins": "2000", "powerup": "2"})",
         4,
         {"RewardIcon4:1"},
         {"-", "-", "-", "2,000", "2"},
         false,
         true},
        {R"({"coins": "2000", "energy": "10"})",
         5,
         {"RewardIcon4:0"},
         {"-", "-", "-", "2,000", "10"},
         false,
         false},
        {R"({"powerup": "4", "energy": "10"})",
         6,
         {"RewardIcon4:2"},
         {"-", "-", "-", "10", "4"},
         false,
         false},
        {R"({"coins": "1234567", "powerup": "1", "energy": "30"})",
         7,
         {"RewardIconCenter:2", "RewardIcon1:1", "RewardIcon2:0"},
         {"30", "1", "1,234,567", "-", "-"},
         false,
         false},
        // Below 1 an amount does not count.
        {R"({"coins": "0", "powerup": "-2", "energy": "7"})",
         3,
         {"RewardIconCenter:2"},
         {"7", "-", "-", "-", "-"},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        zobrin::KSGenericPopup* popup = Open(c.reward);
        GenericRewardWidgetView* view = View(popup);
        ASSERT_NE(view, nullptr);
        auto* model = view->GetModel<GenericRewardWidgetModel>();
        EXPECT_EQ(model->getRewardType(), c.type);
        std::vector<std::string> icons;
        for (const char* name :
             {"RewardIconCenter", "RewardIcon1", "RewardIcon2", "RewardIcon3", "RewardIcon4"}) {
            zobrin::ZBRBasicObject* icon = Object(view, name);
            ASSERT_NE(icon, nullptr) << name;
            // A still icon keeps the frame chosen for the reward. If it animated, the frame read
            // after the two steps in Open would depend on timing.
            EXPECT_EQ(icon->GetAnimSpeed(), 0) << name;
            // Hidden icons are left out of the list, so comparing whole lists also catches an icon
            // that is visible when it should not be.
            if (icon->IsVisible())
                icons.push_back(std::string(name) + ":" + std::to_string(icon->GetFrame()));
        }
        EXPECT_EQ(icons, c.icons);
        // For pairs RewardIcon3 must carry the same frame as RewardIcon4 although the table
        // expects only RewardIcon4 to be visible.
        if (c.type >= 4 && c.type <= 6) {
            EXPECT_EQ(Object(view, "RewardIcon3")->GetFrame(), Object(view, "RewardIcon4")->GetFrame());
        }
        std::vector<std::string> texts;
        for (int n = 1; n <= 5; ++n) texts.push_back(Text(view, n));
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(Object(view, "SingleRewardBg")->IsVisible(), c.singleBg);
        EXPECT_EQ(Object(view, "CombinationsRewardBg")->IsVisible(), c.comboBg);
        popup->ClosePopUp();
        UntilGone(popup);
        Release();
        // The fly is held by the overlay under a fixed name, not by the popup, so releasing the
        // popup does not remove it. Left there, it would carry over into the next case.
        Overlay()->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
    }
}

TEST_F(GenericRewardWidgetThreads, EachWayOfCollectingCreditsOnceAndSendsNothingToTheRecord) {
    enum Way { kButton, kClose, kCountdown, kButtonThenCountdown };
    const struct Case {
        const char* name;
        Way way;
        const char* reward;
        // Signed change of the local balances at the moment of collecting, so -20 coins lowers the
        // balance by 20. Power-ups have no column, as they change neither balance.
        int64_t coins, energy;
        // Label expected on the economy reports: the reward's analyticsValue, or "url_scheme" when
        // the reward has none, as in the countdown row.
        const char* source;
        // Compared as a whole list, so the names must stand in the order in which the emitters are
        // read below: coins, energy, powerups.
        std::vector<std::string> flown;  // "coins", "energy", "powerups"
    } cases[] = {
        {"claim button",
         kButton,
         R"({"coins": "300", "energy": "12", "analyticsValue": "promo_link"})",
         300,
         12,
         "promo_link",
         {"coins", "energy"}},
        {"closed", kClose, R"({"energy": "8", "analyticsValue": ""})", 0, 8, "url_scheme", {"energy"}},
        {"countdown",
         kCountdown,
         R"({"coins": "40", "powerup": "2", "powerups": {"instant_daub": "2"}})",
         40,
         0,
         "url_scheme",
         {"coins", "powerups"}},
        {"button, then the countdown",
         kButtonThenCountdown,
         R"({"coins": "5"})",
         5,
         0,
         "url_scheme",
         {"coins"}},
        {"power-ups only", kButton, R"({"powerup": "1"})", 0, 0, "url_scheme", {"powerups"}},
        {"negative coins: reported, not flown", kButton, R"({"coins": "-20"})", -20, 0, "url_scheme", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t savesBefore = OffsetSaves();
        // Read before the popup opens, so a credit given on opening instead of on collecting would
        // also count towards the difference checked later.
        const int64_t coins = record->GetPrimaryCurrency(), energy = record->GetSecondaryCurrency();
        zbrtest::ClearAnalyticsRecords();
        // Created before the popup, so it hears a close notification sent at any time in the
        // popup's life, and made anew for each case, so counts do not add up.
        zbrtest::NotificationCatcher closes(GenericRewardWidgetView::kCloseNotification);
        zobrin::KSGenericPopup* popup = Open(c.reward);
        GenericRewardWidgetView* view = View(popup);
        ASSERT_NE(view, nullptr);
        // The countdown must be running in all the cases, also those that use the button or a
        // close. Otherwise they would not show that it is kept from collecting a second time.
        ASSERT_TRUE(view->GetAutoCloseActive());
        switch (c.way) {
            case kButton:
            case kButtonThenCountdown:
                ASSERT_NE(view->GetClaimButton(), nullptr);
                // The handler is called directly with the model's reward instead of through a
                // touch; for the button itself only its existence is checked.
                view->CloseAction(view->GetModel<GenericRewardWidgetModel>()->getRewardDict());
                view->CloseAction(nullptr);  // a second tap
                popup->ClosePopUp();         // and a close after it
                break;
            case kClose:
                popup->ClosePopUp();
                break;
            case kCountdown:
                // Open has already run 2 steps, so with a countdown of 350 these 340 end at about
                // 342, where nothing may be collected yet. The loop below then has 30 steps to
                // cross the limit.
                Steps(GenericRewardWidgetView::kAutoCloseFrames - 10);
                EXPECT_FALSE(view->GetRewardCollected());
                // Stops at the first step that collects, so the balances and the fly are checked
                // right after it, before Deliver brings in the server's record.
                for (int i = 0; i < 30 && !view->GetRewardCollected(); ++i) Step();
                break;
        }
        EXPECT_TRUE(view->GetRewardCollected());
        // Shown at once, locally.
        EXPECT_EQ(record->GetPrimaryCurrency(), coins + c.coins);
        EXPECT_EQ(record->GetSecondaryCurrency(), energy + c.energy);
        // Null when nothing was sent flying, which leaves the list empty. That is the expected
        // result for negative coins.
        auto* fly = dynamic_cast<HUDCoinFlyAnim*>(Overlay()->GetZBRUpdatable(HUDCoinFlyAnim::kOverlayName));
        std::vector<std::string> flown;
        if (fly) {
            // A tag that is not empty is read as the mark that this emitter was started for the
            // reward.
            if (!fly->GetCoinEmitter()->getTag().empty()) flown.push_back("coins");
            if (!fly->GetEnergyEmitter()->getTag().empty()) flown.push_back("energy");
            if (!fly->GetPowerupEmitter()->getTag().empty()) flown.push_back("powerups");
        }
        EXPECT_EQ(flown, c.flown);

        // The countdown after a tap does nothing more.
        if (c.way == kButtonThenCountdown) Steps(GenericRewardWidgetView::kAutoCloseFrames + 5);
        UntilGone(popup);
        Deliver();
        // In the button cases two taps and a close were made, and the notification must still go
        // out once.
        EXPECT_EQ(closes.Count(), 1u);
        // The widget sends nothing: the refreshed record is the server's own.
        EXPECT_EQ(OffsetSaves(), savesBefore);
        // For the first row the coins go from 1000 to 1300 on the tap and back to 1000 here,
        // because the 300 were never sent to the server. The next case thus starts from the same
        // balances.
        EXPECT_EQ(record->GetPrimaryCurrency(), 1000);
        EXPECT_EQ(record->GetSecondaryCurrency(), 50);

        size_t coinReports = 0, energyReports = 0, powerUpReports = 0;
        for (const Json::Value& report : zbrtest::AnalyticsRecords()) {
            if (report["category"].asString() != "economy") continue;
            const std::string action = report["action"].asString();
            EXPECT_EQ(report["opt_label"].asString(), c.source) << action;
            // Adds 0 or 1 per report, so an action name that holds both words still counts once.
            coinReports +=
                action.find("primary") != std::string::npos || action.find("coins") != std::string::npos;
            energyReports += action.find("energy") != std::string::npos;
            powerUpReports += action.find("powerups") != std::string::npos;
        }
        // Tests for "not zero" and not for "above zero", since the -20 row is reported although
        // nothing flies for it.
        EXPECT_EQ(coinReports, c.coins != 0 ? 1u : 0u);
        EXPECT_EQ(energyReports, c.energy != 0 ? 1u : 0u);
        // The case has no power-up amount, so the expected flights tell whether a power-up report
        // is due.
        const bool powerUps = std::find(c.flown.begin(), c.flown.end(), "powerups") != c.flown.end();
        EXPECT_EQ(powerUpReports, powerUps ? 1u : 0u);

        Overlay()->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
        Steps(2);
        Release();
    }
}

// A reward that the rewarding system opens: its claim is what the server
// credits, once; the widget's own collect only shows it. A claim whose first
// try fails is sent again by the outbox, and the reward is not opened again
// while it waits.
TEST_F(GenericRewardWidgetThreads, ARewardingSystemRewardIsCreditedOnceByItsClaimAlsoWhenItsFirstTryFails) {
    // Holds the failed claim back: plain Deliver calls do not send it again, only the Drain
    // further down does. The checks in between rely on that.
    zbrtest::OutboxFaultKit clock;
    const long long expiry = Users()->GetCurrentServerTime() + 3600;
    Json::Value action;
    action["player_record"]["rewardList"] =
        zbrtest::ParseJsonText(R"({"gr_1": {"expiryTime": )" + std::to_string(expiry) +
                               R"(, "type": "Popup", "placement": "MainLobby", "content": "GenericReward",
            "custom": {"coins": "300", "energy": "12", "analyticsValue": "reward_system"}, "analyticsId": "a1"}})");
    ScriptNext("User.getData", action);
    Users()->GetUserDataFromServer();
    Deliver();
    // Read again after the scripted answer has arrived, so the checks use the record that belongs
    // to the new data.
    record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    ASSERT_NE(record, nullptr);
    kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem();
    ASSERT_NE(rewards, nullptr);
    // Runs after the record with the reward list has arrived, so the rewarding system starts with
    // gr_1 present.
    rewards->Initialize();

    // Set before the reward is opened, so that whatever moment the claim is sent at, its first try
    // is the one that fails.
    FailNext("RewardsManager.claimReward", 1);
    ASSERT_TRUE(rewards->TriggerRewardFor("MainLobby"));
    Steps(2);
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    ASSERT_EQ(popups->GetPopupQueueSize(), 1);
    auto* popup = dynamic_cast<zobrin::KSGenericPopup*>(popups->GetQueuedPopup(0));
    ASSERT_NE(popup, nullptr);
    // Does by hand what Open does, since here the rewarding system and not the test asks the hub
    // for the popup.
    popup->retain();
    kept.push_back(popup);
    Steps(2);
    GenericRewardWidgetView* view = View(popup);
    ASSERT_NE(view, nullptr);
    view->CloseAction(view->GetModel<GenericRewardWidgetModel>()->getRewardDict());
    view->CloseAction(nullptr);
    UntilGone(popup);
    Deliver();
    // Asks for the record while the claim still waits, so the checks below see the server's
    // balances without the reward.
    Users()->UserDataRefreshServer("");
    Deliver();
    // Nothing credited yet, and the waiting claim's reward is not opened again.
    EXPECT_EQ(Stored("coins"), "1000");
    EXPECT_EQ(Stored("energy"), "50");
    EXPECT_FALSE(rewards->TriggerRewardFor("MainLobby"));
    Steps(2);
    EXPECT_EQ(popups->GetPopupQueueSize(), 0);

    // The callback delivers the answers between the sends, which the outbox needs to see the
    // repeated claim succeed.
    clock.Drain([this] { Deliver(); });
    Users()->UserDataRefreshServer("");
    Deliver();
    // 1000 + 300 and 50 + 12. A claim credited twice would give 1600 and 74.
    EXPECT_EQ(Stored("coins"), "1300");
    EXPECT_EQ(Stored("energy"), "62");
    // The amounts already shown locally on the tap must be replaced by the server's, not added to
    // them.
    EXPECT_EQ(record->GetPrimaryCurrency(), 1300);
    EXPECT_EQ(record->GetSecondaryCurrency(), 62);
    Overlay()->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
    Release();
    // Claimed: a later trigger opens nothing and pays nothing.
    EXPECT_FALSE(rewards->TriggerRewardFor("MainLobby"));
    Steps(2);
    EXPECT_EQ(popups->GetPopupQueueSize(), 0);
    // A full read at the end shows that the totals come from the server's record and not only from
    // the one in memory.
    Users()->GetUserDataFromServer();
    Deliver();
    record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    EXPECT_EQ(record->GetPrimaryCurrency(), 1300);
    EXPECT_EQ(record->GetSecondaryCurrency(), 62);
}

}  // namespace
