/*
 * Runs a casino machine from launch through the events of its web game to its end. LoadMachine
 * takes a factory from a map keyed by category number, and the loader it makes becomes m_current.
 * HandleMachineEvent first updates balance, bet, leaderboard total and HUD, then hands the event
 * to m_current unless a handler here has refused it. Loaders that are let go of pass through
 * m_retired and normally wait there until m_eventDepth is back at 0. m_lastBet and
 * m_metaGameResult carry a round's bet from its sink event to the later source event and on to
 * trigger_interrupts.
 */
#include "casino/loaders/MachineLoader.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "audio/AudioEngine.h"
#include "bingo/loader/BingoMachineLoader.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "casino/loaders/BlackjackMachineLoader.h"
#include "casino/loaders/KenoMachineLoader.h"
#include "casino/loaders/PokerMachineLoader.h"
#include "casino/loaders/SlotMachineLoader.h"
#include "casino/loaders/TriviaMachineLoader.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineVO.h"
#include "game/data/PlatformDataVO.h"
#include "game/data/SlotMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlatformEventManager.h"
#include "platform/KSGenericUtils.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <cstdio>
#include <cstdlib>

namespace whitelabel {

namespace {

// The cast gives null for a value that is not an engine::String, so such a value reads as empty
// text. A caller that must tell an absent value from an empty one asks Has.
std::string TextIn(engine::Dictionary* event, const char* key) {
    auto* text = dynamic_cast<engine::String*>(event->objectForKey(key));
    return text ? text->getString() : std::string();
}

bool Has(engine::Dictionary* event, const char* key) {
    return dynamic_cast<engine::String*>(event->objectForKey(key)) != nullptr;
}

// The platform's decimal conversion: 0 for a missing or non-numeric text.
int64_t NumberIn(engine::Dictionary* event, const char* key) {
    // atoll stops at the first character that is no digit, so "250abc" gives 250 and "abc" gives
    // 0. An unreadable amount therefore passes the negative tests of the handlers as 0.
    return std::atoll(TextIn(event, key).c_str());
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The words match as substrings, so "new_hand" also matches an origin such as "new_hand_2". An
// empty list gives false.
bool ContainsAny(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (Contains(text, part)) return true;
    return false;
}

// Origins that count as a fresh wager: in HandlePrimarySink they start a room action and, with one
// exception for the param, earn XP.
const std::initializer_list<const char*> kWagerWords = {"spin", "new_hand", "deal_hands", "draw_hands",
                                                        "scratcher_bet"};
// The wager words plus two gamble words. A gamble restarts the leaderboard total as a wager does,
// but earns no XP and starts no room action, so the two lists must stay apart.
const std::initializer_list<const char*> kWagerOrGambleWords = {
    "spin", "new_hand", "deal_hands", "draw_hands", "scratcher_bet", "don", "gamble"};

WLGameDelegate* Delegate() {
    // Null when no delegate is set or when it is of another class, so callers test the result
    // before they use it.
    return dynamic_cast<WLGameDelegate*>(kestova::KSGame::GetKSGameDelegate());
}

kestova::KSMachineVO* ActiveMachine() {
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    return delegate ? delegate->getActiveMachine() : nullptr;
}

kestova::KSGenericHud* GenericHud() {
    // A HUD of another type gives null. The HUD steps in this file are then skipped while the rest
    // of the handling goes on.
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

const char* GameTypeOf(kestova::KSMachineCategory category) {
    // A category outside this list, such as 5, gives null. LoadMachine then sends no game-enter
    // event but still looks for a loader.
    switch (static_cast<int>(category)) {
        case 0:
            return "Slots";
        case 1:
            return "Poker";
        case 2:
            return "Bingo";
        case 3:
            return "Blackjack";
        case 4:
            return "Keno";
        case 6:
            return "Roulette";
        default:
            return nullptr;
    }
}

}  // namespace

namespace {

MachineLoader* g_loader = nullptr;

// Built during static initialisation, so Purge is registered for the reset before getInstance has
// made an instance.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "MachineLoader", &MachineLoader::Purge);

}  // namespace

MachineLoader* MachineLoader::getInstance() {
    if (!g_loader) g_loader = new MachineLoader();  // lives until the process-state reset
    return g_loader;
}

void MachineLoader::Purge() {
    engine::safeRelease(g_loader);
}

MachineLoader::MachineLoader() : m_metaGameResult(new kestova::KSCasinoMetaGameResult()) {
    // Each factory makes a new loader on every call and keeps no pointer to it, so state held in a
    // loader does not carry over to the next launch.
    m_factories[0] = [] { return new SlotMachineLoader(); };
    m_factories[kBingoCategory] = [] { return new lvb::BingoMachineLoader(); };
    m_factories[kestova::KSMachineCategoryPoker] = [] { return new PokerMachineLoader(); };
    m_factories[kestova::KSMachineCategoryBlackjack] = [] { return new BlackjackMachineLoader(); };
    m_factories[kestova::KSMachineCategoryKeno] = [] { return new KenoMachineLoader(); };
    m_factories[kestova::KSMachineCategoryTrivia] = [] { return new TriviaMachineLoader(); };
}

MachineLoader::~MachineLoader() {
    // Dispose destroys at once when no event is running. With an event under way it would just
    // queue the loader, so DestroyRetired follows to empty the queue before this object is gone.
    Dispose(m_current);
    m_current = nullptr;
    DestroyRetired();
    engine::safeRelease(m_metaGameResult);
}

MachineEventDelegate* MachineLoader::GetMachineLoaderDelegateFor(kestova::KSMachineCategory category) {
    // find leaves the map unchanged for an unknown category, where operator[] would insert an
    // empty entry. The second test is there because calling an empty std::function throws.
    auto found = m_factories.find(static_cast<int>(category));
    return found != m_factories.end() && found->second ? found->second() : nullptr;
}

void MachineLoader::SetLoaderFactory(kestova::KSMachineCategory category, LoaderFactory factory) {
    // Registering a category again replaces its factory. The loader already running is not
    // touched; the new factory is used from the next launch on.
    if (factory)
        m_factories[static_cast<int>(category)] = std::move(factory);
    else
        m_factories.erase(static_cast<int>(category));
}

void MachineLoader::Dispose(MachineEventDelegate* loader) {
    if (!loader) return;
    // The loader is queued in both cases, and the depth decides when it goes. Example: an exit
    // event raises the depth to 1 and its handler calls ResetMachine; the loader waits here until
    // HandleMachineEvent has counted back to 0. Destroying it at once would leave that handler
    // running on a dead object.
    m_retired.push_back(loader);
    if (m_eventDepth == 0) DestroyRetired();
}

void MachineLoader::DestroyRetired() {
    // The queue is moved into a local list first. If a loader's destructor led back to Dispose, a
    // push into m_retired during the loop would invalidate the iteration.
    std::vector<MachineEventDelegate*> retired;
    retired.swap(m_retired);
    for (MachineEventDelegate* loader : retired) {
        // Engine objects are reference counted, so another holder may keep one alive past this
        // release. Deleting it outright would leave that holder with a dangling pointer.
        if (auto* object = dynamic_cast<engine::Object*>(loader))
            object->release();
        else
            delete loader;
    }
}

void MachineLoader::LoadMachine(kestova::KSMachineCategory category, const std::string& machineId,
                                bool deferShow, bool portraitRequested, const std::string& source) {
    engine::log("[MachineLoader] LoadMachine category %d machine %s", static_cast<int>(category),
                machineId.c_str());
    // Sent before a loader is looked up, so a named category without a factory still reports its
    // game-enter event.
    if (const char* gameType = GameTypeOf(category))
        kestova::KSPlatformEventManager::GetInstance()->TriggerGameEnter(gameType);
    // The replaced loader is not unloaded (the swap screen unloads first), only destroyed.
    MachineEventDelegate* replaced = m_current;
    // m_current is switched before the old loader is disposed of. Its destructor may run inside
    // Dispose, and GetCurrentLoader would otherwise still return it at that time.
    m_current = GetMachineLoaderDelegateFor(category);
    Dispose(replaced);
    // By now the previous loader has been let go of, so after a failed lookup there is no current
    // loader and later events go to WLUtility.
    if (!m_current) {
        engine::log("[MachineLoader] no loader for category %d", static_cast<int>(category));
        return;
    }
    // The total belongs to one machine. Without this the first win here would be added to the wins
    // of the machine before.
    m_leaderboardWinAmount = 0;
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    WLGameDelegate* casino = Delegate();
    // This has to run before the launch, while the active screen name is still that of the screen
    // the player came from. Further down it is overwritten with the new machine's.
    if (casino && delegate) casino->setPreviousScreenName(delegate->getActiveScreenName());
    // The call goes through a local pointer because a reset during the launch sets m_current to
    // null.
    MachineEventDelegate* loader = m_current;
    ++m_eventDepth;  // the loader may reset itself while it opens its machine
    const std::string screenName = loader->LoadMachine(machineId, deferShow, portraitRequested, source);
    --m_eventDepth;
    if (delegate) delegate->setActiveScreenName(screenName);
    // Read after the launch, because the loader sets the active machine on its way, as
    // PokerMachineLoader::LoadMachine does.
    if (kestova::KSMachineVO* machine = ActiveMachine())
        kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeLastGamePlayed(
            machine->machine_displayName);
    if (kestova::KSGenericHud* hud = GenericHud()) {
        hud->RefreshHUD(false);
        if (kestova::KSCartButtonController* cart = hud->getCartButtonController())
            cart->setInitiatingScreen(screenName);
    }
    engine::AudioEngine::getInstance().stopBackgroundMusic(true);
    // Destroys a loader that reset itself during the launch. If the launch was started from an
    // event, the depth is still above 0 and the outer HandleMachineEvent does it later.
    if (m_eventDepth == 0) DestroyRetired();
}

void MachineLoader::ShowMachineView() {
    if (m_current) m_current->ShowWebView();
}

void MachineLoader::UnloadMachine() {
    if (!m_current || !m_current->HasMachineScreen()) return;
    // Takes back what the machine_loaded event set.
    fennics::WebviewBaseScreen::SetGameLoaded(false);
    if (kestova::KSGenericHud* hud = GenericHud()) hud->setDisableUpdate(false);
    engine::log("ABC Unloadmachine called #1");
    MachineEventDelegate* loader = m_current;
    ++m_eventDepth;
    loader->UnloadMachine();
    --m_eventDepth;
    if (m_current == loader) m_current = nullptr;
    Dispose(loader);
}

void MachineLoader::ResetMachine() {
    MachineEventDelegate* loader = m_current;
    // Cleared before Dispose, so the loader is no longer current when its destructor runs. Unlike
    // UnloadMachine, this also lets go of a loader that has no machine screen yet.
    m_current = nullptr;
    // Nothing else holds a forgotten loader: it goes, after the event that
    // reached here when there is one (the trivia exit resets from its own handling).
    Dispose(loader);
}

void MachineLoader::PreLoadMachine(kestova::KSMachineCategory category, const std::string& machineId) {
    // No loader is created on this path and m_current stays as it is.
    if (static_cast<int>(category) != kBingoCategory) return;
    lvb::BingoMachineLoader::LoadBingoGameInBackground(machineId);
}

// ---- Events ------------------------------------------------------------------------------------

void MachineLoader::AddLeaderboardWin(int64_t amount) {
    kestova::KSMachineVO* machine = ActiveMachine();
    // Trio machines, marked "MSPT", are left out here; PokerMachineLoader::HandleStrikes posts
    // their round total instead.
    if (!machine || Contains(machine->machine_identifier, "MSPT")) return;
    // The board gets the running sum, not the single win: wins of 200 and 300 after one wager send
    // 200 and then 500. A plain addition could overflow on a huge total.
    m_leaderboardWinAmount = zobrin::SaturatingAdd(m_leaderboardWinAmount, amount);
    if (m_leaderboardWinAmount > 0)
        if (kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager())
            boards->SetUserLeaderboard(m_leaderboardWinAmount);
}

void MachineLoader::HandleMachineEvent(engine::Dictionary* event) {
    if (!event) return;
    // Holds the event until the last line, as the handlers called below may drop other references
    // to it.
    event->retain();
    ++m_eventDepth;
    const std::string name = TextIn(event, "event");
    // Stays empty unless the jackpot lounge is active and the active machine is a slot. It goes
    // into the coin source and sink reports.
    std::string lounge;
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    if (delegate && delegate->getActiveMachine() && delegate->getIsJackpotLoungeActive())
        if (auto* slot = dynamic_cast<kestova::SlotMachineVO*>(delegate->getActiveMachine()))
            lounge = slot->machine_loungeAnalyticsName;
    engine::log("Dict :: %s", zobrin::ZBRJSONParser::GetJsonString(event).c_str());

    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // A handler clears this to stop the event here: for a negative source or sink amount, or for
    // an out-of-currency event inside the time window.
    bool handOn = true;
    // Names are matched as substrings and the first match wins, so the place of a new branch
    // matters when its word overlaps with an existing one.
    if (Contains(name, "enable_hud")) {
        casino->EnableAllHUDButtons();
    } else if (Contains(name, "disable_hud")) {
        casino->DisableAllHUDButtons();
    } else if (Contains(name, "machine_loaded")) {
        casino->EnableAllHUDButtons();
        fennics::WebviewBaseScreen::SetGameLoaded(true);
    } else if (Contains(name, "add_display_primary_currency")) {
        HandleDisplayPrimaryCurrency(event);
    } else if (Contains(name, "analytics_primary_source")) {
        handOn = HandlePrimarySource(event, lounge);
    } else if (Contains(name, "spin_started")) {
        casino->NotifySpinStartToCasino(NumberIn(event, "param") != 0);
    } else if (Contains(name, "bet_changed")) {
        const int64_t bet = NumberIn(event, "bet");
        casino->NotifyBetAmountChangeToCasino(static_cast<long>(bet));
        // Kept for the round's result: the next win is recorded with this as its betAmount.
        m_lastBet = bet;
    } else if (Contains(name, "machine_event")) {
        HandleMachineSubEvent(event);
    } else if (Contains(name, "analytics_primary_sink")) {
        handOn = HandlePrimarySink(event, lounge);
    } else if (Contains(name, "out_of_currency")) {
        handOn = HandleOutOfCurrency(event);
    } else if (ContainsAny(name, {"analytics_secondary_source", "analytics_secondary_sink", "button_click",
                                  "machine_result"})) {
        // The loader's own.
    } else if (Contains(name, "machine_data_request")) {
        fennics::FennicManager::PostMachineData(TextIn(event, "userID"), TextIn(event, "machineID"));
    } else if (Contains(name, "loading_failed")) {
        const std::string machineId = TextIn(event, "machineID");
        // The first snprintf call writes nothing and returns the length needed. The fixed text has
        // 27 characters, so an id of 5 gives 32; the second call gets 33 to leave room for the
        // closing zero, which falls on the string's own terminator.
        const int length = std::snprintf(nullptr, 0, kLoadingFailedTag, machineId.c_str());
        std::string tag(static_cast<size_t>(length > 0 ? length : 0), '\0');
        std::snprintf(tag.data(), tag.size() + 1, kLoadingFailedTag, machineId.c_str());
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            tag, TextIn(event, "errors"), kestova::KSInhouseErrorTracker::GetFrameworkOwner());
    } else if (Contains(name, "trigger_interrupts")) {
        // m_metaGameResult holds the round's figures at this point: after a sink of 100 and a
        // source of 250 it has betAmount 100 and winAmount 250.
        casino->NotifyResultToCasino(nullptr);
        casino->NotifyMetaGameResultToCasino(m_metaGameResult);
    }

    // The loader comes after the shared part, so the balance it reads already includes this event.
    // The poker report of a gamble win depends on that order.
    if (handOn) {
        if (m_current)
            m_current->HandleMachineEvent(event);
        else
            WLUtility::GetInstance()->ProcessKVHTMLEvents(event);
    }
    // The count must drop before the test, or a loader retired by this event would stay queued. In
    // a nested event it is still above 0 here, and the outermost one empties the queue.
    --m_eventDepth;
    if (m_eventDepth == 0) DestroyRetired();
    event->release();
}

void MachineLoader::HandleDisplayPrimaryCurrency(engine::Dictionary* event) {
    const int64_t offset = NumberIn(event, "offset");
    const std::string origin = TextIn(event, "origin");
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    casino->AddPrimaryCurrencyForDisplay(offset);
    // An offset without a spin origin counts as a win: it is paired with the last bet and added to
    // the leaderboard total. One from a spin goes on below as a wager.
    if (origin.empty() || !Contains(origin, "spin")) {
        m_metaGameResult->betAmount = m_lastBet;
        m_metaGameResult->winAmount = offset;
        AddLeaderboardWin(offset);
        return;
    }
    // The display side of a spin's wager: the offset is negative.
    const int64_t wager = zobrin::SaturatingSubtract(0, offset);
    // An offset of -500 has become a wager of 500. A new wager starts a new total, so the wins
    // that follow are summed from 0.
    m_leaderboardWinAmount = 0;
    casino->AddXPForCoinAmount(wager);
    if (WLGameDelegate* delegate = Delegate()) {
        delegate->RoomActionStarted();
        delegate->UpdateSlotMachineSpinStats();
    }
    kestova::KSPlatformEventManager::GetInstance()->HandleGameSink(wager);
    auto* sink = new kestova::KSPlacementObject("SinkEvent");
    sink->value = wager;
    kestova::KSPlacementManager::GetInstance()->NotifyEventTriggerToPlacementManager(sink);
    // The object was made with new above, so this method gives up its own reference once the
    // notification is done.
    sink->release();
    m_lastBet = wager;
    m_metaGameResult->betAmount = m_lastBet;
    m_metaGameResult->winAmount = 0;
    // The wager spends the paid coins first, never below 0. The record's
    // value moves and its baseline stays, so the next offset save sends the
    // spend to the server once.
    WLUserData* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    if (record && record->GetPaidCoins() > 0 && wager > 0) {
        // The smaller of the two amounts is spent: with 300 paid coins a wager of 500 takes 300,
        // with 800 it takes 500.
        const int64_t spent = record->GetPaidCoins() > wager ? wager : record->GetPaidCoins();
        record->AddPaidCoins(-spent);
    }
}

bool MachineLoader::HandlePrimarySource(engine::Dictionary* event, const std::string& lounge) {
    const std::string param = TextIn(event, "param");
    const int64_t value = NumberIn(event, "value");
    // A source takes nothing away: a negative one is outside input gone wrong.
    if (value < 0) {
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            "Negative Machine Event Value", "analytics_primary_source",
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
        return false;
    }
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // The credit comes before SaveOffsetUserData, so the save runs with the win already booked.
    casino->AddPrimaryCurrency(value);
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveOffsetUserData();
    // Without an origin the coins are still credited and counted as a win, but no coin-source
    // report is sent.
    if (Has(event, "origin")) {
        const std::string origin = TextIn(event, "origin");
        casino->TriggerMachineEventCoinSource(kestova::kSourceFree, origin, value, param, lounge);
        // The counterpart of KS_SLOTS_BONUS_GAME_INITIATED: that event hides the web game HUD, and
        // the payout of the bonus game shows it again.
        if (origin == "bonus_game")
            if (kestova::KSGenericHud* hud = GenericHud()) hud->ShowWebGameHUD();
    }
    m_metaGameResult->betAmount = m_lastBet;
    m_metaGameResult->winAmount = value;
    AddLeaderboardWin(value);
    return true;
}

void MachineLoader::HandleMachineSubEvent(engine::Dictionary* event) {
    const std::string name = TextIn(event, "name");
    kestova::KSMachineVO* machine = ActiveMachine();
    if (name == "KS_SLOTS_BONUS_GAME_INITIATED") {
        if (Has(event, "param1")) {
            kestova::KSCasinoManager::GetInstance()->TriggerMachineEventBonusGameStart(
                TextIn(event, "param1"));
            if (kestova::KSGenericHud* hud = GenericHud()) hud->HideWebGameHUD();
        }
    } else if (Contains(name, "KS_GIFTED_SPIN") && machine) {
        // The count goes to the toaster as text and to the delegate as a number, "10" becoming 10.
        // The toaster needs a configured layout; the free spin count is updated without one too.
        const std::string spins = TextIn(event, "param1");
        engine::Array* rows =
            kestova::KSGameDataManager::GetVOArray<kestova::PlatformDataVO>("platformDataConfig");
        if (rows->count() > 0) {
            auto* row = static_cast<kestova::PlatformDataVO*>(rows->objectAtIndex(0));
            if (!row->mGiftingToasterLayout.empty())
                fennics::FennicManager::ShowInfoToasterInKSMachines(
                    row->mGiftingToasterLayout, row->mGiftingToasterPlacement, row->mGiftingToasterDuration,
                    row->mGiftingToasterMsg, spins, "", 0, PrefixedUserId(), machine->machine_name);
        }
        if (WLGameDelegate* delegate = Delegate())
            delegate->UpdateFreeSpinCount(std::atoi(spins.c_str()), machine->machine_identifier);
    }
    // Tested apart from the chain above, so a name that matched there can ask for vibration as
    // well.
    if (Contains(name, "trigger_vibration")) kestova::KSGenericUtils::GetInstance()->TriggerVibration();
    if (name == "BIG_WIN" && machine)
        kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeGameWithLastBigWin(
            machine->machine_displayName);
}

bool MachineLoader::HandlePrimarySink(engine::Dictionary* event, const std::string& lounge) {
    const std::string origin = TextIn(event, "origin");
    const std::string param = TextIn(event, "param");
    const int64_t value = NumberIn(event, "value");
    // A negative sink would credit coins: outside input gone wrong.
    if (value < 0) {
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            "Negative Machine Event Value", "analytics_primary_sink",
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
        return false;
    }
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // Recorded for wagers and gambles alike, so a win after a gamble is paired with the gamble's
    // stake.
    m_lastBet = value;
    m_metaGameResult->winAmount = 0;
    if (!origin.empty() && ContainsAny(origin, kWagerWords)) {
        // A param with "BJ_" earns no XP here, but the room action still starts.
        if (!Contains(param, "BJ_")) casino->AddXPForCoinAmount(value);
        if (WLGameDelegate* delegate = Delegate()) delegate->RoomActionStarted();
    }
    if (!origin.empty() && ContainsAny(origin, kWagerOrGambleWords)) m_leaderboardWinAmount = 0;
    // value is not negative at this point, so the negation cannot overflow.
    casino->AddPrimaryCurrency(-value);
    casino->TriggerMachineEventCoinSink(origin, value, param, lounge);
    // A sink that went through clears the stamp, so an earlier out-of-currency event does not hold
    // back the next one.
    m_lastOOCTimeStamp = 0;
    return true;
}

bool MachineLoader::HandleOutOfCurrency(engine::Dictionary* event) {
    const int64_t stamp = NumberIn(event, "timeStamp");
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    const int64_t serverSeconds = users ? users->GetCurrentServerTime() : 0;
    // A stamp far beyond the server's seconds was sent in milliseconds.
    const int64_t window = stamp > serverSeconds * 10 ? 2000 : 2;
    // The window is two seconds in the stamp's own unit. With a server time of 1700000000, a stamp
    // of 1700000000500 is more than ten times larger, so the window is 2000. After a last stamp of
    // 1700000000000 it falls short of 1700000002000 and is dropped. A dropped event does not move
    // the stored stamp, so the window runs from the last accepted one.
    if (stamp > m_lastOOCTimeStamp) {
        if (stamp < m_lastOOCTimeStamp + window) return false;
        m_lastOOCTimeStamp = stamp;
    }
    if (WLGameDelegate* delegate = Delegate()) delegate->UserLowOnCoins(true, NumberIn(event, "param"));
    return true;
}

}  // namespace whitelabel
