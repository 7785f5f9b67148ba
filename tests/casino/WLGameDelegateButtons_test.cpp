// The shared lobby and HUD buttons: the game-kind buttons, the HUD's rows
// (the cart button by containment), the back flow along the navigation table,
// the end of the machine state when a machine is left, the bingo room and the
// DoD poker game, and the leaderboard button.
#include "account/KSFacebookAdapter.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/NavigationNode.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "leaderboards/DummyLeaderboardScreen.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "marketing/KSPlatformEventManager.h"
#include "rewards/system/KSRewardingSystem.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/WebGamePageKit.h"
#include "webgames/bridge/WebviewBaseScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;
using whitelabel::MachineLoader;

// Keeps the ids that the cart button controller passes on, so a test can tell a cart id from one
// handed to the product's hook. The controller is given a raw pointer to it, so an instance on the
// stack has to be taken out of the controller before it goes out of scope.
class CartView : public kestova::IKSCartButtonView {
public:
    void TriggerCartView(const std::string& id) override { opened.push_back(id); }
    std::vector<std::pair<std::string, bool>> GetNativeSaleStatus() override { return {}; }
    std::vector<std::string> opened;
};

// A machine loader that is only there to be forgotten.
class IdleLoader : public whitelabel::MachineEventDelegate {
public:
    void HandleMachineEvent(engine::Dictionary*) override {}
    std::string LoadMachine(const std::string& id, bool, bool, const std::string&) override { return id; }
    void ShowWebView() override {}
};

// Runs a routing delegate with the lobby screens registered and one navigation row loaded. Tests
// press a button, then read what was asked for: screensAsked and popupsAsked hold what the casino
// layer opened itself, and hooks holds what it handed to the product.
class ButtonsTest : public zbrtest::CasinoTest {
protected:
    // Keeps a pointer of the derived type, because the base only deals in RecordingDelegate. It is
    // filled while CasinoTest::SetUp runs, so routing must not be used before that call returns.
    zbrtest::RecordingDelegate* CreateDelegate() override { return routing = new zbrtest::RoutingDelegate(); }
    void SetUp() override {
        CasinoTest::SetUp();
        // Every lobby that a test below expects to open: one for each of the seven game-kind
        // buttons, and the main lobby.
        for (const char* screen : {"main_lobby", "slots_lobby", "poker_lobby", "blackjack_lobby",
                                   "keno_lobby", "bingo_lobby", "tablegames_lobby", "scratcher_lobby"})
            delegate->screens.insert(screen);
        SetNavigation(true);
    }
    // The loader, game data and web view flag outlive a test, so they are put back here even when
    // a test stops early. The HUD is still needed for dropping the cart view, so this comes before
    // the base teardown.
    void TearDown() override {
        MachineLoader::getInstance()->SetLoaderFactory(kestova::KSMachineCategoryTrivia, nullptr);
        MachineLoader::getInstance()->ResetMachine();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        hud->getCartButtonController()->setCartButtonView(nullptr);
        fennics::WebviewBaseScreen::SetGameLoaded(false);
        CasinoTest::TearDown();
    }
    // Loads a table with a single row, for "SlotMachine". EnterSlot names its screen "slot_a", so
    // the row is not found by the bare screen name. The flag is spliced in as text: true gives
    // "returnToScreenIfMatch": "1", false gives "0".
    void SetNavigation(bool returnToMatch) {
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                std::string(
                    R"({"screenNavigation": [{"currentScreen": "SlotMachine", "returnScreen": "slots_lobby",
                    "previousScreenCandidates": ["main_lobby"], "returnToScreenIfMatch": ")") +
                (returnToMatch ? "1" : "0") + R"("}]})")));
        // The nodes are built from the game data set just above, keyed by their currentScreen, so
        // this has to come second. Changing the data alone would leave the delegate with the old
        // rows.
        routing->SetNavData(kestova::KSGameDataManager::GetVODictionary<whitelabel::NavigationNode>(
            whitelabel::NavigationNode::kSheetName, "currentScreen"));
    }
    // A slot machine running, with a loader and a bet list to forget.
    void EnterSlot(const std::string& previousScreen) {
        // Everything that leaving a machine should undo is first given a value here, so that a
        // null or false found afterwards shows a real change.
        ActivateMachine("slot_a", "lucky");
        routing->setCurrentMachineType(0);
        // The factory has to be in place before LoadMachine asks for a loader of this category.
        // The category only selects the factory; what makes this a slot for the tests is the
        // machine type 0 set above.
        MachineLoader::getInstance()->SetLoaderFactory(kestova::KSMachineCategoryTrivia,
                                                       [] { return new IdleLoader(); });
        MachineLoader::getInstance()->LoadMachine(kestova::KSMachineCategoryTrivia, "slot_a", true, false,
                                                  "");
        routing->setActiveScreenName("slot_a");
        routing->setPreviousScreenName(previousScreen);
        whitelabel::WLUtility::GetInstance()->setCurrentMachineBetList(engine::Array::create());
        fennics::WebviewBaseScreen::SetGameLoaded(true);
    }
    // Empties the three recorders first, so expectations after a press cover that press alone. It
    // goes through HandleHudButtons; the lobby test calls other entry points and clears the
    // recorders itself.
    void Press(const std::string& id) {
        delegate->screensAsked.clear();
        delegate->popupsAsked.clear();
        routing->hooks.clear();
        routing->HandleHudButtons(id);
    }
    zbrtest::RoutingDelegate* routing = nullptr;
};

// A known id asks for its lobby and leaves the hooks empty; any other goes to the product as "main
// " plus the id. The match is on the exact spelling: "SlotsButton" opens slots_lobby, while
// "slotsbutton" becomes the hook "main slotsbutton".
TEST_F(ButtonsTest, GameKindButtonsOpenTheirLobbiesAndTheRestIsTheProducts) {
    const struct {
        const char* id;
        std::vector<std::string> screens;
        std::vector<std::string> hooks;
    } cases[] = {
        {"SlotsButton", {"slots_lobby"}, {}},
        {"PokerButton", {"poker_lobby"}, {}},
        {"BlackjackButton", {"blackjack_lobby"}, {}},
        {"KenoButton", {"keno_lobby"}, {}},
        {"BingoButton", {"bingo_lobby"}, {}},
        {"TableGamesButton", {"tablegames_lobby"}, {}},
        {"ScratchersButton", {"scratcher_lobby"}, {}},
        {"slotsbutton", {}, {"main slotsbutton"}},
        {"QuestButton", {}, {"main QuestButton"}},
        {"Closed", {}, {}},  // the product keeps this lobby closed
    };
    // Set once for the whole loop. It only affects the last case, which must give neither a screen
    // nor a hook.
    routing->lobbyDisabled = "Closed";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        delegate->screensAsked.clear();
        routing->hooks.clear();
        routing->HandleMainLobbyButton(c.id);
        EXPECT_EQ(delegate->screensAsked, c.screens);
        EXPECT_EQ(routing->hooks, c.hooks);
    }
    routing->hooks.clear();
    // The same id that opened slots_lobby from the main lobby goes straight to the product when
    // pressed in a sub-lobby.
    routing->HandleSubLobbyButton("SlotsButton");
    EXPECT_EQ(routing->hooks, std::vector<std::string>{"sub SlotsButton"});
}

// Cart ids are found by a case-sensitive part of the name: "BuyCoins" contains "Buy" and
// "HudSaleBadge" contains "Sale", so both reach the cart view. "buycoins" contains neither and
// falls through to the hook "hud buycoins".
TEST_F(ButtonsTest, HudButtonsActAtOnceAndBuyOrSaleIdsReachTheCartButton) {
    CartView cart;
    routing->setInviteTitleText("Play with me");
    const struct {
        const char* id;
        std::vector<std::string> popups;
        std::vector<std::string> hooks;
        std::vector<std::string> carts;
    } cases[] = {
        {"SettingsButton", {"Settings"}, {}, {}}, {"ProfileStats", {"ProfileStats"}, {}, {}},
        {"BuyCoins", {}, {}, {"BuyCoins"}},       {"HudSaleBadge", {}, {}, {"HudSaleBadge"}},
        {"buycoins", {}, {"hud buycoins"}, {}},   {"PiggyBank", {}, {"hud PiggyBank"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Press(c.id);  // without a cart view, a cart id does nothing
        // The view is attached between two presses of the same id. The first shows that a missing
        // view is tolerated; the second clears the recorders again, so only its results are
        // compared.
        hud->getCartButtonController()->setCartButtonView(&cart);
        cart.opened.clear();
        Press(c.id);
        EXPECT_EQ(delegate->popupsAsked, c.popups);
        EXPECT_EQ(routing->hooks, c.hooks);
        EXPECT_EQ(cart.opened, c.carts);
        // Puts back the state without a view, which the next case's first press relies on.
        hud->getCartButtonController()->setCartButtonView(nullptr);
    }

    // The adapter is shared and may already hold invitations, so the test looks for one more than
    // before instead of a fixed count.
    const size_t invitations = kestova::KSFacebookAdapter::GetInstance()->GetInvitations().size();
    Press("FacebookInvite");
    ASSERT_EQ(kestova::KSFacebookAdapter::GetInstance()->GetInvitations().size(), invitations + 1);
    EXPECT_EQ(kestova::KSFacebookAdapter::GetInstance()->GetInvitations().back(), "Play with me");

    // Given a name beforehand so that the empty string after the login press shows it was cleared.
    hub->setFbSyncPopupName("Gifts");
    zbrtest::ClearAnalyticsRecords();
    Press("FacebookLogin");
    EXPECT_EQ(hub->getFbSyncPopupName(), "");
    EXPECT_EQ(zbrtest::AnalyticsEventNames(), std::vector<std::string>{"gui|hud|fb_button"});
    EXPECT_TRUE(routing->hooks.empty());
}

// One way out of a slot: returnToMatch goes into the navigation row, previous is the screen the
// player came from, and expected is the single screen that must be asked for.
struct BackCase {
    const char* name;
    const char* button;
    bool returnToMatch;
    const char* previous;
    const char* expected;
};

// The row lists main_lobby as a candidate and slots_lobby as its return screen. Coming from
// main_lobby with the flag on, the player goes back to main_lobby; with the flag off, the same
// player lands in slots_lobby. Both button ids must behave alike.
TEST_F(ButtonsTest, BackFromASlotFollowsTheNavigationRow) {
    const BackCase cases[] = {
        {"from the main lobby, row returning", "BackButton", true, "main_lobby", "main_lobby"},
        {"from the slot lobby, row returning", "BackBtn", true, "slots_lobby", "slots_lobby"},
        {"from the main lobby, row not returning", "BackButton", false, "main_lobby", "slots_lobby"},
        {"from the slot lobby, row not returning", "BackBtn", false, "slots_lobby", "slots_lobby"},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetNavigation(c.returnToMatch);
        // Entered afresh for each case, because the back press ends the machine state that the
        // next case needs.
        EnterSlot(c.previous);
        Press(c.button);
        EXPECT_EQ(delegate->screensAsked, std::vector<std::string>{c.expected});
        EXPECT_TRUE(routing->hooks.empty());
    }
}

TEST_F(ButtonsTest, LeavingAMachineEndsTheMachineState) {
    EnterSlot("slots_lobby");
    kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
    zbrtest::ClearAnalyticsRecords();
    // Switched on so that the check below can see the exit switch it off.
    hud->setDisableUpdate(true);
    Press("BackButton");
    EXPECT_EQ(routing->getActiveMachine(), nullptr);
    EXPECT_EQ(routing->getCurrentMachineType(), -1);
    EXPECT_EQ(MachineLoader::getInstance()->GetCurrentLoader(), nullptr);
    EXPECT_EQ(whitelabel::WLUtility::GetInstance()->getCurrentMachineBetList(), nullptr);
    EXPECT_FALSE(fennics::WebviewBaseScreen::GetGameLoaded());
    EXPECT_FALSE(hud->getDisableUpdate());
    EXPECT_TRUE(hud->getIsExitingMachine());
    EXPECT_TRUE(hud->getIsHudVisible());
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents(),
              std::vector<std::string>{"GameExit|Slots"});
    // Searched for instead of compared as a whole list, since leaving may record other events as
    // well.
    const auto names = zbrtest::AnalyticsEventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "player_action|session_stop|"), names.end());

    // From a lobby the same button leaves no machine: no row, so to the main lobby;
    // on the main lobby itself nothing is loaded.
    routing->setActiveScreenName("keno_lobby");
    Press("BackButton");
    // The flag was still true after the machine was left; a back press from a lobby has to lower
    // it.
    EXPECT_FALSE(hud->getIsExitingMachine());
    EXPECT_EQ(delegate->screensAsked, std::vector<std::string>{"main_lobby"});
    routing->setActiveScreenName("main_lobby");
    Press("BackButton");
    EXPECT_TRUE(delegate->screensAsked.empty());
}

// In a bingo room the web game decides about leaving, so the press only posts a message to the
// page. No screen is asked for, and the machine and its type 3 stay as they were.
TEST_F(ButtonsTest, BackInABingoRoomTellsTheGameAndStays) {
    ActivateMachine("B_room", "bingo_one");
    routing->setCurrentMachineType(3);
    routing->setMachineLoaded(true);
    routing->setActiveScreenName("B_room");
    // The message is expected even after the HUD buttons have been disabled.
    kestova::KSCasinoManager::GetInstance()->DisableAllHUDButtons();
    zbrtest::Page().clearReceived();
    Press("BackButton");
    EXPECT_TRUE(zbrtest::PageReceivedPostMessage("KS_BACK_BUTTON_TAP", ""));
    EXPECT_TRUE(delegate->screensAsked.empty());
    EXPECT_NE(routing->getActiveMachine(), nullptr);
    EXPECT_EQ(routing->getCurrentMachineType(), 3);

    // The same answer without a machine: the active machine is null and the type is -1, but the
    // screen is trivia_lobby. The loaded flag set above is still on.
    routing->setActiveMachine(nullptr);
    routing->setCurrentMachineType(-1);
    routing->setActiveScreenName("trivia_lobby");
    // Without this, the message from the first half would satisfy the next check.
    zbrtest::Page().clearReceived();
    Press("BackBtn");
    EXPECT_TRUE(zbrtest::PageReceivedPostMessage("KS_BACK_BUTTON_TAP", ""));
    EXPECT_TRUE(delegate->screensAsked.empty());
}

// Leaving takes two steps. The back press only marks the gameplay as exited and keeps the machine;
// ExitGameFromDoDMachine then clears the machine and asks for the main lobby.
TEST_F(ButtonsTest, TheDoDGameEndsItselfBeforeTheBackButtonLeavesIt) {
    kestova::KSMachineVO* dod = ActivateMachine("dod_poker", "dod");
    // The game type on the machine object (8) and the delegate's machine type (9) are separate
    // numbers in separate places, and the test sets both.
    dod->machine_jsGameType = 8;
    routing->setCurrentMachineType(9);
    routing->setActiveScreenName("dod_poker");
    fennics::WebviewBaseScreen::SetGameLoaded(true);
    kestova::KSMachineManager::GetInstance()->setDoDGameplayExitted(false);
    Press("BackButton");
    EXPECT_TRUE(kestova::KSMachineManager::GetInstance()->getDoDGameplayExitted());
    EXPECT_TRUE(delegate->screensAsked.empty());
    EXPECT_NE(routing->getActiveMachine(), nullptr);

    delegate->screensAsked.clear();
    routing->ExitGameFromDoDMachine();
    EXPECT_EQ(delegate->screensAsked, std::vector<std::string>{"main_lobby"});
    EXPECT_EQ(routing->getActiveMachine(), nullptr);
    EXPECT_FALSE(routing->getExitGameFromConfirmationPopup());
    EXPECT_TRUE(whitelabel::WLUtility::GetInstance()->getNotifyResultAfterDoD());
    // These two flags live in shared managers and the fixture's teardown does not touch them, so
    // they are lowered here for later tests.
    whitelabel::WLUtility::GetInstance()->setNotifyResultAfterDoD(false);
    kestova::KSMachineManager::GetInstance()->setDoDGameplayExitted(false);
}

// Three presses walk down the priorities. Both flags start raised, so the first press must pick
// the winner and leave the rank-up waiting for the second; only the third reaches the board.
TEST_F(ButtonsTest, TheLeaderboardButtonShowsAWinnerFirstThenARankUpThenTheBoard) {
    kestova::KSLeaderboardManager* boards = KSGame::GetLeaderboardManager();
    ASSERT_NE(boards, nullptr);
    // A rank-up is shown once per session, so a mark left by an earlier test would make the second
    // press skip it.
    kestova::LBAnimations::GetInstance()->setRankUpShownInSession(false);
    boards->setShowWeeklyWinner(true);
    boards->setShowRankUpAnimation(true);
    const size_t rewards = KSGame::GetRewardingSystem()->GetTriggeredPlacements().size();
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    const int screens = stack->GetScreenCount();

    Press("Leaderboard");
    ASSERT_EQ(KSGame::GetRewardingSystem()->GetTriggeredPlacements().size(), rewards + 1);
    EXPECT_EQ(KSGame::GetRewardingSystem()->GetTriggeredPlacements().back(), "PendingReward");
    EXPECT_FALSE(boards->getShowWeeklyWinner());
    EXPECT_EQ(stack->GetScreenCount(), screens);

    // Read after the first press, so that only the second press's popup is counted.
    const int queued = zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize();
    Press("Leaderboard");
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), queued + 1);
    EXPECT_EQ(stack->GetScreenCount(), screens + 1);  // the rank-up animation, shown at once
    EXPECT_FALSE(boards->getShowRankUpAnimation());
    EXPECT_TRUE(kestova::LBAnimations::GetInstance()->getRankUpShownInSession());

    const int asked = boards->GetShowRequestCount();
    // The flag is raised again, but the session mark set by the second press outweighs it, and the
    // press goes on to the board.
    boards->setShowRankUpAnimation(true);  // shown once this session already
    Press("Leaderboard");
    EXPECT_EQ(boards->GetShowRequestCount(), asked + 1);
    EXPECT_TRUE(boards->getTriggeredWithClick());
    EXPECT_NE(dynamic_cast<kestova::DummyLeaderboardScreen*>(stack->GetTopScreen()), nullptr);
    // The rank-up popup is still in the shared queue and would upset counts in later tests.
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
}

}  // namespace
