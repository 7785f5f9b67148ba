// The engine's TrueType text node: one string rendered with a font file at a
// point size into a texture of its own, either sized to the text or to a box,
// drawn with a colour and an opacity around its anchor point. The node owns
// its texture; every change of text, font, size, box or alignment renders it
// again. The glyphs come from FreeType (engine/TrueTypeFont.h) as white
// coverage, tinted by the colour when drawn; in a box the text wraps at
// spaces and each line is placed by the alignments. Without any font to
// draw with (the system font missing, which is logged) the texture is a
// plain white box, each character half the font size wide and a line the
// font size high. Main thread only.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"

#include <cstdint>
#include <string>

namespace engine {

class Texture2D;

enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };
enum class VerticalTextAlignment : int { Top = 0, Center = 1, Bottom = 2 };

class LabelTTF : public Object {
public:
    ~LabelTTF() override;

    // Autoreleased. The font name is the font file as given (a font that
    // cannot be found is drawn with the platform's default font). A zero
    // box lets the node size itself to its text.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            Size dimensions, TextAlignment alignment,
                            VerticalTextAlignment verticalAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return m_alignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return m_verticalAlignment; }

    void setColor(Color3B colour) { m_colour = colour; }
    Color3B getColor() const { return m_colour; }
    void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }

    // In the parent's coordinates; the anchor is a fraction of the content
    // size (0.5, 0.5 by default: the text is centred on the position).
    void setPosition(Point position) { m_position = position; }
    Point getPosition() const { return m_position; }
    void setAnchorPoint(Point anchor) { m_anchor = anchor; }
    Point getAnchorPoint() const { return m_anchor; }

    // The rendered texture; null while the text is empty.
    Texture2D* getTexture() const { return m_texture; }
    // The rendered texture's size in pixels; zero while the text is empty.
    Size getContentSize() const;

    // Multiplies the node's own placement into the current model-view matrix.
    void transform();
    // Draws the texture at the origin of the current matrix; nothing while
    // the text is empty or fully transparent.
    void draw();
    // Push, transform, draw, pop.
    void visit();

private:
    friend int LabelTTFRenderCount(const LabelTTF* label);
    LabelTTF() = default;
    void render();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0;
    Size m_dimensions;
    TextAlignment m_alignment = TextAlignment::Center;
    VerticalTextAlignment m_verticalAlignment = VerticalTextAlignment::Top;
    Color3B m_colour;
    uint8_t m_opacity = 255;
    Point m_position;
    Point m_anchor{0.5f, 0.5f};
    Texture2D* m_texture = nullptr;
    int m_renders = 0;
};

}  // namespace engine
