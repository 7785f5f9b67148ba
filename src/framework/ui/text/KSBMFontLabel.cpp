#include "framework/ui/text/KSBMFontLabel.h"

#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/layoutData.h"

namespace zobrin {

namespace {

bool IsHD() {
    return EngineUtils::GetInstance()->getIsHDDisplay();
}

uint8_t ToByte(float component) {
    // Truncated, as the colour bytes are; out-of-range values are pinned.
    float scaled = component * 255;
    if (!(scaled > 0)) return 0;
    if (scaled >= 255) return 255;
    return static_cast<uint8_t>(scaled);
}

}  // namespace

KSBMFontLabel::KSBMFontLabel() {
    ZBRBasicObject::SetVisible(false);
}

KSBMFontLabel::KSBMFontLabel(const std::string& fontFile, const std::string& text, float width,
                             int alignment) {
    ZBRBasicObject::SetVisible(false);
    setLabel(engine::BitmapFontText::create());
    // An unloadable font leaves the node empty: it draws nothing.
    m_node->initWithString(text, GetHDExtesion(fontFile), GetHDWidth(width), alignment);
    m_box = engine::Size{GetHDWidth(width), 0};
    SetOrigin(engine::Point{0, 0});
    SetVisible(true);
    SetAlignment(alignment);
}

KSBMFontLabel::KSBMFontLabel(const std::string& fontFile) : KSBMFontLabel(fontFile, "", 0, 1) {}

KSBMFontLabel::KSBMFontLabel(const std::string& fontFile, float width, int)
    : KSBMFontLabel(fontFile, "", width, 1) {}

KSBMFontLabel::~KSBMFontLabel() {
    setLabel(nullptr);
}

std::string KSBMFontLabel::GetHDExtesion(const std::string& name) {
    return name + (IsHD() ? "-hd.fnt" : ".fnt");
}

float KSBMFontLabel::GetHDWidth(float width) {
    return IsHD() ? width * 2 : width;
}

void KSBMFontLabel::setLabel(engine::BitmapFontText* node) {
    engine::assignRetained(m_node, node);
}

// ---- Drawing ----

void KSBMFontLabel::PostDraw() {
    if (!m_visible || !m_node) return;
    engine::rotate(m_rotationX, 1, 0, 0);
    engine::rotate(m_rotationY, 0, 1, 0);
    m_node->visit();
}

// ---- Text and geometry ----

void KSBMFontLabel::SetAlignment(int alignment) {
    if (!m_node) return;
    // The box width is in the node's own units as stored.
    if (alignment == 0) {
        m_node->setAnchorPoint(engine::Point{0, 0.5f});
        m_node->setPosition(engine::Point{-m_box.width / 2, 0});
    } else if (alignment == 1) {
        m_node->setAnchorPoint(engine::Point{0.5f, 0.5f});
        m_node->setPosition(engine::Point{0, 0});
    } else if (alignment == 2) {
        m_node->setAnchorPoint(engine::Point{1, 0.5f});
        m_node->setPosition(engine::Point{m_box.width / 2, 0});
    }
    m_node->setAlignment(alignment);
}

void KSBMFontLabel::SetText(const std::string& text) {
    if (m_node) m_node->setString(text);
    SetOrigin(m_origin);
}

std::string KSBMFontLabel::GetText() {
    return m_node ? m_node->getString() : std::string();
}

void KSBMFontLabel::SetWidth(float width) {
    m_box.width = width;
    if (m_node) m_node->setWidth(GetHDWidth(width));
}

void KSBMFontLabel::SetOrigin(engine::Point origin) {
    SetCenter(origin.x, origin.y);
    m_origin = origin;
}

void KSBMFontLabel::MoveX(float dx) {
    m_origin.x += dx;
    ZBRBasicObject::MoveX(dx);
}

void KSBMFontLabel::MoveY(float dy) {
    m_origin.y += dy;
    ZBRBasicObject::MoveY(dy);
}

engine::Size KSBMFontLabel::GetSize() const {
    return m_node ? m_node->getContentSize() : engine::Size();
}

void KSBMFontLabel::SetLineBreakWithoutSpace(bool breakAnywhere) {
    if (m_node) m_node->setLineBreakWithoutSpace(breakAnywhere);
}

void KSBMFontLabel::InitFromLayout(engine::String*, const layoutData& entry, bool) {
    m_origin = engine::Point{entry.x, entry.y};
    m_box = engine::Size{entry.w, entry.h};
    setName(entry.name);
    setType(entry.type);
}

void KSBMFontLabel::InitWithString(const std::string& text, const std::string& fontFile, int alignment) {
    setLabel(nullptr);
    // Wrapped at the box width as stored, not doubled.
    setLabel(engine::BitmapFontText::create(text, GetHDExtesion(fontFile), m_box.width, alignment));
    SetAlignment(alignment);
    SetVisible(true);
    SetOrigin(m_origin);
    m_rotationX = 0;
    m_rotationY = 0;
    SetScalingFactor(1);
}

// ---- Scale ----

void KSBMFontLabel::SetScalingFactor(float scale) {
    if (m_node) m_node->setScale(scale);
    ZBRBasicObject::SetScalingFactor(scale);
}

void KSBMFontLabel::SetScaleX(float scale) {
    if (m_node) m_node->setScaleX(scale);
    ZBRBasicObject::SetScaleX(scale);
}

void KSBMFontLabel::SetScaleY(float scale) {
    if (m_node) m_node->setScaleY(scale);
    ZBRBasicObject::SetScaleY(scale);
}

void KSBMFontLabel::SetScaleFromCenter(float scale) {
    float x = GetCenterX();
    float y = GetCenterY();
    SetScalingFactor(scale);
    SetCenter(x, y);
}

float KSBMFontLabel::GetXScale() {
    return ZBRBasicObject::GetXScale();
}

float KSBMFontLabel::GetYScale() {
    return ZBRBasicObject::GetYScale();
}

float KSBMFontLabel::GetScale() {
    return ZBRBasicObject::GetScale();
}

// ---- Colour and visibility ----

void KSBMFontLabel::SetAlpha(uint8_t alpha) {
    if (m_node) m_node->setOpacity(alpha);
}

uint8_t KSBMFontLabel::GetAlpha() const {
    return m_node ? m_node->getOpacity() : 0;
}

void KSBMFontLabel::SetColorRGB(uint8_t r, uint8_t g, uint8_t b) {
    if (m_node) m_node->setColor(engine::Color3B{r, g, b});
}

void KSBMFontLabel::SetColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SetColorRGB(r, g, b);
    SetAlpha(a);
}

void KSBMFontLabel::SetColor(float r, float g, float b, float a) {
    SetColor(ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

void KSBMFontLabel::SetVisible(bool visible) {
    m_visible = visible;
    ZBRBasicObject::SetVisible(false);
}

bool KSBMFontLabel::IsVisible() {
    return m_visible;
}

}  // namespace zobrin
