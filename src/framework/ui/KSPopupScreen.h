// A screen shown as a popup through the popup queue: it tells the queue when
// it opens, closes and leaves the stack, and carries the overlay flag and its
// place among the visible popups. Tweens, the dimmed background and the
// entry and exit sounds come with the widgets.
#pragma once

#include "framework/ui/ZBRGameScreen.h"

namespace zobrin {

class KSPopupScreen : public ZBRGameScreen {
public:
    KSPopupScreen() = default;

    // Tells the queue the popup opened.
    void LoadContent() override;
    // Tells the queue the popup left the stack.
    void UnloadContent() override;
    // Closing: the queue hears of it first, then the popup exits the stack.
    virtual void ClosePopUp();
    virtual void Pause() {}
    virtual void Resume() {}
    void HandleBackButton() override;

    bool getExitingPopUp() const { return m_exiting; }
    virtual bool getOverlayPopUp() const { return m_overlay; }
    virtual void setOverlayPopUp(bool overlay) { m_overlay = overlay; }
    // -1 until shown; then its position among the visible popups.
    virtual int getStackIndex() const { return m_stackIndex; }
    virtual void setStackIndex(int index) { m_stackIndex = index; }

private:
    bool m_exiting = false;
    bool m_overlay = false;
    int m_stackIndex = -1;
};

}  // namespace zobrin
