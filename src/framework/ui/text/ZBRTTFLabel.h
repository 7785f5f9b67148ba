// A display object that shows one string through the engine's TrueType text
// node, with its own copy of the text and font sizes in points (doubled on HD
// displays). Its sprite part draws no image: it only places, turns and scales
// the node. The label holds one reference to its node.
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"

#include <string>

namespace zobrin {

class ZBRTTFLabel : public ZBRBasicObject {
public:
    // No node until InitWithString.
    ZBRTTFLabel();
    // Opens fontName + ".ttf" and shows "Label"; alignment 0 left, 1 centre, 2 right.
    ZBRTTFLabel(const std::string& fontName, float fontSize, int alignment);
    ~ZBRTTFLabel() override;

    // Draws the node inside the sprite's transform.
    void PostDraw() override;
    // Node colour and opacity, 0 to 1 each.
    void SetColor(float r, float g, float b, float a) override;
    void SetAlpha(float a) override;
    // The label's own flag; the sprite part stays hidden.
    void SetVisible(bool visible) override { m_visible = visible; }
    bool IsVisible() override { return m_visible; }
    // Keeps the entry's box, centre and name; makes no node.
    void InitFromLayout(engine::String* frameName, const layoutData& entry, bool animated) override;

    virtual std::string getText() { return m_text; }
    // Empty text always clears the node; the text already shown is not rendered again.
    virtual void setText(const std::string& text);
    virtual float getRotationXAxis() { return m_rotationX; }
    virtual void setRotationXAxis(float degrees) { m_rotationX = degrees; }
    virtual float getRotationYAxis() { return m_rotationY; }
    virtual void setRotationYAxis(float degrees) { m_rotationY = degrees; }

    // Sprite rectangle and pivot from the box (design points); the node gets
    // the box doubled on HD and centres its text vertically. A zero box lets
    // the node size itself to its text.
    void SetDimensions(engine::Size box);
    void SetCenter(engine::Point centre) { ZBRBasicObject::SetCenter(centre.x, centre.y); }
    using ZBRBasicObject::SetCenter;
    // The font name is the file name as given (no extension is added).
    void SetFont(const std::string& fontName, float size);
    void SetFontSize(float size);
    void SetHorizontalAlignment(engine::TextAlignment alignment);
    void SetVerticalAlignment(engine::VerticalTextAlignment alignment);
    engine::LabelTTF* getZBRLabelTTF() const { return m_node; }
    void SetColor(float r, float g, float b);
    void SetColor(engine::Color3B colour);
    // The pixel size of the node's rendered text; zero without a node.
    engine::Size GetTextureSize() const;
    // Replaces the node: the text in that font (name as given), vertically
    // centred in the box kept from the layout entry (in the HD art's pixels,
    // so halved for the node on other displays), centred on its centre.
    void InitWithString(const std::string& text, const std::string& fontName, float size, int alignment);

    engine::Size GetBox() const { return m_box; }

protected:
    static float HDFactor();

private:
    void HideSprite();

    engine::LabelTTF* m_node = nullptr;
    bool m_visible = true;
    std::string m_text;
    float m_rotationX = 0;
    float m_rotationY = 0;
    engine::Size m_box;
    engine::Point m_centre;
};

}  // namespace zobrin
