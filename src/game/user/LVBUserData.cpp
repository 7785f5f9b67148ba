#include "game/user/LVBUserData.h"

#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <variant>

namespace lvb {

using zobrin::ZBRString;

namespace {

// The blob versions whose migration steps exist; a blob without a version
// also runs step 0 first.
constexpr int kFirstStep = 61;
constexpr int kLastStep = 67;
// A shadow card's mask names at most this many collectibles of its set.
constexpr size_t kShadowCardBits = 6;

using zobrin::IntegerOf;

// A number stored the way the power-up counts are: its digits, with no
// recorded kind, which the JSON writer writes bare.
void StoreDigits(engine::Dictionary* dict, long long value, const std::string& key) {
    auto* digits = new ZBRString(std::to_string(value));
    dict->setObject(digits, key);
    digits->release();
}

// Step 0: the defaults of the lower layers' fields, each of the blob's type.
enum class Kind { Text, Int32, Int64, Float, Double, Bool, Json };
struct BaseDefault {
    const char* key;
    Kind kind;
    const char* value;
};
constexpr BaseDefault kBaseDefaults[] = {
    {"firstName", Kind::Text, whitelabel::WLUserData::kGuestName},
    {"middleName", Kind::Text, whitelabel::WLUserData::kGuestName},
    {"lastName", Kind::Text, whitelabel::WLUserData::kGuestName},
    {"email", Kind::Text, whitelabel::WLUserData::kGuestEmail},
    {"joiningDate", Kind::Int64, "0"},
    {"lastLogin", Kind::Int64, "0"},
    {"lastPurchaseTime", Kind::Int64, "0"},
    {"level", Kind::Int64, "1"},
    {"xp", Kind::Int64, "0"},
    {"coins", Kind::Int64, "0"},
    {"paidCoins", Kind::Int64, "0"},
    {"energy", Kind::Int64, "0"},
    {"paidEnergy", Kind::Int64, "0"},
    {"daubAlertTime", Kind::Int64, "0"},
    {"monetization_factor", Kind::Float, "0"},
    {"virality_factor", Kind::Float, "0"},
    {"monetization_count", Kind::Int32, "0"},
    {"virality_count", Kind::Int64, "0"},
    {"activity_count", Kind::Int64, "0"},
    {"activity_factor", Kind::Double, "0"},
    {"welcomeBonusAwarded", Kind::Bool, "0"},
    {"DCInfoPopupShown", Kind::Bool, "0"},
    {"slotMachinesLockStatus", Kind::Json, "{}"},
    {"powerUps", Kind::Json, "{}"},
    {"levelXPOffset", Kind::Int64, "0"},
    {"levelFactor", Kind::Double, "0"},
    {"bingoStats", Kind::Json,
     R"({"highest_rank":0,"total_bingos_won":0,"first_played":0,"bingoroom_cards_count":{},)"
     R"("total_rounds_played":0,"highest_score":0})"},
    {"currentDaubSymbol", Kind::Json, R"({"daubIcon":"custom_daub_1","daubColor":"custom_daubColor_2"})"},
    {"activeDaubSymbol", Kind::Json, R"({"daubIcon":"custom_daub_1","daubColor":"custom_daubColor_2"})"},
    {"daubSymbols", Kind::Json, R"(["custom_daub_1"])"},
};

// A new autoreleased value of the default.
engine::Object* DefaultValue(const BaseDefault& d) {
    switch (d.kind) {
        case Kind::Text:
            return ZBRString::createWithString(d.value);
        case Kind::Int32:
            return ZBRString::createWithInt(std::atoi(d.value));
        case Kind::Int64:
            return ZBRString::createWithLongLong(std::atoll(d.value));
        case Kind::Float:
            return ZBRString::createWithFloat(static_cast<float>(std::atof(d.value)));
        case Kind::Double:
            return ZBRString::createWithDouble(std::atof(d.value));
        case Kind::Bool:
            return ZBRString::createWithBool(std::atoi(d.value) != 0);
        case Kind::Json:
            break;
    }
    return zobrin::ZBRJSONParser::ParseData(d.value);
}

LVBGameDelegate* ProductDelegate() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

// Whether the server's power-up counts may differ from the device's by a
// power-up save: one of the player waits in the outbox, or one settled after
// the read of the record installed last was sent. The counts after a settled
// save are the server's to tell (a refused save's power-ups were never
// counted; another device may have changed them since), so the device's stay
// out of full saves until a record read sent after it is installed.
bool PowerUpCountsUnsettled() {
    kestova::KSUserDataManager* manager = kestova::KSUserDataManager::GetInstance();
    const std::string player = manager ? manager->GetBlobID() : std::string();
    if (zobrin::ServerOutbox::GetInstance()->HoldsKindFor(LVBGameDelegate::kPowerUpSaveKind, player))
        return true;
    LVBGameDelegate* delegate = ProductDelegate();
    return manager && delegate && manager->GetRecordSettledCount() < delegate->GetPowerUpSaveSettledCount();
}

}  // namespace

// One product field of the blob and the member that holds it.
struct LVBUserData::ProductField {
    using Member =
        std::variant<int LVBUserData::*, long long LVBUserData::*, double LVBUserData::*, bool LVBUserData::*,
                     std::string LVBUserData::*, engine::Dictionary * LVBUserData::*>;
    const char* key;
    Member member;
    // False for "bingoWins": written into full blobs, never read or compared.
    bool readAndCompared;
};

// In the order a blob is written.
const std::vector<LVBUserData::ProductField>& LVBUserData::ProductFields() {
    using R = LVBUserData;
    static const std::vector<ProductField> fields = {
        {"powerUps", static_cast<engine::Dictionary * R::*>(&R::m_powerUps), true},
        {"dailyCollectibleGift", &R::m_dailyCollectibleGift, true},
        {"collectibles", &R::m_collectibles, true},
        {"souvenirs", &R::m_souvenirs, true},
        {"achievements", &R::m_achievements, true},
        {"sessionsToday", &R::m_sessionsToday, true},
        {"bingosWon", &R::m_bingosWon, true},
        {"gamesStarted", &R::m_gamesStarted, true},
        {"gamesFinished", &R::m_gamesFinished, true},
        {"currentRank", &R::m_currentRank, true},
        {"loginStreak", &R::m_loginStreak, true},
        {"dailyBonusStreak", &R::m_dailyBonusStreak, true},
        {"bingoWins", &R::m_bingoWins, false},
        {"bingo", &R::m_bingo, true},
        {"ismigrated", &R::m_ismigrated, true},
        {"isFBLoginBonusCollected", &R::m_isFBLoginBonusCollected, true},
        {"shadowCardDetails", &R::m_shadowCardDetails, true},
        {"giftSurfaceShown", &R::m_giftSurfaceShown, true},
        {"newGameTutorialStatus", &R::m_newGameTutorialStatus, true},
        {"prevFeaturedRoom", &R::m_prevFeaturedRoom, true},
        {"prevFeatured", &R::m_prevFeatured, true},
        {"weekly_highest_rank", &R::m_weeklyHighestRank, true},
        {"leaderBoardSurfacingShown", &R::m_leaderBoardSurfacingShown, true},
        {"loosingStreakTimer", &R::m_loosingStreakTimer, true},
        {"energyPurchased", &R::m_energyPurchased, true},
        {"energyAfterPuchase", &R::m_energyAfterPuchase, true},
        {"isSSOLoginBonusAwarded", &R::m_isSSOLoginBonusAwarded, true},
    };
    return fields;
}

LVBUserData::~LVBUserData() {
    for (engine::Dictionary** dict : {&m_dailyCollectibleGift, &m_collectibles, &m_souvenirs, &m_achievements,
                                      &m_bingo, &m_shadowCardDetails, &m_newGameTutorialStatus})
        engine::safeRelease(*dict);
    for (auto& room : m_roomData) room.second->release();
}

// ---- Versioned defaults ------------------------------------------------------------------

void LVBUserData::ApplyBaseDefaults() {
    engine::Dictionary* baseline = getParameters();
    for (const BaseDefault& d : kBaseDefaults) baseline->setObject(DefaultValue(d), d.key);
}

void LVBUserData::ApplyMigrationStep(int step) {
    switch (step) {
        case 0:
            ApplyBaseDefaults();
            break;
        case 61: {
            // Filled from the blob alone when the fields are read.
            for (engine::Dictionary** dict : {&m_collectibles, &m_souvenirs, &m_bingo}) {
                engine::safeRelease(*dict);
                *dict = new engine::Dictionary();
            }
            engine::Dictionary* rooms = engine::Dictionary::create();
            for (const char* room : kDefaultRooms) {
                engine::Dictionary* entry = engine::Dictionary::create();
                entry->setObject(ZBRString::createWithBool(true), "enabled");
                rooms->setObject(entry, room);
            }
            m_bingo->setObject(rooms, "machineList");
            SetDefaultUserDataVariable(m_paidEnergy, "paidEnergy", 0LL);
            SetDefaultUserDataVariable(m_isFBLoginBonusCollected, "isFBLoginBonusCollected", false);
            break;
        }
        case 62:
            SetDefaultUserDataVariable(m_shadowCardDetails, "shadowCardDetails",
                                       engine::Dictionary::create());
            break;
        case 63:
            SetDefaultUserDataVariable(m_giftSurfaceShown, "giftSurfaceShown", false);
            break;
        case 64:
            SetDefaultUserDataVariable(m_newGameTutorialStatus, "newGameTutorialStatus",
                                       engine::Dictionary::create());
            SetDefaultUserDataVariable(m_prevFeaturedRoom, "prevFeaturedRoom", std::string());
            SetDefaultUserDataVariable(m_prevFeatured, "prevFeatured", std::string());
            SetDefaultUserDataVariable(m_weeklyHighestRank, "weekly_highest_rank", 0);
            break;
        case 65:
            SetDefaultUserDataVariable(m_leaderBoardSurfacingShown, "leaderBoardSurfacingShown", false);
            break;
        case 66:
            SetDefaultUserDataVariable(m_loosingStreakTimer, "loosingStreakTimer", 0LL);
            SetDefaultUserDataVariable(m_energyPurchased, "energyPurchased", 0LL);
            SetDefaultUserDataVariable(m_energyAfterPuchase, "energyAfterPuchase", 0LL);
            break;
        case 67:
            // The flag as last read into the record, not the incoming blob's.
            SetDefaultUserDataVariable(m_isSSOLoginBonusAwarded, "isSSOLoginBonusAwarded",
                                       m_isFBLoginBonusCollected);
            break;
        default:
            break;
    }
}

void LVBUserData::SetDefaultVariables(engine::Dictionary* parameters) {
    if (!parameters) {
        // Defaults and reads need a baseline to work on.
        setParameters(engine::Dictionary::create());
        parameters = getParameters();
    }
    long long version = 0;
    SetUserDataVariable(version, "blobVersion", parameters);
    if (version == 0 || (version >= kFirstStep && version <= kLastStep)) {
        if (version == 0) ApplyMigrationStep(0);
        for (int step = std::max(static_cast<int>(version), kFirstStep); step <= kLastStep; ++step)
            ApplyMigrationStep(step);
    }

    SetKSUserDataVariables(parameters);

    if (version < kBlobVersion) {
        // Every older blob, whatever steps it ran, reaches the server complete.
        m_blobVersion = kBlobVersion;
        SetKSUserDataDictionary(parameters);
        engine::Dictionary* blob = new engine::Dictionary();
        SetKSUserDataDictionary(blob);
        SaveMigratedRecordToServer(blob);
        blob->release();
    }
    SetCollectiblesDictionaryToBlob();
}

void LVBUserData::SaveMigratedRecordToServer(engine::Dictionary* blob) {
    // Without a hub (a record used on its own) there is no server to save to.
    if (kestova::KSUserDataManager* manager = kestova::KSUserDataManager::GetInstance())
        manager->SaveUserDataToServer(blob);
}

// ---- Reading, writing and comparing the blob ---------------------------------------------------

void LVBUserData::SetUserDataVariables(engine::Dictionary* parameters) {
    WLUserData::SetUserDataVariables(parameters);
    for (const ProductField& f : ProductFields()) {
        if (!f.readAndCompared) continue;
        std::visit([&](auto member) { SetUserDataVariable(this->*member, f.key, parameters); }, f.member);
    }
}

void LVBUserData::SetUserDataDictionary(engine::Dictionary* dict) {
    WLUserData::SetUserDataDictionary(dict);
    for (const ProductField& f : ProductFields())
        std::visit([&](auto member) { SetUserDataDict(this->*member, f.key, dict); }, f.member);
}

engine::Dictionary* LVBUserData::GetModifiedUserDataDictionary() {
    WLUserData::GetModifiedUserDataDictionary();
    CheckAndSetModifiedDictionary(m_blobVersion, "blobVersion");
    // The server adds a power-up save's offsets to its own counts: the
    // device's sent as a total while it waits would be stored first and the
    // offsets then added on top; sent after it settled and before the record
    // is read again, they may be counts the server never held.
    const bool powerUpsByOffset = PowerUpCountsUnsettled();
    for (const ProductField& f : ProductFields()) {
        if (!f.readAndCompared) continue;
        if (powerUpsByOffset && std::string(f.key) == "powerUps") continue;
        std::visit([&](auto member) { CheckAndSetModifiedDictionary(this->*member, f.key); }, f.member);
    }
    return getModifiedDict();
}

// ---- Profile and flags ---------------------------------------------------------------------------

void LVBUserData::UpdateFBRewardedStatus() {
    m_isSSOLoginBonusAwarded = true;
    m_isFBLoginBonusCollected = true;
}

void LVBUserData::UpdateFacebookDetails(engine::Dictionary* details) {
    if (!details) return;
    SetUserDataVariable(m_firstName, "firstName", details);
    SetUserDataVariable(m_lastName, "lastName", details);
    SetUserDataVariable(m_email, "email", details);
}

void LVBUserData::OnRefreshUpdate() {
    kestova::KSGame::GetInstance()->HandleEvent("USERDATA_REFRESH_UPDATE");
}

void LVBUserData::OnServerRecordRead(engine::Dictionary* server) {
    WLUserData::OnServerRecordRead(server);
    // A record without the counter, or with one that is no whole number, is
    // no word on the streak.
    engine::Object* start = server ? server->objectForKey("loosingStreakTimer") : nullptr;
    if (const std::optional<int64_t> read = zobrin::WholeIntegerOf(start))
        LVBGameDelegate::ForgetGiftedStreakEndedOnServer(*read);
}

int64_t LVBUserData::GetDaubAlertTime() {
    LVBGameDelegate* delegate = ProductDelegate();
    if (delegate && delegate->getGamePlayTutorialInProgress()) return -1;
    return m_daubAlertTime;
}

// ---- Collectibles, power-ups and rooms ------------------------------------------------------------

void LVBUserData::SetCollectiblesDictionaryToBlob() {
    LVBGameDelegate* delegate = ProductDelegate();
    if (!delegate || !m_shadowCardDetails) return;
    if (!m_souvenirs) m_souvenirs = new engine::Dictionary();
    for (const auto& card : *m_shadowCardDetails) {
        const long long mask = IntegerOf(card.object);
        if (mask <= 0) continue;
        const std::string machineId = delegate->GetMachineIDFromShadowCardId(card.key);
        const std::string setId =
            machineId.empty() ? std::string() : delegate->GetAllCollectibleIDInMachine(machineId);
        lvb::CollectibleSetVO* set = setId.empty() ? nullptr : delegate->GetCollectibleSetVO(setId);
        if (!set || !set->collectibles) continue;
        const size_t bits = std::min(kShadowCardBits, static_cast<size_t>(set->collectibles->count()));
        for (size_t position = 0; position < bits; ++position) {
            if (((mask >> position) & 1) == 0) continue;
            auto* id = dynamic_cast<engine::String*>(set->collectibles->objectAtIndex(position));
            if (!id) continue;
            engine::Object* count = m_souvenirs->objectForKey(id->getString());
            // Found once is enough: a count the player already has stays.
            if (!count || IntegerOf(count) == 0)
                m_souvenirs->setObject(ZBRString::createWithString("1"), id->getString());
        }
    }
}

engine::Dictionary* LVBUserData::GetCollectibleStates() {
    if (!m_collectibles) m_collectibles = new engine::Dictionary();
    return m_collectibles;
}

void LVBUserData::AddPowerUpsToBlob(engine::Dictionary* amounts, bool subtract) {
    if (!amounts || amounts->count() == 0) return;
    if (!m_powerUps) m_powerUps = new engine::Dictionary();
    engine::Dictionary* offsets = new engine::Dictionary();
    for (const auto& entry : *amounts) {
        const long long amount = IntegerOf(entry.object);
        if (amount == 0) continue;
        const long long count = IntegerOf(m_powerUps->objectForKey(entry.key));
        if (!subtract)
            StoreDigits(m_powerUps, count + amount, entry.key);
        else if (count >= amount)
            StoreDigits(m_powerUps, count - amount, entry.key);
        // The server is told each amount as asked for, in both directions.
        StoreDigits(offsets, amount, entry.key);
    }
    engine::Dictionary* request = new engine::Dictionary();
    request->setObject(offsets, "powerUpOffset");
    if (LVBGameDelegate* delegate = ProductDelegate())
        delegate->SavePowerUpToServer(zobrin::ZBRJSONParser::GetJsonString(request));
    request->release();
    offsets->release();
    if (kestova::KSUserDataManager* manager = kestova::KSUserDataManager::GetInstance())
        manager->SaveModifiedUserData();
}

void LVBUserData::DropRoomData() {
    for (auto& room : m_roomData) room.second->autorelease();
    m_roomData.clear();
}

LVBUserMachineData* LVBUserData::GetUserRoomData(const std::string& roomId) {
    auto* list = m_bingo ? dynamic_cast<engine::Dictionary*>(m_bingo->objectForKey("machineList")) : nullptr;
    if (!list) return nullptr;
    DropRoomData();
    // Only the room asked for: a map asks once per tile, and a record for
    // every room of the list each time would grow with the square of the rooms.
    auto* entry = dynamic_cast<engine::Dictionary*>(list->objectForKey(roomId));
    if (!entry) return nullptr;
    auto* room = new LVBUserMachineData();  // owned by the autorelease pool
    room->InitWithDictionary(entry);
    room->retain();
    m_roomData[roomId] = room;
    return room;
}

bool LVBUserData::AddEnabledUserRoom(const std::string& roomId) {
    auto* list = m_bingo ? dynamic_cast<engine::Dictionary*>(m_bingo->objectForKey("machineList")) : nullptr;
    if (!list || list->objectForKey(roomId)) return false;
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setObject(ZBRString::createWithBool(true), "enabled");
    list->setObject(entry, roomId);
    return true;
}

}  // namespace lvb
