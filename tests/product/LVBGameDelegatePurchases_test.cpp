// A validated purchase handed through the hub: what each kind of purchase
// reports, records and opens, a pack that does not parse, the follow-up 3.5 s
// later under the replaceable clock (web game, HUD, power-up balance), and
// the subscription hooks (the collect check, the new-balance close activating
// a subscription, the active-subscription answer).
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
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
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Time in whole seconds that FakeNow returns. Tests advance it by hand, and SetUp puts it back to
// the same start, so the seconds one test adds don't reach the next.
int64_t g_now = 0;
time_t FakeNow() {
    return static_cast<time_t>(g_now);
}

// The qualified call goes straight to LVBGameDelegate's handler, past whatever RecordingDelegate
// does with a purchase, so the product's own purchase path runs while the recording members such
// as popupsAsked stay usable.
class PurchaseDelegate : public zbrtest::RecordingDelegate {
public:
    void HandlePurchaseSuccess(engine::Dictionary* purchase) override {
        LVBGameDelegate::HandlePurchaseSuccess(purchase);
    }
};

// Records the events the product hands to the open room's loader.
class RoomLoader : public whitelabel::MachineEventDelegate {
public:
    void HandleMachineEvent(engine::Dictionary* event) override {
        events.push_back(zobrin::TextMember(event, "event"));
    }
    std::string LoadMachine(const std::string& id, bool, bool, const std::string&) override { return id; }
    void ShowWebView() override {}
    // Static because the loader's factory makes the RoomLoader and the tests hold no pointer to
    // it. The list therefore outlives the loader and has to be cleared by hand before a count.
    static std::vector<std::string> events;
};
std::vector<std::string> RoomLoader::events;

// Drives purchases from KSGame into a product delegate under a fake clock. The popup queue, the
// subscription manager and the in-app manager are singletons that outlive a test, so SetUp gives
// them a known state and TearDown empties them again.
class ProductPurchasesTest : public zbrtest::CasinoTest {
protected:
    zbrtest::RecordingDelegate* CreateDelegate() override { return product = new PurchaseDelegate(); }
    void SetUp() override {
        CasinoTest::SetUp();
        g_now = 1700000000;
        zobrin::ZBRClock::SetSource(&FakeNow);
        kestova::KestovaAnalyticsManager::GetInstance()->SetInGameCurrencyNames("coins", "energy",
                                                                                "powerups");
        product->productPopups = true;
        kestova::SubscriptionSaleManager::GetInstance()->Reset();
        SetPackage("com.lorvane.coins_2", "4.99");
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        zbrtest::ClearAnalyticsRecords();
    }
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        kestova::KSInAppManager::GetInstance()->setCurrentInAppVO(nullptr);
        kestova::SubscriptionSaleManager::GetInstance()->Reset();
        CasinoTest::TearDown();
        zobrin::ZBRClock::SetSource(nullptr);
    }
    // Has to run before the purchase: the handler takes the price for its reports from the package
    // that is current at that moment, not from the purchase's own JSON.
    static void SetPackage(const std::string& id, const std::string& analyticsPrice) {
        auto* package = new kestova::KSCoinPackageVO();  // autoreleased
        package->id = id;
        package->analyticsPrice = analyticsPrice;
        kestova::KSInAppManager::GetInstance()->setCurrentInAppVO(package);
    }
    // A root that isn't a dictionary, such as an array, comes out null from the cast and is passed
    // on unchecked, so literals used here need an object at the top.
    static engine::Dictionary* Parse(const std::string& json) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    }
    // Enters at the hub and not at the delegate, so the hand-over from KSGame to
    // HandlePurchaseSuccess is part of what the tests cover.
    static void Purchase(const std::string& json) {
        kestova::KSGame::GetInstance()->PurchaseSuccess(Parse(json));
    }
    // The timers due by now, then the notifications they handed over.
    static void RunTimers() {
        zobrin::ZBRTimer::UpdateTimer();
        Frame();
    }
    static zobrin::ZBRUserDefaults* Settings() { return zobrin::ZBRUserDefaults::standardUserDefaults(); }
    // The economy records as "action|label|amount|item|balances".
    static std::vector<std::string> EconomyEvents() {
        std::vector<std::string> lines;
        // Other categories are skipped, so a user_info or gui record made by the same purchase
        // doesn't disturb the comparison. A field the record lacks joins as empty text, which
        // keeps the number of bars constant.
        for (const Json::Value& r : zbrtest::AnalyticsRecords())
            if (r["category"].asString() == "economy")
                lines.push_back(r["action"].asString() + "|" + r["opt_label"].asString() + "|" +
                                r["opt_value1"].asString() + "|" + r["opt_value2"].asString() + "|" +
                                r["coins"].asString() + "," + r["xp"].asString() + "," +
                                r["other"].asString());
        return lines;
    }
    lvb::LVBUserData* Record() const { return kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>(); }
    zbrtest::RecordingDelegate* product = nullptr;
};

// Runs a table of purchases through one fixture. Since product, record, settings and HUD carry
// over from case to case, the loop puts the checked values back before the next purchase, and
// picks starting values that a purchase would have to alter.
TEST_F(ProductPurchasesTest, EachPartOfAPurchaseReportsAndRecordsWhatWasBought) {
    struct Case {
        const char* what;
        const char* purchase;
        const char* price;  // the coin package's "analyticsPrice"
        std::vector<std::string> economy;
        std::vector<std::string> popups;
        int daubAlertSaleCount;  // it is 2 before the purchase
        int64_t energyPurchased, energyAfterPurchase;
        // Purchase data stays with the product when the pack could be read; sale data stays only
        // for a pack with a subscriptionArray, which the close of the new-balance popup later uses
        // up.
        bool purchaseDataKept, saleDataKept;
    };
    // The fourth part of an economy line is the pack's analyticsName followed by the price without
    // its point: coin_pack at 4.99 gives coin_pack499, at 5 coin_pack5, and small at 0.99 gives
    // small099. A daubAlertTime of "0" counts as no alert; the alert case has another value and
    // opens its own popup instead of the new-balance one.
    const std::vector<Case> cases = {
        {"coins",
         R"({"saleData": "{\"analyticsName\": \"coin_pack\"}", "coins": "1000", "daubAlertTime": "0"})",
         "4.99",
         {"paid_source_coins|purchase|1000|coin_pack499|0,0,0"},
         {"NewBalancePopup"},
         2,
         0,
         0,
         true,
         false},
        {"a whole price keeps no point",
         R"({"saleData": "{\"analyticsName\": \"coin_pack\"}", "coins": "5", "daubAlertTime": "0"})",
         "5",
         {"paid_source_coins|purchase|5|coin_pack5|0,0,0"},
         {"NewBalancePopup"},
         2,
         0,
         0,
         true,
         false},
        {"a price below one keeps its leading zero",
         R"({"saleData": "{\"analyticsName\": \"small\"}", "coins": "5", "daubAlertTime": "0"})",
         "0.99",
         {"paid_source_coins|purchase|5|small099|0,0,0"},
         {"NewBalancePopup"},
         2,
         0,
         0,
         true,
         false},
        {"energy on top of the 40 the HUD shows",
         R"({"saleData": "{\"analyticsName\": \"energy_pack\"}", "energy": "100", "daubAlertTime": "0"})",
         "1.99",
         {"paid_source_energy|purchase|100|energy_pack199|0,0,0"},
         {"NewBalancePopup"},
         2,
         100,
         140,
         true,
         false},
        {"a daub alert",
         R"({"saleData": "{\"analyticsName\": \"daub_alert\"}", "daubAlertTime": "1700086400"})",
         "2.99",
         {},
         {"DaubPurchaseSuccessPopup"},
         0,
         0,
         0,
         true,
         false},
        {"a subscription",
         R"({"saleData": "{\"analyticsName\": \"sub\"}", "coins": "10", "daubAlertTime": "0",
             "subscriptionArray": ["pack_1"]})",
         "9.99",
         {"paid_source_coins|purchase|10|sub999|0,0,0"},
         {"NewBalancePopup"},
         2,
         0,
         0,
         true,
         true},
        {"no pack: only the follow-up",
         R"({"coins": "1000", "energy": "5", "daubAlertTime": "0"})",
         "4.99",
         {},
         {},
         2,
         0,
         0,
         false,
         false},
    };
    for (const Case& c : cases) {
        SetPackage("com.lorvane.pack", c.price);
        // Starts at 2 so that the drop to 0 by a daub alert can be told from a count nobody
        // touched.
        Settings()->setInt(2, "DaubAlertSaleCount");
        Settings()->setBool(false, "energyPurchased");
        // Energy after the purchase is counted from what the HUD shows, not from the record: 40
        // here plus 100 bought gives the 140 expected in the energy case.
        hud->SetSecondaryCurrencyInHUD(40);
        product->popupsAsked.clear();
        product->setPurchaseData(nullptr);
        product->setSaleData(nullptr);
        product->SetEnergyPurchased(0);
        product->SetEnergyAfterPurchase(0);
        Record()->SetEnergyPurchased(0);
        Record()->SetEnergyAfterPuchase(0);
        // Both flags go up first; were they already down, the check that a purchase with a pack
        // lowers them would pass without the handler doing anything.
        product->setIsLocShown(true);
        product->setIsLocPlacementActive(true);
        zbrtest::ClearAnalyticsRecords();

        Purchase(c.purchase);
        EXPECT_EQ(EconomyEvents(), c.economy) << c.what;
        EXPECT_EQ(product->popupsAsked, c.popups) << c.what;
        EXPECT_EQ(Settings()->getInt("DaubAlertSaleCount", -1), c.daubAlertSaleCount) << c.what;
        EXPECT_EQ(product->GetEnergyPurchased(), c.energyPurchased) << c.what;
        EXPECT_EQ(product->GetEnergyAfterPurchase(), c.energyAfterPurchase) << c.what;
        EXPECT_EQ(Record()->GetEnergyPurchased(), c.energyPurchased) << c.what;
        EXPECT_EQ(Record()->GetEnergyAfterPuchase(), c.energyAfterPurchase) << c.what;
        EXPECT_EQ(Settings()->getBool("energyPurchased", false), c.energyPurchased > 0) << c.what;
        EXPECT_EQ(product->getPurchaseData() != nullptr, c.purchaseDataKept) << c.what;
        EXPECT_EQ(product->getSaleData() != nullptr, c.saleDataKept) << c.what;
        // A purchase with a pack ends the low-on-coins moment.
        EXPECT_EQ(product->getIsLocShown(), !c.purchaseDataKept) << c.what;
        EXPECT_EQ(product->getIsLocPlacementActive(), !c.purchaseDataKept) << c.what;
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    }
}

TEST_F(ProductPurchasesTest, APackThatDoesNotParseIsReportedAndTakenAsNoPack) {
    // Three ways to be unreadable: text that breaks off before its value, text that parses to an
    // array, and an object where text is expected. The rest of the purchase is the same, so the
    // outcome has to be the same too.
    for (const char* saleData : {R"("{\"analyticsName\": ")", R"("[1, 2]")", R"({"analyticsName": "x"})"}) {
        zbrtest::ClearErrorReports();
        zbrtest::ClearAnalyticsRecords();
        product->popupsAsked.clear();
        // With a readable pack the daubAlertTime of 7 would bring this count to 0; staying at 2
        // shows that the alert part was skipped.
        Settings()->setInt(2, "DaubAlertSaleCount");
        Purchase(std::string(
                     R"({"powerup": "2", "coins": "50", "energy": "5", "daubAlertTime": "7", "saleData": )") +
                 saleData + "}");
        EXPECT_TRUE(EconomyEvents().empty()) << saleData;
        EXPECT_TRUE(product->popupsAsked.empty()) << saleData;
        EXPECT_EQ(Settings()->getInt("DaubAlertSaleCount", -1), 2) << saleData;
        EXPECT_EQ(product->getPurchaseData(), nullptr) << saleData;
        EXPECT_EQ(product->GetEnergyPurchased(), 0) << saleData;
        // The power-up count is taken even without a pack, because the follow-up, which runs for
        // such a purchase too, needs it for the balance report.
        EXPECT_EQ(product->getPowerUpPurchased(), 2) << saleData;
        const auto reports = zbrtest::QueuedErrorReports();
        ASSERT_EQ(reports.size(), 1u) << saleData;
        EXPECT_EQ(reports[0].tag, "PurchaseSaleDataUnreadable") << saleData;
    }
}

TEST_F(ProductPurchasesTest, BoughtPowerUpsAreReportedAndHighlightedInTheShownView) {
    Record()->SetUserDataVariables(Parse(R"({"powerUps": {"powerItem1": "1", "powerItem2": "4"}})"));
    kestova::UserPowerUpsView view("font.json", nullptr, "UserPowerUps", "icon");
    engine::Dictionary* earlier = Parse(R"({"powerup": {"powerItem9": "1"}})");
    // Gives the view an old highlight, powerItem9 without animation, so the checks below can tell
    // that a purchase replaces the set rather than adding to it and that it switches animation on.
    view.HighlightPowerUpItems(earlier, false);
    product->SetUserPowerUpsView(&view);
    Purchase(R"({"saleData": "{\"analyticsName\": \"pu_pack\"}", "powerup": "3", "daubAlertTime": "0",
                 "powerUpsOffset": {"powerItem1": "2", "powerItem2": "1"}})");
    const std::vector<std::string> economy = EconomyEvents();
    ASSERT_EQ(economy.size(), 1u);
    EXPECT_EQ(economy[0].rfind("paid_source_powerups|purchase|", 0), 0u) << economy[0];
    EXPECT_NE(economy[0].find("|pu_pack499|"), std::string::npos) << economy[0];
    EXPECT_EQ(view.GetHighlightedPowerUpItems(), (std::set<std::string>{"powerItem1", "powerItem2"}));
    EXPECT_TRUE(view.GetHighlightAnimated());
    // The view lives on the stack, so the product has to let go of its pointer before the test
    // ends. This also sets up the second half, where no view is shown.
    product->SetUserPowerUpsView(nullptr);

    // Without a shown view the purchase only reports.
    zbrtest::ClearAnalyticsRecords();
    Purchase(R"({"saleData": "{\"analyticsName\": \"pu_pack\"}", "daubAlertTime": "0",
                 "powerUpsOffset": {"powerItem2": "1"}})");
    EXPECT_EQ(EconomyEvents().size(), 1u);
    EXPECT_EQ(view.GetHighlightedPowerUpItems(), (std::set<std::string>{"powerItem1", "powerItem2"}));
}

TEST_F(ProductPurchasesTest, TheOpenStoreHearsOfThePurchaseOnlyWhileShown) {
    // Created with a reference of the test's own, given up by the release at the end after the
    // product has dropped its pointer. Setting the pointer isn't enough to be told of a purchase:
    // until LoadContent has run, the count stays 0.
    auto* store = new kestova::PurchaseCartBaseWidgetPopup(product, nullptr);
    product->SetPurchaseCartPopup(store);
    Purchase(R"({"saleData": "{\"analyticsName\": \"p\"}", "daubAlertTime": "0"})");
    EXPECT_EQ(store->GetPurchaseSuccessCount(), 0);
    store->LoadContent();
    Purchase(R"({"saleData": "{\"analyticsName\": \"p\"}", "daubAlertTime": "0"})");
    EXPECT_EQ(store->GetPurchaseSuccessCount(), 1);
    store->UnloadContent();
    product->SetPurchaseCartPopup(nullptr);
    store->release();
}

TEST_F(ProductPurchasesTest, TheFollowUpComesThreeAndAHalfSecondsLaterOncePerPurchase) {
    RoomLoader::events.clear();
    whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
    loader->SetLoaderFactory(kestova::KSMachineCategoryTrivia, [] { return new RoomLoader(); });
    loader->LoadMachine(kestova::KSMachineCategoryTrivia, "room", true, false, "");
    product->setMachineLoaded(true);
    // Record and HUD start apart, 140 against 40, so that the follow-up's copy of the record's
    // energy into the HUD can be seen.
    Record()->SetUserDataVariables(Parse(R"({"energy": "140", "coins": "900"})"));
    hud->SetSecondaryCurrencyInHUD(40);

    Purchase(R"({"powerup": "3"})");
    EXPECT_EQ(product->getPowerUpPurchased(), 3);
    g_now += 2;
    RunTimers();
    EXPECT_TRUE(RoomLoader::events.empty());
    EXPECT_EQ(hud->GetSecondaryCurrencyInHUD(), 40);

    // The timer's 3.5 s fire after three whole seconds.
    g_now += 1;
    RunTimers();
    EXPECT_EQ(RoomLoader::events, std::vector<std::string>{"send_bingo_data_to_content"});
    EXPECT_EQ(hud->GetSecondaryCurrencyInHUD(), Record()->GetSecondaryCurrency());
    EXPECT_EQ(product->getPowerUpPurchased(), 0);
    int balances = 0;
    for (const std::string& name : zbrtest::AnalyticsEventNames())
        if (name == "user_info|powerup_balance|purchase_success") ++balances;
    EXPECT_EQ(balances, 1);

    // Two purchases, two follow-ups; one without power-ups reports no balance.
    RoomLoader::events.clear();
    zbrtest::ClearAnalyticsRecords();
    Purchase(R"({})");
    g_now += 1;
    Purchase(R"({"powerup": "0"})");
    // Now three seconds have passed since the first purchase but two since the second, so one
    // follow-up is due. One more second brings the other, and ten more bring nothing: the timers
    // don't repeat.
    g_now += 2;
    RunTimers();
    EXPECT_EQ(RoomLoader::events.size(), 1u);
    g_now += 1;
    RunTimers();
    EXPECT_EQ(RoomLoader::events.size(), 2u);
    g_now += 10;
    RunTimers();
    EXPECT_EQ(RoomLoader::events.size(), 2u);
    for (const std::string& name : zbrtest::AnalyticsEventNames())
        EXPECT_NE(name, "user_info|powerup_balance|purchase_success");

    // Without an open web game nothing goes to a loader.
    product->setMachineLoaded(false);
    RoomLoader::events.clear();
    Purchase(R"({})");
    g_now += 4;
    RunTimers();
    EXPECT_TRUE(RoomLoader::events.empty());
    loader->ResetMachine();
    loader->SetLoaderFactory(kestova::KSMachineCategoryTrivia, nullptr);
}

TEST_F(ProductPurchasesTest, TheCollectPopupOpensAtMostOnceForAPayingPlayer) {
    kestova::SubscriptionSaleManager* subscriptions = kestova::SubscriptionSaleManager::GetInstance();
    ASSERT_TRUE(product->GetSubscriptionCheckPending());
    // The record shows no payment yet: the answer is false, no popup is asked for, and the check
    // stays pending for a later call.
    EXPECT_FALSE(product->ShowSubscription());
    EXPECT_TRUE(subscriptions->GetCollectPopupAsks().empty());
    EXPECT_TRUE(product->GetSubscriptionCheckPending());

    // A delegate of its own per case: each starts with the check pending.
    for (const char* payer : {R"({"monetization_count": "1"})", R"({"monetization_factor": "0.5"})"}) {
        auto* fresh = new lvb::LVBGameDelegate();
        Record()->SetUserDataVariables(Parse(payer));
        subscriptions->Reset();
        subscriptions->SetClaimableSubscriptionAvailable(true);
        EXPECT_TRUE(fresh->ShowSubscription()) << payer;
        // The second call still answers true but asks for no second popup, as the single entry
        // below shows; the first call has ended the pending check.
        EXPECT_TRUE(fresh->ShowSubscription()) << payer;
        EXPECT_EQ(subscriptions->GetCollectPopupAsks(), std::vector<bool>{true}) << payer;
        EXPECT_FALSE(fresh->GetSubscriptionCheckPending()) << payer;
        fresh->release();
    }
}

TEST_F(ProductPurchasesTest, TheActiveSubscriptionAnswerOpensTheCollectPopupOnceTheCheckIsDone) {
    kestova::SubscriptionSaleManager* subscriptions = kestova::SubscriptionSaleManager::GetInstance();
    subscriptions->SetClaimableSubscriptionAvailable(true);
    product->OnGetActiveSubscriptionSuccess();
    EXPECT_TRUE(subscriptions->GetCollectPopupAsks().empty());
    // Closing a new-balance popup ends the check even with no sale data to activate. From here the
    // answer alone decides: a failure opens nothing, a success with nothing to claim opens
    // nothing, and the last one opens the popup.
    product->OnNewBalacePopupClose();
    product->OnGetActiveSubscriptionFail();
    EXPECT_TRUE(subscriptions->GetCollectPopupAsks().empty());
    subscriptions->SetClaimableSubscriptionAvailable(false);
    product->OnGetActiveSubscriptionSuccess();
    EXPECT_TRUE(subscriptions->GetCollectPopupAsks().empty());
    subscriptions->SetClaimableSubscriptionAvailable(true);
    product->OnGetActiveSubscriptionSuccess();
    EXPECT_EQ(subscriptions->GetCollectPopupAsks(), std::vector<bool>{true});
}

TEST_F(ProductPurchasesTest, ClosingTheNewBalanceOfASubscriptionPurchaseActivatesItsSale) {
    kestova::SubscriptionSaleManager* subscriptions = kestova::SubscriptionSaleManager::GetInstance();
    auto* sale = new kestova::KSSalesVO();  // autoreleased; the manager holds it
    sale->setTag("subscription");
    // The pack name is the link: the same name is the current package's id and the packName in the
    // subscriptionArray below, and by it the close finds this sale.
    subscriptions->SetSaleVOForPackName("com.lorvane.sub_weekly", sale);
    SetPackage("com.lorvane.sub_weekly", "9.99");
    zbrtest::NotificationCatcher activated("SSM_SUBSCRIPTION_ACTIVATED");

    Purchase(R"({"saleData": "{\"analyticsName\": \"sub\"}", "coins": "10", "daubAlertTime": "0",
                 "subscriptionArray": [{"packName": "com.lorvane.sub_weekly"}]})");
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    ASSERT_EQ(popups->GetPopupQueueSize(), 0);
    // The new balance comes through the hub at the next frame and shows at once.
    Frame();
    ASSERT_EQ(popups->GetPopupQueueSize(), 1);
    auto* balance = dynamic_cast<kestova::GenericNewBalancePopup*>(popups->GetQueuedPopup(0));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->GetPurchaseData(), product->getPurchaseData());

    // Unloading is how the popup closes, and the close leads to the product's
    // OnNewBalacePopupClose, where the sale data is turned into active packs and then dropped.
    balance->UnloadContent();
    ASSERT_NE(subscriptions->GetActiveSubscriptionPacks(), nullptr);
    EXPECT_EQ(subscriptions->GetActiveSubscriptionPacks()->count(), 1u);
    EXPECT_EQ(product->getSaleData(), nullptr);
    EXPECT_FALSE(product->GetSubscriptionCheckPending());
    bool collectQueued = false;
    // The whole queue is searched because the collect popup's place in it isn't fixed by this
    // test: the closed balance popup may still be in front.
    for (int i = 0; i < popups->GetPopupQueueSize(); ++i)
        if (auto* collect = dynamic_cast<kestova::SubscriptionSaleCollect*>(popups->GetQueuedPopup(i)))
            collectQueued = collect->GetSale() == sale;
    EXPECT_TRUE(collectQueued);
    zbrtest::NotificationCatcher::DeliverQueued();
    ASSERT_EQ(activated.Count(), 1u);
    EXPECT_EQ(activated.ObjectAt(0), sale);

    // A later close without a subscription purchase activates nothing.
    popups->RemoveAllPopupsFromQueue();
    product->OnNewBalacePopupClose();
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(popups->GetPopupQueueSize(), 0);
    EXPECT_EQ(activated.Count(), 1u);
}

TEST_F(ProductPurchasesTest, APackNoSubscriptionSaleSellsIsActivatedWithoutACollectPopup) {
    kestova::SubscriptionSaleManager* subscriptions = kestova::SubscriptionSaleManager::GetInstance();
    zbrtest::NotificationCatcher activated("SSM_SUBSCRIPTION_ACTIVATED");
    // Sets the sale data directly, without a purchase. The two packs are plain names for which no
    // sale was registered: both become active, but with no sale to offer there is neither a popup
    // nor a notification.
    product->setSaleData(Parse(R"({"subscriptionArray": ["pack_1", "pack_2"]})"));
    product->OnNewBalacePopupClose();
    zbrtest::NotificationCatcher::DeliverQueued();
    ASSERT_NE(subscriptions->GetActiveSubscriptionPacks(), nullptr);
    EXPECT_EQ(subscriptions->GetActiveSubscriptionPacks()->count(), 2u);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    EXPECT_EQ(activated.Count(), 0u);
    EXPECT_EQ(product->getSaleData(), nullptr);
}

}  // namespace
