/*
 * Launches slot machines as web games and turns the events they send back into statistics,
 * analytics and device notes. LoadMachine finds the catalogue record, settles the bets, builds an
 * address by the machine's game type, then creates the screen and shows it unless told to wait.
 * ShowWebView and UnloadMachine later act on that same screen. HandleMachineEvent lets the casino
 * interface process an event before reading it here. A note in the device defaults links the two
 * halves: the event side writes which first uses ended, and the launch side reads it when choosing
 * the bonus spin.
 */
#include "casino/loaders/SlotMachineLoader.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "casino/loaders/LoaderSupport.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/PlatformDataVO.h"
#include "game/data/SlotMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "platform/KSGenericUtils.h"
#include "platform/NativeHUDBridge.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <cstdlib>
#include <ctime>

namespace whitelabel {

namespace {

using namespace loadersupport;

constexpr int kSlotCategory = 0;
constexpr int kIOSPlatform = 1002;

// The first occurrence only, and only where it occurs.
void ReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // A text without the placeholder stays as it is; std::string::replace would throw
    // std::out_of_range if given npos as the position.
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

// These are the two types LaunchAddress sends to OwnSlotAddress. The switch there lists them on
// its own, so a change to this set has to be made in both places.
bool IsOwnSlotType(int type) {
    return type == 2 || type == 6;
}

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

// The machines whose first use ended, kept on the device per player. The
// record keeps them in a full save, which nothing sends again after a kill,
// while the bonus's coins wait in the outbox: a record read without one of
// them has it marked again here rather than the bonus offered a second time.
// A machine stays only until a read shows the server has it, so a first use
// the server itself resets is offered again.
std::string FirstUsesEndedKey() {
    // The key is built anew at each call from the current user id, so a read and a write belong to
    // the same player only while that id stays the same.
    return "machineFUEEnded_" + PrefixedUserId();
}

// Null when nothing is stored under the key or when the stored object is not an array, so callers
// check the result before walking it.
engine::Array* FirstUsesEnded() {
    return dynamic_cast<engine::Array*>(
        zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject(FirstUsesEndedKey()));
}

// Whether the array of ids holds this one.
bool HoldsId(engine::Array* ids, const std::string& machineId) {
    for (engine::Object* id : *ids) {
        auto* text = dynamic_cast<engine::String*>(id);
        if (text && text->getString() == machineId) return true;
    }
    return false;
}

// Copies the kept ids into a new array and stores that whole, leaving the stored array untouched.
// An id already noted returns before any write, so repeats add nothing: with [a] kept, ending a
// again changes nothing, while ending b stores [a, b].
void NoteFirstUseEnded(const std::string& machineId) {
    engine::Array* ended = engine::Array::create();
    if (engine::Array* kept = FirstUsesEnded()) {
        if (HoldsId(kept, machineId)) return;
        for (engine::Object* id : *kept) ended->addObject(id);
    }
    ended->addObject(zobrin::ZBRString::createWithString(machineId));
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setEngineObject(ended, FirstUsesEndedKey());
    settings->synchronize();
}

// Needs a non-null record, which FirstUseTriggerSpin checks beforehand. The record is asked about
// each id first, so only the ones it lacks are marked again.
void MarkFirstUsesEnded(WLUserData* record) {
    engine::Array* ended = FirstUsesEnded();
    if (!ended) return;
    for (engine::Object* id : *ended) {
        auto* text = dynamic_cast<engine::String*>(id);
        if (text && !record->IsMachineFUECompleted(text->getString()))
            record->MachineFUEBonusTriggered(text->getString());
    }
}

}  // namespace

// ---- The first-use note ----------------------------------------------------------------------

void SlotMachineLoader::ForgetFirstUsesEndedOnServer(engine::Array* shownOnServer) {
    // Keeps the noted ids the server has not shown yet: with [a, b, c] noted and [b] shown, [a, c]
    // is stored. A null list from the server says nothing about any machine, so the note stays
    // whole.
    engine::Array* ended = FirstUsesEnded();
    if (!ended || !shownOnServer) return;
    engine::Array* left = engine::Array::create();
    for (engine::Object* id : *ended) {
        auto* text = dynamic_cast<engine::String*>(id);
        // An entry that is not a string cannot be compared with the server's ids, so it is kept.
        if (!text || !HoldsId(shownOnServer, text->getString())) left->addObject(id);
    }
    // The new list can only lose entries, so an equal count means it is unchanged and the write is
    // skipped.
    if (left->count() == ended->count()) return;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    if (left->count() == 0)
        settings->RemoveObjectForKey(FirstUsesEndedKey());
    else
        settings->setEngineObject(left, FirstUsesEndedKey());
    settings->synchronize();
}

// ---- Shared loader rules ---------------------------------------------------------------------

std::string SlotMachineLoader::LayoutName(bool wideScreenAllowed, bool acceptIPadPro) {
    (void)acceptIPadPro;  // the device facts know no iPad Pro of their own
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // The order of the tests decides the layout. An iPhone X whose machine does not allow the wide
    // screen is not given its own layout but falls through to the later tests, down to iPhone4
    // when none of them fits.
    if (utils->getIsIPhoneX() && wideScreenAllowed) return "iPhoneX";
    if (utils->getIsIPhone5()) return "iPhone5";
    if (utils->getIsHDIpad() || utils->getIsIPad()) return "iPad";
    return "iPhone4";
}

// With no data manager the dictionary handed to TextIn is null, so every address built from these
// settings relies on TextIn accepting that.
std::string SlotMachineLoader::GameConfigText(const char* key) {
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    engine::Dictionary* config = data ? data->getGameConfig() : nullptr;
    return TextIn(config, key);
}

std::string SlotMachineLoader::BaseAddress(int webGameType) {
    // Only type 6 takes a base from the settings. Type 2 also goes through OwnSlotAddress, and
    // hands its generator an empty base.
    return webGameType == 6 ? GameConfigText("HtmlBaseUrl") : std::string();
}

int SlotMachineLoader::HudHeight(int webGameType) {
    int height = static_cast<int>(kestova::NativeHUDBridge::getInstance()->GetNativeHUDHeight());
    const int offset = zobrin::EngineUtils::GetInstance()->getscreenHeightOffset();
    // Half of a positive screen offset is added, in whole numbers: a height of 100 with an offset
    // of 45 gives 122. The iOS rule comes last because it must override the sum, offset included.
    if (offset > 0) height += offset / 2;
    if (IsOwnSlotType(webGameType) &&
        kestova::KSGenericUtils::GetInstance()->GetApplicationPlatform() == kIOSPlatform)
        height = 0;
    return height;
}

// ---- Launch ------------------------------------------------------------------------------------

std::string SlotMachineLoader::LoadMachine(const std::string& machineId, bool deferShow,
                                           bool portraitRequested, const std::string& source) {
    auto* machine =
        dynamic_cast<kestova::SlotMachineVO*>(kestova::KSMachineManager::GetInstance()->GetMachineData(
            machineId, static_cast<kestova::KSMachineCategory>(kSlotCategory)));
    // The cast gives null both for an unknown id and for a record that is not a slot machine.
    // Returning here leaves the delegate's active machine and m_screen as they were.
    if (!machine) {
        // Nothing to open: the caller sees a launch without a screen.
        ReportError(kMachineNotFoundTag, "No catalogue record for slot machine " + machineId);
        return "";
    }
    // RecordRound and the bet_changed event later take their machine from the delegate, so they
    // work on whatever is made active here.
    WLGameDelegate* delegate = Delegate();
    if (delegate) {
        delegate->setActiveMachine(machine);
        delegate->setCurrentMachineType(kMachineTypeSlots);
    }
    fennics::FNMachineParams params;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    WLUtility* utility = WLUtility::GetInstance();

    engine::Array* bets = utility->GetSlotBetStructure(machine->machine_betValueName,
                                                       casino->GetCurrentLevel(), machine->machine_payLines);
    int64_t defaultBet = utility->GetDefaultBet(machine->machine_betValueName, casino->GetPrimaryCurrency(),
                                                machine->machine_payLines);
    int32_t maxBet = 0;
    // The last bet is taken as the highest, which holds only while the bet structure is in
    // ascending order.
    if (bets && bets->count() > 0) {
        maxBet = static_cast<int32_t>(zobrin::IntegerOf(bets->lastObject()));
    } else {
        // No bets for the level: nothing to bet, not a bet from elsewhere.
        defaultBet = 0;
    }
    // The default bet does not depend on the level, but the list does, so it can exceed what the
    // player may bet: a default of 800 with a top bet of 500 becomes 500. With no bets both end up
    // 0.
    if (defaultBet > maxBet) defaultBet = maxBet;
    if (delegate) delegate->setPreviousMaxBet(maxBet);

    const int type = machine->machine_jsGameType;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    params.machineId = machine->machine_identifier;
    params.machineType = machine->machine_type;
    params.betList = bets;
    params.defaultBet = defaultBet;
    params.cheat = false;
    params.volumeOn = settings->getBool("AudioEffects", true);
    params.casinoName = delegate ? delegate->getCasinoNameShort() : std::string();
    params.webGameType = type;
    params.orientationAware = machine->machine_isPortraitGame;
    params.useNativeAndroidWebView = machine->machine_useNativeAndroidWebView;
    params.autoRotate = machine->machine_enableDualOrientation;
    params.viewOption = 1;
    // Has to follow the assignments above: for types 2 and 6 the call also changes params, raising
    // viewOption from 1 to 2 and filling in machineName. Setting viewOption after it would undo
    // that.
    params.launchUrl = LaunchAddress(machine, params, defaultBet, maxBet);

    int hudHeight = HudHeight(type);

    // The balance and experience are reported as 0 when there is no user record, so the event is
    // sent either way.
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGameEnter(
        delegate ? delegate->getActiveScreenName() : std::string(), machine->machine_identifier,
        Decimal(record ? record->GetPrimaryCurrency() : 0), Decimal(record ? record->GetXp() : 0), "", "",
        source);

    // A portrait request counts only on a machine with dual orientation. It is applied after the
    // address is built, so the address carries the catalogue's own portrait setting and not the
    // request.
    if (machine->machine_enableDualOrientation && portraitRequested) params.orientationAware = true;
    if (params.orientationAware) {
        if (kestova::KSCasinoHUD* hud = casino->getHUD()) hud->setIsHudVisible(false);
        kestova::KSGenericUtils::GetInstance()->RotateDeviceForPotraitGame();
        if (IsOwnSlotType(type) &&
            kestova::KSGenericUtils::GetInstance()->GetApplicationPlatform() == kIOSPlatform)
            hudHeight = 0;
    }
    // Both values must be in params before the constructor below receives it. Without a delegate
    // no native HUD is asked for.
    params.needsNativeHud = delegate && delegate->getNeedsNativeHUDInAndroid();
    params.wideScreenLayout = machine->machine_useWideScreenLayout;

    m_screen = new fennics::FennicBaseScreen(machine->machine_name, 1, params, fennics::kGameTypeSlot,
                                             hudHeight, "Logo.jpg");
    // A deferred launch leaves the finished screen waiting in m_screen until ShowWebView is
    // called.
    if (!deferShow) ShowWebView();
    // The level manager is shared, so this setting outlives the loader and lasts until something
    // sets it again.
    if (type == 6) kestova::KSLevelManager::GetInstance()->setAutoFireLevelUpEvent(false);
    return machine->machine_identifier;
}

std::string SlotMachineLoader::LaunchAddress(kestova::SlotMachineVO* machine,
                                             fennics::FNMachineParams& params, int64_t defaultBet,
                                             int32_t maxBet) {
    // A game type not listed here yields an empty address, yet LoadMachine still creates a screen
    // with it and answers the machine's identifier.
    switch (machine->machine_jsGameType) {
        case 2:
        case 6:
            return OwnSlotAddress(machine, params, defaultBet, maxBet);
        case 5:
            return GameConfigText("Roc2Url");
        // The name is appended with nothing in between, so the configured text must already end in
        // any separator it needs: "play/" and "reels" give "play/reels".
        case 4:
            return GameConfigText("Roc3Url") + machine->machine_name;
        case 9:
            return KonamiAddress(machine);
        case 7:
            return EveriAddress(machine);
        default:
            return "";
    }
}

int SlotMachineLoader::FirstUseTriggerSpin(kestova::SlotMachineVO* machine) {
    // The answer stays -1 when no first-use bonus is on offer, which includes a missing platform
    // row or user record.
    int spin = -1;
    engine::Array* rows =
        kestova::KSGameDataManager::GetVOArray<kestova::PlatformDataVO>("platformDataConfig");
    auto* row =
        rows && rows->count() > 0 ? dynamic_cast<kestova::PlatformDataVO*>(rows->objectAtIndex(0)) : nullptr;
    auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    if (!row || !record) return spin;
    // Must run before the check below: a machine noted on the device but missing from the record
    // would otherwise pass as not completed and be offered its bonus again.
    MarkFirstUsesEnded(record);
    if (row->enableMachineFUE && !record->getCompletedMachineFUE() && machine->enableFUE &&
        !record->IsMachineFUECompleted(machine->machine_identifier))
        spin = machine->spinsToFUEBonus;
    // Checked second, so the timed bonus replaces the machine's own spin count when both apply.
    // With 50 spins required and 20 made the answer is 30; with 60 made nothing is left to wait
    // for, and it is 1 rather than a negative number.
    if (row->enableTimedFUE && !record->getCompletedFUEBonus()) {
        const long long left = row->spinsForFUEBonus - record->getCumulativeSpinsForFUE();
        spin = left > 0 ? static_cast<int>(left) : 1;
    }
    return spin;
}

std::string SlotMachineLoader::OwnSlotAddress(kestova::SlotMachineVO* machine,
                                              fennics::FNMachineParams& params, int64_t defaultBet,
                                              int32_t maxBet) {
    params.viewOption = 2;
    // The game is given the full bet structure, not the one for the player's level; the level's
    // limits reach it through defaultBet and maxBet. Each bet is rewritten as a whole-number
    // string.
    engine::Array* allBets = WLUtility::GetInstance()->GetFullSlotBetStructure(machine->machine_betValueName);
    engine::Array* betList = engine::Array::create();
    for (engine::Object* bet : *allBets)
        betList->addObject(zobrin::ZBRString::createWithInt(static_cast<int>(zobrin::IntegerOf(bet))));
    const std::string userId = PrefixedUserId();
    const std::string layout = LayoutName(machine->machine_useWideScreenLayout);
    // Empty folder names in the catalogue are replaced here, before a generator sees them.
    // hudFolder is used only by the second of the two routes below.
    const std::string loadingFolder = machine->machine_loadingScreenFolder.empty()
                                          ? "WLLoadingScreen"
                                          : machine->machine_loadingScreenFolder;
    const std::string hudFolder =
        machine->machine_commonFolder.empty() ? "WLSlotsBottomHUD" : machine->machine_commonFolder;
    const std::string base = BaseAddress(machine->machine_jsGameType);
    WLGameDelegate* delegate = Delegate();
    const std::string casinoName = delegate ? delegate->getCasinoName() : std::string();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const bool music = settings->getBool("AudioMusic", true);
    const bool sound = settings->getBool("AudioEffects", true);
    const int64_t coins = kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency();

    engine::Dictionary* gifted = kestova::KSMachineManager::GetInstance()->getGiftedMachines();
    engine::log("Gifting data %s", gifted ? zobrin::ZBRJSONParser::GetJsonString(gifted).c_str() : "");
    // The gifts are keyed by machine identifier. A machine without one leaves entry null, and
    // NumberIn is then asked about a null dictionary.
    auto* entry = gifted
                      ? dynamic_cast<engine::Dictionary*>(gifted->objectForKey(machine->machine_identifier))
                      : nullptr;
    const int freeSpins = static_cast<int>(NumberIn(entry, "free_spin"));

    std::string address;
    // A game id in the catalogue selects this generator. It is passed neither the free spins nor a
    // trigger spin, and since FirstUseTriggerSpin is not called, the device note is not copied
    // into the record on this route.
    if (!machine->machine_rodirizadeGameID.empty()) {
        address = fennics::FennicManager::GenerateKVRodirizadeHTMLURL(
            machine->machine_name, coins, userId, 0, layout, music, sound, loadingFolder,
            machine->machine_loadingBg, machine->machine_identifier, betList, defaultBet, maxBet, false,
            kestova::KSGenericUtils::GetInstance()->GetFacebookAppID(), machine->machine_rodirizadeGameID,
            GameConfigText("rodirizadePartnerID"), base, machine->machine_loadMachineDataWithUrl, casinoName,
            false, false);
    } else {
        // More than a lookup: the call may also mark ended first uses in the user record.
        const int trigger = FirstUseTriggerSpin(machine);
        address = fennics::FennicManager::GenerateKVSlotsHTMLURL(
            machine->machine_name, coins, userId, 0, layout, music, sound, loadingFolder,
            machine->machine_loadingBg, hudFolder, machine->machine_identifier, betList, defaultBet, maxBet,
            false, base, machine->machine_loadMachineDataWithUrl, casinoName, machine->machine_isPortraitGame,
            freeSpins, machine->machine_enableDualOrientation, machine->mathFileName, trigger);
    }
    params.machineName = machine->machine_name;
    return address;
}

std::string SlotMachineLoader::KonamiAddress(kestova::SlotMachineVO* machine) {
    std::string address = GameConfigText("konamiURL");
    // Each placeholder of the configured template is filled in turn. Without a delegate the site
    // becomes empty text, so the placeholder itself does not remain in the address.
    WLGameDelegate* delegate = Delegate();
    ReplaceFirst(address, "<gameid>", machine->machine_name);
    ReplaceFirst(address, "<PlayerID>", PrefixedUserId());
    ReplaceFirst(address, "<site>", delegate ? delegate->getCasinoNameShort() : std::string());
    ReplaceFirst(address, "<token>", fennics::FennicManager::GetToken());
    // The volume is written as the word true or false and follows the sound effects setting alone;
    // the music setting plays no part.
    ReplaceFirst(
        address, "<volume>",
        zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("AudioEffects", true) ? "true" : "false");
    return address;
}

std::string SlotMachineLoader::EveriAddress(kestova::SlotMachineVO* machine) {
    std::string address = GameConfigText("everiURL");
    ReplaceFirst(address, "<machine_name>", machine->machine_name);
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    engine::Dictionary* api = data ? data->getAPIConfig() : nullptr;
    // Without the API settings there is no launch token, so the problem is reported and the
    // address goes back as filled so far, without the token and escaping steps.
    if (!api) {
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            "APIConfig NULL", "API Config is NULL in InitConfig Response",
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
        return address;
    }
    // The token value is the machine name and the launch token joined by a pipe: "reels" and "T"
    // give "reels|T", which the loop below turns into "reels%7CT".
    ReplaceFirst(address, "<auth_token>", machine->machine_name + "|" + TextIn(api, "everiLaunchToken"));
    std::string escaped;
    // A raw pipe is not a valid URL character, so each one is percent-encoded. The loop covers the
    // whole address, including pipes from the configured template, and copies all other characters
    // unchanged.
    for (char c : address) {
        if (c == '|')
            escaped += "%7C";
        else
            escaped += c;
    }
    return escaped;
}

void SlotMachineLoader::ShowScreen(fennics::FennicBaseScreen* screen, bool& shown) {
    // A launch that showed itself may be asked again (the catalogue shows an
    // undeferred launch too); the loading screen takes the screen only once.
    if (!screen || shown) return;
    // Set through the reference before the launch, so a call that comes back in while the screen
    // is being launched returns at once.
    shown = true;
    kestova::KSMachineManager::GetInstance()->LaunchMachine(screen);
    screen->DisplayWebView();
}

void SlotMachineLoader::UnloadScreen(fennics::FennicBaseScreen* screen) {
    if (!screen || screen->getContentUnloaded()) return;
    // Besides the screen's own mark, the casino keeps one for the web game as a whole. If that is
    // already set, nothing is done and the screen's mark stays unset.
    if (kestova::KSCasinoManager::GetInstance()->getIsWebGameUnloaded()) return;
    // Marked before the unloading starts, so a second call made during UnloadContent or ExitScreen
    // stops at the first check.
    screen->setContentUnloaded(true);
    screen->UnloadContent();
    screen->ExitScreen();
}

void SlotMachineLoader::ShowWebView() {
    ShowScreen(m_screen, m_shown);
}

void SlotMachineLoader::UnloadMachine() {
    UnloadScreen(m_screen);
}

void SlotMachineLoader::RecordHighestWin(engine::Dictionary* stats) {
    // The amount comes from the machine loader's leaderboard figure, not from the event. It is
    // stored only when strictly higher: over a stored 500, a win of 500 writes nothing and 750
    // replaces it.
    const int64_t win = MachineLoader::getInstance()->getLeaderboardWinAmount();
    if (stats && win > NumberIn(stats, "highest_win"))
        stats->setObject(zobrin::ZBRString::createWithLongLong(win), "highest_win");
}

void SlotMachineLoader::RecordRound(engine::Dictionary* stats, const char* roomCounters) {
    if (!stats) return;
    // Zero counts as not played yet, so the time, in seconds, is written on the first round and
    // kept from then on. This happens even when the counters below turn out to be missing.
    if (NumberIn(stats, "first_played") == 0)
        stats->setObject(zobrin::ZBRString::createWithLongLong(static_cast<long long>(std::time(nullptr))),
                         "first_played");
    auto* counters = dynamic_cast<engine::Dictionary*>(stats->objectForKey(roomCounters));
    WLGameDelegate* delegate = Delegate();
    kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
    if (!counters || !machine) return;
    // The counters are kept as text under the machine's identifier, so the old value is read as a
    // number and written back one higher: "7" becomes "8".
    counters->setObject(zobrin::ZBRString::createWithLongLong(static_cast<long long>(
                            NumberIn(counters, machine->machine_identifier.c_str()) + 1)),
                        machine->machine_identifier);
}

// ---- Events ------------------------------------------------------------------------------------

void SlotMachineLoader::HandleMachineEvent(engine::Dictionary* event) {
    if (!event) return;
    if (kestova::KSCasinoInterface* casinoInterface =
            kestova::KSCasinoManager::GetInstance()->GetCasinoInterface())
        casinoInterface->ProcessKVHTMLEvents(event);
    const std::string name = TextIn(event, "event");
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    // The first branch that fits takes the event, so the order decides for a name that would fit
    // several. Only bet_changed is compared for equality.
    if (Contains(name, "analytics_primary_source")) {
        RecordHighestWin(record ? record->GetSlotsStats() : nullptr);
    } else if (Contains(name, "machine_event")) {
        HandleFirstUseEvent(event);
    } else if (Contains(name, "analytics_primary_sink")) {
        // Coins spent on anything but a spin are left out of the spin statistics.
        if (Has(event, "origin") && TextIn(event, "origin") == "spin") {
            if (WLGameDelegate* delegate = Delegate()) delegate->UpdateSlotMachineSpinStats();
            // This is the count FirstUseTriggerSpin subtracts from the spins required, so each
            // spin here brings the timed bonus one closer at the next launch. It stops growing
            // once that bonus is completed.
            if (record && !record->getCompletedFUEBonus())
                record->setCumulativeSpinsForFUE(record->getCumulativeSpinsForFUE() + 1);
        }
    } else if (Contains(name, "button_click")) {
        const int type = static_cast<int>(NumberIn(event, "type"));
        // Other button types are not passed on here; the casino interface has already been given
        // the event above.
        if (type == kestova::kSlotButtonAutoSpin || type == 6)
            casino->TriggerMachineEventSlotButtonAction(static_cast<kestova::SlotButtonType>(type),
                                                        TextIn(event, "origin"), NumberIn(event, "param"));
    } else if (name == "bet_changed") {
        WLGameDelegate* delegate = Delegate();
        kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
        // The balance and experience are those at the time of the event, while the bet is the one
        // the event carries. Without an active machine the identifier is sent empty.
        kestova::KestovaAnalyticsManager::GetInstance()->TrackSlotsGameAction(
            "bet_change", "", machine ? machine->machine_identifier : std::string(),
            Decimal(casino->GetPrimaryCurrency()), Decimal(casino->GetXP()), "", 3,
            Decimal(NumberIn(event, "bet")));
    }
}

void SlotMachineLoader::HandleFirstUseEvent(engine::Dictionary* event) {
    // The kind of first-use event is in the "name" field, separate from the "event" field that led
    // here. The meaning of param1 to param4 changes with the kind.
    const std::string name = TextIn(event, "name");
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    const std::string coins = Decimal(casino->GetPrimaryCurrency());
    const std::string xp = Decimal(casino->GetXP());
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    if (Contains(name, "KS_SLOTS_FUE_TRIGGERED")) {
        analytics->TrackFUETrigger(TextIn(event, "param1"), coins, xp, "");
    } else if (Contains(name, "KS_SLOTS_FUE_DISABLED")) {
        const bool flag = zobrin::ZBRString::createWithString(TextIn(event, "param1"))->boolValue();
        const std::string machineId = TextIn(event, "param2");
        // The first use counts as ended whatever the flag says; the flag only goes to analytics.
        // The mark and the device note are made together, and only when there is a user record,
        // while the analytics event is sent in either case.
        if (auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>()) {
            record->MachineFUEBonusTriggered(machineId);
            NoteFirstUseEnded(machineId);
        }
        analytics->TrackFUEDisabled(machineId, flag, coins, xp, "");
    } else if (Contains(name, "KS_SLOTS_FUE_WIN")) {
        // The parameters are not passed in their own order: param4 goes first, then param1 to
        // param3.
        analytics->TrackFUEWin(TextIn(event, "param4"), TextIn(event, "param1"), TextIn(event, "param2"),
                               TextIn(event, "param3"), coins, xp, "");
    }
}

}  // namespace whitelabel
