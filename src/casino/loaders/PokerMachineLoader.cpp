/*
 * Opens a poker machine as a web game and keeps the statistics, analytics and pack purchases that
 * its events call for. LoadMachine sets the active machine, picks the variant from the catalogue
 * category and branches: LoadExternalGame builds the screen of the external route, while in-house
 * types get their address from InHouseAddress. The screen is kept in m_screen, and ShowWebView
 * puts it up at once or, after a deferred launch, later. Events reach HandleMachineEvent after
 * MachineLoader's shared handling, so their coins are already booked. m_gameType and
 * m_purchasePacks, set during the launch, later decide whether InitiatePurchase accepts a request.
 */
#include "casino/loaders/PokerMachineLoader.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "casino/loaders/LoaderSupport.h"
#include "casino/loaders/SlotMachineLoader.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRBase64.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/ExternalGamesConfigVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/PokerMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "platform/KSGenericUtils.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <vector>

namespace whitelabel {

namespace {

using namespace loadersupport;

constexpr int kPokerCategory = 1;
// Machines with this machine_jsGameType need an externalGamesConfig row and are opened by
// LoadExternalGame, which also passes the value on as webGameType.
constexpr int kExternalRoute = 8;

// A JSON true (or 1); any other text is no flag.
bool FlagIn(engine::Dictionary* dictionary, const char* key) {
    const std::string text = TextIn(dictionary, key);
    // The comparison is exact, so "True" or "2" is no flag.
    return text == "1" || text == "true";
}

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

void SetNumber(engine::Dictionary* dictionary, const char* key, int64_t value) {
    // Numbers are stored as text objects, the form the number readers here work from, so a counter
    // written in one round can be raised in the next.
    dictionary->setObject(zobrin::ZBRString::createWithLongLong(value), key);
}

kestova::KSMachineVO* ActiveMachine() {
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    return delegate ? delegate->getActiveMachine() : nullptr;
}

// Ties a mark looked for in machine_category to the variant that steers this class and to the type
// number handed to the delegate.
struct GameChoice {
    const char* mark;
    CurrentHTMLGameType gameType;
    int machineType;
};

// In this order: "MSPT" holds "MSP" and must be tested first.
constexpr GameChoice kGameChoices[] = {
    {"MSPT", kHTMLGameMultiStrikeTrio, 7}, {"MSP", kHTMLGameMultiStrike, 8}, {"MPP", kHTMLGameMultiPlay, 6},
    {"CP", kHTMLGameClassicPoker, 5},      {"DOD", kHTMLGameDoD, 9},
};

void HideHudForPortrait() {
    // A missing HUD does not stop the device from being turned.
    if (kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD())
        hud->setIsHudVisible(false);
    kestova::KSGenericUtils::GetInstance()->RotateDeviceForPotraitGame();
}

// The labels of the first four strikes; later strikes have none.
constexpr const char* kStrikeLabels[] = {"1X", "2X", "4X", "8X"};

}  // namespace

PokerMachineLoader::~PokerMachineLoader() {
    // Pairs with assignRetained in InHouseAddress, which took a reference on the pack list.
    engine::safeRelease(m_purchasePacks);
}

// ---- Launch ------------------------------------------------------------------------------------

std::string PokerMachineLoader::LoadMachine(const std::string& machineId, bool deferShow,
                                            bool portraitRequested, const std::string& source) {
    // The record must be a PokerMachineVO. A record of another class gives null through the cast
    // and is reported like an unknown id.
    auto* machine =
        dynamic_cast<kestova::PokerMachineVO*>(kestova::KSMachineManager::GetInstance()->GetMachineData(
            machineId, static_cast<kestova::KSMachineCategory>(kPokerCategory)));
    if (!machine) {
        // Nothing to open: the caller sees a launch without a screen.
        ReportError(kMachineNotFoundTag, "No catalogue record for poker machine " + machineId);
        return "";
    }
    // Checked before the active machine is changed, so a launch that cannot go on leaves the
    // delegate's machine as it was. LoadExternalGame also relies on this test when it takes row 0.
    if (machine->machine_jsGameType == kExternalRoute &&
        kestova::KSGameDataManager::GetVOArray<kestova::ExternalGamesConfigVO>(
            kestova::ExternalGamesConfigVO::kSheetName)
                ->count() == 0) {
        ReportError(kExternalConfigMissingTag, "No externalGamesConfig row for poker machine " + machineId);
        return "";
    }
    WLGameDelegate* delegate = Delegate();
    // MachineLoader reads the active machine after the launch for its last-played attribute, and
    // the round and source handlers below look it up for their statistics.
    if (delegate) delegate->setActiveMachine(machine);
    engine::AudioEngine::getInstance().stopBackgroundMusic();

    int machineType = kMachineTypeNone;
    // The fallback for a category without a known mark: it runs as multi-strike, but the delegate
    // gets kMachineTypeNone.
    m_gameType = kHTMLGameMultiStrike;
    for (const GameChoice& choice : kGameChoices) {
        // The first mark found ends the search. A category with "MSPT" gives the trio variant and
        // type 7; with "MSP" tested first it would become multi-strike and type 8.
        if (Contains(machine->machine_category, choice.mark)) {
            m_gameType = choice.gameType;
            machineType = choice.machineType;
            break;
        }
    }
    if (delegate) delegate->setCurrentMachineType(machineType);

    MPPDataManager* poker = MPPDataManager::GetInstance();
    engine::Array* bets = poker->GetBetStructure(machine->machine_betStructure, m_gameType);
    // The two getters take no machine argument, so they are read after GetBetStructure has been
    // given this machine's structure and variant. Keep that order.
    const int64_t maxBet = poker->GetMaxBet();
    int64_t defaultBet = poker->GetDefaultBet();
    // A default above the maximum is lowered to it: 500 with a maximum of 250 becomes 250.
    if (defaultBet > maxBet) defaultBet = maxBet;
    // The external route leaves here with the bet list alone; the default and maximum bets are not
    // passed to it.
    if (machine->machine_jsGameType == kExternalRoute)
        return LoadExternalGame(machine, bets, deferShow, source);

    fennics::FNMachineParams params;

    const int type = machine->machine_jsGameType;
    params.machineId = machine->machine_identifier;
    params.machineType = machine->machine_type;
    params.defaultBet = defaultBet;
    params.casinoName = delegate ? delegate->getCasinoNameShort() : std::string();
    params.webGameType = type;
    params.wideScreenLayout = machine->machine_useWideScreenLayout;
    params.useNativeAndroidWebView = machine->machine_useNativeAndroidWebView;
    params.launchUrl = "";
    params.betList = bets;
    params.orientationAware = machine->machine_isPortraitGame;
    params.autoRotate = machine->machine_enableDualOrientation;
    // These two types get their address built here. The same call fills in machineName and
    // prepares MPPDataManager, so other types go without those steps as well.
    if (type == 6 || type == 2) params.launchUrl = InHouseAddress(machine, params, bets, defaultBet, maxBet);

    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // One switch stands for both settings: sound is on when effects and music are both on, and a
    // setting that was never stored counts as on.
    params.volumeOn = settings->getBool("AudioEffects", true) && settings->getBool("AudioMusic", true);
    params.cheat = false;
    // A machine marked as portrait already has orientationAware set. One with dual orientation
    // gets it on request: portrait flag off, dual orientation on and portraitRequested true turn
    // it on here, and the next line then hides the HUD and rotates the device.
    if (machine->machine_enableDualOrientation && portraitRequested) params.orientationAware = true;
    if (params.orientationAware) HideHudForPortrait();
    params.needsNativeHud = delegate && delegate->getNeedsNativeHUDInAndroid();
    params.wideScreenLayout = machine->machine_useWideScreenLayout;
    TrackGameEnter(machine, source);
    m_screen = new fennics::FennicBaseScreen("FENNICS", 1, params, fennics::kGameTypePoker, 0, "Logo.jpg");
    // A deferred launch leaves the finished screen in m_screen until
    // MachineLoader::ShowMachineView asks for it.
    if (!deferShow) ShowWebView();
    // The machine's id doubles as its screen name, which MachineLoader gives to the delegate and
    // the cart button.
    return machine->machine_identifier;
}

// Returns the address for the caller to store in params.launchUrl and prepares MPPDataManager for
// this machine on the way. It expects m_gameType to be set already, since the variant decides the
// form of the bet list and which generator is called.
std::string PokerMachineLoader::InHouseAddress(kestova::PokerMachineVO* machine,
                                               fennics::FNMachineParams& params, engine::Array* bets,
                                               int64_t defaultBet, int64_t maxBet) {
    // Classic poker takes its ante range as it is; the others every bet as text.
    engine::Array* betList = bets;
    if (m_gameType != kHTMLGameClassicPoker) {
        // A separate list, so clearing it at the end leaves the one held by params.betList with
        // its bets.
        betList = engine::Array::create();
        for (engine::Object* bet : *bets)
            betList->addObject(zobrin::ZBRString::createWithInt(static_cast<int>(zobrin::IntegerOf(bet))));
    }
    const std::string layout = SlotMachineLoader::LayoutName(machine->machine_useWideScreenLayout);
    MPPDataManager* poker = MPPDataManager::GetInstance();
    engine::Array* payTable = poker->GetPaytable(machine->machine_payTable);
    engine::Array* freeRides = poker->GetFreeRideProbability(machine->machine_freeRideProbability);
    engine::Array* handLayouts = engine::Array::create();
    // The multi-play address is the one that takes hand layouts. Copying them leaves the record's
    // own list alone, and a record without layouts gives an empty list.
    if (m_gameType == kHTMLGameMultiPlay && machine->machine_handLayout)
        for (engine::Object* hand : *machine->machine_handLayout) handLayouts->addObject(hand);
    params.machineName = machine->machine_name;
    params.launchUrl = "";
    // The catalogue's hand count is the starting value. A click of type 13 or an
    // ACTIVE_POKER_HANDS event replaces it during play.
    poker->SetNumberOfActiveHands(machine->machine_numHands);
    poker->setMachineConfigVo(machine);
    poker->SetCommonNameVoForMachine(machine->machine_identifier);

    // Type 6 takes its base from the game configuration; type 2, the other type that comes here,
    // passes none.
    const std::string base =
        machine->machine_jsGameType == 6 ? SlotMachineLoader::GameConfigText("HtmlBaseUrl") : std::string();
    WLGameDelegate* delegate = Delegate();
    const std::string casinoName = delegate ? delegate->getCasinoName() : std::string();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // Music and effects go into the address as two separate switches, whereas params.volumeOn
    // joins them into one.
    const bool music = settings->getBool("AudioMusic", true);
    const bool sound = settings->getBool("AudioEffects", true);
    const int64_t coins = kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency();
    const std::string userId = PrefixedUserId();

    std::string address;
    switch (m_gameType) {
        case kHTMLGameMultiStrike:
            // The two strike variants set the multiplier, 4 here and 12 for the trio. The other
            // cases leave WLUtility's value as it was, so it can still be that of an earlier
            // machine.
            WLUtility::GetInstance()->setPayMultiplier(4);
            address = fennics::FennicManager::GenerateKVMultiStrikeHTMLURL(
                machine->machine_name, coins, userId, 0, layout, music, sound,
                machine->machine_loadingScreenFolder, machine->machine_loadingBg,
                machine->machine_commonFolder, machine->machine_identifier, betList, freeRides, defaultBet,
                maxBet, payTable, false, base, machine->machine_loadMachineDataWithUrl, casinoName,
                machine->machine_isPortraitGame, false);
            break;
        case kHTMLGameMultiPlay:
            // Multi-play passes its hand layouts and, unlike the two strike variants, no free-ride
            // table.
            address = fennics::FennicManager::GenerateKVMultiPlayHTMLURL(
                machine->machine_name, coins, userId, 0, layout, music, sound,
                machine->machine_loadingScreenFolder, machine->machine_loadingBg,
                machine->machine_commonFolder, params.machineId, handLayouts, betList, defaultBet, maxBet,
                payTable, false, base, machine->machine_loadMachineDataWithUrl, casinoName,
                machine->machine_isPortraitGame, false);
            break;
        case kHTMLGameClassicPoker: {
            // With purchases switched off the offer is an empty list, and Offers then refuses
            // every pack id.
            engine::Array* packs = kestova::KSGameDataManager::GetInstance()->isPurchaseEnabled()
                                       ? poker->GetDONPacks(kestova::KSCoinPackageVO::kSheetName)
                                       : engine::Array::create();
            // Kept with a reference of its own, because Offers reads the list after this call has
            // ended, when a purchase event comes in.
            engine::assignRetained(m_purchasePacks, packs);
            // A record without an asset folder falls back to "TWCP". The other variants do not
            // pass this folder.
            const std::string assetFolder =
                machine->machine_assetFolderName.empty() ? "TWCP" : machine->machine_assetFolderName;
            // The packs in the address are the same list that was just kept for Offers, so the
            // game shows what a purchase is later checked against. The last argument is the
            // dual-orientation flag, for which the other variants pass false.
            address = fennics::FennicManager::GenerateKVClassicPokerHTMLURL(
                machine->machine_name, coins, userId, 0, layout, music, sound,
                machine->machine_loadingScreenFolder, machine->machine_loadingBg, assetFolder,
                machine->machine_commonFolder, machine->machine_identifier, betList, defaultBet, maxBet,
                payTable, machine->machine_royalFlushSubPayout, packs, machine->machine_bgMusic, false, base,
                machine->machine_loadMachineDataWithUrl, casinoName, machine->machine_isPortraitGame,
                machine->machine_enableDualOrientation);
            break;
        }
        case kHTMLGameDoD:
            break;  // an external category on this route builds no address
        case kHTMLGameMultiStrikeTrio:
            WLUtility::GetInstance()->setPayMultiplier(12);
            address = fennics::FennicManager::GenerateKVMultiStrikeTrioHTMLURL(
                machine->machine_name, coins, userId, 0, layout, music, sound,
                machine->machine_loadingScreenFolder, machine->machine_loadingBg,
                machine->machine_commonFolder, machine->machine_identifier, betList, freeRides, defaultBet,
                maxBet, payTable, false, base, machine->machine_loadMachineDataWithUrl, casinoName,
                machine->machine_isPortraitGame, false);
            break;
    }
    // The address has the bets. For classic poker this list is the one the
    // parameters hold, so its screen gets an empty bet list.
    betList->removeAllObjects();
    return address;
}

std::string PokerMachineLoader::LoadExternalGame(kestova::PokerMachineVO* machine, engine::Array* bets,
                                                 bool deferShow, const std::string& source) {
    // Clears the record InHouseAddress may have stored for an earlier machine, so it does not stay
    // on as the current one during an external game.
    MPPDataManager::GetInstance()->setMachineConfigVo(nullptr);
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<kestova::ExternalGamesConfigVO>(
        kestova::ExternalGamesConfigVO::kSheetName);
    // Row 0 exists because LoadMachine has checked the count. The cast can still give null for a
    // row of another class, hence the fallbacks for image and name below.
    auto* settings = dynamic_cast<kestova::ExternalGamesConfigVO*>(rows->objectAtIndex(0));
    WLGameDelegate* delegate = Delegate();
    kestova::KSGame* game = kestova::KSGame::GetInstance();

    fennics::FNMachineParams params;
    params.machineId = machine->machine_identifier;
    params.machineType = machine->machine_type;
    params.betList = bets;
    // The external game's sound follows the effects switch alone.
    params.volumeOn = zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("AudioEffects", true);
    std::string site = delegate ? delegate->getCasinoName() : std::string();
    // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
    // so each byte goes through unsigned char first. A name such as "Lucky" becomes "lucky".
    std::transform(site.begin(), site.end(), site.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    params.casinoName = site;
    params.webGameType = kExternalRoute;
    params.launchUrl = SlotMachineLoader::GameConfigText("DoDBaseUrl") + "/";
    // On this route the catalogue's portrait flag alone decides; the caller's portrait request is
    // not passed to this method.
    params.orientationAware = machine->machine_isPortraitGame;
    params.needsNativeHud = true;
    params.useNativeAndroidWebView = machine->machine_useNativeAndroidWebView;
    params.imageUrl = settings ? settings->DoDImageURL : std::string();
    params.displayName = settings ? settings->DoDUserName : std::string();
    // Effects and music come from KSGame here, while volumeOn above was read from the stored
    // settings. Without a game instance both count as on.
    params.effectsOn = game ? game->getStatusEffects() : true;
    params.musicOn = game ? game->getStatusMusic() : true;
    params.autoRotate = machine->machine_enableDualOrientation;
    params.viewOption = 1;

    int hudHeight = 0;
    if (machine->machine_isPortraitGame) {
        HideHudForPortrait();
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        // The last matching test wins: 34 is the start value, an iPhone X or iPhone 5 lowers it to
        // 32, and an iPad sets 64 whatever came before. A landscape game keeps 0.
        hudHeight = 34;
        if (utils->getIsIPhoneX() || utils->getIsIPhone5()) hudHeight = 32;
        if (utils->getIsHDIpad() || utils->getIsIPad()) hudHeight = 64;
    }
    TrackGameEnter(machine, source);
    m_screen =
        new fennics::FennicBaseScreen("DoD", 1, params, fennics::kGameTypePoker, hudHeight, "Logo.png");
    if (!deferShow) ShowWebView();
    return machine->machine_identifier;
}

// Must run during the launch: the delegate still holds the name of the screen the player came
// from, and MachineLoader replaces it as soon as LoadMachine has returned. A missing user record
// reports coins and XP as "0" and does not hold the event back.
void PokerMachineLoader::TrackGameEnter(kestova::PokerMachineVO* machine, const std::string& source) {
    WLGameDelegate* delegate = Delegate();
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGameEnter(
        delegate ? delegate->getActiveScreenName() : std::string(), machine->machine_identifier,
        Decimal(record ? record->GetPrimaryCurrency() : 0), Decimal(record ? record->GetXp() : 0), "", "",
        source);
}

void PokerMachineLoader::ShowWebView() {
    // The catalogue may ask again after an undeferred launch; the loading
    // screen takes the screen only once.
    if (!m_screen || m_shown) return;
    // Set before the launch call, so a request that comes back here from inside LaunchMachine
    // returns at the test above. Nothing in these methods clears it, so one loader shows its
    // screen once.
    m_shown = true;
    kestova::KSMachineManager::GetInstance()->LaunchMachine(m_screen);
    m_screen->DisplayWebView();
}

void PokerMachineLoader::UnloadMachine() {
    if (!m_screen || m_screen->getContentUnloaded()) return;
    if (kestova::KSCasinoManager::GetInstance()->getIsWebGameUnloaded()) return;
    // Marked before the work starts, so an unload triggered again from inside UnloadContent or
    // ExitScreen returns at the first test.
    m_screen->setContentUnloaded(true);
    m_screen->UnloadContent();
    m_screen->ExitScreen();
}

// ---- Events ------------------------------------------------------------------------------------

void PokerMachineLoader::HandleMachineEvent(engine::Dictionary* event) {
    if (!event) return;
    const std::string name = TextIn(event, "event");
    MPPDataManager* poker = MPPDataManager::GetInstance();
    if (Contains(name, "button_click")) {
        // Type 6 reports a max bet, 12 the turbo state and 13 sets the number of hands; other
        // types are not tracked here. Type 13 needs a param, so a click without one leaves the
        // hand count as it was.
        const int64_t type = NumberIn(event, "type");
        if (type == 6)
            poker->TrackMaxbet(NumberIn(event, "param"));
        else if (type == 12)
            poker->TrackTurbo(static_cast<int>(NumberIn(event, "param")));
        else if (type == 13 && Has(event, "param"))
            poker->SetNumberOfActiveHands(static_cast<int>(NumberIn(event, "param")));
    } else if (Contains(name, "machine_result")) {
        HandleRoundResult(event);
    } else if (Contains(name, "analytics_primary_source")) {
        HandlePrimarySource(event);
    } else if (Contains(name, "machine_event")) {
        HandleSubEvent(event);
    }
    // Every event, handled here or not, goes on to the casino interface.
    if (kestova::KSCasinoInterface* casinoInterface =
            kestova::KSCasinoManager::GetInstance()->GetCasinoInterface())
        casinoInterface->ProcessKVHTMLEvents(event);
}

void PokerMachineLoader::HandleRoundResult(engine::Dictionary* event) {
    // The statistics come first and do not look at the result, so a round whose param is missing
    // or of another type still counts as a deal.
    auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    engine::Dictionary* stats = record ? record->GetPokerStats() : nullptr;
    kestova::KSMachineVO* machine = ActiveMachine();
    if (stats) {
        // Zero stands for not yet played. The first round stores the current time, and later
        // rounds find it set and leave it.
        if (NumberIn(stats, "first_played") == 0)
            SetNumber(stats, "first_played", static_cast<int64_t>(std::time(nullptr)));
        if (machine) {
            if (engine::Dictionary* last = record->GetLastPlayedMachineDetails()) {
                last->setObject(zobrin::ZBRString::createWithString(machine->machine_identifier), "poker");
                last->setObject(zobrin::ZBRString::createWithString(machine->machine_identifier),
                                "lastPlayed");
            }
            // A missing entry, or one of another type, is replaced by a new dictionary. It is put
            // into stats at once, so the count written below becomes part of the record.
            auto* deals = dynamic_cast<engine::Dictionary*>(stats->objectForKey("pokerroom_deals"));
            if (!deals) {
                deals = engine::Dictionary::create();
                stats->setObject(deals, "pokerroom_deals");
            }
            // Deals are counted per machine id: a stored 6 becomes 7, and a machine's first round
            // writes 1.
            SetNumber(deals, machine->machine_identifier.c_str(),
                      NumberIn(deals, machine->machine_identifier.c_str()) + 1);
        }
    }

    auto* result = dynamic_cast<engine::Dictionary*>(event->objectForKey("param"));
    if (!result) return;
    engine::log("Params : %s", zobrin::ZBRJSONParser::GetJsonString(result).c_str());
    const std::string analyticsId = TextIn(result, "_machineAnalyticsID");
    // The shape depends on the variant: classic poker sends one dictionary, the others an array.
    // The casts below turn an unexpected shape into null, and the result is then ignored.
    engine::Object* gameResult = result->objectForKey("_gameResult");
    MPPDataManager* poker = MPPDataManager::GetInstance();
    // The variant is read from the result's own analytics id, not from m_gameType.
    if (Contains(analyticsId, "CP")) {
        auto* hand = dynamic_cast<engine::Dictionary*>(gameResult);
        if (!hand) return;
        engine::log("Game result params : %s", zobrin::ZBRJSONParser::GetJsonString(hand).c_str());
        const std::string handName = TextIn(hand, "_handAnalyticsName");
        // Classic poker has no strikes, so the label stays empty; HandleStrikes passes one. A hand
        // without a name is not reported.
        if (!handName.empty()) poker->TrackHandWonInCPNMSP(handName, "");
        return;
    }
    auto* entries = dynamic_cast<engine::Array*>(gameResult);
    if (!entries || entries->count() == 0) return;
    if (Contains(analyticsId, "MPP")) {
        // Multi-play reports the number of entries and does not look into them: an array of 3
        // reports 3.
        poker->TrackHandWon(static_cast<int>(entries->count()));
    } else if (Contains(analyticsId, "MSPT")) {
        // The trio test must come before the "MSP" one, which an "MSPT" id also matches. Its
        // strikes would then be taken for single hands, fail the dictionary cast and be skipped.
        HandleStrikes(entries, true, result);
    } else if (Contains(analyticsId, "MSP")) {
        HandleStrikes(entries, false, result);
    }
}

void PokerMachineLoader::HandleStrikes(engine::Array* strikes, bool trio, engine::Dictionary* result) {
    const int64_t win = NumberIn(result, "_totalWinAmount");
    // A round without a win changes neither the board nor the highest win, but its hands are still
    // reported below.
    if (win > 0) {
        // The board gets this round's total, whereas MachineLoader posts a running sum and leaves
        // "MSPT" machines out of it.
        if (kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager())
            boards->SetUserLeaderboard(win);
        auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
        engine::Dictionary* stats = record ? record->GetPokerStats() : nullptr;
        // Strictly greater, so a win equal to the record writes nothing.
        if (stats && win > NumberIn(stats, "highest_win")) SetNumber(stats, "highest_win", win);
    }
    const std::string totalBet = TextIn(result, "_totalBetAmount");
    const std::string analyticsId = TextIn(result, "_machineAnalyticsID");
    // Read once ahead of the loops, so the free-ride actions of one round carry the same balance.
    const std::string coins = Decimal(kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency());
    MPPDataManager* poker = MPPDataManager::GetInstance();
    // Keeps n inside kStrikeLabels: 5 strikes give 4 passes and 2 strikes give 2. Without the
    // limit a fifth strike would read past the end of the array.
    const size_t labelled = std::min(strikes->count(), std::size(kStrikeLabels));
    for (size_t n = 0; n < labelled; ++n) {
        const std::string label = kStrikeLabels[n];
        // A trio strike is a list of hands, a multi-strike one a single hand;
        // anything else is skipped.
        std::vector<engine::Dictionary*> hands;
        engine::Object* strike = strikes->objectAtIndex(n);
        // Both shapes end up in one vector, so the reporting below is shared. A trio's third
        // strike with three hands puts three entries under "4X"; the third strike of a
        // multi-strike round puts one.
        if (trio) {
            auto* list = dynamic_cast<engine::Array*>(strike);
            if (!list) continue;
            for (engine::Object* hand : *list)
                if (auto* dictionary = dynamic_cast<engine::Dictionary*>(hand)) hands.push_back(dictionary);
        } else if (auto* dictionary = dynamic_cast<engine::Dictionary*>(strike)) {
            hands.push_back(dictionary);
        }
        for (engine::Dictionary* hand : hands) {
            const std::string handName = TextIn(hand, "_handAnalyticsName");
            // The two reports are independent: a hand without a name reports no win but can still
            // report a free ride.
            if (!handName.empty()) poker->TrackHandWonInCPNMSP(handName, label);
            if (FlagIn(hand, "_freeRide"))
                kestova::KestovaAnalyticsManager::GetInstance()->TrackPokerGameAction(
                    "free_ride", label, totalBet, analyticsId, "", coins, "", "", 3);
        }
    }
}

void PokerMachineLoader::HandlePrimarySource(engine::Dictionary* event) {
    // Nothing is credited here. MachineLoader has already added the amount, so the balance sent
    // with "don_win" includes the win.
    const int64_t value = NumberIn(event, "value");
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    if (Contains(TextIn(event, "origin"), "don"))
        kestova::KestovaAnalyticsManager::GetInstance()->TrackPokerGameAction(
            "don_win", "", Decimal(value), TextIn(event, "param"), "", Decimal(casino->GetPrimaryCurrency()),
            Decimal(casino->GetXP()), "", 1);
    // Multi-strike machines raise the highest win from their round results.
    kestova::KSMachineVO* machine = ActiveMachine();
    // "MSP" is also part of "MSPT", so both strike variants leave here, after a gamble win has
    // been reported. For the other machines the amount of a single source event is compared with
    // the record, not a round total.
    if (machine && Contains(machine->machine_identifier, "MSP")) return;
    auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    engine::Dictionary* stats = record ? record->GetPokerStats() : nullptr;
    // With a stored 400, a win of 650 replaces it and a win of 400 does not.
    if (stats && value > NumberIn(stats, "highest_win")) SetNumber(stats, "highest_win", value);
}

void PokerMachineLoader::HandleSubEvent(engine::Dictionary* event) {
    const std::string name = TextIn(event, "name");
    if (Contains(name, "KS_POKER_DON_INITIATE_PURCHASE")) {
        InitiatePurchase(event);
    } else if (Contains(name, "DON_LOST")) {
        // The lost amount comes in param1. The report carries the active screen name in the place
        // where "don_win" sends the event's param.
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        WLGameDelegate* delegate = Delegate();
        kestova::KestovaAnalyticsManager::GetInstance()->TrackPokerGameAction(
            "don_lost", "", Decimal(NumberIn(event, "param1")),
            delegate ? delegate->getActiveScreenName() : std::string(), "",
            Decimal(casino->GetPrimaryCurrency()), Decimal(casino->GetXP()), "", 1);
        // Raised with each DON_LOST event, whether or not a popup is open, since nothing here
        // checks for one.
        kestova::KSPlatformEventManager::GetInstance()->TriggerEvent(
            kestova::KSPlatformEvents::EventType::POPUP_CLOSE,
            kestova::KSPlatformEvents::PopupName::DON_2_CHANCE, false, false);
    } else if (Contains(name, "ACTIVE_POKER_HANDS")) {
        // param1 names the variant, and the hand count in param2 is taken for multi-play alone.
        // Without param2 the current count stays.
        if (Contains(TextIn(event, "param1"), "MPP") && Has(event, "param2"))
            MPPDataManager::GetInstance()->SetNumberOfActiveHands(
                static_cast<int>(NumberIn(event, "param2")));
    }
}

bool PokerMachineLoader::Offers(const std::string& packId) const {
    // The list is filled while a classic poker address is built; without one no pack counts as
    // offered. The ids must match exactly, as a partial match would accept a pack that was not on
    // the list.
    if (!m_purchasePacks) return false;
    for (engine::Object* pack : *m_purchasePacks)
        if (TextIn(dynamic_cast<engine::Dictionary*>(pack), "id") == packId) return true;
    return false;
}

void PokerMachineLoader::InitiatePurchase(engine::Dictionary* event) {
    engine::log("The data is : %s", zobrin::ZBRJSONParser::GetJsonString(event).c_str());
    // Only the classic game sells packs, and only those it was offered.
    if (m_gameType != kHTMLGameClassicPoker || !m_screen) {
        ReportError(kPurchaseIgnoredTag, "Purchase asked outside classic poker");
        return;
    }
    // The page wraps the data as JSON, then URL encoding, then Base64, so it is unwrapped in the
    // reverse order. Each check on the way reports its failure and returns, so BuyProduct is
    // reached when all of them have passed.
    std::string decoded;
    if (!zobrin::base64_decode_checked(TextIn(event, "param1"), &decoded)) {
        ReportError(kPurchaseIgnoredTag, "Purchase data is not Base64");
        return;
    }
    // The cast also turns away valid JSON of another kind: an array is no dictionary and gives
    // null.
    auto* data = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(zobrin::ZBRUtils::urlDecode(decoded)));
    if (!data) {
        ReportError(kPurchaseIgnoredTag, "Purchase data is not a JSON object");
        return;
    }
    const std::string packId = TextIn(data, "id");
    // The id comes from the web page, so it is compared with the packs handed over at launch
    // before the store is asked for a package.
    if (packId.empty() || !Offers(packId)) {
        ReportError(kPurchaseIgnoredTag, "Purchase of a pack not offered: " + packId);
        return;
    }
    kestova::KSInAppManager* store = kestova::KSInAppManager::GetInstance();
    // Apart from the id nothing in the event shapes the purchase; the package itself comes from
    // the store. A pack that was offered but that the store does not know gives null and is
    // reported.
    kestova::KSCoinPackageVO* package = store->GetInAppVOWithOutPackName(packId);
    if (!package) {
        ReportError(kPurchaseIgnoredTag, "No package for pack " + packId);
        return;
    }
    // This starts the purchase and credits nothing itself.
    store->BuyProduct(package, kPurchasePlacement);
}

}  // namespace whitelabel
