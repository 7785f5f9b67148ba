/*
 * Supplies poker web games with their bets, pay tables and coin packs, and reports their play to
 * analytics. GetBetStructure comes first: it loads the bet sheet that GetMaxBet, GetDefaultBet and
 * UpdateMaxBet then walk against the player's current level. GetMaxBet and UpdateMaxBet share
 * m_currentMaxBet, the highest bet last worked out, which decides whether a running game is told
 * of a raise. The table methods turn sheet rows into dictionaries of strings, and the tracking
 * methods add the common name, the number of active hands or the present balance to what the
 * caller reports.
 */
#include "casino/poker/MPPDataManager.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/BetStructureVO.h"
#include "casino/bets/WLUtility.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/PokerMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "store/KSCoinPackageVO.h"
#include "webgames/service/FennicManager.h"

#include <cmath>
#include <vector>

namespace whitelabel {

namespace {

// Answers null for an element of another type, so callers test the row before use. The index must
// lie below the list's count.
BetStructureVO* RowAt(engine::Array* rows, size_t index) {
    return dynamic_cast<BetStructureVO*>(rows->objectAtIndex(index));
}

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

}  // namespace

namespace {

MPPDataManager* g_manager = nullptr;

// Registers Purge with the process-state reset, which is what ends the manager's life; GetInstance
// itself never releases it.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "MPPDataManager", &MPPDataManager::Purge);

}  // namespace

MPPDataManager* MPPDataManager::GetInstance() {
    if (!g_manager) {
        g_manager = new MPPDataManager();  // lives until the process-state reset
        // Both members get a starting object, so a manager used before any sheet is loaded has an
        // empty bet list, not a null one.
        g_manager->setBetStructure(engine::Array::create());
        g_manager->setMachineConfigVo(new kestova::PokerMachineVO());  // value objects start autoreleased
    }
    return g_manager;
}

void MPPDataManager::Purge() {
    engine::safeRelease(g_manager);
}

// Gives back the references this object holds on its two members; both setters must therefore
// leave it owning what they store.
MPPDataManager::~MPPDataManager() {
    engine::safeRelease(m_betStructure);
    engine::safeRelease(m_machineConfigVo);
}

void MPPDataManager::setMachineConfigVo(kestova::PokerMachineVO* machine) {
    engine::assignRetained(m_machineConfigVo, machine);
}

// ---- Bets ----------------------------------------------------------------------------------------

engine::Array* MPPDataManager::GetBetStructure(const std::string& sheet, CurrentHTMLGameType type) {
    // Replaces the list that the other bet methods read, so their answers follow the sheet loaded
    // last.
    setBetStructure(kestova::KSGameDataManager::GetVOArray<BetStructureVO>(sheet));
    m_betStructureLoaded = true;

    const int64_t level = kestova::KSCasinoManager::GetInstance()->GetCurrentLevel();
    // For rows of 100, 100, 200 and 100, all open to the player, "all" becomes 100, 200, 100 and
    // "open" stays 100, 100, 200, 100. Locked rows enter "all" but not "open".
    std::vector<int32_t> all;
    std::vector<int32_t> open;
    for (size_t i = 0; i < m_betStructure->count(); ++i) {
        BetStructureVO* row = RowAt(m_betStructure, i);
        if (!row) continue;
        // Amounts are narrowed to 32 bits here, so a sheet value has to stay within 2,147,483,647.
        const auto amount = static_cast<int32_t>(row->value);
        // Only neighbours are merged; the open bets keep their repeats.
        if (all.empty() || all.back() != amount) all.push_back(amount);
        if (row->level <= level) open.push_back(amount);
    }

    engine::Array* result = engine::Array::create();
    // Classic poker gets a list with one dictionary, its amounts written as strings; other types
    // get a flat list of boxed integers. The "ante_limit" is the sheet's last amount, even when
    // the player's level has not opened it. An empty sheet still yields the dictionary, with an
    // empty "ante" and no limit.
    if (type == kHTMLGameClassicPoker) {
        engine::Array* ante = engine::Array::create();
        for (int32_t amount : all) ante->addObject(zobrin::ZBRString::createWithInt(amount));
        engine::Dictionary* range = engine::Dictionary::create();
        range->setObject(ante, "ante");
        if (ante->count() > 0) range->setObject(ante->lastObject(), "ante_limit");
        result->addObject(range);
    } else {
        for (int32_t amount : all) result->addObject(zobrin::BoxedNumber<int>::numberWithValue(amount));
    }

    WLUtility* utility = WLUtility::GetInstance();
    // Puts the multiplier back to one hand, so SetNumberOfActiveHands has to be called after this
    // method to take effect; m_numberOfActiveHands is not touched here.
    utility->setPayMultiplier(1);
    // The utility's bet list holds 64-bit numbers, as every other machine's does.
    engine::Array* openBets = engine::Array::create();
    for (int32_t amount : open) openBets->addObject(zobrin::BoxedNumber<long long>::numberWithValue(amount));
    utility->setCurrentMachineBetList(openBets);
    return result;
}

// Also stores its answer in m_currentMaxBet, the mark UpdateMaxBet compares with. Calling it after
// a level-up moves that mark, and UpdateMaxBet then posts nothing unless it finds a still higher
// bet.
int64_t MPPDataManager::GetMaxBet() {
    int32_t maxBet = 0;
    if (m_betStructure && m_betStructure->count() > 0) {
        const int64_t level = kestova::KSCasinoManager::GetInstance()->GetCurrentLevel();
        // The first row is the floor, given even when its own level is above the player's.
        if (BetStructureVO* first = RowAt(m_betStructure, 0)) maxBet = static_cast<int32_t>(first->value);
        for (size_t i = 0; i < m_betStructure->count(); ++i) {
            BetStructureVO* row = RowAt(m_betStructure, i);
            if (!row) continue;
            // Stops at the first locked row, which relies on rows sorted by level. With bets 100,
            // 200 and 500 opening at levels 1, 5 and 10, a player at level 7 gets 200.
            if (row->level > level) break;
            maxBet = static_cast<int32_t>(row->value);
        }
    }
    m_currentMaxBet = maxBet;
    return maxBet;
}

int64_t MPPDataManager::GetDefaultBet() {
    if (!m_betStructure || m_betStructure->count() == 0) return 0;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    BetStructureVO* first = RowAt(m_betStructure, 0);
    // The first row's bet is the fallback, used even when the balance or level does not allow it.
    int64_t defaultBet = first ? first->value : 0;
    const int64_t balance = casino->GetPrimaryCurrency();
    const int64_t level = casino->GetCurrentLevel();
    for (size_t i = 0; i < m_betStructure->count(); ++i) {
        BetStructureVO* row = RowAt(m_betStructure, i);
        if (!row) continue;
        // A row's upperBound is the share of the balance its bet may take. With a balance of
        // 10,000 and 0.25 on each row the limit is 2,500, so of the bets 1,000, 2,500 and 5,000
        // the walk settles on 2,500. The first row over its limit or above the level ends the
        // walk, so rows must rise in bet and level.
        const auto limit = static_cast<int64_t>(std::floor(static_cast<float>(balance) * row->upperBound));
        if (limit < row->value || row->level > level) {
            engine::log("defaultBet :%ld", static_cast<long>(defaultBet));
            break;
        }
        defaultBet = row->value;
    }
    return defaultBet;
}

void MPPDataManager::UpdateMaxBet() {
    // Does nothing until GetBetStructure has loaded a sheet, since the game's name and bets are
    // needed for the message.
    if (!m_betStructureLoaded || !m_machineConfigVo || !m_betStructure || m_betStructure->count() == 0)
        return;
    const int64_t level = kestova::KSCasinoManager::GetInstance()->GetCurrentLevel();
    BetStructureVO* first = RowAt(m_betStructure, 0);
    int32_t maxBet = first ? static_cast<int32_t>(first->value) : 0;
    // Unlike GetMaxBet the walk goes past a closed row.
    for (size_t i = 0; i < m_betStructure->count(); ++i) {
        // The last open row wins, not the largest. With bets 100, 200 and 500 at levels 1, 10 and
        // 5, level 7 gives 500 here, where GetMaxBet stops at 100.
        BetStructureVO* row = RowAt(m_betStructure, i);
        if (row && row->level <= level) maxBet = static_cast<int32_t>(row->value);
    }
    // Raises alone are posted. Storing the new value after the post keeps repeated calls quiet
    // until the next raise.
    if (maxBet <= m_currentMaxBet) return;
    fennics::FennicManager::PostMaxBetUpdateForMachine(maxBet, PrefixedUserId(),
                                                       m_machineConfigVo->machine_category,
                                                       m_machineConfigVo->machine_name, false);
    m_currentMaxBet = maxBet;
}

// ---- Tables --------------------------------------------------------------------------------------

engine::Array* MPPDataManager::GetPaytable(const std::string& sheet) {
    engine::Array* result = engine::Array::create();
    for (engine::Object* element : *kestova::KSGameDataManager::GetVOArray<PayTableVO>(sheet)) {
        auto* row = dynamic_cast<PayTableVO*>(element);
        if (!row) continue;
        engine::Dictionary* hand = engine::Dictionary::create();
        hand->setObject(zobrin::ZBRString::createWithString(row->handName), "handName");
        hand->setObject(zobrin::ZBRString::createWithString(row->handAnalyticsName), "handAnalyticsName");
        hand->setObject(zobrin::ZBRString::createWithString(row->handType), "handType");
        hand->setObject(zobrin::ZBRString::createWithString(row->winValue), "winValue");
        result->addObject(hand);
    }
    return result;
}

engine::Array* MPPDataManager::GetFreeRideProbability(const std::string& sheet) {
    engine::Array* result = engine::Array::create();
    // A machine may name no such sheet; the empty name gives an empty list without a lookup.
    if (sheet.empty()) return result;
    for (engine::Object* element : *kestova::KSGameDataManager::GetVOArray<FreeRideProbabilityVO>(sheet)) {
        auto* row = dynamic_cast<FreeRideProbabilityVO*>(element);
        if (!row) continue;
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(zobrin::ZBRString::createWithInt(row->hand), "hand");
        entry->setObject(zobrin::ZBRString::createWithFloat(row->value), "value");
        result->addObject(entry);
    }
    return result;
}

engine::Array* MPPDataManager::GetDONPacks(const std::string& sheet) {
    engine::Array* result = engine::Array::create();
    for (engine::Object* element : *kestova::KSGameDataManager::GetVOArray<kestova::KSCoinPackageVO>(sheet)) {
        auto* package = dynamic_cast<kestova::KSCoinPackageVO*>(element);
        // Keeps packages whose id holds "don" in lower case at any position; the rest of the sheet
        // is passed over.
        if (!package || package->id.find("don") == std::string::npos) continue;
        engine::Dictionary* pack = engine::Dictionary::create();
        pack->setObject(zobrin::ZBRString::createWithString(package->id), "id");
        pack->setObject(zobrin::ZBRString::createWithString(package->title), "title");
        pack->setObject(zobrin::ZBRString::createWithFloat(package->price), "price");
        pack->setObject(zobrin::ZBRString::createWithLongLong(package->value), "value");
        pack->setObject(zobrin::ZBRString::createWithString(package->analyticsName), "analyticsName");
        pack->setObject(zobrin::ZBRString::createWithString("don"), "category");
        // A package without a bundle, or whose "range" is not a string, still gets the key with an
        // empty text; "bundle" likewise falls back to an empty dictionary, so each pack carries
        // the same keys.
        auto* range =
            package->bundle ? dynamic_cast<engine::String*>(package->bundle->objectForKey("range")) : nullptr;
        pack->setObject(zobrin::ZBRString::createWithString(range ? range->getString() : std::string()),
                        "range");
        pack->setObject(zobrin::ZBRString::createWithString(package->GetDisplayPrice()), "localCurrency");
        pack->setObject(
            package->bundle ? static_cast<engine::Object*>(package->bundle) : engine::Dictionary::create(),
            "bundle");
        result->addObject(pack);
    }
    return result;
}

// ---- Hands and analytics -------------------------------------------------------------------------

void MPPDataManager::SetNumberOfActiveHands(int count) {
    // The count is held twice: the utility multiplies by it, and the field labels later analytics.
    // Change both together.
    WLUtility::GetInstance()->setPayMultiplier(count);
    m_numberOfActiveHands = count;
}

// Balance and XP are read at the moment of the call, so an action tracked after a payout reports
// the balance that includes it.
void MPPDataManager::TrackAction(const std::string& action, const std::string& label,
                                 const std::string& first, const std::string& second,
                                 const std::string& third) {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackPokerGameAction(
        action, label, first, second, third, Decimal(casino->GetPrimaryCurrency()), Decimal(casino->GetXP()),
        "", 3);
}

void MPPDataManager::TrackHandWon(int count) {
    TrackAction("hands_won", Decimal(m_numberOfActiveHands), Decimal(count), m_commonName, "");
}

// Shares the "hands_won" action with TrackHandWon, but leaves the label empty and sends the hand's
// name in place of a count.
void MPPDataManager::TrackHandWonInCPNMSP(const std::string& handName, const std::string& multiplierLabel) {
    TrackAction("hands_won", "", handName, m_commonName, multiplierLabel);
}

void MPPDataManager::TrackTurbo(int value) {
    TrackAction("turbo", Decimal(m_numberOfActiveHands), Decimal(value), m_commonName, "");
}

void MPPDataManager::TrackMaxbet(int64_t amount) {
    TrackAction("max_bet", "", Decimal(amount), m_commonName, "");
}

void MPPDataManager::TrackPrimarySource(int64_t amount, const std::string& origin) {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
        0, "coins", origin, m_commonName, "", Decimal(amount), Decimal(casino->GetPrimaryCurrency()),
        Decimal(casino->GetXP()), "", 3);
}

void MPPDataManager::TrackPrimarySink(int64_t amount, const std::string& origin) {
    // Goes through the casino manager's coin-sink event, unlike TrackPrimarySource, so no balance
    // or XP is passed from here.
    kestova::KSCasinoManager::GetInstance()->TriggerMachineEventCoinSink(origin, amount, m_commonName, "");
}

void MPPDataManager::UpdateCoins(int64_t amount) {
    (void)amount;  // the game is told the balance, not the change
    if (!m_machineConfigVo) return;
    // Call this after the casino manager's balance has changed; called earlier, it sends the old
    // balance.
    fennics::FennicManager::PostCoinUpdateToKSMachines(
        kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency(), m_machineConfigVo->machine_name,
        PrefixedUserId());
}

}  // namespace whitelabel
