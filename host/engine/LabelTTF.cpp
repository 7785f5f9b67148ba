/*
 * Renders a string into a texture and draws it as a tinted quad. The text setters store their
 * value and call render, which decodes the UTF-8 into code points, breaks them into lines, draws
 * the glyphs' coverage into a pixel box and uploads it as premultiplied white. When there is no
 * font, the box is sized from the raw text instead. Colour, opacity, position and anchor are read
 * only in transform and draw, so changing them needs no new texture.
 */
#include "engine/LabelTTF.h"

#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/MatrixStack.h"
#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"
#include "engine/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Characters of UTF-8 text: every byte that does not continue a sequence.
size_t CountCharacters(const std::string& line) {
    // Continuation bytes have the form 10xxxxxx, so "é", stored as C3 A9, counts once.
    size_t count = 0;
    for (unsigned char c : line) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The size the text takes without a font: each character half the font size
// wide, each line the font size high.
Size MeasureWithoutFont(const std::string& text, float fontSize) {
    size_t widest = 0;
    size_t lines = 0;
    size_t start = 0;
    // The <= lets the loop run once for empty text and once more after a final break, so "ab\n"
    // measures as two lines. "abc\nde" at size 20 gives 3 × 20 / 2 = 30 wide and 2 × 20 = 40 high.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        widest = std::max(widest, CountCharacters(text.substr(start, end - start)));
        ++lines;
        start = end + 1;
    }
    return Size{std::ceil(static_cast<float>(widest) * fontSize / 2),
                std::ceil(static_cast<float>(lines) * fontSize)};
}

// The code points of UTF-8 text; a byte that does not start a well-formed
// sequence reads as the replacement character.
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> points;
    points.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow, with -1 for a byte
        // that cannot lead. E2 82 AC has two: the lead leaves 2, then six bits from each following
        // byte build 0x20AC.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        uint32_t point = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
        // The whole sequence must fit in the text, so one cut off at the end is never read past.
        bool good = extra >= 0 && i + static_cast<size_t>(extra) < n;
        for (int k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            good = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3Fu);
        }
        if (!good) {
            points.push_back(0xFFFD);
            // Only one byte is skipped, so a good character right after a broken lead survives: C3
            // 41 reads as U+FFFD and then "A".
            ++i;
            continue;
        }
        points.push_back(point);
        i += static_cast<size_t>(extra) + 1;
    }
    return points;
}

// A line of the laid-out text: the code points [begin, end) and their width.
struct Line {
    // Both are indices into the code points, not byte offsets into the string.
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
};

// Lines at the breaks and, with a width, wrapped at the last space that
// keeps a line inside it (a word wider than the box is broken where it
// reaches the edge). The spaces a wrap breaks at are not drawn.
std::vector<Line> BreakLines(const std::vector<uint32_t>& points, TrueTypeFont& font, float pixelSize,
                             float wrapWidth) {
    std::vector<Line> lines;
    Line line;
    // npos means that the current line has had no space yet, so a wrap has to break inside the
    // word.
    size_t lastSpace = std::string::npos;
    float widthAtSpace = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const uint32_t point = points[i];
        if (point == '\n') {
            line.end = i;
            lines.push_back(line);
            // The next line starts past the break, which therefore belongs to neither line and is
            // not drawn.
            line = Line{i + 1, i + 1, 0};
            lastSpace = std::string::npos;
            continue;
        }
        const float advance = font.GlyphFor(point, pixelSize).advance;
        // A space never starts a wrap, so trailing spaces may run past the edge. The test on
        // line.begin keeps at least one character on a line even when that character alone is
        // wider than the box.
        if (wrapWidth > 0 && point != ' ' && line.width + advance > wrapWidth && i > line.begin) {
            if (lastSpace != std::string::npos) {
                // With advances of 10 and a box of 40, "ab cd" overflows at "d": the line [0, 2)
                // of width 20 is stored, and the new line starts at "c".
                lines.push_back(Line{line.begin, lastSpace, widthAtSpace});
                line.begin = lastSpace + 1;
                line.width = 0;
                // The characters after the space move to the new line, so their widths are added
                // up again; the current one is added at the end of the loop.
                for (size_t k = line.begin; k < i; ++k)
                    line.width += font.GlyphFor(points[k], pixelSize).advance;
            } else {
                lines.push_back(Line{line.begin, i, line.width});
                line.begin = i;
                line.width = 0;
            }
            lastSpace = std::string::npos;
        }
        if (point == ' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so the stored width leaves that space
            // out and alignment is not shifted by it.
            widthAtSpace = line.width;
        }
        line.width += advance;
    }
    // The last line has no break to end it and is added here, so even empty input gives one line.
    line.end = points.size();
    lines.push_back(line);
    return lines;
}

// A plain cast rounds towards zero, which would shift glyphs left of or above the box: -0.7 floors
// to -1 but casts to 0. Callers add 0.5 first to get the nearest pixel.
int FloorToPixel(float value) {
    return static_cast<int>(std::floor(value));
}

// The text's coverage drawn into a box of wide × high pixels, lines placed
// by the alignments; what falls outside the box is cut.
std::vector<uint8_t> DrawLines(const std::vector<uint32_t>& points, const std::vector<Line>& lines,
                               TrueTypeFont& font, float pixelSize, int wide, int high,
                               TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    std::vector<uint8_t> coverage(static_cast<size_t>(wide) * static_cast<size_t>(high), 0);
    const TrueTypeFont::LineMetrics metrics = font.Metrics(pixelSize);
    const float textHeight = static_cast<float>(lines.size()) * metrics.lineHeight;
    float top = 0;
    // This goes negative when the text is taller than the box: 50 high in 30 gives -10, cutting
    // the same amount at both ends.
    if (verticalAlignment == VerticalTextAlignment::Center) top = (static_cast<float>(high) - textHeight) / 2;
    if (verticalAlignment == VerticalTextAlignment::Bottom) top = static_cast<float>(high) - textHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float pen = 0;
        if (alignment == TextAlignment::Center) pen = (static_cast<float>(wide) - line.width) / 2;
        if (alignment == TextAlignment::Right) pen = static_cast<float>(wide) - line.width;
        const int baseline =
            FloorToPixel(top + static_cast<float>(l) * metrics.lineHeight + metrics.ascender + 0.5f);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& glyph = font.GlyphFor(points[i], pixelSize);
            // The pen stays fractional and is rounded for each glyph separately, so rounding
            // errors do not build up along the line.
            const int x0 = FloorToPixel(pen + 0.5f) + glyph.left;
            const int y0 = baseline - glyph.top;
            pen += glyph.advance;
            for (int row = 0; row < glyph.height; ++row) {
                const int y = y0 + row;
                if (y < 0 || y >= high) continue;
                const uint8_t* source = glyph.coverage.data() + static_cast<size_t>(row) * glyph.width;
                uint8_t* target = coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(wide);
                // Clips the columns to the box: x0 = -3 starts at column 3, and a glyph 8 wide at
                // x0 = 7 in a box of 10 stops before column 3.
                const int from = std::max(0, -x0);
                const int to = std::min(glyph.width, wide - x0);
                for (int column = from; column < to; ++column) {
                    uint8_t& pixel = target[x0 + column];
                    // Neighbouring glyph boxes can overlap; taking the larger value keeps one
                    // glyph's empty pixels from erasing another's ink.
                    pixel = std::max(pixel, source[column]);
                }
            }
        }
    }
    return coverage;
}

// Font sizes past this are taken as this: a bad size from a configuration
// must not ask for a texture of gigabytes.
constexpr float kLargestFontSize = 512;

}  // namespace

LabelTTF::~LabelTTF() {
    safeRelease(m_texture);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           Size dimensions, TextAlignment alignment,
                           VerticalTextAlignment verticalAlignment) {
    auto* label = new LabelTTF();
    // The fields are set directly rather than through the setters, so the text is rendered once
    // and not once per field.
    label->m_text = text;
    label->m_fontName = fontName;
    label->m_fontSize = fontSize;
    label->m_dimensions = dimensions;
    label->m_alignment = alignment;
    label->m_verticalAlignment = verticalAlignment;
    label->render();
    // The caller must retain the label to keep it beyond the autorelease pool.
    label->autorelease();
    return label;
}

void LabelTTF::setString(const std::string& text) {
    // Renders even when the text is unchanged; only the two alignment setters skip an equal value.
    m_text = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName) {
    m_fontName = fontName;
    render();
}

void LabelTTF::setFontSize(float size) {
    m_fontSize = size;
    render();
}

void LabelTTF::setDimensions(Size dimensions) {
    m_dimensions = dimensions;
    render();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    render();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment == m_verticalAlignment) return;
    m_verticalAlignment = alignment;
    render();
}

Size LabelTTF::getContentSize() const {
    return m_texture ? m_texture->getContentSizeInPixels() : Size();
}

void LabelTTF::render() {
    // Counted before the early return, so setting an empty text counts as a render too.
    ++m_renders;
    safeRelease(m_texture);
    if (m_text.empty()) return;
    // A size below a pixel, or not a number, draws at one pixel.
    const float pixelSize = m_fontSize >= 1 ? std::min(m_fontSize, kLargestFontSize) : 1.0f;
    // Both sides must be positive; a box with only a width is ignored, and the text is neither
    // wrapped nor fitted to it.
    const bool boxed = m_dimensions.width > 0 && m_dimensions.height > 0;
    TrueTypeFont* font = TrueTypeFont::ForLabelFont(m_fontName);
    std::vector<uint8_t> rgba;
    int wide = 1;
    int high = 1;
    if (!font) {
        // No font to draw with: a blank box of the text's size, tinted when drawn.
        const Size size = boxed ? m_dimensions : MeasureWithoutFont(m_text, pixelSize);
        wide = std::max(1, static_cast<int>(size.width));
        high = std::max(1, static_cast<int>(size.height));
        rgba.assign(static_cast<size_t>(wide) * static_cast<size_t>(high) * 4, 255);
    } else {
        const std::vector<uint32_t> points = CodePoints(m_text);
        // A wrap width of 0 turns wrapping off, leaving only the breaks in the text.
        const std::vector<Line> lines = BreakLines(points, *font, pixelSize, boxed ? m_dimensions.width : 0);
        if (boxed) {
            wide = std::max(1, static_cast<int>(m_dimensions.width));
            high = std::max(1, static_cast<int>(m_dimensions.height));
        } else {
            float widest = 0;
            for (const Line& line : lines) widest = std::max(widest, line.width);
            // Rounding up keeps a fractional last column, and the minimum of 1 avoids a texture
            // without pixels for text such as a lone line break.
            wide = std::max(1, static_cast<int>(std::ceil(widest)));
            high = std::max(1, static_cast<int>(std::ceil(static_cast<float>(lines.size()) *
                                                          font->Metrics(pixelSize).lineHeight)));
        }
        const std::vector<uint8_t> coverage =
            DrawLines(points, lines, *font, pixelSize, wide, high, m_alignment, m_verticalAlignment);
        // White, premultiplied: the draw's colour tints it.
        rgba.resize(coverage.size() * 4);
        // One coverage byte fills all four channels: 128 becomes (128, 128, 128, 128), which is
        // half-transparent white with its colour already multiplied by alpha.
        for (size_t i = 0; i < coverage.size(); ++i) std::memset(&rgba[i * 4], coverage[i], 4);
    }
    auto* texture = new Texture2D();
    if (!texture->initWithData(rgba.data(), wide, high,
                               Size{static_cast<float>(wide), static_cast<float>(high)})) {
        // The texture was not yet stored in the label, so it is released here and the label stays
        // without one.
        texture->release();
        return;
    }
    texture->setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor));
    // The reference from new passes to the label, which gives it up at the next render or in the
    // destructor.
    m_texture = texture;
}

void LabelTTF::transform() {
    Size size = getContentSize();
    // Moves the origin to the corner the quad is drawn from: a 100 × 40 label at (200, 100) with
    // anchor (0.5, 0.5) starts at (150, 80).
    translate(m_position.x - m_anchor.x * size.width, m_position.y - m_anchor.y * size.height, 0);
}

void LabelTTF::draw() {
    if (!m_texture || !m_texture->getName() || m_opacity == 0) return;
    GLProgram* program = m_texture->getShaderProgram();
    if (!program) return;
    Size size = getContentSize();
    // Corners in strip order: bottom left, bottom right, top left, top right. The texture
    // coordinates and colours must follow the same order.
    const float positions[12] = {0, 0, 0, size.width, 0, 0, 0, size.height, 0, size.width, size.height, 0};
    const float s = m_texture->getMaxS();
    const float t = m_texture->getMaxT();
    // Image rows run downwards: the top of the text is at texture row 0.
    const float texCoords[8] = {0, t, s, t, 0, 0, s, 0};
    float a = static_cast<float>(m_opacity) / 255;
    float colours[16];
    for (int i = 0; i < 4; ++i) {
        // Premultiplied, as the engine's textures are drawn.
        colours[i * 4 + 0] = static_cast<float>(m_colour.r) / 255 * a;
        colours[i * 4 + 1] = static_cast<float>(m_colour.g) / 255 * a;
        colours[i * 4 + 2] = static_cast<float>(m_colour.b) / 255 * a;
        colours[i * 4 + 3] = a;
    }
    bindTexture2D(m_texture->getName());
    enableVertexAttribs(kVertexAttribFlag_PosColorTex);
    // The program must be in use before its uniforms are set, since they go to the current
    // program. The 0 for u_texture selects texture unit 0.
    program->use();
    program->setUniformsForBuiltins();
    program->setUniformLocationWith1i(program->getUniformLocationForName("u_texture"), 0);
    // The pointers refer to this method's local arrays, which are read when DrawArrays runs, so
    // the draw call must come before they go out of scope.
    gl::VertexAttribPointer(kVertexAttrib_Color, 4, gl::kFloat, 0, 0, colours);
    gl::VertexAttribPointer(kVertexAttrib_Position, 3, gl::kFloat, 0, 0, positions);
    gl::VertexAttribPointer(kVertexAttrib_TexCoords, 2, gl::kFloat, 0, 0, texCoords);
    gl::DrawArrays(gl::kTriangleStrip, 0, 4);
}

void LabelTTF::visit() {
    // The push and pop keep this label's translation from reaching whatever is drawn next.
    pushMatrix();
    transform();
    draw();
    popMatrix();
}

}  // namespace engine
