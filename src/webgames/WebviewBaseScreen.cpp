/*
 * Turns nested hide and show requests into few Java calls: HideView goes out only when the count
 * leaves zero, ShowView only when a show ends at zero, so two hides and two shows make one call
 * each.
 */
#include "webgames/WebviewBaseScreen.h"

#include "engine/Log.h"
#include "platform/JniCall.h"

namespace fennics {

bool WebviewBaseScreen::s_gameLoaded = false;
bool WebviewBaseScreen::s_viewLoaded = false;
int WebviewBaseScreen::s_hiddenCount = 0;

void WebviewBaseScreen::UnloadWebView() {
    engine::log("[WebviewBaseScreen] UnloadWebView");
}

void WebviewBaseScreen::HideGame(bool) {
    if (!s_viewLoaded) return;
    if (s_hiddenCount == 0) jnicall::CallStaticVoid(kJavaClass, "HideView", "()V");
    ++s_hiddenCount;
}

void WebviewBaseScreen::ShowGame(bool) {
    if (!s_viewLoaded) return;
    if (s_hiddenCount > 0) --s_hiddenCount;
    if (s_hiddenCount == 0) jnicall::CallStaticVoid(kJavaClass, "ShowView", "()V");
}

void WebviewBaseScreen::SetViewLoaded(bool loaded) {
    s_viewLoaded = loaded;
    s_hiddenCount = 0;
}

}  // namespace fennics
