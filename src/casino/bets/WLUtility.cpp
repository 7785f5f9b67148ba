/*
 * Works out which bets a machine offers, which one to preselect and which machines are unlocked,
 * and carries assorted glue between the player record, HUD, web games and platform events. Bet
 * queries read sheet rows through RowsOf; the level-filtered ones also store their list as the
 * current machine's, which GetCurrentBetLevelStatus later ranks a bet against. The pay multiplier
 * is shared state too, so the last bet query that set it wins. Unlock bits and surfacing flags
 * live in the player record, and changing them ends with a save.
 */
#include "casino/bets/WLUtility.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/BetStructureVO.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRDate.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/data/PlatformDataVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSIconContainerVO.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "platform/KSGenericUtils.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "sales/KSSalesManager.h"
#include "webgames/service/FennicManager.h"

#include <cstdlib>
#include <vector>

namespace whitelabel {

namespace {

using Int64Number = zobrin::BoxedNumber<long long>;

// A bet column of a row: a text or number value, 0 when the column is missing.
int64_t ColumnValue(kestova::KSBasicVO* row, const std::string& column) {
    // A null row, a row without parameters and a value that is not an engine::String all read as
    // 0, so one odd cell does not stop a bet list from being built.
    engine::Dictionary* parameters = row ? row->getParameters() : nullptr;
    auto* text = parameters ? dynamic_cast<engine::String*>(parameters->objectForKey(column)) : nullptr;
    return text ? std::atoll(text->getCString()) : 0;
}

// The values with repeated neighbours dropped, as an autoreleased array of numbers.
engine::Array* NumbersWithoutRepeats(const std::vector<int64_t>& values) {
    engine::Array* result = engine::Array::create();
    // The flag lets a leading 0 into the list; comparing with previous alone would drop it, as
    // previous also starts at 0.
    bool first = true;
    int64_t previous = 0;
    for (int64_t value : values) {
        // Only neighbours are compared, so 10, 10, 20, 10 becomes 10, 20, 10. Sheet order is kept.
        if (!first && value == previous) continue;
        result->addObject(Int64Number::numberWithValue(value));
        previous = value;
        first = false;
    }
    return result;
}

template <class Row>
std::vector<Row*> RowsOf(const std::string& sheet) {
    // The vector keeps sheet order, which the walks that stop at the first failing row depend on.
    // It holds plain pointers without retaining the rows, so they are for use within the current
    // call only.
    std::vector<Row*> rows;
    engine::Array* array = kestova::KSGameDataManager::GetVOArray<Row>(sheet);
    // The static_cast is unchecked: Row must be the type the sheet's array was built with, which
    // passing the same Row to GetVOArray ensures.
    for (engine::Object* object : *array) rows.push_back(static_cast<Row*>(object));
    return rows;
}

WLUserData* Record() {
    // Can be null, and each user in this file tests for that before touching the record.
    return kestova::KSGame::GetCustomeUserData<WLUserData>();
}

kestova::KSGenericHud* GenericHud() {
    // The cast gives null when there is no HUD or when it is of another kind.
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Without a user data manager the id is the empty string.
    return users ? users->GetUserIdWithPrefix() : std::string();
}

void SaveModifiedRecord() {
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveModifiedUserData();
}

}  // namespace

WLUtility* WLUtility::_instance = nullptr;

WLUtility* WLUtility::GetInstance() {
    if (!_instance) _instance = new WLUtility();  // lives until the process-state reset
    return _instance;
}

void WLUtility::DestroyInstance() {
    engine::safeRelease(_instance);
}

namespace {

// Registers the teardown as a side effect of constructing this object. Nothing else here refers to
// kReset, yet removing it would leave the instance alive across a reset.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "WLUtility", &WLUtility::DestroyInstance);

}  // namespace

WLUtility::WLUtility() {
    // Kept non-null: the loading screen hands it on as the textures to keep.
    m_texturesForRetain = engine::Array::create();
    // create() returns an autoreleased array; this reference keeps it until the destructor
    // releases it.
    m_texturesForRetain->retain();
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    // Both observers are registered with this as target, so the destructor has to remove them
    // before the object goes away.
    center->addObserver(this, engine::callfuncO_selector(&WLUtility::SetForceReloadFlag),
                        kForceReloadNotification, nullptr);
    center->addObserver(this, engine::callfuncO_selector(&WLUtility::NotifyResultToCasinoAfterDoD),
                        kOrientationChangedNotification, nullptr);
}

WLUtility::~WLUtility() {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kForceReloadNotification);
    center->removeObserver(this, kOrientationChangedNotification);
    center->removeObserver(this, kSurfacingAfterPurchaseNotification);
    engine::safeRelease(m_currentMachineBetList);
    engine::safeRelease(m_texturesForRetain);
}

void WLUtility::Purge() {
    // Clears only the reload flag and the ended free-spins machine. The bet list, pay multiplier,
    // retained textures and scratcher machines survive a purge.
    m_forceReloadFlag = false;
    m_freeSpinsEndedMachine.clear();
}

// ---- Unlock words -----------------------------------------------------------------

int64_t WLUtility::GetMachineUnlockValueFor(int machineId) {
    WLUserData* record = Record();
    engine::Dictionary* words = record ? record->GetSlotMachineLockData() : nullptr;
    // Each dictionary entry packs 32 machines, keyed by machineId / 32 as text. Negative ids are
    // refused because they would give a wrong key and a negative shift in the callers.
    if (!words || machineId < 0) return 0;
    const std::string key = std::to_string(machineId / 32);
    auto* word = dynamic_cast<engine::String*>(words->objectForKey(key));
    if (!word) {
        // A missing word is created as 0 in the record, so even a query can add an entry. It is
        // not saved here; SetMachineUnlockForMachine saves once a bit is set.
        words->setObject(zobrin::ZBRString::createWithLongLong(0), key);
        return 0;
    }
    return std::atoll(word->getCString());
}

bool WLUtility::GetMachineUnlockForMachine(int machineId) {
    if (machineId < 0) return false;
    // Machine 37 lives in word "1" (37 / 32) at bit 5 (37 % 32). The unsigned type keeps bit 31 an
    // ordinary bit when shifting.
    const uint32_t word = static_cast<uint32_t>(GetMachineUnlockValueFor(machineId));
    return (word >> (machineId % 32)) & 1u;
}

void WLUtility::SetMachineUnlockForMachine(int machineId) {
    WLUserData* record = Record();
    engine::Dictionary* words = record ? record->GetSlotMachineLockData() : nullptr;
    if (!words || machineId < 0) return;
    // Reads the whole word first so the other 31 machines keep their bits. Setting a bit that is
    // already set changes nothing, though the record is still saved.
    uint32_t word = static_cast<uint32_t>(GetMachineUnlockValueFor(machineId));
    word |= 1u << (machineId % 32);
    // The word is widened from unsigned, so it is stored as a non-negative number even with bit 31
    // set.
    words->setObject(zobrin::ZBRString::createWithLongLong(static_cast<long long>(word)),
                     std::to_string(machineId / 32));
    SaveModifiedRecord();
}

// ---- Slot and keno bets -------------------------------------------------------------

engine::Array* WLUtility::GetSlotBetStructure(const std::string& machineId, int64_t level, int multiplier) {
    // Levels below 1 count as 1, so the rows open from level 1 are offered to a player whose level
    // is not known yet.
    if (level < 1) level = 1;
    std::vector<int64_t> bets;
    for (SlotBetStructureVO* row : RowsOf<SlotBetStructureVO>(SlotBetStructureVO::kSheetName))
        if (row->levels <= level) bets.push_back(ColumnValue(row, machineId));
    // A multiplier of 0 or less leaves the previous one in force.
    if (multiplier > 0) m_payMultiplier = multiplier;
    // With rows for levels 1, 5 and 10 holding 100, 100 and 200, a level 6 player passes the first
    // two rows and gets the single bet 100.
    engine::Array* list = NumbersWithoutRepeats(bets);
    // Replaces the list that GetCurrentBetLevelStatus measures against, so asking for another
    // machine's bets also changes the bands.
    setCurrentMachineBetList(list);
    return list;
}

int64_t WLUtility::GetDefaultBet(const std::string& machineId, int64_t balance, int multiplier) {
    if (machineId.empty()) return 0;
    // Unlike GetSlotBetStructure, this stores the multiplier whatever its value.
    m_payMultiplier = multiplier;
    int64_t defaultBet = 0;
    bool found = false;
    for (SlotBetStructureVO* row : RowsOf<SlotBetStructureVO>(SlotBetStructureVO::kSheetName)) {
        const int64_t bet = ColumnValue(row, machineId);
        // Each row carries its own share of the balance, and the row's bet times the multiplier
        // has to fit within it. With a balance of 10000, a share of 0.05 in each row and a
        // multiplier of 2, the limit is 500: bets 100 and 200 cost 200 and 400 and pass, 300 costs
        // 600 and ends the walk, so 200 is returned.
        const int64_t limit =
            zobrin::SaturatingFromDouble(static_cast<double>(balance) * row->defaultBetPercent);
        // The product saturates instead of wrapping; a wrapped, negative cost would look
        // affordable.
        if (zobrin::SaturatingMultiply(bet, multiplier) > limit) {
            // If even the first row costs too much, its bet is still returned, so the player gets
            // the lowest bet rather than 0. This relies on the rows rising in value.
            if (!found) defaultBet = bet;
            break;
        }
        defaultBet = bet;
        found = true;
    }
    engine::log("defaultBet = %ld", static_cast<long>(defaultBet));
    return defaultBet;
}

engine::Array* WLUtility::GetFullSlotBetStructure(const std::string& machineId) {
    // Takes every row whatever its level and touches neither the current bet list nor the
    // multiplier, so it can be called without disturbing the machine in play.
    std::vector<int64_t> bets;
    for (SlotBetStructureVO* row : RowsOf<SlotBetStructureVO>(SlotBetStructureVO::kSheetName))
        bets.push_back(ColumnValue(row, machineId));
    return NumbersWithoutRepeats(bets);
}

engine::Array* WLUtility::GetKenoBetStructure(const std::string& machineId, int64_t level) {
    // Follows the slot version, except that the level is used as given and the multiplier goes
    // back to 1, so one left over from a slot machine does not carry into keno.
    std::vector<int64_t> bets;
    for (KenoBetStructureVO* row : RowsOf<KenoBetStructureVO>(KenoBetStructureVO::kSheetName))
        if (row->levels <= level) bets.push_back(ColumnValue(row, machineId));
    m_payMultiplier = 1;
    engine::Array* list = NumbersWithoutRepeats(bets);
    setCurrentMachineBetList(list);
    return list;
}

engine::Array* WLUtility::GetKenoFullBetStructure(const std::string& machineId) {
    // Like the full slot list: no level filter and no change to shared state.
    std::vector<int64_t> bets;
    for (KenoBetStructureVO* row : RowsOf<KenoBetStructureVO>(KenoBetStructureVO::kSheetName))
        bets.push_back(ColumnValue(row, machineId));
    return NumbersWithoutRepeats(bets);
}

// ---- Blackjack bets -------------------------------------------------------------------

engine::Array* WLUtility::GetBlackjackBetstructure(const std::string& sheet) {
    const int64_t level = kestova::KSCasinoManager::GetInstance()->GetCurrentLevel();
    // Two lists are built: all is returned, locked bets included, while open holds those the
    // player's level allows and becomes the current list for the bet bands. Repeated values are
    // kept in both.
    engine::Array* all = engine::Array::create();
    engine::Array* open = engine::Array::create();
    for (blackjack::BlackjackBetValuesVO* row : RowsOf<blackjack::BlackjackBetValuesVO>(sheet)) {
        all->addObject(Int64Number::numberWithValue(row->betValues));
        if (row->levels <= level) open->addObject(Int64Number::numberWithValue(row->betValues));
    }
    m_payMultiplier = 1;
    setCurrentMachineBetList(open);
    return all;
}

int64_t WLUtility::GetMaxBetValueForBlackjack(const std::string& sheet) {
    const int64_t level = kestova::KSCasinoManager::GetInstance()->GetCurrentLevel();
    int64_t maximum = 0;
    for (blackjack::BlackjackBetValuesVO* row : RowsOf<blackjack::BlackjackBetValuesVO>(sheet)) {
        // Stops at the first locked row, so the sheet must be sorted by level; an open row after a
        // locked one is not reached. The result is the last open row's bet, or 0 if the first row
        // is locked.
        if (row->levels > level) break;
        maximum = row->betValues;
    }
    return maximum;
}

int64_t WLUtility::GetMaxChipValueForBlackjack(const std::string& sheet) {
    const int64_t level = kestova::KSCasinoManager::GetInstance()->GetCurrentLevel();
    // Stays the answer when no row is open to the player's level; otherwise the last open row's
    // chip value replaces it.
    int64_t maximum = 1000;
    for (blackjack::BlackjackBetValuesVO* row : RowsOf<blackjack::BlackjackBetValuesVO>(sheet)) {
        if (row->levels > level) break;
        maximum = row->chipValue;
    }
    return maximum;
}

engine::Array* WLUtility::GetChipsValueForBlackjack(const std::string& sheet) {
    // Holds boxed ints, whereas the bet lists hold boxed long longs, so a reader has to cast the
    // elements to the matching type.
    engine::Array* chips = engine::Array::create();
    for (blackjack::BlackjackBetValuesVO* row : RowsOf<blackjack::BlackjackBetValuesVO>(sheet))
        chips->addObject(zobrin::BoxedNumber<int>::numberWithValue(static_cast<int>(row->chips)));
    return chips;
}

int64_t WLUtility::GetBlackjackDefaultBet(const std::string& sheet) {
    const std::vector<blackjack::BlackjackBetValuesVO*> rows = RowsOf<blackjack::BlackjackBetValuesVO>(sheet);
    // The walk starts from the first row; a sheet without rows has no bet to offer.
    if (rows.empty()) return 0;
    const int64_t balance = kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency();
    int64_t defaultBet = rows.front()->betValues;
    for (blackjack::BlackjackBetValuesVO* row : rows) {
        // The walk does not stop at a bet that is too dear: the last affordable row wins. With a
        // balance of 1000 and a share of 0.25 the limit is 250, so rows of 50, 200 and 500 give
        // 200. If none fits, the first row's bet stands.
        const int64_t affordable =
            zobrin::SaturatingFromDouble(static_cast<float>(balance) * row->defaultBetPercentage);
        if (affordable >= row->betValues) defaultBet = row->betValues;
    }
    // The choice is capped by the level: if only the row of 50 is open, the 200 above becomes 50.
    // With no open row the cap, and so the result, is 0.
    const int64_t maximum = GetMaxBetValueForBlackjack(sheet);
    return maximum < defaultBet ? maximum : defaultBet;
}

// ---- Notifications -----------------------------------------------------------------------

void WLUtility::SetForceReloadFlag(engine::Object*) {
    // The notification counts only once the game has finished loading; one that arrives earlier is
    // dropped, not remembered.
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    if (hub && hub->getGameLoadingCompleted()) m_forceReloadFlag = true;
}

void WLUtility::NotifyResultToCasinoAfterDoD(engine::Object*) {
    // Runs on every orientation change but acts only when a result is pending. Clearing the flag
    // below makes it fire once per pending result.
    if (!m_notifyResultAfterDoD) return;
    kestova::KSCasinoManager::GetInstance()->NotifyResultToCasino(nullptr);
    m_notifyResultAfterDoD = false;
}

// ---- Layouts -------------------------------------------------------------------------------

namespace {

// The engine resolves a packaged file to "assets/<name>", while the file
// utility looks a relative name up among the packaged assets itself: the
// prefix goes before asking, or nothing packaged would ever be found.
bool ExistsAtFullPath(const std::string& fullPath) {
    static const std::string kPackaged = "assets/";
    // "assets/ui/shop.json" is looked up as "ui/shop.json"; a path without the prefix is passed on
    // unchanged.
    if (fullPath.compare(0, kPackaged.size(), kPackaged) == 0)
        return zobrin::ZBRFileSaverAdapter::FileExistAtPath(fullPath.substr(kPackaged.size()));
    return zobrin::ZBRFileSaverAdapter::FileExistAtPath(fullPath);
}

}  // namespace

unsigned WLUtility::GetTextureCountForLayout(const std::string& layoutPath) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const char* device = utils->getIsIPad() ? "iPad" : (utils->getIsIPhone5() ? "iPhone5" : "iPhone4");
    // The folder is the path without its last component: "ui/shop" gives "ui/", and the layout
    // file on an iPad is "ui/shop_layout_iPad.json". Textures are searched for in this folder.
    std::string folder =
        zobrin::ZBRString::replaceString(layoutPath, zobrin::ZBRString::getLastPathComponent(layoutPath), "");
    // Only a non-empty folder gets a slash; adding one to an empty folder would turn a relative
    // name into an absolute path.
    if (!folder.empty() && folder.back() != '/') folder += "/";
    const std::string layoutFile = layoutPath + "_layout_" + device + ".json";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string layoutFullPath = files->fullPathForFilename(layoutFile);
    if (!ExistsAtFullPath(layoutFullPath)) {
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
            "File Unavailable", "File " + layoutFile + " unavailable",
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
        return 0;
    }
    auto* layout = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(files->getStringFromFile(layoutFile)));
    // Text that does not parse to a dictionary counts as no textures, the same result as a missing
    // file but without an error report.
    if (!layout) return 0;
    auto* screenName = dynamic_cast<engine::String*>(layout->objectForKey("screenName"));
    const std::string screen = screenName ? screenName->getString() : std::string();
    unsigned count = 0;
    // Probes screen_00, screen_01 and so on and stops at the first number with no image, so the
    // numbering must have no gaps: with 00, 01 and 03 present the result is 2.
    for (;; ++count) {
        // Sixteen bytes hold the underscore, the ten digits of the largest 32-bit unsigned value
        // and the terminator.
        char number[16];
        std::snprintf(number, sizeof number, "_%02u", count);
        // The path is resolved without a suffix, and each image suffix is then appended to the
        // result; any one of the three is enough to count the number.
        const std::string base = files->fullPathForFilename(folder + screen + number);
        bool exists = false;
        for (const char* suffix : {"-hd.png", "-hd.jpg", "-hd.jpeg"}) {
            if (ExistsAtFullPath(base + suffix)) {
                exists = true;
                break;
            }
        }
        if (!exists) break;
    }
    return count;
}

void WLUtility::ProcessKVHTMLEvents(engine::Dictionary* event) {
    if (kestova::KSCasinoInterface* casino = kestova::KSCasinoManager::GetInstance()->GetCasinoInterface())
        casino->ProcessKVHTMLEvents(event);
}

// ---- Surfacing -------------------------------------------------------------------------------

void WLUtility::SetBlobVariablesForVipSurfacing() {
    // Marks the surfacing as shown and takes back its trigger, which is kept both in the record
    // and in the user defaults. Both copies must be cleared together, or a reader of the other one
    // would still see it pending.
    if (WLUserData* record = Record()) {
        record->setIsVipSurfacingShown(true);
        record->setTriggerVipSurfacing(false);
    }
    SaveModifiedRecord();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setBool(false, "triggerVipSurfacing");
    settings->synchronize();
}

void WLUtility::SetBlobVariablesForJlSurfacing() {
    // Same steps as the VIP version, with its own pair of record flags and its own settings key.
    if (WLUserData* record = Record()) {
        record->setIsJlSurfacingShown(true);
        record->setTriggerJlSurfacing(false);
    }
    SaveModifiedRecord();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setBool(false, "triggerJlSurfacing");
    settings->synchronize();
}

bool WLUtility::CheckVipSurfacingCanBeShown() {
    WLUserData* record = Record();
    // Without a record nothing says it was shown, so the answer is true.
    return !(record && record->getIsVipSurfacingShown());
}

bool WLUtility::CheckJlSurfacingCanBeShown() {
    WLUserData* record = Record();
    return !(record && record->getIsJlSurfacingShown());
}

// ---- Bet level and formats -------------------------------------------------------------------

int WLUtility::GetCurrentBetLevelStatus(int64_t bet) {
    // Without a bet list there is no band above the lowest.
    if (!m_currentMachineBetList || m_currentMachineBetList->count() == 0) return 0;
    // An entry that is not a boxed long long reads as 0, so lists stored as current must use that
    // type.
    auto valueAt = [this](size_t index) {
        auto* number = dynamic_cast<Int64Number*>(m_currentMachineBetList->objectAtIndex(index));
        return number ? number->getValue() : 0;
    };
    // Returns 0 at or below the first bet, 2 at or above the last and 1 between, which needs a
    // list in rising order. For 100, 200, 500 a bet of 100 gives 0, 200 gives 1 and 500 gives 2.
    // In a one-entry list the lower test comes first, so that bet itself gives 0.
    if (bet <= valueAt(0)) return 0;
    if (bet >= valueAt(m_currentMachineBetList->count() - 1)) return 2;
    return 1;
}

std::string WLUtility::FormatTimeForEpoch(int64_t seconds) {
    // 90061 seconds is one day with 3661 left over, so the text is "1D:" followed by the clock
    // form of 3661. Under a day the prefix is left out.
    const int64_t days = seconds / 86400;
    if (days != 0)
        return std::to_string(days) + "D:" + zobrin::ZBRDate::StringWithFormat(seconds % 86400, "%T");
    return zobrin::ZBRDate::StringWithFormat(seconds, "%T");
}

void WLUtility::UpdateCoinsToHTML() {
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
    // Coins are posted only while a machine with one of these two game types is active; otherwise
    // the call does nothing, so callers need not check first.
    if (!machine || (machine->machine_jsGameType != 2 && machine->machine_jsGameType != 6)) return;
    fennics::FennicManager::sharedManager()->PostCoinUpdateToKSMachines(
        kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency(), machine->machine_name,
        PrefixedUserId());
}

void WLUtility::OpenSweepstakePolicy() {
    engine::Array* rows =
        kestova::KSGameDataManager::GetVOArray<kestova::PlatformDataVO>("platformDataConfig");
    if (rows->count() == 0) return;
    // Only the first row is consulted, and an empty link opens nothing.
    auto* row = static_cast<kestova::PlatformDataVO*>(rows->objectAtIndex(0));
    if (!row->sweepStakesPolicyLink.empty())
        kestova::KSGenericUtils::GetInstance()->OpenURL(row->sweepStakesPolicyLink);
}

void WLUtility::SetMachineListForScratchers() {
    engine::Dictionary* icons =
        kestova::KSGameDataManager::GetVODictionary<kestova::KSIconContainerVO>("scratchersLobby", "id");
    for (const auto& entry : *icons) {
        auto* icon = dynamic_cast<kestova::KSIconContainerVO*>(entry.object);
        if (!icon) continue;
        // Entries are appended to whatever the list already holds, so a second call adds the
        // machines again instead of rebuilding the list.
        m_scratcherMachines.push_back(kestova::KSMachineManager::GetInstance()->GetMachineDataForIcon(icon));
    }
}

// ---- Platform callbacks ----------------------------------------------------------------------

void WLUtility::OnEmailShared() {
    // The HUD is set from the record's balance, or 0 without a record. The web game is updated
    // even when there is no generic HUD.
    if (kestova::KSGenericHud* hud = GenericHud()) {
        WLUserData* record = Record();
        hud->SetPrimaryCurrencyInHUD("PrimaryCurrency", record ? record->GetPrimaryCurrency() : 0, true);
    }
    UpdateCoinsToHTML();
}

void WLUtility::OnFBSignedIn(const std::string& placement) {
    kestova::KSCasinoManager::GetInstance()->AddPrimaryCurrency(0);
    // Stops listening once the login has arrived, so a later login does not run this again unless
    // the observer is added anew.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kestova::KSFacebookEvents::FBSessionLoginSuccess());
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    // Other placements leave the popup name as it was.
    if (placement == kestova::KestovaAnalyticsManager::sales_popup)
        hub->setFbSyncPopupName("InsufficientCoinsPopup");
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    hub->setFbSyncMachineName(delegate ? delegate->getActiveScreenName() : std::string());
    // Raised after the popup and machine names are set, so that code seeing the flag finds them
    // filled in.
    hub->setFbSyncingSession(true);
    UpdateCoinsToHTML();
}

void WLUtility::AdRequested(const std::string& placement) {
    if (placement != kestova::KestovaAnalyticsManager::sales_popup) return;
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    kestova::KSPlatformEventManager* events = kestova::KSPlatformEventManager::GetInstance();
    // The first placement wins if both are set, and with neither set no event is sent.
    if (sales->getLocPlacement())
        events->TriggerEvent(kestova::KSPlatformEvents::EventType::EARN_COINS_AD,
                             kestova::KSPlatformEvents::PopupName::LOC_CAROUSEL, true, true);
    else if (sales->getOocPlacement())
        events->TriggerEvent(kestova::KSPlatformEvents::EventType::EARN_COINS_AD,
                             kestova::KSPlatformEvents::PopupName::OOC_CAROUSEL, true, true);
}

}  // namespace whitelabel
