// The framework's progress bar: a sprite whose sheet frame is cropped to a
// fraction (the meter length) in one of five ways, with an optional edge
// marker that follows the tip of a left-to-right bar. The meter does no
// animation of its own: owners call SetMeterTo with successive values. The
// end animation is not owned (its owner creates, draws and destroys it).
#pragma once

#include "framework/display/ZBRBasicObject.h"

#include <cstdint>

namespace zobrin {

// The visible part of the image and where it is drawn.
enum KSMeterType : int32_t {
    // The left part at the image's left edge: fills left to right; moves the end animation.
    kMeterFillLeftToRight = 0,
    // The right part at the image's right edge: fills right to left.
    kMeterFillRightToLeft = 1,
    // The bottom part at the image's bottom edge: fills bottom to top.
    kMeterFillBottomToTop = 2,
    // The top part at the image's top edge: fills top to bottom.
    kMeterFillTopToBottom = 3,
    // The right part at the image's left edge: the bar grows to the right,
    // the image's right end leading.
    kMeterSlideLeftToRight = 4,
};

class KSMeterObject : public ZBRBasicObject {
public:
    // The layouter's object factory makes a type 0 meter without end animation.
    explicit KSMeterObject(KSMeterType type = kMeterFillLeftToRight, ZBRBasicObject* endAnimation = nullptr);
    ~KSMeterObject() override = default;

    virtual KSMeterType getMeterType() { return m_meterType; }
    // Nothing visible changes until the next SetMeterTo.
    virtual void setMeterType(KSMeterType type) { m_meterType = type; }
    virtual float getMeterLength() { return m_meterLength; }
    // Stores the length (0 to 1) and crops the current frame to it. A meter
    // without a sheet frame, or of an unknown type, only stores it.
    virtual void SetMeterTo(float length);

    void SetMeterEndAnim(ZBRBasicObject* endAnimation) { m_meterEndAnim = endAnimation; }
    ZBRBasicObject* GetMeterEndAnim() const { return m_meterEndAnim; }

    // A new frame was set up: the last crop is applied to it.
    void OnUpdateRect() override;

private:
    KSMeterType m_meterType;
    float m_meterLength = 0;
    ZBRBasicObject* m_meterEndAnim;
};

}  // namespace zobrin
