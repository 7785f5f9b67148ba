// The bingo loader's spin wheel: the outcome summed and saved, the XP added
// here at once (sent by the save alone), the analytics of a confirmed spin,
// and the wheel enabled again once the refreshed record has arrived (see
// RefreshUserDataAfterSaving).
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/casino/BingoEventFields.h"
#include "bingo/loader/BingoMachineLoader.h"
#include "bingo/loader/BingoRoundHelpers.h"
#include "bingo/loader/BingoRoundSaves.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSLevelManager.h"

#include <cstdint>

namespace lvb {

using namespace bingofields;
using namespace bingoround;

namespace {

// Lives for the process: a confirmed spin waits for the refreshed record.
bool g_spinWheelEnablePending = false;

// The flag belongs to no loader, so destroying one does not clear it; this entry does so on a
// reset.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "BingoMachineLoader spin wheel",
                                   [] { g_spinWheelEnablePending = false; });

// Amounts travel as decimal text, which keeps every digit of a 64-bit value.
engine::String* Whole(int64_t value) {
    return zobrin::ZBRString::createWithLongLong(value);
}

}  // namespace

// One flag for all loaders: a loader made after the spin was confirmed still sees that the wheel
// is waiting.
bool BingoMachineLoader::GetSpinWheelEnablePending() {
    return g_spinWheelEnablePending;
}

void BingoMachineLoader::SetSpinWheelEnablePending(bool pending) {
    g_spinWheelEnablePending = pending;
}

// Adds up the items of "param" by currency, adds the XP on the device, then sends all totals in
// one save. The XP has to be added before the save is built, because the level fields are read
// from the player's record afterwards.
void BingoMachineLoader::SpinWheelRewards(engine::Dictionary* event) {
    // Whole 64-bit sums: a float loses the last digits of large amounts.
    int64_t coins = 0;
    int64_t energy = 0;
    // Limited after each item, not once at the end: 2147483640 and then 100 gives 2147483647, and
    // a later sink of 10 brings it down to 2147483637.
    int32_t xp = 0;
    engine::Dictionary* powerups = engine::Dictionary::create();
    if (engine::Array* items = ArrayAt(event, "param")) {
        for (engine::Object* object : *items) {
            auto* item = dynamic_cast<engine::Dictionary*>(object);
            if (!item) continue;
            // Held in 64 bits, so that turning the sign of even the lowest 32-bit number cannot
            // overflow.
            int64_t amount = IntAt(item, "value");
            if (TextAt(item, "type") == "sink") amount = -amount;
            const std::string currency = TextAt(item, "currency");
            // In these events the secondary currency is coins and the primary one energy. A
            // currency not named in this chain is passed over.
            if (currency == "secondaryCurrency") {
                coins += amount;
            } else if (currency == "primaryCurrency") {
                energy += amount;
            } else if (currency == "xp") {
                // The save carries the XP in 32 bits: a sum beyond them stops at their end.
                xp = zobrin::SaturatingToInt32(int64_t{xp} + static_cast<int32_t>(amount));
            } else if (currency == "powerups") {
                const std::string id = TextAt(item, "subCategory");
                // Items of the same id are added together: 2 and then 3 end up as "5", the new
                // text replacing the old.
                powerups->setObject(Whole(Int64At(powerups, id) + amount), id);
            }
        }
    }
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    whitelabel::WLUserData* record = Record();
    // Sent only by the spin-wheel save below, with the level bonus not sent yet.
    const OwnXP added = AddXPForOwnSave(xp);

    engine::Dictionary* spin = engine::Dictionary::create();
    spin->setObject(Whole(coins), "coinsOffset");
    // A net loss is sent twice, with both signs: a sum of -300 gives "coinsOffset" -300 and
    // "paidCoinsOffset" 300.
    if (coins < 0) spin->setObject(Whole(-coins), "paidCoinsOffset");
    spin->setObject(Whole(energy), "energyOffset");
    spin->setObject(Whole(xp), "xpOffset");
    spin->setObject(powerups, "powerupsOffset");
    // The level fields go along only when XP was gained, and the level with its bonus only when
    // that XP raised it. Without a record its values are sent as 0.
    if (xp > 0) {
        spin->setObject(Whole(record ? record->GetLevelXpOffset() : 0), "levelXPOffset");
        spin->setObject(Whole(record ? record->GetXp() : 0), "currentXP");
        spin->setObject(zobrin::ZBRString::createWithDouble(record ? record->GetLevelFactor() : 0),
                        "levelFactor");
        if (added.levelRose) {
            spin->setObject(Whole(record ? record->GetUserLevel() : 0), "level");
            spin->setObject(Whole(added.levelBonus), "levelBonus");
            spin->setObject(Whole(added.levelBonusPowerups), "levelBonusPowerups");
        }
    }
    BingoRoundSaves::GetInstance()->SendSpinWheelSave(zobrin::ZBRJSONParser::GetEscapedJsonString(spin));
    // Comes after the save has been handed over, because that save carries the bonus which
    // LevelBonusSent then settles. The level-up event goes last, when both are done.
    if (added.levelRose) {
        LevelBonusSent(added);
        levels->TriggerLevelUpEvent();
    }
}

void BingoMachineLoader::SaveSpinWheelRewardsSuccess(engine::Object* response) {
    auto* answer = dynamic_cast<engine::Dictionary*>(response);
    // The flag and the observer are set before the refresh is requested, so that even an immediate
    // answer finds them ready.
    SetSpinWheelEnablePending(true);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&BingoMachineLoader::RefreshUserDataAfterSaving),
        kestova::KSUserDataManager::kRefreshUserDataSuccessNotification, nullptr);
    if (kestova::KSUserDataManager* users = Users()) users->UserDataRefreshServer("");
    if (kestova::KSGenericHud* hud = Hud()) hud->RefreshHUD(false);

    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
    const std::string roomName = machine ? machine->GetMachineAnalyticsName() : std::string();
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    whitelabel::WLUserData* record = Record();
    // Called anew for each report, and only when there is one to make. The XP text of the casino
    // manager is replaced by the XP of the player's record, or 0 without one.
    const auto balances = [record] {
        kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        b.xp = Decimal(record ? record->GetXp() : 0);
        return b;
    };
    const int64_t coins = Int64At(answer, "coinsOffset");
    // A net loss is reported as a single sink, with the amount made positive (-300 is reported as
    // 300), and ends the method: none of the steps below run for it.
    if (coins < 0) {
        const kestova::KSCasinoBalanceTexts b = balances();
        analytics->TrackEconomySinkWithPaid(analytics->GetPrimaryCurrencyName(), "spin_wheel", roomName,
                                            -coins, Int64At(answer, "initialPaidCoins"), b.coins, b.xp,
                                            b.energy, "", kTarget);
        return;
    }
    // From here on coins are zero or more; zero is not reported. Coins, energy, power-ups and XP
    // are tested separately, so one spin can give several reports.
    if (coins > 0) {
        const kestova::KSCasinoBalanceTexts b = balances();
        analytics->TrackEconomySource(kestova::kSourceFree, "coins", "spin_wheel", roomName, "",
                                      TextAt(answer, "coinsOffset"), b.coins, b.xp, b.energy, kTarget);
    }
    if (Int64At(answer, "energyOffset") > 0) {
        const kestova::KSCasinoBalanceTexts b = balances();
        analytics->TrackEconomySource(kestova::kSourceFree, "energy", "spin_wheel", roomName, "",
                                      TextAt(answer, "energyOffset"), b.coins, b.xp, b.energy, kTarget);
    }
    engine::Dictionary* powerupsWon = DictionaryAt(answer, "PowerupsOffset");
    // The analytics text of the power-ups is made by the record, so without one they are not
    // reported.
    if (powerupsWon && powerupsWon->count() > 0 && record) {
        const kestova::KSCasinoBalanceTexts b = balances();
        analytics->TrackEconomySource(kestova::kSourceFree, "powerups", "spin_wheel", roomName, "",
                                      record->GetPowerAnalyticsList(powerupsWon, true), b.coins, b.xp,
                                      b.energy, kTarget);
    }
    // Stored under the same key as the level-up power-ups of a confirmed round reward, so the
    // later answer replaces the earlier; an empty list replaces nothing.
    engine::Dictionary* levelUpPowerups = DictionaryAt(answer, "randomPowerupOffset");
    if (levelUpPowerups && levelUpPowerups->count() > 0)
        zobrin::ZBRUserDefaults::standardUserDefaults()->setEngineObject(levelUpPowerups,
                                                                         "LEVELUPPOWERUPLIST");
    if (Int64At(answer, "xpOffset") > 0) {
        const kestova::KSCasinoBalanceTexts b = balances();
        analytics->TrackInhousePlayerAction("spin_wheel", "xp_rewarded", roomName, TextAt(answer, "xpOffset"),
                                            b.coins, b.xp, b.energy, kTarget, "");
    }
    // Also reached when the spin won no coins at all; only a net loss skips it.
    kestova::KSPlatformSDKManager::GetInstance()->SetUserAttributeLowOnCoins(false);
}

}  // namespace lvb
