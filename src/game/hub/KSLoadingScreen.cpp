#include "game/hub/KSLoadingScreen.h"

namespace kestova {

void KSLoadingScreen::LoadContent() {
    zobrin::ZBRGameScreen::LoadContent();
    RevealScreen();
    LoadSplashes();
}

void KSLoadingScreen::LoadBackGroundSound(const std::string& name, bool loop) {
    PlayBackgroundMusic(name, loop);
}

}  // namespace kestova
