/*
 * Covers the screen in black for a counted number of draws, then exits; the machine is launched
 * from UnloadContent, when this screen goes away.
 */
#include "casino/DummyScreen.h"

#include "casino/loaders/MachineLoader.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"

namespace whitelabel {

DummyScreen::DummyScreen(const std::string& machine, kestova::KSMachineCategory machineCategory,
                         bool longWait)
    : framesLeft(longWait ? 50 : 2), machineId(machine), category(machineCategory) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    coverRect.origin = {0, 0};
    coverRect.size = {static_cast<float>(utils->screenWidth), static_cast<float>(utils->screenHeight)};
}

void DummyScreen::Draw() {
    KSInteractiveScreen::Draw();
    // Drawn after the base class, so the black lies over the display list.
    zobrin::GLUtils::DrawRect(coverRect, engine::Color4F{0, 0, 0, 1});
    if (!countdownActive) return;
    // Starting from 2, two draws count down to 0 and the third exits. The flag is cleared first,
    // so the exit is requested once.
    if (framesLeft < 1) {
        countdownActive = false;
        ExitScreen();
        return;
    }
    --framesLeft;
}

void DummyScreen::UnloadContent() {
    if (!machineLoadRequested) {
        // Set before the launch, so a repeated unload cannot start the machine twice.
        machineLoadRequested = true;
        MachineLoader::getInstance()->LoadMachine(category, machineId, false, false, "");
    }
    KSInteractiveScreen::UnloadContent();
}

}  // namespace whitelabel
