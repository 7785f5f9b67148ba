// The bingo loader's spin wheel against the local game server: the outcome's
// exact save bodies (sinks, paid coins, power-ups summed, level members only
// with XP, whole sums beyond a float's precision, the level bonus no earlier
// save sent and that a later round's save does not send again, also once
// the LevelUp popup has shown a bonus no save carried), the analytics of a
// confirmed spin, and the wheel enabled again once, after the refresh.
#include "bingo/loader/BingoMachineLoader.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/loader/BingoRoundSaves.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "rewards/levelup/KSCasinoLevelUpPopup.h"
#include "support/AnalyticsTestKit.h"
#include "support/BingoRoomTestKit.h"
#include "support/GameDataFixtures.h"
#include "support/LevelUpTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using lvb::BingoMachineLoader;

constexpr const char* kSpin = "User.saveSpinWheelRewards";

class BingoSpinWheelThreads : public zbrtest::BingoRoomOpenTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        SetUpLevels();
        kestova::KestovaAnalyticsManager::GetInstance()->SetInGameCurrencyNames("coins", "energy",
                                                                                "powerups");
        room = new BingoMachineLoader();
    }
    // No room was opened through the machine loader: only the levels' part
    // of TearDownRoom to put back.
    void TearDown() override {
        engine::safeRelease(room);
        levels->setEnableAutoSave(true);
        Manager()->setGameData(nullptr);
        BingoRoomTest::TearDown();
    }
    static std::string Spin(const std::string& items) {
        return R"({"event":"machine_result","param":[)" + items + "]}";
    }

    BingoMachineLoader* room = nullptr;
};

TEST_F(BingoSpinWheelThreads, TheOutcomeIsSavedWithItsExactBody) {
    const struct {
        const char* what;
        const char* items;
        const char* body;  // $X: the level members after the XP
    } cases[] = {
        {"a sink taken from a win",
         R"({"currency":"secondaryCurrency","value":"100"},{"currency":"secondaryCurrency","value":"30","type":"sink"})",
         R"({"coinsOffset":70,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})"},
        {"a net coin loss",
         R"({"currency":"secondaryCurrency","value":"40","type":"sink","category":"SpinWheel"},{"currency":"primaryCurrency","value":"5"})",
         R"({"coinsOffset":-40,"paidCoinsOffset":40,"energyOffset":5,"xpOffset":0,"powerupsOffset":{}})"},
        {"power-ups of one id summed, other currencies ignored",
         R"({"currency":"powerups","subCategory":"powerItem1","value":"1"},{"currency":"powerups","subCategory":"powerItem1","value":"2"},{"currency":"gems","value":"9"})",
         R"({"coinsOffset":0,"energyOffset":0,"xpOffset":0,"powerupsOffset":{"powerItem1":3}})"},
        {"sums beyond a float's precision stay whole",
         R"({"currency":"secondaryCurrency","value":"16777217"},{"currency":"secondaryCurrency","value":"2000000000"},{"currency":"primaryCurrency","value":"16777217"})",
         R"({"coinsOffset":2016777217,"energyOffset":16777217,"xpOffset":0,"powerupsOffset":{}})"},
        {"XP summed beyond 32 bits stops at their end",
         R"({"currency":"xp","value":"-2000000000"},{"currency":"xp","value":"-2000000000"})",
         R"({"coinsOffset":0,"energyOffset":0,"xpOffset":-2147483648,"powerupsOffset":{}})"},
        {"XP brings the level members", R"({"currency":"xp","value":"25"})",
         R"({"coinsOffset":0,"energyOffset":0,"xpOffset":25,"powerupsOffset":{},$X})"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        room->SpinWheelRewards(Parsed(Spin(c.items)));
        Deliver();
        std::string body = c.body;
        const size_t level = body.find("$X");
        if (level != std::string::npos)
            body.replace(level, 2,
                         "\"levelXPOffset\":" + std::to_string(record->GetLevelXpOffset()) +
                             ",\"currentXP\":" + std::to_string(record->GetXp()) + ",\"levelFactor\":" +
                             zobrin::ZBRJSONParser::GetEscapedJsonString(
                                 zobrin::ZBRString::createWithDouble(record->GetLevelFactor())));
        const std::vector<std::string> sent = SentBodies(kSpin);
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0], body) << c.what;
        EXPECT_EQ(KeptSaves(kSpin), 1u) << c.what << ": the server took it";
    }
}

TEST_F(BingoSpinWheelThreads, ASpinsLevelUpSendsOnlyItsOwnBonusAfterARoundsLevelUpNotYetShown) {
    // Levels 50 XP apart, each with a bonus of coins and power-ups; the
    // round's level-up is queued for a LevelUp popup not asked for yet.
    ASSERT_NE(zbrtest::InstallGameDataFixture("level_bonus_sheets.json"), nullptr);
    levels->setAutoFireLevelUpEvent(false);
    const struct {
        const char* what;
        int spinXp;
        int64_t bonus, bonusPowerups;  // the spin's
    } cases[] = {
        {"one level", 45, 900, 3},
        {"two levels", 95, 2200, 7},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset());
        StartAtLevelOne(record, levels);
        // The round reaches level 2 and its save carries that level's bonus.
        room->RoundResults(Parsed(
            R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA","value":{)"
            R"("rank":{"secondaryCurrency":"10"},"extra":{"xp":"60","cardCount":"1","bingoWins":"1"}}})"));
        Deliver();
        room->SpinWheelRewards(
            Parsed(Spin(R"({"currency":"xp","value":")" + std::to_string(c.spinXp) + "\"}")));
        Deliver();
        const std::vector<std::string> sent = SentBodies(kSpin);
        ASSERT_EQ(sent.size(), 1u) << c.what;
        const std::string bonus = LevelBonusMembers(c.bonus, c.bonusPowerups);
        EXPECT_NE(sent[0].find(bonus), std::string::npos) << c.what << ": " << sent[0];
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 10 + 500 + c.bonus)
            << c.what << ": each bonus credited once";
        EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.powerItem1"), 2 + c.bonusPowerups) << c.what;
        // Still queued for the popup, the spin's bonus is not the next round's to send.
        room->RoundResults(Parsed(
            R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA","value":{)"
            R"("rank":{"secondaryCurrency":"10"},"extra":{"xp":"1","cardCount":"1","bingoWins":"1"}}})"));
        Deliver();
        const std::vector<std::string> rounds = SentBodies("User.saveBingoRewardsV1");
        ASSERT_EQ(rounds.size(), 2u) << c.what;
        EXPECT_NE(rounds[1].find(LevelBonusMembers(0, 0)), std::string::npos) << c.what << ": " << rounds[1];
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 10 + 500 + c.bonus + 10) << c.what;
    }
}

// The product delegate hands "LEVEL_UP" to the casino delegate, which builds
// the LevelUp popup and queues it, as in the game.
class BingoSpinWheelLevelUpThreads : public BingoSpinWheelThreads {
protected:
    zbrtest::RecordingDelegate* CreateDelegate() override { return new zbrtest::LevelUpRecordingDelegate(); }
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        BingoSpinWheelThreads::TearDown();
    }
    void PlayRound(int xp) {
        room->RoundResults(Parsed(
            R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA","value":{)"
            R"("rank":{"secondaryCurrency":"10"},"extra":{"xp":")" +
            std::to_string(xp) + R"(","cardCount":"1","bingoWins":"1"}}})"));
        Deliver();
    }
};

// A level reached by a rewarded video's XP, whose own save carries no bonus,
// and a spin whose XP raises no level, so its save carries none either: the
// LevelUp popup takes the queue and shows the bonus before any save carried
// it. The next round's save must still bring it to the server, after a kill
// too, and a bonus a save already carried is not sent again.
TEST_F(BingoSpinWheelLevelUpThreads, ABonusThePopupShowedBeforeAnySaveCarriedItIsPaidOnce) {
    ASSERT_NE(zbrtest::InstallGameDataFixture("level_bonus_sheets.json"), nullptr);
    const struct {
        const char* what;
        bool roundBeforePopup;  // a round's save carries the bonus before the popup
        bool killAfterPopup;
        std::pair<int64_t, int64_t> lastRoundBonus;  // levelBonus, levelBonusPowerups
    } cases[] = {
        {"the next round carries it", false, false, {500, 2}},
        {"a kill after the popup, then a round", false, true, {500, 2}},
        {"carried by a round before the popup", true, false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Reset());
        ReachLevelTwoByAVideo(record, levels);
        ASSERT_EQ(record->GetUserLevel(), 2);
        room->SpinWheelRewards(Parsed(Spin(R"({"currency":"xp","value":"5"})")));
        Deliver();
        ASSERT_EQ(SentBodies(kSpin).size(), 1u);
        EXPECT_EQ(SentBodies(kSpin)[0].find("levelBonus"), std::string::npos) << SentBodies(kSpin)[0];
        if (c.roundBeforePopup) PlayRound(1);

        // The game asks for the popup, which takes the queue.
        levels->TriggerLevelUpEvent();
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        ASSERT_EQ(popups->GetPopupQueueSize(), 1);
        auto* popup = dynamic_cast<kestova::KSCasinoLevelUpPopup*>(popups->GetQueuedPopup(0));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetReward("SecondaryReward"), 500);
        EXPECT_EQ(popup->GetReward("TeritaryReward"), 2);
        EXPECT_EQ(levels->GetLevelUpQueueSize(), 0u);
        popups->RemoveAllPopupsFromQueue();

        if (c.killAfterPopup) {
            // A new start over the same documents folder: the level manager holds nothing.
            engine::safeRelease(room);
            KillAndReadAgain(record, levels);
            ASSERT_NE(record, nullptr);
            levels->setEnableAutoSave(false);
            levels->setAutoFireLevelUpEvent(false);
            room = new BingoMachineLoader();
        }
        PlayRound(1);
        Drain();

        const std::vector<std::string> rounds = SentBodies("User.saveBingoRewardsV1");
        ASSERT_FALSE(rounds.empty());
        EXPECT_NE(rounds.back().find(LevelBonusMembers(c.lastRoundBonus.first, c.lastRoundBonus.second)),
                  std::string::npos)
            << rounds.back();
        const int64_t roundCoins = 10 * static_cast<int64_t>(rounds.size());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), roundCoins + 500) << "the shown bonus credited once";
        EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.powerItem1"), 2);
    }
}

TEST_F(BingoSpinWheelThreads, AMachineResultOfTheWheelSumsEveryItemOfTheEvent) {
    ASSERT_TRUE(server.Reset());
    room->HandleMachineEvent(
        Parsed(Spin(R"({"category":"SpinWheel","currency":"secondaryCurrency","value":"100"},)"
                    R"({"currency":"secondaryCurrency","value":"30","type":"sink"})")));
    Deliver();
    const std::vector<std::string> sent = SentBodies(kSpin);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], R"({"coinsOffset":70,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})");
}

TEST_F(BingoSpinWheelThreads, TheWheelIsEnabledAgainOnceAndOnlyAfterTheRefresh) {
    Json::Value slow;
    slow["delay_ms"] = 500;
    ScriptNext("User.getData", slow);
    room->SpinWheelRewards(Parsed(Spin(R"({"currency":"secondaryCurrency","value":"10"})")));
    for (int frame = 0; frame < 300 && !BingoMachineLoader::GetSpinWheelEnablePending(); ++frame) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(BingoMachineLoader::GetSpinWheelEnablePending()) << "the save was confirmed";
    EXPECT_TRUE(TakeGameMessages().empty()) << "the refresh has not arrived yet";
    Deliver();
    EXPECT_EQ(TakeGameMessages(), std::vector<std::string>{"ENABLE_SPIN_WHEEL enable_spin_wheel"});
    EXPECT_FALSE(BingoMachineLoader::GetSpinWheelEnablePending());
    Users()->UserDataRefreshServer("");
    Deliver();
    EXPECT_TRUE(TakeGameMessages().empty()) << "once per confirmed spin";
}

TEST_F(BingoSpinWheelThreads, AFailedSpinSaveKeepsTheXPAndIsSentAgainUntilTheServerSavesIt) {
    FailNext(kSpin, 1);
    const int64_t xp = record->GetXp();
    room->SpinWheelRewards(Parsed(Spin(R"({"currency":"xp","value":"7"})")));
    Deliver();
    EXPECT_EQ(SentBodies(kSpin).size(), 1u);
    EXPECT_EQ(KeptSaves(kSpin), 0u);
    EXPECT_EQ(record->GetXp(), xp + 7);
    // The waiting save carries the XP: neither the full nor the offset save sends it as well.
    EXPECT_EQ(record->GetModifiedKSUserDataDictionary()->objectForKey("xp"), nullptr);
    EXPECT_EQ(record->GetOffsetKSUserDataDictionary()->objectForKey("xp"), nullptr);
    EXPECT_FALSE(BingoMachineLoader::GetSpinWheelEnablePending()) << "nothing confirmed yet";
    EXPECT_TRUE(TakeGameMessages().empty());
    Advance(2);
    Deliver();
    const std::vector<std::string> sent = SentBodies(kSpin);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], sent[0]);
    EXPECT_EQ(KeptSaves(kSpin), 1u);
    EXPECT_EQ(TakeGameMessages(), std::vector<std::string>{"ENABLE_SPIN_WHEEL enable_spin_wheel"});
}

TEST_F(BingoSpinWheelThreads, AConfirmedSpinReportsItsSourcesOrOnlyThePaidSink) {
    zbrtest::StartMarketingAutomation();
    const struct {
        const char* what;
        const char* answer;
        std::vector<std::string> economy;  // "action|label|value1"
        bool levelUpList;
        size_t lowOnCoinsCleared;
    } cases[] = {
        {"a loss",
         R"({"coinsOffset":"-40","initialPaidCoins":"10","energyOffset":"5","xpOffset":"3","randomPowerupOffset":{"powerItem1":"1"}})",
         {"paid_sink_coins|spin_wheel|10", "free_sink_coins|spin_wheel|30"},
         false,
         0},
        {"a win",
         R"({"coinsOffset":"70","energyOffset":"5","xpOffset":"3","PowerupsOffset":{"powerItem1":"1"},"randomPowerupOffset":{"powerItem1":"1"}})",
         {"free_source_coins|spin_wheel|70", "free_source_energy|spin_wheel|5",
          R"(free_source_powerups|spin_wheel|{\"instant_daub\":\"1\"})"},
         true,
         1},
        {"nothing", R"({})", {}, false, 1},
    };
    for (const auto& c : cases) {
        zbrtest::ClearAnalyticsRecords();
        jni::hosttest::clearRecordedCalls();
        zobrin::ZBRUserDefaults::standardUserDefaults()->setEngineObject(nullptr, "LEVELUPPOWERUPLIST");
        room->SaveSpinWheelRewardsSuccess(Parsed(c.answer));
        std::vector<std::string> economy;
        for (const Json::Value& r : zbrtest::AnalyticsRecords())
            if (r["category"].asString() == "economy")
                economy.push_back(r["action"].asString() + "|" + r["opt_label"].asString() + "|" +
                                  r["opt_value1"].asString());
        EXPECT_EQ(economy, c.economy) << c.what;
        EXPECT_EQ(
            zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject("LEVELUPPOWERUPLIST") != nullptr,
            c.levelUpList)
            << c.what;
        EXPECT_EQ(zbrtest::MarketingCalls("SetUserAttributeLowOnCoins").size(), c.lowOnCoinsCleared)
            << c.what;
        Deliver();
    }
}

}  // namespace
