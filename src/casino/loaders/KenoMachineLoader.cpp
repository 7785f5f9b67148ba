/*
 * Turns a keno catalogue record into a web game launch and keeps statistics while the game runs.
 * LoadMachine takes the bets of the player's level, limits the default bet to them, and asks
 * LaunchAddress for an address by web-game type; for the own keno types OwnKenoAddress builds it
 * and also changes the launch parameters. The finished parameters are then copied into the host
 * screen, which ShowWebView shows at once or later. HandleMachineEvent hands each event to the
 * casino interface first and then updates the statistics or forwards a max-bet click.
 */
#include "casino/loaders/KenoMachineLoader.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/BetStructureVO.h"
#include "casino/bets/WLUtility.h"
#include "casino/delegate/WLGameDelegate.h"
#include "casino/loaders/LoaderSupport.h"
#include "casino/loaders/SlotMachineLoader.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KenoMachineVO.h"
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

constexpr int kKenoCategory = 4;
constexpr int kIOSPlatform = 1002;
// Compared with the "type" of a "button_click" event. An event without a type reads as 0 and so
// does not match.
constexpr int kMaxBetButton = 6;

// These have to stay the same types that LaunchAddress sends to OwnKenoAddress; LoadMachine uses
// the test to decide the HUD height.
bool IsOwnKenoType(int type) {
    return type == 2 || type == 6;
}

}  // namespace

// The share is a fraction: with 1000 coins and 0.5 in each row the threshold is 500, so bets of
// 100, 400 and 600 give 400. With 100 coins the threshold is 50, the first bet of 100 is already
// above it, and the result is still 100.
int64_t KenoMachineLoader::DefaultBet(const std::string& column, int64_t coins) {
    int64_t defaultBet = 0;
    engine::Array* rows =
        kestova::KSGameDataManager::GetVOArray<KenoBetStructureVO>(KenoBetStructureVO::kSheetName);
    for (engine::Object* object : *rows) {
        auto* row = dynamic_cast<KenoBetStructureVO*>(object);
        if (!row) continue;
        const int64_t bet = NumberIn(row->getParameters(), column);
        const int64_t threshold =
            zobrin::SaturatingFromDouble(static_cast<double>(coins) * row->defaultBetPercent);
        // The walk ends at the first bet above its threshold, so later rows are not looked at and
        // the order of the rows matters. The fallback applies while no earlier row gave a bet
        // other than 0.
        if (bet > threshold) {
            if (defaultBet == 0) defaultBet = bet;
            break;
        }
        defaultBet = bet;
    }
    return defaultBet;
}

std::string KenoMachineLoader::LoadMachine(const std::string& machineId, bool deferShow,
                                           bool portraitRequested, const std::string& source) {
    // A record of another machine type fails the cast and is treated like an unknown id.
    auto* machine =
        dynamic_cast<kestova::KenoMachineVO*>(kestova::KSMachineManager::GetInstance()->GetMachineData(
            machineId, static_cast<kestova::KSMachineCategory>(kKenoCategory)));
    if (!machine) {
        // Nothing to open: the caller sees a launch without a screen.
        ReportError(kMachineNotFoundTag, "No catalogue record for keno machine " + machineId);
        return "";
    }
    WLGameDelegate* delegate = Delegate();
    if (delegate) {
        delegate->setActiveMachine(machine);
        delegate->setCurrentMachineType(kMachineTypeKeno);
    }
    fennics::FNMachineParams params;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    engine::Array* bets =
        WLUtility::GetInstance()->GetKenoBetStructure(machine->machine_betValues, casino->GetCurrentLevel());
    // This looks at the coins only, not at the level, so the result can lie above the bets the
    // level allows until it is capped below.
    int64_t defaultBet = DefaultBet(machine->machine_betValues, casino->GetPrimaryCurrency());
    int32_t maxBet = 0;
    if (bets && bets->count() > 0) {
        // The last entry is taken as the maximum, which relies on the list running from the
        // smallest bet to the largest.
        maxBet = static_cast<int32_t>(zobrin::IntegerOf(bets->lastObject()));
    } else {
        // No bets for the level: nothing to bet, not a bet from elsewhere.
        defaultBet = 0;
    }
    if (delegate) delegate->setPreviousMaxBet(maxBet);
    // With a default of 400 and a level whose last bet is 200, the launch starts at 200. For a
    // level without bets both values are 0.
    if (defaultBet > maxBet) defaultBet = maxBet;

    const int type = machine->machine_jsGameType;
    params.machineId = machine->machine_identifier;
    params.machineType = machine->machine_type;
    params.betList = bets;
    params.defaultBet = defaultBet;
    params.cheat = false;
    params.volumeOn = zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("AudioEffects", true);
    params.casinoName = delegate ? delegate->getCasinoNameShort() : std::string();
    params.webGameType = type;
    params.orientationAware = machine->machine_isPortraitGame;
    params.useNativeAndroidWebView = machine->machine_useNativeAndroidWebView;
    params.autoRotate = machine->machine_enableDualOrientation;
    // Set before LaunchAddress is called, because an own keno game replaces it with 2 there; set
    // afterwards, it would undo that.
    params.viewOption = 1;
    // The call takes params by reference and may change the view option and the machine name, so
    // it is more than a lookup of the address.
    params.launchUrl = LaunchAddress(machine, params, defaultBet, maxBet);

    // The native height and offset first; the platform test waits until after the analytics.
    int hudHeight = SlotMachineLoader::HudHeight(0);
    engine::AudioEngine::getInstance().stopBackgroundMusic();
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->TrackPlayerEnter(kestova::kGenreKeno, machine->machine_identifier, "", "", "", "");
    // Only the own keno types on iOS lose the HUD height; partner games there, and all types on
    // other platforms, keep the value from HudHeight.
    if (IsOwnKenoType(type) &&
        kestova::KSGenericUtils::GetInstance()->GetApplicationPlatform() == kIOSPlatform)
        hudHeight = 0;

    // A request for portrait counts only when the machine allows both orientations. The launch
    // address is already built at this point, but it takes its orientation flags from the machine
    // record and not from params.
    if (machine->machine_enableDualOrientation && portraitRequested) params.orientationAware = true;
    if (params.orientationAware) {
        if (kestova::KSCasinoHUD* hud = casino->getHUD()) hud->setIsHudVisible(false);
        kestova::KSGenericUtils::GetInstance()->RotateDeviceForPotraitGame();
    }
    params.needsNativeHud = delegate && delegate->getNeedsNativeHUDInAndroid();
    params.wideScreenLayout = machine->machine_useWideScreenLayout;

    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    analytics->TrackGameEnter(delegate ? delegate->getActiveScreenName() : std::string(),
                              machine->machine_identifier,
                              std::to_string(record ? record->GetPrimaryCurrency() : 0),
                              std::to_string(record ? record->GetXp() : 0), "", "", source);

    // The parameters are copied here, so the HUD flag, layout and orientation had to be settled
    // above.
    m_screen = new fennics::FennicBaseScreen(machine->machine_name, 1, params, fennics::kGameTypeKeno,
                                             hudHeight, "Logo.jpg");
    if (!deferShow) ShowWebView();
    return machine->machine_identifier;
}

std::string KenoMachineLoader::LaunchAddress(kestova::KenoMachineVO* machine,
                                             fennics::FNMachineParams& params, int64_t defaultBet,
                                             int32_t maxBet) {
    // Type 5 uses the configured address as it is, type 4 appends the machine name, and type 9
    // fills it into a placeholder. Any type not listed gets an empty address.
    switch (machine->machine_jsGameType) {
        case 5:
            return SlotMachineLoader::GameConfigText("Roc2Url");
        case 4:
            return SlotMachineLoader::GameConfigText("Roc3Url") + machine->machine_name;
        case 9: {
            // The partner fills the player, site, token and volume itself.
            std::string address = SlotMachineLoader::GameConfigText("konamiUrl");
            const size_t at = address.find("<gameid>");
            // The 8 is the length of "<gameid>". Only the first occurrence is replaced, and an
            // address without the placeholder is returned unchanged.
            if (at != std::string::npos) address.replace(at, 8, machine->machine_name);
            return address;
        }
        case 2:
        case 6:
            return OwnKenoAddress(machine, params, defaultBet, maxBet);
        default:
            return "";
    }
}

std::string KenoMachineLoader::OwnKenoAddress(kestova::KenoMachineVO* machine,
                                              fennics::FNMachineParams& params, int64_t defaultBet,
                                              int32_t maxBet) {
    params.viewOption = 2;
    // The address carries the full bet list of the column, while params.betList holds the bets for
    // the player's level; defaultBet and maxBet are passed along with the level's limit already
    // applied.
    engine::Array* allBets = WLUtility::GetInstance()->GetKenoFullBetStructure(machine->machine_betValues);
    engine::Array* betList = engine::Array::create();
    for (engine::Object* bet : *allBets)
        betList->addObject(zobrin::ZBRString::createWithInt(static_cast<int>(zobrin::IntegerOf(bet))));
    // A machine without a loading folder of its own falls back to the shared "WLLoadingScreen".
    const std::string loadingFolder = machine->machine_loadingScreenFolder.empty()
                                          ? "WLLoadingScreen"
                                          : machine->machine_loadingScreenFolder;
    WLGameDelegate* delegate = Delegate();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const std::string address = fennics::FennicManager::GenerateKVKenoHTMLURL(
        machine->machine_name, kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency(),
        PrefixedUserId(), 0, SlotMachineLoader::LayoutName(machine->machine_useWideScreenLayout),
        settings->getBool("AudioMusic", true), settings->getBool("AudioEffects", true), loadingFolder,
        machine->machine_loadingBg, machine->machine_identifier, betList, defaultBet, maxBet, false,
        SlotMachineLoader::BaseAddress(machine->machine_jsGameType), machine->machine_loadMachineDataWithUrl,
        delegate ? delegate->getCasinoName() : std::string(), machine->machine_isPortraitGame,
        machine->machine_enableDualOrientation);
    // Set for own keno games only; for the other types params.machineName stays empty.
    params.machineName = machine->machine_name;
    return address;
}

// Completes a launch made with deferShow, where LoadMachine has created the screen but not shown
// it.
void KenoMachineLoader::ShowWebView() {
    SlotMachineLoader::ShowScreen(m_screen, m_shown);
}

void KenoMachineLoader::UnloadMachine() {
    SlotMachineLoader::UnloadScreen(m_screen);
}

void KenoMachineLoader::HandleMachineEvent(engine::Dictionary* event) {
    if (!event) return;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    if (kestova::KSCasinoInterface* casinoInterface = casino->GetCasinoInterface())
        casinoInterface->ProcessKVHTMLEvents(event);
    const std::string name = TextIn(event, "event");
    // Fetched after the casino interface has handled the event, so the statistics are read as they
    // stand after that step. Without a user record stats is null.
    auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>();
    engine::Dictionary* stats = record ? record->GetKenoStats() : nullptr;
    if (Contains(name, "analytics_primary_source")) {
        SlotMachineLoader::RecordHighestWin(stats);
    } else if (Contains(name, "machine_result")) {
        SlotMachineLoader::RecordRound(stats, "kenoroom_draws");
    } else if (Contains(name, "button_click")) {
        // Other buttons are ignored here, though the casino interface has already seen their
        // clicks. The origin and the number under "param" are passed on with the click.
        if (NumberIn(event, "type") == kMaxBetButton)
            casino->TriggerMachineEventKenoMaxBetButtonAction(TextIn(event, "origin"),
                                                              NumberIn(event, "param"));
    }
}

}  // namespace whitelabel
