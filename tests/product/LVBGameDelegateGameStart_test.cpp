// The product delegate's game start: the level manager set up with the
// product's record, level-ups held for their trigger and no save of the
// manager's own, and the machine catalogue asking the product's loader
// delegate, which answers with the level the bar shows.
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/user/KSUserData.h"
#include "product/LVBGameDelegate.h"
#include "product/LVBMachineLoaderDelegate.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using kestova::KSGame;
using kestova::KSLevelManager;
using kestova::KSMachineManager;

engine::Dictionary* Parse(const std::string& text) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
    EXPECT_NE(dictionary, nullptr) << text;
    return dictionary;
}

class LVBGameDelegateGameStartTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        kestova::KSGameDataManager::GetInstance()->setGameData(
            Parse("{\"LevelData\":[{\"id\":1,\"xp\":100},{\"id\":2,\"xp\":100},{\"id\":3,\"xp\":100}]}"));
    }
    void TearDown() override {
        KSLevelManager* levels = KSLevelManager::GetInstance();
        levels->GetLevelUpRewardMultiple(true);
        levels->setAutoFireLevelUpEvent(false);
        levels->TriggerLevelUpEvent();
        levels->setAutoFireLevelUpEvent(true);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        HubTest::TearDown();
        levels->setEnableAutoSave(true);
    }
};

TEST_F(LVBGameDelegateGameStartTest, LevelsAndMachineUnlocksFollowTheProductsRecord) {
    zbrtest::RecordingDelegate* delegate = InstallDelegate();
    kestova::KSUserData* record = KSGame::GetUserData();
    record->SetUserLevel(2);
    kestova::KSGameDataManager::GetInstance()->setMachineData(
        Parse("{\"MachineConfig\":{\"machine\":[{\"machine_identifier\":\"lvbstart_slot\","
              "\"machine_levelRequired\":3,\"machine_VIPTier\":0,\"machine_type\":0,\"machine_featured\":"
              "false}]}}"));

    hub->InitiliazeGame();

    KSLevelManager* levels = KSLevelManager::GetInstance();
    EXPECT_EQ(levels->GetUserLevelDataDelegate(), static_cast<kestova::KSUserLevelDataDelegate*>(record));
    EXPECT_FALSE(levels->getAutoFireLevelUpEvent());
    EXPECT_FALSE(levels->getEnableAutoSave());
    KSMachineManager* catalogue = KSMachineManager::GetInstance();
    ASSERT_NE(delegate->GetMachineLoaderDelegate(), nullptr);
    EXPECT_EQ(catalogue->getCasinoMachineDelegate(), delegate->GetMachineLoaderDelegate());
    EXPECT_EQ(catalogue->getCasinoMachineDelegate()->GetCurrentLevelFromGame(), 2);
    EXPECT_FALSE(catalogue->IsMachineUnlocked("lvbstart_slot", kestova::KSMachineCategorySlots));

    // Level 3 is reached, but the bar shows level 2 until it wraps.
    EXPECT_TRUE(levels->UpdateXP(120));
    EXPECT_EQ(record->GetUserLevel(), 3);
    EXPECT_FALSE(catalogue->IsMachineUnlocked("lvbstart_slot", kestova::KSMachineCategorySlots));
    for (int frame = 0; frame < 200 && levels->IsLevelMeterInProgress(); ++frame) levels->Update();
    EXPECT_TRUE(catalogue->IsMachineUnlocked("lvbstart_slot", kestova::KSMachineCategorySlots));

    // The level-up waits for the round's result.
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "LEVEL_UP"), 0);
    levels->TriggerLevelUpEvent();
    levels->TriggerLevelUpEvent();
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "LEVEL_UP"), 1);
}

TEST_F(LVBGameDelegateGameStartTest, TheCatalogueForgetsTheDelegateWhenItGoes) {
    auto* product = new lvb::LVBGameDelegate();
    product->InitiliazeGame();
    lvb::LVBMachineLoaderDelegate* first = product->GetMachineLoaderDelegate();
    EXPECT_EQ(KSMachineManager::GetInstance()->getCasinoMachineDelegate(), first);
    product->InitiliazeGame();  // a later game start installs a new answerer
    lvb::LVBMachineLoaderDelegate* answerer = product->GetMachineLoaderDelegate();
    ASSERT_NE(answerer, nullptr);
    EXPECT_EQ(KSMachineManager::GetInstance()->getCasinoMachineDelegate(), answerer);
    EXPECT_FALSE(answerer->IsPurchasedRoomAvailable(3, kestova::KSMachineCategoryBingo));
    EXPECT_EQ(answerer->GetStoreUrl(), "");
    product->release();
    EXPECT_EQ(KSMachineManager::GetInstance()->getCasinoMachineDelegate(), nullptr);
}

}  // namespace
