// A label that shows one string in a bitmap font: the engine's text node is
// placed, scaled, coloured and rotated inside the framework's drawing pass.
// The drawable's rectangle is the text's size, centred on the origin, where
// the node's anchor sits. The label owns its text node (released when
// replaced and on destruction); a reference-counted engine object, given up
// through Destroy. Main thread only.
#pragma once

#include "engine/BitmapFontText.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/ZBRLabelBase.h"

#include <cstdint>
#include <string>

namespace zobrin {

class ZBRBMFontLabel : public ZBRBasicObject, public ZBRLabelBase {
public:
    // No text node until InitWithString.
    ZBRBMFontLabel();
    // Font names come without extension. Unwrapped, left line alignment, the
    // node's default (middle) anchor; the stored alignment says centre.
    explicit ZBRBMFontLabel(const std::string& fontFile);
    ZBRBMFontLabel(const std::string& fontFile, float width, int alignment);
    ZBRBMFontLabel(const std::string& fontFile, const std::string& text, float width, int alignment);
    ~ZBRBMFontLabel() override;

    // name + "-hd.fnt" on an HD display, name + ".fnt" otherwise.
    static std::string GetHDExtesion(const std::string& name);
    // Doubled on an HD display.
    static float GetHDWidth(float width);

    // ---- ZBRBasicObject ----
    void PostDraw() override;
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
    // Re-measures and centres the drawable on the origin again.
    void SetText(const std::string& text) override;
    std::string GetText() override;

    // Rectangle (0, 0, content size), rotation centre in its middle.
    void SetDimensions();
    void SetOrigin(engine::Point origin);
    engine::Point GetOrigin() const { return m_origin; }
    // 0 left, 1 centre, 2 right: the node's anchor (another value keeps it)
    // and line alignment; re-measures without re-centring.
    void SetAlignment(int alignment);
    int GetAlignment() const { return m_alignment; }
    void SetWidth(float width);
    void SetLineBreakWithoutSpace(bool breakAnywhere);
    // The node's opacity, 0 to 255.
    void SetAlpha(uint8_t alpha);
    uint8_t GetAlpha() const;
    void SetColorRGB(uint8_t r, uint8_t g, uint8_t b);
    void SetColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Moves the origin and the drawable.
    void MoveX(float dx);
    void MoveY(float dy);
    void SetScaleXFromCenter(float scale);
    void SetScaleYFromCenter(float scale);
    // The node's content size (node units); (0, 0) without a node.
    engine::Size GetSize() const;
    // The label's flag only.
    void SetVisiblity(bool visible) { m_visible = visible; }
    // Replaces the node with one made from the text and font, wrapped at the
    // layout box's width as stored; keeps the node's middle anchor, so the
    // text is centred on the origin until SetAlignment. A font that cannot be
    // loaded leaves no node.
    void InitWithString(const std::string& text, const std::string& fontFile, int alignment);
    // The text's rectangle in layout coordinates, placed by the alignment.
    engine::Rect GetLabelRect() const;
    // The text node, or null.
    engine::BitmapFontText* GetTextNode() const { return m_node; }
    engine::Size GetBoxSize() const { return m_size; }

private:
    void MakeNode(const std::string& fontFile, const std::string& text, float width, int alignment);

    engine::BitmapFontText* m_node = nullptr;
    float m_rotationX = 0;
    float m_rotationY = 0;
    engine::Point m_origin;
    bool m_visible = true;
    int m_alignment = 1;
    engine::Size m_size;
};

}  // namespace zobrin
