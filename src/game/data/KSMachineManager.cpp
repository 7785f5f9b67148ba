/*
 * Answers questions about machines from one lazily filled cache of records, and runs the steps
 * around opening a machine. GetMachineData is the centre: the unlock rules and the most-played
 * list go through it, so they read and mark the same cached record. Opening through the
 * placeholder screen starts the entry refresh first and the tap handling later. That refresh runs
 * as a chain of callbacks: offset save, then a notice or a timeout, then the server call, then a
 * comparison of coin balances. The flag m_waitingForOffsetSave decides whether a notice or timeout
 * still counts.
 */
#include "game/data/KSMachineManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "casino/KSDummyScreen.h"
#include "casino/KSMachineLoaderDelegate.h"
#include "casino/bets/WLUtility.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/KSDynamoDBParser.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineVO.h"
#include "game/data/PokerMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/KSVIPManager.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSIconContainerVO.h"
#include "lobby/KSMachineOpenPopup.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/http/KSHTTPResponse.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace kestova {

namespace {

constexpr const char* kTag = "[KSMachineManager]";

// The cache is keyed by text, so a category is stored under its decimal number: slots under "0",
// bingo under "2". Each read and write of machineCache by category has to use this same form.
std::string CategoryKey(KSMachineCategory category) {
    return std::to_string(static_cast<int>(category));
}

// A null dictionary gives null, and so does a value that is not a dictionary. Calls can therefore
// be nested to walk two levels without a check in between, as the most-played list does.
engine::Dictionary* DictionaryIn(engine::Dictionary* dictionary, const std::string& key) {
    return dictionary ? dynamic_cast<engine::Dictionary*>(dictionary->objectForKey(key)) : nullptr;
}

engine::Dictionary* MachineConfiguration() {
    return KSGameDataManager::GetInstance()->getMachineData();
}

std::string ErrorOwner() {
    return KSInhouseErrorTracker::GetFrameworkOwner();
}

// The JSON text of a failure reply: the transport hands over the response
// record, whose body is the server's JSON; anything else is written out.
std::string ReplyText(engine::Object* reply) {
    if (auto* response = dynamic_cast<zobrin::KSHTTPResponse*>(reply)) return response->getResponseText();
    return zobrin::ZBRJSONParser::GetJsonString(reply);
}

// A record is timed-unlocked for the remaining seconds.
void MarkTimeUnlocked(KSMachineVO* record, int64_t remaining) {
    // The remaining time is a snapshot taken when a rule was evaluated. It does not count down by
    // itself; the next evaluation that finds the window open writes a new value.
    record->isTimeUnlocked = true;
    record->timeUnlockRemaining = remaining;
}

}  // namespace

bool comparePivotAscending(const MachineDataHolder& a, const MachineDataHolder& b) {
    return a.pivot < b.pivot;
}

bool comparePivotDecending(const MachineDataHolder& a, const MachineDataHolder& b) {
    return a.pivot >= b.pivot;
}

namespace {

KSMachineManager* g_manager = nullptr;

// Registers the reset while static objects are being initialised. The null test keeps a reset from
// creating the manager when nothing has used it yet.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "KSMachineManager", [] {
    if (g_manager) g_manager->ResetForTesting();
});

}  // namespace

KSMachineManager* KSMachineManager::GetInstance() {
    if (!g_manager) g_manager = new KSMachineManager();  // lives for the process
    return g_manager;
}

// The two retains take the references that the destructor gives back; without them the new
// dictionaries would go when the autorelease pool drains.
KSMachineManager::KSMachineManager()
    : machineCache(engine::Dictionary::create()), showPlayBtnForMachine(engine::Dictionary::create()) {
    machineCache->retain();
    showPlayBtnForMachine->retain();
}

// Both stores of records are emptied together. TakeMadeRecord hands out each record only once, so
// clearing the cache alone would leave ids that neither store can supply.
void KSMachineManager::ResetForTesting() {
    machineCache->removeAllObjects();
    // MadeRecords holds raw pointers and has no destructor, so its references are released by hand
    // before the map is cleared.
    for (auto& entry : madeRecords) {
        engine::safeRelease(entry.second.rows);
        engine::safeRelease(entry.second.records);
    }
    madeRecords.clear();
    // The current record is a borrowed pointer into the cache just emptied, so it must not outlive
    // it.
    currentMachineVO = nullptr;
}

KSMachineManager::~KSMachineManager() {
    for (auto& entry : madeRecords) {
        engine::safeRelease(entry.second.rows);
        engine::safeRelease(entry.second.records);
    }
    engine::safeRelease(machineCache);
    engine::safeRelease(showPlayBtnForMachine);
    engine::safeRelease(giftedMachines);
    engine::safeRelease(LTEMMachines);
}

int64_t KSMachineManager::CurrentServerTime() const {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->GetCurrentServerTime() : 0;
}

// ---- Lookup -----------------------------------------------------------------------

engine::Dictionary* KSMachineManager::CacheFor(KSMachineCategory category) const {
    // Null means that no dictionary has been made for the category yet. That differs from an empty
    // dictionary, which GetAllMachineData leaves for a category it visited without finding
    // records.
    return DictionaryIn(machineCache, CategoryKey(category));
}

// Repeated calls for an id return the same object, which is why timed-unlock marks set by one
// caller are seen by the next. The category's dictionary is created only once a record has been
// found, so asking for an unknown id leaves no empty dictionary behind.
KSMachineVO* KSMachineManager::GetMachineData(const std::string& id, KSMachineCategory category) {
    engine::Dictionary* cached = CacheFor(category);
    if (cached) {
        if (auto* record = dynamic_cast<KSMachineVO*>(cached->objectForKey(id))) return record;
    }
    KSMachineVO* record = TakeMadeRecord(id, category);
    if (!record) return nullptr;
    if (!cached) {
        cached = engine::Dictionary::create();
        machineCache->setObject(cached, CategoryKey(category));
    }
    cached->setObject(record, id);
    return record;
}

// Three cases: without a section the id is searched for in freshly created records; with the
// section seen last time the stored set is used; with a different or resized section the whole set
// is made again first.
KSMachineVO* KSMachineManager::TakeMadeRecord(const std::string& id, KSMachineCategory category) {
    engine::Array* rows = KSMachineVO::GetSectionRows(MachineConfiguration(), category);
    if (!rows) return GetMachineDataFromGameData(id, category);
    // The first request for a category inserts an entry with null pointers, and the missing
    // records then force a build.
    MadeRecords& made = madeRecords[static_cast<int>(category)];
    // Another section, or the same one grown or cut since: its records are made again.
    if (made.rows != rows || made.rowCount != rows->count() || !made.records) {
        // Keeping a reference to the section makes the pointer comparison above reliable: while it
        // is held, a new array cannot appear at the same address. The stored length catches a
        // section changed in place, for example from 40 rows to 41.
        engine::assignRetained(made.rows, rows);
        made.rowCount = rows->count();
        engine::Dictionary* records = engine::Dictionary::create();
        // When no records can be created, the empty dictionary is stored all the same. Later
        // look-ups then miss quickly instead of trying again, until the section changes.
        if (engine::Array* created = KSMachineVO::CreateRecords(MachineConfiguration(), category)) {
            for (engine::Object* object : *created) {
                auto* record = dynamic_cast<KSMachineVO*>(object);
                // The first record of an id is the one a look-up finds.
                if (record && !records->objectForKey(record->machine_identifier))
                    records->setObject(record, record->machine_identifier);
            }
        }
        engine::assignRetained(made.records, records);
    }
    auto* record = dynamic_cast<KSMachineVO*>(made.records->objectForKey(id));
    // An id that has already been handed out ends here too, so GetMachineData must search the
    // cache before it asks for a made record.
    if (!record) return nullptr;
    // Handed out once: the autorelease pool keeps it until the cache holds it.
    record->retain();
    record->autorelease();
    made.records->removeObjectForKey(id);
    return record;
}

KSMachineVO* KSMachineManager::GetMachineDataForIcon(KSIconContainerVO* iconContainer) {
    // The fallback of the most-played list passes the result of a dynamic_cast straight in, so
    // null is an expected argument.
    if (!iconContainer) return nullptr;
    return GetMachineData(iconContainer->id, static_cast<KSMachineCategory>(iconContainer->category));
}

// Creates the records of the whole section to find one id, and does not cache the result. Calling
// it in a loop over ids repeats that work each time; GetMachineData is the cheaper way.
KSMachineVO* KSMachineManager::GetMachineDataFromGameData(const std::string& id, KSMachineCategory category) {
    engine::Array* records = KSMachineVO::CreateRecords(MachineConfiguration(), category);
    if (!records) return nullptr;
    for (engine::Object* object : *records) {
        auto* record = dynamic_cast<KSMachineVO*>(object);
        if (record && record->machine_identifier == id) return record;
    }
    return nullptr;
}

// Creates records for the visited categories on every call, even when the cache is full, but adds
// only ids that are missing from a dictionary that already existed. Ids gone from the
// configuration stay cached. The result is the live cache and not a copy, so a caller that changes
// it changes what every look-up sees.
engine::Dictionary* KSMachineManager::GetAllMachineData() {
    engine::Dictionary* configuration = MachineConfiguration();
    std::vector<KSMachineCategory> categories;
    // Slots and bingo are visited only when their section exists. Poker, blackjack and keno are
    // visited regardless, so after this call each of them has a dictionary, possibly an empty one.
    if (configuration && configuration->objectForKey("MachineConfig"))
        categories.push_back(KSMachineCategorySlots);
    if (configuration && configuration->objectForKey("BingoMachineConfig"))
        categories.push_back(KSMachineCategoryBingo);
    categories.push_back(KSMachineCategoryPoker);
    categories.push_back(KSMachineCategoryBlackjack);
    categories.push_back(KSMachineCategoryKeno);
    // Roulette and scratchers have sections but no records here.

    for (KSMachineCategory category : categories) {
        engine::Array* records = KSMachineVO::CreateRecords(configuration, category);
        engine::Dictionary* cached = CacheFor(category);
        // Remembered before the dictionary is created, because it decides below whether there can
        // be earlier records to protect.
        const bool existed = cached != nullptr;
        if (!existed) {
            cached = engine::Dictionary::create();
            machineCache->setObject(cached, CategoryKey(category));
        }
        if (!records) continue;
        for (engine::Object* object : *records) {
            auto* record = dynamic_cast<KSMachineVO*>(object);
            if (!record) continue;
            // Cached records win: callers hold them and their timed-unlock state.
            if (existed && cached->objectForKey(record->machine_identifier)) continue;
            cached->setObject(record, record->machine_identifier);
        }
    }
    return machineCache;
}

engine::Dictionary* KSMachineManager::GetMachineDataForCategory(KSMachineCategory category) {
    GetAllMachineData();
    return CacheFor(category);
}

// ---- Unlock rules ----------------------------------------------------------------

bool KSMachineManager::IsMachineUnlocked(const std::string& id, KSMachineCategory category) {
    // The record comes from the cache, so the timed rules at the end can leave their marks on it.
    // A machine opened by an earlier rule returns before them, and its timed fields then keep
    // whatever they held.
    KSMachineVO* record = GetMachineData(id, category);
    if (!record) return false;
    const int level =
        casinoMachineDelegate ? static_cast<int>(casinoMachineDelegate->GetCurrentLevelFromGame()) : 0;
    if (level >= record->machine_levelRequired) return true;
    if (record->machine_featured) return true;
    if (record->getIsPreviewEnabled()) return true;
    // Tier 0 marks a machine outside the VIP programme. Without the first test, a player of tier 0
    // would pass 0 >= 0 and every such machine would be unlocked.
    if (record->machine_VIPTier > 0 &&
        KSVIPManager::GetInstance()->GetVIPUserData().currentTier >= record->machine_VIPTier)
        return true;
    if (GetIsForceUnlockedAllMachines(id, category)) return true;
    if (GetIsForceUnlockedMachine(id, category)) return true;
    return GetIsLimitedTimeUnlock(id, category);
}

bool KSMachineManager::GetIsForceUnlockedAllMachines(const std::string& id, KSMachineCategory category) {
    engine::Dictionary* gift = DictionaryIn(giftedMachines, kAllMachinesKey);
    if (!gift) return false;
    KSMachineVO* record = GetMachineData(id, category);
    if (!record) return false;
    // The gift stores its end in server seconds: an unlock_time of 1000 read at server time 940
    // leaves 60 seconds. At exactly 1000 the result is 0 and the gift is over.
    const int64_t remaining = zobrin::IntegerOf(gift->objectForKey("unlock_time")) - CurrentServerTime();
    if (remaining <= 0) return false;
    MarkTimeUnlocked(record, remaining);
    return true;
}

bool KSMachineManager::GetIsForceUnlockedMachine(const std::string& id, KSMachineCategory category) {
    engine::Dictionary* gift = DictionaryIn(giftedMachines, id);
    if (!gift) return false;
    KSMachineVO* record = GetMachineData(id, category);
    if (!record) return false;
    const int64_t remaining = zobrin::IntegerOf(gift->objectForKey("unlock_time")) - CurrentServerTime();
    if (remaining > 0) {
        MarkTimeUnlocked(record, remaining);
        return true;
    }
    // Gifted free spins keep the machine playable after the window.
    return zobrin::IntegerOf(gift->objectForKey("free_spin")) > 0;
}

// Chooses one end time, either the window for all slots or the machine's own, and tests it against
// the server clock. Unlike the two gift rules, it also takes the marks off a record once the
// chosen window has ended.
bool KSMachineManager::GetIsLimitedTimeUnlock(const std::string& id, KSMachineCategory category) {
    if (!LTEMMachines) return false;
    engine::log("%s Ltem Machines: %s", kTag, zobrin::ZBRJSONParser::GetJsonString(LTEMMachines).c_str());
    KSMachineVO* record = GetMachineData(id, category);
    if (!record) return false;

    engine::Object* end = nullptr;
    // For slots the shared window takes precedence whenever its key is present, even if it has
    // already ended; the machine's own window is then not consulted. Other categories ignore the
    // shared key.
    if (LTEMMachines->objectForKey(kAllSlotsWindowKey) && category == KSMachineCategorySlots) {
        // The all-slots window leaves VIP machines out.
        if (record->machine_VIPTier >= 1) return false;
        end = LTEMMachines->objectForKey(kAllSlotsWindowKey);
    } else {
        // Windows are keyed by the numeric machine type and not by the id: type 42 is looked up as
        // "42".
        end = LTEMMachines->objectForKey(std::to_string(record->machine_type));
        if (!end) return false;
    }
    const int64_t remaining = zobrin::IntegerOf(end) - CurrentServerTime();
    if (remaining > 0) {
        MarkTimeUnlocked(record, remaining);
        return true;
    }
    // IsMachineUnlocked gets here only after both gift rules have answered no, so on that path
    // this does not wipe the mark of a gift that is still running.
    if (record->isTimeUnlocked) {
        record->isTimeUnlocked = false;
        record->timeUnlockRemaining = 0;
    }
    return false;
}

// Clears only the marks on the record. The entry in giftedMachines stays, so while its window is
// open the next evaluation of the gift rule marks the record again.
void KSMachineManager::ResetGiftedMachine(const std::string& id, KSMachineCategory category) {
    KSMachineVO* record = GetMachineData(id, category);
    if (!record) return;
    record->isTimeUnlocked = false;
    record->timeUnlockRemaining = 0;
}

// Only the delegate is told: the cached record is not changed here, and without a delegate nothing
// happens.
void KSMachineManager::SetMachineUnlocked(int machineType, KSMachineCategory category) {
    if (casinoMachineDelegate) casinoMachineDelegate->SetMachineUnlockForMachine(machineType, category);
}

bool KSMachineManager::IsPurchasedRoomAvailable(const std::string& id, KSMachineCategory category) {
    KSMachineVO* record = GetMachineData(id, category);
    if (!record || !casinoMachineDelegate) return false;
    // The delegate identifies machines by numeric type, so the id has to be turned into a record
    // first.
    return casinoMachineDelegate->IsPurchasedRoomAvailable(record->machine_type, category);
}

std::string KSMachineManager::GetStoreUrl() {
    return casinoMachineDelegate ? casinoMachineDelegate->GetStoreUrl() : std::string();
}

std::string KSMachineManager::GetMachineFolder(const std::string& id, KSMachineCategory category) {
    KSMachineVO* record = GetMachineData(id, category);
    if (!record || !record->machine_machineAssets) return std::string();
    auto* first = dynamic_cast<engine::String*>(record->machine_machineAssets->objectAtIndex(0));
    if (!first) return std::string();
    return zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(first->getString());
}

// Example: with required levels 20, 12, 5 and 12 and level 5, the entries kept are 20, 12 and 12.
// Sorting puts the two 12s in front, and only those are returned. The list is empty when no
// machine lies above the level.
std::vector<KSMachineVO*> KSMachineManager::GetNextSetMachineUnlockAtLevel(int level) {
    std::list<MachineDataHolder> kept;
    engine::Array* records = KSMachineVO::CreateRecords(MachineConfiguration(), KSMachineCategorySlots);
    if (records) {
        for (engine::Object* object : *records) {
            auto* record = dynamic_cast<KSMachineVO*>(object);
            if (!record || record->machine_levelRequired <= level || record->machine_VIPTier != 0) continue;
            MachineDataHolder entry;
            entry.machineId = record->machine_identifier;
            entry.category = KSMachineCategorySlots;
            entry.preRollVideoID = record->machine_preRollVideoID;
            entry.pivot = record->machine_levelRequired;
            kept.push_back(entry);
        }
    }
    std::vector<KSMachineVO*> result;
    if (kept.empty()) return result;
    kept.sort(comparePivotAscending);  // stable: equal levels keep configuration order
    const int32_t lowest = kept.front().pivot;
    for (const MachineDataHolder& entry : kept) {
        if (entry.pivot != lowest) break;
        // The records created above serve only for filtering. Reading each one again by id gives
        // callers the cached object, with its timed-unlock state.
        if (KSMachineVO* record = GetMachineData(entry.machineId, KSMachineCategorySlots))
            result.push_back(record);
    }
    return result;
}

// A jump from 5 to 8 yields the machines that require 6, 7 or 8, but not 5, which was open before.
// When newLevel is not above oldLevel the result is empty. The returned records are not in the
// cache, so a caller that keeps one beyond the autorelease pool must retain it.
std::vector<KSMachineVO*> KSMachineManager::GetUnlockingMachineSetForLevelJump(int oldLevel, int newLevel) {
    std::vector<KSMachineVO*> result;
    engine::Array* records = KSMachineVO::CreateRecords(MachineConfiguration(), KSMachineCategorySlots);
    if (!records) return result;
    for (engine::Object* object : *records) {
        auto* record = dynamic_cast<KSMachineVO*>(object);
        if (!record || record->machine_VIPTier != 0) continue;
        const int required = record->machine_levelRequired;
        if (oldLevel < required && required <= newLevel) result.push_back(record);
    }
    return result;
}

// ---- Opening machines ----------------------------------------------------------

void KSMachineManager::LaunchMachine(zobrin::ZBRGameScreen* screen) {
    if (KSTutorialManager* tutorials = KSGame::GetTutorialManager())
        tutorials->CreateTutorialWidgetForScreen("Machine");
    zobrin::ZBRLoadingScreen::GetInstance()->LoadScreen(
        screen, false, whitelabel::WLUtility::GetInstance()->getTextureArrayForRetain());
}

// Records which machine is being opened in the hub and in this manager, starts the load timing,
// and then either shows the machine at once or puts the open popup in between.
void KSMachineManager::OnMachineIconTapped(const std::string& id, KSMachineCategory category,
                                           bool showOpenPopup, bool fromPortrait, const std::string& source) {
    (void)fromPortrait;
    (void)source;
    // Besides reporting the favourite, this call fills the cache through GetAllMachineData, so the
    // look-up below normally finds its record there.
    for (KSMachineVO* favourite : GetMostPlayedMachineList(1))
        KSPlatformSDKManager::GetInstance()->SetUserAttributeMostPlayedGame(favourite->machine_displayName);

    // An unknown id gives null and the opening still goes on: the hub receives the id and
    // category, its subtype stays unchanged, and the current record becomes null.
    KSMachineVO* record = GetMachineData(id, category);
    if (KSGame* hub = KSGame::GetInstance()) {
        hub->setCurrentScreen(id);
        hub->setCurrentMachineType(category);
        if (auto* poker = dynamic_cast<PokerMachineVO*>(record))
            hub->setCurrentMachineSubType(poker->machine_category);
    }
    // Only a pointer is stored. It stays valid because the record belongs to the cache, which is
    // not emptied during play.
    setCurrentMachineVO(record);
    setMachineLoadStartTime(CurrentServerTime());
    setMachineLoadStarted(true);
    reloadGamePopupCounter = 0;

    if (!showOpenPopup) {
        // This call is given no id, so the state set above has to be in place before it runs.
        whitelabel::MachineLoader::getInstance()->ShowMachineView();
        return;
    }
    const bool portrait = record && record->machine_isPortraitGame;
    zobrin::KSPopupManager::GetInstance()->AddPopup(new KSMachineOpenPopup(id, category, portrait), true);
}

// The refresh only gets started here and returns at once, so the placeholder screen is pushed
// without waiting for the server.
void KSMachineManager::LoadMachineViaDummyScreen(const std::string& id, KSMachineCategory category,
                                                 bool showOpenPopup, bool fromPortrait,
                                                 const std::string& source) {
    HandleMachineEntryRefresh();
    // The arguments are captured by value because the screen runs this later, when the caller's
    // strings may be gone. The manager comes back as the target and is checked by type before use.
    auto open = [id, category, showOpenPopup, fromPortrait, source](engine::Object* target) {
        if (auto* catalogue = dynamic_cast<KSMachineManager*>(target))
            catalogue->OnMachineIconTapped(id, category, showOpenPopup, fromPortrait, source);
    };
    auto* screen = new KSDummyScreen(this, open, category, id, showOpenPopup, fromPortrait, source);
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    if (!stack) {
        engine::log("%s no screen stack: machine %s not opened", kTag, id.c_str());
        // With no stack to take the screen, its creation reference is given up here. The entry
        // refresh started above carries on regardless.
        screen->release();
        return;
    }
    stack->AddScreen(screen);
}

// ---- Most-played list ------------------------------------------------------------

namespace {

// Names the path to one category's counters within the user's parameters: for slots, "slotsStats"
// and then "slotmachine_spins", a dictionary from machine id to its count.
struct StatsSection {
    KSMachineCategory category;
    const char* section;
    const char* counters;
};

// The order matters: ties end in the reverse of it.
constexpr StatsSection kStatsSections[] = {
    {KSMachineCategorySlots, "slotsStats", "slotmachine_spins"},
    {KSMachineCategoryBingo, "bingo", "machineList"},
    {KSMachineCategoryPoker, "pokerStats", "pokerroom_deals"},
    {KSMachineCategoryBlackjack, "blackjackStats", "blackjackroom_deals"},
    {KSMachineCategoryKeno, "kenoStats", "kenoroom_draws"},
    {KSMachineCategoryRoulette, "rouletteStats", "machine_rounds"},
};

}  // namespace

// Collects the play counts of all listed categories into one list, drops machines that are
// unknown, locked or never played, and ranks what is left. The fallback sheet is used only if that
// yields nothing.
std::vector<KSMachineVO*> KSMachineManager::GetMostPlayedMachineList(int count) {
    // The loop below reads the cache directly through CacheFor, which builds nothing, so the cache
    // must be filled first.
    GetAllMachineData();
    KSUserData* user = KSGame::GetUserData();
    engine::Dictionary* parameters = user ? user->getParameters() : nullptr;

    std::list<MachineDataHolder> entries;
    for (const StatsSection& stats : kStatsSections) {
        engine::Dictionary* counters = DictionaryIn(DictionaryIn(parameters, stats.section), stats.counters);
        if (!counters) continue;
        engine::Dictionary* records = CacheFor(stats.category);
        for (const auto& entry : *counters) {
            auto* record = records ? dynamic_cast<KSMachineVO*>(records->objectForKey(entry.key)) : nullptr;
            if (!record) continue;
            // A machine that was played earlier but is locked now is left out. The check may also
            // renew the record's timed-unlock marks.
            if (!IsMachineUnlocked(record->machine_identifier, stats.category)) continue;
            engine::Object* countObject = entry.object;
            // Bingo keeps a dictionary for each room, with the number under "playCount"; the other
            // categories store the number itself.
            if (stats.category == KSMachineCategoryBingo) {
                auto* room = dynamic_cast<engine::Dictionary*>(entry.object);
                countObject = room ? room->objectForKey("playCount") : nullptr;
            }
            const int64_t plays = zobrin::IntegerOf(countObject);
            if (plays <= 0) continue;
            MachineDataHolder holder;
            holder.machineId = entry.key;
            holder.category = stats.category;
            holder.preRollVideoID = record->machine_preRollVideoID;
            holder.pivot = static_cast<int32_t>(plays);
            entries.push_back(holder);
        }
    }

    std::vector<KSMachineVO*> result;
    if (!entries.empty()) {
        // Highest count first, and among equal counts the later entry first:
        // reversing, then a stable sort on a strict "greater" gives exactly that.
        entries.reverse();
        // Example: slots A with 10 and B with 25, then bingo C with 10, are collected as A, B, C.
        // Reversed they are C, B, A, and the sort gives B, C, A. A comparison using >= would break
        // the strict ordering that sort requires.
        entries.sort(
            [](const MachineDataHolder& a, const MachineDataHolder& b) { return a.pivot > b.pivot; });
        int taken = 0;
        for (const MachineDataHolder& entry : entries) {
            // A count of zero or less stops here at once, leaves the result empty and so leads to
            // the fallback sheet.
            if (taken >= count) break;
            ++taken;
            if (KSMachineVO* record = GetMachineData(entry.machineId, entry.category))
                result.push_back(record);
        }
    }
    if (!result.empty()) return result;

    engine::Dictionary* fallback =
        KSGameDataManager::GetVODictionary<KSIconContainerVO>(kMostPlayedSheet, "id");
    if (!fallback) return result;
    // The sheet's machines are taken without an unlock check or ranking, in the order the
    // dictionary yields them. Rows whose machine is not configured are skipped.
    for (const auto& row : *fallback) {
        if (KSMachineVO* record = GetMachineDataForIcon(dynamic_cast<KSIconContainerVO*>(row.object)))
            result.push_back(record);
    }
    return result;
}

// ---- Machine-entry refresh -------------------------------------------------------

void KSMachineManager::HandleMachineEntryRefresh() {
    saveOffsetRetryCount = 0;
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) {
        engine::log("%s no user-data manager: entry refresh skipped", kTag);
        return;
    }
    // A refresh started while an earlier one still waits replaces that wait.
    StopWaitingForOffsetSave();
    // The observer has to be in place before the save starts, because a notice posted during that
    // call would otherwise be missed.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&KSMachineManager::SaveOffsetDataCallCompleted),
        KSGameEvents::SaveOffsetDataCallCompleted, nullptr);
    // Raised before the save for the same reason: the handler ignores notices while this is false.
    m_waitingForOffsetSave = true;
    users->SaveOffsetUserData();
    // Read after the save request, this tells whether a save was really sent and a notice can be
    // expected.
    if (!users->getOffsetSaveCalled()) {
        // Nothing was due: no notice will come.
        StopWaitingForOffsetSave();
        MachineEntryRefreshServerCall();
        return;
    }
    // If the notice already came during the save call, this timer still starts, but on expiry it
    // finds the waiting flag down and does nothing.
    m_saveOffsetWait = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kSaveOffsetWaitSeconds, this, engine::callfunc_selector(&KSMachineManager::SaveOffsetWaitExpired),
        false));
}

void KSMachineManager::StopWaitingForOffsetSave() {
    // The timer is dropped before the flag is tested, so a timer left over from a wait that has
    // already ended is cancelled too. The method can be called at any time, also when nothing is
    // waiting.
    m_saveOffsetWait.invalidate();
    m_saveOffsetWait.reset();
    if (!m_waitingForOffsetSave) return;
    m_waitingForOffsetSave = false;
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, KSGameEvents::SaveOffsetDataCallCompleted);
}

void KSMachineManager::SaveOffsetWaitExpired() {
    // Notice and timeout compete to end the wait. Whichever comes first lowers the flag, and the
    // other then returns here or at the same test in SaveOffsetDataCallCompleted, so one wait
    // leads to one refresh call.
    if (!m_waitingForOffsetSave) return;
    engine::log("%s no offset-save notice in %.0f s: refreshing without it", kTag, kSaveOffsetWaitSeconds);
    saveOffsetRetryCount = 0;
    // Gives the new server call its full number of retries, whatever an earlier one used up.
    entryRefreshRetryCount = 0;
    StopWaitingForOffsetSave();
    MachineEntryRefreshServerCall();
}

// The notice carries its outcome as a string. A null or an object of another type counts as a
// failed save, which is reported but does not stop the refresh.
void KSMachineManager::SaveOffsetDataCallCompleted(engine::Object* result) {
    if (!m_waitingForOffsetSave) return;
    auto* flag = dynamic_cast<engine::String*>(result);
    const bool succeeded = flag && flag->boolValue();
    // A save that did not go through stays in the server outbox, which sends
    // it again: the refresh goes on at once.
    if (!succeeded) {
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            "Save Offset Data Call Failed", "User.setOffsetDataWithHashing", ErrorOwner());
    }
    saveOffsetRetryCount = 0;
    entryRefreshRetryCount = 0;
    // The wait is ended before the call goes out, so a second notice cannot start another refresh.
    StopWaitingForOffsetSave();
    MachineEntryRefreshServerCall();
}

// Used for the first attempt and for each retry, so it leaves the retry counter alone; the
// callbacks and the code that starts a refresh manage it.
void KSMachineManager::MachineEntryRefreshServerCall() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSMachineManager::MachineEntryRefreshCallbackSuccess), this,
        engine::callfuncO_selector(&KSMachineManager::MachineEntryRefreshCallbackFailed), kEntryRefreshMethod,
        users ? users->GetUserIdWithPrefix() : std::string(), zobrin::JSONRPCClient::kParamsEnd);
}

// Passes the reply through a row of tests and changes balances only if the server's coins are
// readable and differ from the local ones. After that the order is: report, take over the data,
// redraw the HUD, inform the running web game.
void KSMachineManager::MachineEntryRefreshCallbackSuccess(engine::Object* reply) {
    entryRefreshRetryCount = 0;
    // Only a record of the player is a word on the balances, as with an answer without coins.
    KSUserDataManager* reader = KSGame::GetUserDataManager();
    if (reader && !reader->RecordReadInstallable(reply, kEntryRefreshMethod, false)) return;
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    engine::Dictionary* data = KSDynamoDBParser::decode(DictionaryIn(answer, "data"));
    if (!data || !data->objectForKey("coins")) return;
    // Coins that are no whole number are no word on the balance either.
    const std::optional<int64_t> coins = zobrin::WholeIntegerOf(data->objectForKey("coins"));
    if (!coins) return;
    const int64_t server = *coins;
    // Read before the server's data is taken over below; afterwards the old balance would be lost
    // for both the comparison and the report.
    const int64_t local = KSCasinoManager::GetInstance()->GetPrimaryCurrency();
    // Equal coins end the refresh here, so the rest of the reply is not taken over either.
    if (server == local) return;

    // The fixed text has 34 characters and a 64-bit number at most 20 with its sign, so 74
    // characters and the terminator fit.
    char message[128];
    std::snprintf(message, sizeof message, "Local value : %lld and server value : %lld",
                  static_cast<long long>(local), static_cast<long long>(server));
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessage("Machine Entry Refresh Change in Coin Balance",
                                                            message, ErrorOwner());
    // The server's data becomes the baseline later saves are computed
    // against, with the amounts of the offset saves still waiting in the
    // outbox on top. Every other difference is a change the server made
    // without this record (a payout whose reply was lost): the live balances
    // take it too, so the next offset save does not send it back.
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (users)
        users->TakeServerRecordKeepingPending(data);
    else if (KSUserData* user = KSGame::GetUserData())
        user->TakeServerValuesKeepingPending(data);
    // Runs after the balances have been updated so that it shows the new ones. A HUD of another
    // type, or none, is passed over.
    if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(false);

    // A web game that has loaded gets the balance now. Otherwise the flag records that an update
    // is still due, for whoever reads it through its getter.
    if (fennics::WebviewBaseScreen::GetGameLoaded()) {
        fennics::FennicManager::sharedManager()->PostCoinUpdateToKSMachines(
            server, currentMachineVO ? currentMachineVO->machine_name : std::string(),
            users ? users->GetUserIdWithPrefix() : std::string());
    } else {
        postCoinUpdateToMachine = true;
    }
}

// Retries at once, without a pause. The counter goes from 0 to 3 over three failures, each sending
// another call, and the fourth failure finds 3, reports the error and resets it. One refresh
// therefore makes at most four requests.
void KSMachineManager::MachineEntryRefreshCallbackFailed(engine::Object* reply) {
    if (entryRefreshRetryCount > 2) {
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            "Machine Exit Call Failed - User.getUserCurrentDataObjects", ReplyText(reply), ErrorOwner());
        entryRefreshRetryCount = 0;
        return;
    }
    ++entryRefreshRetryCount;
    MachineEntryRefreshServerCall();
}

}  // namespace kestova
