// The product delegate's side of the player record: the power-up save with
// its signature, the refresh after an accepted save and the HUD refresh
// 3.5 s later, and the power-up description cache.
#include "product/LVBGameDelegate.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "lobby/KSGenericHud.h"
#include "store/KSPowerUpsVO.h"
#include "support/GameConfigTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

time_t g_now = 0;
time_t FakeNow() {
    return g_now;
}

class RecordingHud : public kestova::KSGenericHud {
public:
    RecordingHud() : KSGenericHud("TopHUD") {}
    void RefreshHUD(bool flag) override { refreshes.push_back(flag); }
    std::vector<bool> refreshes;
};

class LVBGameDelegateUserDataThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        g_now = 1700000000;
        zobrin::ZBRTimerPool::SetTimeSource(&FakeNow);
        Users()->SetBlobID("Lorvane_3000001");
        hud = new RecordingHud();
        kestova::KSCasinoManager::GetInstance()->setHUD(hud);
        hud->release();
    }
    void TearDown() override {
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        zobrin::ZBRTimerPool::SetTimeSource(nullptr);
        GameConfigTest::TearDown();
    }
    // Moves the clock on and runs the frame's timers and notifications.
    void Advance(int seconds) {
        g_now += seconds;
        zobrin::ZBRTimer::UpdateTimer();
        Frame();
    }

    RecordingHud* hud = nullptr;
};

TEST_F(LVBGameDelegateUserDataThreads, AnAcceptedPowerUpSaveRefreshesTheRecordAndLaterTheHud) {
    const size_t loadsBefore = ParamsOf("User.getData").size();
    delegate->SavePowerUpToServer(R"({"powerUpOffset":{"p1":2}})");
    Deliver();

    std::vector<Json::Value> sent = ParamsOf("User.savePowerupDataWithHashing");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "Lorvane_3000001");
    const std::string signedData = sent[0][1].asString();
    const std::string expectedStart = std::string(R"({"powerUpOffset":{"p1":2}})") + "|";
    ASSERT_EQ(signedData.compare(0, expectedStart.size(), expectedStart), 0) << signedData;
    const size_t digestAt = signedData.rfind('|');
    EXPECT_EQ(
        signedData.substr(digestAt + 1),
        zobrin::ZBRUtils::digestString(signedData.substr(0, digestAt) + "|" + Users()->getFBSecretKey()));
    EXPECT_EQ(ParamsOf("User.getData").size(), loadsBefore + 1);

    Advance(2);
    EXPECT_TRUE(hud->refreshes.empty());
    Advance(1);
    EXPECT_EQ(hud->refreshes, std::vector<bool>{true});
    Advance(5);
    EXPECT_EQ(hud->refreshes.size(), 1u);
}

TEST_F(LVBGameDelegateUserDataThreads, AFailedPowerUpSaveIsLeftAlone) {
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "Server error.";
    ScriptNext("User.savePowerupDataWithHashing", failure);
    const size_t loadsBefore = ParamsOf("User.getData").size();
    delegate->SavePowerUpToServer(R"({"powerUpOffset":{"p1":2}})");
    Deliver();
    Advance(10);
    EXPECT_EQ(ParamsOf("User.savePowerupDataWithHashing").size(), 1u);
    EXPECT_EQ(ParamsOf("User.getData").size(), loadsBefore);
    EXPECT_TRUE(hud->refreshes.empty());
}

class LVBGameDelegateUserDataTest : public zbrtest::HubTest {};

TEST_F(LVBGameDelegateUserDataTest, PowerUpDescriptionsAreReadOnceTheSheetIsThereAndThenKept) {
    lvb::LVBGameDelegate* product = InstallDelegate();
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    EXPECT_TRUE(product->GetKSPowerupVO().empty());

    data->setGameData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        R"({"powerups":[{"id":"a","analyticsID":"PA"},{"id":"b","analyticsID":"PB"},{"id":"a","analyticsID":"PA2"}]})")));
    std::map<std::string, kestova::KSPowerUpsVO*> descriptions = product->GetKSPowerupVO();
    ASSERT_EQ(descriptions.size(), 2u);
    EXPECT_EQ(descriptions["a"]->analyticsID, "PA2");  // a later row wins

    data->setGameData(dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(R"({"powerups":[{"id":"c","analyticsID":"PC"}]})")));
    descriptions = product->GetKSPowerupVO();
    EXPECT_EQ(descriptions.count("c"), 0u);
    EXPECT_EQ(descriptions["b"]->analyticsID, "PB");
}

}  // namespace
