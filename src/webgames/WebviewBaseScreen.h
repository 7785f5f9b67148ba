// The screen that hosts a running web game. So far only its process-wide
// operations exist: removing the web-game view, the game-loaded flag, and
// showing and hiding the view, where hides nest; the screen itself and the
// view's creation arrive with the web games.
#pragma once

namespace fennics {

class WebviewBaseScreen {
public:
    static constexpr const char* kJavaClass = "com/zobrin/zbrjavalib/NativeWebGameScreen";

    // Asks the Java side to remove the web-game view.
    static void UnloadWebView();
    // Whether a web game is marked loaded.
    static bool GetGameLoaded() { return s_gameLoaded; }
    static void SetGameLoaded(bool loaded) { s_gameLoaded = loaded; }

    // Only while a view exists: the first of nested hides hides the view, and
    // the show that answers the last outstanding hide shows it again (a show
    // without a hide shows at once). The flag is not used.
    static void HideGame(bool flag);
    static void ShowGame(bool flag);
    // Whether a load created the view; the load sets it and clears the hides.
    static bool GetViewLoaded() { return s_viewLoaded; }
    static void SetViewLoaded(bool loaded);
    static int GetHiddenCount() { return s_hiddenCount; }

private:
    static bool s_gameLoaded;
    static bool s_viewLoaded;
    static int s_hiddenCount;
};

}  // namespace fennics
