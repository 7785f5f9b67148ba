// The engine's bitmap-font text node: one string laid out in a bitmap font
// (engine/BitmapFont.h), with wrap width, line alignment, anchor, position,
// scale, colour and opacity, drawn as one textured triangle list per font
// page. Node units are font pixels: the content size is the laid-out text's.
// A reference-counted engine object; it shares its font with other nodes.
// Main thread only.
#pragma once

#include "engine/BitmapFont.h"
#include "engine/Object.h"
#include "engine/Types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum BitmapTextAlignment : int { kBitmapTextLeft = 0, kBitmapTextCenter = 1, kBitmapTextRight = 2 };

class BitmapFontText : public Object {
public:
    // Autoreleased. An empty node: no font, no text, nothing drawn.
    static BitmapFontText* create();
    // Autoreleased; null (and logged) when the font cannot be loaded. A width
    // of 0 or less lays every line out unwrapped.
    static BitmapFontText* create(const std::string& text, const std::string& fontFile, float width,
                                  int alignment);

    // Sets text, font, wrap width and line alignment. False when the font
    // cannot be loaded: the node then has no font and draws nothing (the text
    // is kept).
    bool initWithString(const std::string& text, const std::string& fontFile, float width, int alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // The font file the node was last initialised with (empty when none).
    const std::string& getFntFile() const { return m_fontFile; }
    bool hasFont() const { return m_font != nullptr; }

    // (0, 0) without a font or text.
    Size getContentSize() const { return m_contentSize; }
    // Wrap width in node units; 0 or less: no wrapping.
    void setWidth(float width);
    float getWidth() const { return m_width; }
    // Lines aligned against each other; values other than 0, 1, 2 are ignored.
    void setAlignment(int alignment);
    int getAlignment() const { return m_alignment; }
    // Lets long words break at any character instead of at spaces only.
    void setLineBreakWithoutSpace(bool breakAnywhere);
    bool getLineBreakWithoutSpace() const { return m_breakAnywhere; }

    // Fractions of the content size placed at the position; (0.5, 0.5) by default.
    void setAnchorPoint(Point anchor) { m_anchor = anchor; }
    Point getAnchorPoint() const { return m_anchor; }
    void setPosition(Point position) { m_position = position; }
    Point getPosition() const { return m_position; }
    void setScale(float scale) { m_scaleX = m_scaleY = scale; }
    void setScaleX(float scale) { m_scaleX = scale; }
    void setScaleY(float scale) { m_scaleY = scale; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setColor(Color3B colour) { m_colour = colour; }
    Color3B getColor() const { return m_colour; }
    void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Multiplies the current model-view matrix by the node's own transform:
    // position, scale, then the anchor.
    void transform();
    // Draws the glyphs in node units under the current matrix.
    void draw();
    // Nothing when hidden; otherwise pushes the matrix, transforms, draws the
    // glyphs and pops.
    void visit();

    // The laid-out lines (for tests and measurement).
    struct Line {
        std::vector<uint32_t> codePoints;
        float width = 0;
    };
    const std::vector<Line>& getLines() const { return m_lines; }

private:
    BitmapFontText() = default;
    void layout();
    // The width of the code points [begin, end) set on one line.
    float advanceOf(const uint32_t* begin, const uint32_t* end) const;
    // Lays the glyph quads of the lines out into the page batches (positions
    // and texture coordinates), and colours every corner of them.
    void buildQuads();
    void paintQuads();

    std::shared_ptr<const BitmapFont> m_font;
    std::string m_fontFile;
    std::string m_text;
    float m_width = 0;
    int m_alignment = kBitmapTextLeft;
    bool m_breakAnywhere = false;
    Point m_anchor{0.5f, 0.5f};
    Point m_position;
    float m_scaleX = 1, m_scaleY = 1;
    Color3B m_colour;
    uint8_t m_opacity = 255;
    bool m_visible = true;
    Size m_contentSize;
    std::vector<Line> m_lines;
    // The vertex arrays of each font page. They depend only on the font, the
    // lines and the alignment (a loaded font's pages never change), and their
    // colours on the colour and opacity, so a frame's draw re-submits them as
    // they are and they are rebuilt only when one of those changed.
    struct Batch {
        std::vector<float> positions, colours, texCoords;
    };
    std::map<int, Batch> m_batches;
    // Set by layout() and a new alignment: the quads are rebuilt at the next draw.
    bool m_quadsStale = true;
    // The colour and opacity the batches' corners were painted with.
    bool m_painted = false;
    Color3B m_paintedColour;
    uint8_t m_paintedOpacity = 255;
};

}  // namespace engine
