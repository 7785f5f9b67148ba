// The placeholder popup shown while the leaderboard loads; it closes on
// "CLOSE_DUMMYLEADERBOARD_POPUP". The board itself arrives with the
// leaderboards.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class DummyLeaderboardScreen : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kCloseNotification = "CLOSE_DUMMYLEADERBOARD_POPUP";

    DummyLeaderboardScreen() : KSPopupScreen(false, false) {}
};

}  // namespace kestova
