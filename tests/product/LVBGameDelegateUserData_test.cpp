// The product delegate's side of the player record: the power-up save with
// its signature, the refresh after an accepted save and the HUD refresh
// 3.5 s later, and the power-up description cache.
#include "product/LVBGameDelegate.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "store/KSPowerUpsVO.h"
#include "support/HudClockTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

class LVBGameDelegateUserDataThreads : public zbrtest::HudClockTest {};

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
