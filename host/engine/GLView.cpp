/*
 * Records the keyboard state last asked for and counts the requests in one shared view, which the
 * friend functions below read and reset.
 */
#include "engine/GLView.h"

#include "engine/TextControl.h"

namespace engine {

GLView* GLView::getInstance() {
    static GLView view;
    return &view;
}

void GLView::setIMEKeyboardState(bool open) {
    m_keyboardOpen = open;
    // Repeats count too: open, open, close makes 3.
    ++m_requests;
}

bool IsKeyboardOpen() {
    return GLView::getInstance()->m_keyboardOpen;
}

int KeyboardRequests() {
    return GLView::getInstance()->m_requests;
}

void ResetKeyboard() {
    GLView::getInstance()->m_keyboardOpen = false;
    GLView::getInstance()->m_requests = 0;
}

int LabelTTFRenderCount(const LabelTTF* label) {
    return label ? label->m_renders : 0;
}

}  // namespace engine
