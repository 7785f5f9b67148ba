// The screen that hosts a running web game. So far only its process-wide
// operations exist: removing the web-game view and the game-loaded flag; the
// screen itself arrives with the web games.
#pragma once

namespace fennics {

class WebviewBaseScreen {
public:
    // Asks the Java side to remove the web-game view.
    static void UnloadWebView();
    // Whether a web game is marked loaded.
    static bool GetGameLoaded() { return s_gameLoaded; }
    static void SetGameLoaded(bool loaded) { s_gameLoaded = loaded; }

private:
    static bool s_gameLoaded;
};

}  // namespace fennics
