/*
 * Lays out a string in a bitmap font and draws it as triangles, one batch per font page. Changes
 * of text, font, width or break mode run layout() at once, which cuts the lines and measures the
 * content size; alignment changes just mark the quads stale. The next draw then rebuilds the quads
 * if stale, repaints their corners if the colour or opacity differs from the last painting, and
 * submits each batch. That order matters, since building the quads empties the colour arrays that
 * painting fills.
 */
#include "engine/BitmapFontText.h"

#include "engine/GLStateCache.h"
#include "engine/MatrixStack.h"
#include "engine/ShaderCache.h"
#include "gl/GL.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

// Code points of UTF-8 text into `out`; a malformed byte is skipped.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xC3 >> 5 is 6, so one
        // follows. A continuation byte in lead position, or any other pattern, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text is refused here, before its missing bytes
        // would be read.
        if (extra < 0 || i + static_cast<size_t>(extra) >= n) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            // Steps over the lead byte alone, so a valid character right after a broken sequence
            // is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

}  // namespace

BitmapFontText* BitmapFontText::create() {
    auto* node = new BitmapFontText();
    node->autorelease();
    return node;
}

BitmapFontText* BitmapFontText::create(const std::string& text, const std::string& fontFile, float width,
                                       int alignment) {
    auto* node = new BitmapFontText();
    if (!node->initWithString(text, fontFile, width, alignment)) {
        // The node has not been handed to the autorelease pool on this path, so the creator's
        // reference is given up directly.
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool BitmapFontText::initWithString(const std::string& text, const std::string& fontFile, float width,
                                    int alignment) {
    m_font = BitmapFont::load(fontFile);
    m_fontFile = m_font ? fontFile : std::string();
    m_text = text;
    m_width = width;
    // An unknown alignment leaves the current one in place.
    if (alignment >= kBitmapTextLeft && alignment <= kBitmapTextRight) m_alignment = alignment;
    // Runs even when the font failed to load, to clear the lines and size of an earlier string.
    layout();
    return m_font != nullptr;
}

void BitmapFontText::setString(const std::string& text) {
    m_text = text;
    layout();
}

void BitmapFontText::setWidth(float width) {
    m_width = width;
    layout();
}

void BitmapFontText::setAlignment(int alignment) {
    if (alignment < kBitmapTextLeft || alignment > kBitmapTextRight) return;
    // Line breaks and widths do not depend on alignment, so the lines stay and just the quads are
    // rebuilt.
    if (alignment != m_alignment) m_quadsStale = true;
    m_alignment = alignment;
}

void BitmapFontText::setLineBreakWithoutSpace(bool breakAnywhere) {
    m_breakAnywhere = breakAnywhere;
    layout();
}

// Counts kerning between neighbours inside the range, not with the code point before `begin`;
// callers add that with the seam. Advances of 10 and 12 with a kerning of -1 give 21. A code point
// without a glyph adds no advance. The font must be set.
float BitmapFontText::advanceOf(const uint32_t* begin, const uint32_t* end) const {
    float width = 0;
    for (const uint32_t* at = begin; at < end; ++at) {
        if (const BitmapGlyph* glyph = m_font->glyph(*at)) width += static_cast<float>(glyph->xAdvance);
        if (at > begin) width += static_cast<float>(m_font->kerning(at[-1], *at));
    }
    return width;
}

void BitmapFontText::layout() {
    // Set before the early return, so a node whose text became empty does not keep its old quads
    // as current.
    m_quadsStale = true;
    m_lines.clear();
    m_contentSize = Size();
    if (!m_font || m_text.empty()) return;
    // The decoded text lives only while its lines are cut from it: one
    // buffer serves every label laid out on this thread.
    thread_local std::vector<uint32_t> all;
    decodeUtf8(m_text, all);
    // A line's width is the sum of its glyphs' advances and the kernings of
    // its neighbouring pairs, so a line grows by what it appends and the one
    // pair at the seam: whole numbers, added exactly in any order.
    auto seam = [this](const std::vector<uint32_t>& left, uint32_t next) {
        // An empty line has no left neighbour, hence no kerning at its start.
        return left.empty() ? 0.0f : static_cast<float>(m_font->kerning(left.back(), next));
    };
    auto push = [this](std::vector<uint32_t> codePoints, float width) {
        Line line;
        line.width = width;
        line.codePoints = std::move(codePoints);
        m_lines.push_back(std::move(line));
    };
    const uint32_t* const text = all.data();
    const uint32_t* const textEnd = text + all.size();
    // Paragraphs end at line feeds; the text after the last one is a paragraph too.
    for (const uint32_t* paragraph = text;;) {
        // With no line feed left, find returns textEnd, which ends the loop after this paragraph.
        // The text "a\n" therefore gives two lines, the second empty.
        const uint32_t* paragraphEnd = std::find(paragraph, textEnd, static_cast<uint32_t>('\n'));
        if (m_width <= 0) {
            push(std::vector<uint32_t>(paragraph, paragraphEnd), advanceOf(paragraph, paragraphEnd));
        } else {
            std::vector<uint32_t> current;
            current.reserve(static_cast<size_t>(paragraphEnd - paragraph));
            float currentWidth = 0;
            if (m_breakAnywhere) {
                for (const uint32_t* at = paragraph; at < paragraphEnd; ++at) {
                    const uint32_t cp = *at;
                    const float own = advanceOf(at, at + 1);
                    const float grown = currentWidth + seam(current, cp) + own;
                    // A line takes its first code point even if that alone exceeds the width, so
                    // no empty line is pushed for it. With advances of 10, no kerning and a width
                    // of 25, the third glyph would make 30: the line is pushed at 20 and the next
                    // starts at 10.
                    if (!current.empty() && grown > m_width) {
                        push(std::move(current), currentWidth);
                        // A moved-from vector has unspecified content, so it is cleared before it
                        // takes the next line.
                        current.clear();
                        currentWidth = 0;
                        // The space that broke the line is not carried over.
                        if (cp == ' ') continue;
                        current.push_back(cp);
                        // The code point now opens a line, so its width is its own advance without
                        // the seam kerning.
                        currentWidth = own;
                        continue;
                    }
                    current.push_back(cp);
                    currentWidth = grown;
                }
            } else {
                // Words break at spaces; a word wider than the line stands alone.
                bool first = true;
                for (const uint32_t* word = paragraph;;) {
                    const uint32_t* wordEnd = std::find(word, paragraphEnd, static_cast<uint32_t>(' '));
                    // What the line gains: the space before the word (after the first) and the word.
                    const uint32_t* gain = first ? word : word - 1;
                    // The two are equal only for an empty first word, as in an empty paragraph or
                    // one with a leading space. Nothing is gained then, and reading *gain could
                    // run past the end of the text.
                    const float grown = gain == wordEnd
                                            ? currentWidth
                                            : currentWidth + seam(current, *gain) + advanceOf(gain, wordEnd);
                    // With advances of 10, no kerning and a width of 30, "ab cd" starts with "ab"
                    // at 20. Adding " cd" would make 50, so "ab" is pushed and "cd" starts the
                    // next line at 20, without the space.
                    if (!first && !current.empty() && grown > m_width) {
                        push(std::move(current), currentWidth);
                        current.assign(word, wordEnd);
                        current.reserve(static_cast<size_t>(paragraphEnd - word));
                        // Measured afresh from the word, since `grown` included the dropped space
                        // and the kerning at the seam.
                        currentWidth = advanceOf(word, wordEnd);
                    } else {
                        current.insert(current.end(), gain, wordEnd);
                        currentWidth = grown;
                    }
                    first = false;
                    if (wordEnd == paragraphEnd) break;
                    word = wordEnd + 1;
                }
            }
            // Pushes what is left of the paragraph, even if empty, so a blank line keeps its
            // height.
            push(std::move(current), currentWidth);
        }
        if (paragraphEnd == textEnd) break;
        paragraph = paragraphEnd + 1;
    }
    float widest = 0;
    for (const Line& line : m_lines) widest = std::max(widest, line.width);
    // The widest line sets the width even when it exceeds the wrap width, as a single long word
    // can.
    m_contentSize.width = widest;
    m_contentSize.height = static_cast<float>(m_lines.size()) * static_cast<float>(m_font->getLineHeight());
}

// Vertices pass through these steps in reverse: the anchor shift comes first, in unscaled units,
// so scaling happens around the anchor point. For a 100 by 40 text with anchor (0.5, 0.5) the
// shift is (-50, -20), which puts the text's centre at the position.
void BitmapFontText::transform() {
    translate(m_position.x, m_position.y, 0);
    scale(m_scaleX, m_scaleY, 1);
    translate(-m_anchor.x * m_contentSize.width, -m_anchor.y * m_contentSize.height, 0);
}

void BitmapFontText::buildQuads() {
    // The batches are emptied rather than erased, which keeps their storage. A page no longer used
    // stays in the map with no corners, and draw() skips it.
    for (auto& entry : m_batches) {
        entry.second.positions.clear();
        entry.second.colours.clear();
        entry.second.texCoords.clear();
    }
    const float lineHeight = static_cast<float>(m_font->getLineHeight());
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        float penX = 0;
        // With a content width of 100 and a line of 60, the pen starts at 20 when centred and at
        // 40 when right-aligned.
        if (m_alignment == kBitmapTextCenter) penX = (m_contentSize.width - line.width) / 2;
        if (m_alignment == kBitmapTextRight) penX = m_contentSize.width - line.width;
        // Node y grows upwards, so the first line hangs from the content height and each later one
        // sits a line height lower.
        const float top = m_contentSize.height - static_cast<float>(i) * lineHeight;
        for (size_t k = 0; k < line.codePoints.size(); ++k) {
            // Kerning and advances are added exactly as in advanceOf(); if the two differed, the
            // drawn text would no longer match the measured width and alignment.
            if (k > 0)
                penX += static_cast<float>(m_font->kerning(line.codePoints[k - 1], line.codePoints[k]));
            const BitmapGlyph* glyph = m_font->glyph(line.codePoints[k]);
            if (!glyph) continue;
            Texture2D* page = m_font->page(glyph->page);
            // A glyph without area, such as a typical space, or one whose page is unknown makes no
            // quad but still moves the pen below. The size checks also keep the divisions away
            // from zero.
            if (page && glyph->width > 0 && glyph->height > 0 && page->getPixelsWide() > 0 &&
                page->getPixelsHigh() > 0) {
                const float x0 = penX + static_cast<float>(glyph->xOffset);
                const float x1 = x0 + static_cast<float>(glyph->width);
                const float y1 = top - static_cast<float>(glyph->yOffset);
                const float y0 = y1 - static_cast<float>(glyph->height);
                // Converts page pixels to texture coordinates. If an image 100 pixels wide ends at
                // coordinate 0.78125 of its texture, one pixel is 0.0078125.
                const float su = page->getMaxS() / static_cast<float>(page->getPixelsWide());
                const float tv = page->getMaxT() / static_cast<float>(page->getPixelsHigh());
                const float u0 = static_cast<float>(glyph->x) * su;
                const float u1 = static_cast<float>(glyph->x + glyph->width) * su;
                // Page rows count from the top while node y grows upwards, so vTop goes with the
                // upper edge y1.
                const float vTop = static_cast<float>(glyph->y) * tv;
                const float vBottom = static_cast<float>(glyph->y + glyph->height) * tv;
                // Two triangles: lower-left, lower-right, upper-left; upper-left, lower-right, upper-right.
                const float corners[6][4] = {{x0, y0, u0, vBottom}, {x1, y0, u1, vBottom},
                                             {x0, y1, u0, vTop},    {x0, y1, u0, vTop},
                                             {x1, y0, u1, vBottom}, {x1, y1, u1, vTop}};
                Batch& batch = m_batches[glyph->page];
                for (const auto& c : corners) {
                    batch.positions.insert(batch.positions.end(), {c[0], c[1], 0});
                    batch.texCoords.insert(batch.texCoords.end(), {c[2], c[3]});
                }
            }
            penX += static_cast<float>(glyph->xAdvance);
        }
    }
    m_quadsStale = false;
    // The colour arrays were emptied and the number of corners may have changed, so the next draw
    // must paint again.
    m_painted = false;
}

void BitmapFontText::paintQuads() {
    // Premultiplied, as the framework's sprites draw.
    const float o = static_cast<float>(m_opacity) / 255;
    // At opacity 128, o is about 0.502, so a red of 255 is written as 0.502 and a red of 128 as
    // about 0.252.
    const float colour[4] = {m_colour.r / 255.0f * o, m_colour.g / 255.0f * o, m_colour.b / 255.0f * o, o};
    for (auto& entry : m_batches) {
        Batch& batch = entry.second;
        // A corner has three position floats and needs four colour floats; the arrays must agree
        // on the corner count for the draw call.
        const size_t corners = batch.positions.size() / 3;
        batch.colours.resize(corners * 4);
        for (size_t i = 0; i < corners; ++i) std::copy(colour, colour + 4, batch.colours.data() + i * 4);
    }
    m_painted = true;
    m_paintedColour = m_colour;
    m_paintedOpacity = m_opacity;
}

void BitmapFontText::draw() {
    if (!m_font || m_lines.empty()) return;
    GLProgram* program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor);
    if (!program) return;
    if (m_quadsStale) buildQuads();
    // The setters for colour and opacity just store their values; comparing here means several
    // changes between two draws cost one repaint.
    if (!m_painted || !(m_paintedColour == m_colour) || m_paintedOpacity != m_opacity) paintQuads();
    for (auto& entry : m_batches) {
        Batch& batch = entry.second;
        if (batch.positions.empty()) continue;
        // A batch has corners only if buildQuads() found its page, and a font's pages stay fixed,
        // so the lookup succeeds for a batch that is not empty.
        Texture2D* page = m_font->page(entry.first);
        bindTexture2D(page->getName());
        enableVertexAttribs(kVertexAttribFlag_PosColorTex);
        // The program must be current before its uniforms are set, as uniform calls act on the
        // program in use.
        program->use();
        program->setUniformsForBuiltins();
        program->setUniformLocationWith1i(program->getUniformLocationForName("u_texture"), 0);
        // These calls pass addresses inside the batch's own vectors, tightly packed, so the
        // vectors must not change before the draw call below has read them.
        gl::VertexAttribPointer(kVertexAttrib_Color, 4, gl::kFloat, 0, 0, batch.colours.data());
        gl::VertexAttribPointer(kVertexAttrib_Position, 3, gl::kFloat, 0, 0, batch.positions.data());
        gl::VertexAttribPointer(kVertexAttrib_TexCoords, 2, gl::kFloat, 0, 0, batch.texCoords.data());
        gl::DrawArrays(gl::kTriangles, 0, static_cast<gl::GLsizei>(batch.positions.size() / 3));
    }
}

void BitmapFontText::visit() {
    // Returns before the push, so a hidden node leaves the matrix stack balanced.
    if (!m_visible) return;
    pushMatrix();
    transform();
    draw();
    popMatrix();
}

}  // namespace engine
