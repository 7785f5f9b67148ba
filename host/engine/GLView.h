// The engine's view of the window, as far as the game uses it: opening and
// closing the platform's on-screen keyboard. Main thread only.
#pragma once

namespace engine {

class GLView {
public:
    static GLView* getInstance();

    // Asks the platform to show (true) or hide (false) the keyboard.
    void setIMEKeyboardState(bool open);

private:
    friend bool IsKeyboardOpen();
    friend int KeyboardRequests();
    friend void ResetKeyboard();
    GLView() = default;
    bool m_keyboardOpen = false;
    int m_requests = 0;
};

}  // namespace engine
