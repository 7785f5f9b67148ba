#include "support/FactoryTestKit.h"

#include "engine/String.h"
#include "game/hub/KSGame.h"
#include "lobby/KSWidgetDataManager.h"
#include "marketing/MEConfigManager.h"
#include "support/AnalyticsTestKit.h"

namespace zbrtest {

namespace {

class ProductTestScreen : public zobrin::ZBRGameScreen {};

class ProductTestPopup : public zobrin::KSPopupScreen {
public:
    ProductTestPopup() : KSPopupScreen(false, false) {}
};

}  // namespace

zobrin::ZBRGameScreen* FactoryDelegate::CreateWLScreenObject(const std::string& name) {
    hookCalls.push_back("screen:" + name);
    return productScreens.count(name) ? new ProductTestScreen() : nullptr;
}

zobrin::KSWidgetView* FactoryDelegate::CreateWLWidgetView(const std::string& name) {
    hookCalls.push_back("view:" + name);
    return productViews.count(name) ? new ProductTestView(name) : nullptr;
}

zobrin::KSWidgetModel* FactoryDelegate::CreateWLWidgetModel(const std::string& name) {
    hookCalls.push_back("model:" + name);
    return productModels.count(name) ? new ProductTestModel(name) : nullptr;
}

zobrin::KSPopupScreen* FactoryDelegate::CreateWLPopupObject(const std::string& name, engine::Dictionary*) {
    hookCalls.push_back("popup:" + name);
    return productPopups.count(name) ? new ProductTestPopup() : nullptr;
}

void FactoryTest::SetUp() {
    HubTest::SetUp();
    delegate = new FactoryDelegate();
    kestova::KSGame::SetDelegate(delegate);
    delegate->setPopupParams(engine::Dictionary::create());
    hud = new kestova::KSGenericHud(delegate, "Hud", true, 0);
    // The product's layout brings a cart button; the HUD deletes it when it goes.
    hud->setCartButtonController(new kestova::KSCartButtonController());
    kestova::KSCasinoManager::GetInstance()->setHUD(hud);
    // No marketing events: the lobby lists start without previews.
    kestova::MEConfigManager::GetInstance()->setMarketingEventsResponse(nullptr);
    kestova::KSWidgetDataManager::GetRemainingTimeForSlotsPreviewWidget();
    ClearErrorReports();
    RestartAnalytics();
    StartMarketingAutomation();
}

void FactoryTest::TearDown() {
    kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
    engine::safeRelease(hud);
    kestova::MEConfigManager::GetInstance()->setMarketingEventsResponse(nullptr);
    HubTest::TearDown();
}

std::vector<std::string> FactoryTest::MarketingEvents() {
    std::vector<std::string> names;
    for (const auto& call : MarketingCalls("LogCustomEvent"))
        if (!call.args.empty()) names.push_back(call.args[0].asString());
    return names;
}

size_t FactoryTest::ErrorReportsTagged(const std::string& tag) {
    size_t count = 0;
    for (const auto& report : QueuedErrorReports())
        if (report.tag == tag) ++count;
    return count;
}

}  // namespace zbrtest
