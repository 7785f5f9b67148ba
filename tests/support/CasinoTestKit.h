// Test support for the casino framework: a fixture with the recording
// product delegate and its record installed, the framework's casino interface
// and a generic HUD in the casino manager, the recordings of the placement,
// platform-event, leaderboard and web-game stand-ins and the error tracker's
// queue cleared, the analytics facade started afresh with an in-house tracker
// (see AnalyticsTestKit.h), and web-game event dictionaries made from JSON.
#pragma once

#include "casino/WLCasinoInterface.h"
#include "engine/Dictionary.h"
#include "game/data/KSMachineVO.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "support/HubTestKit.h"

#include <string>

namespace zbrtest {

class CasinoTest : public HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An event dictionary of typed strings from a flat JSON object.
    static engine::Dictionary* Event(const std::string& json);
    // A machine made active in the delegate, held by the fixture.
    kestova::KSMachineVO* ActivateMachine(const std::string& identifier, const std::string& name = "m");

    RecordingDelegate* delegate = nullptr;
    whitelabel::WLUserData* record = nullptr;
    whitelabel::WLCasinoInterface casino;
    kestova::KSGenericHud* hud = nullptr;
    kestova::KSMachineVO* machine = nullptr;
};

}  // namespace zbrtest
