// The interface of an object that takes touches from a touch list
// (ZBRInteractionHandler): it decides whether the point, in design points,
// concerns it and answers whether it handled the touch. Owns nothing.
#pragma once

namespace zobrin {

class ZBRTouchable {
public:
    virtual void EnableTouch() = 0;
    virtual void DisableTouch() = 0;
    // Each answers true when the touchable handled the touch.
    virtual bool HandleTouchAtX(int x, int y) = 0;
    virtual bool HandleTouchMoveAtX(int x, int y) = 0;
    virtual bool HandleTouchEndAtX(int x, int y) = 0;
    // Hit areas that move with a scrolled parent store the parent's offset.
    virtual void SetTranslationX(float) {}
    virtual void SetTranslationY(float) {}

protected:
    ZBRTouchable() = default;
    ZBRTouchable(const ZBRTouchable&) = default;
    ZBRTouchable& operator=(const ZBRTouchable&) = default;
    // Not virtual and not public: nobody deletes through the interface.
    ~ZBRTouchable() = default;
};

}  // namespace zobrin
