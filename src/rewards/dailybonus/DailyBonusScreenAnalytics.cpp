// What the daily bonus screen reports to analytics: the attribution event of
// the first day after joining, the interface event of the screen and of each
// collect button, and the economy events of a payout the server accepted.
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRSaturating.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"

#include <sstream>
#include <string>

namespace kestova {

namespace {

constexpr int kInhouseTarget = 3;
// reRun chooses between these two: the spin after a purchase or an ad goes out as paid, the first
// one as free.
constexpr int kFreeSource = 0;
constexpr int kPaidSource = 1;
constexpr const char* kGroup = "metagame";

std::string CurrencyName(zobrin::KSCurrencyType currency) {
    switch (currency) {
        case zobrin::KSCurrencyTypePrimary:
            return "primary";
        case zobrin::KSCurrencyTypeSecondary:
            return "secondary";
        case zobrin::KSCurrencyTypeTertiary:
            return "tertiary";
        default:
            return "coins";
    }
}

int DailyBonusMultiplier() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->getDailyBonusMultiplier() : 0;
}

}  // namespace

void DailyBonusScreen::TrackAttributionOnLoad() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // Only a value of exactly 1 sends the event. Nothing here remembers that it went out, so the
    // caller decides how often.
    if (users && users->getDaysFromJoining() == 1)
        KestovaAnalyticsManager::GetInstance()->TrackAdjustEvent("event2", "");
}

void DailyBonusScreen::TrackGUIEvent(const std::string& label) {
    // The balances come from the casino manager at the moment of the call, while the economy
    // events below read them from the user record.
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "daily_bonus", label, "", std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), kInhouseTarget, "",
        "");
}

void DailyBonusScreen::TrackAnalyticsEventsOnCollection() {
    KSUserData* record = KSGame::GetUserData();
    const std::string coins = std::to_string(record ? record->GetPrimaryCurrency() : 0);
    const std::string xp = std::to_string(record ? record->GetXp() : 0);
    const std::string other = std::to_string(record ? record->GetSecondaryCurrency() : 0);
    const std::string currency = CurrencyName(payoutCurrency);
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();

    std::string amount = std::to_string(wheelAmount);
    // setServerResponse must run before this method: for the tertiary currency the delegate makes
    // the reported amount out of the reply's "data" entry. Without that entry or a delegate, the
    // wheel amount stands.
    if (payoutCurrency == zobrin::KSCurrencyTypeTertiary && delegate && serverResponse) {
        if (auto* data = dynamic_cast<engine::Dictionary*>(serverResponse->objectForKey("data")))
            amount = delegate->GetTertiaryAnalyticsData(amount, data);
    }
    const int bonusSource = reRun ? kPaidSource : kFreeSource;
    analytics->TrackEconomySource(bonusSource, currency, "daily_bonus", kGroup,
                                  DailyBonusMultiplier() < 2 ? "wheel_spin" : "spin_2x", amount, coins, xp,
                                  other, kInhouseTarget);
    if (reRun && delegate) delegate->TrackDailyBonusPayoutAsPaid(bonusTotal);

    // Retention and friend bonuses belong to the free spin, so a re-run does not report them. The
    // friend event carries the adapter's raw count beside a capped amount: 80 friends under a cap
    // of 50 are reported as 80 with the payment for 50.
    if (!reRun) {
        analytics->TrackEconomySource(kFreeSource, currency, "retention_bonus", kGroup,
                                      std::to_string(retentionDay), std::to_string(retentionBonus), coins, xp,
                                      other, kInhouseTarget);
        analytics->TrackEconomySource(kFreeSource, currency, "friend_bonus", kGroup,
                                      std::to_string(KSFacebookAdapter::GetInstance()->GetFriendsCount()),
                                      std::to_string(friendsBonus), coins, xp, other, kInhouseTarget);
    }

    if (!vipController) return;
    std::string vipAmount;
    if (useVipPercent || vipBonusPercent != -1.0f) {
        float extra = static_cast<float>(wheelAmount) * (vipBonusPercent / 100.0f);
        // Rounds the extra up to the next hundred: a wheel amount of 500 at 25 percent gives 125,
        // the remainder is 25, and 75 is added to make 200. A whole number below 100 equals its
        // own remainder and becomes 100; an exact multiple such as 300 has remainder 0 and stays.
        if (vipBonusPercent > 0) {
            const int64_t r = static_cast<int64_t>(extra) % 100;
            if (static_cast<float>(r) == extra)
                extra = 100;
            else if (r >= 1)
                extra += static_cast<float>(100 - r);
        }
        // A stream writes 200 where std::to_string on a float would write 200.000000.
        std::ostringstream text;
        text << extra;
        vipAmount = text.str();
    } else {
        // Only the part on top of the wheel amount is reported: 500 with a multiplier of 3 gives
        // 500 * 2 = 1000.
        vipAmount = std::to_string(zobrin::SaturatingMultiply(wheelAmount, int64_t{vipMultiplier} - 1));
    }
    analytics->TrackEconomySource(bonusSource, currency, "vip_bonus", kGroup, std::to_string(vipMultiplier),
                                  vipAmount, coins, xp, other, kInhouseTarget);
}

}  // namespace kestova
