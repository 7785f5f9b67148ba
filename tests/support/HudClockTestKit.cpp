/*
 * Runs the product's timers on a clock that stands still until the test moves it: SetUp points the
 * library's clock at g_now, and Advance raises that value before it updates the timers and runs a
 * frame.
 */
#include "support/HudClockTestKit.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "net/jsonrpc/ServerOutbox.h"

namespace zbrtest {

namespace {

time_t g_now = 0;

time_t FakeNow() {
    return g_now;
}

}  // namespace

void HudClockTest::SetUp() {
    GameConfigTest::SetUp();
    g_now = kStart;
    zobrin::ZBRClock::SetSource(&FakeNow);
    Users()->SetBlobID(kBlobId);
    // The player is known, as after the game's configuration: the outbox sends.
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlobId);
    hud = new RecordingHud();
    kestova::KSCasinoManager::GetInstance()->setHUD(hud);
    // Gives up the creating reference; the casino manager's own keeps the HUD alive until TearDown
    // clears it.
    hud->release();
}

void HudClockTest::TearDown() {
    kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
    zobrin::ZBRClock::SetSource(nullptr);
    GameConfigTest::TearDown();
}

void HudClockTest::Advance(int seconds) {
    g_now += seconds;
    zobrin::ZBRTimer::UpdateTimer();
    Frame();
}

}  // namespace zbrtest
