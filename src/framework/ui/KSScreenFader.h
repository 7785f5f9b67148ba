// A drawable that darkens the whole window: a black rectangle over the full
// window, margins included, at an adjustable alpha. Screens and widgets put it
// in their display list behind their own content to dim what lies below;
// changing the alpha from frame to frame fades the dimming. A sprite drawable
// (an engine object): the display list that holds it owns it.
#pragma once

#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"

namespace zobrin {

class KSScreenFader : public ZBRBasicObject {
public:
    // The rectangle starts as the whole window: (-w, -h, window width, window
    // height) with the screen margins w and h of EngineUtils.
    explicit KSScreenFader(float alpha);

    // Fills the rectangle with black at the current alpha.
    void Draw() override;
    void ChangeRect(int x, int y, int width, int height);
    engine::Rect GetRect() const { return m_rect; }

    virtual float getAlpha() { return m_faderAlpha; }
    virtual void setAlpha(float alpha) { m_faderAlpha = alpha; }

private:
    engine::Rect m_rect;
    float m_faderAlpha;
};

}  // namespace zobrin
