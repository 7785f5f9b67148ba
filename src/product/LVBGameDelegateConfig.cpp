// The product delegate's configuration getters: the cached value objects of
// the game-data sheets, the uncached shadow-card and collectible look-ups,
// the hourly-bonus row, the room-map rows and version numbers.
#include "product/LVBGameDelegate.h"

#include "bingo/data/MachineInfoVO.h"
#include "bingo/data/RewardVO.h"
#include "bingo/inventory/CustomDaubItemVO.h"
#include "game/data/BingoMachineDetailsVO.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/StringsTextVO.h"
#include "lobby/MapVO.h"
#include "product/LoadingTipsVO.h"
#include "quests/CollectibleSetVO.h"
#include "quests/CollectibleVO.h"
#include "rewards/hourly/HourlyBonusVO.h"
#include "store/PowerUpRewardsVO.h"

#include <cstdlib>

namespace lvb {

namespace {

constexpr const char* kTextsSheet = "TextAndDescriptions";
constexpr const char* kOldDauberSheet = "customDaub";

// The caches own one reference to each object they hold. Clearing the container after the releases
// leaves no pointer behind that could be released twice.
template <class T>
void ReleaseAll(std::map<std::string, T*>& cache) {
    for (auto& entry : cache) entry.second->release();
    cache.clear();
}

template <class T>
void ReleaseAll(std::vector<T*>& cache) {
    for (T* object : cache) object->release();
    cache.clear();
}

// Fills an empty keyed cache from the sheet; a sheet without rows leaves it
// empty, so the next call reads again.
template <class T>
std::map<std::string, T*>& Filled(std::map<std::string, T*>& cache, const std::string& sheet,
                                  const std::string& keyColumn) {
    if (cache.empty()) cache = kestova::KSGameDataManager::GetVOMap<T>(sheet, keyColumn);
    return cache;
}

// Hands back the cache itself by reference. The public getters return by value and so copy the
// container, but the objects inside are shared with the cache.
template <class T>
std::vector<T*>& Filled(std::vector<T*>& cache, const std::string& sheet) {
    if (cache.empty()) cache = kestova::KSGameDataManager::GetVOVector<T>(sheet);
    return cache;
}

// Uses find rather than the index operator, which would insert a null entry for an unknown key.
// Taking a const reference also lets callers pass the temporary copy a getter returns.
template <class T>
T* Find(const std::map<std::string, T*>& cache, const std::string& key) {
    auto found = cache.find(key);
    return found == cache.end() ? nullptr : found->second;
}

// The bingo machines' rows of the machine configuration, or null.
engine::Array* BingoMachineRows() {
    engine::Dictionary* config = kestova::KSGameDataManager::GetInstance()->getMachineData();
    auto* bingo =
        config ? dynamic_cast<engine::Dictionary*>(config->objectForKey("BingoMachineConfig")) : nullptr;
    return bingo ? dynamic_cast<engine::Array*>(bingo->objectForKey("machines")) : nullptr;
}

// The "bingoMachinesDetails" rows, in sheet order (autoreleased).
engine::Array* ShadowCardRows() {
    return kestova::KSGameDataManager::GetVOArray<kestova::BingoMachineDetailsVO>(
        std::string(kestova::BingoMachineDetailsVO::kSheetName));
}

// Leading blanks and sign, then digits; none gives 0. Wraps like the 32-bit
// arithmetic of the version numbers it feeds.
int LeadingInteger(const std::string& text) {
    // "12b" gives 12, " -3" gives -3 and "beta" gives 0. The sum is unsigned because signed
    // overflow is undefined in C++: "4294967297" wraps to 1.
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r' ||
                                text[at] == '\v' || text[at] == '\f'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    uint32_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10u + static_cast<uint32_t>(text[at] - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

}  // namespace

// Gives back the references held by the keyed caches, the map rows and the machine array. The
// array is filled on first use, so its pointer may still be null here.
LVBGameDelegate::ConfigCaches::~ConfigCaches() {
    ReleaseAll(collectibles);
    ReleaseAll(machineInfo);
    ReleaseAll(rewardsById);
    ReleaseAll(rewardsByName);
    ReleaseAll(texts);
    ReleaseAll(wisteraMapRows);
    ReleaseAll(otherMapRows);
    engine::safeRelease(bingoMachines);
}

// The first call reads the whole sheet into the cache. The object returned belongs to that cache,
// so the caller must not release it.
lvb::CollectibleVO* LVBGameDelegate::GetCollectible(const std::string& id) {
    return Find(Filled(m_configCaches.collectibles, lvb::CollectibleVO::kSheetName, "id"), id);
}

whitelabel::MachineInfoVO* LVBGameDelegate::GetMachineInfo(const std::string& machineId) {
    std::map<std::string, whitelabel::MachineInfoVO*>& cache = m_configCaches.machineInfo;
    if (whitelabel::MachineInfoVO* cached = Find(cache, machineId)) return cached;
    // A room the cache lacks may have come with a later game-data update.
    // Only the rows still missing are added: callers keep pointers to the
    // cached ones.
    for (auto& row : kestova::KSGameDataManager::GetVOMap<whitelabel::MachineInfoVO>(
             whitelabel::MachineInfoVO::kSheetName, "machineID")) {
        // The map comes with a reference to each row object. With A and B cached and A, B and C in
        // the sheet, C moves into the cache, while the new copies of A and B are refused by
        // emplace and released. An id absent from the sheet makes each call read it again.
        if (!cache.emplace(row.first, row.second).second) row.second->release();
    }
    return Find(cache, machineId);
}

// The map is a copy but its pointers are the cache's own, with no reference added: callers may
// change the map but must not release the objects.
std::map<std::string, whitelabel::RewardVO*> LVBGameDelegate::GetRewardSheet() {
    return Filled(m_configCaches.rewardsById, whitelabel::RewardVO::kSheetName, "id");
}

std::map<std::string, whitelabel::RewardVO*> LVBGameDelegate::GetRewardSheetWithName() {
    return Filled(m_configCaches.rewardsByName, whitelabel::RewardVO::kSheetName, "name");
}

int LVBGameDelegate::GetRewardCoin(const std::string& id) {
    whitelabel::RewardVO* reward = Find(GetRewardSheet(), id);
    // An unknown id and a reward without coins both give 0; use GetRewardVO to tell them apart.
    return reward ? reward->coins : 0;
}

int LVBGameDelegate::GetRewardEnergy(const std::string& id) {
    whitelabel::RewardVO* reward = Find(GetRewardSheet(), id);
    return reward ? reward->energy : 0;
}

engine::Dictionary* LVBGameDelegate::GetRewardPowerups(const std::string& id) {
    whitelabel::RewardVO* reward = Find(GetRewardSheet(), id);
    // The dictionary belongs to the cached reward and is handed out without an extra reference.
    // Null can mean an unknown id.
    return reward ? reward->powerup : nullptr;
}

whitelabel::RewardVO* LVBGameDelegate::GetRewardVO(const std::string& id) {
    // Looked up in the copy: an absent id adds nothing to the cache.
    return Find(GetRewardSheet(), id);
}

std::map<std::string, kestova::StringsTextVO*> LVBGameDelegate::GetStringsTextWithNameVO() {
    return Filled(m_configCaches.texts, kTextsSheet, "title");
}

std::map<std::string, kestova::StringsTextVO*> LVBGameDelegate::GetStringsTextVO() {
    return Filled(m_configCaches.texts, kTextsSheet, "id");
}

std::map<std::string, whitelabel::CustomDaubItemVO*> LVBGameDelegate::GetCustomDaubVO() {
    return Filled(m_customDaubItems, kOldDauberSheet, whitelabel::CustomDaubItemVO::kKeyColumn);
}

std::vector<lvb::CollectibleSetVO*> LVBGameDelegate::GetCollectibleSet() {
    return Filled(m_collectibleSets, lvb::CollectibleSetVO::kSheetName);
}

engine::Array* LVBGameDelegate::GetFGCollectibleArray(const std::string& setTitle) {
    lvb::CollectibleSetVO* set = GetCollectibleSetVO(setTitle);
    // The array stays the set's property, and an unknown title gives null rather than an empty
    // array, so test it before looping. GetOldCollectibleArray follows the same rule.
    return set ? set->collectibles : nullptr;
}

engine::Array* LVBGameDelegate::GetOldCollectibleArray(const std::string& setTitle) {
    lvb::CollectibleSetVO* set = GetCollectibleSetVO(setTitle);
    return set ? set->oldCollectibles : nullptr;
}

// The cast gives null when the manager's answer is null or is not a bingo machine.
kestova::BingoMachineVO* LVBGameDelegate::GetMachine(const std::string& machineId) {
    return dynamic_cast<kestova::BingoMachineVO*>(
        kestova::KSMachineManager::GetInstance()->GetMachineData(machineId, kestova::KSMachineCategoryBingo));
}

// Goes from a room to its shadow card: the room is matched on the row's machine identifier, and
// the row's own id is the result. The rows are read again on each call, the first match wins, and
// no match gives an empty string.
std::string LVBGameDelegate::GetMachineIDForShadowCard(const std::string& roomId) {
    for (engine::Object* element : *ShadowCardRows()) {
        auto* row = static_cast<kestova::BingoMachineDetailsVO*>(element);
        if (row->machine_identifier == roomId) return row->id;
    }
    return std::string();
}

std::string LVBGameDelegate::GetRoomIdFromShadowId(const std::string& shadowId) {
    return GetMachineIDFromShadowCardId(shadowId);
}

// Reads fresh machine objects instead of using the array kept by GetBingoMachineVO. Returning the
// string by value matters, as the objects are autoreleased.
std::string LVBGameDelegate::GetMachineIDUsingCollectibleID(const std::string& collectibleId) {
    engine::Array* machines =
        kestova::KSGameDataManager::GetVOArray<kestova::BingoMachineVO>(BingoMachineRows());
    for (engine::Object* element : *machines) {
        auto* machine = static_cast<kestova::BingoMachineVO*>(element);
        if (machine->collectibleID == collectibleId) return machine->machine_identifier;
    }
    return std::string();
}

engine::Array* LVBGameDelegate::GetBingoMachineVO() {
    if (!m_configCaches.bingoMachines) {
        m_configCaches.bingoMachines =
            kestova::KSGameDataManager::GetVOArray<kestova::BingoMachineVO>(BingoMachineRows());
        // GetVOArray returns an autoreleased array, so without this retain the stored pointer
        // would dangle once the pool drains. The test above looks at the pointer, not the count,
        // so even an empty array is kept and not read again.
        m_configCaches.bingoMachines->retain();
    }
    return m_configCaches.bingoMachines;
}

engine::Dictionary* LVBGameDelegate::CreateVODictionary(const std::string& sheetName) {
    // Builds dictionaries for the power-up rewards sheet alone; another sheet name gives null.
    if (sheetName != kestova::PowerUpRewardsVO::kSheetName) return nullptr;
    return kestova::KSGameDataManager::GetVODictionary<kestova::PowerUpRewardsVO>(sheetName, "id");
}

lvb::HourlyBonusVO* LVBGameDelegate::GetHourlyBonusVO() {
    engine::Array* rows =
        kestova::KSGameDataManager::GetVOArray<lvb::HourlyBonusVO>(lvb::HourlyBonusVO::kSheetName);
    if (rows->count() == 0) return nullptr;
    const int64_t level = kestova::KSLevelManager::GetInstance()->GetCurrentLevel();
    // Walks from the last row back and takes the first whose level the player has reached, which
    // relies on the sheet rising by level. With rows at 1, 10 and 25, a player at level 12 skips
    // 25 and gets the row for 10. A player below them all falls through to the first row.
    for (size_t i = rows->count(); i-- > 0;) {
        auto* row = static_cast<lvb::HourlyBonusVO*>(rows->objectAtIndex(i));
        if (row->level <= level) return row;
    }
    return static_cast<lvb::HourlyBonusVO*>(rows->objectAtIndex(0));
}

std::vector<kestova::MapVO*> LVBGameDelegate::GetMapVOs(const std::string& sheet) {
    // Chosen by the substring alone: the callers name one map's sheet in
    // several spellings and all of them must get the same rows.
    std::vector<kestova::MapVO*>& cache = sheet.find("wistera") != std::string::npos
                                              ? m_configCaches.wisteraMapRows
                                              : m_configCaches.otherMapRows;
    return Filled(cache, sheet);
}

kestova::MapVO* LVBGameDelegate::GetMapVO(const std::string& sheet, const std::string& machineId) {
    // The loop runs over a copy of the row list, but the row returned is owned by the cache and
    // outlives that copy.
    for (kestova::MapVO* row : GetMapVOs(sheet))
        if (row->machineID == machineId) return row;
    return nullptr;
}

// Packs the first three parts into one comparable number: "2.0.15" gives 2 * 10000 + 0 * 100 + 15
// = 20015, and a fourth part is ignored. The order holds while the second and third parts stay
// below 100, since "1.0.100" and "1.1.0" both give 10100.
int LVBGameDelegate::GetVersionFromString(const std::string& version) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        // When no dot is left, npos as the length takes the rest of the text. The loop therefore
        // stores at least one part, even for an empty string, which gives 0.
        parts.push_back(LeadingInteger(version.substr(start, dot == std::string::npos ? dot : dot - start)));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // With fewer than three parts the first is returned unscaled: "7.2" gives 7, not 70200. Such a
    // result must not be compared with that of a three-part version.
    if (parts.size() < 3) return parts[0];
    const uint32_t total = static_cast<uint32_t>(parts[0]) * 10000u + static_cast<uint32_t>(parts[1]) * 100u +
                           static_cast<uint32_t>(parts[2]);
    return static_cast<int>(total);
}

}  // namespace lvb
