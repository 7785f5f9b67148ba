#include "framework/ui/text/ZBRBMFontLabel.h"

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

ZBRBMFontLabel::ZBRBMFontLabel() {
    ZBRBasicObject::SetVisible(false);
}

ZBRBMFontLabel::ZBRBMFontLabel(const std::string& fontFile) {
    ZBRBasicObject::SetVisible(false);
    MakeNode(GetHDExtesion(fontFile), "", 0, engine::kBitmapTextLeft);
    SetDimensions();
    m_visible = true;
    SetScalingFactor(1);
    SetOrigin(engine::Point{0, 0});
    // Stored only: the node keeps the engine's default anchor, its middle.
    m_alignment = 1;
}

ZBRBMFontLabel::ZBRBMFontLabel(const std::string& fontFile, float width, int alignment)
    : ZBRBMFontLabel(fontFile, "", width, alignment) {}

ZBRBMFontLabel::ZBRBMFontLabel(const std::string& fontFile, const std::string& text, float width,
                               int alignment) {
    ZBRBasicObject::SetVisible(false);
    MakeNode(GetHDExtesion(fontFile), text, GetHDWidth(width), alignment);
    SetDimensions();
    m_visible = true;
    SetScalingFactor(1);
    SetOrigin(engine::Point{0, 0});
    SetAlignment(alignment);
}

ZBRBMFontLabel::~ZBRBMFontLabel() {
    engine::safeRelease(m_node);
}

void ZBRBMFontLabel::MakeNode(const std::string& fontFile, const std::string& text, float width,
                              int alignment) {
    // An unloadable font still gives a node, an empty one that draws nothing.
    engine::BitmapFontText* node = engine::BitmapFontText::create();
    node->initWithString(text, fontFile, width, alignment);
    engine::assignRetained(m_node, node);
}

std::string ZBRBMFontLabel::GetHDExtesion(const std::string& name) {
    return name + (IsHD() ? "-hd.fnt" : ".fnt");
}

float ZBRBMFontLabel::GetHDWidth(float width) {
    return IsHD() ? width * 2 : width;
}

// ---- Drawing ----

void ZBRBMFontLabel::PostDraw() {
    if (!m_visible || !m_node) return;
    engine::rotate(m_rotationX, 1, 0, 0);
    engine::rotate(m_rotationY, 0, 1, 0);
    m_node->transform();
    m_node->draw();
}

// ---- Text and geometry ----

void ZBRBMFontLabel::SetText(const std::string& text) {
    if (!m_node) return;
    m_node->setString(text);
    SetDimensions();
    SetOrigin(m_origin);
}

std::string ZBRBMFontLabel::GetText() {
    return m_node ? m_node->getString() : std::string();
}

void ZBRBMFontLabel::SetDimensions() {
    engine::Size content = GetSize();
    SetRect(0, 0, content.width, content.height);
    SetRotationCenter(content.width / 2, content.height / 2);
}

void ZBRBMFontLabel::SetOrigin(engine::Point origin) {
    SetCenter(origin.x, origin.y);
    m_origin = origin;
}

void ZBRBMFontLabel::SetAlignment(int alignment) {
    m_alignment = alignment;
    if (m_node) {
        if (alignment == 0) m_node->setAnchorPoint(engine::Point{0, 0.5f});
        if (alignment == 1) m_node->setAnchorPoint(engine::Point{0.5f, 0.5f});
        if (alignment == 2) m_node->setAnchorPoint(engine::Point{1, 0.5f});
        m_node->setAlignment(alignment);
    }
    SetDimensions();
}

void ZBRBMFontLabel::SetWidth(float width) {
    if (m_node) m_node->setWidth(GetHDWidth(width));
    SetDimensions();
}

void ZBRBMFontLabel::SetLineBreakWithoutSpace(bool breakAnywhere) {
    if (m_node) m_node->setLineBreakWithoutSpace(breakAnywhere);
    SetDimensions();
}

engine::Size ZBRBMFontLabel::GetSize() const {
    return m_node ? m_node->getContentSize() : engine::Size();
}

void ZBRBMFontLabel::MoveX(float dx) {
    m_origin.x += dx;
    ZBRBasicObject::MoveX(dx);
}

void ZBRBMFontLabel::MoveY(float dy) {
    m_origin.y += dy;
    ZBRBasicObject::MoveY(dy);
}

engine::Rect ZBRBMFontLabel::GetLabelRect() const {
    engine::Rect rect;
    if (m_node) {
        float divisor = IsHD() ? 2.0f : 1.0f;
        engine::Size content = m_node->getContentSize();
        rect.size.width = content.width * m_node->getScaleX() / divisor;
        rect.size.height = content.height * m_node->getScaleY() / divisor;
    }
    rect.origin.x = m_origin.x;
    if (m_alignment == 1) rect.origin.x -= rect.size.width / 2;
    if (m_alignment == 2) rect.origin.x -= rect.size.width;
    rect.origin.y = m_origin.y - rect.size.height / 2;
    return rect;
}

void ZBRBMFontLabel::InitFromLayout(engine::String*, const layoutData& entry, bool) {
    m_origin = engine::Point{entry.x, entry.y};
    m_size = engine::Size{entry.w, entry.h};
    setName(entry.name);
}

void ZBRBMFontLabel::InitWithString(const std::string& text, const std::string& fontFile, int alignment) {
    engine::safeRelease(m_node);
    // Wrapped at the layout box's width as stored, not doubled.
    engine::BitmapFontText* node =
        engine::BitmapFontText::create(text, GetHDExtesion(fontFile), m_size.width, alignment);
    engine::assignRetained(m_node, node);
    // The label keeps its scale, so the new node takes it on.
    if (m_node) {
        m_node->setScaleX(GetXScale());
        m_node->setScaleY(GetYScale());
    }
    m_visible = true;
    SetRect(0, 0, m_size.width, m_size.height);
    SetRotationCenter(m_size.width / 2, m_size.height / 2);
    SetOrigin(m_origin);
}

// ---- Scale ----

void ZBRBMFontLabel::SetScalingFactor(float scale) {
    if (m_node) m_node->setScale(scale);
    ZBRBasicObject::SetScalingFactor(scale);
}

void ZBRBMFontLabel::SetScaleX(float scale) {
    if (m_node) m_node->setScaleX(scale);
    ZBRBasicObject::SetScaleX(scale);
}

void ZBRBMFontLabel::SetScaleY(float scale) {
    if (m_node) m_node->setScaleY(scale);
    ZBRBasicObject::SetScaleY(scale);
}

void ZBRBMFontLabel::SetScaleFromCenter(float scale) {
    float x = GetCenterX();
    float y = GetCenterY();
    SetScalingFactor(scale);
    SetCenter(x, y);
}

void ZBRBMFontLabel::SetScaleXFromCenter(float scale) {
    float x = GetCenterX();
    SetScaleX(scale);
    SetCenterX(x);
}

void ZBRBMFontLabel::SetScaleYFromCenter(float scale) {
    float y = GetCenterY();
    SetScaleY(scale);
    SetCenterY(y);
}

float ZBRBMFontLabel::GetXScale() {
    return ZBRBasicObject::GetXScale();
}

float ZBRBMFontLabel::GetYScale() {
    return ZBRBasicObject::GetYScale();
}

float ZBRBMFontLabel::GetScale() {
    return ZBRBasicObject::GetScale();
}

// ---- Colour and visibility ----

void ZBRBMFontLabel::SetAlpha(uint8_t alpha) {
    if (m_node) m_node->setOpacity(alpha);
}

uint8_t ZBRBMFontLabel::GetAlpha() const {
    return m_node ? m_node->getOpacity() : 0;
}

void ZBRBMFontLabel::SetColorRGB(uint8_t r, uint8_t g, uint8_t b) {
    if (m_node) m_node->setColor(engine::Color3B{r, g, b});
}

void ZBRBMFontLabel::SetColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SetColorRGB(r, g, b);
    SetAlpha(a);
}

void ZBRBMFontLabel::SetColor(float r, float g, float b, float a) {
    SetColor(ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

void ZBRBMFontLabel::SetVisible(bool visible) {
    m_visible = visible;
    ZBRBasicObject::SetVisible(false);
}

bool ZBRBMFontLabel::IsVisible() {
    return m_visible;
}

}  // namespace zobrin
