// An invisible touch area in a touch list that calls a member function of its
// owner when touched, and plays the button sound when pressed. Widget views
// use it for their full-screen touch blocker and valid touch area. A
// reference-counted engine object (a ZBRRectangle); its owner and end target
// are not retained and must outlive it.
#pragma once

#include "framework/display/ZBRRectangle.h"
#include "framework/display/ZBRTouchable.h"

#include <string>

namespace zobrin {

class KSInteractiveRectangle : public ZBRRectangle, public ZBRTouchable {
public:
    // May name a virtual function, which then calls the owner's override.
    using Callback = void (ZBRTouchable::*)();

    // When the owner is called back.
    enum class Report {
        // On the touch's down, each move and its end inside.
        kEveryTouch,
        // Down and move are taken without calling back; the owner hears of
        // the touch once, when it ends inside.
        kTouchEndOnly,
    };

    // The frame is empty until CreateFrom. The sound is the buttons' generic sound.
    KSInteractiveRectangle(ZBRTouchable* owner, Callback callback, Report report);

    // A second object called on touch-up only, after the owner.
    void SetTouchCallback(ZBRTouchable* target, Callback callback);

    // Empty: none.
    virtual std::string getButtonSound() { return buttonSound; }
    virtual void setButtonSound(const std::string& sound) { buttonSound = sound; }

    void EnableTouch() override { touchEnabled = true; }
    void DisableTouch() override { touchEnabled = false; }
    // Each takes the touch (true) only when enabled and inside.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void SetTranslationX(float) override {}
    void SetTranslationY(float) override {}

    bool IsTouchEnabled() const { return touchEnabled; }

private:
    bool Takes(int x, int y) const;

    bool touchEnabled = true;
    ZBRTouchable* owner;
    Callback callback;
    ZBRTouchable* endTarget = nullptr;
    Callback endCallback = nullptr;
    bool touchOnly;
    std::string buttonSound;
};

}  // namespace zobrin
