/*
 * Builds the casino fixture on top of the hub fixture: a delegate, the player's record, the casino
 * interface and a HUD are wired into shared managers, whose old recordings are then cleared. The
 * managers outlive a test, so TearDown takes the fixture's objects out of them before it releases
 * those objects and lets the hub fixture finish.
 */
#include "support/CasinoTestKit.h"

#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/hub/KSGame.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/WebGamePageKit.h"

namespace zbrtest {

void CasinoTest::SetUp() {
    HubTest::SetUp();
    // The HUD below is constructed with this delegate, so it has to be installed first.
    delegate = InstallDelegate(CreateDelegate());
    record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
    manager->SetCasinoInterface(&casino);
    hud = new kestova::KSGenericHud(delegate, "Hud", true, 0);
    // The product's layout brings a cart button; the HUD deletes it when it goes.
    hud->setCartButtonController(new kestova::KSCartButtonController());
    manager->setHUD(hud);
    kestova::KSPlacementManager::GetInstance()->ClearTriggers();
    kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
    if (kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager())
        boards->ClearReportedWins();
    InstallWebGamePage();
    ClearErrorReports();
    // A fresh facade with a tracker: the test reads the records it queues.
    RestartAnalytics();
}

void CasinoTest::TearDown() {
    // The active machine is unset before the fixture drops its reference, so the delegate is not
    // left with a released machine.
    if (delegate) delegate->setActiveMachine(nullptr);
    engine::safeRelease(machine);
    kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
    // The interface is a member of the fixture and ends with it; the manager must not keep its
    // address.
    manager->SetCasinoInterface(nullptr);
    manager->setHUD(nullptr);
    engine::safeRelease(hud);
    HubTest::TearDown();
}

engine::Dictionary* CasinoTest::Event(const std::string& json) {
    // Gives null when the text parses to something other than a dictionary, such as a JSON array.
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

kestova::KSMachineVO* CasinoTest::ActivateMachine(const std::string& identifier, const std::string& name) {
    // A second activation in one test replaces the first machine, so TearDown has a single one to
    // release.
    engine::safeRelease(machine);
    machine = new kestova::KSMachineVO();
    machine->retain();
    machine->machine_identifier = identifier;
    machine->machine_name = name;
    machine->machine_displayName = name + " display";
    delegate->setActiveMachine(machine);
    return machine;
}

std::vector<GameSave> BackgroundAndPeriodicSaves() {
    return {
        {"going to the background",
         [] { kestova::KSGame::GetInstance()->HandleEvent("APP_ENTER_BACKGROUND"); }},
        {"the periodic save",
         [] {
             // Needs a delegate derived from WLGameDelegate. The qualified call below runs the
             // framework's own update even where the installed delegate overrides it, once for
             // each frame of the auto-save interval.
             auto* casino = dynamic_cast<whitelabel::WLGameDelegate*>(kestova::KSGame::GetKSGameDelegate());
             for (int frame = 0; frame < whitelabel::WLGameDelegate::kAutoSaveFrames; ++frame)
                 casino->whitelabel::WLGameDelegate::HandleGameLayerOnUpdate();
         }},
    };
}

}  // namespace zbrtest
