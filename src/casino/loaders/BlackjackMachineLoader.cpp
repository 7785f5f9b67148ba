/*
 * Builds the parameters and launch address of a blackjack web game, creates its host screen and
 * reacts to the events of the running game. LoadMachine makes the table the delegate's active
 * machine, gathers its bets, chips and side-bet tables, picks one of two address builders and
 * creates the screen, which ShowWebView shows at once or later. HandleMachineEvent sorts events
 * into wins, deals, split hands and per-hand bets, then passes them on to the casino interface.
 * RecordDeal reads the table back from the delegate, so it relies on LoadMachine having set it
 * there.
 */
#include "casino/loaders/BlackjackMachineLoader.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "casino/loaders/LoaderSupport.h"
#include "casino/loaders/SlotMachineLoader.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/BlackjackMachineVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "platform/KSGenericUtils.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <cstdlib>

namespace whitelabel {

namespace {

using namespace loadersupport;

constexpr int kBlackjackCategory = 3;

// Reads the table from the delegate instead of from the event, so the answer is whatever machine
// was last made active. Without a delegate or an active machine it is an empty text.
std::string ActiveMachineIdentifier() {
    WLGameDelegate* delegate = Delegate();
    kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
    return machine ? machine->machine_identifier : std::string();
}

// Answers a list in every case: an empty sheet name, missing game data or an unknown sheet all
// give a new empty array, so callers can loop over the result without a null test.
engine::Array* SheetRows(const std::string& sheet) {
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    engine::Array* rows = data && !sheet.empty() ? data->getSheetData(sheet) : nullptr;
    return rows ? rows : engine::Array::create();
}

}  // namespace

// ---- Launch ------------------------------------------------------------------------------------

bool BlackjackMachineLoader::IsBlackjackTutorialShown(const std::string& machineIdentifier) {
    // Without a user record or its list the answer is false, which TutorialRule takes as "not
    // shown yet".
    auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    engine::Array* shown = record ? record->GetBlackjackTutorialsShown() : nullptr;
    if (!shown) return false;
    for (engine::Object* entry : *shown) {
        // Entries that are not texts are skipped, and the match is on the whole identifier, case
        // included.
        auto* text = dynamic_cast<engine::String*>(entry);
        if (text && text->getString() == machineIdentifier) return true;
    }
    return false;
}

// Asking has a side effect: a true answer also adds the identifier to the shown list and saves. A
// second call for the same table would therefore answer false, so a launch asks once and keeps the
// result in m_tutorialOn.
bool BlackjackMachineLoader::TutorialRule(kestova::BlackjackMachineVO* machine) {
    if (!machine->machine_enableTutorial) return false;
    if (IsBlackjackTutorialShown(machine->machine_identifier)) return false;
    auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    engine::Array* shown = record ? record->GetBlackjackTutorialsShown() : nullptr;
    // The identifier goes into the list before the saves below, so that they can include it.
    // Without a user record nothing is remembered, yet the tutorial is still on for this launch.
    if (shown) shown->addObject(zobrin::ZBRString::createWithString(machine->machine_identifier));
    // Tutored from the launch on, whether or not the player finishes it.
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) {
        // Offsets first: the full save then leaves out the amounts they carry.
        users->SaveOffsetUserData();
        users->SaveModifiedUserData();
    }
    return true;
}

engine::Dictionary* BlackjackMachineLoader::SideBetPayTables(const std::string& sheet) {
    engine::Dictionary* tables = engine::Dictionary::create();
    for (engine::Object* object : *SheetRows(sheet)) {
        auto* row = dynamic_cast<engine::Dictionary*>(object);
        if (!row) continue;
        // Each entry of a row that is itself a dictionary counts as one side bet under its key;
        // plain values in the row are passed over. When two rows use the same key, the later one
        // replaces the earlier.
        for (const engine::Dictionary::Entry& entry : *row) {
            auto* sideBet = dynamic_cast<engine::Dictionary*>(entry.object);
            if (!sideBet) continue;
            // The "pays" entry is replaced in a copy, because writing it into sideBet would change
            // the row that the sheet lookup handed out.
            auto* copy = static_cast<engine::Dictionary*>(sideBet->copy());
            // A "pays" that names no sheet stays as the row has it.
            if (auto* pays = dynamic_cast<engine::String*>(sideBet->objectForKey("pays")))
                copy->setObject(SheetRows(pays->getString()), "pays");
            tables->setObject(copy, entry.key);
            // The tables dictionary holds its own reference after setObject, so the one that came
            // with copy() is given up here; without this each launch would leak one dictionary per
            // side bet.
            copy->release();
        }
    }
    return tables;
}

std::string BlackjackMachineLoader::LoadMachine(const std::string& machineId, bool deferShow,
                                                bool portraitRequested, const std::string& source) {
    (void)portraitRequested;
    // The cast also yields null when the id belongs to a record of another machine type, so that
    // case ends in the same report and empty answer as an unknown id.
    auto* machine =
        dynamic_cast<kestova::BlackjackMachineVO*>(kestova::KSMachineManager::GetInstance()->GetMachineData(
            machineId, static_cast<kestova::KSMachineCategory>(kBlackjackCategory)));
    if (!machine) {
        // Nothing to open: the caller sees a launch without a screen.
        ReportError(kMachineNotFoundTag, "No catalogue record for blackjack table " + machineId);
        return "";
    }
    // The delegate may be null, so each later use tests it: names then become empty texts and the
    // previous-bet values are not stored.
    WLGameDelegate* delegate = Delegate();
    if (delegate) {
        delegate->setActiveMachine(machine);
        delegate->setCurrentMachineType(kMachineTypeBlackjack);
    }
    engine::AudioEngine::getInstance().stopBackgroundMusic();

    fennics::FNMachineParams params;
    WLUtility* utility = WLUtility::GetInstance();
    const std::string& sheet = machine->machine_betSheetName;
    params.machineId = machine->machine_identifier;
    params.machineType = machine->machine_type;
    const int64_t defaultBet = utility->GetBlackjackDefaultBet(sheet);
    params.defaultBet = defaultBet;
    params.casinoName = delegate ? delegate->getCasinoNameShort() : std::string();
    params.webGameType = machine->machine_jsGameType;
    params.wideScreenLayout = machine->machine_useWideScreenLayout;
    params.useNativeAndroidWebView = machine->machine_useNativeAndroidWebView;

    engine::Array* bets = utility->GetBlackjackBetstructure(sheet);
    // Two forms of the same bets are kept: params.betList holds the list as the bet sheet gives
    // it, for the host screen, while betList below holds them as texts for the launch address.
    params.betList = bets;
    engine::Array* betList = engine::Array::create();
    for (engine::Object* bet : *bets)
        betList->addObject(zobrin::ZBRString::createWithInt(static_cast<int>(zobrin::IntegerOf(bet))));
    const std::string layout = SlotMachineLoader::LayoutName(machine->machine_useWideScreenLayout, true);
    params.machineName = machine->machine_name;
    // Decided before the address is built, since the builder for tables with a maximum chip takes
    // the flag as an argument.
    m_tutorialOn = TutorialRule(machine);

    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // One flag for the screen from two settings: with effects on and music off it is false. The
    // launch address gets the two settings separately further down.
    params.volumeOn = settings->getBool("AudioEffects", true) && settings->getBool("AudioMusic", true);
    params.cheat = false;
    const std::string base = SlotMachineLoader::BaseAddress(machine->machine_jsGameType);
    engine::Dictionary* sideBets = SideBetPayTables(machine->machine_sideBets);
    const int64_t maxBet = utility->GetMaxBetValueForBlackjack(sheet);
    if (delegate) delegate->setPreviousMaxBet(maxBet);
    const std::string casinoName = delegate ? delegate->getCasinoName() : std::string();
    params.orientationAware = machine->machine_isPortraitGame;
    const int64_t maxChip = utility->GetMaxChipValueForBlackjack(sheet);
    if (delegate) delegate->setPreviousChipBet(maxChip);
    // The game data's numbers are boxed; the machine data writes only texts, lists and dictionaries.
    engine::Array* chips = engine::Array::create();
    for (engine::Object* chip : *utility->GetChipsValueForBlackjack(sheet))
        chips->addObject(zobrin::ZBRString::createWithInt(static_cast<int>(zobrin::IntegerOf(chip))));

    const int64_t coins =
        kestova::KSGame::GetUserData() ? kestova::KSGame::GetUserData()->GetPrimaryCurrency() : 0;
    const bool music = settings->getBool("AudioMusic", true);
    const bool sound = settings->getBool("AudioEffects", true);
    // The bet sheet chooses the game here: a maximum chip of 500, for example, leads to the first
    // builder, and 0 leads to the second.
    if (maxChip != 0) {
        params.launchUrl = fennics::FennicManager::GenerateKVBlackjackV2HTMLURL(
            machine->machine_name, coins, PrefixedUserId(), 0, layout, music, sound,
            machine->machine_loadingScreenFolder, machine->machine_loadingBgUrl, machine->machine_assetFolder,
            machine->machine_identifier, betList, defaultBet, maxBet, machine->machine_deckCount,
            machine->machine_numPlayers, machine->machine_splitMode, machine->machine_autoStandOn21,
            machine->machine_conditionlessDoubleDown, machine->machine_drawOneCardAfterAcesSplit,
            machine->machine_deckShufflePercent, sideBets, m_tutorialOn, false, base,
            machine->machine_loadMachineDataWithUrl, casinoName, maxChip, machine->machine_enableChipScroll,
            chips, machine->machine_isPortraitGame, false);
    } else {
        // This call carries no maximum chip, chip scroll setting or chip list; the chips gathered
        // above go unused for such a table.
        params.launchUrl = fennics::FennicManager::GenerateKVBlackjackHTMLURL(
            machine->machine_name, coins, PrefixedUserId(), 0, layout, music, sound,
            machine->machine_loadingScreenFolder, machine->machine_loadingBgUrl, machine->machine_assetFolder,
            machine->machine_identifier, betList, defaultBet, maxBet, machine->machine_deckCount,
            machine->machine_numPlayers, machine->machine_splitMode, machine->machine_autoStandOn21,
            machine->machine_conditionlessDoubleDown, machine->machine_drawOneCardAfterAcesSplit,
            machine->machine_deckShufflePercent, sideBets, machine->machine_tutorialReward, false, base,
            machine->machine_loadMachineDataWithUrl, casinoName, machine->machine_isPortraitGame, false);
    }

    // Only a portrait table hides the casino HUD and turns the device, and both happen before the
    // screen is created.
    if (params.orientationAware) {
        if (kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD())
            hud->setIsHudVisible(false);
        kestova::KSGenericUtils::GetInstance()->RotateDeviceForPotraitGame();
    }
    params.needsNativeHud = delegate && delegate->getNeedsNativeHUDInAndroid();
    params.wideScreenLayout = machine->machine_useWideScreenLayout;

    // The screen takes params by value, so every field has to be set by now; a later change to
    // params would not reach it.
    m_screen = new fennics::FennicBaseScreen(machineId, 1, params, fennics::kGameTypeSlot, 0, "Logo.jpg");
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    // The launch is tracked here even when showing is deferred, so a later ShowWebView adds no
    // second entry of its own. Coins and XP are sent as "0" when there is no user record.
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGameEnter(
        delegate ? delegate->getActiveScreenName() : std::string(), machine->machine_identifier,
        std::to_string(record ? record->GetPrimaryCurrency() : 0),
        std::to_string(record ? record->GetXp() : 0), "", "", source);
    // With deferShow set, the screen exists but stays unshown until the caller runs ShowWebView.
    if (!deferShow) ShowWebView();
    return machine->machine_identifier;
}

void BlackjackMachineLoader::ShowWebView() {
    SlotMachineLoader::ShowScreen(m_screen, m_shown);
}

void BlackjackMachineLoader::UnloadMachine() {
    SlotMachineLoader::UnloadScreen(m_screen);
}

// ---- Events ------------------------------------------------------------------------------------

void BlackjackMachineLoader::HandleMachineEvent(engine::Dictionary* event) {
    // A null event is dropped whole; the casino interface does not get it either.
    if (!event) return;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    const std::string name = TextIn(event, "event");
    // Names are matched by substring and the first match wins, so an event takes at most one of
    // these branches. A name that fits none goes straight to the casino interface.
    if (Contains(name, "analytics_primary_source")) {
        auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
        SlotMachineLoader::RecordHighestWin(record ? record->GetBlackjackStats() : nullptr);
        kestova::KestovaAnalyticsManager::GetInstance()->TrackBlackJackGameAction(
            "blackjack_win", TextIn(event, "param"), std::to_string(casino->GetPrimaryCurrency()),
            std::to_string(casino->GetXP()), "", 3, "");
    } else if (Contains(name, "machine_result")) {
        RecordDeal(event);
    } else if (Contains(name, "analytics_primary_sink")) {
        // Only sinks that come from splitting hands earn XP here: with origin "split_hands" and
        // value "250", 250 coins are turned into XP. Other origins add nothing in this branch.
        if (event->objectForKey("origin") && TextIn(event, "origin") == "split_hands")
            casino->AddXPForCoinAmount(NumberIn(event, "value"));
    } else if (Contains(name, "machine_event")) {
        if (Contains(TextIn(event, "name"), "KS_BLACKJACK_BET_PER_HAND")) AddXPPerHand(event);
    }
    if (kestova::KSCasinoInterface* casinoInterface = casino->GetCasinoInterface())
        casinoInterface->ProcessKVHTMLEvents(event);
}

void BlackjackMachineLoader::RecordDeal(engine::Dictionary* event) {
    auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    engine::Dictionary* stats = record ? record->GetBlackjackStats() : nullptr;
    // The deal is entered as the last played machine and counted as a round before the result is
    // looked at, so a deal with an unreadable result still counts.
    const std::string table = ActiveMachineIdentifier();
    if (engine::Dictionary* last = record ? record->GetLastPlayedMachineDetails() : nullptr) {
        last->setObject(zobrin::ZBRString::createWithString(table), "blackjack");
        last->setObject(zobrin::ZBRString::createWithString(table), "lastPlayed");
    }
    SlotMachineLoader::RecordRound(stats, "blackjackroom_deals");

    auto* result = dynamic_cast<engine::Dictionary*>(event->objectForKey("param"));
    auto* hands = result ? dynamic_cast<engine::Array*>(result->objectForKey("_gameResult")) : nullptr;
    // The hands sit under "_gameResult" inside the "param" dictionary. If either is missing or of
    // another type, the deal ends here with no blackjack count and no machine event.
    if (!hands) return;
    // Counts the hands whose "_blackjack" text reads as true; an entry without such a text counts
    // as no blackjack. Three hands flagged true, false and true give 2.
    int64_t blackjacks = 0;
    for (engine::Object* object : *hands) {
        auto* hand = dynamic_cast<engine::Dictionary*>(object);
        auto* flag = hand ? dynamic_cast<engine::String*>(hand->objectForKey("_blackjack")) : nullptr;
        if (flag && flag->boolValue()) ++blackjacks;
    }
    if (blackjacks == 0) return;
    // With a stored "5" and 2 new blackjacks this writes "7". The total is kept as text because
    // NumberIn reads only texts and would take a boxed number as 0. A missing entry starts from 0.
    if (stats)
        stats->setObject(zobrin::ZBRString::createWithLongLong(
                             static_cast<long long>(NumberIn(stats, "number_of_blackjacks") + blackjacks)),
                         "number_of_blackjacks");
    // Raised once per deal with the number of blackjacks, not once per hand, and also when there
    // is no statistics dictionary to update.
    kestova::KSCasinoManager::GetInstance()->TriggerMachineEvent("BLACKJACK_HAND_WIN_COUNT", blackjacks, 0);
}

// For bets 100, 0 and 50 the first adds XP with the flag up, the second adds nothing, and the
// third lowers the flag and then adds XP, so the animation belongs to the last hand. For 100 and 0
// no XP call follows the lowered flag, so PlayPiggyBank plays the animation directly.
void BlackjackMachineLoader::AddXPPerHand(engine::Dictionary* event) {
    auto* bets = dynamic_cast<engine::Array*>(event->objectForKey("param1"));
    WLUtility* utility = WLUtility::GetInstance();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // While the flag is up the casino interface raises the bet status without
    // the animation: the deal plays it once, with its last hand.
    size_t remaining = bets ? bets->count() : 0;
    utility->setIsBlackJackMachine(true);
    if (bets) {
        for (engine::Object* object : *bets) {
            --remaining;
            // The flag has to drop before the last AddXPForCoinAmount call; lowered afterwards,
            // that call would still run as one without the animation.
            if (remaining == 0) utility->setIsBlackJackMachine(false);
            const int64_t bet = zobrin::IntegerOf(object);
            if (bet != 0)
                casino->AddXPForCoinAmount(bet);
            else if (remaining == 0)
                PlayPiggyBank();
        }
    }
    // Needed for a missing or empty bet list, where the loop never lowers the flag and it would
    // stay up after the deal.
    utility->setIsBlackJackMachine(false);
}

// Uses the bet status that WLUtility holds at this moment, as a last bet of 0 makes no XP call of
// its own.
void BlackjackMachineLoader::PlayPiggyBank() {
    WLUtility* utility = WLUtility::GetInstance();
    utility->PlayPiggyBankNativeHUD(utility->getCurrentBetStatus());
}

}  // namespace whitelabel
