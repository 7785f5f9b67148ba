// Test support for what the product delegate redraws on its timers: a HUD
// that notes each refresh it is asked for, and a game-configuration fixture
// that installs it on the casino manager and runs the timer pool on a clock
// the test moves on. The fixture makes server calls on worker threads, so
// suites built on it carry "Threads" in the name.
#pragma once

#include "lobby/KSGenericHud.h"
#include "support/GameConfigTestKit.h"

#include <ctime>
#include <vector>

namespace zbrtest {

class RecordingHud : public kestova::KSGenericHud {
public:
    RecordingHud() : KSGenericHud("TopHUD") {}
    void RefreshHUD(bool animate) override { refreshes.push_back(animate); }
    // The flag of every refresh, oldest first.
    std::vector<bool> refreshes;
};

class HudClockTest : public GameConfigTest {
public:
    static constexpr time_t kStart = 1700000000;
    static constexpr const char* kBlobId = "Lorvane_3000001";

protected:
    // The player "Lorvane_3000001", the recording HUD (the casino manager
    // owns it) and the clock at kStart.
    void SetUp() override;
    void TearDown() override;

    // Moves the clock on and runs the frame's timers and notifications.
    void Advance(int seconds);

    RecordingHud* hud = nullptr;
};

}  // namespace zbrtest
