// The daily bonus screen end to end over the whole start-up against the local
// game server: a migrated player whose bonus is due gets the real screen
// first, plays it to its payout, collects and lands in the main lobby; the
// server has credited the total once, and the next start of the app shows the
// lobby with the bonus no longer due.
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "framework/core/EngineUtils.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/MainLobby.h"
#include "support/StartUpTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using kestova::KSGame;

zobrin::ZBRGameScreen* TopScreen() {
    return zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen();
}

// The main lobby on the stack, under any start-up popups.
bool LobbyOnStack() {
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    for (int i = 0; i < stack->GetScreenCount(); ++i)
        if (dynamic_cast<kestova::MainLobby*>(stack->GetScreenAt(i))) return true;
    return false;
}

// The daily bonus sheets the server adds to the game data (tools/server/fixtures).
Json::Value DailyBonusSheets() {
    const std::filesystem::path file = std::filesystem::path(ZBR_FIXTURES_DIR).parent_path().parent_path() /
                                       "tools" / "server" / "fixtures" / "daily_bonus_sheets.json";
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value sheets;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream stream(text.str());
    Json::parseFromStream(reader, stream, &sheets, &errors);
    return sheets;
}

class DailyBonusStartUpThreads : public ::testing::Test {
protected:
    void SetUp() override { rig.Prepare(); }
    void TearDown() override { rig.Shutdown(); }

    // The first start makes the player's record and caches the game data
    // with the daily bonus sheets; on the next one the record says the
    // player joined three days ago and is migrated.
    void StartAsAMigratedPlayer() {
        Json::Value data;
        data["match"]["kvcall"] = "GameData.getGameData";
        data["action"]["answer_merge"] = DailyBonusSheets();
        data["times"] = -1;
        ASSERT_TRUE(rig.server.Script(data));
        ASSERT_TRUE(rig.StartUpToFirstScreen());
        EXPECT_EQ(KSGame::GetInstance()->getCurrentScreen(), "main_lobby");
        rig.Prepare(true);
        ScriptMigratedRecord();
    }
    void ScriptMigratedRecord() {
        Json::Value record;
        record["match"]["kvcall"] = "User.getData";
        record["action"]["player_record"]["joiningDate"] =
            static_cast<Json::Int64>(time(nullptr) - 3 * 86400 - 60);
        record["action"]["player_record"]["ismigrated"] = 1;
        record["times"] = -1;
        ASSERT_TRUE(rig.server.Script(record));
    }
    // The server's payouts: what each added.
    std::vector<int64_t> Credited() {
        std::vector<int64_t> added;
        const Json::Value payouts = rig.server.Kept("bonus")["daily_payouts"];
        for (const Json::Value& payout : payouts) added.push_back(payout["added"].asInt64());
        return added;
    }

    zbrtest::StartUpRig rig;
};

TEST_F(DailyBonusStartUpThreads, AMigratedPlayerWithADueBonusPlaysTheScreenToTheLobbyAndIsPaidOnce) {
    StartAsAMigratedPlayer();
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    EXPECT_EQ(KSGame::GetInstance()->getCurrentScreen(), "DailyBonus");
    auto* screen = dynamic_cast<kestova::DailyBonusScreen*>(TopScreen());
    ASSERT_NE(screen, nullptr);
    screen->retain();  // ours, to read it after it has gone
    ASSERT_TRUE(rig.RunFramesUntil([screen] { return screen->GetServerCallPending(); }, 4000));
    ASSERT_TRUE(rig.RunFramesUntil([screen] { return !screen->GetServerCallPending(); }, 4000));
    const int64_t total = screen->GetBonusTotal();
    EXPECT_GT(total, 0);
    EXPECT_EQ(Credited(), std::vector<int64_t>{total});
    EXPECT_FALSE(KSGame::GetUserDataManager()->getDailyBonusDue());

    screen->CollectBtnPressed(200, 60);
    screen->CollectBtnPressed(200, 60);  // re-tapped
    ASSERT_TRUE(rig.RunFramesUntil(
        [] {
            return KSGame::GetInstance()->getCurrentScreen() == "main_lobby" &&
                   zbrtest::StartUpRig::FirstScreenUp();
        },
        4000));
    EXPECT_TRUE(LobbyOnStack());
    EXPECT_TRUE(screen->getExited());
    screen->release();
    rig.Settle();
    EXPECT_EQ(Credited(), std::vector<int64_t>{total});

    // The app started again: the server says the bonus is not due; the lobby comes first.
    rig.Prepare(true);
    ScriptMigratedRecord();
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    EXPECT_EQ(KSGame::GetInstance()->getCurrentScreen(), "main_lobby");
    EXPECT_FALSE(KSGame::GetUserDataManager()->getDailyBonusDue());
    EXPECT_GT(KSGame::GetUserDataManager()->getDailyBonusRemainingTime(), 0);
    EXPECT_EQ(Credited(), std::vector<int64_t>{total});
}

}  // namespace
