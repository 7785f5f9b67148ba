// Credits the device makes with no call of their own, noted per player until
// an offset save carrying them is in the outbox: against the local game
// server, through a kill before that save, a record read before it, a kill
// with the save waiting, and another player signing in.
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/GameConfigTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kestova::KSUserDataManager;

constexpr const char* kBlob = "Lorvane_1000001";
constexpr const char* kOtherBlob = "Lorvane_1000002";

class CreditsForNextSaveThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        SignIn(kBlob);
    }

    // The player named, as after the game's configuration, with a record object of its own.
    void SignIn(const char* player) {
        Users()->SetBlobID(player);
        zobrin::ServerOutbox::GetInstance()->SetPlayer(player);
        record = new whitelabel::WLUserData();
        Users()->setKSUserObject(record);
        record->release();
    }
    // The record read and its values set from it, as at the end of a loading.
    void Load() {
        Users()->GetUserDataFromServer();
        Deliver();
        record->InitUserData();
    }
    // The server's record of the player holds these coins.
    void StoreCoins(const char* player, int coins) {
        Json::Value action;
        action["player_record"]["firstName"] = "Ann";
        action["player_record"]["blobVersion"] = 1;
        action["player_record"]["coins"] = coins;
        action["player_record"]["energy"] = 40;
        ScriptNext("User.getData", action);
        Users()->SetBlobID(player);
        Load();
    }
    // The credit as the tutorial makes it: noted, then added to the record.
    void Credit(int64_t coins, int64_t energy) {
        Users()->NoteCreditForNextSave(coins, energy);
        record->AddCoins(coins);
        record->AddEnergy(energy);
    }
    void KillAndStartAgain() {
        zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        SignIn(kBlob);
        Load();
    }
    std::vector<double> OffsetChanges(const char* player, const char* name) {
        std::vector<double> changes;
        for (const Json::Value& entry : server.Ledger(player))
            if (entry["method"].asString() == "User.setOffsetDataWithHashing" &&
                entry["changes"].isMember(name))
                changes.push_back(entry["changes"][name].asDouble());
        return changes;
    }
    std::string Stored(const char* player, const char* field) {
        return server.Kept("player")["records"][player][field]["N"].asString();
    }
    std::pair<int64_t, int64_t> Noted() { return Users()->GetCreditsForNextSave(); }

    zbrtest::OutboxFaultKit outboxKit;
    whitelabel::WLUserData* record = nullptr;
};

TEST_F(CreditsForNextSaveThreads, ACreditReachesTheServerOnceWhateverComesBeforeTheNextSave) {
    const struct {
        const char* what;
        std::function<void()> between;  // after the credit, before the next offset save
    } cases[] = {
        {"nothing", [] {}},
        {"a kill", [this] { KillAndStartAgain(); }},
        {"a record read", [this] { Load(); }},
        {"a read, then a kill",
         [this] {
             Load();
             KillAndStartAgain();
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_NO_FATAL_FAILURE(StoreCoins(kBlob, 1000));
        const size_t before = OffsetChanges(kBlob, "coins").size();
        Credit(1500, 5);
        EXPECT_EQ(Noted(), std::make_pair(int64_t{1500}, int64_t{5}));
        each.between();
        EXPECT_EQ(record->GetPrimaryCurrency(), 2500) << "the credit shown";
        EXPECT_EQ(record->GetSecondaryCurrency(), 45);

        Users()->SaveOffsetUserData();
        EXPECT_EQ(Noted(), std::make_pair(int64_t{0}, int64_t{0})) << "carried by the save in the outbox";
        outboxKit.Drain([this] { Deliver(); });
        EXPECT_EQ(Stored(kBlob, "coins"), "2500");
        EXPECT_EQ(Stored(kBlob, "energy"), "45");
        const std::vector<double> coins = OffsetChanges(kBlob, "coins");
        EXPECT_EQ(std::vector<double>(coins.begin() + before, coins.end()), std::vector<double>{1500});

        // Once carried, a later start neither shows it twice nor sends it again.
        KillAndStartAgain();
        EXPECT_EQ(record->GetPrimaryCurrency(), 2500);
        Users()->SaveOffsetUserData();
        outboxKit.Drain([this] { Deliver(); });
        EXPECT_EQ(OffsetChanges(kBlob, "coins").size(), before + 1);
        EXPECT_EQ(Stored(kBlob, "coins"), "2500");
    }
}

TEST_F(CreditsForNextSaveThreads, AKillWithTheSaveWaitingInTheOutboxSendsTheCreditOnce) {
    ASSERT_NO_FATAL_FAILURE(StoreCoins(kBlob, 1000));
    Credit(1500, 0);
    // The save goes in the outbox; the host dies before its answer is taken.
    Users()->SaveOffsetUserData();
    KillAndStartAgain();
    EXPECT_EQ(record->GetPrimaryCurrency(), 2500) << "the waiting save on top of the server's record";
    outboxKit.Drain([this] { Deliver(); });
    EXPECT_EQ(Stored(kBlob, "coins"), "2500");
    EXPECT_EQ(OffsetChanges(kBlob, "coins"), std::vector<double>{1500});
    Load();
    EXPECT_EQ(record->GetPrimaryCurrency(), 2500);
}

TEST_F(CreditsForNextSaveThreads, ACreditNotedForOnePlayerIsNeverAnothersAndWaitsForItsOwn) {
    ASSERT_NO_FATAL_FAILURE(StoreCoins(kBlob, 1000));
    Credit(1500, 0);
    // Another account signs in before any save: its record takes nothing of it.
    zbrtest::OutboxFaultKit::KillAndRestartAs(kOtherBlob);
    SignIn(kOtherBlob);
    ASSERT_NO_FATAL_FAILURE(StoreCoins(kOtherBlob, 300));
    EXPECT_EQ(record->GetPrimaryCurrency(), 300);
    Users()->SaveOffsetUserData();
    outboxKit.Drain([this] { Deliver(); });
    EXPECT_TRUE(OffsetChanges(kOtherBlob, "coins").empty());
    EXPECT_EQ(Stored(kOtherBlob, "coins"), "300");

    // The first player again: the credit is shown and sent once.
    zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
    SignIn(kBlob);
    Load();
    EXPECT_EQ(record->GetPrimaryCurrency(), 2500);
    Users()->SaveOffsetUserData();
    outboxKit.Drain([this] { Deliver(); });
    EXPECT_EQ(OffsetChanges(kBlob, "coins"), std::vector<double>{1500});
    EXPECT_EQ(Stored(kBlob, "coins"), "2500");
}

}  // namespace
