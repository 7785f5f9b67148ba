/*
 * Keeps an engine text node and the drawable's rectangle in step. The constructors and
 * InitWithString make the node, and the setters that can change the text's extent finish with
 * SetDimensions, which measures it again. Only SetText also repeats SetOrigin afterwards, so the
 * other setters leave the position as it was. Sizes handed to the node are in its font's pixels,
 * while GetLabelRect converts back to layout units.
 */
#include "framework/ui/text/ZBRBMFontLabel.h"

#include "framework/core/EngineUtils.h"

namespace zobrin {

ZBRBMFontLabel::ZBRBMFontLabel(const std::string& fontFile) {
    MakeNode(GetHDExtesion(fontFile), "", 0, engine::kBitmapTextLeft);
    // Measured before SetOrigin, which centres the rectangle and so needs its size.
    SetDimensions();
    SetLabelVisible(true);
    SetScalingFactor(1);
    SetOrigin(engine::Point{0, 0});
    // Stored only: the node keeps the engine's default anchor, its middle.
    m_alignment = 1;
}

ZBRBMFontLabel::ZBRBMFontLabel(const std::string& fontFile, float width, int alignment)
    : ZBRBMFontLabel(fontFile, "", width, alignment) {}

ZBRBMFontLabel::ZBRBMFontLabel(const std::string& fontFile, const std::string& text, float width,
                               int alignment) {
    MakeNode(GetHDExtesion(fontFile), text, GetHDWidth(width), alignment);
    SetDimensions();
    SetLabelVisible(true);
    SetScalingFactor(1);
    SetOrigin(engine::Point{0, 0});
    SetAlignment(alignment);
}

// Expects a file name and width already converted for the display; the constructors do that with
// GetHDExtesion and GetHDWidth.
void ZBRBMFontLabel::MakeNode(const std::string& fontFile, const std::string& text, float width,
                              int alignment) {
    // An unloadable font still gives a node, an empty one that draws nothing.
    engine::BitmapFontText* node = engine::BitmapFontText::create();
    node->initWithString(text, fontFile, width, alignment);
    HoldNode(node);
}

// Calls transform and draw directly instead of visit, so the visibility check that is part of the
// node's visit does not take place here.
void ZBRBMFontLabel::PostDraw() {
    if (!RotateForNode()) return;
    Node()->transform();
    Node()->draw();
}

// ---- Text and geometry ----

void ZBRBMFontLabel::SetText(const std::string& text) {
    // Without a node the text is dropped, not kept for a node made later.
    if (!Node()) return;
    Node()->setString(text);
    SetDimensions();
    SetOrigin(GetOrigin());
}

// The rotation centre has to follow the size, or turned text would swing about the middle of the
// previous string.
void ZBRBMFontLabel::SetDimensions() {
    engine::Size content = GetSize();
    SetRect(0, 0, content.width, content.height);
    SetRotationCenter(content.width / 2, content.height / 2);
}

void ZBRBMFontLabel::SetAlignment(int alignment) {
    // Stored even without a node, because GetLabelRect places its rectangle by this value.
    m_alignment = alignment;
    if (engine::BitmapFontText* node = Node()) {
        if (alignment == 0) node->setAnchorPoint(engine::Point{0, 0.5f});
        if (alignment == 1) node->setAnchorPoint(engine::Point{0.5f, 0.5f});
        if (alignment == 2) node->setAnchorPoint(engine::Point{1, 0.5f});
        node->setAlignment(alignment);
    }
    SetDimensions();
}

void ZBRBMFontLabel::SetWidth(float width) {
    if (Node()) Node()->setWidth(GetHDWidth(width));
    // Another wrap width can change the number of lines, and with it the height.
    SetDimensions();
}

void ZBRBMFontLabel::SetLineBreakWithoutSpace(bool breakAnywhere) {
    BMFontNodeLabel::SetLineBreakWithoutSpace(breakAnywhere);
    SetDimensions();
}

// On an HD display a content width of 160 at node scale 0.5 gives 160 * 0.5 / 2 = 40. With the
// origin at x = 100 the rectangle then starts at 100 for left, 80 for centre and 60 for right.
// Without a node it is an empty rectangle at the origin.
engine::Rect ZBRBMFontLabel::GetLabelRect() const {
    engine::Rect rect;
    if (engine::BitmapFontText* node = Node()) {
        float divisor = EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;
        engine::Size content = node->getContentSize();
        rect.size.width = content.width * node->getScaleX() / divisor;
        rect.size.height = content.height * node->getScaleY() / divisor;
    }
    engine::Point origin = GetOrigin();
    rect.origin.x = origin.x;
    if (m_alignment == 1) rect.origin.x -= rect.size.width / 2;
    if (m_alignment == 2) rect.origin.x -= rect.size.width;
    rect.origin.y = origin.y - rect.size.height / 2;
    return rect;
}

void ZBRBMFontLabel::InitWithString(const std::string& text, const std::string& fontFile, int alignment) {
    HoldNode(nullptr);
    // The layout box's width is in the HD art's pixels whatever the display:
    // the node wraps at it in its own font's pixels.
    engine::Size box = GetBoxSize();
    HoldNode(engine::BitmapFontText::create(text, GetHDExtesion(fontFile),
                                            GetLayoutWidthInNodeUnits(box.width), alignment));
    // The label keeps its scale, so the new node takes it on.
    if (engine::BitmapFontText* node = Node()) {
        node->setScaleX(GetXScale());
        node->setScaleY(GetYScale());
    }
    SetLabelVisible(true);
    // The rectangle is the layout box here, not the text's measured size, until a later call runs
    // SetDimensions.
    SetRect(0, 0, box.width, box.height);
    SetRotationCenter(box.width / 2, box.height / 2);
    SetOrigin(GetOrigin());
}

// The centre is read before the scale changes and put back afterwards, so the width grows or
// shrinks equally on both sides.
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

}  // namespace zobrin
