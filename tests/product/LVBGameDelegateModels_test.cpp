// The product's widget-model hook (the hourly bonus by the player's level with
// its watch-ad offer and currency code, the migration reward list, ids left to
// the casino factory), the inventory and store tab pages by button name with
// their models, layouts and the cart sale, the coming-soon page for any other
// name, the count of open power-up views, and a sale's cart set-up with and
// without files of its own.
#include "product/LVBGameDelegate.h"

#include "bingo/inventory/CollectiblePanel.h"
#include "bingo/inventory/DauberPopupWidget.h"
#include "bingo/inventory/PowerupsView.h"
#include "bingo/inventory/StatsWidgetView.h"
#include "game/data/KSLevelManager.h"
#include "game/user/KSUserLevelDataDelegate.h"
#include "lobby/ComingSoonWidget.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/ZBRAdsManager.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "sales/KSSalesVO.h"
#include "sales/SaleWidget.h"
#include "store/StoreWidgets.h"
#include "support/AdNetworkKit.h"
#include "support/FactoryTestKit.h"
#include "support/FixedLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Layouts = std::vector<std::pair<std::string, int>>;

// Reduces a model's layouts to name and atlas count pairs in their order. A null model gives an
// empty list, so this alone does not tell a missing model from one without layouts.
Layouts LayoutsOf(zobrin::KSWidgetModel* model) {
    Layouts layouts;
    if (model)
        for (const zobrin::LayoutData& layout : model->GetLayouts())
            layouts.emplace_back(layout.layoutName, layout.atlasCount);
    return layouts;
}

// Adds ownership and level control to the factory kit: models made through Model and pages made
// through Tab are cleaned up for the test, and the player's level can be changed between asks.
class LVBGameDelegateModelsTest : public zbrtest::ProductFactoryTest {
protected:
    // The level manager was given the address of the player member, so it must let go of it before
    // the fixture is destroyed. The reward currency is static and would otherwise carry over into
    // the next test.
    void TearDown() override {
        for (zobrin::KSWidgetModel* model : models) delete model;
        kestova::KSLevelManager::GetInstance()->Initialize(nullptr);
        zobrin::HourlyBonusController::biHourlyRewardCurrency = 0;
        ProductFactoryTest::TearDown();
    }
    // Each model that is not null is kept for deletion in TearDown, so a test must not delete what
    // it gets from here.
    zobrin::KSWidgetModel* Model(const std::string& id) {
        zobrin::KSWidgetModel* model = product->CreateWLWidgetModel(id);
        if (model) models.push_back(model);
        return model;
    }
    // The page is handed to the kit at once, before any check, so a test that stops at a failed
    // assertion still leaves it registered.
    whitelabel::InventoryKSWidgetView* Tab(const std::string& name) {
        whitelabel::InventoryKSWidgetView* page = product->CreateTabView(name);
        Keep(page);
        return page;
    }
    // The level is set before Initialize, so the manager already finds the new value when it is
    // given the player.
    void AtLevel(int64_t level) {
        player.level = level;
        kestova::KSLevelManager::GetInstance()->Initialize(&player);
    }
    static kestova::KSSalesVO* Sale(const std::string& type) {
        auto* sale = new kestova::KSSalesVO();  // the pool holds its first reference
        sale->type = type;
        return sale;
    }
    // Owned by the fixture and deleted in TearDown.
    std::vector<zobrin::KSWidgetModel*> models;
    zbrtest::FixedLevel player;
};

// The row used is the last one whose level the player has reached: level 9 still takes the 10
// energy of row 1, level 10 takes the 20 of its own row, and level 50 stays on that last row.
TEST_F(LVBGameDelegateModelsTest, TheHourlyBonusModelTakesTheEnergyOfThePlayersLevelRow) {
    ServeSheets(R"({"hourlyBonusConfig":[{"level":"1","energy":"10"},{"level":"10","energy":"20"}]})");
    const std::pair<int64_t, int64_t> cases[] = {{1, 10}, {9, 10}, {10, 20}, {50, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        AtLevel(c.first);
        // Put back to 0 in each pass, so the 1 expected below can only come from this ask and not
        // from an earlier one.
        zobrin::HourlyBonusController::biHourlyRewardCurrency = 0;
        auto* model = dynamic_cast<zobrin::HourlyBonusModel*>(Model("HourlyBonusWidget"));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getAmount(), c.second);
        EXPECT_EQ(LayoutsOf(model), (Layouts{{"HourlyBonusWidget_layout_widget", 1}}));
        // Set again on every ask.
        EXPECT_EQ(zobrin::HourlyBonusController::biHourlyRewardCurrency, 1);
    }
    // Without rows there is no bonus to show, and no fault.
    ServeSheets("{}");
    // The model is still built when the sheet is missing; only its amount falls to 0, so the
    // widget code does not have to handle a null model for this id.
    auto* empty = dynamic_cast<zobrin::HourlyBonusModel*>(Model("HourlyBonusWidget"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getAmount(), 0);
}

// Runs through all four combinations, because either condition alone must not be enough: a ready
// video with the event off offers nothing, and neither does the event without a video.
TEST_F(LVBGameDelegateModelsTest, TheHourlyBonusOffersAnAdOnlyWithAReadyVideoAndTheEventOn) {
    const std::pair<bool, bool> cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        // Both the video and the event are set before the model is asked for, so the answer
        // reflects this pair and not the one before.
        zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedVideo, c.first);
        kestova::KSPlatformEventManager::GetInstance()->SetEventStatus("ClickToWatchAd", "HourlyBonus",
                                                                       c.second);
        auto* model = dynamic_cast<zobrin::HourlyBonusModel*>(Model("HourlyBonusWidget"));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getIsAdAvailable(), c.first && c.second) << c.first << c.second;
    }
}

TEST_F(LVBGameDelegateModelsTest, TheMigrationListAndIdsLeftToTheCasinoFactory) {
    // The cast also fixes the value type: the list is carried as a vector of strings, and a model
    // with another payload would come out null here.
    auto* migration =
        dynamic_cast<zobrin::KSGenericWidgetModel<std::vector<std::string>>*>(Model("MigrationData"));
    ASSERT_NE(migration, nullptr);
    EXPECT_EQ(migration->value, std::vector<std::string>{"MigrationReward"});
    EXPECT_EQ(migration->fontConfigFile, "HUDFontConfig.json");
    EXPECT_EQ(LayoutsOf(migration), (Layouts{{"MigrationSuccessPopup", 1}}));

    // Ids are compared whole and by case, so a longer id, a lower-case one and an empty one are
    // all declined with null, as is MAINLOBBY, which CreateModelForID does answer.
    for (const char* id : {"HourlyBonusWidget2", "MigrationBonus", "migrationdata", "MAINLOBBY", ""})
        EXPECT_EQ(Model(id), nullptr) << id;
    // The casino factory answers its own ids.
    zobrin::KSWidgetModel* casino = product->CreateModelForID("MAINLOBBY");
    EXPECT_NE(casino, nullptr);
    // This model did not go through Model, so TearDown does not know it and it is deleted by hand.
    // Deleting null is harmless if the check above failed.
    delete casino;
}

// One expected tab page. The built check covers the types of both the view and its model, and the
// other fields cover what the page was set up with.
struct TabCase {
    const char* name;
    std::function<bool(whitelabel::InventoryKSWidgetView*)> built;
    const char* widgetId;
    Layouts layouts;
    const char* fonts;
};

// Makes a check that holds only if the page is a V and its model is an M. The model is asked for
// only after the view's type has matched, because && stops at the first failure.
template <class V, class M>
std::function<bool(whitelabel::InventoryKSWidgetView*)> Page() {
    return [](whitelabel::InventoryKSWidgetView* page) {
        return dynamic_cast<V*>(page) && dynamic_cast<M*>(page->GetModel<zobrin::KSWidgetModel>());
    };
}

TEST_F(LVBGameDelegateModelsTest, EachTabButtonGetsItsPageAndAnyOtherTheComingSoonPage) {
    // Layouts are compared in order, which matters for btnCustomize: the popup layout comes first
    // and the scroller second. It is also the one row here that expects a font file.
    const TabCase cases[] = {
        {"btnProfile",
         Page<whitelabel::StatsWidgetView, whitelabel::StatsWidgetModel>(),
         "OverViewWidget",
         {{"OverviewPopup_layout_widget", 1}},
         ""},
        {"btnPowerUps",
         Page<whitelabel::PowerupsView, whitelabel::PowerupsModel>(),
         "PowerupView",
         {{"PowerUpView_layout_widget", 1}},
         ""},
        {"btnCustomize",
         Page<lvb::DauberPopupWidgetView, lvb::DauberPopupWidgetModel>(),
         "DauberPopupWidget",
         {{"ProfileDauberPopup_layout_widget", 1}, {"ProfileDauberItemsScroller_layout_widget", 1}},
         "ProfileFontConfig.json"},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        whitelabel::InventoryKSWidgetView* page = Tab(c.name);
        // Asserted rather than expected, since the lines below dereference the page.
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(c.built(page));
        EXPECT_EQ(page->GetWidgetId(), c.widgetId);
        EXPECT_EQ(LayoutsOf(page->GetModel<zobrin::KSWidgetModel>()), c.layouts);
        EXPECT_EQ(page->GetFontConfigFileName(), c.fonts);
    }
    // The collectibles page loads its layout itself, without a model.
    whitelabel::InventoryKSWidgetView* collectibles = Tab("btnCollectibles");
    EXPECT_NE(dynamic_cast<whitelabel::CollectiblePanel*>(collectibles), nullptr);
    EXPECT_EQ(collectibles->GetWidgetId(), "Collectibles");
    EXPECT_EQ(collectibles->GetModel<zobrin::KSWidgetModel>(), nullptr);
    // So does the coming-soon page, from the casino factory's (and so the product's) "ComingSoon".
    for (const char* name : {"btnprofile", "btnGifts", ""}) {
        // Names differing only in case, unknown names and the empty name all still give a page, so
        // a caller of CreateTabView gets something to show for them.
        whitelabel::InventoryKSWidgetView* page = Tab(name);
        EXPECT_NE(dynamic_cast<lvb::ComingSoonWidget*>(page), nullptr) << name;
        EXPECT_EQ(page->GetWidgetId(), "ComingSoon") << name;
    }
}

// The store pages take whatever SetCurrentCartSale was given last, so the sale must be set before
// the tab is created.
TEST_F(LVBGameDelegateModelsTest, StorePagesGetTheCurrentCartSaleAsItIs) {
    const std::pair<const char*, const char*> cases[] = {
        {"CoinsBtn", "CoinStoreWidget"},
        {"EnergyBtn", "EnergyStoreWidget"},
        {"PowerupsBtn", "PowerupsStoreWidget"},
        {"BoostsBtn", "DaubAlertStoreWidget"},
    };
    kestova::KSSalesVO* sale = Sale("coin");
    // The null pass comes second on purpose: a page that still held the earlier sale would fail
    // it. It also leaves no current sale for the checks after the loop.
    for (kestova::KSSalesVO* current : {sale, static_cast<kestova::KSSalesVO*>(nullptr)}) {
        product->SetCurrentCartSale(current);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.first) + (current ? " with a sale" : " without a sale"));
            auto* page = dynamic_cast<kestova::KSStorePageView*>(Tab(c.first));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetWidgetId(), c.second);
            // Compares pointers, so the page must hold the very sale that was set and not a copy.
            EXPECT_EQ(page->GetSale(), current);
            EXPECT_FALSE(page->GetFlag());
        }
    }
    // The loop accepted any store page with the right id; these lines also pin the concrete class
    // behind each button.
    EXPECT_NE(dynamic_cast<kestova::CoinStoreWidget*>(Tab("CoinsBtn")), nullptr);
    EXPECT_NE(dynamic_cast<kestova::EnergyStoreWidget*>(Tab("EnergyBtn")), nullptr);
    EXPECT_NE(dynamic_cast<kestova::PowerupStoreWidget*>(Tab("PowerupsBtn")), nullptr);
    EXPECT_NE(dynamic_cast<kestova::DaubAlertStoreWidget*>(Tab("BoostsBtn")), nullptr);
}

// CheckIfPowerupinQueue turns true at two open views, not at one. The count runs 0, 1, still 1
// after the other tabs, 2, and back to 1 after SetPowerupInQueue(false).
TEST_F(LVBGameDelegateModelsTest, OnlyThePowerUpsTabCountsAnOpenPowerUpView) {
    EXPECT_FALSE(product->CheckIfPowerupinQueue());
    Tab("btnPowerUps");
    EXPECT_FALSE(product->CheckIfPowerupinQueue());
    for (const char* other : {"btnProfile", "btnCollectibles", "btnCustomize", "CoinsBtn", "Other"})
        Tab(other);
    EXPECT_FALSE(product->CheckIfPowerupinQueue());
    // A second open view is a queued one; closing one leaves one open.
    Tab("btnPowerUps");
    EXPECT_TRUE(product->CheckIfPowerupinQueue());
    // The count is lowered by this call, while both pages are still kept by the fixture, so it
    // follows the calls and not the lifetime of the pages.
    product->SetPowerupInQueue(false);
    EXPECT_FALSE(product->CheckIfPowerupinQueue());
}

// A sale's type becomes a folder before both file names: type energy turns CartLayout into
// sales/energy/CartLayout. With an empty type or no sale at all the names stay bare, so no path
// such as sales//CartLayout arises.
TEST_F(LVBGameDelegateModelsTest, TheCartTakesTheSalesFilesOrTheBareNames) {
    struct Case {
        const char* name;
        kestova::KSSalesVO* sale;
        const char* layout;
        const char* fonts;
    } cases[] = {
        {"sale with files", Sale("energy"), "sales/energy/CartLayout",
         "sales/energy/SaleCartWidgetFontConfig.json"},
        {"sale without files", Sale(""), "CartLayout", "SaleCartWidgetFontConfig.json"},
        {"no sale", nullptr, "CartLayout", "SaleCartWidgetFontConfig.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model lives on the stack and is filled in place by InitializeCart, so it must not be
        // added to the fixture's list of models to delete.
        kestova::SaleWidgetModel model(c.sale, "", 0);
        product->InitializeCart(&model, c.sale, "CartLayout");
        EXPECT_EQ(LayoutsOf(&model), (Layouts{{c.layout, 1}}));
        EXPECT_EQ(model.fontConfigFile, c.fonts);
    }
}

}  // namespace
