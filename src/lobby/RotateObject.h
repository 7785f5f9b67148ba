// A sprite that also turns about the X and Y axes (degrees, both 0 at
// construction), for the reveal's card flip: the turns are applied under the
// sprite's own transform, about its rotation centre, before it draws.
// Ownership is the sprite's: an engine object given up through Destroy.
#pragma once

#include "framework/display/ZBRBasicObject.h"

namespace kestova {

class RotateObject : public zobrin::ZBRBasicObject {
public:
    RotateObject() = default;
    ~RotateObject() override = default;

    virtual float getXRotation() { return m_xRotation; }
    virtual void setXRotation(float degrees) { m_xRotation = degrees; }
    virtual float getYRotation() { return m_yRotation; }
    virtual void setYRotation(float degrees) { m_yRotation = degrees; }

    // The X turn, then the Y turn, then the sprite's own pre-draw.
    void PreDraw() override;
    void Draw() override;

private:
    float m_xRotation = 0;
    float m_yRotation = 0;
};

}  // namespace kestova
