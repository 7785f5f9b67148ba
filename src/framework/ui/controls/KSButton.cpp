/*
 * Turns touches into button presses: a touch-down inside marks the button held, sliding off
 * cancels, and a touch-up inside calls the target through ProcessButton. Changes of state go
 * through SetButtonState, which also picks the frame and tint. The held flag kept beside the state
 * makes moves and touch-ups count only after a press. In the normal state the button can also
 * pulse, with PreDraw counting frames and two chained tweens changing the scale.
 */
#include "framework/ui/controls/KSButton.h"

#include "audio/AudioEngine.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"

namespace zobrin {

std::string KSButton::genericSound;
engine::Color4F KSButton::_disableColorCode{0.5f, 0.5f, 0.5f, 1};

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkUI, "KSButton generic sound and tint", [] {
    KSButton::genericSound.clear();
    KSButton::_disableColorCode = engine::Color4F{0.5f, 0.5f, 0.5f, 1};
});

}  // namespace

// The generic sound is copied at construction, so SetGenericButtonSound affects buttons made
// afterwards and not existing ones.
KSButton::KSButton() : m_buttonSound(genericSound) {}

KSButton::KSButton(engine::Object* target, engine::SEL_CallFuncO callback, engine::Object* value)
    : m_callback(callback), m_target(target), m_buttonSound(genericSound) {
    setCallbackValue(value);
}

KSButton::~KSButton() {
    // Tweens go first: one still running would call its handlers on a destroyed button.
    Tweener::RemoveTweensInAScreen(this);
    m_target = nullptr;
    m_callback = nullptr;
    engine::safeRelease(m_callbackValue);
}

void KSButton::SetGenericButtonSound(const std::string& name) {
    genericSound = name;
}

// ---- Callback ----

void KSButton::SetCallback(engine::Object* target, engine::SEL_CallFuncO callback) {
    m_target = target;
    m_callback = callback;
}

void KSButton::ChangeTargetFunction(engine::Object* target, engine::SEL_CallFuncO callback,
                                    engine::Object* value) {
    SetCallback(target, callback);
    setCallbackValue(value);
}

void KSButton::setCallbackValue(engine::Object* value) {
    // Holding itself would keep the button alive for ever.
    if (value == this) {
        ReturnSelf();
        return;
    }
    if (value == m_callbackValue) return;
    engine::assignRetained(m_callbackValue, value);
    m_returnSelf = false;
}

void KSButton::ReturnSelf() {
    engine::safeRelease(m_callbackValue);
    m_returnSelf = true;
}

void KSButton::ProcessButton() {
    if (!m_target || !m_callback) return;
    (m_target->*m_callback)(m_returnSelf ? this : m_callbackValue);
}

// ---- States ----

void KSButton::SetButtonState(int32_t state) {
    m_currentState = state;
    // On an animated button the state number is also the frame number.
    if (IsAnimated()) SetFrame(state);
    if (m_disableWithColorCode) {
        if (state == kButtonStateDisabled) {
            SetColor(_disableColorCode.r, _disableColorCode.g, _disableColorCode.b, _disableColorCode.a);
        } else {
            SetColor(1, 1, 1, 1);
        }
    }
}

void KSButton::HoldButton() {
    SetButtonState(kButtonStateHeld);
    m_held = true;
    if (!m_buttonSound.empty()) engine::AudioEngine::getInstance().playEffect(m_buttonSound, false);
}

void KSButton::EnableButton() {
    SetButtonState(kButtonStateNormal);
    m_held = false;
}

void KSButton::DisableButton() {
    SetButtonState(kButtonStateDisabled);
    m_held = false;
}

void KSButton::EnableTouch() {
    EnableButton();
}

void KSButton::DisableTouch() {
    DisableButton();
}

void KSButton::setPulseDelay(int32_t frames) {
    // The pulse counts frames modulo the delay.
    m_pulseDelay = frames < 1 ? 1 : frames;
}

// ---- Touches ----

bool KSButton::IsInside(int x, int y) {
    // The translation is taken off the touch instead of being added to the button: with a
    // translation of 30, a touch at x = 130 is tested as 100.
    return ContainsPoint(static_cast<int>(static_cast<float>(x) - m_translationX),
                         static_cast<int>(static_cast<float>(y) - m_translationY));
}

bool KSButton::HandleTouchAtX(int x, int y) {
    if (m_currentState == kButtonStateDisabled || !IsVisible() || !IsInside(x, y)) return false;
    HoldButton();
    return true;
}

bool KSButton::HandleTouchMoveAtX(int x, int y) {
    if (!m_held || m_currentState == kButtonStateDisabled) return false;
    if (IsInside(x, y)) return true;
    // Sliding off cancels the press for good.
    EnableButton();
    return false;
}

bool KSButton::HandleTouchEndAtX(int x, int y) {
    if (!m_held || m_currentState == kButtonStateDisabled) return false;
    // The state is reset before the callback, so a callback that disables the button is not
    // undone. A touch-up outside leaves the button normal without calling the target.
    EnableButton();
    if (!IsInside(x, y)) return false;
    ProcessButton();
    return true;
}

bool KSButton::ContainsPoint(int x, int y) {
    float layer = getObjectLayer();
    // Layer 0 takes the point as it is, which also keeps the division by the layer away from zero.
    // With camera x 200, layer 2, zoom 2 and x = 100, the tested x is (200 / 2 + 100) / 2 = 100.
    if (layer != 0) {
        EngineUtils* utils = EngineUtils::GetInstance();
        float zoom = utils->getScreenZoomFactor();
        x = static_cast<int>((utils->getCameraX() / layer + static_cast<float>(x)) / zoom);
        y = static_cast<int>((utils->getCameraY() / layer + static_cast<float>(y)) / zoom);
    }
    return ZBRBasicObject::ContainsPoint(x, y);
}

// ---- Layout and drawing ----

void KSButton::InitFromLayout(engine::String* frameName, const layoutData& entry, bool animated) {
    ZBRBasicObject::InitFromLayout(frameName, entry, animated);
    SetAnimSpeed(0);
    SetAnimationLoopCount(0);
}

void KSButton::EnablePulsatingAnimation() {
    m_pulsating = true;
    m_pulseReady = true;
}

void KSButton::PreDraw() {
    ZBRBasicObject::PreDraw();
    if (!m_pulsating || m_currentState != kButtonStateNormal) return;
    // With a delay of 60 the counter goes from 1 to 60 in 59 draws and the next draw is due for a
    // pulse, so one falls due every 60 draws. Outside the normal state the count stands still.
    if (m_pulseFrameCounter % m_pulseDelay != 0) {
        ++m_pulseFrameCounter;
        return;
    }
    m_pulseFrameCounter = 1;
    // A beat that falls due before OnTweenComplete2 has set the flag again is skipped, and the
    // counter has already restarted for the next one.
    if (!m_pulseReady) return;
    m_pulseReady = false;
    Tweener::AddTween(kTweenEaseOutSine, 100, 110, 30, this,
                      engine::callfunc_selector(&KSButton::OnTweenComplete1),
                      engine::callfuncO_selector(&KSButton::OnTweenUpdate), 0);
}

void KSButton::OnTweenUpdate(engine::Object* value) {
    auto* number = dynamic_cast<BoxedNumber<double>*>(value);
    // The tweens count in percent: 105 becomes a scale of 1.05.
    if (number) SetScaleFromCenter(static_cast<float>(number->getValue() / 100));
}

void KSButton::OnTweenComplete1() {
    Tweener::AddTween(kTweenEaseInSine, 110, 100, 40, this,
                      engine::callfunc_selector(&KSButton::OnTweenComplete2),
                      engine::callfuncO_selector(&KSButton::OnTweenUpdate), 0);
}

void KSButton::OnTweenComplete2() {
    // From here PreDraw may start the next pulse; the scale is put back to exactly 1, whatever the
    // last update left.
    m_pulseReady = true;
    SetScaleFromCenter(1);
}

}  // namespace zobrin
