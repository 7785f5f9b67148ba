// An interactive screen shown as a popup through the popup queue: it scales in
// and out with a value tween, dims everything below it with a black backdrop
// at 0.8 of its tween value, plays an entry and an exit sound, knows its place
// among the visible popups (its stack index) and whether it may be shown over
// other popups, ignores touches while it tweens, and closes on the back
// button. The popup queue and then the screen stack own it; the close button,
// when a subclass sets one, belongs to the display list.
#pragma once

#include "framework/ui/KSInteractiveScreen.h"

#include <string>

namespace zobrin {

class KSButton;

class KSPopupScreen : public KSInteractiveScreen {
public:
    // File names of the entry and exit sounds; empty until the product sets them.
    static std::string _popupEntrySound;
    static std::string _popupExitSound;

    KSPopupScreen(bool applyTween, bool tweenSoundsEnabled);
    ~KSPopupScreen() override = default;

    // ---- Properties ----
    // The tween-out has started.
    virtual bool getExitingPopUp() { return m_exiting; }
    virtual bool getApplyTween() { return m_applyTween; }
    // Decides whether ClosePopUp tweens out (and whether drawing scales).
    void setApplyTween(bool apply) { m_applyTween = apply; }
    virtual bool getShowBlackBG() { return m_showBlackBG; }
    virtual void setShowBlackBG(bool show) { m_showBlackBG = show; }
    // Shown at once over the popup that is open, instead of waiting its turn.
    virtual bool getOverlayPopUp() { return m_overlayPopUp; }
    virtual void setOverlayPopUp(bool overlay) { m_overlayPopUp = overlay; }
    // Place among the visible popups; -1 while not shown.
    virtual int getStackIndex() { return m_stackIndex; }
    virtual void setStackIndex(int index) { m_stackIndex = index; }
    virtual bool getPopupTweenSoundsEnabled() { return m_tweenSoundsEnabled; }
    virtual void setPopupTweenSoundsEnabled(bool enabled) { m_tweenSoundsEnabled = enabled; }

    // ---- Hooks ----
    // Drawn after the display list, inside the popup's scaling; nothing in the base.
    virtual void DrawPopUp() {}
    // From 0 to 1 with "EaseOutBack" over 30 frames; the popup is revealed at the end.
    virtual void StartTweenIn();
    virtual void PlayPopUpTweenInSound() {}
    // From 1 to 0 with "EaseNone" over 6 frames.
    virtual void StartTweenOut();
    virtual void PlayPopUpTweenOutSound() {}
    // Translates by (W × (1 − s), H × (1 − s), 1) and scales by (s, s, 0), with
    // s the tween value and W, H the design size.
    virtual void ApplyGLTransformations();
    // The one way to close: tells the queue, then tweens out when this is the
    // bottom visible popup with tweening on, else exits at once.
    virtual void ClosePopUp();
    // The popup queue's pause and resume; nothing in the base.
    virtual void Pause() {}
    virtual void Resume() {}

    // ---- Screen overrides ----
    // Tells the queue, starts the tween-in and plays the entry sound.
    void LoadContent() override;
    // Drops the popup's tweens, takes it off the queue, plays the exit sound.
    void UnloadContent() override;
    // Only the top visible popup is drawn; a popup uncovered again tweens in again.
    void Draw() override;
    // Ignored while the popup tweens.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    // Closes unless exiting, or while a close button is set that is hidden or disabled.
    void HandleBackButton() override;

    // While exiting or while the tween value is below 1.
    bool IsPopUpTweening() const { return m_exiting || m_tweenValue < 1; }
    float getTweenValue() const { return m_tweenValue; }
    bool getTweenAgain() const { return m_tweenAgain; }
    // Set by subclasses with a close button; the back button consults it.
    void setCloseButton(KSButton* button) { m_closeButton = button; }
    KSButton* getCloseButton() const { return m_closeButton; }

    // Tween callbacks.
    void UpdatePopUpTweenCounter(engine::Object* value);
    void PopUpTweenCompleted();

private:
    bool m_exiting = false;
    bool m_applyTween;
    bool m_showBlackBG = true;
    bool m_overlayPopUp = false;
    int m_stackIndex = -1;
    bool m_tweenSoundsEnabled;
    bool m_tweenAgain = false;
    KSButton* m_closeButton = nullptr;
    float m_tweenValue = 1.0f;
};

}  // namespace zobrin
