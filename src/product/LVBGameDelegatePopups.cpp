// The product's popup factory, the sales manager's cart loader and what a
// closed cart offers next.
#include "analytics/KSInhouseErrorTracker.h"
#include "bingo/roominfo/MachineInfoPopup.h"
#include "bingo/widgets/DaubAlertSuccessPopup.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/ComingSoonPopup.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/MobileDefaultsVO.h"
#include "game/hub/KSGame.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "net/http/KSNetworkDisconnectPopup.h"
#include "product/LVBGameDelegate.h"
#include "rewards/popups/LosingStreakBonusVO.h"
#include "rewards/popups/LosingStreakGiftPopup.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "store/StorePopups.h"
#include "webgames/screen/ConnectionLostPopup.h"

#include <string>
#include <utility>

namespace lvb {

namespace {

using Builder = zobrin::KSPopupScreen* (*)(LVBGameDelegate&, const std::string&, engine::Dictionary*);

// One row of the popup factory: the id or ids it answers to, how they are compared, and the
// function that builds the popup. The builder may return null when it has shown something by other
// means or cannot go on.
struct Entry {
    const char* id;
    const char* otherId;  // a second id of the same entry, or null
    // True matches the id anywhere in the requested name, which lets a name carry arguments, as in
    // "PurchaseDisabled:Lobby:energy". False demands the exact name.
    bool contains;
    Builder build;
};

bool Matches(const Entry& entry, const std::string& name) {
    for (const char* id : {entry.id, entry.otherId}) {
        // The second id is often null, and comparing a std::string with a null pointer is
        // undefined behaviour.
        if (!id) continue;
        if (entry.contains ? name.find(id) != std::string::npos : name == id) return true;
    }
    return false;
}

// The id without every "<prefix>:", split at its first ":"; without one
// both arguments are the whole rest.
std::pair<std::string, std::string> Arguments(const std::string& name, const std::string& prefix) {
    const std::string rest = zobrin::ZBRString::replaceString(name, prefix + ":", "");
    // Later colons stay in the second part: "SendGiftPopup:12:a:b" gives "12" and "a:b", while
    // "SendGiftPopup:12" gives "12" twice.
    const size_t colon = rest.find(':');
    if (colon == std::string::npos) return {rest, rest};
    return {rest.substr(0, colon), rest.substr(colon + 1)};
}

// Null covers three cases alike: no dictionary, no "salevo" entry, and an entry that is not a
// sale. Callers report them before giving up.
kestova::KSSalesVO* SaleIn(engine::Dictionary* parameters) {
    return parameters ? dynamic_cast<kestova::KSSalesVO*>(parameters->objectForKey("salevo")) : nullptr;
}

void ReportMissingSale(const char* tag, const std::string& why) {
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        tag, why, kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// Null for other types, "coin" among them. Callers must test for it and then leave the popup's tab
// alone.
const char* TabForCartType(const std::string& type) {
    if (type == "energy") return "EnergyBtn";
    if (type == "powerup") return "PowerupsBtn";
    return nullptr;
}

// Builds the store around the current cart sale, so that sale must be set before the store's id is
// requested. The popup is also recorded on the product, which is how a later CartPopup request
// finds it and switches its tab instead of opening a second one.
zobrin::KSPopupScreen* Store(LVBGameDelegate& product, const char* tab) {
    auto* popup = new kestova::PurchaseCartBaseWidgetPopup(&product, product.GetCurrentCartSale());
    popup->SetDefaultTab(tab);
    product.SetPurchaseCartPopup(popup);
    return popup;
}

// Unlike Store, does not record the popup as the purchase cart, so a later cart sale will not
// switch its tab.
zobrin::KSPopupScreen* Inventory(LVBGameDelegate& product, const std::string& tab) {
    auto* popup = new kestova::InventoryBasePopup(&product, "");
    popup->SetDefaultTab(tab);
    return popup;
}

// Leaves the showing to the sales manager, so the factory gets null although the request was
// handled.
zobrin::KSPopupScreen* Cart(const char* type) {
    kestova::KSSalesManager::GetInstance()->ShowPurchaseCart(type, false, "deeplink", 0, false);
    return nullptr;
}

// Shows a cart sale in one of two ways. With a store popup already recorded, it switches that
// popup's tab and returns null; otherwise it builds a new popup and records it. The sale comes
// from the parameters if it is a "v2" one, and from the product's current cart sale in other
// cases. Parameters without a sale end the request even when a current sale exists.
zobrin::KSPopupScreen* CartPopup(LVBGameDelegate& product, engine::Dictionary* parameters) {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    if (parameters) {
        kestova::KSSalesVO* sale = SaleIn(parameters);
        if (!sale) {
            ReportMissingSale("CartPopupWithoutSale", "no \"salevo\" in the parameters");
            return nullptr;
        }
        // Other versions leave the current cart sale as it was, so the popup below then shows the
        // earlier sale and not the one in the parameters.
        if (sale->saleVersion == "v2") {
            product.SetCurrentCartSale(sale);
            if (engine::Dictionary* params = product.getPopupParams())
                params->setObject(parameters, "CartPopup");
        }
    }
    // Read after the block above, so that a "v2" sale just stored there is the one used from here
    // on.
    kestova::KSSalesVO* cartSale = product.GetCurrentCartSale();
    if (kestova::InventoryBasePopup* open = product.GetPurchaseCartPopup()) {
        engine::log("cart switching in the case of strikeout sale");
        // The current sale may be null on this path. The type is then empty, the sales manager is
        // given that empty type, and the open popup keeps its tab. With an "energy" sale it
        // switches to "EnergyBtn".
        const std::string type = cartSale ? cartSale->type : std::string();
        sales->setSaleCartType(type);
        if (const char* tab = TabForCartType(type)) open->SwitchTab(tab);
        return nullptr;
    }
    // A new popup needs a sale; everything below reads cartSale without testing it again.
    if (!cartSale) {
        ReportMissingSale("CartPopupWithoutSale", "no store popup open and no cart sale");
        return nullptr;
    }
    const std::pair<const char*, const char*> kinds[] = {{"energy", "EnergyAnimNeeded"},
                                                         {"powerup", "PowerupAnimNeeded"}};
    for (const auto& kind : kinds) {
        // A kind without a sale is skipped, which leaves its animation setting from an earlier
        // call in place.
        kestova::KSSalesVO* sale = sales->GetPurchaseCartSale(kind.first);
        if (!sale) continue;
        Settings()->setBool(sale->getCartAnimNeeded(), kind.second);
        // The sale being shown may be a different object from the sales manager's sale of the same
        // type, so the flag is copied over before the popup is built from cartSale.
        if (sale->type == cartSale->type) cartSale->setCartAnimNeeded(sale->getCartAnimNeeded());
    }
    // Both "shown" marks start again with each new cart popup. The switch of an already open popup
    // returns earlier and leaves them untouched.
    Settings()->setBool(false, "EnergyAnimShown");
    Settings()->setBool(false, "PowerupAnimShown");
    Settings()->synchronize();
    sales->setSaleCartType(cartSale->type);
    auto* popup = new kestova::PurchaseCartBaseWidgetPopup(&product, cartSale);
    // A type without a tab, such as "coin", leaves the popup on its own default.
    if (const char* tab = TabForCartType(cartSale->type)) popup->SetDefaultTab(tab);
    product.SetPurchaseCartPopup(popup);
    return popup;
}

// Takes apart the name that LoadCartDisabledPopup puts together. "PurchaseDisabled:Lobby:energy"
// gives the popup "Lobby" and "energy"; the bare id has no colon to strip or split at, so both
// arguments are then "PurchaseDisabled".
zobrin::KSPopupScreen* PurchaseDisabled(const std::string& name) {
    const std::pair<std::string, std::string> arguments = Arguments(name, "PurchaseDisabled");
    std::string message;
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<kestova::MobileDefaultsVO>("mobileDefaults");
    // The message stays empty when the sheet has no rows or its first row is of another type; the
    // popup is built all the same.
    if (rows && rows->count() > 0)
        if (auto* defaults = dynamic_cast<kestova::MobileDefaultsVO*>(rows->objectAtIndex(0)))
            message = defaults->purchaseDisabledMessage;
    return new kestova::PurchaseDisablePopup(message, arguments.first, arguments.second);
}

// Builds a popup whose layout comes from the sale itself. The sale also becomes the current cart
// sale, so a store opened from here on is built around it.
zobrin::KSPopupScreen* SalePopup(LVBGameDelegate& product, engine::Dictionary* parameters) {
    kestova::KSSalesManager::GetInstance()->setInstantBingoKey("powerItem5");
    kestova::KSSalesVO* sale = SaleIn(parameters);
    if (!sale) {
        ReportMissingSale("SalePopupWithoutSale",
                          parameters ? "no \"salevo\" in the parameters" : "no parameters");
        return nullptr;
    }
    // Keeps the whole parameter dictionary under the popup's id, next to what CartPopup keeps
    // under its own. Without a params dictionary this step is skipped and the popup is still
    // built.
    if (engine::Dictionary* params = product.getPopupParams()) params->setObject(parameters, "SalePopup");
    product.SetCurrentCartSale(sale);
    auto* popup = new zobrin::KSCustomPopup(true);
    popup->size = 1;
    popup->loadFrameLayout = false;
    popup->layoutName = sale->GetResourcePathForFileGroup("KSSalePopup");
    return popup;
}

// The account popups by their own ids.
zobrin::KSPopupScreen* Account(LVBGameDelegate& product, const std::string& name,
                               engine::Dictionary* parameters) {
    return product.CreateAccountPopup(name, parameters);
}

// The first matching row wins, so order is part of the meaning. Rows that match by containment
// must stand below the longer ids they would swallow: were "InventoryPopup" moved above
// "InventoryPopupStats", a request for the stats would open at GetInventoryOpeningTab instead of
// "btnProfile". A new id containing "NA" has to go above that row, or it ends in the coming-soon
// popup.
const Entry kEntries[] = {
    {"SettingsPopUp", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return p.CreateSettingsPopup(); }},
    // Queues its popup itself.
    {"LoosingStreak", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) -> zobrin::KSPopupScreen* {
         p.QueueLosingStreakGiftPopup();
         return nullptr;
     }},
    {zobrin::KSNetworkDisconnectPopup::kPopupId, nullptr, false,
     [](LVBGameDelegate&, const std::string&, engine::Dictionary*) -> zobrin::KSPopupScreen* {
         return new zobrin::KSNetworkDisconnectPopup();
     }},
    {"CoinStore", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return Store(p, "CoinsBtn"); }},
    {"DaubAlertStore", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return Store(p, "BoostsBtn"); }},
    {"GiftCollect", nullptr, true,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return p.CreateGiftCollectPopup(); }},
    {"COIN_CART", nullptr, false,
     [](LVBGameDelegate&, const std::string&, engine::Dictionary*) { return Cart("coin"); }},
    {"ENERGY_CART", "PURCHASE_CART", false,
     [](LVBGameDelegate&, const std::string&, engine::Dictionary*) { return Cart("energy"); }},
    {"POWERUP_CART", nullptr, false,
     [](LVBGameDelegate&, const std::string&, engine::Dictionary*) { return Cart("powerup"); }},
    // The daub-alert cart is the coin cart.
    {"DAUBALERT_CART", nullptr, false,
     [](LVBGameDelegate&, const std::string&, engine::Dictionary*) { return Cart("coin"); }},
    {"CartPopup", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary* params) { return CartPopup(p, params); }},
    {"EnergyStore", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return Store(p, "EnergyBtn"); }},
    {"NewBalancePopup", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) -> zobrin::KSPopupScreen* {
         // This row and the next build the same class; they differ in which purchase data they
         // read and in the flag that goes with it.
         return new kestova::GenericNewBalancePopup(p.getPurchaseData(), false);
     }},
    {"InGameNewBalancePopup", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) -> zobrin::KSPopupScreen* {
         return new kestova::GenericNewBalancePopup(p.getInGamePurchaseData(), true);
     }},
    {whitelabel::DaubAlertSuccessPopup::kPopupId, nullptr, false,
     [](LVBGameDelegate&, const std::string&, engine::Dictionary*) -> zobrin::KSPopupScreen* {
         return new whitelabel::DaubAlertSuccessPopup();
     }},
    {"WelcomePopup", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return p.CreateWelcomeBonusPopup(); }},
    {"MigrationSuccessPopup", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) {
         return p.CreateMigrationSuccessPopup();
     }},
    {"GiftCenter", nullptr, true,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) {
         return p.CreateGiftingCenterPopup();
     }},
    {"SendGiftPopup", nullptr, true,
     [](LVBGameDelegate& p, const std::string& name, engine::Dictionary*) {
         // "SendGiftPopup:12:34" passes "12" and "34"; with a single argument both parameters
         // receive it.
         const std::pair<std::string, std::string> arguments = Arguments(name, "SendGiftPopup");
         return p.CreateSendGiftPopup(arguments.first, arguments.second);
     }},
    {"AppInbox", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return p.CreateAppInboxPopup(); }},
    {"PowerupStore", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return Store(p, "PowerupsBtn"); }},
    {"InventoryPopupUserPowerUps", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return Inventory(p, "btnPowerUps"); }},
    {"InventoryPopupStats", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return Inventory(p, "btnProfile"); }},
    {"InventoryPopup", nullptr, true,
     [](LVBGameDelegate& p, const std::string& name, engine::Dictionary*) {
         // Text after the first colon names the tab, so "InventoryPopup:btnStats" opens at
         // "btnStats". Without a colon the product chooses.
         const size_t colon = name.find(':');
         return Inventory(p,
                          colon == std::string::npos ? p.GetInventoryOpeningTab() : name.substr(colon + 1));
     }},
    {"MachineInfo", nullptr, true,
     [](LVBGameDelegate&, const std::string& name, engine::Dictionary*) -> zobrin::KSPopupScreen* {
         // What is left of the name once the prefix is removed tells the popup which machine to
         // describe.
         return new whitelabel::MachineInfoPopup(
             zobrin::ZBRString::replaceString(name, whitelabel::MachineInfoPopup::kPopupPrefix, ""));
     }},
    {"FG_HiddenObject", nullptr, true,
     [](LVBGameDelegate& p, const std::string& name, engine::Dictionary*) {
         // Passes the full name on, as the two rows below do, because all three share one creator
         // and the name is what tells them apart.
         return p.CreateBonusGamePopup(name);
     }},
    {"BG_Tutorial", nullptr, true,
     [](LVBGameDelegate& p, const std::string& name, engine::Dictionary*) {
         return p.CreateBonusGamePopup(name);
     }},
    {"FG_Puzzle", nullptr, true,
     [](LVBGameDelegate& p, const std::string& name, engine::Dictionary*) {
         return p.CreateBonusGamePopup(name);
     }},
    // The sign-in popup alone: the rate-us entry below is never reached.
    {"FBConnectAndRateUs", nullptr, true,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary* params) {
         // A name with this id also contains "FBConnect" and "RateUs"; standing first, this row
         // decides for both.
         return p.CreateAccountPopup("SingleSignOnPopup", params);
     }},
    {"FBConnect", "FB_CONNECT", true,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary* params) {
         return p.CreateAccountPopup("SingleSignOnPopup", params);
     }},
    {"RateUs", nullptr, true,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return p.CreateRateUsPopup(); }},
    {"PromoRewardAvailable", nullptr, true,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) {
         return p.CreatePromoRewardAvailablePopup();
     }},
    {"PromoRewardExpired", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) {
         return p.CreatePromoRewardEndedPopup("expired");
     }},
    {"PromoRewardClaimed", nullptr, false,
     [](LVBGameDelegate& p, const std::string&,
        engine::Dictionary*) { return p.CreatePromoRewardEndedPopup("claimed"); }},
    {"SSORewardPopup", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) { return p.CreateSignInRewardPopup(); }},
    {"PurchaseDisabled", nullptr, true,
     [](LVBGameDelegate&, const std::string& name, engine::Dictionary*) { return PurchaseDisabled(name); }},
    // "ConnectionLostPopupNoReload" and "ConnectionLostPopup": the same popup.
    {"ConnectionLostPopupNoReload", "ConnectionLostPopup", true,
     [](LVBGameDelegate&, const std::string&, engine::Dictionary*) -> zobrin::KSPopupScreen* {
         return new zobrin::ConnectionLostPopup();
     }},
    {"Reimbursement", nullptr, true,
     [](LVBGameDelegate& p, const std::string& name,
        engine::Dictionary*) { return p.CreateReimbursementPopup(name); }},
    {"RoomUnlockPopup", nullptr, true,
     [](LVBGameDelegate& p, const std::string& name,
        engine::Dictionary*) { return p.CreateRoomUnlockPopup(name); }},
    // Any id with the two capitals that nothing above took.
    {"NA", nullptr, true,
     [](LVBGameDelegate&, const std::string&, engine::Dictionary*) -> zobrin::KSPopupScreen* {
         // The search is case-sensitive: "RoomNA" matches, "Nap" does not. Rows further down are
         // reached because their ids lack this pair of letters.
         return new zobrin::ComingSoonPopup();
     }},
    // Shows the board itself.
    {"Leaderboard", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary*) -> zobrin::KSPopupScreen* {
         p.ShowLeaderboardFromPopupRequest();
         return nullptr;
     }},
    // An empty answer lets the casino factory show its own weekly reward.
    {"LeaderboardWeeklyReward", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary* params) {
         return p.CreateWeeklyWinnerRewardPopup(params);
     }},
    {"SalePopup", nullptr, false,
     [](LVBGameDelegate& p, const std::string&, engine::Dictionary* params) { return SalePopup(p, params); }},
    {"IDFAPopup", nullptr, false, Account},
    {"SingleSignOnPopup", nullptr, false, Account},
    {"SwitchAccountsPopup", nullptr, false, Account},
    {"VerifyEmailPopup", nullptr, false, Account},
    {"EditEmailPopup", nullptr, false, Account},
    {"RestorePasswordPopup", nullptr, false, Account},
    {"ReconnectInfoPopup", nullptr, false, Account},
    {"LogoutConfirmationPopup", nullptr, false, Account},
    {"GenericDeleteAccountPopup", nullptr, false, Account},
    {"DeleteConfirmationPopup", nullptr, false, Account},
    {"DeleteMyAccountPopup", nullptr, false, Account},
};

}  // namespace

// Looks the name up in kEntries and returns whatever the matching builder returns. Null therefore
// has several meanings: no row matched, the builder showed something by other means, or it lacked
// what it needed. The result alone does not tell them apart.
zobrin::KSPopupScreen* LVBGameDelegate::CreateWLPopupObject(const std::string& name,
                                                            engine::Dictionary* parameters) {
    for (const Entry& entry : kEntries) {
        if (!Matches(entry, name)) continue;
        // Returns even when the builder gives null; later rows that would also match are not
        // tried.
        return entry.build(*this, name, parameters);
    }
    return nullptr;
}

// Stops a "SalePopup" request without a sale before the base class factory sees it. The builder's
// own test remains for calls that go straight to CreateWLPopupObject.
zobrin::KSPopupScreen* LVBGameDelegate::CreatePopupObject(const std::string& name,
                                                          engine::Dictionary* parameters) {
    if (name == "SalePopup" && !SaleIn(parameters)) {
        ReportMissingSale("SalePopupWithoutSale",
                          parameters ? "no \"salevo\" in the parameters" : "no parameters");
        return nullptr;
    }
    return WLGameDelegate::CreatePopupObject(name, parameters);
}

// While the recorded popup is not null, CartPopup takes it for the open store and switches its
// tab, so a stale value here would keep a new cart from being built.
void LVBGameDelegate::SetPurchaseCartPopup(kestova::InventoryBasePopup* popup) {
    engine::assignRetained(m_purchaseCartPopup, popup);
}

// Makes the sale current and, unless rememberOnly is set, opens the store for its type. Both exits
// return true, so the result says nothing about whether a popup was requested.
bool LVBGameDelegate::LoadSaleCart(kestova::KSSalesVO* sale, const std::string&, bool rememberOnly) {
    // Runs for rememberOnly calls as well: with a machine loaded, the HUD buttons are disabled and
    // the delayed call below is what brings them back.
    if (getMachineLoaded()) {
        if (auto* hud =
                dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD()))
            hud->DisableAllButtons();
        EnableHUDButtonsAfterDelay(40);
    }
    // Must come before the LoadPopup calls, since Store builds its popup from the current cart
    // sale. A null sale clears it.
    m_currentCartSale = sale;
    if (rememberOnly) return true;
    // The type is empty for a null sale. That, like a type outside the four below, opens nothing.
    const std::string type = sale ? sale->type : std::string();
    kestova::KSGame* game = kestova::KSGame::GetInstance();
    if (type == "coin")
        game->LoadPopup("CoinStore", true, true, nullptr);
    else if (type == "powerup")
        game->LoadPopup("PowerupStore", true, false, nullptr);
    else if (type == "energy")
        game->LoadPopup("EnergyStore", true, false, nullptr);
    else if (type == "daubAlert")
        game->LoadPopup("DaubAlertStore", true, false, nullptr);
    return true;
}

void LVBGameDelegate::LoadCartDisabledPopup(const std::string& screenName, const std::string& cartType) {
    // The order and the colons are what PurchaseDisabled splits by. A colon inside screenName
    // would move the rest of it into the second argument.
    kestova::KSGame::GetInstance()->LoadPopup("PurchaseDisabled:" + screenName + ":" + cartType, true, false,
                                              nullptr);
}

// Answers to two names and ignores others. With purchases disabled, "LOCPopup" is dropped, while
// "OOCPopup" turns into the cart-disabled popup.
void LVBGameDelegate::LoadPopup(const std::string& name) {
    engine::log("OOC Carousel feature in progress");
    const bool purchases = kestova::KSGameDataManager::GetInstance()->isPurchaseEnabled();
    kestova::KSPlatformEventManager* events = kestova::KSPlatformEventManager::GetInstance();
    if (name == "LOCPopup") {
        if (!purchases) return;
        m_oocMoment = 0;
        events->TriggerLOC(getActiveScreenName());
        // Holds the mark back once the losing-streak gift has been shown, which
        // HandleLoosingStreak notes in m_isLosingStreakShown.
        if (!m_isLosingStreakShown) m_isLocShown = true;
    } else if (name == "OOCPopup") {
        if (!purchases) {
            // This path leaves m_oocMoment as it is, so a moment already set can still lead to an
            // offer in TriggerAdOnCartClose.
            LoadCartDisabledPopup(GetAnalyticsIDForScreen(std::string()), "OOC ");
            return;
        }
        // With the moment at zero, TriggerAdOnCartClose returns without an offer.
        m_oocMoment = 0;
        events->TriggerOOC(getActiveScreenName());
    }
}

void LVBGameDelegate::OnSalePopupClosed(const std::string&) {
    TriggerAdOnCartClose();
}

// Turns the pending m_oocMoment into at most one platform event and then clears it. The returns at
// the top differ from the end: while the sales manager reports a moment in progress, the value is
// kept for a later close.
void LVBGameDelegate::TriggerAdOnCartClose() {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    // The moment's own flow goes on.
    if (sales->getIsOOCMoment() || sales->getIsLOCMoment()) return;
    if (m_oocMoment == 0) return;
    auto* casino =
        dynamic_cast<LVBCasinoInterface*>(kestova::KSCasinoManager::GetInstance()->GetCasinoInterface());
    const bool inGame = casino && casino->getIsInGamePlay();
    // During play with purchases enabled no event is sent, yet the moment is still cleared below.
    // Outside play, or with purchases disabled, the offer goes out. A missing casino interface
    // counts as outside play.
    if (!(inGame && kestova::KSGameDataManager::GetInstance()->isPurchaseEnabled())) {
        namespace events = kestova::KSPlatformEvents;
        struct Offer {
            const char* event;
            const char* popup;
            const char* currency;  // the popup's name ends in the currency that ran out
            bool first;
        };
        static const Offer offers[] = {
            {events::EventType::POPUP_CLOSE, events::PopupName::OOC, "coin", false},
            {events::EventType::POPUP_CLOSE, events::PopupName::OOC, "energy", false},
            {events::EventType::POPUP_CLOSE, events::PopupName::OOC, "powerup", false},
            {events::EventType::EARN_COINS_AD, events::PopupName::PURCHASE_DISABLED, "coin", true},
            {events::EventType::EARN_COINS_AD, events::PopupName::PURCHASE_DISABLED, "energy", true},
            {events::EventType::EARN_COINS_AD, events::PopupName::PURCHASE_DISABLED, "powerup", true},
        };
        // The table is indexed by moment minus one, so moment 2 sends the popup-close event for
        // the out-of-currency popup with "_energy" appended, and moment 4 the earn-coins event for
        // the purchase-disabled popup with "_coin". Values outside 1 to 6 would read past the
        // table and send nothing.
        if (m_oocMoment >= 1 && m_oocMoment <= 6) {
            const Offer& offer = offers[m_oocMoment - 1];
            kestova::KSPlatformEventManager::GetInstance()->TriggerEvent(
                offer.event, std::string(offer.popup) + "_" + offer.currency, offer.first, true);
        }
    }
    // Cleared whether or not an event went out, so closing another cart does not repeat the offer.
    m_oocMoment = 0;
}

}  // namespace lvb
