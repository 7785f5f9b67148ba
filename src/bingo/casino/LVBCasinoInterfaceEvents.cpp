// The product's share of the bingo game's events: room loaded, out of
// currency, the round's results and the page's own machine events, turned
// into the delegate's flags, popups, analytics, the HUD and the round state.
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/casino/BingoEventFields.h"
#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "lobby/KSGenericHud.h"
#include "product/LVBGameDelegate.h"
#include "quests/KSQuestManager.h"
#include "sales/KSSalesManager.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/service/FennicManager.h"

namespace lvb {

using namespace bingofields;

namespace {

constexpr const char* kMachineType = "BINGO";
constexpr const char* kTutorialRoom = "LVB_TL";
constexpr const char* kTutorialBonusRoom = "LVB_PU";
constexpr int kHudReenableFrames = 1200;

// Lets the "CurrentSession" message reach the game once per process.
bool g_firstSessionMessage = true;

// Allows the message again after a feature-layer reset, matching the flag's state in a new
// process.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature,
                                   "LVBCasinoInterface first session message",
                                   [] { g_firstSessionMessage = true; });

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

// A missing tutorial manager counts as no tutorial in progress.
bool TutorialInProgress() {
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    return tutorials && tutorials->getTutorialInProgress();
}

std::string UserIdWithPrefix() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

// Null for an id that yields no machine data or data of another kind; callers fall back to the raw
// id or to empty text.
kestova::BingoMachineVO* BingoRoom(const std::string& id) {
    return dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(id, kestova::KSMachineCategoryBingo));
}

kestova::KSCasinoHUD* Hud() {
    return kestova::KSCasinoManager::GetInstance()->getHUD();
}

// Dereferences the delegate without a test, so callers check it first. Runs when a room loads and
// when a card selection succeeds, so one round's popup state does not leak into the next.
void ClearRoundPopupFlags(LVBGameDelegate* product) {
    product->setMissedDaubCount(0);
    product->setIsLocPlacementActive(false);
    product->setIsLocShown(false);
    product->setIsLosingStreakShown(false);
}

// A purchase that credited energy starts the losing streak afresh.
void ResetAfterEnergyPurchase(LVBGameDelegate* product) {
    // The stored "energyPurchased" flag is the trigger and is consumed here, even when there is no
    // delegate to restart the streak. Without clearing it, every later quit or finished round
    // would restart the streak again.
    zobrin::ZBRUserDefaults* defaults = zobrin::ZBRUserDefaults::standardUserDefaults();
    if (!defaults->getBool("energyPurchased", false)) return;
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    if (product) {
        // Without a user data manager the start time becomes 0, which the other streak code treats
        // as no running streak, since it saves only for times above 0.
        product->setLoosingStreakStartTime(users ? users->GetCurrentServerTime() : 0);
        product->SaveLoosingStreakData();
    }
    defaults->setBool(false, "energyPurchased");
    defaults->synchronize();
}

// Joins the prefix and the id into the popup's name: "FG_Puzzle:" with id "12" loads
// "FG_Puzzle:12".
void LoadBonusPopup(const std::string& prefix, const std::string& collectibleId) {
    kestova::KSGame::GetInstance()->LoadPopup(prefix + collectibleId, true, false, nullptr);
}

}  // namespace

void LVBCasinoInterface::ResetFirstSessionMessage() {
    g_firstSessionMessage = true;
}

// Routes one event by its name. "exit_machine" must match exactly, while the others match anywhere
// in the name, so the first test that fits wins and their order matters. A missing name reads as
// empty text and matches nothing.
void LVBCasinoInterface::ProcessKVHTMLEvents(engine::Dictionary* event) {
    engine::log("ProcessKVHTMLEvents LVB DATA %s",
                zobrin::ZBRJSONParser::GetEscapedJsonString(event).c_str());
    const std::string name = TextAt(event, "event");
    if (name == "exit_machine") {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    } else if (Contains(name, "machine_loaded")) {
        RoomLoaded();
    } else if (Contains(name, "out_of_currency")) {
        OutOfCurrency(DictionaryAt(event, "param"));
    } else if (Contains(name, "machine_result")) {
        // A "param" that is missing or not an array of dictionaries carries no round.
        if (engine::Dictionary* first = FirstItem(event, "param")) RoundEvent(first);
    } else if (Contains(name, "machine_event")) {
        PageMachineEvent(TextAt(event, "name"), TextAt(event, "param1"));
    }
}

void LVBCasinoInterface::RoomLoaded() {
    LVBGameDelegate* product = Product();
    if (product) ClearRoundPopupFlags(product);
    // With a quest action pending, the amounts of the finished round are kept, because the delayed
    // check may still have to report them. Otherwise the new room starts from zero.
    if (!kestova::KSQuestManager::GetInstance()->getQuestActionStatus()) {
        m_cardCost = 0;
        m_energyRewardWon = 0;
    }
    kestova::KSMachineVO* machine = kestova::KSMachineManager::GetInstance()->getCurrentMachineVO();
    if (!machine || !product) return;
    const std::string userId = UserIdWithPrefix();
    if (product->ShowNewGameTutorialForMachine(machine->machine_identifier))
        fennics::FennicManager::PostMessageToKSMachines("Show_New_Game_Tutorial", "Show_New_Game_Tutorial",
                                                        userId, kMachineType);
    // Returning before the flag is touched leaves the session message available for a later room
    // load, once the tutorial is over.
    if (TutorialInProgress()) return;
    const int counter = product->getSessionCounter();
    // Sent only while the session counter is 1, and the flag stops a second room load in the same
    // process from repeating it.
    if (counter != 1 || !g_firstSessionMessage) return;
    g_firstSessionMessage = false;
    engine::Dictionary* session = engine::Dictionary::create();
    session->setObject(zobrin::ZBRString::createWithInt(counter), "CurrentSession");
    fennics::FennicManager::PostMessageToKSMachines("CurrentSession", session, userId, kMachineType);
}

void LVBCasinoInterface::OutOfCurrency(engine::Dictionary* param) {
    const std::string currency = TextAt(param, "currency");
    // During a round only the low-on-coins attribute is set and the delegate's out-of-currency
    // moment stays as it was. Outside a round the moment is recorded instead.
    if (m_isInGamePlay) {
        if (currency == "coins")
            kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeLowOnCoins(true);
        return;
    }
    LVBGameDelegate* product = Product();
    if (!product) return;
    // Coins give 1, powerups give 3, and any other or missing currency gives 0, the same value a
    // round start writes.
    product->setOocMoment(currency == "coins" ? 1 : currency == "powerups" ? 3 : 0);
}

// Dispatches on the item's category, then on its action where there is one. The delegate may be
// null, so every use of it is guarded, while analytics and the round state go ahead without it.
void LVBCasinoInterface::RoundEvent(engine::Dictionary* item) {
    LVBGameDelegate* product = Product();
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    const std::string category = TextAt(item, "category");
    if (category == "game_action") {
        const std::string action = TextAt(item, "action");
        if (action == "game_play_start") {
            if (product) {
                product->setOpenPurchaseCart(std::string());
                product->setOocMoment(0);
            }
        } else if (action == "game_play_end") {
            // Gives the buttons back as soon as play ends, without waiting for the frame delay
            // that RoundComplete requests.
            if (kestova::KSCasinoHUD* hud = Hud()) hud->EnableAllButtons();
            m_isInGamePlay = false;
            if (product && product->getLoosingStreakStartTime() > 0) product->SaveLoosingStreakData();
        }
    } else if (category == "buyIn") {
    } else if (category == "show_collectible") {
        ShowBonusGame(TextAt(item, "machine_identifier"));
    } else if (category == "CARD_SELECT_RESPONSE") {
        // Only this exact text starts a round; any other answer leaves the round state and the
        // popup flags alone.
        if (TextAt(item, "result") != "CARDSELECT success") return;
        m_isInGamePlay = true;
        // Zeroed before the tutorial test and the data lookup, so a tutorial round or a response
        // without "data" has cost 0 instead of the previous round's cost. A "buyin" of "250" then
        // gives 250.
        m_cardCost = 0;
        m_energyRewardWon = 0;
        if (product) ClearRoundPopupFlags(product);
        if (TutorialInProgress()) return;
        if (engine::Dictionary* data = DictionaryAt(item, "data")) m_cardCost = Int64At(data, "buyin");
        kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeLowOnEnergy(false);
    } else if (category == "player_action") {
        // Quitting ends the round without results, so the energy purchase check has to run here
        // too, as no "roundComplete" may follow.
        if (TextAt(item, "action") != "session_quit") return;
        m_isInGamePlay = false;
        ResetAfterEnergyPurchase(product);
    } else if (category == "bingo_tutorial_popup") {
        const std::string roomId = TextAt(item, "machine_identifier");
        kestova::BingoMachineVO* room = BingoRoom(roomId);
        const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        // Reports the raw machine id when the room is unknown, so the entry can still be told
        // apart.
        analytics->TrackGUI(TextAt(item, "subCategory"), TextAt(item, "value"),
                            room ? room->GetMachineAnalyticsName() : roomId, b.coins, b.xp, b.energy, 3, "",
                            "");
    } else if (category == "roundComplete") {
        RoundComplete(item);
        // Runs after every "roundComplete", including those RoundComplete leaves early because
        // they carry no rewards.
        ResetAfterEnergyPurchase(product);
    } else if (category == "SHOW_DAUB_ALERT_POPUP") {
        // The cart is requested before the room lookup, so an unknown room does not hold it back;
        // it only shortens the analytics text to "open_from_".
        kestova::KSSalesManager::GetInstance()->ShowPurchaseCart(
            "daubAlert", false, product ? product->GetAnalyticsIDForScreen("") : std::string(), 2, false);
        kestova::BingoMachineVO* room = BingoRoom(TextAt(item, "machine_identifier"));
        const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackGUI("daub_alert", "click", "open_from_" + TextAt(item, "subCategory"), b.coins, b.xp,
                            b.energy, 3, "open_from_" + (room ? room->analyticsName : std::string()), "");
    } else if (category == "BUY_BACK_RESPONSE") {
        // The cast gives null both for a missing HUD and for one of another kind, and the refresh
        // is then skipped.
        if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(Hud())) hud->RefreshHUD(false);
    } else if (category == "tutorial_game_action") {
        const std::string action = TextAt(item, "action");
        const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackGUI("tutorial_gameplay", "game_play", action, b.coins, b.xp, b.energy, 1, "", "");
        // Every tutorial action is tracked above; only a card selection also reports the room and
        // the card count.
        if (action != "card_select") return;
        kestova::BingoMachineVO* room = BingoRoom(TextAt(item, "machine_identifier"));
        analytics->TrackCardSelect("", room ? room->analyticsName : std::string(), TextAt(item, "card_count"),
                                   b.coins, b.xp, b.energy, 3);
    }
}

// Picks the bonus popup from the room's bonus game type and collectible id. A room with an
// unmatched type opens nothing.
void LVBCasinoInterface::ShowBonusGame(const std::string& requestedRoom) {
    LVBGameDelegate* product = Product();
    // During a tutorial, or for the tutorial room itself, the requested room is ignored and the
    // tutorial bonus room supplies the collectible. This path does not ask whether a bonus game is
    // already open.
    if (TutorialInProgress() || requestedRoom == kTutorialRoom) {
        kestova::BingoMachineVO* room = BingoRoom(kTutorialBonusRoom);
        if (room && Contains("collectible", room->bonusGameType.c_str()))
            LoadBonusPopup("BG_Tutorial:", room->collectibleID);
        return;
    }
    kestova::BingoMachineVO* room = BingoRoom(requestedRoom);
    // Stops a repeated event from loading a second popup over an open bonus game. Without a
    // delegate that state is unknown and the popup is loaded.
    if (!room || (product && product->getIsBonusGameOpen())) return;
    // The game type is tested as a part of the word, so an empty type reads as "collectible".
    if (Contains("collectible", room->bonusGameType.c_str()))
        LoadBonusPopup("FG_HiddenObject:", room->collectibleID);
    else if (Contains("puzzle", room->bonusGameType.c_str()))
        LoadBonusPopup("FG_Puzzle:", room->collectibleID);
}

void LVBCasinoInterface::RoundComplete(engine::Dictionary* item) {
    // Play ends for any "roundComplete", before the subcategory is examined; only "roundRewards"
    // goes on to the amounts and the leaderboard.
    m_isInGamePlay = false;
    if (TextAt(item, "subCategory") != "roundRewards") return;
    LVBGameDelegate* product = Product();
    // The lookups accept null, so a missing "value" or "extra" needs no test here: the numbers
    // below read 0 and the rank list is null.
    engine::Dictionary* value = DictionaryAt(item, "value");
    engine::Dictionary* extra = DictionaryAt(value, "extra");
    // A round that earned XP locks the HUD buttons. They come back through the delayed enabling at
    // the end of this method, or sooner on "game_play_end".
    if (IntAt(extra, "xp") >= 1) {
        if (kestova::KSCasinoHUD* hud = Hud()) hud->DisableAllButtons();
    }
    // Kept until the low-on-energy check reports it as the win amount. It is read as a 32-bit
    // number, and a missing rank stores 0.
    m_energyRewardWon = IntAt(DictionaryAt(value, "rank"), "primaryCurrency");
    engine::Array* ranks = ArrayAt(extra, "bingoRanks");
    if (ranks && ranks->count() > 0) {
        kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
        // The leaderboard receives the number of entries, so three bingo ranks send 3. The
        // gameplay tutorial holds back only the leaderboard; the session's bingo win is still
        // recorded below.
        if (boards && !(product && product->getGamePlayTutorialInProgress()))
            boards->SetUserLeaderboard(static_cast<int64_t>(ranks->count()));
        if (product) product->setBingoWinInSession(true);
    }
    if (product) product->EnableHUDButtonsAfterDelay(kHudReenableFrames);
}

// The two tests are independent, so a name holding both words runs both parts.
void LVBCasinoInterface::PageMachineEvent(const std::string& name, const std::string& param) {
    if (Contains(name, "analytics")) {
        // The parameter is JSON text. Anything that does not parse to a dictionary fails the cast
        // and is not tracked.
        auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(param));
        if (data && TextAt(data, "category") == "bingo_game_action") {
            kestova::KSMachineVO* machine = kestova::KSMachineManager::GetInstance()->getCurrentMachineVO();
            const kestova::KSCasinoBalanceTexts b =
                kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            kestova::KestovaAnalyticsManager::GetInstance()->TrackBingoGameActionWithRoundID(
                TextAt(data, "action"), TextAt(data, "label"),
                machine ? machine->GetMachineAnalyticsName() : std::string(), b.coins, b.xp, b.energy, 3,
                TextAt(data, "opt_value1"));
        }
    }
    if (Contains(name, "contentScreen")) {
        zobrin::ZBRUserDefaults* defaults = zobrin::ZBRUserDefaults::standardUserDefaults();
        // Any parameter other than "waiting_Screen" stores false, so moving to another content
        // screen ends the countdown state. It is written out at once, so the stored value follows
        // the screen.
        defaults->setBool(param == "waiting_Screen", "COUNTDOWNSTARTED");
        defaults->synchronize();
    }
}

}  // namespace lvb
