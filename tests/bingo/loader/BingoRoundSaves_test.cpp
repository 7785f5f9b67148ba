// The process-lived round saves on the outbox against the local game server:
// one save in flight at a time, oldest first; a failure sent again after a
// wait that doubles from 2 s to 30 s, without a limit; rounds queued offline
// each saved once; confirmations after the room closed (the record
// refreshed, none of the room's steps); a save whose reply a game reload
// discarded; every fault of a save's exchange, and a restart while a save
// waits or is in flight, ending with each change credited once on the server
// and the shown balances equal to the server's record.
#include "bingo/loader/BingoRoundSaves.h"

#include "bingo/loader/BingoMachineLoader.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/WLUserData.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/BingoRoomTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>

#include <functional>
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
    EXPECT_FALSE(zobrin::ServerOutbox::GetInstance()->IsSending());
    EXPECT_EQ(zobrin::ServerOutbox::GetInstance()->GetRetryWait(), 2)
        << "a confirmation starts the waits again";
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

TEST_F(BingoRoundSavesThreads, ARefusedRewardSaveIsNotTakenForAConfirmationAndNotSentAgain) {
    ASSERT_TRUE(server.Script(
        R"({"match":{"kvcall":"User.saveBingoRewardsV1"},"action":{"result":{"status":"failed","message":"No."}}})"));
    auto* room = new BingoMachineLoader();
    const size_t refreshes = RefreshCount();
    room->SaveRewardsToServer(Reward(100));
    Deliver();
    Advance(30);
    Deliver();
    EXPECT_TRUE(Saves()->GetPendingRewardSaves().empty()) << "settled for good";
    EXPECT_EQ(SentBodies(kRewards).size(), 1u);
    EXPECT_EQ(KeptSaves(kRewards), 0u);
    EXPECT_FALSE(hud->getDisableUpdate()) << "none of a confirmation's steps";
    EXPECT_TRUE(TakeGameMessages().empty());
    EXPECT_EQ(RefreshCount(), refreshes + 1) << "the server's record shown again";
    room->release();
}

TEST_F(BingoRoundSavesThreads, StatsAndSpinWheelRepliesAfterTheRoomClosedOnlyRefreshTheRecord) {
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
    EXPECT_EQ(RefreshCount(), refreshes + 2) << "each confirmation shows the server's record";
    EXPECT_FALSE(BingoMachineLoader::GetSpinWheelEnablePending()) << "nothing reached the gone room";
    EXPECT_FALSE(hud->getDisableUpdate());
    EXPECT_TRUE(TakeGameMessages().empty());
}

TEST_F(BingoRoundSavesThreads, ASaveWhoseReplyAGameReloadDiscardedIsSentAgainAfterTheWait) {
    Json::Value slow;
    slow["delay_ms"] = 300;
    ScriptNext(kRewards, slow);
    Saves()->AddRewardSave(Reward(100));
    Saves()->AddRewardSave(Reward(200));
    // The reload blocks the calls in flight, and the outbox hears of it (the
    // hub's own reload is not run here).
    zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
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

// ---- Every fault of a save's exchange, and restarts --------------------------------------

// A round reward, a card purchase and a spin-wheel win, each made by the
// open room on a record the device and the server agree on.
class BingoSaveFaultsThreads : public BingoRoundSavesThreads {
protected:
    struct Save {
        const char* what;
        const char* method;
        std::function<void(BingoMachineLoader*)> make;
        const char* holding;  // the server's number it changes
        int64_t change;
        std::vector<std::string> messages;  // what the game is told, once
    };

    void SetUp() override {
        BingoRoundSavesThreads::SetUp();
        // Levels far apart: no save raises a level.
        Manager()->setGameData(Parsed(R"({"LevelData":[{"id":1,"xp":100000},{"id":2,"xp":100000}]})"));
        record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        kestova::KSLevelManager::GetInstance()->Initialize(record);
        kestova::KSLevelManager::GetInstance()->setEnableAutoSave(false);
        zbrtest::OutboxFaultKit::ShortenTimeOuts();
    }
    void TearDown() override {
        zbrtest::OutboxFaultKit::RestoreTimeOuts();
        kestova::KSLevelManager::GetInstance()->setEnableAutoSave(true);
        kestova::KSGame::GetTutorialManager()->setTutorialInProgress(false);
        Manager()->setGameData(nullptr);
        BingoRoundSavesThreads::TearDown();
    }

    static std::vector<Save> Saves3() {
        return {
            {"round reward",
             kRewards,
             [](BingoMachineLoader* room) { room->SaveRewardsToServer(Reward(100)); },
             "coins",
             100,
             {"round_over_result_updated result updated"}},
            {"card select",
             "User.saveStatsInfo",
             [](BingoMachineLoader* room) {
                 kestova::KSGame::GetTutorialManager()->setTutorialInProgress(true);
                 room->CardSelectResponse(Parsed(
                     R"({"result":"CARDSELECT success","cardCount":"1","card_cost":"10","machine_identifier":"LVB_TL"})"));
                 kestova::KSGame::GetTutorialManager()->setTutorialInProgress(false);
             },
             "energy",
             -10,
             {}},
            {"spin wheel",
             "User.saveSpinWheelRewards",
             [](BingoMachineLoader* room) {
                 room->SpinWheelRewards(
                     Parsed(R"({"param":[{"currency":"secondaryCurrency","value":"50"}]})"));
             },
             "coins",
             50,
             {"ENABLE_SPIN_WHEEL enable_spin_wheel"}},
        };
    }

    // A fresh server whose record the device has loaded.
    void StartAgreed() {
        ASSERT_TRUE(server.Reset());
        StoreOnServer(
            R"({"firstName":{"Value":{"S":"Ada"}},"blobVersion":{"Value":{"N":"68"}},"coins":{"Value":{"N":"1000"}}})");
        StoreEnergyOnServer(100);
        Users()->UserDataRefreshServer("");
        Deliver();
        if (!record->IsInitialised()) record->InitUserData();
        ASSERT_EQ(record->GetPrimaryCurrency(), 1000);
        TakeGameMessages();
    }
    int64_t Stored(const char* name) {
        return std::stoll(server.Kept("player")["records"][kBlob][name].get("N", "0").asString());
    }
    // The save's change is on the server's ledger once, and the balances the
    // HUD reads are the server's record.
    void ExpectCreditedOnceAndShown(const Save& save, int64_t before, const std::string& what) {
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty()) << what;
        size_t entries = 0;
        for (const Json::Value& entry : server.Ledger(kBlob))
            entries += entry["method"].asString() == save.method;
        EXPECT_EQ(entries, 1u) << what;
        EXPECT_EQ(Stored(save.holding), before + save.change) << what;
        EXPECT_EQ(record->GetPrimaryCurrency(), Stored("coins")) << what << ": the coins shown";
        EXPECT_EQ(record->GetSecondaryCurrency(), Stored("energy")) << what << ": the energy shown";
    }

    whitelabel::WLUserData* record = nullptr;
};

TEST_F(BingoSaveFaultsThreads, EveryFaultEndsWithTheChangeCreditedOnceAndShownOnce) {
    for (const Save& save : Saves3()) {
        for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
            // A restart is the next test's, in flight as well as waiting.
            if (fault.restart) continue;
            const std::string what = std::string(save.what) + ", " + fault.what;
            StartAgreed();
            const int64_t before = Stored(save.holding);
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, save.method, fault)) << what;
            auto* room = new BingoMachineLoader();
            zbrtest::OutboxFaultKit::Send(fault, [&] {
                save.make(room);
                Deliver();
            });
            Drain();
            ExpectCreditedOnceAndShown(save, before, what);
            EXPECT_EQ(TakeGameMessages(), save.messages) << what << ": shown once";
            room->release();
            Deliver();
            // The first, delayed call is still held by the server, which
            // recognises it as a repeat; the next case's reset must not come first.
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        }
    }
}

TEST_F(BingoSaveFaultsThreads,
       ASaveWaitingOrInFlightWhenTheHostIsKilledIsSentAgainAfterTheRestartAndAppliedOnce) {
    for (const Save& save : Saves3()) {
        for (const zbrtest::OutboxFaultKit::KillMoment& moment : zbrtest::OutboxFaultKit::KillMoments()) {
            const std::string what = std::string(save.what) + ", " + moment.what;
            StartAgreed();
            const int64_t before = Stored(save.holding);
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, save.method, moment)) << what;
            auto* room = new BingoMachineLoader();
            save.make(room);
            if (moment.answered) Deliver();
            ASSERT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u) << what;
            // Killed: nothing of the process goes on, only the documents folder.
            zbrtest::OutboxFaultKit::KillAndRestart();
            room->release();
            Deliver();
            // The next start reads the file and sends once the player is known.
            ASSERT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u) << what << ": read back";
            zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
            Drain();
            ExpectCreditedOnceAndShown(save, before, what);
            EXPECT_EQ(SentBodies(save.method).size(), 2u) << what;
            const std::vector<Json::Value> params = ParamsOf(save.method);
            ASSERT_EQ(params.size(), 2u) << what;
            EXPECT_EQ(params[0], params[1]) << what << ": the same request";
        }
    }
}

}  // namespace
