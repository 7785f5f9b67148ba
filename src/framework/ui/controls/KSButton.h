// The framework's push button: a sprite that takes touches, shows its state
// (normal, held, disabled) as a frame of its image or a grey tint, plays its
// tap sound when pressed, and on a completed tap calls a member function of
// its target with its callback value (or itself). It can pulse to draw
// attention. The target is not retained; the callback value is. A
// reference-counted engine object, given up through Destroy; the owner adds
// it to a display list and a touch list. Main thread only.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRTouchable.h"

#include <cstdint>
#include <string>

namespace zobrin {

enum KSButtonStates : int32_t { kButtonStateNormal = 0, kButtonStateHeld = 1, kButtonStateDisabled = 2 };

class KSButton : public ZBRBasicObject, public ZBRTouchable {
public:
    KSButton();
    KSButton(engine::Object* target, engine::SEL_CallFuncO callback, engine::Object* value);
    ~KSButton() override;

    // Copied into every button constructed afterwards; empty until set.
    static std::string genericSound;
    // The disabled tint: (0.5, 0.5, 0.5, 1).
    static engine::Color4F _disableColorCode;
    // Buttons that exist keep their own copy.
    static void SetGenericButtonSound(const std::string& name);

    // Calls the target with the button itself when return-self is set, else
    // with the callback value (which may be null). Nothing without a target.
    virtual void ProcessButton();
    // State 1, held, and the button sound played once.
    virtual void HoldButton();
    // Shows frame `state` of an animated image; with disable-with-colour the
    // disabled state is tinted grey and the others white.
    virtual void SetButtonState(int32_t state);
    virtual int32_t getCurrentState() { return m_currentState; }
    virtual std::string getButtonSound() { return m_buttonSound; }
    virtual void setButtonSound(const std::string& sound) { m_buttonSound = sound; }
    virtual std::string getButtonID() { return m_buttonID; }
    virtual void setButtonID(const std::string& id) { m_buttonID = id; }
    virtual bool getDisableWithColorCode() { return m_disableWithColorCode; }
    virtual void setDisableWithColorCode(bool flag) { m_disableWithColorCode = flag; }
    virtual int32_t getPulseDelay() { return m_pulseDelay; }
    // Frames between pulses; values below 1 are taken as 1.
    virtual void setPulseDelay(int32_t frames);
    // Points in layout space, less the translation. A disabled or invisible
    // button takes no touch-down; a press that slides off is cancelled.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    virtual void ChangeTargetFunction(engine::Object* target, engine::SEL_CallFuncO callback,
                                      engine::Object* value);
    // The callback value is left as it is.
    virtual void SetCallback(engine::Object* target, engine::SEL_CallFuncO callback);
    // The same as DisableButton and EnableButton, so that a touch list that
    // switches its touchables off or on switches its buttons.
    void DisableTouch() override;
    void EnableTouch() override;
    // State 0 (or 2) and held cleared.
    virtual void EnableButton();
    virtual void DisableButton();
    void SetTranslationX(float x) override { m_translationX = x; }
    void SetTranslationY(float y) override { m_translationY = y; }

    // ---- ZBRBasicObject ----
    // Runs the pulse.
    void PreDraw() override;
    // Parallax buttons test the point in the camera's frame.
    bool ContainsPoint(int x, int y) override;
    // An animated image never advances by itself: the state picks the frame.
    void InitFromLayout(engine::String* frameName, const layoutData& entry, bool animated) override;

    // The button itself is the same as ReturnSelf(); another object is
    // retained in place of the old one and clears return-self; the same
    // object (null included) changes nothing.
    void setCallbackValue(engine::Object* value);
    void ChangeCallBackObject(engine::Object* value) { setCallbackValue(value); }
    engine::Object* getCallbackValue() const { return m_callbackValue; }
    // Drops the callback value; the callback receives the button.
    void ReturnSelf();
    bool getReturnSelf() const { return m_returnSelf; }
    // There is no switching it off.
    void EnablePulsatingAnimation();
    bool isHeld() const { return m_held; }
    float getTranslationX() const { return m_translationX; }
    float getTranslationY() const { return m_translationY; }

    // Pulse tween steps.
    void OnTweenUpdate(engine::Object* value);
    void OnTweenComplete1();
    void OnTweenComplete2();

protected:
    bool IsInside(int x, int y);

    int32_t m_pulseFrameCounter = 0;
    bool m_returnSelf = false;
    bool m_held = false;
    engine::SEL_CallFuncO m_callback = nullptr;
    engine::Object* m_target = nullptr;
    float m_translationX = 0;
    float m_translationY = 0;
    bool m_pulsating = false;
    bool m_pulseReady = false;
    engine::Object* m_callbackValue = nullptr;
    int32_t m_currentState = kButtonStateNormal;
    std::string m_buttonSound;
    std::string m_buttonID;
    bool m_disableWithColorCode = false;
    int32_t m_pulseDelay = 180;
};

}  // namespace zobrin
