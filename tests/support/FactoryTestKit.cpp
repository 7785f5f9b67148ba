/*
 * Installs one of two delegates in the hub for tests of the string-id factories. FactoryTest uses
 * a delegate whose hooks log an id first and build an object only if the test listed that id;
 * ProductFactoryTest uses the product delegate with a player record parsed from JSON. Both run the
 * base SetUp first and the base TearDown last, and detach the HUD from the casino manager before
 * releasing it.
 */
#include "support/FactoryTestKit.h"
#include "support/AdNetworkKit.h"

#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "lobby/KSWidgetDataManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/MEConfigManager.h"
#include "marketing/ZBRAdsManager.h"
#include "support/AnalyticsTestKit.h"

namespace zbrtest {

namespace {

class ProductTestScreen : public zobrin::ZBRGameScreen {};

class ProductTestPopup : public zobrin::KSPopupScreen {
public:
    ProductTestPopup() : KSPopupScreen(false, false) {}
};

}  // namespace

// The id is logged before the lookup, so a refused id is recorded too: asked for "Foo" with
// productScreens empty, this logs "screen:Foo" and returns null. Each accepted call builds a new
// object.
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

// The parameters go unused, so hookCalls tells a test that the popup was asked for, not what it
// was given.
zobrin::KSPopupScreen* FactoryDelegate::CreateWLPopupObject(const std::string& name, engine::Dictionary*) {
    hookCalls.push_back("popup:" + name);
    return productPopups.count(name) ? new ProductTestPopup() : nullptr;
}

// The delegate goes into the hub before the HUD is built on it, and gets an empty popup registry
// so that no earlier parameters are found.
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
    // Cleared near the end, so that reports raised by the steps above are not counted by the test.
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

// The event name is the first argument of the recorded call; a call without arguments is skipped
// rather than indexed.
std::vector<std::string> FactoryTest::MarketingEvents() {
    std::vector<std::string> names;
    for (const auto& call : MarketingCalls("LogCustomEvent"))
        if (!call.args.empty()) names.push_back(call.args[0].asString());
    return names;
}

// Counts exact tag matches in the queue as it stands now, so reports already cleared do not count.
size_t ErrorReportsTagged(const std::string& tag) {
    size_t count = 0;
    for (const auto& report : QueuedErrorReports())
        if (report.tag == tag) ++count;
    return count;
}

void ProductFactoryTest::SetUp() {
    HubTest::SetUp();
    product = new lvb::LVBGameDelegate();
    kestova::KSGame::SetDelegate(product);
    product->setPopupParams(engine::Dictionary::create());
    hud = new kestova::KSGenericHud(product, "Hud", true, 0);
    hud->setCartButtonController(new kestova::KSCartButtonController());
    kestova::KSCasinoManager::GetInstance()->setHUD(hud);
    // The record starts with no stored values; a test that needs some calls LoadRecord again with
    // its own blob.
    LoadRecord("{}");
    SetFacebookLoggedIn(false);
    ClearErrorReports();
    RestartAnalytics();
}

void ProductFactoryTest::TearDown() {
    // The views were never loaded, so their unload did not give their
    // controllers back; a page built twice also left the first one's
    // controller replaced in the registry.
    for (zobrin::KSWidgetView* view : m_views) {
        // This call takes the view itself, so it has to come before Destroy.
        zobrin::KSWidgetsManager::ReleaseControllerOf(view);
        view->Destroy();
    }
    for (zobrin::ZBRGameScreen* screen : m_screens) screen->release();
    m_views.clear();
    m_screens.clear();
    zobrin::ZBRLoadingScreen::GetInstance()->SetDelegate(nullptr);
    kestova::KSPlatformEventManager::GetInstance()->ClearEventStatus();
    zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedVideo, false);
    kestova::KSGame::SetUserData(nullptr);
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
    kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
    engine::safeRelease(hud);
    HubTest::TearDown();
}

// The parameters are set before InitUserData, and the record enters the hub only once initialised.
// Text that is not a JSON object casts to null. The hub takes over the reference from new, so
// nothing here releases it.
void ProductFactoryTest::LoadRecord(const std::string& blob) {
    record = new lvb::LVBUserData();
    record->setParameters(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(blob)));
    record->InitUserData();
    kestova::KSGame::SetUserData(record);
}

void ProductFactoryTest::ServeSheets(const std::string& json) {
    kestova::KSGameDataManager::GetInstance()->setGameData(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json)));
}

// The answer is a fixed value, so a change of login state needs another call.
void ProductFactoryTest::SetFacebookLoggedIn(bool loggedIn) {
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "IsLoggedIn", "()Z",
                                  jni::Value(loggedIn));
}

// Null is not stored, so TearDown can loop without checks. Hand each view over once, since a
// second Keep of the same pointer would destroy it twice.
zobrin::KSWidgetView* ProductFactoryTest::Keep(zobrin::KSWidgetView* view) {
    if (view) m_views.push_back(view);
    return view;
}

zobrin::ZBRGameScreen* ProductFactoryTest::Keep(zobrin::ZBRGameScreen* screen) {
    if (screen) m_screens.push_back(screen);
    return screen;
}

void ProductFactoryTest::Store(const std::string& popup, engine::Dictionary* parameters) {
    product->getPopupParams()->setObject(parameters, popup);
}

bool ProductFactoryTest::Stored(const std::string& popup) const {
    return product->getPopupParams()->objectForKey(popup) != nullptr;
}

}  // namespace zbrtest
