/*
 * Freezes the device clock by capturing its present reading in a constant source, and sets the
 * server time only after that.
 */
#include "support/HeldClock.h"

#include "framework/core/ZBRClock.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"

namespace zbrtest {

void HoldDeviceClock() {
    const int64_t device = zobrin::ZBRClock::Now();
    zobrin::ZBRClock::SetSource([device] { return device; });
}

void SetServerTimeHeld(int64_t serverTime) {
    HoldDeviceClock();
    kestova::KSGame::GetUserDataManager()->SetServerTime(serverTime);
}

}  // namespace zbrtest
