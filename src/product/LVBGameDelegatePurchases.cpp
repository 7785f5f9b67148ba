// The product delegate's side of a validated store purchase (analytics,
// losing-streak counters, highlighted power-ups, the follow-up popup and the
// delayed web-game and HUD update) and the daily-collect subscription hooks.
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"
#include "sales/KSSalesVO.h"
#include "sales/SubscriptionSaleCollect.h"
#include "sales/SubscriptionSaleManager.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"
#include "store/StorePopups.h"
#include "store/UserPowerUps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lvb {

namespace {

// The server has saved and the record refreshed by then.
constexpr double kFollowUpSeconds = 3.5;
// First argument of the purchase reports below; the reward popups' reports pass 0 in the same
// place for amounts that were given, not bought.
constexpr int kPaidSource = 1;
constexpr int kTarget = 3;

std::string Decimal(int64_t value) {
    return std::to_string(static_cast<long long>(value));
}

// "4.99" gives 499 and "5" gives 5: the price in the shortest general form,
// without its decimal point.
std::string PriceDigits(const std::string& price) {
    // "%g" writes at most six significant digits and drops trailing zeros, so the text is far
    // shorter than the buffer. "4.50" becomes "4.5" and then "45", "10.00" becomes "10", and a
    // price that does not start with a number reads as 0 and gives "0".
    char text[64];
    std::snprintf(text, sizeof text, "%g", std::strtod(price.c_str(), nullptr));
    std::string digits = text;
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    return digits;
}

// The name under which all currencies of one purchase are reported: a pack whose analyticsName is
// "chest", bought at "4.99", gives "chest499". The price comes from the in-app manager's current
// package, not from the pack, so it has to be read while that package is still the current one.
std::string ItemName(engine::Dictionary* pack) {
    std::string name = zobrin::TextMember(pack, "analyticsName");
    // Without a package being bought there is no price to name.
    if (kestova::KSCoinPackageVO* package = kestova::KSInAppManager::GetInstance()->getCurrentInAppVO())
        name += PriceDigits(package->analyticsPrice);
    return name;
}

// The balances are read at the moment of the call, and each currency in a pack gets its own event
// under the same item name.
void TrackPurchaseSource(const std::string& currency, const std::string& item, const std::string& amount) {
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
        kPaidSource, currency, "purchase", item, "", amount, b.coins, b.xp, b.energy, kTarget);
}

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

kestova::SubscriptionSaleManager* Subscriptions() {
    return kestova::SubscriptionSaleManager::GetInstance();
}

}  // namespace

// Runs in two stages. The power-up count and the delayed follow-up apply to every purchase;
// everything after the "saleData" checks needs a readable pack. The early returns therefore leave
// the follow-up timer armed, and the web game and HUD are still updated.
void LVBGameDelegate::HandlePurchaseSuccess(engine::Dictionary* purchase) {
    // Read by HandlePurchaseAfterUserDataSaving() when the timer fires. A purchase without
    // "powerup" writes 0, so a count from an earlier purchase is not carried over.
    m_powerUpPurchased = zobrin::HasMember(purchase, "powerup") ? zobrin::IntMember(purchase, "powerup") : 0;
    // Drops the handles that are empty or whose timer reports it can be invalidated, so that the
    // list does not grow with each purchase. remove_if only moves the kept handles to the front;
    // erase then cuts off the rest.
    m_purchaseFollowUps.erase(std::remove_if(m_purchaseFollowUps.begin(), m_purchaseFollowUps.end(),
                                             [](const zobrin::ZBRTimerHandle& timer) {
                                                 return !timer || timer.get()->getCanInvalidate();
                                             }),
                              m_purchaseFollowUps.end());
    // The handles are kept in a list because a second purchase can arrive within the 3.5 seconds;
    // a single member would lose the first handle.
    m_purchaseFollowUps.emplace_back(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kFollowUpSeconds, this,
        engine::callfunc_selector(&LVBGameDelegate::HandlePurchaseAfterUserDataSaving), false));
    if (!zobrin::HasMember(purchase, "saleData")) return;
    // A pack that cannot be read names no item: the purchase is taken as
    // one without a pack, and the fault is reported.
    auto* pack = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(zobrin::TextMember(purchase, "saleData")));
    // The cast also gives null for JSON whose top level is something else, such as a list.
    if (!pack) {
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            "PurchaseSaleDataUnreadable", "the purchase's \"saleData\" is no JSON object",
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
        return;
    }
    // Set only after both early returns, so a purchase without a readable pack leaves the stored
    // purchase data as it was.
    setPurchaseData(purchase);
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    const std::string item = ItemName(pack);

    const int coins = zobrin::IntMember(purchase, "coins");
    if (coins > 0) TrackPurchaseSource(analytics->GetPrimaryCurrencyName(), item, Decimal(coins));

    const int energy = zobrin::IntMember(purchase, "energy");
    if (energy > 0) {
        Settings()->setBool(true, "energyPurchased");
        Settings()->synchronize();
        kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD();
        m_energyPurchased = energy;
        // The HUD's figure is taken as the balance before this purchase: 50 bought with 20 on the
        // HUD gives 70. Without a HUD only the 50 counts. Both counters are set before
        // SaveLoosingStreakData() is called.
        m_energyAfterPurchase = energy + (hud ? hud->GetSecondaryCurrencyInHUD() : 0);
        SaveLoosingStreakData();
        TrackPurchaseSource(analytics->GetSecondaryCurrencyName(), item, Decimal(energy));
    }

    if (engine::Dictionary* offsets = zobrin::DictionaryMember(purchase, "powerUpsOffset")) {
        auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
        TrackPurchaseSource(analytics->GetTertiaryCurrencyName(), item,
                            record ? record->GetPowerAnalyticsList(offsets, true) : std::string());
        // The cast gives null when there is no view or it is of another type, and highlighting is
        // then skipped. Old highlights are cleared first so that only this purchase's items stand
        // out.
        if (auto* view = dynamic_cast<kestova::UserPowerUpsView*>(m_userPowerUpsView)) {
            view->ClearAllHighlightedPowerUpItems();
            engine::Dictionary* items = engine::Dictionary::create();
            items->setObject(offsets, "powerup");
            view->HighlightPowerUpItems(items, true);
        }
    }

    kestova::KSGame* game = kestova::KSGame::GetInstance();
    // Only the exact text "0" selects the balance popup; any other text, an empty one included,
    // counts as a bought daub alert.
    if (zobrin::TextMember(purchase, "daubAlertTime") == "0") {
        game->LoadPopup("NewBalancePopup", true, true, nullptr);
    } else {
        game->LoadPopup("DaubPurchaseSuccessPopup", true, true, nullptr);
        // A bought daub alert lets the daub-alert sale be offered again.
        Settings()->setInt(0, "DaubAlertSaleCount");
        Settings()->synchronize();
    }
    UpdateMonetizationInSDKs();
    if (auto* cart = dynamic_cast<kestova::PurchaseCartBaseWidgetPopup*>(m_purchaseCartPopup))
        if (cart->IsShown()) cart->OnPurchaseSuccess();
    // Kept for OnNewBalacePopupClose(), which activates the packs in "subscriptionArray" and then
    // clears the stored data.
    if (zobrin::HasMember(purchase, "subscriptionArray")) setSaleData(purchase);
    m_isLocPlacementActive = false;
    m_isLocShown = false;
}

void LVBGameDelegate::HandlePurchaseAfterUserDataSaving() {
    SendBingoDataToMachine();
    RefreshGenericHUD();
    // The updates above run after every purchase; the balance event is only for one that brought
    // power-ups.
    if (m_powerUpPurchased < 1) return;
    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        "user_info", "powerup_balance", "purchase_success",
        record ? record->GetPowerBalanceAnalyticsList() : std::string(), "", "", b.coins, b.xp, b.energy,
        kTarget);
    // Cleared so that the follow-up of another purchase, still waiting in the list, does not
    // report the same power-ups again.
    m_powerUpPurchased = 0;
}

void LVBGameDelegate::SendBingoDataToMachine() {
    // The qualified call reaches the base class; an unqualified one would call this method again
    // without end.
    if (getMachineLoaded()) WLGameDelegate::SendBingoDataToMachine();
}

bool LVBGameDelegate::ShowSubscription() {
    // Counts every call, including those that show nothing.
    ++m_subscriptionShows;
    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    const bool payer = record && (record->GetMonetizationCount() > 0 || record->GetMonetizationFactor() > 0);
    if (m_subscriptionCheckPending && payer) {
        // Cleared before the popup is shown, so a pending check shows it at most once; after that
        // OnGetActiveSubscriptionSuccess() may show it.
        m_subscriptionCheckPending = false;
        Subscriptions()->ShowSubscriptionCollectPopup(true);
    }
    // Tells whether something can be claimed, not whether this call showed a popup.
    return Subscriptions()->ClaimableSubscriptionAvailable();
}

void LVBGameDelegate::OnNewBalacePopupClose() {
    m_subscriptionCheckPending = false;
    kestova::KSCoinPackageVO* package = kestova::KSInAppManager::GetInstance()->getCurrentInAppVO();
    const std::string packName = package ? package->id : std::string();
    if (m_saleData && zobrin::HasMember(m_saleData, "subscriptionArray")) {
        kestova::SubscriptionSaleManager* subscriptions = Subscriptions();
        // The active packs are updated first, so the lookup by name, the queued popup and the
        // notification all come after the change.
        subscriptions->SetActiveSubscriptionPacksFromData(m_saleData);
        if (kestova::KSSalesVO* sale = subscriptions->getSaleVOFromPackName(packName)) {
            zobrin::KSPopupManager::GetInstance()->AddPopup(new kestova::SubscriptionSaleCollect(sale),
                                                            false);
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
                "SSM_SUBSCRIPTION_ACTIVATED", sale);
        }
    }
    // Cleared on every path, so closing a later balance popup does not activate and announce the
    // same subscription again.
    setSaleData(nullptr);
}

void LVBGameDelegate::OnGetActiveSubscriptionSuccess() {
    // While the check is pending the popup chain shows the collect popup.
    if (!m_subscriptionCheckPending && Subscriptions()->ClaimableSubscriptionAvailable())
        Subscriptions()->ShowSubscriptionCollectPopup(true);
    engine::log("SSM_GET_ACTIVE_SUB_SUCCESS");
}

// The pending flag is left alone, so ShowSubscription() can still act on it.
void LVBGameDelegate::OnGetActiveSubscriptionFail() {
    engine::log("SSM_GET_ACTIVE_SUB_FAILED");
}

}  // namespace lvb
