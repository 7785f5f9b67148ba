// The player-data calls on the server outbox against the local game server:
// the power-up sink, the product's power-up save (alone, as a rewarded ad
// grants power-ups, behind another save that changes them, and before the
// record is read again after it), the reimbursement and the reward points
// added and cleared. Every fault of a call's exchange, and a restart while
// the call waits or is in flight, ends with the change applied once on the
// server, shown once, and the shown holdings equal to the server's record; a
// refusal changes nothing and shows the server's record again.
#include "bingo/loader/BingoRoundSaves.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "product/LVBGameDelegate.h"
#include "support/BingoRoomTestKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class PlayerDataSaveFaultsThreads : public zbrtest::BingoRoomTest {
protected:
    struct Path {
        const char* what;
        const char* method;
        std::function<void(PlayerDataSaveFaultsThreads*)> make;
        // Checks the change is on the server once and shown once.
        std::function<void(PlayerDataSaveFaultsThreads*, const std::string&)> expectOnce;
        // What the server holds before the change, settled without a fault.
        std::function<void(PlayerDataSaveFaultsThreads*)> prepare = nullptr;
    };

    void SetUp() override {
        BingoRoomTest::SetUp();
        record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        zbrtest::OutboxFaultKit::ShortenTimeOuts();
    }
    void TearDown() override {
        zbrtest::OutboxFaultKit::RestoreTimeOuts();
        BingoRoomTest::TearDown();
    }

    static zobrin::ServerOutbox* Outbox() { return zobrin::ServerOutbox::GetInstance(); }

    // A fresh server holding three "p1" power-ups and 50 energy, whose record
    // the device has loaded.
    void StartAgreed() {
        ASSERT_TRUE(server.Reset());
        StoreOnServer(
            R"({"firstName":{"Value":{"S":"Ada"}},"blobVersion":{"Value":{"N":"68"}},"coins":{"Value":{"N":"1000"}},)"
            R"("energy":{"Value":{"N":"50"}},"powerUps_":{"Value":{"S":"{\"p1\":3}"}}})");
        Users()->UserDataRefreshServer("");
        Deliver();
        if (!record->IsInitialised()) record->InitUserData();
        ASSERT_EQ(record->GetSecondaryCurrency(), 50);
        delegate->popupsAsked.clear();
    }
    size_t LedgerEntries(const char* method) {
        size_t entries = 0;
        for (const Json::Value& entry : server.Ledger(kBlob)) entries += entry["method"].asString() == method;
        return entries;
    }
    std::string ShownPowerUps() {
        return zobrin::ZBRJSONParser::GetJsonString(record->getParameters()->objectForKey("powerUps"));
    }
    // "p1" is on the server's record `count` times, by one power-up save, and
    // the device shows it so, also once the record is read again.
    void ExpectPowerUpsOnce(const std::string& what, int count) {
        EXPECT_EQ(LedgerEntries("User.savePowerupDataWithHashing"), 1u) << what;
        EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.p1"), count) << what << ": the server's record";
        const std::string shown = R"({"p1":)" + std::to_string(count) + "}";
        const auto held = [this] { return zobrin::ZBRJSONParser::GetJsonString(record->GetPowerUps()); };
        EXPECT_EQ(ShownPowerUps(), shown) << what;
        EXPECT_EQ(held(), shown) << what;
        Users()->UserDataRefreshServer("");
        Drain();
        EXPECT_EQ(ShownPowerUps(), shown) << what << ": read again";
        EXPECT_EQ(held(), shown) << what << ": read again";
        EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.p1"), count) << what << ": nothing saved on top";
    }
    size_t PopupsAsked(const std::string& name) {
        const std::vector<std::string>& asked = delegate->popupsAsked;
        return static_cast<size_t>(std::count(asked.begin(), asked.end(), name));
    }

    // One "p1" power-up spent.
    static engine::Dictionary* OneP1() {
        engine::Dictionary* spent = engine::Dictionary::create();
        spent->setObject(zobrin::ZBRString::createWithInt(1), "p1");
        return spent;
    }

    static std::vector<Path> Paths() {
        return {
            {"power-up sink", "User.sinkPowerups",
             [](PlayerDataSaveFaultsThreads* t) { t->Users()->UpdatePowerup(OneP1()); },
             [](PlayerDataSaveFaultsThreads* t, const std::string& what) {
                 EXPECT_EQ(t->LedgerEntries("User.sinkPowerups"), 1u) << what;
                 EXPECT_EQ(t->server.LedgerTotal(kBlob, "powerUps.p1"), 3 - 1)
                     << what << ": three stored, one taken";
                 EXPECT_EQ(t->ShownPowerUps(), R"({"p1":2})") << what << ": the server's counts shown";
             }},
            {"power-up save", "User.savePowerupDataWithHashing",
             [](PlayerDataSaveFaultsThreads* t) {
                 t->delegate->SavePowerUpToServer(R"({"powerUpOffset":{"p1":2}})");
             },
             [](PlayerDataSaveFaultsThreads* t, const std::string& what) {
                 const Json::Value kept = t->server.Kept("powerup_save")[kBlob];
                 EXPECT_EQ(kept.size(), 1u) << what << ": " << kept.toStyledString();
                 t->ExpectPowerUpsOnce(what, 3 + 2);
             }},
            // The device adds the ad's power-ups, tells the server the offset
            // and saves its record: the server must end with them once.
            {"rewarded ad's power-ups", "User.savePowerupDataWithHashing",
             [](PlayerDataSaveFaultsThreads* t) {
                 t->delegate->OnRewardedAdBonusEarned(Parsed(R"({"rewards":{"powerups":{"p1":2}}})"));
             },
             [](PlayerDataSaveFaultsThreads* t, const std::string& what) {
                 t->ExpectPowerUpsOnce(what, 3 + 2);
             }},
            {"reimbursement", "User.addReimbursement",
             [](PlayerDataSaveFaultsThreads* t) { t->Users()->AddReimbursement(); },
             [](PlayerDataSaveFaultsThreads* t, const std::string& what) {
                 EXPECT_EQ(t->LedgerEntries("User.addReimbursement"), 1u) << what;
                 EXPECT_EQ(t->record->GetSecondaryCurrency(), 50 + 500) << what << ": credited once";
                 EXPECT_EQ(t->server.LedgerTotal(kBlob, "energy"), 50 + 500)
                     << what << ": the record holds it once";
                 EXPECT_EQ(t->PopupsAsked("Reimbursement:500"), 1u) << what << ": shown once";
             }},
            {"reward points", "User.setRewardPoints",
             [](PlayerDataSaveFaultsThreads* t) { t->Users()->AddKestoRewardPoints(5); },
             [](PlayerDataSaveFaultsThreads* t, const std::string& what) {
                 EXPECT_EQ(t->LedgerEntries("User.setRewardPoints"), 1u) << what;
                 EXPECT_EQ(t->server.LedgerTotal(t->Users()->GetUserIdWithPrefix(), "rewardPoints"), 5)
                     << what;
                 EXPECT_DOUBLE_EQ(t->Users()->GetKestoRewardPoints(), 5) << what << ": the server's total";
                 EXPECT_DOUBLE_EQ(t->Users()->GetKRCOffsetPoints(), 0) << what << ": none left pending";
             }},
            {"reward points cleared", "User.unsetRewardPoints",
             [](PlayerDataSaveFaultsThreads* t) { t->Users()->ResetKestoRewardPoints(); },
             [](PlayerDataSaveFaultsThreads* t, const std::string& what) {
                 EXPECT_EQ(t->LedgerEntries("User.unsetRewardPoints"), 1u) << what;
                 EXPECT_EQ(t->server.LedgerTotal(t->Users()->GetUserIdWithPrefix(), "rewardPoints"), 0)
                     << what << ": the five held before cleared";
                 EXPECT_DOUBLE_EQ(t->Users()->GetKestoRewardPoints(), 0) << what << ": the server's total";
             },
             [](PlayerDataSaveFaultsThreads* t) {
                 // The clear names its player only in the query, as the sign-in's configuration sets it.
                 zobrin::JSONRPCClient::SetUserBlobID(t->Users()->GetBlobID());
                 t->Users()->AddKestoRewardPoints(5);
             }},
        };
    }

    void ScriptOnce(const char* method, const char* action, const std::string& what) {
        Json::Value rule;
        rule["match"]["kvcall"] = method;
        rule["action"] = zbrtest::ParseJsonText(action);
        rule["times"] = 1;
        ASSERT_TRUE(server.Script(rule)) << what;
    }

    whitelabel::WLUserData* record = nullptr;
};

TEST_F(PlayerDataSaveFaultsThreads, EveryFaultEndsWithTheChangeAppliedOnceAndShownOnce) {
    for (const Path& path : Paths()) {
        for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
            // A restart is the next test's, in flight as well as waiting.
            if (fault.restart) continue;
            const std::string what = std::string(path.what) + ", " + fault.what;
            StartAgreed();
            if (path.prepare) {
                path.prepare(this);
                Drain();
            }
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, path.method, fault)) << what;
            zbrtest::OutboxFaultKit::Send(fault, [&] {
                path.make(this);
                Deliver();
            });
            Drain();
            EXPECT_TRUE(Outbox()->GetEntries().empty()) << what;
            path.expectOnce(this, what);
            // The first, delayed call is still held by the server, which
            // recognises it as a repeat; the next case's reset must not come first.
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        }
    }
}

TEST_F(PlayerDataSaveFaultsThreads, ACallWaitingOrInFlightWhenTheHostIsKilledIsSentAgainAfterTheRestart) {
    for (const Path& path : Paths()) {
        for (const zbrtest::OutboxFaultKit::KillMoment& moment : zbrtest::OutboxFaultKit::KillMoments()) {
            const std::string what = std::string(path.what) + ", " + moment.what;
            StartAgreed();
            if (path.prepare) {
                path.prepare(this);
                Drain();
            }
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, path.method, moment)) << what;
            path.make(this);
            if (moment.answered) Deliver();
            ASSERT_EQ(Outbox()->GetEntries().size(), 1u) << what;
            // Killed: nothing of the process goes on, only the documents folder.
            zbrtest::OutboxFaultKit::KillAndRestart();
            Deliver();
            ASSERT_EQ(Outbox()->GetEntries().size(), 1u) << what << ": read back";
            Outbox()->SetPlayer(kBlob);
            Drain();
            EXPECT_TRUE(Outbox()->GetEntries().empty()) << what;
            path.expectOnce(this, what);
            const std::vector<Json::Value> params = ParamsOf(path.method);
            ASSERT_EQ(params.size(), 2u) << what;
            EXPECT_EQ(params[0], params[1]) << what << ": the same request";
        }
    }
}

TEST_F(PlayerDataSaveFaultsThreads,
       AnAdsPowerUpsWaitingThroughASwitchOfAccountReachTheirPlayerOnceOnTheWayBack) {
    constexpr const char* kOther = "Lorvane_4000002";
    StartAgreed();
    FailNext("User.savePowerupDataWithHashing", 1);
    delegate->OnRewardedAdBonusEarned(Parsed(R"({"rewards":{"powerups":{"p1":2}}})"));
    Deliver();
    ASSERT_EQ(Outbox()->GetEntries().size(), 1u) << "waiting for its resend";

    // The other account signed in (its own record is another test's).
    Users()->LeavePlayer();
    Users()->SetBlobID(kOther);
    for (int i = 0; i < 10; ++i) Advance(2);
    Deliver();
    EXPECT_EQ(Outbox()->GetEntries().size(), 1u) << "not sent for the other player";
    EXPECT_TRUE(server.Kept("player")["records"][kOther].isNull());
    EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.p1"), 3);

    Users()->LeavePlayer();
    Users()->SetBlobID(kBlob);
    Users()->UserDataRefreshServer("");
    Drain();
    EXPECT_TRUE(Outbox()->GetEntries().empty());
    ExpectPowerUpsOnce("back on the first account", 3 + 2);
}

// A power-up sink's, a bingo round's or a spin's save (each changes the
// server's "p1" count) meets a fault, or the host restarts with it waiting;
// then a rewarded ad grants two "p1", shown at once, and the game makes full
// saves while the outbox works. The ad's power-up save waits behind the
// earlier save, and the full saves leave the counts out until it settles: a
// total stored meanwhile would either drop the earlier save's change or count
// the ad's power-ups a second time once their save is resent.
TEST_F(PlayerDataSaveFaultsThreads, AnAdsPowerUpsBehindAnotherWaitingSaveReachTheServerOnceWithIt) {
    const struct {
        const char* what;
        const char* method;
        std::function<void()> make;
        int p1;     // on the server's record afterwards, with the ad's two
        int coins;  // the same
    } saves[] = {
        {"power-up sink", "User.sinkPowerups",
         [] { kestova::KSGame::GetUserDataManager()->UpdatePowerup(OneP1()); }, 3 - 1 + 2, 1000},
        {"bingo round", "User.saveBingoRewardsV1",
         [] {
             lvb::BingoRoundSaves::GetInstance()->AddRewardSave(
                 R"({"coinsOffset":70,"energyOffset":4,"XpOffset":20,"CollectiblesOffset":[],)"
                 R"("PowerupsOffset":{"p1":1},"cardCount":1,"bingoWins":1,"roomId":"r1","level":1,)"
                 R"("levelXPOffset":0,"currentXP":20,"levelFactor":0,"levelBonus":0,"levelBonusPowerups":0})");
         },
         3 + 1 + 2, 1070},
        {"spin wheel", "User.saveSpinWheelRewards",
         [] {
             lvb::BingoRoundSaves::GetInstance()->SendSpinWheelSave(
                 R"({"coinsOffset":70,"energyOffset":4,"xpOffset":0,"powerupsOffset":{"p1":1}})");
         },
         3 + 1 + 2, 1070},
    };
    for (const auto& save : saves) {
        for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
            const std::string what = std::string(save.what) + ", " + fault.what;
            StartAgreed();
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, save.method, fault)) << what;
            zbrtest::OutboxFaultKit::Send(fault, [&] {
                save.make();
                Deliver();
            });
            delegate->OnRewardedAdBonusEarned(Parsed(R"({"rewards":{"powerups":{"p1":2}}})"));
            Deliver();
            if (fault.restart) {
                zbrtest::OutboxFaultKit::KillAndRestart();
                Deliver();
                Outbox()->SetPlayer(kBlob);
                Users()->UserDataRefreshServer("");
            }
            for (int second = 0; second < 60 && !Outbox()->GetEntries().empty(); ++second) {
                Users()->SaveModifiedUserData();
                Advance(1);
                Deliver();
            }
            Drain();
            Users()->SaveModifiedUserData();
            Drain();
            EXPECT_TRUE(Outbox()->GetEntries().empty()) << what;
            EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.p1"), save.p1) << what;
            EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), save.coins) << what;
            const std::string shown = R"({"p1":)" + std::to_string(save.p1) + "}";
            EXPECT_EQ(ShownPowerUps(), shown) << what;
            EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(record->GetPowerUps()), shown) << what;
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        }
    }
}

// A rewarded ad grants two "p1"; their power-up save settles and the read of
// the record that follows fails. Until a record read after the settlement is
// installed, the device's counts are not the server's: they hold a refused
// save's power-ups, or lack one that another device saved since. A full save
// storing them as the total would credit what the server refused or take
// away what it counted.
TEST_F(PlayerDataSaveFaultsThreads,
       AFullSaveBeforeTheRecordIsReadAgainAfterAnAdsPowerUpSaveKeepsTheServersCounts) {
    const struct {
        const char* what;
        bool refused;
        bool otherDeviceAddsOne;
        int p1;  // on the server's record throughout
    } cases[] = {
        {"refused", true, false, 3},
        {"confirmed, another device's power-up saved after it", false, true, 3 + 2 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string counts = R"({"p1":)" + std::to_string(c.p1) + "}";
        StartAgreed();
        if (c.refused) {
            ScriptOnce("User.savePowerupDataWithHashing",
                       R"({"result":{"status":"failed","message":"Not now."}})", c.what);
        }
        FailNext("User.getData", 1);
        const size_t refreshes = RefreshCount();
        delegate->OnRewardedAdBonusEarned(Parsed(R"({"rewards":{"powerups":{"p1":2}}})"));
        Drain();
        ASSERT_TRUE(Outbox()->GetEntries().empty());
        ASSERT_EQ(RefreshCount(), refreshes + 1) << "the read after the settlement, failed";
        if (c.otherDeviceAddsOne) {
            const std::string key = Users()->getFBSecretKey();
            const std::string text = zobrin::JSONRPCClient::BuildRequestText(
                "User.savePowerupDataWithHashing",
                {Users()->GetUserIdWithPrefix(), R"({"powerUpOffset":{"p1":1}})",
                 zobrin::JSONRPCClient::kParamsEnd},
                &key, Users()->GetCurrentServerTime());
            const Json::Value reply =
                server.PostCall("User.savePowerupDataWithHashing", text, "other-device-1");
            ASSERT_TRUE(reply.isMember("result")) << reply;
        }
        ASSERT_EQ(server.LedgerTotal(kBlob, "powerUps.p1"), c.p1);

        Users()->SaveModifiedUserData();
        Drain();
        EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.p1"), c.p1) << "the full save";
        EXPECT_EQ(server.Kept("player")["records"][kBlob]["powerUps_"]["S"].asString(), counts);

        // Read again, the device shows the server's counts and saves nothing on top.
        Users()->UserDataRefreshServer("");
        Drain();
        EXPECT_EQ(ShownPowerUps(), counts);
        EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(record->GetPowerUps()), counts);
        Users()->SaveModifiedUserData();
        Drain();
        EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.p1"), c.p1) << "after the read";
    }
}

TEST_F(PlayerDataSaveFaultsThreads, ARefusedSinkOrSaveChangesNothingAndShowsTheServersRecord) {
    const struct {
        const char* what;
        const char* method;
        const char* refusal;  // the scripted answer (JSON), null: the server's own
        std::function<void()> make;
        std::function<void()> expectShown;
    } refusals[] = {
        {"power-up sink", "User.sinkPowerups", R"({"result":{"status":"failed","message":"Not now."}})",
         [this] { Users()->UpdatePowerup(OneP1()); }, [this] { EXPECT_EQ(ShownPowerUps(), R"({"p1":3})"); }},
        {"power-up save", "User.savePowerupDataWithHashing",
         R"({"result":{"status":"failed","message":"Not now."}})",
         [this] { delegate->SavePowerUpToServer(R"({"powerUpOffset":{"p1":2}})"); },
         [this] {
             EXPECT_TRUE(server.Kept("powerup_save").isNull());
             EXPECT_EQ(ShownPowerUps(), R"({"p1":3})");
         }},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        StartAgreed();
        // The device shows a count the server does not hold.
        record->getParameters()->setObject(zobrin::ZBRJSONParser::ParseData(R"({"p1":9})"), "powerUps");
        if (refusal.refusal) ScriptOnce(refusal.method, refusal.refusal, refusal.what);
        const size_t refreshes = RefreshCount();
        refusal.make();
        Drain();
        Advance(30);
        Deliver();
        EXPECT_EQ(ParamsOf(refusal.method).size(), 1u) << "settled for good";
        EXPECT_EQ(LedgerEntries(refusal.method), 0u);
        EXPECT_EQ(RefreshCount(), refreshes + 1) << "the server's record read again";
        refusal.expectShown();
    }
}

}  // namespace
