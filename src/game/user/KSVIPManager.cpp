/*
 * Keeps the player's VIP tier, status points and reward points on the client and works out what
 * purchases, level-ups and events earn at that tier. Rows for tiers and packs come from game data
 * through InitializeVIPManager, which must run before any bonus can be more than the plain amount.
 * Most earning methods follow one path: compute the bonus from the current tier row, add the
 * points locally, then contact the server. Answers are merged back into the same local state,
 * where tier and status points can only rise. Other code learns of changes through posted
 * notifications.
 */
#include "game/user/KSVIPManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/KSDynamoDBParser.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/VIPGameDataVO.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"

#include <cinttypes>
#include <cstdlib>

namespace kestova {

namespace {

// "User.getVipData" is tried this many times more after a failure before the
// failure is reported.
constexpr int32_t kVipDataRetries = 3;

// value + value × share in single precision, truncated toward zero.
int64_t WithShare(int64_t value, float share) {
    // With 3 and a share of 0.5 this is 4.5, returned as 4. A float holds whole numbers exactly
    // only up to 16777216, so a larger value may be rounded even with a share of 0: 16777217 comes
    // back as 16777216.
    float base = static_cast<float>(value);
    return zobrin::SaturatingFromDouble(static_cast<double>(base + base * share));
}

int64_t Int64Member(engine::Dictionary* from, const char* key) {
    // Parses as strtoll does: text without leading digits gives 0, "12abc" gives 12, and a number
    // too large for 64 bits stops at the limit.
    return std::strtoll(zobrin::TextMember(from, key).c_str(), nullptr, 10);
}

void Post(const char* name, engine::Object* payload = nullptr) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

void PostTierUpdated(int32_t tier) {
    Post(KSVIPManager::kTierUpdatedNotification, zobrin::BoxedNumber<int>::numberWithValue(tier));
}

std::string UserId() {
    return KSUserDataManager::GetInstance()->GetUserIdWithPrefix();
}
std::string PlatformName() {
    return KSGenericUtils::GetInstance()->GetPlatform();
}
std::string GameVersion() {
    return KSGenericUtils::GetInstance()->GetGameVersion();
}

}  // namespace

namespace {

KSVIPManager* g_manager = nullptr;

// Registers Purge with the game layer of the process-state reset, which is how the manager comes
// to be released.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "KSVIPManager", &KSVIPManager::Purge);

}  // namespace

KSVIPManager* KSVIPManager::GetInstance() {
    if (!g_manager) g_manager = new KSVIPManager();  // lives until the process-state reset
    return g_manager;
}

void KSVIPManager::Purge() {
    engine::safeRelease(g_manager);
}

KSVIPManager::~KSVIPManager() {
    engine::assignRetained(m_tiers, static_cast<engine::Dictionary*>(nullptr));
    engine::assignRetained(m_benefits, static_cast<engine::Dictionary*>(nullptr));
}

// Starts over with new tables and a blank player state, then asks the server for the real figures.
// Clearing m_initialized keeps the first answer from being announced as a tier upgrade.
void KSVIPManager::InitializeVIPManager(engine::Array* tierRows, engine::Array* benefitRows) {
    m_data = VIPUserData();
    m_initialized = false;

    engine::Dictionary* tiers = engine::Dictionary::create();
    for (engine::Object* object : *KSGameDataManager::GetVOArray<VIPGameDataVO>(tierRows)) {
        auto* row = static_cast<VIPGameDataVO*>(object);
        // Keyed by the tier number as text, so tier 3 is stored under "3", which is the form
        // CurrentTierRow looks up. If two rows share a tier, the later one wins.
        tiers->setObject(row, std::to_string(row->tier));
    }
    setVIPGameDataVO(tiers);

    engine::Dictionary* benefits = engine::Dictionary::create();
    for (engine::Object* object : *KSGameDataManager::GetVOArray<VIPPurchaseBenefitsVO>(benefitRows)) {
        auto* row = static_cast<VIPPurchaseBenefitsVO*>(object);
        benefits->setObject(row, row->id);
    }
    setVIPPurchaseBenefitsVO(benefits);

    m_failureRetryCount = 0;
    // The empty pack id marks a plain status request that belongs to no purchase.
    GetVIPStatusFromServer("");
}

// Null before the tables are set and for a tier that has no row. Callers must check, and they
// treat null as a tier without extras.
VIPGameDataVO* KSVIPManager::CurrentTierRow() const {
    return m_tiers ? dynamic_cast<VIPGameDataVO*>(m_tiers->objectForKey(std::to_string(m_data.currentTier)))
                   : nullptr;
}

KSVIPManager::VIPStatus KSVIPManager::GetVIPStatus() const {
    VIPStatus status;
    status.user = m_data;
    // Without a row the three tier figures keep the defaults of VIPStatus, while the player's own
    // figures are still filled in.
    if (VIPGameDataVO* row = CurrentTierRow()) {
        status.pointsRequired = row->pointsRequired;
        status.upgradePoint = row->upgradePoint;
        status.upgradableTier = row->upgradableTier;
    }
    return status;
}

// ---- Earning ----------------------------------------------------------------------------------------

std::pair<int32_t, int32_t> KSVIPManager::GetPurchaseRewardsForPack(const std::string& packId,
                                                                    bool firstPurchase) const {
    auto* row = m_benefits ? dynamic_cast<VIPPurchaseBenefitsVO*>(m_benefits->objectForKey(packId)) : nullptr;
    // A pack that is not in the table earns no points; its coins are still worked out by
    // PurchaseFigures.
    if (!row) return {0, 0};
    if (firstPurchase) return {row->firstPurchaseStatusPoints, row->firstPurchaseRewardPoints};
    return {row->recurringPurchaseStatusPoints, row->recurringPurchaseRewardPoints};
}

// Only computes and changes nothing, so each purchase method decides itself whether to add the
// points. Take 1000 coins, an extra share of 0.25 and a tier share of 0.25: the share is 0.5,
// coinsWithBonus 1500 and bonusCoins 500. The extra share raises coins only; points use the tier's
// own shares.
KSVIPManager::PurchaseBonus KSVIPManager::PurchaseFigures(const std::string& packId, int64_t coins,
                                                          bool firstPurchase, float extraShare) const {
    // A tier without a row grants no extra share.
    VIPGameDataVO* row = CurrentTierRow();
    std::pair<int32_t, int32_t> points = GetPurchaseRewardsForPack(packId, firstPurchase);
    PurchaseBonus bonus;
    bonus.share = extraShare + (row ? row->additionalCoinsOnPurchase : 0);
    bonus.statusPoints = WithShare(points.first, row ? row->additionalStatusPointsOnPurchase : 0);
    bonus.rewardPoints = WithShare(points.second, row ? row->additionalRewardPointsOnPurchase : 0);
    bonus.coinsWithBonus = WithShare(coins, bonus.share);
    // The bonus alone, truncated separately from the total above: 3 coins at a share of 0.5 give a
    // bonus of 1 and a total of 4.
    bonus.bonusCoins =
        zobrin::SaturatingFromDouble(static_cast<double>(static_cast<float>(coins) * bonus.share));
    return bonus;
}

KSVIPManager::PurchaseBonus KSVIPManager::GetBonusDataForPurchaseOf(const std::string& packId, int64_t coins,
                                                                    bool firstPurchase) {
    // The figures must be taken before the points are added, since the added points can raise the
    // tier. The purchase is thus paid at the tier held when it was made.
    PurchaseBonus bonus = PurchaseFigures(packId, coins, firstPurchase, 0);
    UpdateUserVIPStatus(bonus.statusPoints, bonus.rewardPoints);
    GetVIPStatusFromServer(packId);
    return bonus;
}

KSVIPManager::PurchaseBonus KSVIPManager::GetBonusDataForRevalidationPurchaseOf(const std::string& packId,
                                                                                int64_t coins,
                                                                                bool firstPurchase) {
    // A revalidated purchase adds no points locally; the player's totals change only through the
    // server's answer.
    PurchaseBonus bonus = PurchaseFigures(packId, coins, firstPurchase, 0);
    GetVIPStatusFromServer(packId);
    return bonus;
}

KSVIPManager::PurchaseBonus KSVIPManager::GetVIPBonusAndRewardsForPurchase(const std::string& packId,
                                                                           int64_t coins, bool firstPurchase,
                                                                           float extraShare) {
    // Like GetBonusDataForPurchaseOf, but with an extra coin share from the caller on top of the
    // tier's.
    PurchaseBonus bonus = PurchaseFigures(packId, coins, firstPurchase, extraShare);
    UpdateUserVIPStatus(bonus.statusPoints, bonus.rewardPoints);
    GetVIPStatusFromServer(packId);
    return bonus;
}

KSVIPManager::Bonus KSVIPManager::GetBonusDataForLevelUp(int32_t level, int64_t coins, int32_t levelJump) {
    VIPGameDataVO* row = CurrentTierRow();
    Bonus bonus;
    // Points are granted per level gained: a jump of 3 at 20 points gives 60. The coin share below
    // is applied once, however many levels were jumped. A product too large for the type stops at
    // its limit.
    bonus.statusPoints = zobrin::SaturatingMultiply(levelJump, row ? row->statusPointsForLevelUp : 0);
    bonus.rewardPoints = zobrin::SaturatingMultiply(levelJump, row ? row->rewardPointsForLevelUp : 0);
    bonus.share = row ? row->additionalBonusForLevelUp : 0;
    bonus.coinsWithBonus = WithShare(coins, bonus.share);
    UpdateUserVIPStatus(bonus.statusPoints, bonus.rewardPoints);
    GetVIPStatusFromServerForLevelUp(level, levelJump);
    return bonus;
}

KSVIPManager::Bonus KSVIPManager::GetBonusDataForEvent(const std::string& event, int64_t coins,
                                                       int32_t count) {
    VIPGameDataVO* row = CurrentTierRow();
    Bonus bonus;
    // Stays the exact amount unless the tier lists a bonus for this event, so ordinary events
    // avoid the float rounding in WithShare.
    bonus.coinsWithBonus = coins;
    if (row) {
        const char* key = event.c_str();
        // Each of the three tables may list the event or not, independently of the others. A count
        // of 3 with an award of "5" gives 15 points.
        if (zobrin::HasMember(row->extraStatusPointAwards, key))
            bonus.statusPoints =
                zobrin::SaturatingMultiply(count, Int64Member(row->extraStatusPointAwards, key));
        if (zobrin::HasMember(row->extraRewardPointAwards, key))
            bonus.rewardPoints =
                zobrin::SaturatingMultiply(count, Int64Member(row->extraRewardPointAwards, key));
        if (zobrin::HasMember(row->extraBonusAdditions, key)) {
            bonus.share = std::strtof(zobrin::TextMember(row->extraBonusAdditions, key).c_str(), nullptr);
            // The count multiplies points but not coins: 100 coins at a share of 0.25 become 125
            // for any count.
            bonus.coinsWithBonus = WithShare(coins, bonus.share);
        }
    }
    UpdateUserVIPStatus(bonus.statusPoints, bonus.rewardPoints);
    GetVIPStatusFromServerForEvent(event, count);
    return bonus;
}

// Adds earned points at once, without waiting for the server. Several tiers may be passed in one
// go, yet a single notification is posted, carrying the final tier.
void KSVIPManager::UpdateUserVIPStatus(int64_t statusPoints, int64_t rewardPoints) {
    m_data.statusPoints = zobrin::SaturatingAdd(m_data.statusPoints, statusPoints);
    m_data.rewardPoints = zobrin::SaturatingAdd(m_data.rewardPoints, rewardPoints);
    int32_t before = m_data.currentTier;
    CheckAndUpgradeTier();
    if (m_data.currentTier > before) PostTierUpdated(m_data.currentTier);
}

void KSVIPManager::CheckAndUpgradeTier() {
    // Stops at a tier without a row: there is nothing to compare against.
    for (VIPGameDataVO* row = CurrentTierRow();
         row && row->upgradableTier && m_data.statusPoints >= row->upgradePoint; row = CurrentTierRow()) {
        ++m_data.currentTier;
    }
}

// ---- Server -------------------------------------------------------------------------------------------

void KSVIPManager::GetVIPStatusFromServer(const std::string& packId) {
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSVIPManager::GetVIPStatusFromServerSuccess), this,
        engine::callfuncO_selector(&KSVIPManager::GetVIPStatusFromServerFailed), "User.getVipData", UserId(),
        packId, PlatformName(), GameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

// Takes the answer to a status request and also, through the outbox, the answer to a point report.
// Points added locally may be ahead of the server, so a lower tier or lower status points are
// ignored.
void KSVIPManager::GetVIPStatusFromServerSuccess(engine::Object* answer) {
    m_failureRetryCount = 0;
    if (engine::Dictionary* data =
            zobrin::DictionaryMember(dynamic_cast<engine::Dictionary*>(answer), "data")) {
        int32_t tier = zobrin::IntMember(data, "tier");
        // With a local tier of 3 an answer of 2 changes nothing, while an answer of 4 is taken
        // over.
        if (tier > m_data.currentTier) {
            if (m_initialized) PostTierUpdated(tier);
            m_data.currentTier = tier;
        }
        int64_t statusPoints = Int64Member(data, "statusPoints");
        if (statusPoints > m_data.statusPoints) m_data.statusPoints = statusPoints;
        // Reward points follow the server in both directions, as they can go down. An answer
        // without them keeps the local total instead of setting it to 0.
        if (zobrin::HasMember(data, "rewardPoints")) m_data.rewardPoints = Int64Member(data, "rewardPoints");
        std::string event = zobrin::TextMember(data, "event");

        std::string coins, xp, energy;
        // There may be no player record yet; the event is then tracked with empty balances.
        if (KSUserData* record = KSUserDataManager::GetInstance()->getKSUserObject()) {
            coins = std::to_string(record->GetPrimaryCurrency());
            xp = std::to_string(record->GetXp());
            energy = std::to_string(record->GetSecondaryCurrency());
        }
        KestovaAnalyticsManager::GetInstance()->TrackVIPEvent(event, tier, statusPoints, m_data.rewardPoints,
                                                              coins, xp, energy);
        engine::log("VIPUserData: %d, %" PRId64 ", %" PRId64 ", %s", m_data.currentTier, m_data.statusPoints,
                    m_data.rewardPoints, event.c_str());
    }
    // Set even if the answer held no data: from now on a higher tier counts as an upgrade worth
    // announcing.
    m_initialized = true;
    Post(GetVIPStatusSuccess());
}

void KSVIPManager::GetVIPStatusFromServerFailed(engine::Object*) {
    // A first request and three retries make four tries. Each retry goes out at once, and a
    // success in between sets the count back to 0.
    if (m_failureRetryCount < kVipDataRetries) {
        ++m_failureRetryCount;
        GetVIPStatusFromServer("");
        return;
    }
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessage("Get VIP Status Call Failed", "User.getVipData",
                                                            KSInhouseErrorTracker::GetFrameworkOwner());
    // Gives the next request its full number of retries again.
    m_failureRetryCount = 0;
    Post(GetVIPStatusFailed());
}

void KSVIPManager::RegisterWithOutbox() {
    // The manager of the process settles a report, also one read back after a restart.
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kPointReportKind,
        zobrin::ServerOutbox::HandlersOf(&GetInstance, &KSVIPManager::GetVIPStatusFromServerSuccess,
                                         &KSVIPManager::SetVIPStatusToServerFailed));
}

void KSVIPManager::ReportPoints(const char* method, engine::Dictionary* report) {
    // The points change what the player holds on the server: the report waits
    // in the outbox until the server settles it, resent as the same request.
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    // The report is first put into DynamoDB's typed form and then turned into JSON text, which is
    // what the outbox stores and sends.
    std::string encoded = zobrin::ZBRJSONParser::GetJsonString(KSDynamoDBParser::encode(report));
    zobrin::ServerOutbox::GetInstance()->SendSigned(
        kPointReportKind, method, users->getFBSecretKey(), users->GetCurrentServerTime(), UserId(), encoded,
        PlatformName(), GameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

// Reports the level and the jump, not the points worked out locally. Both numbers travel as text.
void KSVIPManager::GetVIPStatusFromServerForLevelUp(int32_t level, int32_t levelJump) {
    engine::Dictionary* report = engine::Dictionary::create();
    report->setObject(engine::String::create(std::to_string(level)), "level");
    report->setObject(engine::String::create(std::to_string(levelJump)), "levelJump");
    ReportPoints("User.setVIPLevelUpStatusPoints", report);
}

void KSVIPManager::GetVIPStatusFromServerForEvent(const std::string& event, int32_t count) {
    engine::Dictionary* report = engine::Dictionary::create();
    report->setObject(engine::String::create(event), "event");
    report->setObject(engine::String::create(std::to_string(count)), "count");
    ReportPoints("User.setVIPCustomStatusPoints", report);
}

// Only announces the failure. The points already added locally stay, and no retry is started here
// because resending is the outbox's work.
void KSVIPManager::SetVIPStatusToServerFailed(engine::Object*) {
    Post(SetVIPStatusFailed());
}

void KSVIPManager::GetLoyaltyMallRewardPointsFromSever() {
    // Cleared before asking, so that an older total is not shown as current while the answer is
    // pending.
    m_loyaltyMallRewardPoints = 0;
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSVIPManager::GetLoyaltyMallRewardPointsSuccess), this,
        engine::callfuncO_selector(&KSVIPManager::GetLoyaltyMallRewardPointsFailed), "Vip.getRewardPoints",
        UserId(), PlatformName(), GameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

void KSVIPManager::GetLoyaltyMallRewardPointsSuccess(engine::Object* answer) {
    auto* dict = dynamic_cast<engine::Dictionary*>(answer);
    // If the member is missing, the 0 set by the request stays.
    if (zobrin::HasMember(dict, "nrp_points")) m_loyaltyMallRewardPoints = Int64Member(dict, "nrp_points");
}

}  // namespace kestova
