// The product delegate's shadow-card reset and collectible save against the
// local game server: the reset's call on the server outbox, applied once and
// sent again under every fault of its exchange without taking the room's
// reward back, the signed message to the web game, the record's refresh, the
// end of the spinner a popup waits under, and the signed collectible save.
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

#include <string>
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
    // A new case: the server's data cleared, the balances as at the start,
    // and nothing received or shown yet; false when the server did not reset.
    bool StartOver() {
        if (!server.Reset()) return false;
        SetBalances(1000, 50);
        zbrtest::Page().clearReceived();
        delegate->spinnerTags.clear();
        return true;
    }
    // The balances as at the start, the room's reward not taken back by a save.
    void ExpectNothingTakenBack() {
        EXPECT_EQ(Coins(), 1000);
        EXPECT_EQ(Energy(), 50);
        EXPECT_EQ(PowerUps(), 5);
        EXPECT_TRUE(ParamsOf(kPowerUpSave).empty());
    }
    // A reset a puzzle popup waits for, under its "BonusGame" spinner.
    void ResetAsThePopupDoes(const std::string& room) {
        delegate->setShadowCardSpinnerRemoved(false);
        delegate->ResetShadowCardInServer(room);
    }
    // The card ids the reset calls named, oldest first; each call is the
    // blob id, the id and a bare 0.
    std::vector<std::string> ResetCards() {
        std::vector<std::string> cards;
        for (const Json::Value& call : ParamsOf(kReset)) {
            EXPECT_EQ(call[0].asString(), kBlob);
            EXPECT_EQ(call[2], Json::Value(0)) << "a numeric text goes bare";
            cards.push_back(call[1].asString());
        }
        return cards;
    }
    // The card ids of the resets the server applied, in order.
    std::vector<std::string> AppliedResets() {
        std::vector<std::string> cards;
        const Json::Value kept = server.Kept("collectible_saves");
        if (kept.isObject())
            for (const Json::Value& call : kept[kBlob]) {
                EXPECT_EQ(call["body"]["value"].asString(), "0");
                cards.push_back(call["body"]["shadowCardId"].asString());
            }
        return cards;
    }
    static bool OutboxEmpty() { return zobrin::ServerOutbox::GetInstance()->GetEntries().empty(); }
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
    ResetAsThePopupDoes("LVB_PU");
    ASSERT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u);
    EXPECT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().front().kind,
              lvb::LVBGameDelegate::kShadowCardResetKind);
    EXPECT_FALSE(delegate->getShadowCardSpinnerRemoved());
    Deliver();

    EXPECT_EQ(ResetCards(), std::vector<std::string>{"SC_PU"});
    EXPECT_EQ(AppliedResets(), std::vector<std::string>{"SC_PU"});
    EXPECT_EQ(ResetMessages(), std::vector<std::string>{"reset_shadow_card Shadow Card Reset"});
    EXPECT_EQ(RefreshCount(), refreshes + 1);
    EXPECT_TRUE(OutboxEmpty());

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
    // A failure that comes after the reset settled does nothing.
    zobrin::ServerOutbox::GetInstance()->ReplyFailed(nullptr);
    Deliver();
    Advance(4);
    EXPECT_EQ(ResetCards().size(), 1u);
    EXPECT_EQ(delegate->spinnerTags.size(), 1u);

    // A reset nobody waits for (its popup gone, or read back after a
    // restart) hides no spinner.
    delegate->ResetShadowCardInServer("LVB_PU");
    Deliver();
    Advance(4);
    EXPECT_EQ(ResetMessages().size(), 2u);
    EXPECT_EQ(delegate->spinnerTags.size(), 1u);
}

TEST_F(LVBGameDelegateShadowCardThreads, TheResetIsAppliedOnceWhateverTheFaultAndTakesNothingBack) {
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(StartOver());
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kReset, fault));
        zbrtest::OutboxFaultKit::Send(fault, [&] { ResetAsThePopupDoes("LVB_PU"); });
        Deliver();
        const bool settled = OutboxEmpty();
        // The player waits for the first try at most.
        EXPECT_EQ(delegate->spinnerTags,
                  settled ? std::vector<std::string>{} : std::vector<std::string>{"-BonusGame"});
        if (fault.restart) {
            zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        }
        Drain();
        EXPECT_TRUE(OutboxEmpty());
        for (const std::string& card : ResetCards()) EXPECT_EQ(card, "SC_PU") << "resent unchanged";
        EXPECT_EQ(AppliedResets(), std::vector<std::string>{"SC_PU"});
        EXPECT_EQ(ResetMessages().size(), 1u);
        ExpectNothingTakenBack();
        Advance(3);
        EXPECT_EQ(Count("-BonusGame"), 1u) << "hidden once";
        EXPECT_TRUE(delegate->getShadowCardSpinnerRemoved());
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(LVBGameDelegateShadowCardThreads, FailuresInARowAreSentAgainUntilTheResetIsSettledAndTakeNothingBack) {
    const struct {
        const char* name;
        const char* room;
        int failures;
        const char* card;
    } cases[] = {
        {"three failures", "LVB_PU", 3, "SC_PU"},
        {"four failures, once the last of the quick retries", "LVB_PU", 4, "SC_PU"},
        {"six failures", "LVB_PU", 6, "SC_PU"},
        // The bonus game's spinner keeps touches off: it goes even without a card to name.
        {"a room without a shadow card", "LVB_UNKNOWN", 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartOver());
        FailNext(kReset, c.failures);
        ResetAsThePopupDoes(c.room);
        Drain();
        EXPECT_TRUE(OutboxEmpty());
        EXPECT_EQ(ResetCards(), std::vector<std::string>(c.failures + 1, c.card));
        EXPECT_EQ(AppliedResets(), std::vector<std::string>{c.card});
        EXPECT_EQ(ResetMessages().size(), 1u);
        ExpectNothingTakenBack();
        Advance(3);
        EXPECT_EQ(delegate->spinnerTags, std::vector<std::string>{"-BonusGame"})
            << "after the first failed try, and only then";
    }
}

TEST_F(LVBGameDelegateShadowCardThreads, ARefusedResetTakesNothingBackAndShowsTheServersRecord) {
    ASSERT_TRUE(server.Script(
        R"({"match":{"kvcall":"Game.setShadowCardDetails"},"action":{"result":{"status":"failed"}}})"));
    const size_t refreshes = RefreshCount();
    ResetAsThePopupDoes("LVB_PU");
    Drain();
    EXPECT_TRUE(OutboxEmpty()) << "settled for good";
    EXPECT_EQ(ResetCards().size(), 1u) << "never sent again";
    EXPECT_TRUE(ResetMessages().empty());
    EXPECT_EQ(RefreshCount(), refreshes + 1);
    EXPECT_EQ(delegate->spinnerTags, std::vector<std::string>{"-BonusGame"});
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(PowerUps(), 5);
    EXPECT_TRUE(ParamsOf(kPowerUpSave).empty());
}

TEST_F(LVBGameDelegateShadowCardThreads, TwoResetsAreEachSentInTurnUntilSettled) {
    // The second no longer replaces the first: each set's card is reset.
    FailNext(kReset, 4);
    ResetAsThePopupDoes("LVB_PU");
    ResetAsThePopupDoes("LVB_NR");
    Drain();
    EXPECT_TRUE(OutboxEmpty());
    EXPECT_EQ(ResetCards(), (std::vector<std::string>{"SC_PU", "SC_PU", "SC_PU", "SC_PU", "SC_PU", "SC_NR"}));
    EXPECT_EQ(AppliedResets(), (std::vector<std::string>{"SC_PU", "SC_NR"}));
    EXPECT_EQ(Coins(), 1000);
    Advance(4);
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
            zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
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
