// A black placeholder screen for launching a machine: it covers the whole
// screen for a few frames, then leaves the stack, and launches the machine
// once when it is unloaded. The screen stack owns it.
#pragma once

#include "engine/Types.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "game/data/KSMachineCategory.h"

#include <cstdint>
#include <string>

namespace whitelabel {

class DummyScreen : public zobrin::KSInteractiveScreen {
public:
    // Two frames of cover, or fifty with the long wait; it exits on the frame after.
    DummyScreen(const std::string& machineId, kestova::KSMachineCategory category, bool longWait);

    // The display list, the black cover, then the countdown.
    void Draw() override;
    // Launches the machine the first time only, then the screen's own unload.
    void UnloadContent() override;

    int32_t GetFramesLeft() const { return framesLeft; }
    bool IsCountdownActive() const { return countdownActive; }
    engine::Rect GetCoverRect() const { return coverRect; }

private:
    bool countdownActive = true;
    int32_t framesLeft;
    bool machineLoadRequested = false;
    engine::Rect coverRect;
    std::string machineId;
    kestova::KSMachineCategory category;
};

}  // namespace whitelabel
