// The casino delegate's game start sets the level manager up with the hub's
// current record (or none), and its frame hook steps the level bar.
#include "casino/delegate/WLGameDelegate.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/delegate/NavigationNode.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRClock.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "lobby/KSGenericHud.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRTimerPool.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/user/KSUserData.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;
using kestova::KSLevelManager;

// The casino delegate as it stands, with the product's one missing answer.
class CasinoDelegate : public whitelabel::WLGameDelegate {
public:
    // These stubs answer with fixed values or do nothing, so whatever the tests below observe
    // comes from WLGameDelegate's own code and not from product hooks.
    std::string UserIDPrefix() override { return "Test_"; }
    zobrin::KSWidgetModel* CreateWLWidgetModel(const std::string&) override { return nullptr; }
    void HandleWLSubLobbyButton(const std::string&) override {}
    void HandleWLMainLobbyButton(const std::string&) override {}
    void HandleWLHudButtons(const std::string&) override {}
    void HandleWLGameEvent(const std::string&) override {}
    void OnHBCollectButtonClick(engine::Point) override {}
    int64_t GetMachineUnlockForMachine(int) override { return 0; }
    void SetMachineUnlockForMachine(int, kestova::KSMachineCategory) override {}
    bool IsPurchasedRoomAvailable(int, kestova::KSMachineCategory) override { return false; }
    void ShowDailyBonusScreen() override {}
    void DailyBonusCollected(int64_t, float, float) override {}
    void TrackDailyBonusPayoutAsPaid(int64_t) override {}
    void ShowAd() override {}
    void OnForceReloadRewardCollect(engine::Point) override {}
    void RoomActionStarted() override {}
};

// The fixture owns one reference to the delegate through casino. It does not install a hub
// delegate: a test that needs a current record must call InstallDelegate itself, and the first
// test relies on starting without one.
class WLGameDelegateTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // Two levels of 100 xp each, so a level's progress reads directly as a percentage: 40 xp
        // into level 1 is 0.4 of the bar.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                "{\"LevelData\":[{\"id\":1,\"xp\":100},{\"id\":2,\"xp\":100}]}")));
        casino = new CasinoDelegate();
        KSLevelManager::GetInstance()->setEnableAutoSave(false);
    }
    void TearDown() override {
        // The start-up test releases the delegate itself and sets the pointer to null, and without
        // this check it would be released twice.
        if (casino) casino->release();
        // InitiliazeGame puts a HUD into the casino manager, a singleton that outlives the test,
        // so it is taken out again here.
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        KSLevelManager::GetInstance()->GetLevelUpRewardMultiple(true);
        KSLevelManager::GetInstance()->setEnableAutoSave(true);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        // FakeNow from the periodic-save test would otherwise remain the clock for every test that
        // runs afterwards.
        zobrin::ZBRClock::SetSource(nullptr);
        HubTest::TearDown();
    }
    whitelabel::WLGameDelegate* casino = nullptr;
};

TEST_F(WLGameDelegateTest, GameStartSetsUpLevelsWithTheCurrentRecord) {
    KSLevelManager* levels = KSLevelManager::GetInstance();
    // This has to run before InstallDelegate. With no record to hand over, the level manager is
    // left with a null delegate and refuses experience instead of crashing.
    casino->InitiliazeGame();  // no hub delegate: no record
    EXPECT_EQ(levels->GetUserLevelDataDelegate(), nullptr);
    EXPECT_FALSE(levels->UpdateXP(10));

    InstallDelegate();
    kestova::KSUserData* record = KSGame::GetUserData();
    record->SetUserLevel(1);
    record->SetLevelXpOffset(40);
    record->SetLevelFactor(0.4e12);
    // The second start is what passes the record on: the first one found none, and installing the
    // delegate alone does not update the level manager.
    casino->InitiliazeGame();
    EXPECT_EQ(levels->GetUserLevelDataDelegate(), static_cast<kestova::KSUserLevelDataDelegate*>(record));
    EXPECT_TRUE(levels->getAutoFireLevelUpEvent());
    EXPECT_FLOAT_EQ(levels->GetCurrentLevelBarProgress(), 0.4f);

    // Five more xp takes the record from 40 to 45 of 100. The bar does not jump there; it stays in
    // progress until the frame hook has stepped it to 0.45.
    levels->UpdateXP(5);
    EXPECT_TRUE(levels->IsLevelMeterInProgress());
    // Twenty frames are enough for this small step to finish. The number is an upper bound and not
    // the exact length of the animation.
    for (int frame = 0; frame < 20; ++frame) casino->HandleGameLayerOnUpdate();
    EXPECT_FALSE(levels->IsLevelMeterInProgress());
    EXPECT_FLOAT_EQ(levels->GetCurrentLevelBarProgress(), 0.45f);
}

}  // namespace

namespace {

// The test's clock; SaveFrames moves it one second a frame.
time_t g_now = 1700000000;
// Time stands still between frames, because only SaveFrames changes g_now.
time_t FakeNow() {
    return g_now;
}

// Frames run until the periodic saves, seen through the session duration the
// analytics facade adds to the hub's record at each one (the time since the
// last, never zero as the clock moves every frame).
std::vector<int> SaveFrames(whitelabel::WLGameDelegate* casino, int frames, int from = 1) {
    // Collects frame numbers counted from the given start, which is 1 by default. The numbers are
    // labels for this call only, and the delegate's countdown carries on from wherever the
    // previous call left it.
    std::vector<int> saves;
    kestova::KSUserData* record = KSGame::GetUserData();
    for (int frame = from; frame < from + frames; ++frame) {
        // The clock must move before the update. A save in a frame with no time elapsed would add
        // nothing to the total and go unnoticed below.
        ++g_now;
        const long before = record->GetTotalTimeSpent();
        casino->HandleGameLayerOnUpdate();
        if (record->GetTotalTimeSpent() != before) saves.push_back(frame);
    }
    return saves;
}

// The countdown starts at 1200 and drops by one a frame, but only while loading is complete and
// auto-save is enabled. The phases share one countdown, so their order and frame counts depend on
// each other.
TEST_F(WLGameDelegateTest, ThePeriodicSaveComesEvery1200FramesOnceLoadingHasCompleted) {
    zobrin::ZBRClock::SetSource(&FakeNow);
    InstallDelegate();
    ASSERT_NE(KSGame::GetUserData(), nullptr);
    casino->InitiliazeGame();
    KSGame* hub = KSGame::GetInstance();
    kestova::KSLeaderboardManager* boards = KSGame::GetLeaderboardManager();
    // The hub may have no leaderboard manager, in which case the status-update checks are skipped.
    // The count is compared with its starting value because earlier activity may already have
    // raised it.
    const int statusBefore = boards ? boards->GetStatusUpdateCount() : 0;
    hub->setGameLoadingCompleted(false);
    // 1500 frames is longer than a full countdown, so a countdown that ran during loading would
    // show up as a save at frame 1200.
    EXPECT_TRUE(SaveFrames(casino, 1500).empty());
    EXPECT_EQ(casino->getAutoSaveCountdown(), 1200);  // it does not move during loading
    if (boards) {
        EXPECT_EQ(boards->GetStatusUpdateCount(), statusBefore);
    }

    hub->setGameLoadingCompleted(true);
    // Each save starts a new countdown of 1200. The third falls on the last frame of this run, so
    // the next phase begins with a full countdown.
    EXPECT_EQ(SaveFrames(casino, 3600), (std::vector<int>{1200, 2400, 3600}));
    if (boards) {
        // Status updates come once a frame, independent of the save interval, and only after
        // loading: 3600 frames add exactly 3600.
        EXPECT_EQ(boards->GetStatusUpdateCount(), statusBefore + 3600);
    }

    EXPECT_TRUE(SaveFrames(casino, 900).empty());  // countdown at 300
    casino->setAutoSaveEnabled(false);
    // While disabled the countdown is frozen at 300, neither running down nor starting over.
    EXPECT_TRUE(SaveFrames(casino, 2000).empty());
    casino->setAutoSaveEnabled(true);
    // The save at frame 300 shows the frozen remainder was kept. A countdown restarted at 1200
    // would give no save within these 400 frames.
    EXPECT_EQ(SaveFrames(casino, 400), std::vector<int>{300});
    hub->setGameLoadingCompleted(false);
}

TEST_F(WLGameDelegateTest, StartUpInstallsTheHudTheInterfaceAndTheNavigationTable) {
    // The rows must be in place before InitiliazeGame, which builds the navigation table from
    // them. This replaces the level data set by the fixture.
    kestova::KSGameDataManager::GetInstance()->setGameData(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(R"({"screenNavigation":[
          {"currentScreen":"SlotMachine","returnScreen":"slots_lobby"},
          {"currentScreen":"SlotMachine","returnScreen":"main_lobby","returnToScreenIfMatch":true,
           "previousScreenCandidates":["slots_lobby","vip_lobby"]}]})")));
    casino->InitiliazeGame();
    kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
    auto* hud = dynamic_cast<kestova::KSGenericHud*>(manager->getHUD());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetLayoutName(), "Hud");
    EXPECT_NE(manager->GetCasinoInterface(), nullptr);
    EXPECT_EQ(casino->getCurrentMachineType(), -1);
    EXPECT_TRUE(casino->getAutoSaveEnabled());
    EXPECT_EQ(kestova::KestovaAnalyticsManager::GetInstance()->GetPrimaryCurrencyName(), "coins");

    engine::Dictionary* nav = casino->getNavData();
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->count(), 1u);  // the later row replaces the earlier
    // The table is keyed by currentScreen, which is why two rows for SlotMachine leave a single
    // node carrying the second row's values.
    auto* node = dynamic_cast<whitelabel::NavigationNode*>(nav->objectForKey("SlotMachine"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->returnScreen, "main_lobby");
    EXPECT_TRUE(node->returnToScreenIfMatch);
    EXPECT_EQ(node->previousScreenCandidates, (std::vector<std::string>{"slots_lobby", "vip_lobby"}));

    // A reload builds a new table and lets go of the old one.
    node->retain();
    // The test's own reference keeps the node alive after the old table is gone, so its count can
    // still be read.
    const unsigned held = node->retainCount();
    casino->InitiliazeGame();
    // References waiting in the autorelease pool still count, so the pool is drained before the
    // count is compared.
    engine::AutoreleasePool::shared().drain();
    EXPECT_LT(node->retainCount(), held);
    node->release();
    EXPECT_TRUE(casino->IsLobbyEnabled(""));
    casino->release();  // leaves the casino manager without its interface
    // Tells TearDown that the fixture's reference has already been given up.
    casino = nullptr;
    EXPECT_EQ(manager->GetCasinoInterface(), nullptr);
}

}  // namespace
