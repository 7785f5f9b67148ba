// What both bitmap-font labels share: a hidden sprite drawable whose draw step
// places the engine's bitmap-font text node, and the node's scale, colour,
// opacity and axis rotations; the label's own visibility; the origin the text
// sits on and the layout box it was given. Each label decides its geometry
// (how the node is anchored and how the drawable is measured). The label
// holds one reference on its node and drops it when the node is replaced and
// when the label goes. A reference-counted engine object; main thread only.
#pragma once

#include "engine/BitmapFontText.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"

#include <cstdint>
#include <string>

namespace zobrin {

class BMFontNodeLabel : public ZBRBasicObject {
public:
    ~BMFontNodeLabel() override;

    // name + "-hd.fnt" on an HD display, name + ".fnt" otherwise.
    static std::string GetHDExtesion(const std::string& name);
    // Doubled on an HD display.
    static float GetHDWidth(float width);
    // A layout box's width in the node's units. Layouts give widths in the HD
    // art's pixels on every display, and the node counts in its font's pixels:
    // the HD font's on an HD display, the standard font's (half as many) on
    // any other.
    static float GetLayoutWidthInNodeUnits(float layoutWidth);

    // ---- ZBRBasicObject: the node takes the drawable's scale ----
    void SetScalingFactor(float scale) override;
    void SetScaleX(float scale) override;
    void SetScaleY(float scale) override;
    void SetScaleFromCenter(float scale) override;
    float GetXScale() override;
    float GetYScale() override;
    float GetScale() override;
    // Components 0 to 1, each times 255 and truncated.
    void SetColor(float r, float g, float b, float a) override;
    // The label's own flag; the drawable stays hidden.
    void SetVisible(bool visible) override;
    bool IsVisible() override;
    // Origin, box size and name from the entry; makes no text node.
    void InitFromLayout(engine::String* frameName, const layoutData& entry, bool animated) override;

    virtual float getRotationXAxis() { return m_rotationX; }
    virtual void setRotationXAxis(float degrees) { m_rotationX = degrees; }
    virtual float getRotationYAxis() { return m_rotationY; }
    virtual void setRotationYAxis(float degrees) { m_rotationY = degrees; }

    // The node's string; empty without a node.
    std::string GetText();
    // Centres the drawable on the point and stores it as the origin.
    void SetOrigin(engine::Point origin);
    engine::Point GetOrigin() const { return m_origin; }
    // Moves the origin and the drawable.
    void MoveX(float dx);
    void MoveY(float dy);
    // The node's opacity, 0 to 255. A float (0 to 1) is the drawable's own
    // alpha, as for any sprite.
    using ZBRBasicObject::SetAlpha;
    void SetAlpha(uint8_t alpha);
    uint8_t GetAlpha() const;
    void SetColorRGB(uint8_t r, uint8_t g, uint8_t b);
    void SetColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // The node's content size (node units); (0, 0) without a node.
    engine::Size GetSize() const;
    // The node's option only.
    void SetLineBreakWithoutSpace(bool breakAnywhere);
    engine::Size GetBoxSize() const { return m_box; }

protected:
    // The drawable hidden, no node.
    BMFontNodeLabel();

    engine::BitmapFontText* Node() const { return m_node; }
    // Holds a reference on the new node and drops the old one.
    void HoldNode(engine::BitmapFontText* node);
    // For PostDraw: false when nothing is to be drawn (label hidden or no
    // node); otherwise the axis rotations are applied to the current
    // transform, ready for the node to draw.
    bool RotateForNode();
    // The label's flag alone.
    void SetLabelVisible(bool visible) { m_visible = visible; }
    void SetBoxSize(engine::Size box) { m_box = box; }
    void SetBoxWidth(float width) { m_box.width = width; }
    void ResetAxisRotations() { m_rotationX = m_rotationY = 0; }

private:
    engine::BitmapFontText* m_node = nullptr;
    float m_rotationX = 0;
    float m_rotationY = 0;
    engine::Point m_origin;
    bool m_visible = true;
    engine::Size m_box;
};

}  // namespace zobrin
