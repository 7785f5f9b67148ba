// The casino delegate's game start sets the level manager up with the hub's
// current record (or none), and its frame hook steps the level bar.
#include "casino/delegate/WLGameDelegate.h"

#include "casino/KSCasinoManager.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/user/KSUserData.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::KSGame;
using kestova::KSLevelManager;

// The casino delegate as it stands, with the product's one missing answer.
class CasinoDelegate : public whitelabel::WLGameDelegate {
public:
    std::string UserIDPrefix() override { return "Test_"; }
    engine::Object* CreateWLWidgetModel(const std::string&) override { return nullptr; }
    void HandleWLSubLobbyButton(const std::string&) override {}
    void HandleWLMainLobbyButton(const std::string&) override {}
    void HandleWLHudButtons(const std::string&) override {}
    void HandleWLGameEvent(const std::string&) override {}
    void OnHBCollectButtonClick(engine::Point) override {}
    bool GetMachineUnlockForMachine(int) override { return false; }
    void SetMachineUnlockForMachine(int, kestova::KSMachineCategory) override {}
    bool IsPurchasedRoomAvailable(int, kestova::KSMachineCategory) override { return false; }
    void ShowDailyBonusScreen() override {}
    void DailyBonusCollected(int64_t, float, float) override {}
    void TrackDailyBonusPayoutAsPaid(int64_t) override {}
    void ShowAd() override {}
    void OnForceReloadRewardCollect(engine::Point) override {}
    void RoomActionStarted() override {}
};

class WLGameDelegateTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                "{\"LevelData\":[{\"id\":1,\"xp\":100},{\"id\":2,\"xp\":100}]}")));
        casino = new CasinoDelegate();
        KSLevelManager::GetInstance()->setEnableAutoSave(false);
    }
    void TearDown() override {
        casino->release();
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        KSLevelManager::GetInstance()->GetLevelUpRewardMultiple(true);
        KSLevelManager::GetInstance()->setEnableAutoSave(true);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }
    whitelabel::WLGameDelegate* casino = nullptr;
};

TEST_F(WLGameDelegateTest, GameStartSetsUpLevelsWithTheCurrentRecord) {
    KSLevelManager* levels = KSLevelManager::GetInstance();
    casino->InitiliazeGame();  // no hub delegate: no record
    EXPECT_EQ(levels->GetUserLevelDataDelegate(), nullptr);
    EXPECT_FALSE(levels->UpdateXP(10));

    InstallDelegate();
    kestova::KSUserData* record = KSGame::GetUserData();
    record->SetUserLevel(1);
    record->SetLevelXpOffset(40);
    record->SetLevelFactor(0.4e12);
    casino->InitiliazeGame();
    EXPECT_EQ(levels->GetUserLevelDataDelegate(), static_cast<kestova::KSUserLevelDataDelegate*>(record));
    EXPECT_TRUE(levels->getAutoFireLevelUpEvent());
    EXPECT_FLOAT_EQ(levels->GetCurrentLevelBarProgress(), 0.4f);

    levels->UpdateXP(5);
    EXPECT_TRUE(levels->IsLevelMeterInProgress());
    for (int frame = 0; frame < 20; ++frame) casino->HandleGameLayerOnUpdate();
    EXPECT_FALSE(levels->IsLevelMeterInProgress());
    EXPECT_FLOAT_EQ(levels->GetCurrentLevelBarProgress(), 0.45f);
}

}  // namespace
