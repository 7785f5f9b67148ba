#include "engine/LabelTTF.h"

#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/MatrixStack.h"
#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Characters of UTF-8 text: every byte that does not continue a sequence.
size_t CountCharacters(const std::string& line) {
    size_t count = 0;
    for (unsigned char c : line) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

Size MeasureText(const std::string& text, float fontSize) {
    size_t widest = 0;
    size_t lines = 0;
    size_t start = 0;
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

}  // namespace

LabelTTF::~LabelTTF() {
    safeRelease(m_texture);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           Size dimensions, TextAlignment alignment,
                           VerticalTextAlignment verticalAlignment) {
    auto* label = new LabelTTF();
    label->m_text = text;
    label->m_fontName = fontName;
    label->m_fontSize = fontSize;
    label->m_dimensions = dimensions;
    label->m_alignment = alignment;
    label->m_verticalAlignment = verticalAlignment;
    label->render();
    label->autorelease();
    return label;
}

void LabelTTF::setString(const std::string& text) {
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

Size LabelTTF::getContentSize() const {
    return m_texture ? m_texture->getContentSizeInPixels() : Size();
}

void LabelTTF::render() {
    ++m_renders;
    safeRelease(m_texture);
    if (m_text.empty()) return;
    Size size = m_dimensions;
    if (size.width <= 0 || size.height <= 0) size = MeasureText(m_text, m_fontSize);
    int wide = std::max(1, static_cast<int>(size.width));
    int high = std::max(1, static_cast<int>(size.height));
    std::vector<uint8_t> white(static_cast<size_t>(wide) * high * 4, 255);
    auto* texture = new Texture2D();
    if (!texture->initWithData(white.data(), wide, high,
                               Size{static_cast<float>(wide), static_cast<float>(high)})) {
        texture->release();
        return;
    }
    texture->setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor));
    m_texture = texture;
}

void LabelTTF::transform() {
    Size size = getContentSize();
    translate(m_position.x - m_anchor.x * size.width, m_position.y - m_anchor.y * size.height, 0);
}

void LabelTTF::draw() {
    if (!m_texture || !m_texture->getName() || m_opacity == 0) return;
    GLProgram* program = m_texture->getShaderProgram();
    if (!program) return;
    Size size = getContentSize();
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
    program->use();
    program->setUniformsForBuiltins();
    program->setUniformLocationWith1i(program->getUniformLocationForName("u_texture"), 0);
    gl::VertexAttribPointer(kVertexAttrib_Color, 4, gl::kFloat, 0, 0, colours);
    gl::VertexAttribPointer(kVertexAttrib_Position, 3, gl::kFloat, 0, 0, positions);
    gl::VertexAttribPointer(kVertexAttrib_TexCoords, 2, gl::kFloat, 0, 0, texCoords);
    gl::DrawArrays(gl::kTriangleStrip, 0, 4);
}

void LabelTTF::visit() {
    pushMatrix();
    transform();
    draw();
    popMatrix();
}

}  // namespace engine
