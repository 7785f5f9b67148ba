/*
 * Runs the base class's loading first, then logs the screen's name and reveals the screen straight
 * away.
 */
#include "product/LVBPlaceholderScreen.h"

#include "engine/Log.h"

namespace lvb {

LVBPlaceholderScreen::LVBPlaceholderScreen(const std::string& screenName) : m_screenName(screenName) {}

void LVBPlaceholderScreen::LoadContent() {
    KSInteractiveScreen::LoadContent();
    engine::log("[LVBPlaceholderScreen] %s shown", m_screenName.c_str());
    RevealScreen();
}

}  // namespace lvb
