/*
 * Runs a popup from its arrival on the screen stack to its removal, with one tween value driving
 * its scale, its backdrop and the blocking of touches. LoadContent reports the opening to the
 * popup manager and may start the tween-in. ClosePopUp reports the closing, then either exits at
 * once or tweens out, in which case Draw exits when the value reaches 0. UnloadContent takes the
 * popup off the manager's queue, which can bring up the next one. The manager sets the stack index
 * before it pushes the popup, and Draw relies on it.
 */
#include "framework/ui/KSPopupScreen.h"

#include "audio/AudioEngine.h"
#include "engine/MatrixStack.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/display/GLUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/controls/KSButton.h"

namespace zobrin {

std::string KSPopupScreen::_popupEntrySound;
std::string KSPopupScreen::_popupExitSound;

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkUI, "KSPopupScreen sounds", [] {
    KSPopupScreen::_popupEntrySound.clear();
    KSPopupScreen::_popupExitSound.clear();
});

}  // namespace

KSPopupScreen::KSPopupScreen(bool applyTween, bool tweenSoundsEnabled)
    : m_applyTween(applyTween), m_tweenSoundsEnabled(tweenSoundsEnabled) {}

void KSPopupScreen::LoadContent() {
    KSInteractiveScreen::LoadContent();
    KSPopupManager::GetInstance()->KSPopupOpened();
    if (m_applyTween) StartTweenIn();
    if (m_tweenSoundsEnabled && !_popupEntrySound.empty())
        engine::AudioEngine::getInstance().playEffect(_popupEntrySound, false);
}

void KSPopupScreen::UnloadContent() {
    // Tweens do not keep their target: none may call back into a popup that is going.
    Tweener::RemoveTweensInAScreen(this);
    KSInteractiveScreen::UnloadContent();
    // The queue drops its own reference in this call, yet a member is still read below, so the
    // caller must keep the popup alive until UnloadContent returns.
    KSPopupManager::GetInstance()->RemovePopup(this);
    if (m_tweenSoundsEnabled && !_popupExitSound.empty())
        engine::AudioEngine::getInstance().playEffect(_popupExitSound, false);
}

void KSPopupScreen::StartTweenIn() {
    PlayPopUpTweenInSound();
    // Set here rather than left to the first tween update, so that the popup is not drawn at full
    // size, or touched, in between.
    m_tweenValue = 0;
    // The easing overshoots 1 before it settles, so IsPopUpTweening turns false, and touches are
    // accepted, a little before the 30 frames are over.
    Tweener::AddTween(zobrin::kTweenEaseOutBack, 0, 1, 30, this,
                      engine::callfunc_selector(&KSPopupScreen::PopUpTweenCompleted),
                      engine::callfuncO_selector(&KSPopupScreen::UpdatePopUpTweenCounter), 0);
}

void KSPopupScreen::StartTweenOut() {
    PlayPopUpTweenOutSound();
    // There is no completion callback: Draw notices the 0 and exits, so a closing popup has to go
    // on being drawn.
    Tweener::AddTween(zobrin::kTweenEaseNone, 1, 0, 6, this, nullptr,
                      engine::callfuncO_selector(&KSPopupScreen::UpdatePopUpTweenCounter), 0);
}

void KSPopupScreen::UpdatePopUpTweenCounter(engine::Object* value) {
    // The tweener passes the value boxed as a double; anything else leaves the last value in
    // place.
    if (auto* number = dynamic_cast<BoxedNumber<double>*>(value))
        m_tweenValue = static_cast<float>(number->getValue());
}

void KSPopupScreen::PopUpTweenCompleted() {
    ScreenRevealed();
}

void KSPopupScreen::ApplyGLTransformations() {
    EngineUtils* utils = EngineUtils::GetInstance();
    const float s = m_tweenValue;
    // The point (W, H) stays put while the rest grows out of it. With W = 1000 and s = 0.5, x = 0
    // lands on 500 and x = 1000 on 500 + 500 = 1000.
    engine::translate(static_cast<float>(utils->designWidth) * (1 - s),
                      static_cast<float>(utils->designHeight) * (1 - s), 1);
    engine::scale(s, s, 0);
}

void KSPopupScreen::Draw() {
    // Tested before the visibility check, so a closing popup leaves the stack even when it is not
    // the top one.
    if (m_exiting && m_tweenValue == 0) {
        ExitScreen();
        return;
    }
    // The bottom popup has index 0 and is drawn while the count is 1; an overlay raises the count
    // to 2, and then only index 1 matches.
    if (KSPopupManager::GetInstance()->getVisiblePopUpCount() != m_stackIndex + 1) {
        // Covered by another popup: only the top visible one is drawn.
        m_tweenAgain = true;
        return;
    }
    // On top again: the tween restarts from 0, and its end calls ScreenRevealed once more, so that
    // hook can run several times for one popup.
    if (m_tweenAgain) {
        m_tweenAgain = false;
        StartTweenIn();
    }
    // Drawn before the matrix is pushed, so the backdrop fades with the tween but does not scale.
    // At a tween value of 0.5 its alpha is 0.4.
    if (m_showBlackBG) {
        EngineUtils* utils = EngineUtils::GetInstance();
        engine::Rect backdrop;
        backdrop.origin = {static_cast<float>(-utils->getscreenWidthOffset()),
                           static_cast<float>(-utils->getscreenHeightOffset())};
        backdrop.size = {static_cast<float>(utils->screenWidth), static_cast<float>(utils->screenHeight)};
        GLUtils::DrawRect(backdrop, engine::Color4F{0, 0, 0, 0.8f * m_tweenValue});
    }
    // The flag is read again for the pop, so nothing drawn in between may change it, or the matrix
    // stack would be left unbalanced.
    if (m_applyTween) {
        engine::pushMatrix();
        ApplyGLTransformations();
    }
    KSInteractiveScreen::Draw();
    DrawPopUp();
    if (m_applyTween) engine::popMatrix();
}

void KSPopupScreen::ClosePopUp() {
    KSPopupManager* popups = KSPopupManager::GetInstance();
    // The order counts: the manager decides whether this is the last popup while it is still
    // queued. From RemovingPopup on, newly added popups only queue up, until RemovePopup clears
    // the flag.
    popups->KSPopupClosed();
    popups->RemovingPopup();
    if (m_applyTween && m_stackIndex == 0) {
        // Makes IsPopUpTweening true at once, which blocks touches, and makes HandleBackButton
        // ignore further presses.
        m_exiting = true;
        StartTweenOut();
    } else {
        ExitScreen();
    }
}

bool KSPopupScreen::HandleTouchAtX(int x, int y) {
    if (IsPopUpTweening()) return false;
    return KSInteractiveScreen::HandleTouchAtX(x, y);
}

bool KSPopupScreen::HandleTouchMoveAtX(int x, int y) {
    if (IsPopUpTweening()) return false;
    return KSInteractiveScreen::HandleTouchMoveAtX(x, y);
}

bool KSPopupScreen::HandleTouchEndAtX(int x, int y) {
    if (IsPopUpTweening()) return false;
    return KSInteractiveScreen::HandleTouchEndAtX(x, y);
}

void KSPopupScreen::HandleBackButton() {
    // An untweened popup that has already closed waits only for the stack's
    // next update: a second press must not close it again.
    if (m_exiting || getExited()) return;
    if (m_closeButton &&
        (!m_closeButton->IsVisible() || m_closeButton->getCurrentState() == kButtonStateDisabled))
        return;
    ClosePopUp();
}

}  // namespace zobrin
