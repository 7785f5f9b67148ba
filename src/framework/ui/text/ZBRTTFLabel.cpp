/*
 * Shows a string by letting the inherited object carry position and pivot while an engine text
 * node does the drawing. Font sizes and SetDimensions boxes arrive in design points, and HDFactor
 * scales them on the way to the node, so the rectangle and pivot do not depend on the display. A
 * label built without a font has no node until InitWithString runs, and InitFromLayout has to come
 * before that to supply the box and centre. Until then PostDraw draws nothing and the font, colour
 * and alignment setters drop their values.
 */
#include "framework/ui/text/ZBRTTFLabel.h"

#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/layoutData.h"

namespace zobrin {

namespace {

engine::TextAlignment Alignment(int alignment) {
    switch (alignment) {
        case 0:
            return engine::TextAlignment::Left;
        case 2:
            return engine::TextAlignment::Right;
        default:
            return engine::TextAlignment::Center;
    }
}

// Clamping comes before the cast, since converting an out-of-range float to uint8_t is undefined.
// The fraction is dropped: 0.5 gives 127.5, stored as 127.
uint8_t Byte(float component) {
    float value = component * 255;
    if (value <= 0) return 0;
    if (value >= 255) return 255;
    return static_cast<uint8_t>(value);
}

}  // namespace

float ZBRTTFLabel::HDFactor() {
    return EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;
}

ZBRTTFLabel::ZBRTTFLabel() {
    HideSprite();
}

// The 64 by 32 box and the top alignment last only until SetDimensions at the end, which sets a
// zero box and centres vertically.
ZBRTTFLabel::ZBRTTFLabel(const std::string& fontName, float fontSize, int alignment) : m_text("Label") {
    m_node = engine::LabelTTF::create("Label", fontName + ".ttf", fontSize * HDFactor(), engine::Size{64, 32},
                                      Alignment(alignment), engine::VerticalTextAlignment::Top);
    m_node->retain();
    HideSprite();
    SetDimensions(engine::Size{0, 0});
}

ZBRTTFLabel::~ZBRTTFLabel() {
    engine::safeRelease(m_node);
}

// The call is qualified because the label's own SetVisible only writes m_visible, which PostDraw
// reads.
void ZBRTTFLabel::HideSprite() {
    // The sprite part only carries the transform; the node draws the text.
    ZBRBasicObject::SetVisible(false);
    SetObjectLayer(0);
}

void ZBRTTFLabel::PostDraw() {
    if (!m_visible || !m_node) return;
    engine::rotate(m_rotationX, 1, 0, 0);
    engine::rotate(m_rotationY, 0, 1, 0);
    engine::scale(GetXScale(), GetYScale(), 1);
    m_node->visit();
}

// A 100 by 40 box puts the pivot at 50, 20 and gives the node 200 by 80 on HD. The rectangle and
// pivot are set even without a node.
void ZBRTTFLabel::SetDimensions(engine::Size box) {
    SetRect(0, 0, box.width, box.height);
    SetRotationCenter(box.width / 2, box.height / 2);
    if (!m_node) return;
    float f = HDFactor();
    m_node->setVerticalAlignment(engine::VerticalTextAlignment::Center);
    m_node->setDimensions(engine::Size{box.width * f, box.height * f});
}

void ZBRTTFLabel::SetFont(const std::string& fontName, float size) {
    if (!m_node) return;
    m_node->setFontName(fontName);
    m_node->setFontSize(size * HDFactor());
}

void ZBRTTFLabel::SetFontSize(float size) {
    if (m_node) m_node->setFontSize(size * HDFactor());
}

void ZBRTTFLabel::SetHorizontalAlignment(engine::TextAlignment alignment) {
    if (m_node) m_node->setHorizontalAlignment(alignment);
}

void ZBRTTFLabel::SetVerticalAlignment(engine::VerticalTextAlignment alignment) {
    if (m_node) m_node->setVerticalAlignment(alignment);
}

void ZBRTTFLabel::setText(const std::string& text) {
    // Handled before the equality test because InitWithString does not record its text in m_text,
    // so an empty m_text does not mean that the node is empty.
    if (text.empty()) {
        m_text.clear();
        if (m_node) m_node->setString("");
        return;
    }
    if (text == m_text) return;
    m_text = text;
    if (m_node) m_node->setString(text);
}

void ZBRTTFLabel::SetColor(float r, float g, float b, float a) {
    if (!m_node) return;
    m_node->setColor(engine::Color3B{Byte(r), Byte(g), Byte(b)});
    m_node->setOpacity(Byte(a));
}

void ZBRTTFLabel::SetColor(float r, float g, float b) {
    if (m_node) m_node->setColor(engine::Color3B{Byte(r), Byte(g), Byte(b)});
}

void ZBRTTFLabel::SetColor(engine::Color3B colour) {
    if (m_node) m_node->setColor(colour);
}

void ZBRTTFLabel::SetAlpha(float a) {
    if (m_node) m_node->setOpacity(Byte(a));
}

engine::Size ZBRTTFLabel::GetTextureSize() const {
    return m_node ? m_node->getContentSize() : engine::Size();
}

void ZBRTTFLabel::InitFromLayout(engine::String*, const layoutData& entry, bool) {
    m_box = engine::Size{entry.w, entry.h};
    m_centre = engine::Point{entry.x, entry.y};
    setName(entry.name);
}

void ZBRTTFLabel::InitWithString(const std::string& text, const std::string& fontName, float size,
                                 int alignment) {
    engine::safeRelease(m_node);
    // The layout box is in the HD art's pixels whatever the display, and the
    // node lays its text out in the display's pixels: as it is on HD, halved
    // otherwise, or the text would be aligned in a box twice the entry's.
    const float toNode = HDFactor() / 2;
    // An entry of 200 by 60 gives the node 200 by 60 on HD and 100 by 30 otherwise.
    m_node = engine::LabelTTF::create(text, fontName, size * HDFactor(),
                                      engine::Size{m_box.width * toNode, m_box.height * toNode},
                                      Alignment(alignment), engine::VerticalTextAlignment::Center);
    m_node->retain();
    SetRect(0, 0, m_box.width, m_box.height);
    SetRotationCenter(m_box.width / 2, m_box.height / 2);
    ZBRBasicObject::SetCenter(m_centre.x, m_centre.y);
}

}  // namespace zobrin
