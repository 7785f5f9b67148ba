// The framework's casino interface: round results as placements and platform
// events, the out-of-currency moment, coin sinks split between paid and free
// coins, machine events into statistics and the leaderboard, and the music
// pauses and resumes, and the native HUD's animations.
#include "casino/WLCasinoInterface.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "java/JavaSideControl.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

using kestova::KSPlacementManager;

class WLCasinoInterfaceTest : public zbrtest::CasinoTest {
protected:
    // The tests below use the slots and keno statistics without a null check, so both sections are
    // put into the record here, each with one entry.
    void SetUp() override {
        CasinoTest::SetUp();
        record->SetUserDataVariables(Event(R"({"slotsStats":{"spins":"0"},"kenoStats":{"draws":"0"},)"
                                           R"("lastPlayedMachineDetails":{"keno":""}})"));
    }
    // The coin sinks the tracker holds, as "action|amount", oldest first.
    static std::vector<std::string> CoinSinks() {
        // Two conditions must hold: the economy category and "_sink_" in the action. That keeps
        // other economy records out of the comparison, and the order stays that of the tracker.
        std::vector<std::string> found;
        for (const Json::Value& r : zbrtest::AnalyticsRecords())
            if (r["category"].asString() == "economy" &&
                r["action"].asString().find("_sink_") != std::string::npos)
                found.push_back(r["action"].asString() + "|" + r["opt_value1"].asString());
        return found;
    }
};

TEST_F(WLCasinoInterfaceTest, AMetaGameResultRaisesBigWinOnlyAfterAWager) {
    // The factor is the win divided by the bet in whole numbers: 500 / 100 gives 5, and 150 / 100
    // gives 1, not 1.5. With a bet of 0 there is nothing to divide by, so no BigWin is raised,
    // however large the win.
    const struct {
        int64_t win, bet;
        bool bigWin;
        float factor;
    } cases[] = {{500, 100, true, 5.0f}, {150, 100, true, 1.0f}, {500, 0, false, 0}};
    for (const auto& c : cases) {
        // Triggers pile up in the shared manager, so they are cleared for each case to make the
        // size check meaningful.
        KSPlacementManager::GetInstance()->ClearTriggers();
        auto* result = new kestova::KSCasinoMetaGameResult();
        result->winAmount = c.win;
        result->betAmount = c.bet;
        casino.NotifyMetaGameResultToCasino(result);
        result->release();
        const auto& triggers = KSPlacementManager::GetInstance()->GetEventTriggers();
        // Has to stop the test on failure, because the lines below index into the list. BigWin,
        // when raised, stands before GameResult, which is why the latter is read from the back.
        ASSERT_EQ(triggers.size(), c.bigWin ? 2u : 1u);
        if (c.bigWin) {
            EXPECT_EQ(triggers[0].eventName, "BigWin");
            EXPECT_FLOAT_EQ(triggers[0].factor, c.factor);
        }
        EXPECT_EQ(triggers.back().eventName, "GameResult");
        EXPECT_EQ(triggers.back().value, c.bet);
        EXPECT_EQ(triggers.back().secondValue, c.win);
    }
    casino.NotifyMetaGameResultToCasino(nullptr);
    // Still the single trigger of the last case: a null result adds nothing.
    EXPECT_EQ(KSPlacementManager::GetInstance()->GetEventTriggers().size(), 1u);
}

TEST_F(WLCasinoInterfaceTest, TheRoundsEndFiresTheEventOfTheMachineKind) {
    // Types 5 and 8 share one event, while 9 and -1 must fire none, which covers a number without
    // an event and a negative one.
    const struct {
        int type;
        std::vector<std::string> events;
    } cases[] = {{0, {"SpinComplete"}},
                 {1, {"BlackjackDeal"}},
                 {2, {"KenoDraw"}},
                 {5, {"PokerDeal"}},
                 {8, {"PokerDeal"}},
                 {9, {}},
                 {-1, {}}};
    for (const auto& c : cases) {
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        delegate->setCurrentMachineType(c.type);
        // The event depends on the current machine type alone, so a null result has to be accepted
        // here.
        casino.NotifyResultToCasino(nullptr);
        EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents(), c.events) << c.type;
    }
}

TEST_F(WLCasinoInterfaceTest, TheOutOfCoinsMomentCarriesTheAmountOrTheEnergyPlusOne) {
    // The flag chooses the value: without it the 200 passed in is reported; with it the amount is
    // ignored and the energy balance plus one is reported, here 0 + 1 = 1.
    casino.NotifyOutOfCoinsToCasino(200, 0, false);
    casino.NotifyOutOfCoinsToCasino(200, 0, true);  // the framework's energy reads 0
    const auto& triggers = KSPlacementManager::GetInstance()->GetEventTriggers();
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[0].eventName, "OOCMoment");
    EXPECT_EQ(triggers[0].value, 200);
    EXPECT_EQ(triggers[1].value, 1);
}

TEST_F(WLCasinoInterfaceTest, ACoinSinkIsSplitBetweenPaidAndFreeCoins) {
    // Paid coins are spent first. A sink of 300 with 100 paid coins takes those 100 and reports
    // the remaining 200 as free; with 500 paid coins it leaves 200 and reports no free part. A
    // part of zero gets no record.
    const struct {
        int64_t paid, amount, paidAfter;
        std::vector<std::string> reports;  // paid or free sink|amount
    } cases[] = {{100, 300, 0, {"paid_sink_primary|100", "free_sink_primary|200"}},
                 {500, 300, 200, {"paid_sink_primary|300"}},
                 {0, 300, 0, {"free_sink_primary|300"}},
                 {100, 100, 0, {"paid_sink_primary|100"}}};
    for (const auto& c : cases) {
        // Adds the difference to reach the wanted balance from whatever the previous case left:
        // the third case starts from 200 and so adds -200.
        record->AddPaidCoins(c.paid - record->GetPaidCoins());
        zbrtest::ClearAnalyticsRecords();
        casino.TriggerMachineEventCoinSink("spin", c.amount, "detail", "");
        EXPECT_EQ(record->GetPaidCoins(), c.paidAfter) << c.paid;
        EXPECT_EQ(CoinSinks(), c.reports) << c.paid;
    }
    // Reads the event of the last case, whose amount was 100.
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents().back(), "GameSink|100");
}

TEST_F(WLCasinoInterfaceTest, WinsKeepTheHighestWinOfTheMachineKindAndAlwaysReachTheLeaderboard) {
    // Removed first, so that the value found later must have been written by the wins below.
    record->GetSlotsStats()->removeObjectForKey("highest_win");
    delegate->setCurrentMachineType(0);
    casino.TriggerMachineEvent("FENNIC_WIN_AMOUNT", 5000, 0);
    // Smaller than the 5000 before it, so it must not replace the highest win, though it is still
    // reported to the leaderboard.
    casino.TriggerMachineEvent("FENNIC_WIN_AMOUNT", 3000, 0);
    auto* highest = dynamic_cast<engine::String*>(record->GetSlotsStats()->objectForKey("highest_win"));
    ASSERT_NE(highest, nullptr);
    EXPECT_EQ(highest->getString(), "5000");
    delegate->setCurrentMachineType(1);  // blackjack keeps no highest win
    // The name carries a prefix here, so the win must be recognised by the part it contains and
    // not by an exact match.
    casino.TriggerMachineEvent("x_FENNIC_WIN_AMOUNT", 7000, 0);
    EXPECT_EQ(kestova::KSGame::GetLeaderboardManager()->GetReportedWins(),
              (std::vector<int64_t>{5000, 3000, 7000}));
}

TEST_F(WLCasinoInterfaceTest, KenoWagersCountRoomDrawsUnlessPlayedFromTheLounge) {
    // The identifier given here becomes the key under which the draws of this room are counted.
    ActivateMachine("keno3");
    delegate->setCurrentMachineType(2);
    engine::Dictionary* stats = record->GetKenoStats();
    // With both keys gone, the first wager has to create them, and the count below starts from
    // nothing.
    stats->removeObjectForKey("first_played");
    stats->removeObjectForKey("kenoroom_draws");
    casino.TriggerMachineEvent("FENNIC_XP_INC", 100, 0);
    auto* first = dynamic_cast<engine::String*>(stats->objectForKey("first_played"));
    ASSERT_NE(first, nullptr);
    // Copied as text, because the next wager could replace the stored object. The first date must
    // survive later wagers unchanged.
    const std::string stamp = first->getString();
    casino.TriggerMachineEvent("FENNIC_XP_INC", 100, 0);
    EXPECT_EQ(dynamic_cast<engine::String*>(stats->objectForKey("first_played"))->getString(), stamp);
    auto* draws = dynamic_cast<engine::Dictionary*>(stats->objectForKey("kenoroom_draws"));
    ASSERT_NE(draws, nullptr);
    EXPECT_EQ(dynamic_cast<engine::String*>(draws->objectForKey("keno3"))->getString(), "2");

    // In the lounge the same wager must leave the room's count alone, so it stays at 2.
    delegate->setIsJackpotLoungeActive(true);
    casino.TriggerMachineEvent("FENNIC_XP_INC", 100, 0);
    EXPECT_EQ(dynamic_cast<engine::String*>(draws->objectForKey("keno3"))->getString(), "2");
    delegate->setIsJackpotLoungeActive(false);
}

TEST_F(WLCasinoInterfaceTest, MusicResumesOnlyAfterAPauseAndTheWebGameFollowsTheSwitches) {
    // Starts from an empty list of audio calls, so that a resume without an earlier pause can be
    // shown to make none.
    engine::hosttest::resetAudio();
    casino.ResumeBackgroundMusic();
    EXPECT_TRUE(engine::hosttest::audioCalls().empty());

    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The two switches are set differently, so that the message after the resume shows which of
    // them is followed.
    settings->setBool(false, "AudioMusic");
    settings->setBool(true, "AudioEffects");
    ActivateMachine("slot1", "Lucky");
    casino.PauseHtmlBackgroundMusic();
    EXPECT_FALSE(fennics::FennicManager::GetVolume());
    // A pause sends 0 for both figures, whatever the switches say. After the resume only the
    // second becomes 1; the first stays 0 because music is switched off.
    EXPECT_EQ(fennics::FennicManager::GetSentMessages(), std::vector<std::string>{"set_volume|0|0|Lucky"});
    casino.ResumeHtmlBackgroundMusic();
    EXPECT_TRUE(fennics::FennicManager::GetVolume());
    EXPECT_EQ(fennics::FennicManager::GetSentMessages().back(), "set_volume|0|1|Lucky");
    EXPECT_TRUE(casino.getMusicWasOn());  // a resume leaves the flag
}

}  // namespace

namespace {

TEST_F(WLCasinoInterfaceTest, NativeHUDAnimationsReachTheJavaHUDByViewAndFrameCount) {
    namespace java = jni::hosttest;
    const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
    // Both Java methods return nothing, so an empty value is enough as an answer. The signatures
    // must match the calls exactly: text and int for the first, text and boolean for the second.
    java::registerAnswer(kUtils, "InitializeViewAnimation", "(Ljava/lang/String;I)V", jni::Value());
    java::registerAnswer(kUtils, "UpdateViewVisiblityTo", "(Ljava/lang/String;Z)V", jni::Value());
    // Forgets what the fixture's set-up may have called, so the list below holds only the calls
    // made by the animations.
    java::clearRecordedCalls();
    kestova::KSCasinoManager::GetInstance()->InitializeNativeHUDAnimations();
    std::vector<std::string> calls;
    // Turns a call into one line of text: a second argument equal to false is written as "hidden",
    // another is read as a frame count. The comparison therefore checks names, numbers and order
    // together.
    for (const java::RecordedCall& call : java::recordedCalls())
        calls.push_back(
            call.methodName + " " + call.args[0].asString() + " " +
            (call.args[1] == jni::Value(false) ? "hidden" : std::to_string(call.args[1].asInt())));
    EXPECT_EQ(
        calls,
        (std::vector<std::string>{
            "InitializeViewAnimation LevelUpCoin 42", "InitializeViewAnimation PiggyCoin 42",
            "InitializeViewAnimation LevelupAnim 39", "InitializeViewAnimation PiggyWinAnim 52",
            "InitializeViewAnimation PiggyCollectedAnim 40", "InitializeViewAnimation PiggyMaxBetAnim 29",
            "InitializeViewAnimation PiggySmallBetsAnim 29", "UpdateViewVisiblityTo PiggyBroken hidden"}));
    // The answers are registered outside the fixture, so the test removes them itself and leaves
    // nothing behind for later ones.
    java::removeStaticMethod(kUtils, "InitializeViewAnimation", "(Ljava/lang/String;I)V");
    java::removeStaticMethod(kUtils, "UpdateViewVisiblityTo", "(Ljava/lang/String;Z)V");
}

}  // namespace
