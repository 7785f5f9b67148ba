#include "webgames/WebviewBaseScreen.h"

#include "engine/Log.h"

namespace fennics {

bool WebviewBaseScreen::s_gameLoaded = false;

void WebviewBaseScreen::UnloadWebView() {
    engine::log("[WebviewBaseScreen] UnloadWebView");
}

}  // namespace fennics
