// The bingo loader's share of a round's reports: the card purchase and its
// stats save, the buy-back, the finished round's analytics and reward save,
// the refresh after a save and the blob sync. The saves themselves go through
// the process-lived BingoRoundSaves, which hands each reply back here while
// the room is open.
#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/casino/BingoEventFields.h"
#include "bingo/loader/BingoMachineLoader.h"
#include "bingo/loader/BingoRoundHelpers.h"
#include "bingo/loader/BingoRoundSaves.h"
#include "casino/delegate/WLGameDelegate.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "support/tutorials/KSTutorialManager.h"

namespace lvb {

using namespace bingofields;
using namespace bingoround;

namespace {

// One name serves for registering and removing. RefreshUserDataAfterSaving and BlobSyncResponse
// both listen under it, so a removal by this name is not tied to one of the two.
const char* const kRefreshed = kestova::KSUserDataManager::kRefreshUserDataSuccessNotification;

// With no tutorial manager the answer is false, and a purchase is then handled as an ordinary one.
bool TutorialInProgress() {
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    return tutorials && tutorials->getTutorialInProgress();
}

zobrin::ZBRNotificationCenter* Notifications() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

void RefreshHudLabels() {
    if (kestova::KSGenericHud* hud = Hud()) hud->RefreshHUD(false);
}

// Empty when the game has no delegate, so a coin sink reported then carries no screen name.
std::string ActiveScreenName() {
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    return delegate ? delegate->getActiveScreenName() : std::string();
}

// The counts as whole numbers, whatever kind of text the game wrote them as:
// the server takes only integers there.
engine::Dictionary* PowerupCounts(engine::Dictionary* powerups) {
    engine::Dictionary* counts = engine::Dictionary::create();
    if (!powerups) return counts;
    for (const auto& entry : *powerups) {
        // An entry that is not a string keeps its key with a count of 0. For example "a" holding
        // "3" and "b" holding a dictionary give a = 3 and b = 0.
        auto* count = dynamic_cast<engine::String*>(entry.object);
        counts->setObject(zobrin::ZBRString::createWithLongLong(count ? count->intValue() : 0), entry.key);
    }
    return counts;
}

// Searches the "powerups" sheet from its first row and answers the first match. Null means either
// that the sheet is absent or that no row has the id, so callers must check before reading a
// column.
engine::Dictionary* PowerupRow(const std::string& id) {
    engine::Array* rows = kestova::KSGameDataManager::GetInstance()->getSheetData("powerups");
    if (!rows) return nullptr;
    for (engine::Object* object : *rows) {
        auto* row = dynamic_cast<engine::Dictionary*>(object);
        if (row && TextAt(row, "id") == id) return row;
    }
    return nullptr;
}

}  // namespace

// ---- Card purchase and buy-back -------------------------------------------------------------

void BingoMachineLoader::CardSelectResponse(engine::Dictionary* first) {
    kestova::KSUserDataManager* users = Users();
    // Taken before the result is looked at, so a refused purchase moves the round's start time as
    // well. Without a user data manager the earlier value stays.
    if (users) m_roundStartTime = users->GetCurrentServerTime();
    // Only this exact text counts as a purchase. With any other result no energy is taken, no
    // event is tracked and no stats save is sent.
    if (TextAt(first, "result") != "CARDSELECT success") return;
    whitelabel::WLUserData* record = Record();
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    const std::string room = TextAt(first, "machine_identifier");
    const std::string roomName = RoomAnalyticsName(room);
    int64_t tutorialEnergy = 0;
    // The two branches differ in who is told the price. In a tutorial a card_cost of 5 takes 5
    // from the local energy and also goes into the stats save. An ordinary buyin of 12 takes 12
    // locally, while the save's tutorial cost stays 0.
    if (TutorialInProgress()) {
        tutorialEnergy = IntAt(first, "card_cost");
        if (record) record->UpdateAndSyncLocalEnergy(-tutorialEnergy);
        RefreshHudLabels();
        // Read after the energy was taken, so the event shows the balance left by the purchase.
        // The texts are a snapshot, which is why this file reads them again before later events
        // instead of keeping one copy.
        const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackCardSelect("", roomName, TextAt(first, "card_count"), b.coins, b.xp, b.energy,
                                   kTarget);
    } else if (engine::Dictionary* data = DictionaryAt(first, "data")) {
        const int64_t buyIn = IntAt(data, "buyin");
        // Not enough energy here: the refresh after the round brings the server's balance.
        if (casino->GetSecondaryCurrency() >= buyIn && record) record->UpdateAndSyncLocalEnergy(-buyIn);
        RefreshHudLabels();
        if (buyIn > 0) casino->TriggerMachineEventCoinSink("card_select", buyIn, ActiveScreenName(), "");
        kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackCardSelect("", roomName, TextAt(first, "cardCount"), b.coins, b.xp, b.energy,
                                   kTarget);
        // Read again because the energy and coin-sink steps are followed by two separate events,
        // and each reports the balances at its own moment.
        b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackEconomySinkWithPaid("energy", "card_select", roomName, buyIn,
                                            IntAt(data, "initialPaidCurrency"), b.coins, b.xp, b.energy,
                                            TextAt(first, "cardCount"), kTarget);
    }
    // Reached by every successful purchase, even one outside a tutorial whose report has no
    // "data": no energy is taken locally then, but the server still gets the card count and the
    // room.
    engine::Dictionary* stats = engine::Dictionary::create();
    stats->setObject(zobrin::ZBRString::createWithLongLong(IntAt(first, "cardCount")), "cardCount");
    stats->setObject(zobrin::ZBRString::createWithString(room), "roomId");
    stats->setObject(zobrin::ZBRString::createWithLongLong(tutorialEnergy), "cardCostToDeductInTutorial");
    stats->setObject(zobrin::ZBRString::createWithString("false"), "enabled");
    // Goes through the process-lived saves, not this loader, so the room may unload before the
    // reply. While it is open, the reply ends in SaveStatsInfoSuccess or CardPurchaseRefused.
    BingoRoundSaves::GetInstance()->SendStatsSave(zobrin::ZBRJSONParser::GetEscapedJsonString(stats));
}

// Asks for the record but registers no refresh observer of its own, unlike CardPurchaseRefused.
// The HUD was already refreshed when the cards were bought.
void BingoMachineLoader::SaveStatsInfoSuccess(engine::Object*) {
    if (kestova::KSUserDataManager* users = Users()) users->UserDataRefreshServer("SaveStatsInfo");
}

void BingoMachineLoader::CardPurchaseRefused() {
    // The energy taken on the device at the purchase was never charged: the
    // refreshed record puts the server's balance back on the HUD.
    Notifications()->addObserver(this,
                                 engine::callfuncO_selector(&BingoMachineLoader::RefreshUserDataAfterSaving),
                                 kRefreshed, nullptr);
    // Asked for only once the observer above is in place, so a notification posted during this
    // very call would still be received.
    if (kestova::KSUserDataManager* users = Users()) users->UserDataRefreshServer("SaveStatsInfo");
    // Told as when the game itself finds the energy short for its cards; the
    // casino takes the energy balance plus one as the amount wanted.
    kestova::KSCasinoManager::GetInstance()->NotifyOutOfCoinsToCasino(0, 1, true);
}

// Here "result" is the energy price of the buy-back, a number, whereas in CardSelectResponse the
// same key holds a status text. The price is taken with no comparison against the balance.
void BingoMachineLoader::BuyBackResponse(engine::Dictionary* first) {
    whitelabel::WLUserData* record = Record();
    const int64_t result = IntAt(first, "result");
    // The key is tested so that a report without a price leaves the energy untouched. The balance
    // texts are read further down, after the deduction, so the event shows what remains.
    if (Has(first, "result") && record) record->UpdateAndSyncLocalEnergy(-result);
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    kestova::BingoMachineVO* room = BingoRoom(TextAt(first, "machine_identifier"));
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    analytics->TrackEconomySinkWithPaid(
        analytics->GetSecondaryCurrencyName(), "buy_back", room ? room->analyticsName : std::string(), result,
        record ? record->GetPaidEnergy() : 0, b.coins, b.xp, b.energy, "", kTarget);
}

// ---- The finished round -------------------------------------------------------------------------

void BingoMachineLoader::RoundResults(engine::Dictionary* first) {
    // The game reports one finished round in several parts, each arriving as its own call. A part
    // with another name is ignored, and only "roundRewards" leads to a save.
    const std::string part = TextAt(first, "subCategory");
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    if (part == "virality") {
        auto* shared = dynamic_cast<engine::String*>(At(first, "value"));
        if (shared && shared->boolValue()) kestova::KSGame::GetInstance()->HandleEvent("BingoShare");
    } else if (part == "rank") {
        engine::Array* ranks = ArrayAt(first, "value");
        if (!ranks) return;
        const std::string roomName = RoomAnalyticsName(TextAt(first, "machine_identifier"));
        // One event per rank: ranks 2 and 5 give two "bingo_win" events, each with the same
        // "param" and its own rank as the last argument. Entries that are not strings are passed
        // over.
        for (engine::Object* object : *ranks) {
            auto* rank = dynamic_cast<engine::String*>(object);
            if (!rank) continue;
            const kestova::KSCasinoBalanceTexts b =
                kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            analytics->TrackBingoGameActionWithRoundID("bingo_win", Decimal(IntAt(first, "param")), roomName,
                                                       b.coins, b.xp, b.energy, kTarget,
                                                       Decimal(rank->intValue()));
        }
    } else if (part == "roundRewards") {
        RoundRewards(first);
    }
}

// Works in a fixed order: read the report, add up the winnings while tracking their parts, add the
// XP, queue one reward save, then track the summary. The totals must be complete before the save
// is built, because coinsWon and energyWon grow along the way.
void BingoMachineLoader::RoundRewards(engine::Dictionary* first) {
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    whitelabel::WLUserData* record = Record();
    auto* product = kestova::KSGame::GetCustomeGameDelegate<whitelabel::WLGameDelegate>();
    engine::Dictionary* value = DictionaryAt(first, "value");
    engine::Dictionary* extra = DictionaryAt(value, "extra");
    engine::Dictionary* rank = DictionaryAt(value, "rank");
    const std::string room = TextAt(first, "machine_identifier");
    const std::string roomName = RoomAnalyticsName(room);

    const int64_t xpWon = IntAt(extra, "xp");
    const int64_t daubs = IntAt(extra, "daubCount");
    // The game's names run opposite to those of the analytics manager: its "primaryCurrency" is
    // energy and its "secondaryCurrency" is coins, while GetPrimaryCurrencyName is used for coins
    // below. Swapping these two reads would credit each currency as the other.
    int64_t energyWon = IntAt(rank, "primaryCurrency");
    int64_t coinsWon = IntAt(rank, "secondaryCurrency");
    const int64_t cards = IntAt(extra, "cardCount");
    engine::Array* bingoRanks = ArrayAt(extra, "bingoRanks");
    // The length of the rank list wins over the separate counter: a list with ranks 1 and 4 gives
    // 2 wins whatever "bingoWins" says. The counter is used only when there is no list.
    const int64_t bingoWins =
        bingoRanks ? static_cast<int64_t>(bingoRanks->count()) : IntAt(extra, "bingoWins");
    int64_t collectiblesWon = 0;
    engine::Array* collectibleIds = engine::Array::create();
    // Null means the report had no "powerups" at all. That differs from an empty or all-zero
    // dictionary: the save replaces null with an empty one, and the power-up summary at the end is
    // left out.
    engine::Dictionary* powerupsWon = nullptr;

    casino->TriggerMachineEvent("DaubAlertSaleStatus", IntAt(extra, "DaubAlertSaleStatus"), 0);
    kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    analytics->TrackInhousePlayerAction("round_complete", "", roomName, TextAt(extra, "cardCount"), b.coins,
                                        b.xp, b.energy, kTarget, "");
    // A room of this type sends its win with an empty rank list and reports "multipleBingo" in an
    // event of its own. Other rooms put the ranks into the win event as JSON.
    if (TextAt(extra, "roomType") == "multipleBingoRoom") {
        b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackBingoGameActionWithRoundID("bingo_win", TextAt(extra, "cardCount"), roomName, b.coins,
                                                   b.xp, b.energy, kTarget, "[]");
        b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackInhousePlayerAction("round_summary", "multiple_bingos", roomName,
                                            TextAt(extra, "multipleBingo"), b.coins, b.xp, b.energy, kTarget,
                                            "");
    } else {
        b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackBingoGameActionWithRoundID("bingo_win", TextAt(extra, "cardCount"), roomName, b.coins,
                                                   b.xp, b.energy, kTarget,
                                                   zobrin::ZBRJSONParser::GetEscapedJsonString(bingoRanks));
    }
    const int64_t extraCoins = IntAt(extra, "extraCoins");
    // Coins build up in steps: 100 from the rank, 20 extra and 30 from a treasure make 150. That
    // sum is what "bingo_win_coins", the save and the summary carry.
    coinsWon += extraCoins;
    if (Has(extra, "treasuresecondaryCurrency")) {
        const int64_t treasure = IntAt(extra, "treasuresecondaryCurrency");
        coinsWon += treasure;
        if (treasure > 0) {
            b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            analytics->TrackEconomySource(kestova::kSourceFree, analytics->GetPrimaryCurrencyName(),
                                          "treasure_coins", roomName, "", Decimal(treasure), b.coins, b.xp,
                                          b.energy, 1);
        }
    }
    // Treasure energy has no event of its own, unlike treasure coins; it shows only within the
    // round's energy total.
    energyWon += IntAt(extra, "treasureprimaryCurrency");
    if (engine::Dictionary* powerups = DictionaryAt(extra, "powerups")) {
        powerupsWon = PowerupCounts(powerups);
        int64_t sum = 0;
        // The unchecked cast holds because PowerupCounts made each value itself as a string
        // object. Summing the raw dictionary this way would not be sound.
        for (const auto& entry : *powerupsWon) sum += static_cast<engine::String*>(entry.object)->intValue();
        // Dictionaries with nothing but zero counts are not tracked as a gain, yet powerupsWon is
        // still set and goes into the save.
        if (powerupsWon->count() > 0 && sum > 0 && record) {
            b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            analytics->TrackEconomySource(
                kestova::kSourceFree, analytics->GetTertiaryCurrencyName(), "treasure_powerups", roomName,
                record->GetPowerBalanceAnalyticsList(), record->GetPowerAnalyticsList(powerupsWon, true),
                b.coins, b.xp, b.energy, kTarget);
        }
    }
    if (engine::Array* treasures = ArrayAt(extra, "treasurecollectible")) {
        for (engine::Object* object : *treasures) {
            auto* treasure = dynamic_cast<engine::Dictionary*>(object);
            // A skipped entry is neither counted nor listed, so collectiblesWon matches the number
            // of ids in the save. The same id won twice counts twice and is listed twice.
            if (!treasure) continue;
            const std::string id = TextAt(treasure, "id");
            ++collectiblesWon;
            collectibleIds->addObject(zobrin::ZBRString::createWithString(id));
            // Without the product delegate the id stands in for both the name and the type. With
            // it, the type is looked up by the analytics name found here, not by the id.
            const std::string name = product ? product->GetCollectibleAnalyticsName(id) : id;
            b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            analytics->TrackBingoGameActionWithRoundID(
                product ? product->GetCollectibleAnalyticsType(name) : name, name, roomName, b.coins, b.xp,
                b.energy, 1, "");
        }
    }
    // Runs before the round's XP is added below, so this save cannot carry it; that XP belongs to
    // the reward save alone.
    if (kestova::KSUserDataManager* users = Users()) users->SaveModifiedUserData();
    // Only the extra coins are announced to the casino as a source here, not the rank or treasure
    // coins.
    if (extraCoins > 0)
        casino->TriggerMachineEventCoinSource(kestova::kSourceFree, "bingo_coins", extraCoins, roomName, "");
    if (engine::Dictionary* given = DictionaryAt(extra, "powerups")) {
        for (const auto& entry : *given) {
            engine::Dictionary* row = PowerupRow(entry.key);
            // A power-up whose id the sheet lacks gets no event, but its count is still in the
            // dictionary that the reward save sends.
            if (!row) continue;
            auto* count = dynamic_cast<engine::String*>(entry.object);
            b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
            analytics->TrackBingoGameActionWithRoundID(
                "bingo_powerups", TextAt(row, "analyticsID"), roomName, b.coins, b.xp,
                count ? count->getString() : std::string(), kTarget, Decimal(count ? count->intValue() : 0));
        }
    }
    b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    analytics->TrackEconomySource(kestova::kSourceFree, analytics->GetPrimaryCurrencyName(),
                                  "bingo_win_coins", roomName, "", Decimal(coinsWon), b.coins, b.xp, b.energy,
                                  1);
    b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    analytics->TrackEconomySource(kestova::kSourceFree, analytics->GetSecondaryCurrencyName(),
                                  "bingo_win_energy", roomName, "", Decimal(energyWon), b.coins, b.xp,
                                  b.energy, 1);
    // Sent only by the reward save below, with the level bonus not sent yet.
    const OwnXP added = AddXPForOwnSave(xpWon);

    // The game waits for "round_over_result_updated" on either path. With something to save,
    // SaveBingoRewardsSuccess posts it after the server's reply; with all three totals at 0 there
    // is no reply to wait for, so it is posted at once.
    if (coinsWon != 0 || energyWon != 0 || xpWon != 0) {
        const auto whole = [](int64_t v) { return zobrin::ZBRString::createWithLongLong(v); };
        engine::Dictionary* reward = engine::Dictionary::create();
        reward->setObject(whole(coinsWon), "coinsOffset");
        reward->setObject(whole(energyWon), "energyOffset");
        reward->setObject(whole(xpWon), "XpOffset");
        reward->setObject(collectibleIds, "CollectiblesOffset");
        reward->setObject(powerupsWon ? powerupsWon : engine::Dictionary::create(), "PowerupsOffset");
        reward->setObject(whole(cards), "cardCount");
        reward->setObject(whole(bingoWins), "bingoWins");
        reward->setObject(zobrin::ZBRString::createWithString(room), "roomId");
        // Level, offset, XP and factor are read after AddXPForOwnSave, so they describe the player
        // with this round's XP included. Without a record they are all sent as 0.
        reward->setObject(whole(record ? record->GetUserLevel() : 0), "level");
        reward->setObject(whole(record ? record->GetLevelXpOffset() : 0), "levelXPOffset");
        reward->setObject(whole(record ? record->GetXp() : 0), "currentXP");
        reward->setObject(zobrin::ZBRString::createWithDouble(record ? record->GetLevelFactor() : 0),
                          "levelFactor");
        reward->setObject(whole(added.levelBonus), "levelBonus");
        reward->setObject(whole(added.levelBonusPowerups), "levelBonusPowerups");
        SaveRewardsToServer(zobrin::ZBRJSONParser::GetEscapedJsonString(reward));
        // Marked only after the save has been queued. Left out, the next round's save would carry
        // the same bonus again. When nothing is saved the bonus stays unsent and goes with a later
        // save.
        LevelBonusSent(added);
    } else {
        PostToGame("round_over_result_updated", "result updated");
    }

    const std::string balanceList = record ? record->GetPowerBalanceAnalyticsList() : std::string();
    b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    analytics->TrackAnalyticsEvent("user_info", "powerup_balance", "round_over", balanceList, "", "", b.coins,
                                   b.xp, b.energy, kTarget);
    const std::pair<const char*, std::string> summary[] = {
        {"coins_rewarded", Decimal(coinsWon)},
        {"energy_rewarded", Decimal(energyWon)},
        {"xp_rewarded", Decimal(xpWon)},
        {"daubs_count", Decimal(daubs)},
        {"cards_played", Decimal(cards)},
        {"cards_won", Decimal(bingoWins)},
        {"collectible_won", Decimal(collectiblesWon)},
    };
    // One event per line, seven in all, sent even for values of 0, so a round without winnings
    // still has a full summary.
    for (const auto& line : summary) {
        b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackInhousePlayerAction("round_summary", line.first, roomName, line.second, b.coins, b.xp,
                                            b.energy, kTarget, "");
    }
    if (powerupsWon && record) {
        b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackInhousePlayerAction("round_summary", "powerups_rewarded", roomName,
                                            record->GetPowerAnalyticsList(powerupsWon, true), b.coins, b.xp,
                                            b.energy, kTarget, "");
    }
    // Comes last, so that all events of this round are tracked before its round ID is reset.
    analytics->ResetRoundID();
}

// ---- Saving and the refresh that follows ------------------------------------------------------

void BingoMachineLoader::SaveRewardsToServer(const std::string& rewardJson) {
    BingoRoundSaves::GetInstance()->AddRewardSave(rewardJson);
}

// The reward is stored on the server by now, so the record is fetched anew and
// RefreshUserDataAfterSaving finishes the job. The game is told right away, without waiting for
// that refresh.
void BingoMachineLoader::SaveBingoRewardsSuccess(engine::Object*) {
    // The game's next round end turns the HUD's updates on again.
    if (kestova::KSGenericHud* hud = Hud()) hud->setDisableUpdate(true);
    Notifications()->addObserver(this,
                                 engine::callfuncO_selector(&BingoMachineLoader::RefreshUserDataAfterSaving),
                                 kRefreshed, nullptr);
    if (kestova::KSUserDataManager* users = Users()) users->UserDataRefreshServer("");
    PostToGame("round_over_result_updated", "result updated");
}

void BingoMachineLoader::SaveBingoRewardsFail(engine::Object*) {
    // Without a stored reward there is no result to announce; clearing the flag keeps a later
    // refresh from calling NotifyResultToCasino for this round.
    m_resultPending = false;
}

// Finishes both a saved round and a refused card purchase. The pending flag tells them apart: the
// casino hears of a result only when one is waiting.
void BingoMachineLoader::RefreshUserDataAfterSaving(engine::Object*) {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    if (m_resultPending) {
        casino->NotifyResultToCasino(nullptr);
        m_resultPending = false;
    }
    RefreshHudLabels();
    // Each registration serves one refresh. Kept on, this would run again at every later refresh
    // of the record, whoever asked for it.
    Notifications()->removeObserver(this, kRefreshed);
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    if (kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr)
        fennics::FennicManager::PostCoinUpdateToKSMachines(casino->GetPrimaryCurrency(),
                                                           machine->machine_name, UserIdWithPrefix());
    // The flag is process-wide and is cleared before the message is posted, so one confirmed spin
    // enables the wheel once.
    if (GetSpinWheelEnablePending()) {
        SetSpinWheelEnablePending(false);
        PostToGame("ENABLE_SPIN_WHEEL", "enable_spin_wheel");
    }
}

void BingoMachineLoader::BlobSync() {
    // The removal names no callback, so what it ends may be a RefreshUserDataAfterSaving still
    // waiting for its refresh. From here on the next refresh is meant for BlobSyncResponse.
    Notifications()->removeObserver(this, kRefreshed);
    if (kestova::KSUserDataManager* users = Users()) users->UserDataRefreshServer("");
    Notifications()->addObserver(this, engine::callfuncO_selector(&BingoMachineLoader::BlobSyncResponse),
                                 kRefreshed, nullptr);
}

// Runs from the initializer of m_roundSaves, while the loader is still being built: the screen,
// machine id and quest members are declared later and not yet set. Nothing here may call into the
// room.
BingoMachineLoader::RoundSavesAttachment::RoundSavesAttachment(BingoMachineLoader* room) : m_room(room) {
    BingoRoundSaves::GetInstance()->AttachRoom(room);
}

BingoMachineLoader::RoundSavesAttachment::~RoundSavesAttachment() {
    // Runs after the loader's destructor body, when the members declared after m_roundSaves are
    // already gone. Both links must be cut here, or a late save reply or refresh would reach a
    // dead loader.
    BingoRoundSaves::GetInstance()->DetachRoom(m_room);
    Notifications()->removeObserver(m_room, kRefreshed);
}

// Serves one refresh, then takes itself off. The bingo data is pushed only now because the record
// has just been renewed; pushed from BlobSync, it could still be the old one.
void BingoMachineLoader::BlobSyncResponse(engine::Object*) {
    RefreshHudLabels();
    Notifications()->removeObserver(this, kRefreshed);
    SetBingoDataToMachine();
}

}  // namespace lvb
