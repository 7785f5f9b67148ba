// The casino record's operations that change the player's values: coins,
// energy, XP and the purchased totals, the power-up counts and their sink,
// the subscription reward, the reimbursement and the first-use bonus list.
#include "game/user/WLUserData.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/SlotMachineLoader.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "store/KSPowerUpsVO.h"

#include <json/json.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace whitelabel {

using zobrin::SaturatingAdd;
using zobrin::ZBRString;

namespace {

// Adds to the field and answers what was really added (less than the amount
// only at the end of the range), so that a baseline moved by it keeps the
// difference between field and baseline.
long long AddTo(long long& field, long long amount) {
    const long long before = field;
    field = SaturatingAdd(field, amount);
    return field - before;
}

engine::Dictionary* OneEntry(const char* key, long long value) {
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(ZBRString::createWithLongLong(value), key);
    return dict;
}

long long CountOf(engine::Object* value) {
    auto* text = dynamic_cast<engine::String*>(value);
    if (!text || text->length() == 0) return 0;
    return atoll(text->getCString());
}

// The baseline entry moved by an amount, modulo 2^64 as the deltas are
// computed, so that the difference between field and baseline stays exact.
long long MovedBaseline(engine::Dictionary* baseline, const char* key, long long by) {
    const long long base = CountOf(baseline ? baseline->objectForKey(key) : nullptr);
    return static_cast<long long>(static_cast<unsigned long long>(base) +
                                  static_cast<unsigned long long>(by));
}

bool IsCount(engine::Object* value) {
    auto* text = dynamic_cast<engine::String*>(value);
    if (!text || text->length() == 0 || text->length() > 19) return false;
    const std::string& digits = text->getString();
    for (size_t i = 0; i < digits.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(digits[i])) &&
            !(i == 0 && digits[i] == '-' && digits.size() > 1))
            return false;
    // Nineteen digits may be beyond the range, which atoll would cut to its end.
    return zobrin::WholeNumberOf(digits).has_value();
}

// The server's entries of a collection the device changed too: each entry
// the device changed keeps that change, a count as its difference on top of
// the server's count, anything else as the device has it.
engine::Dictionary* MergedChanges(engine::Dictionary* server, engine::Dictionary* before,
                                  engine::Dictionary* live) {
    engine::Dictionary* merged = engine::Dictionary::create();
    for (const auto& entry : *server) {
        engine::Object* copy = entry.object->copy();
        merged->setObject(copy, entry.key);
        copy->release();
    }
    for (const auto& entry : *live) {
        engine::Object* was = before ? before->objectForKey(entry.key) : nullptr;
        if (was && zobrin::ZBRJSONParser::HasSameJsonString(entry.object, was)) continue;
        engine::Object* now = merged->objectForKey(entry.key);
        if (IsCount(entry.object) && (!was || IsCount(was)) && (!now || IsCount(now))) {
            const auto sum = static_cast<unsigned long long>(CountOf(now)) +
                             static_cast<unsigned long long>(CountOf(entry.object)) -
                             static_cast<unsigned long long>(CountOf(was));
            merged->setObject(ZBRString::createWithString(std::to_string(static_cast<long long>(sum))),
                              entry.key);
        } else {
            merged->setObject(entry.object, entry.key);
        }
    }
    return merged;
}

}  // namespace

// ---- Currencies and XP -----------------------------------------------------------------------

int64_t WLUserData::AddCoins(int64_t amount) {
    AddTo(m_coins, amount);
    return m_coins;
}

int64_t WLUserData::AddEnergy(int64_t amount) {
    AddTo(m_energy, amount);
    return m_energy;
}

int64_t WLUserData::AddXp(int64_t amount) {
    kestova::KSLevelManager::GetInstance()->UpdateXP(amount);
    return GetXp();
}

int64_t WLUserData::AddPaidCoins(int64_t amount) {
    AddTo(m_paidCoins, amount);
    return m_paidCoins;
}

int64_t WLUserData::AddPaidEnergy(int64_t amount) {
    AddTo(m_paidEnergy, amount);
    return m_paidEnergy;
}

void WLUserData::AddCoinOffsetForDisplay(int64_t amount) {
    const long long added = AddTo(m_coins, amount);
    UpdateOffsetUserDataDictionary(OneEntry("coins", added));
}

void WLUserData::AddEnergyOffsetForDisplay(int64_t amount) {
    const long long added = AddTo(m_energy, amount);
    UpdateOffsetUserDataDictionary(OneEntry("energy", added));
}

void WLUserData::TakeServerValuesKeepingPending(engine::Dictionary* server) {
    if (!server) return;
    engine::Dictionary* baseline = getParameters();
    // What the device changed since it last took the server's, and the
    // baseline's entries the server's are about to replace.
    const std::set<std::string> changed = FieldsChangedSinceBaseline();
    engine::Dictionary* before = engine::Dictionary::create();
    if (baseline)
        for (const auto& entry : *server)
            if (engine::Object* was = baseline->objectForKey(entry.key)) {
                engine::Object* copy = was->copy();
                before->setObject(copy, entry.key);
                copy->release();
            }
    auto follow = [this, server, baseline](long long& field, const char* key) {
        engine::Object* value = server->objectForKey(key);
        if (!value) return;
        // One the baseline does not take moves nothing.
        auto* text = dynamic_cast<engine::String*>(value);
        if (text && !ReadsAsItsField(key, text->getString())) return;
        const auto now = static_cast<unsigned long long>(zobrin::IntegerOf(value));
        const auto before =
            static_cast<unsigned long long>(baseline ? zobrin::IntegerOf(baseline->objectForKey(key)) : 0);
        // The change wraps as the offsets' deltas do.
        AddTo(field, static_cast<long long>(now - before));
    };
    const bool purchasing = IsPurchaseInProgress();
    follow(m_coins, "coins");
    follow(m_paidCoins, "paidCoins");
    follow(m_xp, "xp");
    if (!purchasing) follow(m_energy, "energy");
    follow(m_paidEnergy, "paidEnergy");
    engine::Dictionary* taken = server;
    if (purchasing) {
        // The shown energy stays as it is while a purchase runs, and so does
        // its baseline: a baseline moved alone would turn the server's change
        // (the purchase's own energy, a spend refused as not covered) into a
        // difference that the first save after the purchase sends.
        taken = engine::Dictionary::create();
        for (const auto& entry : *server)
            if (entry.key != "energy") taken->setObject(entry.object, entry.key);
    }
    UpdateParameterDict(taken);
    FollowTakenValues(taken, before, changed);
}

std::set<std::string> WLUserData::FieldsChangedSinceBaseline() {
    std::set<std::string> changed;
    engine::Dictionary* modified = GetModifiedKSUserDataDictionary();
    if (modified)
        for (const auto& entry : *modified) changed.insert(entry.key);
    // Collections by their text, also those a full save leaves out for now
    // (power-up counts whose own save has not settled).
    engine::Dictionary* baseline = getParameters();
    engine::Dictionary* live = engine::Dictionary::create();
    SetKSUserDataDictionary(live);
    for (const auto& entry : *live) {
        const bool collection =
            dynamic_cast<engine::Dictionary*>(entry.object) || dynamic_cast<engine::Array*>(entry.object);
        if (collection && !zobrin::ZBRJSONParser::HasSameJsonString(
                              entry.object, baseline ? baseline->objectForKey(entry.key) : nullptr))
            changed.insert(entry.key);
    }
    return changed;
}

void WLUserData::FollowTakenValues(engine::Dictionary* taken, engine::Dictionary* before,
                                   const std::set<std::string>& changed) {
    // The balances followed the server's change already, the device's own on top.
    static const std::set<std::string> followed = {"coins", "paidCoins", "xp", "energy", "paidEnergy"};
    engine::Dictionary* baseline = getParameters();
    if (!baseline) return;
    engine::Dictionary* live = engine::Dictionary::create();
    SetKSUserDataDictionary(live);
    // Read, compared, never written into a blob: read back as they are.
    SetUserDataDict(m_lastRodirizadeCoinValue, "_lastRodirizadeCoinValue", live);
    SetUserDataDict(m_lastBetForRodirizade, "_lastBetForRodirizade", live);
    SetUserDataDict(m_coinBalanceForRodirizade, "_coinBalanceForRodirizade", live);
    bool moved = false;
    std::vector<std::string> keys;
    for (const auto& entry : *live) keys.push_back(entry.key);
    for (const std::string& key : keys) {
        if (followed.count(key) > 0) continue;
        engine::Object* now = baseline->objectForKey(key);
        if (changed.count(key) == 0) {
            // Unchanged on the device: the field is the baseline's entry, read
            // from it exactly as an install reads it.
            if (now) live->setObject(now, key);
            moved = moved || taken->objectForKey(key) != nullptr;
            continue;
        }
        auto* counts = dynamic_cast<engine::Dictionary*>(live->objectForKey(key));
        auto* server = dynamic_cast<engine::Dictionary*>(taken->objectForKey(key) ? now : nullptr);
        if (!counts || !server) continue;
        // Changed on the device and by the server: the server's entries with
        // the device's own change of each on top.
        live->setObject(
            MergedChanges(server, dynamic_cast<engine::Dictionary*>(before->objectForKey(key)), counts), key);
        moved = true;
    }
    if (moved) SetKSUserDataVariables(live);
}

void WLUserData::TakeBackRefusedOffsets(engine::Dictionary* refused) {
    if (!refused) return;
    engine::Dictionary* taken = engine::Dictionary::create();
    auto takeBack = [refused, taken](long long& field, const char* key) {
        engine::Object* value = refused->objectForKey(key);
        if (!value) return;
        // Negated as the deltas wrap; the baseline moves by what the field
        // really lost, so the difference between them stays as it was.
        const auto amount = static_cast<unsigned long long>(zobrin::IntegerOf(value));
        taken->setObject(ZBRString::createWithLongLong(AddTo(field, static_cast<long long>(0ULL - amount))),
                         key);
    };
    takeBack(m_coins, "coins");
    takeBack(m_paidCoins, "paidCoins");
    takeBack(m_xp, "xp");
    takeBack(m_energy, "energy");
    takeBack(m_paidEnergy, "paidEnergy");
    UpdateOffsetUserDataDictionary(taken);
}

void WLUserData::UpdateAndSyncLocalCoins(int64_t amount) {
    const long long added = AddTo(m_coins, amount);
    UpdateOffsetUserDataDict(m_coins, "coins", OneEntry("coins", added));
}

void WLUserData::UpdateAndSyncLocalEnergy(int64_t amount) {
    const long long added = AddTo(m_energy, amount);
    UpdateOffsetUserDataDict(m_energy, "energy", OneEntry("energy", added));
}

void WLUserData::UpdateAndSyncLocalXp(int64_t amount) {
    const long long added = AddTo(m_xp, amount);
    UpdateOffsetUserDataDict(m_xp, "xp", OneEntry("xp", added));
}

void WLUserData::SyncXpAddedForOwnSave(int64_t added) {
    UpdateOffsetUserDataDict(m_xp, "xp", OneEntry("xp", added));
}

// ---- Power-ups -------------------------------------------------------------------------------

int32_t WLUserData::GetUserPowerUpCount() {
    if (!m_powerUps) return 0;
    // The counts are keyed "powerItem1" to "powerItemN"; only those are summed.
    const unsigned int entries = m_powerUps->count();
    long long sum = 0;
    for (unsigned int i = 1; i <= entries; ++i)
        sum = SaturatingAdd(sum, CountOf(m_powerUps->objectForKey("powerItem" + std::to_string(i))));
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

int64_t WLUserData::GetPowerUPCountForItem(const std::string&) {
    return 0;
}

void WLUserData::UpdateAndSyncLocalPowerUps(engine::Dictionary* powerUps) {
    if (!powerUps) return;
    // The counts are the baseline's "powerUps" entry: merged there (not among
    // the blob's top-level keys) the next full save finds nothing changed.
    if (engine::Dictionary* baseline = getParameters()) {
        auto* synced = dynamic_cast<engine::Dictionary*>(baseline->objectForKey("powerUps"));
        if (!synced) {
            synced = engine::Dictionary::create();
            baseline->setObject(synced, "powerUps");
        }
        UpdateDictionary(powerUps, synced);
    }
    if (!m_powerUps) m_powerUps = new engine::Dictionary();
    UpdateDictionary(powerUps, m_powerUps);
}

std::string WLUserData::GetPowerAnalyticsList(engine::Dictionary* powerUps, bool skipZero) const {
    engine::Dictionary* list = engine::Dictionary::create();
    if (powerUps && powerUps->count() > 0) {
        engine::Dictionary* sheet = kestova::KSGameDataManager::GetVODictionary<kestova::KSPowerUpsVO>(
            kestova::KSPowerUpsVO::kSheet, kestova::KSPowerUpsVO::kKeyColumn);
        for (const auto& entry : *powerUps) {
            auto* powerUp = dynamic_cast<kestova::KSPowerUpsVO*>(sheet->objectForKey(entry.key));
            if (!powerUp) continue;
            auto* count = dynamic_cast<engine::String*>(entry.object);
            if (skipZero && (!count || count->intValue() == 0)) continue;
            engine::Object* value = entry.object->copy();
            list->setObject(value, powerUp->analyticsID);
            value->release();
        }
    }
    // Escaped for a place inside another JSON string: quoted, then unquoted.
    const std::string quoted = Json::valueToQuotedString(zobrin::ZBRJSONParser::GetJsonString(list).c_str());
    return ZBRString::stringByRemovingFirstIndex(ZBRString::stringByRemovingLastIndex(quoted));
}

std::string WLUserData::GetPowerBalanceAnalyticsList() const {
    return GetPowerAnalyticsList(m_powerUps, false);
}

void WLUserData::UpdatePowerupData(engine::Dictionary* answer) {
    if (!answer) return;
    UpdateAndSyncLocalPowerUps(dynamic_cast<engine::Dictionary*>(answer->objectForKey("powerUps_")));

    int sinkType = 0;
    engine::Dictionary* spent = dynamic_cast<engine::Dictionary*>(answer->objectForKey("paidPowerUpsOffset"));
    if (spent && spent->count() > 0)
        sinkType = 1;
    else
        spent = dynamic_cast<engine::Dictionary*>(answer->objectForKey("powerUpsOffset"));

    std::string place;
    if (kestova::KSGame* hub = kestova::KSGame::GetInstance()) place = hub->getCurrentScreen();
    kestova::KSMachineVO* room = place.empty() ? nullptr
                                               : kestova::KSMachineManager::GetInstance()->GetMachineData(
                                                     place, kestova::KSMachineCategoryBingo);
    if (room) place = room->GetMachineAnalyticsName();

    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->TrackEconomySink(
        sinkType, analytics->GetTertiaryCurrencyName(), kestova::KestovaAnalyticsManager::powerup_activated,
        place, GetPowerAnalyticsList(spent, true), std::to_string(GetPrimaryCurrency()),
        std::to_string(GetXp()), std::to_string(GetSecondaryCurrency()), GetPowerBalanceAnalyticsList(), 3);
}

void WLUserData::UpdatePowerup(engine::Dictionary* powerUps) {
    if (kestova::KSUserDataManager* manager = kestova::KSUserDataManager::GetInstance())
        manager->UpdatePowerup(powerUps);
}

// ---- Subscription, reimbursement and first use -----------------------------------------------

bool WLUserData::UpdateCustomSubscription() {
    kestova::KSUserDataManager* manager = kestova::KSUserDataManager::GetInstance();
    // The eligibility is the calendar's: its owner takes it down once the day's
    // reward has been shown.
    if (!manager || !manager->GetSubscriptionSaleEligibleForReward()) return false;

    const int64_t amount = manager->GetSubscriptionAmount();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // The server has credited the reward already: the baselines move by what
    // reached this record, so no difference is left to send (nor a missing
    // credit sent back as a debit).
    const long long coinsBefore = m_coins;
    casino->AddPrimaryCurrency(amount);
    engine::Dictionary* synced =
        OneEntry("coins", MovedBaseline(getParameters(), "coins", m_coins - coinsBefore));

    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    int sourceType = 0;
    if (!manager->GetSubscriptionSaleTrialPeriod()) {
        sourceType = 1;
        const long long paidBefore = m_paidCoins;
        if (auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>()) record->AddPaidCoins(amount);
        synced->setObject(ZBRString::createWithLongLong(
                              MovedBaseline(getParameters(), "paidCoins", m_paidCoins - paidBefore)),
                          "paidCoins");
    }
    analytics->TrackEconomySource(
        sourceType, "coins", "purchase_bonus_day" + std::to_string(manager->GetSubscriptionSaleCurrentDay()),
        manager->GetSubscriptionSalePackName(), "", std::to_string(amount),
        std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()), "", 3);
    UpdateDictionary(synced, getParameters());
    return true;
}

bool WLUserData::ShowReimbersment() {
    engine::Dictionary* baseline = getParameters();
    auto* pending = dynamic_cast<ZBRString*>(baseline ? baseline->objectForKey("reimbursement") : nullptr);
    if (!pending || pending->longLongValue() < 1) return false;
    AddReimbursement();
    return true;
}

void WLUserData::AddReimbursement() {
    if (kestova::KSUserDataManager* manager = kestova::KSUserDataManager::GetInstance())
        manager->AddReimbursement();
}

void WLUserData::UpdateReimbursement(int32_t amount) {
    UpdateAndSyncLocalEnergy(amount);
}

bool WLUserData::IsMachineFUECompleted(const std::string& machineId) {
    if (!m_machineFUEBonusShown) return false;
    for (engine::Object* shown : *m_machineFUEBonusShown) {
        auto* id = dynamic_cast<engine::String*>(shown);
        if (id && id->getString() == machineId) return true;
    }
    return false;
}

void WLUserData::OnServerRecordRead(engine::Dictionary* server) {
    if (!server) return;
    SlotMachineLoader::ForgetFirstUsesEndedOnServer(
        dynamic_cast<engine::Array*>(server->objectForKey("machineFUEBonusShown")));
}

void WLUserData::MachineFUEBonusTriggered(const std::string& machineId) {
    m_completedFUEBonus = true;
    if (IsMachineFUECompleted(machineId)) return;
    if (!m_machineFUEBonusShown) m_machineFUEBonusShown = new engine::Array();
    m_machineFUEBonusShown->addObject(ZBRString::createWithString(machineId));
    if (kestova::KSUserDataManager* manager = kestova::KSUserDataManager::GetInstance())
        manager->SaveModifiedUserData();
}

}  // namespace whitelabel
