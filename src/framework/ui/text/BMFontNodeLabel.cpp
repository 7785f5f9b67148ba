/*
 * Keeps a bitmap-font text node and the sprite drawable that carries it in step. Scale goes to
 * both, while colour and byte opacity go to the node alone, and the getters for text, size and
 * opacity fall back to empty or zero without a node. The sprite itself stays hidden, so the
 * label's visibility lives in m_visible, which RotateForNode checks before a draw.
 */
#include "framework/ui/text/BMFontNodeLabel.h"

#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/layoutData.h"

#include <cstring>

namespace zobrin {

namespace {

bool IsHD() {
    return EngineUtils::GetInstance()->getIsHDDisplay();
}

uint8_t ToByte(float component) {
    // Truncated, as the colour bytes are; out-of-range values are pinned.
    float scaled = component * 255;
    // Written as a negated test so that NaN also gives 0. Casting NaN or an out-of-range float to
    // a byte is undefined; 0.5 gives 127.5 and so 127.
    if (!(scaled > 0)) return 0;
    if (scaled >= 255) return 255;
    return static_cast<uint8_t>(scaled);
}

}  // namespace

BMFontNodeLabel::BMFontNodeLabel() {
    // Calls the base version by name to hide the sprite only; m_visible stays true, so the text
    // shows once there is a node.
    ZBRBasicObject::SetVisible(false);
}

BMFontNodeLabel::~BMFontNodeLabel() {
    engine::safeRelease(m_node);
}

std::string BMFontNodeLabel::GetHDExtesion(const std::string& name) {
    const char* suffix = IsHD() ? "-hd.fnt" : ".fnt";
    // Reserved for the whole: a copy of the name and an append would grow a long name twice.
    std::string file;
    file.reserve(name.size() + std::strlen(suffix));
    file.append(name).append(suffix);
    return file;
}

float BMFontNodeLabel::GetHDWidth(float width) {
    return IsHD() ? width * 2 : width;
}

float BMFontNodeLabel::GetLayoutWidthInNodeUnits(float layoutWidth) {
    // A layout width of 300 stays 300 on an HD display and becomes 150 on any other.
    return IsHD() ? layoutWidth : layoutWidth / 2;
}

// Nothing is copied from the old node, so scale, colour and opacity set earlier do not carry over
// to the new one.
void BMFontNodeLabel::HoldNode(engine::BitmapFontText* node) {
    engine::assignRetained(m_node, node);
}

// The rotations stay on the current transform, X before Y, and are not undone here, so the caller
// has to save and restore the matrix around the draw. When the result is false the transform is
// untouched.
bool BMFontNodeLabel::RotateForNode() {
    if (!m_visible || !m_node) return false;
    engine::rotate(m_rotationX, 1, 0, 0);
    engine::rotate(m_rotationY, 0, 1, 0);
    return true;
}

// ---- Text and geometry ----

std::string BMFontNodeLabel::GetText() {
    return m_node ? m_node->getString() : std::string();
}

void BMFontNodeLabel::SetOrigin(engine::Point origin) {
    SetCenter(origin.x, origin.y);
    m_origin = origin;
}

void BMFontNodeLabel::MoveX(float dx) {
    m_origin.x += dx;
    ZBRBasicObject::MoveX(dx);
}

void BMFontNodeLabel::MoveY(float dy) {
    m_origin.y += dy;
    ZBRBasicObject::MoveY(dy);
}

engine::Size BMFontNodeLabel::GetSize() const {
    return m_node ? m_node->getContentSize() : engine::Size();
}

void BMFontNodeLabel::SetLineBreakWithoutSpace(bool breakAnywhere) {
    if (m_node) m_node->setLineBreakWithoutSpace(breakAnywhere);
}

void BMFontNodeLabel::InitFromLayout(engine::String*, const layoutData& entry, bool) {
    // The values are only stored: neither the drawable nor a node is moved or sized here.
    m_origin = engine::Point{entry.x, entry.y};
    m_box = engine::Size{entry.w, entry.h};
    setName(entry.name);
}

// ---- Scale ----

void BMFontNodeLabel::SetScalingFactor(float scale) {
    if (m_node) m_node->setScale(scale);
    ZBRBasicObject::SetScalingFactor(scale);
}

void BMFontNodeLabel::SetScaleX(float scale) {
    if (m_node) m_node->setScaleX(scale);
    ZBRBasicObject::SetScaleX(scale);
}

void BMFontNodeLabel::SetScaleY(float scale) {
    if (m_node) m_node->setScaleY(scale);
    ZBRBasicObject::SetScaleY(scale);
}

void BMFontNodeLabel::SetScaleFromCenter(float scale) {
    // The centre is read before scaling, since the new scale can shift it, and is put back
    // afterwards.
    float x = GetCenterX();
    float y = GetCenterY();
    SetScalingFactor(scale);
    SetCenter(x, y);
}

float BMFontNodeLabel::GetXScale() {
    return ZBRBasicObject::GetXScale();
}

float BMFontNodeLabel::GetYScale() {
    return ZBRBasicObject::GetYScale();
}

float BMFontNodeLabel::GetScale() {
    return ZBRBasicObject::GetScale();
}

// ---- Colour and visibility ----

void BMFontNodeLabel::SetAlpha(uint8_t alpha) {
    if (m_node) m_node->setOpacity(alpha);
}

uint8_t BMFontNodeLabel::GetAlpha() const {
    return m_node ? m_node->getOpacity() : 0;
}

void BMFontNodeLabel::SetColorRGB(uint8_t r, uint8_t g, uint8_t b) {
    if (m_node) m_node->setColor(engine::Color3B{r, g, b});
}

void BMFontNodeLabel::SetColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SetColorRGB(r, g, b);
    SetAlpha(a);
}

void BMFontNodeLabel::SetColor(float r, float g, float b, float a) {
    // ToByte returns bytes, so this picks the byte overload and does not call itself: (1, 0.5, 0,
    // 1) reaches the node as colour 255, 127, 0 with opacity 255.
    SetColor(ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

void BMFontNodeLabel::SetVisible(bool visible) {
    m_visible = visible;
    // False whatever the argument, because passing it on would show the sprite along with the
    // text.
    ZBRBasicObject::SetVisible(false);
}

bool BMFontNodeLabel::IsVisible() {
    return m_visible;
}

}  // namespace zobrin
