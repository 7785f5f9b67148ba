// The product's casino interface: coins, energy and XP on the product record,
// the product's machine events (the home button, sale closes counting towards
// the daub-alert sale, the missed-daub count), the low-on-energy moment with
// the game-result placement and the losing streak, its delayed check, the
// sink placement and the product's currency sources.
#include "bingo/casino/LVBCasinoInterface.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/user/LVBUserData.h"
#include "java/JavaSideControl.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlacementsVO.h"
#include "marketing/KSPlatformEventManager.h"
#include "quests/KSQuestManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using kestova::KSPlacementManager;
using lvb::LVBCasinoInterface;

// The simulated wall clock, in seconds. SetUp sets it and Advance moves it; nothing else writes
// it, so time stands still between Advance calls and a delay can be checked to the second.
time_t g_now = 0;
time_t FakeNow() {
    return g_now;
}

// Puts the product's interface object behind the casino manager, so the tests act through the
// manager as the game does and read the result from the record, the HUD, the delegate and the
// placement manager. Most of that state sits in singletons that outlive the fixture, which is why
// SetUp and TearDown set it explicitly.
class LVBCasinoInterfaceTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&bingo);
        // These names become the tail of the economy actions checked later: a free source of the
        // first currency is recorded as "free_source_coins", of the third as
        // "free_source_powerups".
        kestova::KestovaAnalyticsManager::GetInstance()->SetInGameCurrencyNames("coins", "energy",
                                                                                "powerups");
        kestova::KSQuestManager::GetInstance()->setQuestActionStatus(false);
        // The counter is static, not part of the bingo member, so a new fixture does not clear it.
        // Without this reset, closes counted in one test would shift the close at which the sale
        // appears in another.
        LVBCasinoInterface::ResetSaleCloseCounter();
        // The time is set before the clock is pointed at FakeNow, so no reader sees the value an
        // earlier test left behind.
        g_now = 1700000000;
        zobrin::ZBRClock::SetSource(&FakeNow);
    }
    void TearDown() override {
        // Takes FakeNow off the clock, which is shared by the whole test process, so tests outside
        // this fixture do not run on the frozen time.
        zobrin::ZBRClock::SetSource(nullptr);
        KSPlacementManager::GetInstance()->setPlacementsDataArray(nullptr);
        CasinoTest::TearDown();
    }
    static kestova::KSCasinoManager* Casino() { return kestova::KSCasinoManager::GetInstance(); }
    static const std::vector<KSPlacementManager::TriggerRecord>& Triggers() {
        return KSPlacementManager::GetInstance()->GetEventTriggers();
    }
    // A placement table that holds one placement answering "GameResult" when
    // the result is to find a placement ready, none otherwise.
    static void SetGameResultPlacementReady(bool ready) {
        engine::Array* table = engine::Array::create();
        if (ready) {
            auto* row = static_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                R"({"triggerType":"Trigger","enabled":"true","actionType":"CheckAL","actionName":"LOCFlow",)"
                R"("condition":[{"TA":"GameResult"}]})"));
            auto* placement = new kestova::KSPlacementsVO();
            placement->InitWithDictionary(row);
            table->addObject(placement);
        }
        KSPlacementManager::GetInstance()->setPlacementsDataArray(table);
    }
    // Moves the clock first, then lets the timers compare themselves with the new time, then runs
    // a frame. Updating the timers before adding the seconds would make a delay appear one call
    // late.
    void Advance(int seconds) {
        g_now += seconds;
        zobrin::ZBRTimer::UpdateTimer();
        Frame();
    }
    // The economy records the tracker holds, as "action|label|amount|coins|xp|energy".
    static std::vector<std::string> EconomyRecords() {
        std::vector<std::string> found;
        for (const Json::Value& r : zbrtest::AnalyticsRecords())
            if (r["category"].asString() == "economy")
                found.push_back(r["action"].asString() + "|" + r["opt_label"].asString() + "|" +
                                r["opt_value1"].asString() + "|" + r["coins"].asString() + "|" +
                                r["xp"].asString() + "|" + r["other"].asString());
        return found;
    }

    LVBCasinoInterface bingo;
};

TEST_F(LVBCasinoInterfaceTest, CoinsEnergyAndXPChangeTheProductRecordAndTheHud) {
    // Levels far apart, so the XP raises no level and nothing is saved.
    kestova::KSGameDataManager::GetInstance()->setGameData(dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(R"({"LevelData":[{"id":1,"xp":100000},{"id":2,"xp":100000}]})")));
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    levels->Initialize(record);
    // With saving off, the XP added below touches just the record in memory. The switch belongs to
    // a singleton, so it is turned on again at the end of the test; the EXPECT checks do not stop
    // the test before that.
    levels->setEnableAutoSave(false);
    // Starting balances are read rather than assumed, and the table below holds differences from
    // them.
    const int64_t coins = record->GetPrimaryCurrency();
    const int64_t energy = record->GetSecondaryCurrency();
    const int64_t xp = record->GetXp();
    // The expected columns are running totals, not single steps: coins go +500, then -200, giving
    // 300, and stay at 300 while energy and XP change. The cases therefore depend on their order,
    // and a new one must carry the earlier totals forward. The lambdas capture nothing, as a plain
    // function pointer requires.
    const struct {
        const char* what;
        void (*change)(kestova::KSCasinoManager*);
        int64_t coins, energy, xp;
    } cases[] = {
        {"coins", [](kestova::KSCasinoManager* c) { c->AddPrimaryCurrency(500); }, 500, 0, 0},
        {"coins taken", [](kestova::KSCasinoManager* c) { c->AddPrimaryCurrency(-200); }, 300, 0, 0},
        {"energy", [](kestova::KSCasinoManager* c) { c->AddSecondaryCurrency(40); }, 300, 40, 0},
        {"energy taken", [](kestova::KSCasinoManager* c) { c->AddSecondaryCurrency(-15); }, 300, 25, 0},
        {"xp", [](kestova::KSCasinoManager* c) { c->AddXP(70); }, 300, 25, 70},
    };
    for (const auto& c : cases) {
        c.change(Casino());
        // All balances are checked after each step, so a change that leaks into another currency
        // fails at the step that caused it. Energy is read both from the record and through the
        // manager, which must agree.
        EXPECT_EQ(record->GetPrimaryCurrency(), coins + c.coins) << c.what;
        EXPECT_EQ(record->GetSecondaryCurrency(), energy + c.energy) << c.what;
        EXPECT_EQ(Casino()->GetSecondaryCurrency(), energy + c.energy) << c.what;
        EXPECT_EQ(record->GetXp(), xp + c.xp) << c.what;
        EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), coins + c.coins) << c.what;
        EXPECT_EQ(hud->GetSecondaryCurrencyInHUD(), energy + c.energy) << c.what;
    }
    levels->setEnableAutoSave(true);
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
}

TEST_F(LVBCasinoInterfaceTest, MachineEventsReachTheProductByEqualName) {
    // Names must match in full and in case: "exitGamePopup" and "ExitGamePopupNow" do nothing. A
    // sale close with value 0 asks for two product actions, with value 1 for none. For the
    // missed-daub count, 2^32 + 3 is 4294967299, whose low 32 bits are 3.
    const struct {
        const char* name;
        int64_t value;
        std::vector<std::string> actions;
        std::vector<std::string> hudButtons;
        int missedDaubs;
    } cases[] = {
        {"ExitGamePopup", 0, {}, {"HomeBtn"}, 0},
        {"KS_SALE_MANAGER_POPUP_CLOSE", 1, {}, {}, 0},
        {"KS_SALE_MANAGER_POPUP_CLOSE", 0, {"ShowRoomReadyToPlayBubble", "ShowFeaturedGamePopup"}, {}, 0},
        {"DaubAlertSaleStatus", 4, {}, {}, 4},
        {"DaubAlertSaleStatus", (int64_t{1} << 32) + 3, {}, {}, 3},  // cut to 32 bits
        {"exitGamePopup", 0, {}, {}, 0},
        {"ExitGamePopupNow", 0, {}, {}, 0},
        {"KS_SALE_MANAGER_POPUP_OPEN", 0, {}, {}, 0},
    };
    for (const auto& c : cases) {
        // The delegate collects across calls, so each case starts clean. Zeroing the missed-daub
        // count matters most: the case after the one that stores 3 expects 0, which would
        // otherwise be the old value.
        delegate->ClearProductActions();
        delegate->hudButtons.clear();
        delegate->setMissedDaubCount(0);
        Casino()->TriggerMachineEvent(c.name, c.value, 0);
        EXPECT_EQ(delegate->GetProductActions(), c.actions) << c.name << " " << c.value;
        EXPECT_EQ(delegate->hudButtons, c.hudButtons) << c.name;
        EXPECT_EQ(delegate->getMissedDaubCount(), c.missedDaubs) << c.name;
        // None of these events may reach the placement manager, whatever else they do.
        EXPECT_TRUE(Triggers().empty()) << c.name;
    }
}

TEST_F(LVBCasinoInterfaceTest, SaleClosesWhileTheLowOnCoinsPopupWasShownOfferTheDaubAlertSale) {
    // Close number -> the sale shown; the low-on-coins popup is shown again before each close.
    std::vector<int> shownAt;
    for (int close = 1; close <= 8; ++close) {
        // Showing the sale clears this flag, so it is set again before each close; a close without
        // it would not count.
        delegate->setIsLocShown(true);
        delegate->ClearProductActions();
        Casino()->TriggerMachineEvent("KS_SALE_MANAGER_POPUP_CLOSE", 0, 0);
        const auto& actions = delegate->GetProductActions();
        // A close with value 0 gives two actions by itself, so the sale shows up as a third one at
        // the end of the list.
        if (actions.size() == 3 && actions.back() == "ShowDaubAlertSale") {
            shownAt.push_back(close);
            EXPECT_FALSE(delegate->getIsLocShown());
            EXPECT_EQ(LVBCasinoInterface::GetSaleCloseCounter(), 0);
        } else {
            EXPECT_TRUE(delegate->getIsLocShown());
        }
    }
    // The first sale comes on the second close, later ones on each third: 2, 2 + 3 = 5, 5 + 3 = 8.
    EXPECT_EQ(shownAt, (std::vector<int>{2, 5, 8}));

    // Purchases and closes without the popup shown do not count.
    delegate->setIsLocShown(false);
    // Close 8 has just shown the sale and left the counter at 0, so a 0 after these two closes
    // means neither was counted: the first lacks the popup flag, the second has the purchase value
    // 1.
    Casino()->TriggerMachineEvent("KS_SALE_MANAGER_POPUP_CLOSE", 0, 0);
    delegate->setIsLocShown(true);
    Casino()->TriggerMachineEvent("KS_SALE_MANAGER_POPUP_CLOSE", 1, 0);
    EXPECT_EQ(LVBCasinoInterface::GetSaleCloseCounter(), 0);
}

TEST_F(LVBCasinoInterfaceTest, TheLowOnEnergyMomentSendsTheRoundAsAGameResultAndConsumesIt) {
    bingo.setCardCost(300);
    bingo.setEnergyRewardWon(120);
    // The moment uses up this quest flag along with the round's cost and reward. The delayed
    // variant, tested further down, shows that without it the amounts are still cleared but no
    // game result is sent.
    kestova::KSQuestManager::GetInstance()->setQuestActionStatus(true);
    SetGameResultPlacementReady(true);
    Casino()->TriggerMachineEvent("CheckAndTriggerLOEMoment", 0, 0);
    ASSERT_EQ(Triggers().size(), 1u);  // no "BigWin" in this product
    EXPECT_EQ(Triggers()[0].eventName, "GameResult");
    // The card cost travels as the value and the energy won as the second value, the same order as
    // bet and win in an ordinary game result.
    EXPECT_EQ(Triggers()[0].value, 300);
    EXPECT_EQ(Triggers()[0].secondValue, 120);
    EXPECT_EQ(bingo.getCardCost(), 0);
    EXPECT_EQ(bingo.getEnergyRewardWon(), 0);
    EXPECT_FALSE(kestova::KSQuestManager::GetInstance()->getQuestActionStatus());
    EXPECT_TRUE(delegate->getIsLocPlacementActive());
}

TEST_F(LVBCasinoInterfaceTest, AGameResultGoesToThePlacementTheLosingStreakOrTheDaubAlertSale) {
    // How a row's actions come about: a waiting low-on-coins placement bypasses the streak
    // altogether, even when its popup is due. Otherwise a nonzero streak start adds a save first.
    // Then a due popup is handled and ends the matter, with no trigger sent; if none is due, the
    // streak condition is checked and the result goes to a ready placement or, failing that, to
    // the daub-alert sale. In each row the placement flag ends up equal to ready, even where the
    // streak popup takes the result.
    const struct {
        const char* what;
        bool locActive;
        int64_t streakStart;
        bool streakPopupDue;
        bool ready;
        std::vector<std::string> actions;
        bool placed;
        bool locActiveAfter;
    } cases[] = {
        {"low-on-coins placement waiting", true, 100, true, false, {}, true, false},
        {"placement ready", false, 0, false, true, {"CheckLoosingStreakCondition"}, true, true},
        {"placement not ready",
         false,
         0,
         false,
         false,
         {"CheckLoosingStreakCondition", "ShowDaubAlertSale"},
         false,
         false},
        {"streak running, popup not due",
         false,
         100,
         false,
         false,
         {"SaveLoosingStreakData", "CheckLoosingStreakCondition", "ShowDaubAlertSale"},
         false,
         false},
        {"streak popup due, placement ready",
         false,
         100,
         true,
         true,
         // Showing the popup saves the counters it resets.
         {"SaveLoosingStreakData", "HandleLoosingStreak", "SaveLoosingStreakData"},
         false,
         true},
        {"streak popup due, not ready",
         false,
         0,
         true,
         false,
         {"HandleLoosingStreak", "SaveLoosingStreakData"},
         false,
         false},
    };
    for (const auto& c : cases) {
        // Triggers are cleared per row, so the count of 0 or 1 below belongs to this row alone.
        KSPlacementManager::GetInstance()->ClearTriggers();
        SetGameResultPlacementReady(c.ready);
        delegate->ClearProductActions();
        delegate->popupsAsked.clear();
        delegate->setIsLocPlacementActive(c.locActive);
        delegate->setLoosingStreakStartTime(c.streakStart);
        delegate->setShowLoosingStreakPopup(c.streakPopupDue);
        auto* result = new kestova::KSCasinoMetaGameResult();
        result->winAmount = 50;
        result->betAmount = 10;
        Casino()->NotifyMetaGameResultToCasino(result);
        // The test gives up its own reference once the notification has returned; the checks below
        // use the recorded trigger, not the result object.
        result->release();
        EXPECT_EQ(delegate->GetProductActions(), c.actions) << c.what;
        // This must be an ASSERT: the lines below index the first trigger, which would be out of
        // bounds on an empty list.
        ASSERT_EQ(Triggers().size(), c.placed ? 1u : 0u) << c.what;
        if (c.placed) {
            EXPECT_EQ(Triggers()[0].eventName, "GameResult");
            EXPECT_EQ(Triggers()[0].secondValue, 50);
            EXPECT_EQ(Triggers()[0].value, 10);
        }
        EXPECT_EQ(delegate->getIsLocPlacementActive(), c.locActiveAfter) << c.what;
        // Being due is not enough: the first row has the popup due but a waiting placement, and no
        // popup may be asked for.
        const bool popupShown = c.streakPopupDue && !c.locActive;
        EXPECT_EQ(delegate->popupsAsked,
                  popupShown ? std::vector<std::string>{"LoosingStreak"} : std::vector<std::string>{})
            << c.what;
        // The shown flag is not reset between rows, so it is checked just where the popup appears;
        // expecting false elsewhere could read an earlier row's value.
        if (popupShown) {
            EXPECT_TRUE(delegate->getIsLosingStreakShown()) << c.what;
        }
    }
    delegate->ClearProductActions();
    // A null result must be accepted and lead to no product action.
    Casino()->NotifyMetaGameResultToCasino(nullptr);
    EXPECT_TRUE(delegate->GetProductActions().empty());
}

TEST_F(LVBCasinoInterfaceTest, TheDelayedCheckFiresAfterTwoSecondsAndSendsOnlyWhenAQuestAdvanced) {
    // Both runs must clear the cost and the reward; the quest flag decides merely whether a
    // trigger is sent.
    for (const bool questAdvanced : {false, true}) {
        KSPlacementManager::GetInstance()->ClearTriggers();
        SetGameResultPlacementReady(true);
        delegate->setIsLocPlacementActive(false);
        kestova::KSQuestManager::GetInstance()->setQuestActionStatus(questAdvanced);
        bingo.setCardCost(80);
        bingo.setEnergyRewardWon(30);
        Casino()->TriggerMachineEvent("CheckAndTriggerLOEMomentWithDelay", 0, 0);
        // One second in, the cost is still 80, so the check has not run yet. The next second
        // reaches the delay of two and the amounts drop to 0.
        Advance(1);
        EXPECT_EQ(bingo.getCardCost(), 80) << questAdvanced;
        Advance(1);
        EXPECT_EQ(bingo.getCardCost(), 0) << questAdvanced;
        EXPECT_EQ(bingo.getEnergyRewardWon(), 0) << questAdvanced;
        ASSERT_EQ(Triggers().size(), questAdvanced ? 1u : 0u);
        if (questAdvanced) {
            EXPECT_EQ(Triggers()[0].value, 80);
            EXPECT_EQ(Triggers()[0].secondValue, 30);
        }
        // Five more seconds must add no trigger: the check runs once and does not repeat.
        Advance(5);
        EXPECT_EQ(Triggers().size(), questAdvanced ? 1u : 0u);
    }
}

TEST_F(LVBCasinoInterfaceTest, ADelayedCheckReachesOnlyAnInterfaceStillInstalled) {
    bingo.setCardCost(80);
    Casino()->TriggerMachineEvent("CheckAndTriggerLOEMomentWithDelay", 0, 0);
    // Swaps in the base fixture's interface while the check is pending. Three seconds is past the
    // two-second delay, so a cost still at 80 shows that the check did not reach the replaced
    // object.
    Casino()->SetCasinoInterface(&casino);
    Advance(3);
    EXPECT_EQ(bingo.getCardCost(), 80);
}

TEST_F(LVBCasinoInterfaceTest, ACoinSinkIsTheGameSinkAndTheSinkPlacementOnly) {
    // Adding the difference brings paid coins to exactly 100 whatever the record held: from 30 it
    // adds 70. With a nonzero stock, a sink that wrongly spent paid coins would show.
    record->AddPaidCoins(100 - record->GetPaidCoins());
    // Cleared after the setup and before the sink, so that the empty economy list below speaks for
    // the sink call alone.
    zbrtest::ClearAnalyticsRecords();
    const int64_t lastBet = whitelabel::WLUtility::GetInstance()->getLastBet();
    Casino()->TriggerMachineEventCoinSink("card_select", 250, "lobby", "");
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents(),
              std::vector<std::string>{"GameSink|250"});
    ASSERT_EQ(Triggers().size(), 1u);
    EXPECT_EQ(Triggers()[0].eventName, "SinkEvent");
    EXPECT_EQ(Triggers()[0].value, 250);
    // From here on the checks are about what must not happen: no economy record, no paid coins
    // used up and no change to the last bet, although 250 coins were reported as sunk.
    EXPECT_TRUE(EconomyRecords().empty());
    EXPECT_EQ(record->GetPaidCoins(), 100);
    EXPECT_EQ(whitelabel::WLUtility::GetInstance()->getLastBet(), lastBet);
}

TEST_F(LVBCasinoInterfaceTest, CurrencySourcesOfTheProductsKindsAreReportedOnceAndShown) {
    // Adds the differences so that the balances are exactly 1000 and 60, the numbers the expected
    // records contain.
    Casino()->AddPrimaryCurrency(1000 - record->GetPrimaryCurrency());
    Casino()->AddSecondaryCurrency(60 - record->GetSecondaryCurrency());
    const std::string xp = std::to_string(record->GetXp());
    // The source call reports an amount but does not credit it: 50 coins are reported while the
    // balance in the record stays 1000, not 1050. "primary" and "coins" give the same record, as
    // do "secondary" and "energy". "tertiary" is recorded without refreshing either HUD value.
    // Unknown kinds, including "Coins" with a capital, leave no trace.
    const struct {
        const char* kind;
        std::vector<std::string> records;
        bool coinsShown, energyShown;
    } cases[] = {
        {"coins", {"free_source_coins|bingo_coins|50|1000|" + xp + "|60"}, true, false},
        {"energy", {"free_source_energy|bingo_coins|50|1000|" + xp + "|60"}, false, true},
        {"primary", {"free_source_coins|bingo_coins|50|1000|" + xp + "|60"}, true, false},
        {"secondary", {"free_source_energy|bingo_coins|50|1000|" + xp + "|60"}, false, true},
        {"tertiary", {"free_source_powerups|bingo_coins|50|1000|" + xp + "|60"}, false, false},
        {"gems", {}, false, false},
        {"Coins", {}, false, false},
    };
    for (const auto& c : cases) {
        zbrtest::ClearAnalyticsRecords();
        // Marks the shown values without the HUD (a negative balance would
        // send the HUD to the server instead).
        hud->KSCasinoHUD::SetPrimaryCurrencyInHUD(-1);
        hud->KSCasinoHUD::SetSecondaryCurrencyInHUD(-1);
        Casino()->TriggerMachineEventCurrencySource(kestova::kSourceFree, c.kind, "bingo_coins", 50, "Room",
                                                    "");
        EXPECT_EQ(EconomyRecords(), c.records) << c.kind;
        // A value still at -1 means the HUD was not refreshed for that currency; otherwise it must
        // show the record's balance.
        EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), c.coinsShown ? 1000 : -1) << c.kind;
        EXPECT_EQ(hud->GetSecondaryCurrencyInHUD(), c.energyShown ? 60 : -1) << c.kind;
    }
}

TEST_F(LVBCasinoInterfaceTest, TheWebGameScreenUpBringsTheTransitionViewToTheFront) {
    namespace java = jni::hosttest;
    const char kTransition[] = "com/zobrin/zbrjavalib/KSNativeTransitionAdapter";
    // The answer is registered before the notification, because the call into Java happens during
    // it. "()V" means no arguments and no return value.
    java::registerAnswer(kTransition, "PushCustomViewToFront", "()V", jni::Value());
    java::clearRecordedCalls();
    Casino()->NotifyLoadingCompleteToCasino();
    ASSERT_EQ(java::recordedCalls().size(), 1u);
    EXPECT_EQ(java::recordedCalls()[0].methodName, "PushCustomViewToFront");
    // Registrations are shared between tests, so this one is taken out again.
    java::removeStaticMethod(kTransition, "PushCustomViewToFront", "()V");
}

}  // namespace
