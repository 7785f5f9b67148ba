// The product's handling of the bingo game's events: which event text leads
// where (equality for "exit_machine", containment for the rest), the room
// loaded with its tutorial and first-session messages, out of currency, each
// round category with the round state, the delegate's flags, popups, carts,
// analytics and the HUD, the page's machine events, and malformed events.
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "quests/KSQuestManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/WebGamePageKit.h"
#include "support/WebViewTestKit.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using lvb::LVBCasinoInterface;
using zbrtest::Page;

// Also the border Changes uses to tell a streak started by the event from one a case has set. The
// value doesn't fit a signed 32-bit integer, so times must stay 64 bits wide all the way.
constexpr int64_t kServerTime = 4100000000LL;

// One room for each way the bonus can go: collectible, puzzle, an empty type and a type that opens
// nothing. Only LVB_HA has an analytics name, so the other rooms show what is reported without
// one. LVB_PU supplies pu_set, the set used in tutorials. LVB_TL and LVB_NONE are used by cases
// but are deliberately absent from this list.
constexpr const char* kRooms = R"({"BingoMachineConfig":{"machines":[
    {"machine_identifier":"LVB_PU","collectibleID":"pu_set","bonusGameType":"collectible"},
    {"machine_identifier":"LVB_HA","collectibleID":"ha_set","bonusGameType":"collectible","analyticsName":"Haunted"},
    {"machine_identifier":"LVB_PZ","collectibleID":"pz_set","bonusGameType":"puzzle"},
    {"machine_identifier":"LVB_EM","collectibleID":"em_set","bonusGameType":""},
    {"machine_identifier":"LVB_WH","collectibleID":"wh_set","bonusGameType":"wheel"}]}})";

// The interface under test is a plain member that gets events directly. Baseline puts everything
// an event might touch into a known state, and Changes turns the differences into short texts. A
// case therefore fails when something expected is missing and also when something extra happens.
// Anything new that events can change has to be added to both methods, or it will go unnoticed.
class LVBCasinoInterfaceEventsTest : public zbrtest::WebViewTest {
public:
    // For the cases' set-ups.
    zbrtest::RecordingDelegate* Delegate() { return delegate; }
    // Public because the cases' set-ups reach the test through a pointer to this class, and from
    // the class TEST_F derives, a protected non-static member can't be used that way.
    LVBCasinoInterface& Bingo() { return bingo; }

protected:
    void SetUp() override {
        WebViewTest::SetUp();
        kestova::KSGame::GetUserDataManager()->SetServerTime(kServerTime);
        zbrtest::WebViewLoad().Run();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&bingo);
        // These are the names the out_of_currency events carry. They have to match the texts in
        // the cases, where coins gives moment 1, powerups gives 3 and energy gives 0.
        kestova::KestovaAnalyticsManager::GetInstance()->SetInGameCurrencyNames("coins", "energy",
                                                                                "powerups");
        zbrtest::StartMarketingAutomation();
        kestova::KSGameDataManager::GetInstance()->setMachineData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(kRooms)));
        // The first-session message goes out once per process, so the mark is reset here.
        // Otherwise the result would depend on which tests ran earlier in the same process.
        LVBCasinoInterface::ResetFirstSessionMessage();
        // The screen name comes back as the placement in the purchase cart's log text.
        delegate->setActiveScreenName("BingoMachine");
    }
    void TearDown() override {
        // The current machine, the room data and the reported wins are held by shared managers and
        // not by this class, so they are cleared by hand before the base class takes the rest
        // down.
        kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        kestova::KSGame::GetLeaderboardManager()->ClearReportedWins();
        WebViewTest::TearDown();
    }

    // A known state the events are seen to change.
    void Baseline() {
        bingo.setIsInGamePlay(false);
        // Seven and nine are values no case expects from an event, so both a reset to 0 and a new
        // amount can be seen. Changes compares with the same numbers, here and for the
        // out-of-currency moment, so they must be changed in both places.
        bingo.setCardCost(7);
        bingo.setEnergyRewardWon(9);
        // Four round flags are set to used-up values, so that a new round or a loaded room has
        // something to clear.
        delegate->setMissedDaubCount(5);
        delegate->setIsLocShown(true);
        delegate->setIsLocPlacementActive(true);
        delegate->setIsLosingStreakShown(true);
        delegate->setOocMoment(9);
        // Not empty, so that a round start forgetting the cart can be told from one that leaves it
        // alone.
        delegate->setOpenPurchaseCart("coin");
        delegate->setBingoWinInSession(false);
        delegate->setIsBonusGameOpen(false);
        delegate->setLoosingStreakStartTime(0);
        delegate->setGamePlayTutorialInProgress(false);
        // Any number but 1 keeps the first-session message out of cases that aren't about it.
        delegate->setSessionCounter(3);
        delegate->popupsAsked.clear();
        delegate->ClearProductActions();
        Tutorials()->setTutorialInProgress(false);
        log.clear();
        kestova::KSGame::GetLeaderboardManager()->ClearReportedWins();
        kestova::KSQuestManager* quests = kestova::KSQuestManager::GetInstance();
        // With the quest not advanced, loading a room resets the card cost and the energy won. The
        // one case that needs the amounts kept turns this on itself.
        quests->setQuestActionStatus(false);
        // The recorders are emptied after the setters above, so that nothing the preparation
        // caused is taken for the work of the event.
        zbrtest::ClearAnalyticsRecords();
        Page().clearReceived();
        jni::hosttest::clearRecordedCalls();
        // The count is remembered and not reset, and Changes looks for a difference from it.
        hudRefreshes = hud->GetRefreshCount();
    }
    // Static, so a set-up may call it through the base pointer although it is protected.
    static kestova::KSTutorialManager* Tutorials() { return kestova::KSGame::GetTutorialManager(); }

    // What changed since Baseline, one short line each.
    std::vector<std::string> Changes() {
        // The texts follow the order of the checks below, not the order in which the event did
        // things. An expected list must be written in this order, for example energy, then bingo
        // win, then product actions, then leaderboard.
        std::vector<std::string> seen;
        const auto num = [](int64_t v) { return std::to_string(static_cast<long long>(v)); };
        // This tells the state and not a change. A case that starts in play and leaves the round
        // running must expect "in play", and one that ends the round must expect its absence. That
        // is why a case can start in play and have an empty list.
        if (bingo.getIsInGamePlay()) seen.push_back("in play");
        if (bingo.getCardCost() != 7) seen.push_back("card cost " + num(bingo.getCardCost()));
        if (bingo.getEnergyRewardWon() != 9) seen.push_back("energy won " + num(bingo.getEnergyRewardWon()));
        // The baseline of 9 is no moment the events set, so even "ooc 0" shows up as a change and
        // proves that the event wrote it.
        if (delegate->getOocMoment() != 9) seen.push_back("ooc " + num(delegate->getOocMoment()));
        if (delegate->getOpenPurchaseCart().empty()) seen.push_back("cart forgotten");
        // Reported as one text, and only when all four flags are cleared together.
        if (delegate->getMissedDaubCount() == 0 && !delegate->getIsLocShown() &&
            !delegate->getIsLocPlacementActive() && !delegate->getIsLosingStreakShown())
            seen.push_back("round flags cleared");
        if (delegate->getBingoWinInSession()) seen.push_back("bingo win in session");
        // The server time runs on with the wall clock.
        const int64_t streak = delegate->getLoosingStreakStartTime();
        // Zero means no streak. A case's own start, such as 5, is printed as a number. One taken
        // from the server clock is only known to be kServerTime or later, so it is printed as
        // "now" and the test doesn't depend on how long it ran.
        if (streak != 0)
            seen.push_back(streak >= kServerTime ? std::string("streak from now")
                                                 : "streak from " + num(streak));
        for (const std::string& action : delegate->GetProductActions()) seen.push_back("product " + action);
        for (const std::string& popup : delegate->popupsAsked) seen.push_back("popup " + popup);
        // The carts arrive with the sales; until then the manager only logs what it was asked.
        for (const std::string& line : log.lines())
            if (line.find("Purchase cart") != std::string::npos) seen.push_back(line);
        // The number is the count of bingos in the round: bingoRanks with two entries, "1" and
        // "2", gives "leaderboard 2". In the gameplay tutorial the bingo win is still noted, but
        // nothing is reported here.
        for (int64_t wins : kestova::KSGame::GetLeaderboardManager()->GetReportedWins())
            seen.push_back("leaderboard " + num(wins));
        // The first argument of the recorded call is the flag. Buying cards switches low on energy
        // off, and running out of coins in play switches low on coins on.
        for (const char* attribute : {"SetUserAttributeLowOnCoins", "SetUserAttributeLowOnEnergy"})
            for (const auto& call : zbrtest::MarketingCalls(attribute))
                seen.push_back(std::string(attribute) + (call.args[0].asBool() ? " true" : " false"));
        if (hud->GetRefreshCount() != hudRefreshes) seen.push_back("hud refreshed");
        // Five fields joined by bars. A field the record lacks reads as an empty text, so a
        // tutorial popup with neither part nor value gives "track gui|||LVB_PZ|".
        for (const Json::Value& r : zbrtest::AnalyticsRecords())
            seen.push_back("track " + r["category"].asString() + "|" + r["action"].asString() + "|" +
                           r["opt_label"].asString() + "|" + r["opt_value1"].asString() + "|" +
                           r["opt_value2"].asString());
        // What the game page was sent: the message's name and then its body written back as JSON.
        // The default writer indents with tabs, which explains the line breaks and tabs in the
        // expected CurrentSession text. A body that is a plain string appears in quotes.
        for (const auto& text : Page().received()) {
            const Json::Value message = zbrtest::ParseJsonText(text.text);
            seen.push_back("game " + message["name"].asString() + " " +
                           Json::writeString(Json::StreamWriterBuilder(), message["message"]));
        }
        return seen;
    }

    LVBCasinoInterface bingo;
    int hudRefreshes = 0;
    engine::hosttest::LogCapture log;
};

// One row of the table. The list must be complete, since it is compared as a whole, and an empty
// one means that the event must leave no trace.
struct EventCase {
    const char* what;
    const char* event;
    std::vector<std::string> changes;
    // Runs after Baseline and before the event, so it can override the known state. Cases that
    // start from the plain baseline leave it out.
    std::function<void(LVBCasinoInterfaceEventsTest*)> before = nullptr;
};

// The cases share one process and one set of managers, so their order can matter. The two
// first-session cases are a pair: the second has the same set-up and event as the first and
// expects the message to be missing.
TEST_F(LVBCasinoInterfaceEventsTest, EachEventChangesWhatItShouldAndNothingElse) {
    // The room the player is in. It supplies the last field of the page's own analytics, where the
    // event names no room: "track bingo_game_action|tap|cell|r9|LVB_HA".
    auto* machine = ActivateMachine("LVB_HA", "bingo_ha");
    // Used both where the event has to end the round and where it must leave it running; the
    // expected list tells which.
    const auto inPlay = [](LVBCasinoInterfaceEventsTest* t) { t->Bingo().setIsInGamePlay(true); };
    // In a tutorial any room's bonus becomes the tutorial popup with pu_set. Cards cost 0 even
    // when the event says 30, and the low-on-energy attribute isn't sent.
    const auto tutorial = [](LVBCasinoInterfaceEventsTest* t) {
        t->Tutorials()->setTutorialInProgress(true);
    };
    // Most events are matched by containment, so "bingo_machine_loaded_2" loads a room, while
    // "exit_machine_now" must not leave it. Round events need a param array whose first item is a
    // dictionary; a missing param, a bare dictionary, an empty array or a text item has to be
    // ignored without any effect. Amounts arrive as texts: a primaryCurrency of "12" is expected
    // as 12 energy won, and a missing one as 0.
    const std::vector<EventCase> cases = {
        {"unknown event", R"({"event":"webview_terminated"})", {}},
        {"exit is by equality", R"({"event":"exit_machine_now"})", {}},
        {"no event member", R"({"param":[{"category":"roundComplete"}]})", {}},
        {"room loaded, quest not advanced",
         R"({"event":"bingo_machine_loaded_2"})",
         {"card cost 0", "energy won 0", "round flags cleared"}},
        {"room loaded, quest advanced keeps the round's amounts",
         R"({"event":"machine_loaded"})",
         {"round flags cleared"},
         [](LVBCasinoInterfaceEventsTest*) {
             // The card cost stays at 7 and the energy at 9, so neither is listed and just the
             // flags are seen to clear.
             kestova::KSQuestManager::GetInstance()->setQuestActionStatus(true);
         }},
        {"room loaded, intro due",
         R"({"event":"machine_loaded"})",
         {"card cost 0", "energy won 0", "round flags cleared",
          R"(game Show_New_Game_Tutorial "Show_New_Game_Tutorial")"},
         [](LVBCasinoInterfaceEventsTest* t) { t->Delegate()->SetNewGameTutorialDue("LVB_HA"); }},
        {"room loaded in a tutorial: no session message",
         R"({"event":"machine_loaded"})",
         {"card cost 0", "energy won 0", "round flags cleared"},
         [](LVBCasinoInterfaceEventsTest* t) {
             // The counter alone would ask for the first-session message, and the tutorial holds
             // it back. The message must not be used up by that, because the next case still
             // expects to get it.
             t->Delegate()->setSessionCounter(1);
             t->Tutorials()->setTutorialInProgress(true);
         }},
        {"room loaded, first session",
         R"({"event":"machine_loaded"})",
         {"card cost 0", "energy won 0", "round flags cleared",
          "game CurrentSession {\n\t\"CurrentSession\" : 1\n}"},
         [](LVBCasinoInterfaceEventsTest* t) { t->Delegate()->setSessionCounter(1); }},
        {"room loaded, first session again: once per process",
         R"({"event":"machine_loaded"})",
         {"card cost 0", "energy won 0", "round flags cleared"},
         [](LVBCasinoInterfaceEventsTest* t) { t->Delegate()->setSessionCounter(1); }},
        {"out of coins", R"({"event":"out_of_currency","param":{"currency":"coins"}})", {"ooc 1"}},
        {"out of power-ups", R"({"event":"out_of_currency","param":{"currency":"powerups"}})", {"ooc 3"}},
        {"out of energy", R"({"event":"out_of_currency","param":{"currency":"energy"}})", {"ooc 0"}},
        {"out of currency without a param", R"({"event":"out_of_currency"})", {"ooc 0"}},
        {"out of coins in play",
         R"({"event":"out_of_currency","param":{"currency":"coins"}})",
         {"in play", "SetUserAttributeLowOnCoins true"},
         inPlay},
        {"out of energy in play",
         R"({"event":"out_of_currency","param":{"currency":"energy"}})",
         {"in play"},
         inPlay},
        {"round event without param", R"({"event":"machine_result"})", {}},
        {"round event with a dictionary param",
         R"({"event":"machine_result","param":{"category":"roundComplete"}})",
         {}},
        {"round event with no items", R"({"event":"machine_result","param":[]})", {}},
        {"round event whose item is no dictionary",
         R"({"event":"machine_result","param":["roundComplete"]})",
         {}},
        {"round starts",
         R"({"event":"machine_result","param":[{"category":"game_action","action":"game_play_start"}]})",
         {"ooc 0", "cart forgotten"}},
        {"round ends",
         R"({"event":"machine_result","param":[{"category":"game_action","action":"game_play_end"}]})",
         {},
         inPlay},
        {"round ends in a losing streak",
         R"({"event":"machine_result","param":[{"category":"game_action","action":"game_play_end"}]})",
         {"streak from 5", "product SaveLoosingStreakData", "hud refreshed"},
         [](LVBCasinoInterfaceEventsTest* t) { t->Delegate()->setLoosingStreakStartTime(5); }},
        {"buy-in", R"({"event":"machine_result","param":[{"category":"buyIn","subCategory":"4"}]})", {}},
        {"hidden-object bonus",
         R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":"LVB_HA"}]})",
         {"popup FG_HiddenObject:ha_set"}},
        {"puzzle bonus",
         R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":"LVB_PZ"}]})",
         {"popup FG_Puzzle:pz_set"}},
        {"empty bonus type reads as collectible",
         R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":"LVB_EM"}]})",
         {"popup FG_HiddenObject:em_set"}},
        {"other bonus type",
         R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":"LVB_WH"}]})",
         {}},
        {"unknown room",
         R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":"LVB_NONE"}]})",
         {}},
        {"bonus already open",
         R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":"LVB_HA"}]})",
         {},
         [](LVBCasinoInterfaceEventsTest* t) { t->Delegate()->setIsBonusGameOpen(true); }},
        {"tutorial room",
         R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":"LVB_TL"}]})",
         {"popup BG_Tutorial:pu_set"}},
        {"any room in a tutorial",
         R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":"LVB_PZ"}]})",
         {"popup BG_Tutorial:pu_set"},
         tutorial},
        {"cards bought",
         R"({"event":"machine_result","param":[{"category":"CARD_SELECT_RESPONSE","result":"CARDSELECT success","data":{"buyin":"30"}}]})",
         {"in play", "card cost 30", "energy won 0", "round flags cleared",
          "SetUserAttributeLowOnEnergy false"}},
        {"cards bought without data",
         R"({"event":"machine_result","param":[{"category":"CARD_SELECT_RESPONSE","result":"CARDSELECT success"}]})",
         {"in play", "card cost 0", "energy won 0", "round flags cleared",
          "SetUserAttributeLowOnEnergy false"}},
        {"cards bought in a tutorial",
         R"({"event":"machine_result","param":[{"category":"CARD_SELECT_RESPONSE","result":"CARDSELECT success","data":{"buyin":"30"}}]})",
         {"in play", "card cost 0", "energy won 0", "round flags cleared"},
         tutorial},
        {"card selection failed",
         R"({"event":"machine_result","param":[{"category":"CARD_SELECT_RESPONSE","result":"CARDSELECT failed","data":{"buyin":"30"}}]})",
         {}},
        {"session quit",
         R"({"event":"machine_result","param":[{"category":"player_action","action":"session_quit"}]})",
         {},
         inPlay},
        {"session quit after an energy purchase",
         R"({"event":"machine_result","param":[{"category":"player_action","action":"session_quit"}]})",
         {"streak from now", "product SaveLoosingStreakData", "hud refreshed"},
         [](LVBCasinoInterfaceEventsTest*) {
             // This lives in the user defaults, which Baseline doesn't touch. A session_quit case
             // added after this one has to set the value it needs itself. With the flag on,
             // quitting starts a streak at the current server time, saves it and refreshes the
             // HUD.
             zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(true, "energyPurchased");
         }},
        {"other player action",
         R"({"event":"machine_result","param":[{"category":"player_action","action":"card_selected"}]})",
         {"in play"},
         inPlay},
        {"tutorial popup",
         R"({"event":"machine_result","param":[{"category":"bingo_tutorial_popup","subCategory":"intro","value":"close","machine_identifier":"LVB_HA"}]})",
         {"track gui|intro|close|Haunted|"}},
        {"tutorial popup of a room without an analytics name",
         R"({"event":"machine_result","param":[{"category":"bingo_tutorial_popup","machine_identifier":"LVB_PZ"}]})",
         {"track gui|||LVB_PZ|"}},
        {"round rewards",
         R"({"event":"machine_result","param":[{"category":"roundComplete","subCategory":"roundRewards","value":{"extra":{"xp":"5","bingoRanks":["1","2"]},"rank":{"primaryCurrency":"12"}}}]})",
         {"energy won 12", "bingo win in session", "product EnableHUDButtonsAfterDelay 1200",
          "leaderboard 2"},
         inPlay},
        {"round rewards without bingos",
         R"({"event":"machine_result","param":[{"category":"roundComplete","subCategory":"roundRewards","value":{"extra":{"xp":"0"}}}]})",
         {"energy won 0", "product EnableHUDButtonsAfterDelay 1200"}},
        {"round rewards in the gameplay tutorial",
         R"({"event":"machine_result","param":[{"category":"roundComplete","subCategory":"roundRewards","value":{"extra":{"bingoRanks":["1"]},"rank":{"primaryCurrency":"3"}}}]})",
         {"energy won 3", "bingo win in session", "product EnableHUDButtonsAfterDelay 1200"},
         [](LVBCasinoInterfaceEventsTest* t) { t->Delegate()->setGamePlayTutorialInProgress(true); }},
        {"round complete, other part",
         R"({"event":"machine_result","param":[{"category":"roundComplete","subCategory":"rank"}]})",
         {},
         inPlay},
        {"daub alert",
         R"({"event":"machine_result","param":[{"category":"SHOW_DAUB_ALERT_POPUP","subCategory":"missed","machine_identifier":"LVB_HA"}]})",
         {R"([KSSalesManager] Purchase cart "daubAlert" asked (placement "BingoMachine", trigger 2); no cart yet)",
          "track gui|daub_alert|click|open_from_missed|open_from_Haunted"}},
        {"daub alert, raw analytics name",
         R"({"event":"machine_result","param":[{"category":"SHOW_DAUB_ALERT_POPUP","machine_identifier":"LVB_PZ"}]})",
         {R"([KSSalesManager] Purchase cart "daubAlert" asked (placement "BingoMachine", trigger 2); no cart yet)",
          "track gui|daub_alert|click|open_from_|open_from_"}},
        {"buy-back",
         R"({"event":"machine_result","param":[{"category":"BUY_BACK_RESPONSE","result":"3"}]})",
         {"hud refreshed"}},
        {"tutorial game action",
         R"({"event":"machine_result","param":[{"category":"tutorial_game_action","action":"daub"}]})",
         {"track gui|tutorial_gameplay|game_play|daub|"}},
        {"tutorial card select",
         R"({"event":"machine_result","param":[{"category":"tutorial_game_action","action":"card_select","machine_identifier":"LVB_HA","card_count":"2"}]})",
         {"track gui|tutorial_gameplay|game_play|card_select|",
          "track player_action|card_select||Haunted|2"}},
        {"page analytics",
         R"({"event":"machine_event","name":"bingo_analytics","param1":"{\"category\":\"bingo_game_action\",\"action\":\"tap\",\"label\":\"cell\",\"opt_value1\":\"r9\"}"})",
         {"track bingo_game_action|tap|cell|r9|LVB_HA"}},
        {"page analytics of another category",
         R"({"event":"machine_event","name":"analytics","param1":"{\"category\":\"other\",\"action\":\"tap\"}"})",
         {}},
        {"page analytics that does not parse",
         R"({"event":"machine_event","name":"analytics","param1":"{"})",
         {}},
    };
    // Set once for the whole table, as Baseline leaves the current machine alone.
    kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(machine);
    // The order inside the loop is fixed: known state, the case's own changes, the event, then the
    // comparison. EXPECT lets the remaining cases run after a failure, and the case's title tells
    // which one it was.
    for (const EventCase& c : cases) {
        Baseline();
        if (c.before) c.before(this);
        bingo.ProcessKVHTMLEvents(Event(c.event));
        EXPECT_EQ(Changes(), c.changes) << c.what;
    }
}

TEST_F(LVBCasinoInterfaceEventsTest, TheCountdownFlagFollowsTheWaitingScreen) {
    // Valid only until the purge further down, after which the instance has to be fetched again.
    zobrin::ZBRUserDefaults* defaults = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The expected values alternate, so each event has to change what the one before it left. The
    // second shows that the event name is matched by containment, and the last that a missing
    // screen name counts as not waiting.
    const struct {
        const char* event;
        bool countdown;
    } cases[] = {
        {R"({"event":"machine_event","name":"contentScreen","param1":"waiting_Screen"})", true},
        {R"({"event":"machine_event","name":"contentScreen_x","param1":"game_Screen"})", false},
        {R"({"event":"machine_event","name":"contentScreen","param1":"waiting_Screen"})", true},
        {R"({"event":"machine_event","name":"contentScreen"})", false},
    };
    for (const auto& c : cases) {
        bingo.ProcessKVHTMLEvents(Event(c.event));
        // The fallback is the opposite of the expected value, so a flag that was never written
        // fails the check. When true is expected, for instance, a missing key reads as false.
        EXPECT_EQ(defaults->getBool("COUNTDOWNSTARTED", !c.countdown), c.countdown) << c.event;
    }
    // Dropping the instance forces the next read to come from what was stored. The fallback there
    // is true, so a false can only be the saved value.
    zobrin::ZBRUserDefaults::Purge();
    EXPECT_FALSE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("COUNTDOWNSTARTED", true))
        << "saved, not only kept in memory";
}

TEST_F(LVBCasinoInterfaceEventsTest, LeavingTheRoomClosesEveryPopupTheBonusGameIncluded) {
    // The bonus popup's name is its kind and the room's set id joined by a colon, so the event for
    // LVB_HA below asks for exactly this one.
    delegate->popups.insert("FG_HiddenObject:ha_set");
    delegate->popups.insert("Waiting");
    // The bonus game is opened by an event, as in play, while the second popup is loaded through
    // the hub. Leaving has to close both kinds.
    bingo.ProcessKVHTMLEvents(Event(
        R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":"LVB_HA"}]})"));
    hub->LoadPopup("Waiting", false, false, nullptr);
    // A frame passes before the queue is read, so that both requests have been dealt with.
    Frame();
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    // An assertion that stops the test, because an empty queue at the end would prove nothing if
    // the popups had never been in it.
    ASSERT_EQ(popups->GetPopupQueueSize(), 2);
    // This text contains "exit_machine", so a match by containment would empty the queue here and
    // fail the next check.
    bingo.ProcessKVHTMLEvents(Event(R"({"event":"exit_machine_"})"));
    EXPECT_EQ(popups->GetPopupQueueSize(), 2) << "only the exact name leaves";
    bingo.ProcessKVHTMLEvents(Event(R"({"event":"exit_machine"})"));
    EXPECT_EQ(popups->GetPopupQueueSize(), 0);
}

}  // namespace
