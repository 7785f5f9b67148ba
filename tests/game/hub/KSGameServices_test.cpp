// The hub's game services against the local game server: a force reload
// drops the quest manager but leaves the quest progress in the player's
// record, so a save made before the reload runs keeps it on the server.
#include "framework/ui/ZBRGameServices.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "quests/KSQuestManager.h"
#include "support/BingoRoomTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>

namespace {

using kestova::KSGame;
using kestova::KSQuestManager;

class KSGameServicesThreads : public zbrtest::BingoRoomTest {
protected:
    zbrtest::RecordingDelegate* CreateDelegate() override { return new zbrtest::RoutingDelegate(); }
    void TearDown() override {
        KSQuestManager::Purge();
        KSGame::GetInstance()->setGameLoadingCompleted(false);
        BingoRoomTest::TearDown();
    }
    Json::Value ServerQuestDetails() {
        return zbrtest::ParseJsonText(
            server.Kept("player")["records"][kBlob]["dailyChallengeDetails_"]["S"].asString());
    }
};

// The reload runs a frame after the tap; the periodic save may fall in
// between, and the player may leave the game before it.
TEST_F(KSGameServicesThreads, ASaveBeforeTheForceReloadRunsKeepsTheQuestProgressOnTheServer) {
    auto* casino = dynamic_cast<whitelabel::WLGameDelegate*>(KSGame::GetKSGameDelegate());
    ASSERT_NE(casino, nullptr);
    const std::vector<zbrtest::GameSave> cases = zbrtest::BackgroundAndPeriodicSaves();
    const std::string questData =
        R"({\"activeQuests\":[{\"id\":\"set_1\",\"st\":false}],\"lastSavedTime\":\"1700000000000\",)"
        R"(\"objectiveDetails\":{\"o_rounds\":{\"ct\":\"2\",\"sink\":\"60\",\"status\":\"0\"}}})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        Deliver();
        ASSERT_TRUE(server.Reset());
        // The player's record with quest progress and 1,000 coins, loaded and
        // live, its quests running on it.
        StoreOnServer(R"({"firstName":{"Value":{"S":"Ann"}},"blobVersion":{"Value":{"N":"1"}},)"
                      R"("coins":{"Value":{"N":"1000"}},"dailyChallengeDetails_":{"Value":{"S":")" +
                      questData + R"("}}})");
        auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        ASSERT_NE(record, nullptr);
        Users()->GetUserDataFromServer();
        Deliver();
        if (!record->IsInitialised()) record->InitUserData();
        ASSERT_EQ(record->GetPrimaryCurrency(), 1000);
        KSQuestManager::Purge();
        KSQuestManager::GetInstance()->SetUserQuestData(record->GetDailyChallengeDetails());
        const Json::Value atLoad = ServerQuestDetails();
        ASSERT_EQ(atLoad["objectiveDetails"]["o_rounds"]["ct"].asString(), "2");
        const double coinsAtLoad = server.LedgerTotal(kBlob, "coins");
        KSGame::GetInstance()->setGameLoadingCompleted(true);

        // A change not saved yet, the reload tapped, the save before the reload.
        record->AddCoins(-100);
        zobrin::ZBRGameServices::Get()->ForceReload();
        c.run();
        Drain();

        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - coinsAtLoad, -100) << "the save went";
        EXPECT_EQ(ServerQuestDetails()["objectiveDetails"], atLoad["objectiveDetails"])
            << server.Kept("player")["records"][kBlob];
    }
}

}  // namespace
