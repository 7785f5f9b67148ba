// The process-lived round saves against the local game server: one reward
// save in flight at a time, oldest first; a failure sent again after a wait
// that doubles from 2 s to 30 s, without a limit; rounds queued offline each
// saved once; a confirmation after the room closed (text removed, the record
// refreshed, none of the room's steps) and the other saves' replies dropped
// once no room is open, and a save whose reply a game reload discarded.
#include "bingo/loader/BingoRoundSaves.h"

#include "bingo/loader/BingoMachineLoader.h"
#include "framework/core/ZBRUserDefaults.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/BingoRoomTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lvb::BingoMachineLoader;
using lvb::BingoRoundSaves;

constexpr const char* kRewards = "User.saveBingoRewardsV1";

std::string Reward(int coins) {
    return R"({"coinsOffset":)" + std::to_string(coins) +
           R"(,"energyOffset":0,"XpOffset":0,"CollectiblesOffset":[],"PowerupsOffset":{},"cardCount":1,)"
           R"("bingoWins":0,"roomId":"LVB_HA","level":1,"levelXPOffset":0,"currentXP":0,"levelFactor":0,)"
           R"("levelBonus":0,"levelBonusPowerups":0})";
}

class BingoRoundSavesThreads : public zbrtest::BingoRoomTest {
protected:
    static BingoRoundSaves* Saves() { return BingoRoundSaves::GetInstance(); }
};

TEST_F(BingoRoundSavesThreads, RoundsQueuedOfflineAreEachSavedOnceInOrderWhenTheServerAnswers) {
    FailNext(kRewards, 3);
    Saves()->AddRewardSave(Reward(100));
    Saves()->AddRewardSave(Reward(200));
    EXPECT_EQ(Saves()->GetPendingRewardSaves().size(), 2u);
    Deliver();
    EXPECT_EQ(SentBodies(kRewards).size(), 1u) << "the second waits behind the first";
    // Three failures: the waits before the resends grow 2, 4, 8 s; the
    // fourth sending goes through and the second text follows at once.
    const struct {
        int wait;
        size_t sentAfter;
    } steps[] = {{2, 2}, {4, 3}, {8, 5}};
    size_t sent = 1;
    for (const auto& step : steps) {
        Advance(step.wait - 1);
        Deliver();
        EXPECT_EQ(SentBodies(kRewards).size(), sent) << "not before " << step.wait << " s";
        Advance(1);
        Deliver();
        sent = step.sentAfter;
        EXPECT_EQ(SentBodies(kRewards).size(), sent) << "after " << step.wait << " s";
    }
    const std::vector<std::string> bodies = SentBodies(kRewards);
    ASSERT_EQ(bodies.size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bodies[i], Reward(100)) << i;
    EXPECT_EQ(bodies[4], Reward(200));
    EXPECT_EQ(KeptSaves(kRewards), 2u);
    EXPECT_TRUE(Saves()->GetPendingRewardSaves().empty());
    EXPECT_FALSE(Saves()->IsRewardSaveInFlight());
    EXPECT_EQ(Saves()->GetRetryWait(), 2) << "a confirmation starts the waits again";
}

TEST_F(BingoRoundSavesThreads, TheWaitDoublesUpToThirtySecondsAndTheSaveIsNeverGivenUp) {
    FailNext(kRewards, 8);
    Saves()->AddRewardSave(Reward(100));
    Deliver();
    const int waits[] = {2, 4, 8, 16, 30, 30, 30, 30};
    for (int wait : waits) {
        ASSERT_EQ(Saves()->GetPendingRewardSaves().size(), 1u);
        const size_t before = SentBodies(kRewards).size();
        Advance(wait - 1);
        Deliver();
        EXPECT_EQ(SentBodies(kRewards).size(), before) << wait;
        Advance(1);
        Deliver();
        EXPECT_EQ(SentBodies(kRewards).size(), before + 1) << wait;
    }
    EXPECT_EQ(KeptSaves(kRewards), 1u);
    EXPECT_TRUE(Saves()->GetPendingRewardSaves().empty());
}

TEST_F(BingoRoundSavesThreads, AConfirmationAfterTheRoomClosedRefreshesTheRecordWithoutTheRoomsSteps) {
    Json::Value slow;
    slow["delay_ms"] = 300;
    ScriptNext(kRewards, slow);
    auto* room = new BingoMachineLoader();
    EXPECT_EQ(Saves()->GetRoom(), room);
    room->SaveRewardsToServer(Reward(100));
    room->release();
    EXPECT_EQ(Saves()->GetRoom(), nullptr);
    const size_t refreshes = RefreshCount();
    Deliver();
    EXPECT_EQ(KeptSaves(kRewards), 1u);
    EXPECT_TRUE(Saves()->GetPendingRewardSaves().empty());
    EXPECT_EQ(RefreshCount(), refreshes + 1);
    EXPECT_FALSE(hud->getDisableUpdate()) << "no HUD freeze";
    EXPECT_TRUE(TakeGameMessages().empty()) << "no message to the game";
}

TEST_F(BingoRoundSavesThreads, WithTheRoomOpenAConfirmationFreezesTheHudTellsTheGameAndRefreshes) {
    Json::Value levelUp;
    levelUp["levelup_powerups"]["powerItem2"] = 2;
    ScriptNext(kRewards, levelUp);
    auto* room = new BingoMachineLoader();
    const size_t refreshes = RefreshCount();
    room->SaveRewardsToServer(Reward(100));
    Deliver();
    EXPECT_TRUE(hud->getDisableUpdate());
    EXPECT_EQ(TakeGameMessages(), std::vector<std::string>{"round_over_result_updated result updated"});
    EXPECT_EQ(RefreshCount(), refreshes + 1);
    EXPECT_NE(zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject("LEVELUPPOWERUPLIST"),
              nullptr);
    room->release();
}

TEST_F(BingoRoundSavesThreads, StatsAndSpinWheelRepliesAfterTheRoomClosedAreDropped) {
    StoreEnergyOnServer(100);
    Json::Value slow;
    slow["delay_ms"] = 300;
    ScriptNext("User.saveStatsInfo", slow);
    ScriptNext("User.saveSpinWheelRewards", slow);
    auto* room = new BingoMachineLoader();
    room->CardSelectResponse(
        Parsed(R"({"result":"CARDSELECT success","cardCount":"1","machine_identifier":"LVB_HA"})"));
    room->SpinWheelRewards(Parsed(R"({"param":[{"currency":"xp","value":"5"}]})"));
    room->release();
    const size_t refreshes = RefreshCount();
    Deliver();
    EXPECT_EQ(KeptSaves("User.saveStatsInfo"), 1u);
    EXPECT_EQ(KeptSaves("User.saveSpinWheelRewards"), 1u);
    EXPECT_EQ(RefreshCount(), refreshes) << "nothing reached the gone room";
    EXPECT_FALSE(BingoMachineLoader::GetSpinWheelEnablePending());
}

TEST_F(BingoRoundSavesThreads, ASaveWhoseReplyAGameReloadDiscardedIsSentAgainAfterTheWait) {
    Json::Value slow;
    slow["delay_ms"] = 300;
    ScriptNext(kRewards, slow);
    Saves()->AddRewardSave(Reward(100));
    Saves()->AddRewardSave(Reward(200));
    // The reload blocks the calls in flight, and the saves hear of it (the
    // hub's own reload is not run here).
    zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
    Saves()->GameReloaded(nullptr);
    Deliver();
    EXPECT_EQ(Saves()->GetPendingRewardSaves().size(), 2u) << "the discarded reply confirmed nothing";
    Advance(2);
    Deliver();
    const std::vector<std::string> bodies = SentBodies(kRewards);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[1], Reward(100));
    EXPECT_EQ(bodies[2], Reward(200));
    EXPECT_TRUE(Saves()->GetPendingRewardSaves().empty());
}

}  // namespace
