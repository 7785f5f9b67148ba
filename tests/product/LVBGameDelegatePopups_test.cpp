// The product's popup factory by id (order, containment, arguments and
// parameters), the store, cart, new-balance, purchases-disabled and sale
// popups, the sales manager's cart loader and what a closed cart offers.
#include "product/LVBGameDelegate.h"

#include "bingo/casino/LVBCasinoInterface.h"
#include "bingo/roominfo/MachineInfoPopup.h"
#include "bingo/widgets/DaubAlertSuccessPopup.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/ComingSoonPopup.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSGameDataManager.h"
#include "gifting/GiftCollectPopup.h"
#include "leaderboards/LBAnimations.h"
#include "marketing/KSPlatformEventManager.h"
#include "net/http/KSNetworkDisconnectPopup.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "store/StorePopups.h"
#include "support/settings/KSSettingsPopup.h"
#include "webgames/screen/ConnectionLostPopup.h"

#include "support/AnalyticsTestKit.h"
#include "support/FactoryTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::InventoryBasePopup;
using kestova::KSSalesManager;
using kestova::KSSalesVO;
using kestova::PurchaseCartBaseWidgetPopup;

// Asks the delegate for popups by id and checks the class, tab, sale and parameters of what comes
// back, together with the events, popup requests and queue entries that cart and placement calls
// leave behind. Much of the state lives in process-wide singletons (sales manager, game data,
// platform events, casino manager), so the fixture resets it both before and after a test. A popup
// handed straight to a test is released by that test; one that went into the popup manager's queue
// is dropped with ResetForTesting. Requested ids collect in popupsAsked, which is separate from
// the queue, because a request can reach the queue a frame later.
class LVBGameDelegatePopupsTest : public zbrtest::SysPopupTest {
protected:
    // The base set-up has to come first, since the lines after it already use the inherited
    // delegate.
    void SetUp() override {
        SysPopupTest::SetUp();
        KSSalesManager::Purge();
        // Registered after Purge, so that the loader sits on the manager the test will use. A test
        // that purges again has to repeat this call, as the cart-id test does for its cases.
        KSSalesManager::GetInstance()->SetCartLoader(delegate);
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(true);
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        delegate->productPopups = true;
        // Starts with an empty dictionary, so a null from Stored() means that nothing was stored
        // during this test.
        delegate->setPopupParams(engine::Dictionary::create());
        // Comes last, so reports raised by the set-up itself don't enter the counts a test makes.
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // One test registers a casino object that lives on its own stack and is gone by now.
        // Clearing the pointer keeps later tests from reaching it.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        KSSalesManager::Purge();
        // Several tests switch purchases off and don't switch them back on themselves.
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(true);
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        zbrtest::ClearErrorReports();
        SysPopupTest::TearDown();
    }
    // The caller doesn't release the result. The version matters to CartPopup: a "v2" sale in the
    // parameters becomes the current cart sale, while the default "v1" leaves the cart sale as it
    // was.
    static KSSalesVO* Sale(const std::string& type, const std::string& version = "v1") {
        auto* sale = new KSSalesVO();  // the pool's
        sale->type = type;
        sale->saleVersion = version;
        return sale;
    }
    // A null sale gives an empty dictionary without the "salevo" key. That is a different case
    // from passing null parameters, and the missing-sale test tries both.
    static engine::Dictionary* WithSale(KSSalesVO* sale) {
        engine::Dictionary* parameters = engine::Dictionary::create();
        if (sale) parameters->setObject(sale, "salevo");
        return parameters;
    }
    // Gives the parameters the delegate kept under this popup id, or null if it kept none. Tests
    // compare the pointer, so an equal copy would not pass.
    engine::Object* Stored(const char* popup) const {
        return delegate->getPopupParams()->objectForKey(popup);
    }
    static std::vector<std::string> Events() {
        return kestova::KSPlatformEventManager::GetInstance()->GetGameEvents();
    }
    // Counts popups that reached the queue, not those asked for. After a coin store is requested,
    // popupsAsked already holds its id while this is still 0 until Step().
    static int Queued() { return zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(); }
};

// Walks the product's id table, where the order of entries matters because some match by
// containment. Ids padded with "NA" would also fit the coming-soon entry, so "NA_GiftCollect_NA"
// giving a gift popup proves that the gift entry is tried earlier, whereas "LeaderboardNA" falls
// through to coming soon.
TEST_F(LVBGameDelegatePopupsTest, EveryIdFindsItsEntryInOrder) {
    // Seen only by the plain "InventoryPopup" row. The other inventory ids bring their own tab,
    // for instance "InventoryPopup:btnCollectibles" names it after the colon.
    delegate->SetInventoryOpeningTab("btnCustomize");
    // Makes the rate-us entry answer nothing. The "RateUsNA" row then proves the order: if the
    // search went on to the coming-soon entry, the "NA" in the id would build a popup.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString("999.0.0", "RatedGameVersion");
    struct Case {
        const char* id;
        const char* made;  // null: nothing
        // For stores and inventories the expected tab, for machine info the room id, for custom
        // popups the layout name. For rows that make nothing it is just text for the failure
        // message.
        const char* detail;
    } cases[] = {
        {"SettingsPopUp", "settings", ""},
        {"FBConnectAndRateUsNA", "custom", "SingleSignOnPopup"},
        {"NA_FB_CONNECT", "custom", "SingleSignOnPopup"},
        {"RateUsNA", nullptr, "already rated: the rate-us entry still comes before the coming-soon one"},
        // Entries that show something themselves, or lack what they need, answer nothing too.
        {"LoosingStreak", nullptr, "no losing-streak rows"},
        {"PromoRewardAvailableNA", nullptr, "no launch-link reward"},
        {"Leaderboard", nullptr, "shows the board"},
        {"GiftCollect", "gift", ""},
        {"NA_GiftCollect_NA", "gift", "an early containment entry, before the coming-soon one"},
        {"LeaderboardWeeklyReward", "winner", "no rank: the winner's animation"},
        {"GenericDeleteAccountPopup", "custom", "GenericDeleteAccountPopup"},
        {"SwitchAccountsPopup", nullptr, "no parameters"},
        {"DailyBonus", nullptr, "no entry"},
        {"coinstore", nullptr, "equals is case-sensitive"},
        {"NetworkDisconnect", "network", ""},
        {"CoinStore", "store", "CoinsBtn"},
        {"DaubAlertStore", "store", "BoostsBtn"},
        {"EnergyStore", "store", "EnergyBtn"},
        {"PowerupStore", "store", "PowerupsBtn"},
        {"DaubPurchaseSuccessPopup", "daub", ""},
        {"InventoryPopupUserPowerUps", "inventory", "btnPowerUps"},
        {"InventoryPopupStats", "inventory", "btnProfile"},
        {"InventoryPopup:btnCollectibles", "inventory", "btnCollectibles"},
        {"InventoryPopup", "inventory", "btnCustomize"},
        {"MachineInfo:LVB_NA", "machine", "LVB_NA"},
        {"ConnectionLostPopupNoReload", "lost", ""},
        {"ConnectionLostPopup", "lost", ""},
        {"BingoConnectionLostPopup", "lost", ""},
        {"NA", "soon", ""},
        {"LeaderboardNA", "soon", ""},
        {"RoomUnlockPopupNA", nullptr, "room unlock comes before the coming-soon entry"},
    };
    for (const Case& c : cases) {
        // Asks the product's factory directly instead of CreatePopupObject, which also goes
        // through the casino's factory. A null here is therefore the answer of the product's own
        // table.
        zobrin::KSPopupScreen* popup = delegate->CreateWLPopupObject(c.id, nullptr);
        if (!c.made) {
            EXPECT_EQ(popup, nullptr) << c.id << " " << c.detail;
            // A popup built against expectation is still released, because the failed EXPECT lets
            // the loop go on.
            if (popup) popup->release();
            continue;
        }
        ASSERT_NE(popup, nullptr) << c.id;
        // Copied into a string so that the comparisons below look at the text and not at the
        // addresses of two literals.
        const std::string made = c.made;
        if (made == "store") {
            auto* store = dynamic_cast<PurchaseCartBaseWidgetPopup*>(popup);
            ASSERT_NE(store, nullptr) << c.id;
            EXPECT_EQ(store->GetCurrentTab(), c.detail) << c.id;
            EXPECT_EQ(delegate->GetPurchaseCartPopup(), store) << c.id << " is recorded";
        } else if (made == "inventory") {
            auto* inventory = dynamic_cast<InventoryBasePopup*>(popup);
            ASSERT_NE(inventory, nullptr) << c.id;
            // A store popup is an InventoryBasePopup as well, so the cast above would accept one.
            // This line makes sure the inventory ids build the plain kind.
            EXPECT_EQ(dynamic_cast<PurchaseCartBaseWidgetPopup*>(popup), nullptr) << c.id;
            EXPECT_EQ(inventory->GetName(), "") << c.id;
            EXPECT_EQ(inventory->GetCurrentTab(), c.detail) << c.id;
        } else if (made == "machine") {
            auto* info = dynamic_cast<whitelabel::MachineInfoPopup*>(popup);
            ASSERT_NE(info, nullptr) << c.id;
            // The room id is what follows the colon: "MachineInfo:LVB_NA" gives "LVB_NA". Since
            // that id contains "NA", the row also shows that machine info is matched before coming
            // soon.
            EXPECT_EQ(info->GetRoomId(), c.detail);
        } else if (made == "network") {
            EXPECT_NE(dynamic_cast<zobrin::KSNetworkDisconnectPopup*>(popup), nullptr) << c.id;
        } else if (made == "daub") {
            EXPECT_NE(dynamic_cast<whitelabel::DaubAlertSuccessPopup*>(popup), nullptr) << c.id;
        } else if (made == "gift") {
            EXPECT_NE(dynamic_cast<lvb::GiftCollectPopup*>(popup), nullptr) << c.id;
        } else if (made == "winner") {
            EXPECT_NE(dynamic_cast<kestova::LBAnimationPopup*>(popup), nullptr) << c.id;
        } else if (made == "settings") {
            EXPECT_NE(dynamic_cast<kestova::KSSettingsPopup*>(popup), nullptr) << c.id;
        } else if (made == "custom") {
            auto* custom = dynamic_cast<zobrin::KSCustomPopup*>(popup);
            ASSERT_NE(custom, nullptr) << c.id;
            EXPECT_EQ(custom->layoutName, c.detail) << c.id;
        } else if (made == "lost") {
            EXPECT_NE(dynamic_cast<zobrin::ConnectionLostPopup*>(popup), nullptr) << c.id;
        } else {
            EXPECT_NE(dynamic_cast<zobrin::ComingSoonPopup*>(popup), nullptr) << c.id;
        }
        popup->release();
    }
    // Building a store by its own id asks the sales manager for no offer. The ids ending in _CART
    // do, as a later test shows.
    EXPECT_TRUE(KSSalesManager::GetInstance()->GetOffersAsked().empty());
}

TEST_F(LVBGameDelegatePopupsTest, StorePopupsAreForTheCartSaleAndTheLatestIsRecorded) {
    KSSalesVO* sale = Sale("energy");
    // No parameters are passed to the factory below, so the store can have its sale only from
    // here.
    delegate->SetCurrentCartSale(sale);
    zobrin::KSPopupScreen* first = delegate->CreateWLPopupObject("CoinStore", nullptr);
    zobrin::KSPopupScreen* second = delegate->CreateWLPopupObject("EnergyStore", nullptr);
    EXPECT_EQ(dynamic_cast<PurchaseCartBaseWidgetPopup*>(first)->GetSale(), sale);
    EXPECT_EQ(delegate->GetPurchaseCartPopup(), second);
    // The inventory popups are not store popups and leave the record alone.
    zobrin::KSPopupScreen* inventory = delegate->CreateWLPopupObject("InventoryPopupStats", nullptr);
    EXPECT_EQ(delegate->GetPurchaseCartPopup(), second);
    // All three stay alive until the end, so the address comparisons above can't be met by a new
    // popup reusing a freed one's memory.
    for (zobrin::KSPopupScreen* popup : {first, second, inventory}) popup->release();
}

// A cart id builds nothing itself. It asks the sales manager for a cart offer with "deeplink" as
// the screen, the manager turns to its cart loader, here the delegate, and that asks for a store
// popup or, with purchases off, for the disabled notice. The offer asked is the same either way:
// COIN_CART gives "cart coin deeplink 0" with purchases on and off.
TEST_F(LVBGameDelegatePopupsTest, CartIdsOpenTheSalesManagersCartsFromTheDeeplink) {
    struct Case {
        const char* id;
        bool purchases;
        const char* offer;
        const char* popupAsked;  // null: none
        // Null also selects the other branch of the checks, where the disabled notice is expected
        // instead of a store.
        const char* tab;
    } cases[] = {
        {"COIN_CART", true, "cart coin deeplink 0", "CoinStore", "CoinsBtn"},
        // The daub-alert cart is the coin cart.
        {"DAUBALERT_CART", true, "cart coin deeplink 0", "CoinStore", "CoinsBtn"},
        {"ENERGY_CART", true, "cart energy deeplink 0", "EnergyStore", "EnergyBtn"},
        {"PURCHASE_CART", true, "cart energy deeplink 0", "EnergyStore", "EnergyBtn"},
        {"POWERUP_CART", true, "cart powerup deeplink 0", "PowerupStore", "PowerupsBtn"},
        {"COIN_CART", false, "cart coin deeplink 0", "PurchaseDisabled:deeplink:coin", nullptr},
        {"POWERUP_CART", false, "cart powerup deeplink 0", "PurchaseDisabled:deeplink:powerup", nullptr},
    };
    for (const Case& c : cases) {
        // The offers asked pile up in the manager, so without a fresh one the size check below
        // would hold for the first row only. The loader and the cart sales have to be set again
        // afterwards.
        KSSalesManager::Purge();
        KSSalesManager* sales = KSSalesManager::GetInstance();
        sales->SetCartLoader(delegate);
        // All three types get a sale, so an id mapped to the wrong type would open the wrong store
        // and be noticed, instead of merely showing nothing.
        for (const char* type : {"coin", "energy", "powerup"}) sales->SetPurchaseCartSale(type, Sale(type));
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(c.purchases);
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        delegate->popupsAsked.clear();

        EXPECT_EQ(delegate->CreatePopupObject(c.id, nullptr), nullptr) << c.id;
        // The coin store enters the queue on the next frame, so the queue can't be checked before
        // this step.
        Step();
        ASSERT_EQ(sales->GetOffersAsked().size(), 1u) << c.id;
        EXPECT_EQ(sales->GetOffersAsked()[0], c.offer) << c.id;
        // Skips the first entry, which belongs to the cart id requested above. What remains is
        // what that request led to.
        std::vector<std::string> asked(delegate->popupsAsked.begin() + 1, delegate->popupsAsked.end());
        ASSERT_EQ(asked.size(), 1u) << c.id;
        EXPECT_EQ(asked[0], c.popupAsked) << c.id;
        ASSERT_EQ(Queued(), 1) << c.id;
        zobrin::KSPopupScreen* shown = zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0);
        if (c.tab) {
            auto* store = dynamic_cast<PurchaseCartBaseWidgetPopup*>(shown);
            ASSERT_NE(store, nullptr) << c.id;
            EXPECT_EQ(store->GetCurrentTab(), c.tab) << c.id;
            // Compares by identity with the sale registered under the popup's own sale type; the
            // tab check above ties that type to the row.
            EXPECT_EQ(store->GetSale(), sales->GetPurchaseCartSale(store->GetSale()->type)) << c.id;
        } else {
            auto* disabled = dynamic_cast<kestova::PurchaseDisablePopup*>(shown);
            ASSERT_NE(disabled, nullptr) << c.id;
            // The screen is the part between the colons: "PurchaseDisabled:deeplink:coin" gives
            // "deeplink".
            EXPECT_EQ(disabled->GetScreenName(), "deeplink") << c.id;
        }
    }
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
}

// The fixture's Purge leaves no cart sale registered. The offer is still recorded as asked, but no
// popup comes of it, even after a frame.
TEST_F(LVBGameDelegatePopupsTest, ACartWithoutASaleForItsTypeShowsNothing) {
    EXPECT_EQ(delegate->CreatePopupObject("ENERGY_CART", nullptr), nullptr);
    Step();
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(KSSalesManager::GetInstance()->GetOffersAsked().size(), 1u);
}

// The marker "PurchaseDisabled:" is taken out of the id and the rest is split at its first colon.
// So "a:b:c" gives "a" and "b:c", a lone "a" serves as both arguments, and an empty rest gives two
// empty ones. The marker needn't be at the start: "xPurchaseDisabled:s:energy" leaves "xs:energy",
// hence "xs" and "energy".
TEST_F(LVBGameDelegatePopupsTest, PurchaseDisabledTakesTwoArgumentsAndTheDefaultsMessage) {
    // Two rows with different messages, so that the checks below show the first one is used.
    engine::Dictionary* game = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        R"({"mobileDefaults": [{"purchaseDisabledMessage": "Purchases are off"}, {"purchaseDisabledMessage": "x"}]})"));
    kestova::KSGameDataManager::GetInstance()->setGameData(game);
    struct Case {
        const char* id;
        const char* first;
        const char* second;
    } cases[] = {
        {"PurchaseDisabled:lobby:coin", "lobby", "coin"},
        {"PurchaseDisabled:a:b:c", "a", "b:c"},
        {"PurchaseDisabled:a", "a", "a"},
        {"PurchaseDisabled:", "", ""},
        {"xPurchaseDisabled:s:energy", "xs", "energy"},
    };
    for (const Case& c : cases) {
        auto* popup =
            dynamic_cast<kestova::PurchaseDisablePopup*>(delegate->CreateWLPopupObject(c.id, nullptr));
        ASSERT_NE(popup, nullptr) << c.id;
        EXPECT_EQ(popup->GetMessage(), "Purchases are off") << c.id;
        EXPECT_EQ(popup->GetScreenName(), c.first) << c.id;
        EXPECT_EQ(popup->GetCartType(), c.second) << c.id;
        popup->release();
    }

    // Without the sheet the notice still comes, with no message.
    kestova::KSGameDataManager::GetInstance()->setGameData(engine::Dictionary::create());
    auto* bare = dynamic_cast<kestova::PurchaseDisablePopup*>(
        delegate->CreateWLPopupObject("PurchaseDisabled:lobby:coin", nullptr));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetMessage(), "");
    bare->release();
}

// The second id contains the whole of the first. If the lobby entry matched by containment and
// came earlier, the room popup would get the lobby's data; the separate dictionaries and the
// in-game flag would reveal it.
TEST_F(LVBGameDelegatePopupsTest, NewBalancePopupsCarryTheirPurchaseData) {
    // Both dictionaries are empty and differ only by address, so the checks below compare
    // pointers.
    engine::Dictionary* purchase = engine::Dictionary::create();
    engine::Dictionary* inGame = engine::Dictionary::create();
    delegate->setPurchaseData(purchase);
    delegate->setInGamePurchaseData(inGame);
    auto* lobby = dynamic_cast<kestova::GenericNewBalancePopup*>(
        delegate->CreateWLPopupObject("NewBalancePopup", nullptr));
    auto* room = dynamic_cast<kestova::GenericNewBalancePopup*>(
        delegate->CreateWLPopupObject("InGameNewBalancePopup", nullptr));
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(lobby->GetPurchaseData(), purchase);
    EXPECT_FALSE(lobby->GetIsInGame());
    EXPECT_EQ(room->GetPurchaseData(), inGame);
    EXPECT_TRUE(room->GetIsInGame());
    lobby->release();
    room->release();
}

// CartPopup with a "v2" sale makes it the cart sale, stores the parameters, sets the sales
// manager's cart type, and builds a store on the tab of the sale's type. It also carries the
// animation state over from the registered carts: the energy cart needs its animation and the
// powerup cart doesn't, and the settings must end up saying so.
TEST_F(LVBGameDelegatePopupsTest, CartPopupOpensAStoreForTheSaleWithItsAnimationFlags) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    KSSalesManager* sales = KSSalesManager::GetInstance();
    KSSalesVO* energyCart = Sale("energy");
    energyCart->setCartAnimNeeded(true);
    KSSalesVO* powerupCart = Sale("powerup");
    sales->SetPurchaseCartSale("energy", energyCart);
    sales->SetPurchaseCartSale("powerup", powerupCart);
    // These start as the opposite of what is expected afterwards, so flags left untouched would
    // fail the checks.
    settings->setBool(true, "EnergyAnimShown");
    settings->setBool(true, "PowerupAnimShown");
    settings->setBool(true, "PowerupAnimNeeded");

    // A separate object from energyCart though of the same type, so the animation flag can reach
    // it only by being copied.
    KSSalesVO* sale = Sale("energy", "v2");
    engine::Dictionary* parameters = WithSale(sale);
    auto* popup =
        dynamic_cast<PurchaseCartBaseWidgetPopup*>(delegate->CreateWLPopupObject("CartPopup", parameters));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSale(), sale);
    EXPECT_EQ(popup->GetCurrentTab(), "EnergyBtn");
    EXPECT_EQ(delegate->GetPurchaseCartPopup(), popup);
    EXPECT_EQ(delegate->GetCurrentCartSale(), sale);
    EXPECT_EQ(Stored("CartPopup"), parameters);
    EXPECT_EQ(sales->getSaleCartType(), "energy");
    EXPECT_TRUE(sale->getCartAnimNeeded()) << "copied from the energy cart of the same type";
    // The default passed to getBool here and below is the opposite of the expected value, so a
    // missing key fails instead of passing by chance.
    EXPECT_TRUE(settings->getBool("EnergyAnimNeeded", false));
    EXPECT_FALSE(settings->getBool("PowerupAnimNeeded", true));
    EXPECT_FALSE(settings->getBool("EnergyAnimShown", true));
    EXPECT_FALSE(settings->getBool("PowerupAnimShown", true));
    popup->release();
}

// With an older sale in the parameters the store follows the current cart sale instead. The older
// one is a powerup sale, so in the energy and coin rows using it by mistake would show as
// "PowerupsBtn". A coin sale selects no tab, and a new store's tab stays empty.
TEST_F(LVBGameDelegatePopupsTest, CartPopupTabsFollowTheSaleType) {
    const struct {
        const char* type;
        const char* tab;
    } cases[] = {{"energy", "EnergyBtn"}, {"powerup", "PowerupsBtn"}, {"coin", ""}};
    for (const auto& c : cases) {
        // With a store on record CartPopup would only switch that store's tab and return null, so
        // the record is cleared to have a new one built.
        delegate->SetPurchaseCartPopup(nullptr);
        delegate->SetCurrentCartSale(Sale(c.type));
        // A v1 sale in the parameters changes neither the cart sale nor the registry.
        KSSalesVO* older = Sale("powerup", "v1");
        KSSalesVO* cartSale = delegate->GetCurrentCartSale();
        auto* popup = dynamic_cast<PurchaseCartBaseWidgetPopup*>(
            delegate->CreateWLPopupObject("CartPopup", WithSale(older)));
        ASSERT_NE(popup, nullptr) << c.type;
        EXPECT_EQ(popup->GetSale(), cartSale) << c.type;
        EXPECT_EQ(popup->GetCurrentTab(), c.tab) << c.type;
        EXPECT_EQ(Stored("CartPopup"), nullptr) << c.type;
        popup->release();
    }
}

// When a store is already on record, CartPopup builds nothing and works on that one. It opens on
// "BoostsBtn", so the energy and powerup rows show a real switch, while the coin row shows that a
// coin sale leaves the tab alone.
TEST_F(LVBGameDelegatePopupsTest, CartPopupOnAnOpenStoreOnlySwitchesItsTab) {
    const struct {
        const char* type;
        const char* tab;
    } cases[] = {{"energy", "EnergyBtn"}, {"powerup", "PowerupsBtn"}, {"coin", "BoostsBtn"}};
    for (const auto& c : cases) {
        // Cleared so that the cart sale found at the end of the row must have come from the
        // parameters.
        delegate->SetCurrentCartSale(nullptr);
        zobrin::KSPopupScreen* open = delegate->CreateWLPopupObject("DaubAlertStore", nullptr);
        KSSalesVO* sale = Sale(c.type, "v2");
        EXPECT_EQ(delegate->CreateWLPopupObject("CartPopup", WithSale(sale)), nullptr) << c.type;
        EXPECT_EQ(delegate->GetPurchaseCartPopup(), open) << c.type;
        EXPECT_EQ(dynamic_cast<InventoryBasePopup*>(open)->GetCurrentTab(), c.tab) << c.type;
        EXPECT_EQ(KSSalesManager::GetInstance()->getSaleCartType(), c.type) << c.type;
        EXPECT_EQ(delegate->GetCurrentCartSale(), sale) << c.type;
        open->release();
    }
    // A missing sale also makes CartPopup return null. Having no report shows that the nulls above
    // mean "nothing new to show" and not that failure.
    EXPECT_EQ(zbrtest::ErrorReportsTagged("CartPopupWithoutSale"), 0u);
}

// The layout path is built from the sale's type: "flash" gives "sales/flash/KSSalePopup". Unlike
// CartPopup, this id takes over a "v1" sale too, both as the cart sale and in the stored
// parameters.
TEST_F(LVBGameDelegatePopupsTest, SalePopupHostsTheSaleLayoutWithItsParameters) {
    KSSalesVO* sale = Sale("flash");
    engine::Dictionary* parameters = WithSale(sale);
    auto* popup = dynamic_cast<zobrin::KSCustomPopup*>(delegate->CreatePopupObject("SalePopup", parameters));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->layoutName, "sales/flash/KSSalePopup");
    EXPECT_EQ(popup->size, 1);
    EXPECT_FALSE(popup->loadFrameLayout);
    EXPECT_EQ(Stored("SalePopup"), parameters);
    EXPECT_EQ(delegate->GetCurrentCartSale(), sale);
    EXPECT_EQ(KSSalesManager::GetInstance()->getInstantBingoKey(), "powerItem5");
    popup->release();
}

// Covers both ways of lacking a sale: no parameters at all, and parameters without "salevo".
// CartPopup with null parameters is an error only because there is neither an open store nor a
// cart sale to fall back on.
TEST_F(LVBGameDelegatePopupsTest, SaleAndCartPopupsWithoutTheirSaleBuildNothingAndReportIt) {
    struct Case {
        const char* id;
        engine::Dictionary* parameters;
        const char* tag;
    } cases[] = {
        {"SalePopup", nullptr, "SalePopupWithoutSale"},
        {"SalePopup", WithSale(nullptr), "SalePopupWithoutSale"},
        {"CartPopup", WithSale(nullptr), "CartPopupWithoutSale"},
        // No store open and no cart sale.
        {"CartPopup", nullptr, "CartPopupWithoutSale"},
    };
    for (const Case& c : cases) {
        zbrtest::ClearErrorReports();
        // Through the whole factory: the casino one builds no empty sale popup either.
        EXPECT_EQ(delegate->CreatePopupObject(c.id, c.parameters), nullptr) << c.id;
        // Exactly one report, so the request passing through both factories must not report the
        // same failure twice.
        EXPECT_EQ(zbrtest::ErrorReportsTagged(c.tag), 1u) << c.id;
        EXPECT_EQ(Stored(c.id), nullptr) << c.id;
    }
    EXPECT_EQ(delegate->GetCurrentCartSale(), nullptr);
    EXPECT_EQ(delegate->GetPurchaseCartPopup(), nullptr);
}

// LoadSaleCart makes the sale the current cart sale and then asks for the store matching its type.
// A type without a store, such as "flash", stops after the first part and still returns true, as
// does a call with the last argument set.
TEST_F(LVBGameDelegatePopupsTest, LoadingASaleCartShowsTheStoreOfItsType) {
    struct Case {
        const char* type;
        bool rememberOnly;
        const char* popup;  // null: none
        // True where the popup waits for the next frame: Queued() is then 0 before Step() and 1
        // after it. False means it is 1 already.
        bool queued;
    } cases[] = {
        {"coin", false, "CoinStore", true},      {"powerup", false, "PowerupStore", false},
        {"energy", false, "EnergyStore", false}, {"daubAlert", false, "DaubAlertStore", false},
        {"flash", false, nullptr, false},        {"coin", true, nullptr, false},
    };
    for (const Case& c : cases) {
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        delegate->popupsAsked.clear();
        KSSalesVO* sale = Sale(c.type);
        EXPECT_TRUE(delegate->LoadSaleCart(sale, "ignored", c.rememberOnly)) << c.type;
        EXPECT_EQ(delegate->GetCurrentCartSale(), sale) << c.type;
        if (!c.popup) {
            EXPECT_TRUE(delegate->popupsAsked.empty()) << c.type;
            continue;
        }
        ASSERT_EQ(delegate->popupsAsked.size(), 1u) << c.type;
        EXPECT_EQ(delegate->popupsAsked[0], c.popup) << c.type;
        // The coin store waits for the next frame; the others are queued at once.
        EXPECT_EQ(Queued(), c.queued ? 0 : 1) << c.type;
        // For the stores queued at once this step must change nothing; a count of 2 would mean the
        // popup was queued again.
        Step();
        ASSERT_EQ(Queued(), 1) << c.type;
        zobrin::KSPopupScreen* shown = zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0);
        EXPECT_TRUE(shown->getOverlayPopUp()) << c.type;
        EXPECT_EQ(dynamic_cast<PurchaseCartBaseWidgetPopup*>(shown)->GetSale(), sale) << c.type;
    }
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
}

// The sale is only remembered here, so no store opens, yet with a machine loaded the delegate
// still records the delayed enabling of the HUD buttons. With none loaded it records no action.
TEST_F(LVBGameDelegatePopupsTest, ASaleCartOverAWebGameHoldsTheHudButtonsForAWhile) {
    for (bool loaded : {false, true}) {
        delegate->ClearProductActions();
        delegate->setMachineLoaded(loaded);
        EXPECT_TRUE(delegate->LoadSaleCart(Sale("coin"), "", true));
        const std::vector<std::string> expected =
            loaded ? std::vector<std::string>{"EnableHUDButtonsAfterDelay 40"} : std::vector<std::string>{};
        EXPECT_EQ(delegate->GetProductActions(), expected) << loaded;
    }
    // The fixture's TearDown doesn't reset this flag, so the test does.
    delegate->setMachineLoaded(false);
}

// The names are joined into an id that the factory splits again, so the order has to agree on both
// sides. The notice is in the queue without a Step(), unlike the coin store.
TEST_F(LVBGameDelegatePopupsTest, TheDisabledCartPopupNamesTheScreenBeforeTheCartType) {
    delegate->LoadCartDisabledPopup("lobbyScreen", "energy");
    ASSERT_EQ(delegate->popupsAsked.size(), 1u);
    EXPECT_EQ(delegate->popupsAsked[0], "PurchaseDisabled:lobbyScreen:energy");
    ASSERT_EQ(Queued(), 1);
    auto* shown = dynamic_cast<kestova::PurchaseDisablePopup*>(
        zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->getOverlayPopUp());
    EXPECT_EQ(shown->GetScreenName(), "lobbyScreen");
    EXPECT_EQ(shown->GetCartType(), "energy");
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
}

// Moments 1 to 3 fire a PopupClose event for coin, energy and powerup, and 4 to 6 a ClickToWatchAd
// event for the same three. A close uses the moment up by setting it to 0, even when no event
// fires, as with moment 2 during game play. The exception is a running sales moment, which blocks
// the event and keeps the number: 1 stays 1.
TEST_F(LVBGameDelegatePopupsTest, AClosedCartOffersWhatItsMomentCallsFor) {
    // Registered by address, so the test can change the in-game state between rows directly on
    // this object.
    lvb::LVBCasinoInterface casino;
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    struct Case {
        int moment;
        bool inGame;
        bool purchases;
        bool salesMoment;   // the sales manager's out-of-coins moment runs
        const char* event;  // null: none
        int momentAfter;
    } cases[] = {
        {1, false, true, false, "Event|PopupClose|OOC_coin", 0},
        {2, false, true, false, "Event|PopupClose|OOC_energy", 0},
        {3, false, true, false, "Event|PopupClose|OOC_powerup", 0},
        {4, false, true, false, "Event|ClickToWatchAd|PurchaseDisabled_coin", 0},
        {5, true, false, false, "Event|ClickToWatchAd|PurchaseDisabled_energy", 0},
        {6, false, false, false, "Event|ClickToWatchAd|PurchaseDisabled_powerup", 0},
        {7, false, true, false, nullptr, 0},
        {2, true, true, false, nullptr, 0},
        {0, false, true, false, nullptr, 0},
        {1, false, true, true, nullptr, 1},
    };
    for (const Case& c : cases) {
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        casino.setIsInGamePlay(c.inGame);
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(c.purchases);
        KSSalesManager::GetInstance()->setIsOOCMoment(c.salesMoment);
        // Set again for each row, because the close in the row before has usually put it back to
        // 0.
        delegate->setOocMoment(c.moment);
        delegate->OnSalePopupClosed("sale");
        const std::vector<std::string> events = Events();
        if (c.event) {
            ASSERT_EQ(events.size(), 1u) << c.moment;
            EXPECT_EQ(events[0], c.event) << c.moment;
        } else {
            EXPECT_TRUE(events.empty()) << c.moment << " " << (events.empty() ? "" : events[0]);
        }
        EXPECT_EQ(delegate->getOocMoment(), c.momentAfter) << c.moment;
    }
    // The low-on-coins moment holds the moment too.
    KSSalesManager::GetInstance()->setIsOOCMoment(false);
    // The out-of-coins flag was switched off just before, so only this one can account for the
    // moment being kept.
    KSSalesManager::GetInstance()->setIsLOCMoment(true);
    delegate->setOocMoment(3);
    delegate->TriggerAdOnCartClose();
    EXPECT_EQ(delegate->getOocMoment(), 3);
}

// With purchases on, LOCPopup and OOCPopup fire their event with the active screen's name and
// reset the moment. With purchases off LOCPopup does nothing, while OOCPopup asks for the disabled
// notice; both leave the moment alone, and so does an unknown name. LOCPopup marks itself as shown
// only if the losing streak hasn't been.
TEST_F(LVBGameDelegatePopupsTest, PlacementPopupsFireTheCoinMomentsOfTheActiveScreen) {
    delegate->setActiveScreenName("lobbyScreen");
    struct Case {
        const char* name;
        bool purchases;
        bool losingStreakShown;
        const char* event;       // null: none
        // The space at the end of the OOC row's id is part of the expected text, since the
        // comparison is exact.
        const char* popupAsked;  // null: none
        int momentAfter;
        bool locShown;
    } cases[] = {
        {"LOCPopup", true, false, "LOC|lobbyScreen", nullptr, 0, true},
        {"LOCPopup", true, true, "LOC|lobbyScreen", nullptr, 0, false},
        {"LOCPopup", false, false, nullptr, nullptr, 2, false},
        {"OOCPopup", true, false, "OOC|lobbyScreen", nullptr, 0, false},
        {"OOCPopup", false, false, nullptr, "PurchaseDisabled:lobbyScreen:OOC ", 2, false},
        {"SomethingElse", true, false, nullptr, nullptr, 2, false},
    };
    for (const Case& c : cases) {
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        delegate->popupsAsked.clear();
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(c.purchases);
        delegate->setIsLosingStreakShown(c.losingStreakShown);
        delegate->setIsLocShown(false);
        // A value other than 0, so that a moment that was reset can be told from one left
        // untouched.
        delegate->setOocMoment(2);
        delegate->LoadPopup(c.name);
        const std::vector<std::string> events = Events();
        if (c.event) {
            ASSERT_EQ(events.size(), 1u) << c.name;
            EXPECT_EQ(events[0], c.event) << c.name;
        } else {
            EXPECT_TRUE(events.empty()) << c.name;
        }
        if (c.popupAsked)
            EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{c.popupAsked}) << c.name;
        else
            EXPECT_TRUE(delegate->popupsAsked.empty()) << c.name;
        EXPECT_EQ(delegate->getOocMoment(), c.momentAfter) << c.name;
        EXPECT_EQ(delegate->getIsLocShown(), c.locShown) << c.name;
    }
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
}

}  // namespace
