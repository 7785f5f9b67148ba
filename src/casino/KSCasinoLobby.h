// The base of the casino's lobby screens: a touch screen that draws and
// updates the casino manager's HUD over itself and passes every touch on to
// the HUD after its own touch list. The lobby draws its own part between the
// screen and the HUD. The HUD belongs to the casino manager.
#pragma once

#include "framework/ui/KSInteractiveScreen.h"

#include <cstdint>

namespace kestova {

class KSCasinoLobby : public zobrin::KSInteractiveScreen {
public:
    // The screen, the lobby's own part, then the HUD.
    void Draw() override;
    // The screen, then the HUD with the same time.
    void Update(int64_t now) override;
    // The screen's touch list first, then the HUD; the answer is the screen's.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;

protected:
    // Drawn over the screen and under the HUD.
    virtual void DrawLobby() = 0;
};

}  // namespace kestova
