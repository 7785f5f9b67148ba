// The product's widget-model hook (the hourly bonus and the migration reward
// list), the pages of the inventory and store tabs, a sale's cart widget
// set-up and the count of open power-up views.
#include "bingo/inventory/CollectiblePanel.h"
#include "bingo/inventory/DauberPopupWidget.h"
#include "bingo/inventory/PowerupsView.h"
#include "bingo/inventory/StatsWidgetView.h"
#include "lobby/ComingSoonWidget.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "marketing/ZBRAdsManager.h"
#include "product/LVBGameDelegate.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "rewards/hourly/HourlyBonusVO.h"
#include "sales/KSSalesVO.h"
#include "sales/SaleWidget.h"
#include "store/StoreWidgets.h"

#include <string>
#include <vector>

namespace lvb {

namespace {

// Builds widget models and views on request by name. A known id gets its layouts, and where needed
// its fonts and amounts, filled in. An unknown model id yields null, while an unknown tab falls
// back to the coming-soon page, so CreateTabView does not return null. Opening the power-up tab
// also raises the count kept by SetPowerupInQueue, and the store tabs share the current cart sale.
constexpr const char* kCartFonts = "SaleCartWidgetFontConfig.json";

zobrin::KSWidgetModel* MigrationData() {
    const std::vector<std::string> rewards = {"MigrationReward"};
    auto* model = new zobrin::KSGenericWidgetModel<std::vector<std::string>>(rewards);
    model->fontConfigFile = "HUDFontConfig.json";
    model->AddLayout("MigrationSuccessPopup", 1);
    return model;
}

}  // namespace

// Both are asked, in this order, whatever the first answers.
bool LVBGameDelegate::HourlyBonusAdAvailable() {
    const bool videoReady = kestova::ZBRAdsManager::GetInstance()->IsRewardedVideoAdsReadyToPlay();
    const bool eventOn = kestova::KSPlatformEventManager::GetInstance()->GetEventStatus(
        kestova::KSPlatformEvents::EventType::EARN_COINS_AD,
        kestova::KSPlatformEvents::PopupName::HOURLY_BONUS);
    return videoReady && eventOn;
}

namespace {

// Returns the view in its own type, so that it can be created, given its model and returned in one
// expression. The callers here finish the model's layouts and fonts before handing it over.
template <class View>
View* Bound(View* view, zobrin::KSWidgetModel* model) {
    view->initWithModel(model);
    return view;
}

}  // namespace

zobrin::KSWidgetModel* LVBGameDelegate::CreateWLWidgetModel(const std::string& id) {
    if (id == "HourlyBonusWidget") {
        // This is a static of the controller, so the value holds beyond the model made here.
        zobrin::HourlyBonusController::biHourlyRewardCurrency = 1;
        lvb::HourlyBonusVO* row = GetHourlyBonusVO();
        // Without a bonus row the widget is still built, with an amount of 0.
        const int64_t amount = row ? row->energy : 0;
        return new zobrin::HourlyBonusModel(amount, HourlyBonusAdAvailable(),
                                            "HourlyBonusWidget_layout_widget", 1);
    }
    if (id == "MigrationData") return MigrationData();
    return nullptr;
}

whitelabel::InventoryKSWidgetView* LVBGameDelegate::CreateTabView(const std::string& name) {
    if (name == "btnProfile") {
        auto* model = new whitelabel::StatsWidgetModel();
        model->AddLayout("OverviewPopup_layout_widget", 1);
        return Bound(new whitelabel::StatsWidgetView("OverViewWidget"), model);
    }
    if (name == "btnPowerUps") {
        auto* model = new whitelabel::PowerupsModel();
        model->AddLayout("PowerUpView_layout_widget", 1);
        auto* view = Bound(new whitelabel::PowerupsView("PowerupView"), model);
        // Counts this view as open. A matching call with false is needed when it closes, or the
        // count stays too high.
        SetPowerupInQueue(true);
        return view;
    }
    if (name == "btnCollectibles") {
        // This panel is given no model; its layout is loaded straight into the view.
        auto* view = new whitelabel::CollectiblePanel("Collectibles");
        view->LoadLayout("CollectibleMainPanel_layout_widget", 1);
        return view;
    }
    if (name == "btnCustomize") {
        auto* model = new DauberPopupWidgetModel();
        model->AddLayout("ProfileDauberPopup_layout_widget", 1);
        model->AddLayout("ProfileDauberItemsScroller_layout_widget", 1);
        model->fontConfigFile = "ProfileFontConfig.json";
        return Bound(new DauberPopupWidgetView("DauberPopupWidget"), model);
    }
    if (name == "CoinsBtn") return new kestova::CoinStoreWidget("CoinStoreWidget", m_currentCartSale, false);
    if (name == "EnergyBtn")
        return new kestova::EnergyStoreWidget("EnergyStoreWidget", m_currentCartSale, false);
    if (name == "PowerupsBtn")
        return new kestova::PowerupStoreWidget("PowerupsStoreWidget", m_currentCartSale, false);
    if (name == "BoostsBtn")
        return new kestova::DaubAlertStoreWidget("DaubAlertStoreWidget", m_currentCartSale, false);

    zobrin::KSWidgetView* made = CreateWidgetView("ComingSoon");
    // The cast is null both when the hook returns nothing and when it returns a widget of another
    // class. The latter is destroyed before the replacement is made, since it is not passed on to
    // anyone.
    auto* page = dynamic_cast<whitelabel::InventoryKSWidgetView*>(made);
    if (!page) {
        // A product hook that no longer builds the coming-soon page: the tab
        // still gets one.
        if (made) made->Destroy();
        page = new ComingSoonWidget("ComingSoon");
    }
    page->LoadLayout("ComingSoonWidget_layout_widget", 1);
    return page;
}

void LVBGameDelegate::InitializeCart(kestova::SaleWidgetModel* model, kestova::KSSalesVO* sale,
                                     const std::string& layout) {
    // A sale may bring its own layout and font file. An empty path, from a missing sale or one
    // without that file, falls back to the given layout name and to kCartFonts.
    const std::string path = sale ? sale->GetResourcePathForFileGroup(layout) : std::string();
    model->AddLayout(path.empty() ? layout : path, 1);
    const std::string fonts = sale ? sale->GetResourcePathForCustomFile(kCartFonts) : std::string();
    model->fontConfigFile = fonts.empty() ? kCartFonts : fonts;
}

// The flag is true from the second open view on: one view gives count 1 and false, a second gives
// 2 and true, and closing one returns to 1 and false. Opening and closing calls must pair up,
// since the count has no lower bound.
void LVBGameDelegate::SetPowerupInQueue(bool open) {
    m_powerUpQueueCount += open ? 1 : -1;
    m_powerUpQueued = m_powerUpQueueCount > 1;
}

}  // namespace lvb
