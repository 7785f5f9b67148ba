// The store's package look-up by product id without the package-name prefix
// (loaded products first, then the rows of "inAppPurchase") and the purchase
// asks it records with their placement (a purchase it cannot make ends
// cancelled), and what a package adds to its
// purchase's validation (the rewards club's tier while the club is idle).
#include "store/KSInAppManager.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "rewards/club/KestoRewardsClubManager.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppEvents.h"
#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSCoinPackageVO;
using kestova::KSInAppManager;

// The store and the game data manager are singletons, so whatever one test puts in them would
// reach the next. SetUp fills both, and TearDown empties them again before the base class takes
// its own part down.
class KSInAppManagerTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        store()->Initialize("com.lorvane.");
        // Two of the ids are bare and one carries the prefix, so both spellings of a row are
        // covered. Prices and values are strings, as in "9000", which the look-up has to turn into
        // the number 9000.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(R"({"inAppPurchase": [
                {"id": "don_small", "title": "Plain", "price": "1.99", "value": "500"},
                {"id": "com.lorvane.coins_big", "title": "Prefixed", "price": "9.99", "value": "9000"},
                {"id": "bundle_pack", "title": "Bundle", "price": "4.99", "value": "100",
                 "bundle": {"coins": "5000", "energy": "20"}}]})")));
    }
    void TearDown() override {
        // Loaded products win over the rows, so a set left here would change what later look-ups
        // find.
        store()->setProducts(nullptr);
        store()->ClearPurchasesAsked();
        store()->ClearValidationsAsked();
        store()->Initialize("");
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }
    static KSInAppManager* store() { return KSInAppManager::GetInstance(); }
    static std::string TitleOf(const std::string& id) {
        KSCoinPackageVO* package = store()->GetInAppVOWithOutPackName(id);
        return package ? package->title : "<none>";
    }
};

TEST_F(KSInAppManagerTest, PackagesAreFoundWithOrWithoutThePrefixAndLoadedProductsComeFirst) {
    EXPECT_EQ(TitleOf("don_small"), "Plain");
    EXPECT_EQ(TitleOf("coins_big"), "Prefixed");
    EXPECT_EQ(TitleOf("nothing_like_it"), "<none>");
    EXPECT_EQ(TitleOf(""), "<none>");
    ASSERT_NE(store()->GetInAppVOWithOutPackName("coins_big"), nullptr);
    EXPECT_EQ(store()->GetInAppVOWithOutPackName("coins_big")->value, 9000);

    // Only don_small is among the loaded products, stored under its full id. Its title therefore
    // changes from "Plain" to "Loaded", while coins_big still falls through to its row.
    auto* products = engine::Dictionary::create();
    auto* loaded = new KSCoinPackageVO();  // autoreleased
    loaded->id = "com.lorvane.don_small";
    loaded->title = "Loaded";
    products->setObject(loaded, loaded->id);
    store()->setProducts(products);
    EXPECT_EQ(TitleOf("don_small"), "Loaded");
    EXPECT_EQ(TitleOf("coins_big"), "Prefixed");
}

// Each record reads "id|placement" with the id as the package spells it. An empty placement is
// written as "not_set", and the null package leaves no record, so three calls give two entries.
TEST_F(KSInAppManagerTest, APurchaseIsRecordedWithItsPackageAndPlacement) {
    store()->BuyProduct(store()->GetInAppVOWithOutPackName("don_small"), "DoN");
    store()->BuyProduct(store()->GetInAppVOWithOutPackName("coins_big"), "");
    store()->BuyProduct(nullptr, "DoN");
    EXPECT_EQ(store()->GetPurchasesAsked(),
              (std::vector<std::string>{"don_small|DoN", "com.lorvane.coins_big|not_set"}));
}

TEST_F(KSInAppManagerTest, APurchaseThisBuildCannotMakeEndsCancelled) {
    // As the game makes the store: no outcome was set.
    KSInAppManager::Purge();
    // Purge dropped the instance that SetUp prepared, so the prefix is given again. The rows live
    // in the game data manager and are still there.
    store()->Initialize("com.lorvane.");
    zbrtest::NotificationCatcher cancelled(kestova::KSInAppEvents::PurchaseCancelled());
    zbrtest::NotificationCatcher completed(kestova::KSInAppEvents::PurchaseValidatingCompleted());
    store()->BuyProduct(store()->GetInAppVOWithOutPackName("don_small"), "DoN");
    // The outcome is queued, not posted at once, so both counts are read only after the queue has
    // run.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    EXPECT_EQ(cancelled.Count(), 1u);
    EXPECT_EQ(completed.Count(), 0u);
}

// Three calls leave two entries: the bundle's with its tier, "{}" for the package without a
// bundle, and nothing for null.
TEST_F(KSInAppManagerTest, ABundleCarriesTheIdleClubsTierZeroIntoItsValidation) {
    kestova::KestoRewardsClubManager::Purge();  // never started, as in the product
    engine::hosttest::LogCapture log;
    store()->ValidatePurchase(store()->GetInAppVOWithOutPackName("bundle_pack"));
    store()->ValidatePurchase(store()->GetInAppVOWithOutPackName("don_small"));
    store()->ValidatePurchase(nullptr);
    EXPECT_EQ(
        store()->GetValidationsAsked(),
        (std::vector<std::string>{R"({"tier":"tier0","bundle":{"coins":"5000","energy":"20"}})", "{}"}));
    EXPECT_TRUE(log.contains("[KRC] : ERROR - KRCManager not initialized!"));
}

}  // namespace
