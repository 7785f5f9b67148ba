// The interfaces through which the rest of the game reaches everything on
// screen (ZBRDrawable) and everything in a screen's per-frame cycle
// (ZBRUpdatable). Neither owns anything; a drawable is given up through
// Destroy, never deleted through these interfaces.
#pragma once

#include "engine/Types.h"

#include <string>

namespace zobrin {

class ZBRDrawable {
public:
    virtual std::string getName() { return m_name; }
    virtual void setName(std::string name) { m_name = std::move(name); }
    virtual std::string getType() { return m_type; }
    virtual void setType(std::string type) { m_type = std::move(type); }

    virtual void Draw() = 0;
    virtual void Destroy() = 0;

    // Every default below does nothing or answers zero; implementations
    // override what they support.
    virtual void SetColor(float, float, float, float) {}
    virtual void SetAlpha(float) {}
    virtual float GetCenterX() { return 0; }
    virtual float GetCenterY() { return 0; }
    virtual void SetCenterX(float) {}
    virtual void SetCenterY(float) {}
    virtual float GetScaleFromCenter() { return 0; }
    virtual float GetXScale() { return 0; }
    virtual float GetYScale() { return 0; }
    virtual engine::Color4F GetColor() { return engine::Color4F(); }
    virtual float GetScale() { return 0; }
    // Degrees.
    virtual float GetRotation() { return 0; }
    virtual void SetRotation(float) {}
    virtual void SetAnimationLoopCount(int) {}
    virtual int GetMaxFrames() { return 0; }
    virtual void SetFrame(int) {}
    // Separate from the float SetCenter of the sprite drawable, which does not override it.
    virtual void SetCenter(int, int) {}
    virtual void SetScaleFromCenter(float) {}
    virtual void SetXScaleFromCenter(float) {}
    virtual void SetYScaleFromCenter(float) {}
    virtual void SetVisible(bool) {}
    virtual void SetAnimated(bool) {}
    // Frames added per drawn frame.
    virtual void SetAnimSpeed(float) {}
    virtual void SetFlipHorizontal(bool) {}
    virtual void SetFlipVertical(bool) {}
    virtual void SetAnimReverse(bool) {}

    // A non-zero layer makes the object a parallax object: its drawing divides
    // the camera offset by it.
    float getObjectLayer() const { return m_objectLayer; }
    void setObjectLayer(float layer) { m_objectLayer = layer; }

protected:
    ZBRDrawable() = default;
    ZBRDrawable(const ZBRDrawable&) = default;
    ZBRDrawable& operator=(const ZBRDrawable&) = default;
    // Not virtual and not public: nobody deletes through the interface.
    ~ZBRDrawable() = default;

    std::string m_name;
    std::string m_type;
    float m_objectLayer = 0;
};

// A drawable in a per-frame cycle, driven by its owner. The drawable is a
// virtual base so that a class built from several framework parts holds one.
class ZBRUpdatable : public virtual ZBRDrawable {
public:
    virtual void Load() = 0;
    // Once per frame while the object is active.
    virtual void Update() = 0;
    virtual void UnLoad() = 0;
    virtual void Pause() {}
    virtual void Resume() {}

protected:
    ZBRUpdatable() = default;
    ~ZBRUpdatable() = default;
};

}  // namespace zobrin
