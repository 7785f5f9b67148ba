// The widget layer's bitmap-font label: a fixed-width box centred on its
// origin in which the alignment moves the engine's text node, so changing the
// text never moves the drawable. Widget views, captions of generic buttons
// and the counting labels use it. The label holds one reference to its text
// node (setLabel); a reference-counted engine object, given up through
// Destroy. Main thread only.
#pragma once

#include "engine/BitmapFontText.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSBMFontLabel : public ZBRBasicObject {
public:
    // No text node until InitWithString.
    KSBMFontLabel();
    // Font names come without extension. The box is the width (doubled on HD
    // displays) centred on the origin.
    KSBMFontLabel(const std::string& fontFile, const std::string& text, float width, int alignment);
    // Empty text, centred, width 0.
    explicit KSBMFontLabel(const std::string& fontFile);
    // Empty text, centred: the alignment argument is not used.
    KSBMFontLabel(const std::string& fontFile, float width, int alignment);
    ~KSBMFontLabel() override;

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
    // Origin, box, name and type from the entry; makes no text node.
    void InitFromLayout(engine::String* frameName, const layoutData& entry, bool animated) override;

    virtual float getRotationXAxis() { return m_rotationX; }
    virtual void setRotationXAxis(float degrees) { m_rotationX = degrees; }
    virtual float getRotationYAxis() { return m_rotationY; }
    virtual void setRotationYAxis(float degrees) { m_rotationY = degrees; }
    virtual engine::BitmapFontText* getLabel() { return m_node; }
    // Holds a reference on the new node and drops the old one.
    virtual void setLabel(engine::BitmapFontText* node);

    // 0 left, 1 centre, 2 right: anchors the node at the box's left edge, its
    // middle or its right edge (another value changes nothing).
    void SetAlignment(int alignment);
    // Centres the drawable on the origin again; nothing else moves.
    void SetText(const std::string& text);
    std::string GetText();
    // Box width as given, node wrap width doubled on HD; the node moves at
    // the next SetAlignment.
    void SetWidth(float width);
    void SetOrigin(engine::Point origin);
    engine::Point GetOrigin() const { return m_origin; }
    void MoveX(float dx);
    void MoveY(float dy);
    // The node's opacity, 0 to 255.
    void SetAlpha(uint8_t alpha);
    uint8_t GetAlpha() const;
    void SetColorRGB(uint8_t r, uint8_t g, uint8_t b);
    void SetColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // The node's content size (node units); (0, 0) without a node.
    engine::Size GetSize() const;
    void SetLineBreakWithoutSpace(bool breakAnywhere);
    // Replaces the node with one made from the text and font, wrapped at the
    // box width as stored, then aligns, shows, and resets axis rotations and
    // scale. A font that cannot be loaded leaves no node.
    void InitWithString(const std::string& text, const std::string& fontFile, int alignment);
    engine::Size GetBoxSize() const { return m_box; }

private:
    bool m_visible = true;
    engine::Size m_box;
    engine::Point m_origin;
    float m_rotationX = 0;
    float m_rotationY = 0;
    engine::BitmapFontText* m_node = nullptr;
};

}  // namespace zobrin
