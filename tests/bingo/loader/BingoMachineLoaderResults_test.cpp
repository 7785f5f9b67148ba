// The bingo loader's round reports against the local game server: the card
// purchase (energy taken here, the stats save's exact body, the refresh, a
// purchase the server refuses), the finished round's reward save (exact
// bodies, the analytics of its sources, the refresh, the game told, the level
// bonus no earlier save sent credited once, also when a video's level-up
// meets a kill), a round without rewards and the blob sync.
#include "bingo/loader/BingoMachineLoader.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/casino/BingoEventFields.h"
#include "bingo/loader/BingoRoundSaves.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "support/AnalyticsTestKit.h"
#include "support/BingoRoomTestKit.h"
#include "support/GameDataFixtures.h"
#include "support/OutboxFaultKit.h"
#include "support/WebGameTestKit.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using lvb::BingoMachineLoader;

// Server method names. They select the bodies counted by SentBodies, which include failed
// attempts, and by KeptSaves, which counts only what the server accepted; they also name the call
// FailNext lets fail and match the ledger's entries.
constexpr const char* kStats = "User.saveStatsInfo";
constexpr const char* kRewards = "User.saveBingoRewardsV1";

// Drives a BingoMachineLoader directly with the room's parsed messages and compares three places:
// the device's record, the bodies sent to the local server and what the server kept. The record,
// level manager and tutorial manager are reached through shared accessors, so state a test changes
// there has to be reset for the next one.
class BingoMachineLoaderResultsThreads : public zbrtest::BingoRoomTest {
protected:
    // The base comes first because it provides the server and the managers used here. The
    // analytics ids given to the power-ups matter later: powerItem2 has to appear as double_coins
    // in the tracked treasure, not under its item id.
    void SetUp() override {
        BingoRoomTest::SetUp();
        // Levels far apart: the rounds' XP raises no level.
        Manager()->setGameData(Parsed(
            R"({"LevelData":[{"id":1,"xp":100000},{"id":2,"xp":100000}],)"
            R"("powerups":[{"id":"powerItem1","analyticsID":"instant_daub"},{"id":"powerItem2","analyticsID":"double_coins"}]})"));
        Manager()->setMachineData(Parsed(
            R"({"BingoMachineConfig":{"machines":[{"machine_identifier":"LVB_HA","analyticsName":"harbour"}]}})"));
        record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        levels = kestova::KSLevelManager::GetInstance();
        levels->Initialize(record);
        // With automatic saving left on, level changes could send saves of their own and disturb
        // the counts of requests; TearDown turns it on again for whoever uses the manager next.
        levels->setEnableAutoSave(false);
        kestova::KestovaAnalyticsManager::GetInstance()->SetInGameCurrencyNames("coins", "energy",
                                                                                "powerups");
        // The call takes a difference, not a balance: a record holding 40 is given +60, and one
        // holding 130 is given -30, so either starts at 100.
        record->UpdateAndSyncLocalEnergy(100 - record->GetSecondaryCurrency());
        room = new BingoMachineLoader();
    }
    // The room is released before the data it was working with is withdrawn. The managers outlive
    // the fixture, so automatic saving, the tutorial flag and both data sets are put back before
    // the base tears down.
    void TearDown() override {
        engine::safeRelease(room);
        levels->setEnableAutoSave(true);
        kestova::KSGame::GetTutorialManager()->setTutorialInProgress(false);
        Manager()->setMachineData(nullptr);
        Manager()->setGameData(nullptr);
        BingoRoomTest::TearDown();
    }
    // The economy records as "origin amount".
    static std::vector<std::string> Sources() {
        // Joins label and amount into one string, so that an expected source such as "bingo_coins
        // 50" checks both at once. Records of other categories are skipped.
        std::vector<std::string> found;
        for (const Json::Value& r : zbrtest::AnalyticsRecords())
            if (r["category"].asString() == "economy")
                found.push_back(r["opt_label"].asString() + " " + r["opt_value1"].asString());
        return found;
    }
    // Collects the labels of the round_summary records only, in the order they were tracked, so a
    // test can count how often a label occurs.
    static std::vector<std::string> RoundSummary() {
        std::vector<std::string> found;
        for (const Json::Value& r : zbrtest::AnalyticsRecords())
            if (r["action"].asString() == "round_summary") found.push_back(r["opt_label"].asString());
        return found;
    }

    whitelabel::WLUserData* record = nullptr;
    kestova::KSLevelManager* levels = nullptr;
    BingoMachineLoader* room = nullptr;
};

TEST_F(BingoMachineLoaderResultsThreads, ACardPurchaseTakesTheEnergySavesItsStatsAndRefreshes) {
    // Outside the tutorial the buy-in is taken on the device: 100 - 30 = 70. A buy-in of 130
    // exceeds the 100 held, so nothing is taken, yet the purchase is still sent for the server to
    // judge. In the tutorial the price is card_cost instead, giving 100 - 10 = 90, and it is also
    // the only case whose body carries a cost to deduct.
    const struct {
        const char* what;
        bool tutorial;
        const char* item;
        int64_t energyAfter;
        const char* body;  // null: nothing saved
    } cases[] = {
        {"bought", false,
         R"({"result":"CARDSELECT success","cardCount":"3","machine_identifier":"LVB_HA","data":{"buyin":"30","initialPaidCurrency":"5"}})",
         70, R"({"cardCount":3,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})"},
        {"buy-in above the energy", false,
         R"({"result":"CARDSELECT success","cardCount":"4","machine_identifier":"LVB_HA","data":{"buyin":"130"}})",
         100, R"({"cardCount":4,"roomId":"LVB_HA","cardCostToDeductInTutorial":0,"enabled":"false"})"},
        {"in the tutorial", true,
         R"({"result":"CARDSELECT success","cardCount":"1","card_cost":"10","machine_identifier":"LVB_TL"})",
         90, R"({"cardCount":1,"roomId":"LVB_TL","cardCostToDeductInTutorial":10,"enabled":"false"})"},
        {"a room whose name needs escaping", false,
         R"({"result":"CARDSELECT success","cardCount":"1","machine_identifier":"LVB_\"q\\"})", 100,
         R"({"cardCount":1,"roomId":"LVB_\"q\\","cardCostToDeductInTutorial":0,"enabled":"false"})"},
        {"not bought", false, R"({"result":"CARDSELECT failed","cardCount":"3","data":{"buyin":"30"}})", 100,
         nullptr},
    };
    // The device clock stands still: the round starts exactly at the time set.
    zobrin::ZBRClock::SetSource([] { return int64_t{0}; });
    for (const auto& c : cases) {
        // Each case starts from an empty server and 100 energy on both sides, so that the counts
        // of sent, kept and refreshed below belong to this case alone.
        ASSERT_TRUE(server.Reset());
        StoreEnergyOnServer(100);
        record->UpdateAndSyncLocalEnergy(100 - record->GetSecondaryCurrency());
        kestova::KSGame::GetTutorialManager()->setTutorialInProgress(c.tutorial);
        Users()->SetServerTime(1800000000);
        room->CardSelectResponse(Parsed(c.item));
        // Holds for the failed card selection too: the start time is set before, or regardless of,
        // the result.
        EXPECT_EQ(room->getRoundStartTime(), 1800000000) << c.what << ": the round start moves in every case";
        EXPECT_EQ(record->GetSecondaryCurrency(), c.energyAfter) << c.what;
        Deliver();
        const std::vector<std::string> sent = SentBodies(kStats);
        // A selection that failed may neither send a save nor ask for the record, and its buyin of
        // 30 is ignored.
        if (!c.body) {
            EXPECT_TRUE(sent.empty()) << c.what;
            EXPECT_EQ(RefreshCount(), 0u) << c.what;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0], c.body) << c.what;
        EXPECT_EQ(KeptSaves(kStats), 1u) << c.what << ": the server took it";
        EXPECT_EQ(RefreshCount(), 1u) << c.what << ": the record asked for again";
    }
}

TEST_F(BingoMachineLoaderResultsThreads, AFailedStatsSaveRefreshesNothingAndIsSentAgainUntilSaved) {
    StoreEnergyOnServer(100);
    // One failure only, so the first sending fails and the resend succeeds. That gives two sent
    // bodies but a single kept save.
    FailNext(kStats, 1);
    room->CardSelectResponse(Parsed(
        R"({"result":"CARDSELECT success","cardCount":"2","machine_identifier":"LVB_HA","data":{"buyin":"0"}})"));
    Deliver();
    EXPECT_EQ(SentBodies(kStats).size(), 1u);
    EXPECT_EQ(RefreshCount(), 0u);
    // Moves the clock on so that the waiting save comes due; without it the second delivery would
    // have nothing to resend.
    Advance(2);
    Deliver();
    const std::vector<std::string> sent = SentBodies(kStats);
    ASSERT_EQ(sent.size(), 2u);
    // The resend has to repeat the stored body unchanged instead of building it anew from a record
    // that may have moved on.
    EXPECT_EQ(sent[1], sent[0]);
    EXPECT_EQ(KeptSaves(kStats), 1u);
    EXPECT_EQ(RefreshCount(), 1u) << "once, after the confirmation";
}

TEST_F(BingoMachineLoaderResultsThreads, APurchaseTheServerRefusesLeavesTheBalanceAndTheRoundIsStillSaved) {
    // Device and server agree on less energy than the cards cost (the room's 3 x 10).
    ASSERT_TRUE(server.Reset());
    // The stored player has no energy yet; the next step gives it 10. The refresh then brings the
    // device to the same balance, so the refusal below cannot come from a stale display.
    StoreOnServer(R"({"firstName":{"Value":{"S":"Ada"}},"blobVersion":{"Value":{"N":"68"}}})");
    StoreEnergyOnServer(10);
    Users()->UserDataRefreshServer("");
    Deliver();
    if (!record->IsInitialised()) record->InitUserData();
    ASSERT_EQ(record->GetSecondaryCurrency(), 10);
    // The refresh made for the setup has already been counted, so the later checks compare with
    // this number: one more after the refused purchase, two more after the round.
    const size_t refreshes = RefreshCount();
    room->CardSelectResponse(Parsed(
        R"({"result":"CARDSELECT success","cardCount":"3","machine_identifier":"LVB_HA","data":{"buyin":"30"}})"));
    Deliver();
    ASSERT_EQ(SentBodies(kStats).size(), 1u);
    EXPECT_EQ(KeptSaves(kStats), 0u) << "the server refused it";
    EXPECT_EQ(RefreshCount(), refreshes + 1) << "the server's balance asked for";
    EXPECT_EQ(record->GetSecondaryCurrency(), 10) << "the balance stands, not below 0";

    room->RoundResults(Parsed(
        R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA",)"
        R"("value":{"rank":{"secondaryCurrency":"100","primaryCurrency":"5"},"extra":{"xp":"40","cardCount":"3"}}})"));
    Deliver();
    EXPECT_EQ(KeptSaves(kRewards), 1u) << "the round's rewards are saved all the same";
    EXPECT_EQ(RefreshCount(), refreshes + 2);
    // The refused 30 leaves no trace: 10 + 5 = 15. Had the device kept a debt or the purchase been
    // charged later, the sum would differ.
    EXPECT_EQ(record->GetSecondaryCurrency(), 15) << "the server's balance: its 10 and the 5 won";
}

TEST_F(BingoMachineLoaderResultsThreads, ARoomIdWithIllFormedUtf8IsSavedOnceByBothSaves) {
    // The room page names its room with bytes that are no UTF-8: both saves
    // carry it, signed over the text the server decodes.
    ASSERT_TRUE(server.Reset());
    StoreOnServer(
        R"({"firstName":{"Value":{"S":"Ada"}},"blobVersion":{"Value":{"N":"68"}},)"
        R"("coins":{"Value":{"N":"1000"}},"energy":{"Value":{"N":"100"}},"xp":{"Value":{"N":"0"}}})");
    Users()->UserDataRefreshServer("");
    Deliver();
    if (!record->IsInitialised()) record->InitUserData();
    ASSERT_EQ(record->GetSecondaryCurrency(), 100);
    // Three ill-formed pieces: 0xff can start no character, 0xc3 lacks its continuation byte
    // because H follows, and 0xe2 0x82 is a three-byte character cut short at the end. Each piece
    // turns into one replacement character, EF BF BD in UTF-8, so the last two bytes give one and
    // not two.
    const std::string roomId = "LVB_\xff\xc3HA\xe2\x82";
    const std::string sentRoom = "LVB_\xef\xbf\xbd\xef\xbf\xbdHA\xef\xbf\xbd";
    // The tutorial is on for the purchase only, which makes card_cost the price. It is turned off
    // again before the round so that the reward save runs under ordinary conditions.
    kestova::KSGame::GetTutorialManager()->setTutorialInProgress(true);
    room->CardSelectResponse(Parsed(R"({"result":"CARDSELECT success","cardCount":"1","card_cost":"10",)"
                                    R"("machine_identifier":")" +
                                    roomId + R"("})"));
    kestova::KSGame::GetTutorialManager()->setTutorialInProgress(false);
    room->RoundResults(
        Parsed(R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":")" + roomId +
               R"(","value":{"rank":{"secondaryCurrency":"100","primaryCurrency":"5"},)"
               R"("extra":{"cardCount":"1"}}})"));
    Drain();
    // A signature made over the raw bytes would not match the decoded text and would force further
    // sendings, so the count of one shows that both sides signed the same string.
    EXPECT_EQ(SentBodies(kStats).size(), 1u) << "accepted at the first sending";
    EXPECT_EQ(SentBodies(kRewards).size(), 1u);
    const Json::Value kept = server.Kept("bingo_saves")[kBlob];
    ASSERT_EQ(kept.size(), 2u) << kept.toStyledString();
    EXPECT_EQ(kept[0]["method"].asString(), kStats);
    EXPECT_EQ(kept[0]["body"]["roomId"].asString(), sentRoom);
    EXPECT_EQ(kept[1]["method"].asString(), kRewards);
    EXPECT_EQ(kept[1]["body"]["roomId"].asString(), sentRoom);
    const Json::Value stored = server.Kept("player")["records"][kBlob];
    // In a round's message secondaryCurrency means coins and primaryCurrency energy, while the
    // record's GetSecondaryCurrency returns energy. Hence 1000 + 100 = 1100 coins, and 100 - 10 +
    // 5 = 95 energy.
    EXPECT_EQ(stored["coins"]["N"].asString(), "1100");
    EXPECT_EQ(stored["energy"]["N"].asString(), "95") << "10 for the card, 5 won";
    EXPECT_EQ(stored["xp"]["N"].asString(), "0");
    std::vector<std::string> methods;
    // The ledger is checked besides the balances because it lists every change by method: a save
    // applied twice would show as a second entry. Its totals include the starting balances, so
    // they must equal the stored values.
    for (const Json::Value& entry : server.Ledger(kBlob)) methods.push_back(entry["method"].asString());
    EXPECT_EQ(std::count(methods.begin(), methods.end(), kStats), 1);
    EXPECT_EQ(std::count(methods.begin(), methods.end(), kRewards), 1);
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 1100);
    EXPECT_EQ(server.LedgerTotal(kBlob, "energy"), 95);
    EXPECT_TRUE(lvb::BingoRoundSaves::GetInstance()->GetPendingRewardSaves().empty());
    EXPECT_EQ(record->GetSecondaryCurrency(), 95) << "the shown energy is the server's";
}

// The journaling casino with the record's energy, as the product's interface gives it.
class RecordEnergyCasino : public zbrtest::JournalingCasino {
public:
    // Reads the record at every call, so a balance corrected by a refresh is seen at once. Without
    // a record it answers 0 instead of following a null pointer.
    int64_t GetSecondaryCurrency() override {
        auto* record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        return record ? record->GetSecondaryCurrency() : 0;
    }
};

// In the first case the device shows 40 and can pay 30, but the server holds 20 and refuses. In
// the second both hold 100, so the refusal has to come from the scripted answer, which shows that
// a failed result is handled the same way even when the energy would do.
TEST_F(BingoMachineLoaderResultsThreads, ARefusedCardPurchaseShowsTheServersEnergyAndOffersEnergy) {
    const struct {
        const char* what;
        int64_t serverEnergy;
        int64_t shownEnergy;       // stale: above the server's
        const char* scriptedRule;  // null: the server refuses by itself
    } cases[] = {
        {"the server's own refusal", 20, 40, nullptr},
        {"a failed result", 100, 100,
         R"({"match":{"kvcall":"User.saveStatsInfo"},"action":{"result":)"
         R"({"status":"failed","message":"Not enough energy."}},"times":-1})"},
    };
    RecordEnergyCasino casino;
    // The interface is replaced so that the journal records the offer of energy and the casino
    // reports the record's real balance. It points to a local object and is exchanged again at the
    // end of the test.
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        StoreOnServer(R"({"firstName":{"Value":{"S":"Ada"}},"blobVersion":{"Value":{"N":"68"}}})");
        StoreEnergyOnServer(c.serverEnergy);
        if (c.scriptedRule) {
            ASSERT_TRUE(server.Script(c.scriptedRule));
        }
        Users()->UserDataRefreshServer("");
        Deliver();
        if (!record->IsInitialised()) record->InitUserData();
        // Makes the display stale on purpose, after the refresh that brought the server's value:
        // 40 - 20 adds 20 on the device alone. In the second case the difference is 0.
        record->UpdateAndSyncLocalEnergy(c.shownEnergy - record->GetSecondaryCurrency());
        // Bought twice: the second purchase is refused like the first, and neither is charged.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // The offer has to be made anew for each attempt, so what the first one wrote must not
            // satisfy the check for the second.
            casino.journal.clear();
            room->CardSelectResponse(Parsed(
                R"({"result":"CARDSELECT success","cardCount":"3","machine_identifier":"LVB_HA","data":{"buyin":"30"}})"));
            Deliver();
            Deliver();
            // Every attempt is sent exactly once: a refusal is final and must not be resent like a
            // failed delivery. In the first case the second attempt starts with 20 shown, too
            // little for 30, and is sent nevertheless.
            EXPECT_EQ(SentBodies(kStats).size(), static_cast<size_t>(attempt)) << c.what;
            EXPECT_EQ(KeptSaves(kStats), 0u) << c.what << ": nothing charged";
            for (const Json::Value& entry : server.Ledger(kBlob)) {
                EXPECT_NE(entry["method"].asString(), kStats) << c.what << ": " << entry.toStyledString();
            }
            // Server ledger, device record and HUD must agree on the same number after a refusal;
            // the HUD is checked on its own because it holds a value of its own to show.
            EXPECT_EQ(server.LedgerTotal(kBlob, "energy"), c.serverEnergy) << c.what;
            EXPECT_EQ(record->GetSecondaryCurrency(), c.serverEnergy)
                << c.what << " (attempt " << attempt << "): the shown energy is the server's";
            EXPECT_EQ(hud->GetSecondaryCurrencyInHUD(), c.serverEnergy) << c.what;
            EXPECT_NE(std::find(casino.journal.begin(), casino.journal.end(), "ooc 0 1 1"),
                      casino.journal.end())
                << c.what << ": the player is offered energy";
        }
    }
    // The local casino ends with this function, so the shared manager gets the fixture's interface
    // back here.
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&bingo);
}

TEST_F(BingoMachineLoaderResultsThreads, RoundRewardsAreSavedWithTheirExactBody) {
    // The first case adds up rank, extra and treasure: 100 + 50 + 20 = 170 coins and 5 + 2 = 7
    // energy. Its bingoWins is 3, the number of bingoRanks entries, although the message says 1;
    // the second case has no ranks and keeps the 1 it was given. Absent members become 0 or empty
    // containers, never missing from the body.
    const struct {
        const char* what;
        const char* item;
        const char* body;
        std::vector<std::string> sources;  // besides the two round totals
    } cases[] = {
        {"extra and treasure coins",
         R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA","value":{)"
         R"("rank":{"secondaryCurrency":"100","primaryCurrency":"5"},)"
         R"("extra":{"xp":"40","extraCoins":"50","treasuresecondaryCurrency":"20","treasureprimaryCurrency":"2","cardCount":"4","bingoWins":"1",)"
         R"("bingoRanks":["1","2","3"],"treasurecollectible":[{"id":"ha_c1"},{"id":"ha_c2"}],"powerups":{"powerItem2":"3"}}}})",
         R"({"coinsOffset":170,"energyOffset":7,"XpOffset":40,"CollectiblesOffset":["ha_c1","ha_c2"],)"
         R"("PowerupsOffset":{"powerItem2":3},"cardCount":4,"bingoWins":3,"roomId":"LVB_HA","level":1,)"
         R"("levelXPOffset":40,"currentXP":40,"levelFactor":$F,"levelBonus":0,"levelBonusPowerups":0})",
         {"treasure_coins 20", R"(treasure_powerups {\"double_coins\":3})", "bingo_coins 50"}},
        {"no power-ups, wins as given",
         R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA","value":{)"
         R"("rank":{"secondaryCurrency":"10"},"extra":{"cardCount":"1","bingoWins":"1"}}})",
         R"({"coinsOffset":10,"energyOffset":0,"XpOffset":0,"CollectiblesOffset":[],"PowerupsOffset":{},)"
         R"("cardCount":1,"bingoWins":1,"roomId":"LVB_HA","level":1,"levelXPOffset":0,"currentXP":0,)"
         R"("levelFactor":$F,"levelBonus":0,"levelBonusPowerups":0})",
         {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        // Records and messages left by the setup or the previous case are dropped, since the
        // checks below compare with exact lists and counts.
        zbrtest::ClearAnalyticsRecords();
        TakeGameMessages();
        // XP goes back to 0 by taking off what is there, so that currentXP in the body equals the
        // round's own 40. The level manager is initialised again afterwards because it has to
        // start from the reset record.
        record->AddXp(-record->GetXp());
        record->SetUserLevel(1);
        record->SetLevelXpOffset(0);
        record->SetLevelFactor(0);
        levels->Initialize(record);
        // Cleared first, so that finding it set after the round proves that this round stopped the
        // HUD from updating.
        hud->setDisableUpdate(false);
        room->RoundResults(Parsed(c.item));
        Deliver();
        const std::vector<std::string> sent = SentBodies(kRewards);
        ASSERT_EQ(sent.size(), 1u) << c.what;
        // The level factor as the level manager left it, written as the writer writes doubles.
        std::string body = c.body;
        // The factor is read after the round, as the level manager may have set it meanwhile, and
        // put in place of the two characters $F. Formatting it through the parser's own double
        // conversion keeps the comparison exact to the last digit.
        body.replace(body.find("$F"), 2,
                     zobrin::ZBRJSONParser::GetEscapedJsonString(
                         zobrin::ZBRString::createWithDouble(record->GetLevelFactor())));
        EXPECT_EQ(sent[0], body) << c.what;
        EXPECT_EQ(KeptSaves(kRewards), 1u) << c.what;
        std::vector<std::string> sources = c.sources;
        EXPECT_TRUE(lvb::BingoRoundSaves::GetInstance()->GetPendingRewardSaves().empty()) << c.what;
        EXPECT_TRUE(hud->getDisableUpdate()) << c.what;
        EXPECT_EQ(RefreshCount(), 1u) << c.what;
        EXPECT_EQ(TakeGameMessages(), std::vector<std::string>{"round_over_result_updated result updated"})
            << c.what;
        const std::vector<std::string> tracked = Sources();
        // Looks each source up instead of comparing whole lists, because the round totals are
        // tracked as well and are not listed in the cases.
        for (const std::string& source : sources)
            EXPECT_NE(std::find(tracked.begin(), tracked.end(), source), tracked.end())
                << c.what << ": " << source;
        const std::vector<std::string> summary = RoundSummary();
        // Derived from the message text: only the first case has a powerups member, and the second
        // must not report rewarded power-ups.
        const bool powerups = std::string(c.item).find("powerups") != std::string::npos;
        EXPECT_EQ(std::count(summary.begin(), summary.end(), "powerups_rewarded"), powerups ? 1 : 0)
            << c.what;
    }
}

TEST_F(BingoMachineLoaderResultsThreads, TheRoundsXPIsShownAtOnceAndSentOnlyByItsRewardSave) {
    // Holds the reward save back in the outbox, which opens the interval this test is about: the
    // XP is already on the device but not yet on the server.
    FailNext(kRewards, 1);
    const int64_t xp = record->GetXp();
    room->RoundResults(Parsed(
        R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA","value":{)"
        R"("rank":{"secondaryCurrency":"10"},"extra":{"xp":"40","cardCount":"1","bingoWins":"1"}}})"));
    Deliver();
    ASSERT_EQ(lvb::BingoRoundSaves::GetInstance()->GetPendingRewardSaves().size(), 1u);
    EXPECT_EQ(record->GetXp(), xp + 40);
    // While the save waits for its resend, the full and the offset save
    // would otherwise count the round's XP a second time.
    EXPECT_EQ(record->GetModifiedKSUserDataDictionary()->objectForKey("xp"), nullptr);
    EXPECT_EQ(record->GetOffsetKSUserDataDictionary()->objectForKey("xp"), nullptr);
    Advance(2);
    Deliver();
    EXPECT_EQ(KeptSaves(kRewards), 1u);
    EXPECT_EQ(record->GetXp(), xp + 40) << "the refreshed record, counted once";
}

TEST_F(BingoMachineLoaderResultsThreads, EachRewardSaveSendsTheLevelBonusNoEarlierSaveSent) {
    // Levels 50 XP apart, each with a bonus of coins and power-ups. The game
    // does not ask for the LevelUp popup between the rounds, so their
    // level-ups stay queued for it.
    ASSERT_NE(zbrtest::InstallGameDataFixture("level_bonus_sheets.json"), nullptr);
    // Level-ups then stay in the queue over all rounds of a case, which the last check needs in
    // order to read them together.
    levels->setAutoFireLevelUpEvent(false);
    const struct {
        const char* what;
        int outsideXp;                                     // earned before the rounds, outside the room
        std::vector<int> xp;                               // one round each, 10 coins apiece
        // Levels begin at 50, 100 and 150 XP with bonuses of 500, 900 and 1300 coins and 2, 3 and
        // 4 power-ups. So 60 XP reaches the first; 45 more makes 105 and reaches the second. A
        // single round of 110 crosses both, 500 + 900 = 1400, and 45 more makes 155 and earns the
        // 1300.
        std::vector<std::pair<int64_t, int64_t>> bonuses;  // each save's levelBonus, levelBonusPowerups
    } cases[] = {
        {"a level-up, then a round without", 0, {60, 5}, {{500, 2}, {0, 0}}},
        {"a level-up in each round", 0, {60, 45}, {{500, 2}, {900, 3}}},
        {"two level-ups in one round, then one", 0, {110, 45}, {{1400, 5}, {1300, 4}}},
        // The XP of a rewarded video: its own save carries the XP alone, so
        // the next round's save brings the bonus the popup will show.
        {"a level-up by a video's XP, then a round without", 60, {5}, {{500, 2}}},
        {"a level-up by a video's XP, then one in the round", 60, {45}, {{1400, 5}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        StartAtLevelOne(record, levels);
        // Stands for XP from outside the room: it is added through the casino and sent with an
        // offset save before any round is played, so the level-up has happened when the first
        // reward save is built.
        if (c.outsideXp > 0) {
            kestova::KSCasinoManager::GetInstance()->AddXP(c.outsideXp);
            Users()->SaveOffsetUserData();
            Deliver();
        }
        int64_t coins = 0, powerups = 0;
        for (int xp : c.xp) {
            room->RoundResults(Parsed(
                R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA","value":{)"
                R"("rank":{"secondaryCurrency":"10"},"extra":{"xp":")" +
                std::to_string(xp) + R"(","cardCount":"1","bingoWins":"1"}}})"));
            Deliver();
        }
        const std::vector<std::string> sent = SentBodies(kRewards);
        ASSERT_EQ(sent.size(), c.bonuses.size()) << c.what;
        // Compares save by save, not only in total, so that a bonus sent too late or split over
        // two saves is noticed. The expected ledger totals are summed on the way: rounds of 60 and
        // 5 XP give 10 + 500 + 10 + 0 = 520 coins.
        for (size_t i = 0; i < sent.size(); ++i) {
            const std::string bonus = LevelBonusMembers(c.bonuses[i].first, c.bonuses[i].second);
            EXPECT_NE(sent[i].find(bonus), std::string::npos) << c.what << " " << i << ": " << sent[i];
            coins += 10 + c.bonuses[i].first;
            powerups += c.bonuses[i].second;
        }
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), coins) << c.what << ": each bonus credited once";
        EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.powerItem1"), powerups) << c.what;
        // The popup, when it comes, still shows every level-up queued.
        const std::pair<int64_t, int64_t> shown = levels->GetLevelUpRewardMultiple(true);
        // Taking the 10 coins per round off again leaves the bonuses alone, 520 - 20 = 500 in the
        // first case. Sending a bonus must not remove its level-up from the queue, or the popup
        // would show less than was paid.
        EXPECT_EQ(shown,
                  (std::pair<int64_t, int64_t>(coins - 10 * static_cast<int64_t>(c.xp.size()), powerups)))
            << c.what;
    }
}

// A level reached by XP earned outside the room (a rewarded video's) is told
// to the server by the video's own save, while its bonus waits for the next
// round's save to carry it. The host is killed before that round, or while
// the round's save waits in the outbox for its resend; the new start, with
// no queue in memory, must still pay the bonus, and pay it once.
TEST_F(BingoMachineLoaderResultsThreads, AVideosLevelBonusIsPaidOnceByARoundAfterAKill) {
    ASSERT_NE(zbrtest::InstallGameDataFixture("level_bonus_sheets.json"), nullptr);
    // The 5 XP are too few to reach another level here, so any bonus in these saves can only be
    // the video's.
    const auto playRound = [this] {
        room->RoundResults(Parsed(
            R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA","value":{)"
            R"("rank":{"secondaryCurrency":"10"},"extra":{"xp":"5","cardCount":"1","bingoWins":"1"}}})"));
        Deliver();
    };
    const struct {
        const char* what;
        bool roundBeforeKill;  // its save carrying the bonus fails once and waits in the outbox
    } cases[] = {
        {"killed before any round", false},
        {"killed while the round's save waits for its resend", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Reset());
        ReachLevelTwoByAVideo(record, levels);
        ASSERT_EQ(record->GetUserLevel(), 2);
        if (c.roundBeforeKill) {
            // The failed save already carries the bonus of 500 coins and 2 power-ups and survives
            // the kill in the outbox file. The round after the restart therefore has to know that
            // the bonus is taken.
            FailNext(kRewards, 1);
            playRound();
            ASSERT_EQ(lvb::BingoRoundSaves::GetInstance()->GetPendingRewardSaves().size(), 1u);
        }

        // The kill, and a new start over the same documents folder: the
        // outbox keeps only its file, the level manager nothing at all.
        engine::safeRelease(room);
        // Both pointers are read anew here, which is why record is asserted again afterwards. The
        // room was released before, as it belongs to the run that ends.
        KillAndReadAgain(record, levels);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->GetUserLevel(), 2) << "the video's save told the server the level";
        // These settings lived in the level manager that was lost with the kill, so they have to
        // be made a second time before the next round.
        levels->setEnableAutoSave(false);
        levels->setAutoFireLevelUpEvent(false);
        room = new BingoMachineLoader();
        playRound();
        Drain();

        // The round before the kill is paid too, once its resend gets through: 10 * 2 + 500 = 520
        // coins, against 10 + 500 = 510 without it.
        const int rounds = c.roundBeforeKill ? 2 : 1;
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 10 * rounds + 500) << "the bonus credited once";
        EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.powerItem1"), 2);
        const std::vector<std::string> sent = SentBodies(kRewards);
        ASSERT_FALSE(sent.empty());
        // The last body is the round played after the restart. It carries 500 and 2 when no
        // earlier save has the bonus, and zeros when the waiting save brings it.
        EXPECT_NE(sent.back().find(LevelBonusMembers(c.roundBeforeKill ? 0 : 500, c.roundBeforeKill ? 0 : 2)),
                  std::string::npos)
            << sent.back();
    }
}

TEST_F(BingoMachineLoaderResultsThreads, ARoundWithOnlyCollectiblesSavesNothingAndTellsTheGameAtOnce) {
    room->RoundResults(
        Parsed(R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA",)"
               R"("value":{"extra":{"treasurecollectible":[{"id":"ha_c1"}]}}})"));
    // Read before anything is delivered: with nothing to save there is no answer to wait for, and
    // the game would hang on its result if the message depended on one.
    EXPECT_EQ(TakeGameMessages(), std::vector<std::string>{"round_over_result_updated result updated"});
    Deliver();
    EXPECT_TRUE(SentBodies(kRewards).empty());
    EXPECT_TRUE(lvb::BingoRoundSaves::GetInstance()->GetPendingRewardSaves().empty());
}

TEST_F(BingoMachineLoaderResultsThreads, TheRefreshAfterASaveReachesTheRoomOnceAndEnablesAPendingWheel) {
    // The flag is static, shared by all loaders, and is set before the save so that the refresh
    // following it finds a wheel waiting.
    BingoMachineLoader::SetSpinWheelEnablePending(true);
    room->SaveRewardsToServer(
        R"({"coinsOffset":1,"energyOffset":0,"XpOffset":0,"CollectiblesOffset":[],)"
        R"("PowerupsOffset":{},"cardCount":1,"bingoWins":0,"roomId":"LVB_HA","level":1,)"
        R"("levelXPOffset":0,"currentXP":0,"levelFactor":0,"levelBonus":0,"levelBonusPowerups":0})");
    Deliver();
    // The order is part of the check: the round's result is told first and the wheel enabled after
    // it.
    EXPECT_EQ(TakeGameMessages(), (std::vector<std::string>{"round_over_result_updated result updated",
                                                            "ENABLE_SPIN_WHEEL enable_spin_wheel"}));
    EXPECT_FALSE(BingoMachineLoader::GetSpinWheelEnablePending());
    // A later refresh no longer reaches the room's steps.
    BingoMachineLoader::SetSpinWheelEnablePending(true);
    // This refresh is asked for directly, with no save before it. The flag is set again
    // beforehand, so a room still listening would send the wheel message and clear it.
    Users()->UserDataRefreshServer("");
    Deliver();
    EXPECT_TRUE(TakeGameMessages().empty());
}

// Hands a round's report on to the room's round results, as the room's dispatch does.
class RoundForwarder : public whitelabel::MachineEventDelegate {
public:
    explicit RoundForwarder(BingoMachineLoader* room) : m_room(room) {}
    // Looks only at the first item of param and passes it on when its category is roundComplete;
    // an event without items is ignored.
    void HandleMachineEvent(engine::Dictionary* event) override {
        engine::Dictionary* first = lvb::bingofields::FirstItem(event, "param");
        if (first && lvb::bingofields::TextAt(first, "category") == "roundComplete")
            m_room->RoundResults(first);
    }
    std::string LoadMachine(const std::string&, bool, bool, const std::string&) override {
        return "web_game";
    }
    void ShowWebView() override {}

private:
    // Borrowed, not owned: the fixture releases the room, so the forwarder has to be gone or idle
    // by then.
    BingoMachineLoader* m_room;
};

TEST_F(BingoMachineLoaderResultsThreads, AReplayedOrMisSignedRewardMessageSavesNothing) {
    fennics::FNMachineParams params;
    params.machineId = "LVB_HA";
    params.machineName = "Lucky";
    params.webGameType = 6;
    params.launchUrl = "http://127.0.0.1:8080/Lucky/index.html?x=1";
    params.casinoName = "lvb";
    auto* screen = new fennics::FennicBaseScreen("FENNICS", 1, params, fennics::kGameTypeSlot, 0, "Logo.jpg");
    whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
    // A copy for the factory to capture by value, so the lambda holds the room's pointer and not
    // the fixture.
    BingoMachineLoader* forwardedTo = room;
    machines->SetLoaderFactory(kestova::KSMachineCategoryRoulette,
                               [forwardedTo] { return new RoundForwarder(forwardedTo); });
    machines->LoadMachine(kestova::KSMachineCategoryRoulette, "LVB_HA", false, false, "");
    const auto message = [](int coins, int64_t stamp) {
        return R"({"event":"machine_result","param":[{"category":"roundComplete","subCategory":"roundRewards",)"
               R"("machine_identifier":"LVB_HA","value":{"rank":{"secondaryCurrency":")" +
               std::to_string(coins) + R"("},"extra":{"cardCount":"1"}}}],"timeStamp":)" +
               std::to_string(stamp) + "}";
    };
    // Counted from the last time stamp accepted, which is static and may come from an earlier
    // test. A fixed number could be older than that and make the good message fail.
    const int64_t stamp = fennics::FennicManager::GetLastEventTimeStamp() + 1;
    const std::string accepted = zbrtest::SignedByPage(message(10, stamp), "Lucky");
    zbrtest::PostPageText(accepted);
    Deliver();
    ASSERT_EQ(KeptSaves(kRewards), 1u) << "a fresh, signed round is saved";

    // Swaps the amount in the signed text, 10 coins for 9000, and leaves the signature as it was
    // made for 10. The quotes in the search text keep it from matching digits inside the stamp.
    std::string changed = zbrtest::SignedByPage(message(10, stamp + 2), "Lucky");
    changed.replace(changed.find("\"10\""), 4, "\"9000\"");
    // All but the replayed message carry stamps newer than the accepted one, stamp + 1 to stamp +
    // 3, so their age cannot be the reason for refusing them. Each one tests the signature alone.
    const struct {
        const char* what;
        std::string text;
    } refused[] = {
        {"replayed", accepted},
        {"signed for another room", zbrtest::SignedByPage(message(10, stamp + 1), "Other")},
        {"changed after signing", changed},
        {"unsigned", message(10, stamp + 3)},
    };
    for (const auto& c : refused) {
        zbrtest::PostPageText(c.text);
        Deliver();
        // The one body is that of the accepted round, so a refused message must not even reach the
        // outbox, let alone the server.
        EXPECT_EQ(SentBodies(kRewards).size(), 1u) << c.what;
        EXPECT_TRUE(lvb::BingoRoundSaves::GetInstance()->GetPendingRewardSaves().empty()) << c.what;
    }
    EXPECT_EQ(KeptSaves(kRewards), 1u);

    screen->UnloadContent();
    screen->release();
    machines->ResetMachine();
    // The factory holds a pointer to this test's room, which TearDown releases, so it is removed
    // from the shared loader together with the machine it built.
    machines->SetLoaderFactory(kestova::KSMachineCategoryRoulette, nullptr);
}

}  // namespace
