/*
 * Opens a bingo room in a web screen and then serves the events that the running game sends back.
 * LoadMachine builds the launch parameters and the screen, ShowWebView displays it, and
 * UnloadMachine takes it down. In between, HandleMachineEvent sorts events by name and hands
 * results on to item and category handlers, which update the record, the HUD, quests, sales and
 * analytics. The quest action of a round spans several events: it is built from the quest data,
 * used when play ends, and dropped when a new round or room starts.
 */
#include "bingo/loader/BingoMachineLoader.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "bingo/inventory/CustomDaubColorsVO.h"
#include "bingo/inventory/CustomDaubItemVO.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSLevelVO.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlacementObject.h"
#include "marketing/KSPlatformEventManager.h"
#include "platform/KSGenericUtils.h"
#include "platform/NativeHUDBridge.h"
#include "product/LVBGameDelegate.h"
#include "quests/KSBingoAction.h"
#include "quests/KSQuestManager.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "store/KSCartButtonController.h"
#include "store/KSPowerUpsVO.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <cstdlib>
#include <ctime>
#include <map>

namespace lvb {

namespace {

constexpr const char* kMachineKey = "BINGO";
constexpr double kReloadDelaySeconds = 2.5;
constexpr int kConnectionRetriesBeforeLost = 3;
constexpr kestova::TrackingTarget kTarget = 3;

// Raised by the constructor and lowered by the destructor. It is a plain int without a lock, so
// loaders have to be created and destroyed on one thread.
int g_liveLoaders = 0;

// A null dictionary, an absent key and a value that is not a string all give an empty text. The
// handlers below lean on this and read event fields without checking them first.
std::string TextIn(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

// Tells an absent key from one with an empty value, which TextIn cannot do.
bool Has(engine::Dictionary* dictionary, const char* key) {
    return dictionary && dictionary->objectForKey(key) != nullptr;
}

int64_t NumberIn(engine::Dictionary* dictionary, const char* key) {
    // Event numbers travel as text. Missing or non-numeric text reads as 0, and trailing
    // characters are ignored, so "12x" gives 12.
    return std::atoll(TextIn(dictionary, key).c_str());
}

// Accepting null lets lookups be nested: if the outer key is missing, the inner call gets null and
// returns null too.
engine::Dictionary* DictionaryIn(engine::Dictionary* dictionary, const char* key) {
    return dictionary ? dynamic_cast<engine::Dictionary*>(dictionary->objectForKey(key)) : nullptr;
}

engine::Array* ArrayIn(engine::Dictionary* dictionary, const char* key) {
    return dictionary ? dynamic_cast<engine::Array*>(dictionary->objectForKey(key)) : nullptr;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string Decimal(int64_t value) {
    return std::to_string(static_cast<long long>(value));
}

kestova::KestovaAnalyticsManager* Analytics() {
    return kestova::KestovaAnalyticsManager::GetInstance();
}

whitelabel::WLGameDelegate* Delegate() {
    return kestova::KSGame::GetCustomeGameDelegate<whitelabel::WLGameDelegate>();
}

std::string ActiveScreenName() {
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    return delegate ? delegate->getActiveScreenName() : std::string();
}

void SetActiveScreenName(const std::string& name) {
    if (kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate())
        delegate->setActiveScreenName(name);
}

whitelabel::WLUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
}

kestova::KSUserDataManager* Users() {
    return kestova::KSGame::GetUserDataManager();
}

std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = Users();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

int64_t ServerTime() {
    kestova::KSUserDataManager* users = Users();
    return users ? users->GetCurrentServerTime() : 0;
}

kestova::KSGenericHud* GenericHud() {
    // The result is null when there is no HUD and also when the HUD is of another class, so each
    // user tests it before use.
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

bool TutorialInProgress() {
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    // A true result also proves that the tutorial manager exists; ShowWebView relies on this when
    // it calls the manager without a check.
    return tutorials && tutorials->getTutorialInProgress();
}

kestova::BingoMachineVO* Room(const std::string& id) {
    // Null covers both an unknown id and a catalogue entry that is not a bingo record.
    return dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(id, kestova::KSMachineCategoryBingo));
}

// A room the catalogue lacks keeps its identifier: the reports still name it.
std::string RoomAnalyticsName(const std::string& id) {
    kestova::BingoMachineVO* room = Room(id);
    return room ? room->GetMachineAnalyticsName() : id;
}

void PostToGame(const std::string& name, const std::string& message, const std::string& machineKey) {
    fennics::FennicManager::PostMessageToKSMachines(name, message, PrefixedUserId(), machineKey);
}

void LoadPopup(const char* name) {
    if (kestova::KSGame* game = kestova::KSGame::GetInstance()) game->LoadPopup(name, true, false, nullptr);
}

void HandleHubEvent(const char* name) {
    if (kestova::KSGame* game = kestova::KSGame::GetInstance()) game->HandleEvent(name);
}

// The checks run from the most specific down, and the first match wins. A device that matches none
// of them gets the "iPhone5" layout.
std::string DeviceLayoutName() {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    if (utils->getIsIPhoneX()) return "iPhoneX";
    if (utils->getIsIPhone5()) return "iPhone5";
    if (utils->getIsHDIpad() || utils->getIsIPad()) return "iPad";
    return "iPhone5";
}

// The process-lived target of the reload after a Facebook sync: the loader
// that starts the timer is released before it fires.
class RoomReloader : public engine::Object {
public:
    static RoomReloader* Get() {
        static RoomReloader* reloader = new RoomReloader();  // lives for the process
        return reloader;
    }
    // Goes to a static method, so the delayed reload needs no loader to be alive when the timer
    // fires.
    void Reload() { BingoMachineLoader::ReloadMachine(); }
};

}  // namespace

BingoMachineLoader::BingoMachineLoader() {
    ++g_liveLoaders;
}

BingoMachineLoader::~BingoMachineLoader() {
    // The notification centre is given a bare pointer to this loader, so both observers must be
    // gone before the object is. Taking them off here covers the paths on which no earlier step
    // did.
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kFBSyncWithoutReload);
    center->removeObserver(this, kRefreshUserDataSucess);
    // Frees a round action that was never replaced, together with the arrays held for it.
    SetRoundQuestAction(nullptr);
    --g_liveLoaders;
}

int BingoMachineLoader::GetLiveCount() {
    return g_liveLoaders;
}

// The loader owns the action and deletes it on replacement. The two arrays it was built from
// belong to an event, so they are retained separately to last until the action is used. The old
// action is deleted before the arrays are exchanged, so it never outlives its own data.
void BingoMachineLoader::SetRoundQuestAction(kestova::KSBingoAction* action, engine::Array* ranks,
                                             engine::Array* powerupsUsed) {
    // Passing the action already held must do nothing, because the next line would otherwise
    // delete the very object being stored.
    if (action == m_roundQuestAction) return;
    delete m_roundQuestAction;
    m_roundQuestAction = action;
    engine::assignRetained(m_roundQuestRanks, ranks);
    engine::assignRetained(m_roundQuestPowerups, powerupsUsed);
}

// ---- Room data and launch ----------------------------------------------------------------------

fennics::FNMachineParams BingoMachineLoader::GenerateRoomData(std::string machineId, bool inBackground,
                                                              bool tutorialRoom) {
    const bool tutorial = TutorialInProgress() || tutorialRoom;
    // The swap comes before the catalogue lookup, so everything below, from the active machine to
    // the launch address, describes the tutorial room and not the requested one.
    if (tutorial) machineId = kTutorialRoom;
    fennics::FNMachineParams params;
    kestova::BingoMachineVO* room = Room(machineId);
    if (!room) {
        engine::log("[BingoMachineLoader] no catalogue record for room %s", machineId.c_str());
        // An unknown room is signalled by the empty launchUrl, and callers must test for it. No
        // global state has been touched at this point.
        return params;
    }
    whitelabel::WLGameDelegate* delegate = Delegate();
    // The active machine and machine type are set for background loads too. Only the music stop
    // depends on inBackground, since the player is still elsewhere while a room is being
    // preloaded.
    if (kestova::KSGameDelegate* game = kestova::KSGame::GetKSGameDelegate()) game->setActiveMachine(room);
    if (delegate) delegate->setCurrentMachineType(whitelabel::kMachineTypeBingo);
    if (!inBackground) engine::AudioEngine::getInstance().stopBackgroundMusic(true);

    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    params.machineId = room->GetMachineAnalyticsName();
    params.machineType = room->machine_type;
    params.defaultBet = 0;
    params.casinoName = delegate ? delegate->getCasinoNameShort() : std::string();
    params.webGameType = room->machine_jsGameType;
    params.betList = engine::Array::create();
    // This reference is handed to the caller along with the parameters. LoadMachine and
    // LoadBingoGameInBackground each release it when they are done; a new caller has to do the
    // same.
    params.betList->retain();
    params.machineName = room->machine_name;
    params.needsNativeHud = delegate && delegate->getNeedsNativeHUDInAndroid();
    params.wideScreenLayout = utils->getIsIPhoneX();
    params.useNativeAndroidWebView = room->machine_useNativeAndroidWebView;
    params.viewOption = 2;

    // The guest values stand unless a Facebook session is open, in which case the name and the
    // picture address are both replaced.
    std::string firstName = "Guest";
    std::string picture;
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    if (facebook->IsLoggedIn()) {
        firstName = facebook->GetFirstName();
        kestova::KSUserDataManager* users = Users();
        picture = zobrin::ZBRUtils::GetGraphAPIURL() + "/" +
                  (users ? users->GetFacebookID() : std::string()) + "/picture?type=square";
    }
    whitelabel::WLUserData* record = Record();
    const int64_t coins = record ? record->GetPrimaryCurrency() : 0;
    kestova::KSGame* game = kestova::KSGame::GetInstance();
    // The three sound settings are forced off for a background load, so a room that is not on
    // screen stays silent whatever the player has chosen.
    const bool music = game && game->getStatusMusic() && !inBackground;
    const bool effects = game && game->getStatusEffects() && !inBackground;
    const bool voiceOver = game && game->getStatusVoiceCallout() && !inBackground;
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    const std::string base = TextIn(data ? data->getGameConfig() : nullptr, "BingoHtmlBaseUrl");
    engine::Dictionary* colour = engine::Dictionary::create();
    // Every channel is 255, which is opaque white.
    for (const char* channel : {"A", "R", "G", "B"})
        colour->setObject(zobrin::ZBRString::createWithInt(255), channel);
    // Must stay after the assignment from the delegate above, because a tutorial turns the native
    // HUD off whatever the delegate says.
    if (tutorial) params.needsNativeHud = false;

    // The arguments are matched by position only, and many neighbours share a type. Two texts or
    // two flags in the wrong order would still compile, so compare each one with the declaration
    // when changing this call.
    params.launchUrl = fennics::FennicManager::GenerateNewEngineKVBingoHTMLURL(
        coins, PrefixedUserId(), 0, DeviceLayoutName(), music, effects, voiceOver,
        room->machine_loadingScreenFolder, room->machineLoadingBG, room->machine_identifier, "energy",
        "coins", room->machine_configPath, room->machine_assetURL, room->machine_machineAssetFolder,
        room->machine_commonFolder, firstName, picture, false, colour, base, "BINGO", false, 0, false, false,
        std::string(), std::string());
    params.webGameType = 6;
    params.volumeOn = true;
    return params;
}

void BingoMachineLoader::LoadBingoGameInBackground(const std::string& machineId) {
    fennics::FNMachineParams params = GenerateRoomData(machineId, true, false);
    if (!params.launchUrl.empty()) fennics::WebviewBaseScreen::LoadURLInBackground(params.launchUrl);
    // Nothing keeps the parameters after the preload has been started, so the reference from
    // GenerateRoomData ends here, also when the room was unknown.
    engine::safeRelease(params.betList);
}

std::string BingoMachineLoader::LoadMachine(const std::string& machineId, bool, bool,
                                            const std::string& source) {
    // An action left over from an earlier room must not be counted when play ends in this one.
    SetRoundQuestAction(nullptr);
    // Kept for HandleOutOfCurrency, which names the room from this member and not from the event.
    m_machineId = machineId;
    kestova::BingoMachineVO* room = Room(machineId);
    fennics::FNMachineParams params;
    if (room) params = GenerateRoomData(machineId, false, false);
    // There are two ways to fail: the requested room is not in the catalogue, or the address came
    // back empty, for example because a tutorial replaced the room with one the catalogue lacks.
    // Both are reported and return an empty identifier, before a screen or observer exists.
    if (!room || params.launchUrl.empty()) {
        // Nothing to open: the caller sees a launch without a screen.
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            kRoomNotFoundTag, "No catalogue record for bingo room " + machineId,
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
        engine::safeRelease(params.betList);
        return std::string();
    }
    // Start of the load time reported at game_play_start. Entered at 1000 and started at 1012, the
    // room reports 12.
    m_roundStartTime = ServerTime();
    engine::String* folder =
        zobrin::ZBRString::GetStringByDeletingPathExtension(zobrin::ZBRString::createWithString("FENNICS"));
    m_screen = new fennics::FennicBaseScreen(folder ? folder->getString() : std::string("FENNICS"), 1, params,
                                             fennics::kGameTypePoker, 0, "Logo.jpg");
    engine::safeRelease(params.betList);  // the screen holds its own reference

    std::string analyticsName = room->GetMachineAnalyticsName();
    whitelabel::WLGameDelegate* delegate = Delegate();
    std::string previous = delegate ? delegate->getPreviousScreenName() : std::string();
    // The previous screen may itself be a bingo room, known by its id. It is then reported under
    // its analytics name, while other screen names go out unchanged.
    if (kestova::BingoMachineVO* previousRoom = previous.empty() ? nullptr : Room(previous))
        previous = previousRoom->GetMachineAnalyticsName();
    whitelabel::WLUserData* record = Record();
    Analytics()->TrackGameEnter(previous, analyticsName, Decimal(record ? record->GetPrimaryCurrency() : 0),
                                Decimal(record ? record->GetXp() : 0),
                                Decimal(record ? record->GetSecondaryCurrency() : 0), "", source);
    // The native HUD stays hidden while the room loads; the game's show_hud event brings it back.
    kestova::NativeHUDBridge::getInstance()->HideWebGameHUD();
    if (kestova::KSGenericHud* hud = GenericHud())
        if (kestova::KSCartButtonController* cart = hud->getCartButtonController())
            cart->setInitiatingScreen(analyticsName);
    // From here on the carts and coin sinks that ask for the active screen name get this room. It
    // is set after the previous screen's name has been read.
    SetActiveScreenName(analyticsName);
    // Registered only once the launch has succeeded. Leaving through UnloadMachine or
    // HandleBackButton takes it off again, so a Facebook sync reloads the room only while it is in
    // use.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&BingoMachineLoader::ReloadOnFBSync), kFBSyncWithoutReload, nullptr);
    return room->machine_identifier;
}

void BingoMachineLoader::ShowWebView() {
    // LoadMachine has to have succeeded first; without its screen there is nothing to show, and
    // the tutorial does not advance either.
    if (!m_screen) return;
    if (TutorialInProgress()) kestova::KSGame::GetTutorialManager()->ProceedToNextPage();
    // The machine manager takes over the screen before the web view is displayed in it.
    kestova::KSMachineManager::GetInstance()->LaunchMachine(m_screen);
    m_screen->DisplayWebView();
}

void BingoMachineLoader::UnloadMachine() {
    // Comes before the early returns, so the reload observer is dropped even if there is no screen
    // or it has already been unloaded.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kFBSyncWithoutReload);
    if (!m_screen || m_screen->getContentUnloaded()) return;
    if (kestova::KSCasinoManager::GetInstance()->getIsWebGameUnloaded()) return;
    // The mark is set before the teardown begins. If UnloadContent or ExitScreen leads back into
    // this method, the check above ends the second call at once.
    m_screen->setContentUnloaded(true);
    m_screen->UnloadContent();
    m_screen->ExitScreen();
}

void BingoMachineLoader::ReloadOnFBSync(engine::Object*) {
    // The timer's target outlives this loader, which the unload releases:
    // nothing of this loader is touched once the unload has begun.
    zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kReloadDelaySeconds, RoomReloader::Get(), engine::callfunc_selector(&RoomReloader::Reload), false);
    whitelabel::MachineLoader::getInstance()->UnloadMachine();
}

void BingoMachineLoader::ReloadMachine() {
    // The room is taken from the machine manager, because the loader that had it open may be gone
    // by the time the timer fires. Without a current machine the identifier is empty.
    kestova::KSMachineVO* machine = kestova::KSMachineManager::GetInstance()->getCurrentMachineVO();
    const std::string identifier = machine ? machine->machine_identifier : std::string();
    whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
    loader->LoadMachine(kestova::KSMachineCategoryBingo, identifier, true, false, std::string());
    // Loading builds the screen that this call then displays, so the two cannot change places.
    loader->ShowMachineView();
}

// Works once: after the HUD refresh this loader stops observing kRefreshUserDataSucess, so later
// refreshes do not reach it until it registers again.
void BingoMachineLoader::RefreshUserDataForUIUpdate(engine::Object*) {
    if (kestova::KSGenericHud* hud = GenericHud()) hud->RefreshHUD(false);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kRefreshUserDataSucess);
}

// ---- Bingo data ------------------------------------------------------------------------------

void BingoMachineLoader::SetBingoDataToMachine() {
    // Collects the player's dauber, level window, power-ups, collectibles and balances into one
    // message for the game. A missing record does not stop it; the parts that depend on the record
    // are then sent as null or 0.
    whitelabel::WLUserData* record = Record();
    engine::Dictionary* symbol = record ? record->GetActiveDaubSymbol() : nullptr;
    const std::string iconId = TextIn(symbol, "daubIcon");
    const std::string colourId = TextIn(symbol, "daubColor");

    engine::Dictionary* items =
        kestova::KSGameDataManager::GetVODictionary<whitelabel::CustomDaubItemVO>("customDaubs", "id");
    engine::Dictionary* colours =
        kestova::KSGameDataManager::GetVODictionary<whitelabel::CustomDaubColorsVO>("customDaubColors", "id");
    // "id" carries the item's FrameNo and not the icon id stored in the record, and "color"
    // carries the hex text. If the sheet has no match for one of them, that key is left out and
    // the other is still sent.
    engine::Dictionary* customDaub = engine::Dictionary::create();
    if (auto* item =
            items ? dynamic_cast<whitelabel::CustomDaubItemVO*>(items->objectForKey(iconId)) : nullptr)
        customDaub->setObject(zobrin::ZBRString::createWithInt(item->FrameNo), "id");
    if (auto* colour = colours
                           ? dynamic_cast<whitelabel::CustomDaubColorsVO*>(colours->objectForKey(colourId))
                           : nullptr)
        customDaub->setObject(zobrin::ZBRString::createWithString(colour->hexColor), "color");

    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    int64_t current = levels->GetCurrentLevel();
    // A player without a level yet is treated as level 1, so the window below covers levels 1 to 5
    // and not 0 to 4.
    if (current == 0) current = 1;
    engine::Dictionary* levelBlock = engine::Dictionary::create();
    levelBlock->setObject(zobrin::ZBRString::createWithLongLong(current), "currentLevel");
    engine::Array* levelData = engine::Array::create();
    // The current level and the four after it, the last a number holds repeated at the top.
    for (int64_t step = 0; step < 5; ++step) {
        // A level without a record becomes an entry with id 0 and xp 0, which keeps the list at
        // five entries.
        kestova::KSLevelVO* vo = levels->GetLevelVOForLevel(zobrin::SaturatingAdd(current, step));
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(zobrin::ZBRString::createWithLongLong(vo ? vo->id : 0), "id");
        entry->setObject(zobrin::ZBRString::createWithLongLong(vo ? vo->xp : 0), "xp");
        levelData->addObject(entry);
    }
    // Turns the bar's fraction into points within the level: 200 xp at a progress of 0.25 gives
    // 50. The cast below drops the fraction, and a missing level record gives 0.
    kestova::KSLevelVO* currentVO = levels->GetCurrentLevelVO();
    const float offset =
        static_cast<float>(currentVO ? currentVO->xp : 0) * levels->GetCurrentLevelBarProgress();
    levelBlock->setObject(zobrin::ZBRString::createWithLongLong(static_cast<long long>(offset)),
                          "currentLevelOffset");
    levelBlock->setObject(levelData, "levelData");

    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // The two balances come from the casino manager and not from the record, so they are sent even
    // when there is no record.
    fennics::FennicManager::PostBingoDataToKSMachines(
        "set_bingo_data", record ? record->GetPowerUps() : nullptr,
        record ? record->GetCollectibleDictionary() : nullptr, customDaub, levelBlock,
        record ? record->GetDaubAlertTime() : 0, casino->GetSecondaryCurrency(), casino->GetPrimaryCurrency(),
        PrefixedUserId(), kMachineKey, false);
}

// ---- Game events -----------------------------------------------------------------------------

void BingoMachineLoader::HandleMachineEvent(engine::Dictionary* event) {
    if (!event) return;
    // Handlers may leave the room or tear down the screen, so the event is held until the last
    // reader below has finished. A return added between here and the release would leak it.
    event->retain();
    const std::string name = TextIn(event, "event");
    // The chain stops at the first match, and most names are compared by substring, so the order
    // counts: a new name that contains an older one has to be tested before it. Leaving the
    // machine needs the exact name.
    if (Contains(name, "enable_hud")) {
        if (kestova::KSGenericHud* hud = GenericHud()) hud->EnableAllButtons();
    } else if (name == "exit_machine") {
        SetActiveScreenName("BingoMachine");
        if (whitelabel::WLGameDelegate* delegate = Delegate()) delegate->HandleHudButtons("BackButton");
    } else if (Contains(name, "machine_result")) {
        HandleMachineResult(event);
    } else if (Contains(name, "send_bingo_data_to_content")) {
        PostToGame("PURCHASE_SUCESS_DATA", "result updated", kMachineKey);
    } else if (Contains(name, "machine_loaded")) {
        if (whitelabel::WLGameDelegate* delegate = Delegate()) delegate->setMachineLoaded(true);
        // The real page is up now, so the copy preloaded by LoadBingoGameInBackground is no longer
        // needed.
        fennics::WebviewBaseScreen::UnloadURLInBackground();
        kestova::KSGenericUtils::GetInstance()->SetAutomaticSleepModeDisable(true);
        // A freshly loaded game starts with its full number of reconnection attempts.
        m_connectionRetryCount = 0;
        SetSpinWheelEnablePending(false);
    } else if (Contains(name, "out_of_currency")) {
        HandleOutOfCurrency(event);
    } else if (Contains(name, "send_bingo_data_after_purchase")) {
        SetBingoDataToMachine();
    }
    // The casino interface receives every event, including those handled above and those with
    // unknown names.
    if (kestova::KSCasinoInterface* casino = kestova::KSCasinoManager::GetInstance()->GetCasinoInterface())
        casino->ProcessKVHTMLEvents(event);
    event->release();
}

void BingoMachineLoader::HandleMachineResult(engine::Dictionary* event) {
    // Stamps the first game once. A missing value and "0" both read as 0, and later results find a
    // non-zero time and leave it alone. This happens before the items are looked at, so a result
    // without items counts as well.
    if (whitelabel::WLUserData* record = Record())
        if (engine::Dictionary* stats = record->GetBingoStats())
            if (NumberIn(stats, "first_played") == 0)
                stats->setObject(
                    zobrin::ZBRString::createWithLongLong(static_cast<long long>(std::time(nullptr))),
                    "first_played");
    engine::Array* items = ArrayIn(event, "param");
    auto* first =
        items && items->count() > 0 ? dynamic_cast<engine::Dictionary*>(items->objectAtIndex(0)) : nullptr;
    // The first item supplies the room for the others and drives the steps below. If it is missing
    // or not a dictionary, no item of the event is handled.
    if (!first) return;
    // Runs over the whole list, the first item included, before the first item's own subCategory
    // and category are acted on. Entries that are not dictionaries are skipped.
    for (engine::Object* object : *items)
        if (auto* item = dynamic_cast<engine::Dictionary*>(object)) HandleItem(item, first);

    if (Has(first, "subCategory")) {
        const std::string sub = TextIn(first, "subCategory");
        if (sub == "blob_Sync") {
            BlobSync();
        } else if (sub == "chat_button") {
            const kestova::KSCasinoBalanceTexts b =
                kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            Analytics()->TrackBingoGameAction("chat_button", TextIn(first, "action"),
                                              TextIn(first, "machine_identifier"), b.coins, b.xp, b.energy,
                                              kTarget, "");
        } else if (sub == "cart") {
            kestova::KSSalesManager::GetInstance()->ShowPurchaseCart("powerup", false, ActiveScreenName(), 2,
                                                                     false);
        }
    }
    if (!Has(first, "category")) return;
    HandleFirstItemCategory(first, event);
}

// Does the work that may be called for by any item of a result. The first item is passed along
// because the room identifier is read from it and not from the item at hand.
void BingoMachineLoader::HandleItem(engine::Dictionary* item, engine::Dictionary* first) {
    const std::string category = TextIn(item, "category");
    const std::string sub = TextIn(item, "subCategory");
    const std::string action = TextIn(item, "action");
    if (category == "SMART_FOX_CONNECTION_LOST") {
        // While the device itself is offline nothing is posted and the counter stands still, so
        // only failures with a working network use up attempts.
        if (kestova::KSGenericUtils::IsConnectedToNetwork()) {
            PostToGame("KS_CONNECTION_RETRY", "NetworkRetry", kMachineKey);
            ++m_connectionRetryCount;
            // The counter has already been raised, so losses 1 to 3 just ask for a retry, and the
            // fourth also posts the loss and opens the popup. Each further loss does so again
            // until a regained connection or a newly loaded game resets the counter.
            if (m_connectionRetryCount > kConnectionRetriesBeforeLost) {
                kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
                kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
                PostToGame("KS_CONNECTION_LOST", "NetworkLost",
                           machine ? machine->machine_name : std::string());
                LoadPopup("ConnectionLostPopupNoReload");
            }
        }
    } else if (category == "SMART_FOX_CONNECTION_GAIN") {
        m_connectionRetryCount = 0;
    }
    if (sub == "rank") {
        // One report is sent per rank in the list: the values "1" and "3" give bingo_win_1 and
        // bingo_win_3. An entry that is not text counts as 0.
        if (engine::Array* ranks = ArrayIn(item, "value")) {
            const std::string room = RoomAnalyticsName(TextIn(first, "machine_identifier"));
            for (engine::Object* object : *ranks) {
                auto* rank = dynamic_cast<engine::String*>(object);
                const long long value = rank ? std::atoll(rank->getCString()) : 0;
                const kestova::KSCasinoBalanceTexts b =
                    kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
                Analytics()->TrackBingoGameActionWithRoundID("bingo_win_" + std::to_string(value),
                                                             Decimal(NumberIn(item, "param")), room, b.coins,
                                                             b.xp, b.energy, kTarget, "");
            }
        }
    }
    if (Contains(action, "session_quit")) {
        // The observer is registered before the refresh is requested, so the answer cannot arrive
        // unheard.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callfuncO_selector(&BingoMachineLoader::RefreshUserDataAfterSaving),
            kRefreshUserDataSucess, nullptr);
        if (kestova::KSUserDataManager* users = Users()) users->UserDataRefreshServer("");
    }
}

// Acts on the category of the first item, with one branch per category and exact names. An empty
// branch marks a category that needs no work here, and unknown ones fall through without effect.
// The event itself is passed in for the wheel, whose result is spread over more than one item.
void BingoMachineLoader::HandleFirstItemCategory(engine::Dictionary* first, engine::Dictionary* event) {
    const std::string category = TextIn(first, "category");
    const std::string sub = TextIn(first, "subCategory");
    const std::string action = TextIn(first, "action");
    const std::string room = RoomAnalyticsName(TextIn(first, "machine_identifier"));
    const kestova::TrackingTarget target = kTarget;
    kestova::NativeHUDBridge* nativeHud = kestova::NativeHUDBridge::getInstance();

    if (category == "intermediateLoading_started") {
    } else if (category == "bingoCardStatus") {
        // Both outcomes are reported under the same name, "bingo_bad"; the value field comes from
        // the item.
        if (sub == "badBingo" || sub == "buyBack") {
            const kestova::KSCasinoBalanceTexts b =
                kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            Analytics()->TrackBingoGameActionWithRoundID("bingo_bad", TextIn(first, "value"), room, b.coins,
                                                         b.xp, b.energy, target, "");
        } else if (sub == "bingoWin") {
            // The event trigger goes out before the condition trigger, which takes its name from
            // the placement. The creator's reference is therefore given up only after both.
            auto* placement = new kestova::KSPlacementObject("Bingo");
            kestova::KSPlacementManager* placements = kestova::KSPlacementManager::GetInstance();
            placements->NotifyEventTriggerToPlacementManager(placement);
            placements->NotifyConditionTriggerToPlacementManager(placement->eventName);
            placement->release();
        }
    } else if (category == "BUY_BACK_RESPONSE") {
        BuyBackResponse(first);
    } else if (category == "buyIn") {
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // The subCategory is a number here: "4" qualifies and "2" does not. The setting counts as
        // true until it is first written, and clearing it below makes the tutorial appear once per
        // installation's settings.
        if (std::atoll(sub.c_str()) >= 3 && settings->getBool("FourCardTutorial", true)) {
            PostToGame("Show_Four_Card_Tutorial", "Show_Four_Card_Tutorial", kMachineKey);
            settings->setBool(false, "FourCardTutorial");
            settings->synchronize();
        }
    } else if (category == "loading_started" || category == "hide_hud") {
        nativeHud->HideWebGameHUD();
    } else if (category == "game_action") {
        if (Has(first, "action")) HandleGameAction(first);
    } else if (category == "show_hud") {
        HandleHubEvent("REFRESH_HUD");
        nativeHud->ShowWebGameHUD();
        nativeHud->UpdatePendingXPProgress();
    } else if (category == "chat") {
        if (action == "chat_message_sent") {
            const kestova::KSCasinoBalanceTexts b =
                kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            Analytics()->TrackBingoGameActionWithRoundID("chat_button", "send", room, b.coins, b.xp, b.energy,
                                                         target, "");
        }
    } else if (category == "chat_button_clicked") {
        const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        Analytics()->TrackBingoGameActionWithRoundID("chat_button", "click", room, b.coins, b.xp, b.energy,
                                                     target, "");
    } else if (category == "player_action") {
        if (action == "session_quit") {
            const kestova::KSCasinoBalanceTexts b =
                kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            Analytics()->TrackInhousePlayerAction("round_quit", "", room, TextIn(first, "card_count"),
                                                  b.coins, b.xp, b.energy, target, "");
            // The round id is reset after the quit has been reported, so the report is made while
            // the round's id is still in force.
            Analytics()->ResetRoundID();
        }
    } else if (category == "back_button_clicked") {
        HandleBackButton(room);
    } else if (category == "settings_button_clicked") {
        // The settings popup is held back while a tutorial is running.
        if (!TutorialInProgress()) LoadPopup("SettingsPopUp");
    } else if (category == "show_collectible") {
    } else if (category == "quest_data") {
        BuildRoundQuestAction(first);
    } else if (category == "gamePlay") {
        HandlePowerupUsed(first);
    } else if (category == "show_level_up_popup_in_client") {
        kestova::KSLevelManager::GetInstance()->TriggerLevelUpEvent();
    } else if (category == "on_round_complete_collect") {
        kestova::KSGenericHud* hud = GenericHud();
        // HUD updates are switched on again before RefreshHUD, so that the refresh is not asked
        // for while they are still disabled. The round-over trigger fires in between, even without
        // such a HUD.
        if (hud) hud->setDisableUpdate(false);
        kestova::KSPlatformEventManager::GetInstance()->TriggerBingoRoundOver(false);
        if (hud) hud->RefreshHUD(true);
    } else if (category == "CARD_SELECT_RESPONSE") {
        CardSelectResponse(first);
    } else if (category == "roundComplete") {
        RoundResults(first);
    } else if (category == "levelData_request") {
        SetBingoDataToMachine();
    } else if (category == "SpinWheel") {
        // The wheel's outcome is every item of the event, not only the first.
        SpinWheelRewards(event);
    }
}

void BingoMachineLoader::HandleGameAction(engine::Dictionary* first) {
    const std::string action = TextIn(first, "action");
    const std::string room = RoomAnalyticsName(TextIn(first, "machine_identifier"));
    const kestova::TrackingTarget target = kTarget;
    if (action == "game_play_start") {
        // Popups still waiting in the queue are dropped so that they do not come up over the round
        // that is starting.
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        // Time since LoadMachine stored the room's start time, in the units of the server clock.
        const int64_t loadTime = ServerTime() - m_roundStartTime;
        kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        Analytics()->TrackInhousePlayerAction("game_play", "load_time", room, Decimal(loadTime), b.coins,
                                              b.xp, b.energy, target, "");
        b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        Analytics()->TrackInhousePlayerAction("round_start", "", room, TextIn(first, "card_count"), b.coins,
                                              b.xp, b.energy, target, "");
        // Clears the last round's quests at the start of play. The quest_data event builds the new
        // action before play ends, and without it game_play_end finds null.
        SetRoundQuestAction(nullptr);
    } else if (action == "game_play_end") {
        if (kestova::KSGenericHud* hud = GenericHud()) hud->setDisableUpdate(false);
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        // A round that sent no quest data has nothing to count, so just the moment check runs and
        // the quest manager is left out.
        if (!m_roundQuestAction) {
            casino->TriggerMachineEvent("CheckAndTriggerLOEMoment", 0, 0);
            return;
        }
        // A reload drops the quests, and the room may have stayed open across it.
        if (LVBGameDelegate* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>())
            product->LoadQuestsWhenNoneLoaded();
        kestova::KSQuestManager* quests = kestova::KSQuestManager::GetInstance();
        kestova::KSBingoAction* action = m_roundQuestAction;
        // The check comes first because getQuestActionStatus is read straight after it, and the
        // moment event fires only when that status is false. TriggerAction follows in both cases.
        // The action stays with the loader afterwards and is freed at the next start, load or
        // destruction.
        quests->CheckAction(action);
        if (!quests->getQuestActionStatus()) casino->TriggerMachineEvent("CheckAndTriggerLOEMoment", 0, 0);
        quests->TriggerAction(action);
        HandleHubEvent("BINGO_GAMEPLAY_END");
    }
}

void BingoMachineLoader::HandleBackButton(const std::string& room) {
    whitelabel::WLGameDelegate* delegate = Delegate();
    // A true result means that the delegate has dealt with the button itself. Otherwise, or
    // without a delegate, the lobby is loaded here and the end of the game is reported.
    if (!delegate || !delegate->OnBackButtonClickFromMachine()) {
        if (kestova::KSGame* game = kestova::KSGame::GetInstance()) game->LoadScreen("main_lobby", true);
        if (TutorialInProgress()) {
            const kestova::KSCasinoBalanceTexts b =
                kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            Analytics()->TrackGUI("tutorial_gameplay", "continue", "home_button", b.coins, b.xp, b.energy, 1,
                                  "", "");
        }
        const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        Analytics()->TrackGameStop("", room, b.coins, b.xp, b.energy, "", "");
    }
    // Done on both paths, so a Facebook sync that arrives later does not reload the room the
    // player is leaving.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kFBSyncWithoutReload);
}

void BingoMachineLoader::BuildRoundQuestAction(engine::Dictionary* first) {
    // Each block may be missing from the event. The nested lookups then pass null along, and the
    // action is still built, with zeros for the numbers and null for the lists.
    engine::Dictionary* quest = DictionaryIn(DictionaryIn(first, "value"), "QUEST_DATA");
    engine::Dictionary* buyIn = DictionaryIn(quest, "CARD_BUYIN");
    engine::Dictionary* ranksBlock = DictionaryIn(quest, "RANKS");
    engine::Dictionary* daubs = DictionaryIn(quest, "DAUB_DETAILS");
    engine::Dictionary* used = DictionaryIn(quest, "USED_POWERUPS");
    engine::Dictionary* won = DictionaryIn(quest, "TOTAL_WIN");
    engine::Array* ranks = ArrayIn(ranksBlock, "ranks");
    engine::Array* powerupsUsed = ArrayIn(used, "powerups_used");
    int64_t totalDaubs = 0;
    // Adds up the daub_count of every entry: 5, 7 and 0 give 12. An entry that is not a dictionary
    // adds nothing.
    if (daubs)
        for (const auto& entry : *daubs)
            totalDaubs += NumberIn(dynamic_cast<engine::Dictionary*>(entry.object), "daub_count");
    // Card cost, XP and power-ups won arrive as 32-bit numbers.
    auto* action = new kestova::KSBingoAction(
        TextIn(first, "machine_identifier"), static_cast<int32_t>(NumberIn(buyIn, "card_cost")),
        static_cast<kestova::KSBingoCardCount>(NumberIn(buyIn, "no_of_cards")),
        ranks ? static_cast<int32_t>(ranks->count()) : 0, ranks, static_cast<int32_t>(totalDaubs),
        powerupsUsed, nullptr, NumberIn(won, "primaryCurrency"), NumberIn(won, "secondaryCurrency"),
        static_cast<int32_t>(NumberIn(won, "xp")), static_cast<int32_t>(NumberIn(won, "powerup")));
    // The lists are handed over with the action because they belong to the event, which is
    // released long before play ends and the action is used.
    SetRoundQuestAction(action, ranks, powerupsUsed);
}

void BingoMachineLoader::HandlePowerupUsed(engine::Dictionary* first) {
    // Other currencies also arrive under gamePlay and are ignored here. For this one the
    // subCategory is the power-up's id.
    if (TextIn(first, "currency") != "powerups") return;
    const std::string powerup = TextIn(first, "subCategory");
    if (whitelabel::WLUserData* record = Record()) {
        engine::Dictionary* sink = engine::Dictionary::create();
        // The dictionary maps the power-up's id to the quantity used, which is one per event.
        sink->setObject(zobrin::ZBRString::createWithInt(1), powerup);
        record->UpdatePowerup(sink);
    }
    if (kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD())
        hud->SetPowerupsCountInHUD(hud->GetPowerupsCountInHUD() - 1);
    // The map comes with a reference to each record, which the loop at the end gives back. An
    // early return between the two would leak them all.
    std::map<std::string, kestova::KSPowerUpsVO*> powerups =
        kestova::KSGameDataManager::GetVOMap<kestova::KSPowerUpsVO>("powerups", "id");
    auto found = powerups.find(powerup);
    // A power-up that the sheet does not list is still used up above; only its report is left out,
    // since the name for it comes from the sheet.
    if (found != powerups.end()) {
        const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        Analytics()->TrackBingoGameActionWithRoundID("powerup_activated", found->second->analyticsID,
                                                     RoomAnalyticsName(TextIn(first, "machine_identifier")),
                                                     b.coins, b.xp, b.energy, kTarget, "");
    }
    for (auto& entry : powerups) entry.second->release();
}

void BingoMachineLoader::HandleOutOfCurrency(engine::Dictionary* event) {
    // A missing param block leaves the currency and type empty. No offer then opens unless a sale
    // is active, and the report is still sent.
    engine::Dictionary* param = DictionaryIn(event, "param");
    const std::string currency = TextIn(param, "currency");
    const std::string type = TextIn(param, "type");
    engine::log("eventInfo :%s", zobrin::ZBRJSONParser::GetEscapedJsonString(event).c_str());
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // Only a card selection is also reported as a coin sink. This happens before an offer opens,
    // so the active screen name is still the one the player acted on.
    if (type == "card_select")
        casino->TriggerMachineEventCoinSink("card_select", NumberIn(param, "value"), ActiveScreenName(), "");

    const std::string room = RoomAnalyticsName(m_machineId);
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    kestova::KSSalesVO* sale = sales->GetActiveSale();
    const bool energy = currency == "energy";
    // The order of the branches sets the priority. An energy buy-back gets the active sale or else
    // the energy cart; other energy shortages go to the casino manager even during a sale. For the
    // remaining currencies an active sale comes first, and the carts serve coins and power-ups
    // when there is none.
    if (energy && Contains(type, "buy_back")) {
        if (sale)
            sales->ShowSaleWithTag(sale->getTag(), room, 0, false, "");
        else
            sales->ShowPurchaseCart("energy", false, room, 0, false);
    } else if (energy) {
        casino->NotifyOutOfCoinsToCasino(NumberIn(param, "value"), 1, true);
    } else if (sale) {
        sales->ShowSaleWithTag(sale->getTag(), room, 0, false, "");
    } else if (currency == "coins") {
        sales->ShowPurchaseCart("coin", false, room, 0, false);
    } else if (currency == "powerups") {
        sales->ShowPurchaseCart("powerup", false, room, 0, false);
    }

    // Stays "ooc" for everything but energy. For energy the sales manager's flags decide first; if
    // neither is set, the balance does: 0 gives "ooe" and 5 gives "loe".
    std::string moment = "ooc";
    if (energy) {
        if (sales->getIsOOCMoment())
            moment = "ooe";
        else if (sales->getIsLOCMoment())
            moment = "loe";
        else
            moment = casino->GetSecondaryCurrency() < 1 ? "ooe" : "loe";
    }
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    // One report goes out per event, whichever offer was opened above and also when none was.
    Analytics()->TrackInhousePlayerAction(moment, "", room, currency, b.coins, b.xp, b.energy, kTarget, "");
}

}  // namespace lvb
