// The product delegate's shadow-card reset and collectible save against the
// local game server: the reset's call, its retries under scripted failures,
// the signed message to the web game, the record's refresh, the spinner's
// end, the take-back of the room's reward after the last failure, and the
// signed collectible save that is never retried.
#include "product/LVBGameDelegate.h"

#include "casino/KSCasinoManager.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "framework/display/Tweener.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/BingoRoomTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/WebGamePageKit.h"

#include "net/jsonrpc/ServerOutbox.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kReset = "Game.setShadowCardDetails";
constexpr const char* kUpdate = "User.updateCollectibles";
constexpr const char* kPowerUpSave = "User.savePowerupDataWithHashing";

class LVBGameDelegateShadowCardThreads : public zbrtest::BingoRoomTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        ASSERT_TRUE(server.Reset());
        Manager()->setMachineData(Parsed(R"({"BingoMachineConfig":{"machines":[
            {"machine_identifier":"LVB_PU","machine_name":"Puzzle Parlour","machine_type":"1",
             "collectibleID":"pz_set","bonusGameType":"puzzle","collectibleReward":"r_pz"},
            {"machine_identifier":"LVB_NR","machine_name":"No Reward","machine_type":"1",
             "collectibleID":"nr_set","bonusGameType":"puzzle","collectibleReward":"r_unknown"}]}})"));
        Manager()->setGameData(Parsed(R"({
            "powerups":[{"id":"powerItem1","analyticsID":"instant_daub"}],
            "bingoMachinesDetails":[{"id":"SC_PU","machine_identifier":"LVB_PU"},
                                    {"id":"SC_NR","machine_identifier":"LVB_NR"}],
            "rewards":[{"id":"r_pz","name":"parlour","coins":"700","energy":"20","powerup":{"powerItem1":"2"}}]})"));
        StoreOnServer(R"({"coins":{"Value":{"N":"1000"}},"energy":{"Value":{"N":"50"}}})");
        Users()->UserDataRefreshServer("");
        Deliver();
        record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
        ASSERT_NE(record, nullptr);
        SetBalances(1000, 50);
        // The page checks the messages' signatures under the bingo game's key.
        zbrtest::Page().setIdentity("BINGO", kBlob);
        zbrtest::Page().clearReceived();
        delegate->spinnerTags.clear();
    }
    void TearDown() override {
        Deliver();
        Manager()->setMachineData(nullptr);
        Manager()->setGameData(nullptr);
        BingoRoomTest::TearDown();
    }

    // Reading variables sets every absent one to zero: the balances go last.
    void SetBalances(int64_t coins, int64_t energy) {
        record->SetUserDataVariables(Parsed(R"({"powerUps":{"powerItem1":"5"}})"));
        record->AddCoins(coins - record->GetPrimaryCurrency());
        record->AddEnergy(energy - record->GetSecondaryCurrency());
    }
    // Frames until the condition holds (at most 30 s of them).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
        return true;
    }
    // Until the reset has ended, one way or the other.
    bool UntilResetEnds() {
        return PumpUntil([this] { return delegate->GetPendingShadowCardId().empty(); });
    }
    // The "reset_shadow_card" messages the page received, each signed.
    static std::vector<std::string> ResetMessages() {
        std::vector<std::string> messages;
        for (const webview::ReceivedText& text : zbrtest::PostedToPage()) {
            if (text.event != "reset_shadow_card") continue;
            EXPECT_TRUE(text.signatureValid) << text.text;
            const Json::Value message = zbrtest::ParseJsonText(text.text);
            messages.push_back(message["name"].asString() + " " + message["message"].asString());
        }
        return messages;
    }
    size_t Count(const std::string& tag) const {
        size_t count = 0;
        for (const std::string& seen : delegate->spinnerTags) count += seen == tag;
        return count;
    }
    long long PowerUps() const {
        auto* count = dynamic_cast<engine::String*>(record->GetPowerUps()->objectForKey("powerItem1"));
        return count ? std::stoll(count->getString()) : 0;
    }
    static int64_t Coins() { return kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency(); }
    static int64_t Energy() { return kestova::KSCasinoManager::GetInstance()->GetSecondaryCurrency(); }

    lvb::LVBUserData* record = nullptr;
};

TEST_F(LVBGameDelegateShadowCardThreads, AResetTellsTheGameRefreshesTheRecordAndEndsItsSpinnerOnce) {
    const size_t refreshes = RefreshCount();
    delegate->ResetShadowCardInServer("LVB_PU");
    EXPECT_EQ(delegate->GetPendingShadowCardId(), "SC_PU");
    EXPECT_EQ(delegate->GetShadowCardResetAttempts(), 0);
    EXPECT_FALSE(delegate->getShadowCardSpinnerRemoved());
    Deliver();

    const std::vector<Json::Value> calls = ParamsOf(kReset);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].asString(), kBlob);
    EXPECT_EQ(calls[0][1].asString(), "SC_PU");
    EXPECT_EQ(calls[0][2], Json::Value(0)) << "a numeric text goes bare";
    const Json::Value kept = server.Kept("collectible_saves")[kBlob];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["body"]["shadowCardId"].asString(), "SC_PU");
    EXPECT_EQ(kept[0]["body"]["value"].asString(), "0");
    EXPECT_EQ(ResetMessages(), std::vector<std::string>{"reset_shadow_card Shadow Card Reset"});
    EXPECT_EQ(RefreshCount(), refreshes + 1);
    EXPECT_TRUE(delegate->GetPendingShadowCardId().empty());

    // The spinner goes with the 3.5 s timer (three whole seconds), long
    // before the 500-frame tween ends; the tween's end then does nothing.
    Advance(2);
    EXPECT_TRUE(delegate->spinnerTags.empty());
    EXPECT_FALSE(delegate->getShadowCardSpinnerRemoved());
    Advance(1);
    EXPECT_EQ(delegate->spinnerTags, std::vector<std::string>{"-BonusGame"});
    EXPECT_TRUE(delegate->getShadowCardSpinnerRemoved());
    for (int frame = 0; frame < 510; ++frame) zobrin::Tweener::UpdateTweens();
    Frame();
    EXPECT_EQ(delegate->spinnerTags.size(), 1u);
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(LVBGameDelegateShadowCardThreads, FailuresAreRetriedThreeTimesAndTheLastOneTakesTheRewardBack) {
    const struct {
        const char* name;
        const char* room;
        int failures;
        int64_t coins;  // before the reset
        size_t calls;
        size_t messages;
        int64_t coinsAfter;
        int64_t energyAfter;
        long long powerUpsAfter;
        const char* powerUpSave;  // "" when none goes out
    } cases[] = {
        {"three failures, then a success", "LVB_PU", 3, 1000, 4, 1, 1000, 50, 5, ""},
        {"four failures take everything back", "LVB_PU", 4, 1000, 4, 0, 300, 30, 3,
         R"({"powerUpOffset":{"powerItem1":2}})"},
        {"coins short of the reward are left alone", "LVB_PU", 4, 500, 4, 0, 500, 30, 3,
         R"({"powerUpOffset":{"powerItem1":2}})"},
        {"a room whose reward no row has loses nothing", "LVB_NR", 4, 1000, 4, 0, 1000, 50, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        SetBalances(c.coins, 50);
        zbrtest::Page().clearReceived();
        delegate->spinnerTags.clear();
        FailNext(kReset, c.failures);

        delegate->ResetShadowCardInServer(c.room);
        ASSERT_TRUE(UntilResetEnds());
        // Read before the record's refresh brings the server's values back.
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Energy(), c.energyAfter);
        EXPECT_EQ(PowerUps(), c.powerUpsAfter);
        const bool tookBack = c.failures > 3;
        EXPECT_EQ(delegate->getShadowCardSpinnerRemoved(), tookBack);
        Deliver();

        EXPECT_EQ(ParamsOf(kReset).size(), c.calls);
        EXPECT_EQ(ResetMessages().size(), c.messages);
        EXPECT_EQ(Count("+ResetShadowCard"), 3u);
        EXPECT_EQ(Count("-BonusGame"), tookBack ? 1u : 0u);
        std::vector<std::string> saves;
        for (const Json::Value& params : ParamsOf(kPowerUpSave)) {
            const std::string signed_ = params[1].asString();
            saves.push_back(signed_.substr(0, signed_.find('|')));
        }
        EXPECT_EQ(saves,
                  *c.powerUpSave ? std::vector<std::string>{c.powerUpSave} : std::vector<std::string>{});
        if (!tookBack) {
            Advance(3);
            EXPECT_EQ(Count("-BonusGame"), 1u) << "the success's timer";
        }
        EXPECT_TRUE(delegate->getShadowCardSpinnerRemoved());
    }
}

TEST_F(LVBGameDelegateShadowCardThreads, AFailureThatComesAfterTheResetEndedDoesNothing) {
    for (int failures : {0, 4}) {
        SCOPED_TRACE(failures);
        ASSERT_TRUE(server.Reset());
        if (failures) FailNext(kReset, failures);
        delegate->ResetShadowCardInServer("LVB_PU");
        Deliver();
        const int64_t coins = Coins();
        delegate->spinnerTags.clear();
        delegate->ResetShadowCardInServerFail(nullptr);
        Deliver();
        EXPECT_EQ(ParamsOf(kReset).size(), failures ? 4u : 1u);
        EXPECT_TRUE(delegate->spinnerTags.empty());
        EXPECT_EQ(Coins(), coins);
        Advance(3);
    }
}

TEST_F(LVBGameDelegateShadowCardThreads, ARoomWithoutAShadowCardSendsAnEmptyIdAndItsFailuresStillEndIt) {
    // The bonus game's spinner keeps touches off: a reset that fails for good
    // must hide it even without a card to name.
    FailNext(kReset, 4);
    delegate->ResetShadowCardInServer("LVB_UNKNOWN");
    ASSERT_TRUE(PumpUntil([this] { return !delegate->IsShadowCardResetInFlight(); }));
    Deliver();
    const std::vector<Json::Value> calls = ParamsOf(kReset);
    ASSERT_EQ(calls.size(), 4u);
    for (const Json::Value& call : calls) EXPECT_EQ(call[1].asString(), "");
    EXPECT_EQ(Count("-BonusGame"), 1u);
    EXPECT_TRUE(delegate->getShadowCardSpinnerRemoved());
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(LVBGameDelegateShadowCardThreads, ANewResetReplacesTheOneInFlight) {
    // The client drops the second call while the first is in flight; the
    // first one's failures then act on the newer card, whose room has no reward.
    FailNext(kReset, 4);
    delegate->ResetShadowCardInServer("LVB_PU");
    delegate->ResetShadowCardInServer("LVB_NR");
    EXPECT_EQ(delegate->GetPendingShadowCardId(), "SC_NR");
    ASSERT_TRUE(UntilResetEnds());
    EXPECT_EQ(Coins(), 1000);
    Deliver();
    const std::vector<Json::Value> calls = ParamsOf(kReset);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0][1].asString(), "SC_PU");
    EXPECT_EQ(calls[3][1].asString(), "SC_NR");
}

TEST_F(LVBGameDelegateShadowCardThreads, TheCollectibleStatusGoesOutSignedAndIsKeptOnceWhateverTheFault) {
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    const std::string body = R"({"CollectiblesOffset":{"pz_corner":2}})";
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        delegate->spinnerTags.clear();
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kUpdate, fault));
        auto* placed = engine::Dictionary::create();
        placed->setObject(zobrin::ZBRString::createWithInt(2), "pz_corner");
        auto* status = engine::Dictionary::create();
        status->setObject(placed, "CollectiblesOffset");
        status->retain();
        zbrtest::OutboxFaultKit::Send(fault, [&] { delegate->SaveCollectableStatusToSearver(status); });
        status->release();
        EXPECT_EQ(delegate->spinnerTags, std::vector<std::string>{"+BonusGameClosePopup"});
        Deliver();
        EXPECT_EQ(delegate->spinnerTags,
                  (std::vector<std::string>{"+BonusGameClosePopup", "-BonusGameClosePopup"}))
            << "the spinner goes after the first try, settled or not";
        if (fault.restart) {
            zbrtest::OutboxFaultKit::KillAndRestart();
            zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        }
        Drain();
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        for (const std::string& sent : SentBodies(kUpdate)) EXPECT_EQ(sent, body);
        EXPECT_EQ(delegate->spinnerTags.size(), 2u) << "shown and hidden once";
        // The server checked the signature before it kept the text, once.
        const Json::Value kept = server.Kept("collectible_saves");
        ASSERT_EQ(kept.isObject() ? kept[kBlob].size() : 0u, 1u);
        EXPECT_EQ(kept[kBlob][0]["method"].asString(), kUpdate);
        EXPECT_EQ(kept[kBlob][0]["text"].asString(), body);
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
    // Nothing to save: no call and no spinner.
    const size_t sent = ParamsOf(kUpdate).size();
    delegate->spinnerTags.clear();
    delegate->SaveCollectableStatusToSearver(nullptr);
    Deliver();
    EXPECT_EQ(ParamsOf(kUpdate).size(), sent);
    EXPECT_TRUE(delegate->spinnerTags.empty());
}

}  // namespace
