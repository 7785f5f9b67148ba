// The screen shown while a start-up loading runs; the hub creates a new one
// for every loading and hands it to the loading flow as its loader screen.
// So far it only ends the transition that shows it; the splashes, the loading
// panel, the support link and the login panels arrive with the loading
// screen's widgets.
#pragma once

#include "framework/ui/ZBRGameScreen.h"
#include "game/hub/KSGameLoaderScreen.h"

namespace kestova {

class KSLoadingScreen : public zobrin::ZBRGameScreen, public KSGameLoaderScreen {
public:
    KSLoadingScreen() = default;

    // Reveals the screen, then starts the splashes.
    void LoadContent() override;

    void InitFlowLoader() override {}
    void InitFlowCompleted() override {}
    void ShowLoginFlow() override {}
    void ShowLoadingFlow() override {}
    void LoadSplashes() override {}
    void ShowSupportLink() override {}
    void HandleFBLogin(bool loggedIn) override { (void)loggedIn; }
    // Plays the background music, looping when asked.
    void LoadBackGroundSound(const std::string& name, bool loop) override;
};

}  // namespace kestova
