#include "framework/ui/text/KSBMFontLabel.h"

#include "framework/display/layoutData.h"

namespace zobrin {

KSBMFontLabel::KSBMFontLabel(const std::string& fontFile, const std::string& text, float width,
                             int alignment) {
    setLabel(engine::BitmapFontText::create());
    // An unloadable font leaves the node empty: it draws nothing.
    Node()->initWithString(text, GetHDExtesion(fontFile), GetHDWidth(width), alignment);
    SetBoxSize(engine::Size{GetHDWidth(width), 0});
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

void KSBMFontLabel::setLabel(engine::BitmapFontText* node) {
    HoldNode(node);
}

void KSBMFontLabel::PostDraw() {
    if (RotateForNode()) Node()->visit();
}

void KSBMFontLabel::SetAlignment(int alignment) {
    engine::BitmapFontText* node = Node();
    if (!node) return;
    // The box width is in the node's own units as stored.
    float half = GetBoxSize().width / 2;
    if (alignment == 0) {
        node->setAnchorPoint(engine::Point{0, 0.5f});
        node->setPosition(engine::Point{-half, 0});
    } else if (alignment == 1) {
        node->setAnchorPoint(engine::Point{0.5f, 0.5f});
        node->setPosition(engine::Point{0, 0});
    } else if (alignment == 2) {
        node->setAnchorPoint(engine::Point{1, 0.5f});
        node->setPosition(engine::Point{half, 0});
    }
    node->setAlignment(alignment);
}

void KSBMFontLabel::SetText(const std::string& text) {
    if (Node()) Node()->setString(text);
    SetOrigin(GetOrigin());
}

void KSBMFontLabel::SetWidth(float width) {
    SetBoxWidth(width);
    if (Node()) Node()->setWidth(GetHDWidth(width));
}

void KSBMFontLabel::InitFromLayout(engine::String* frameName, const layoutData& entry, bool animated) {
    BMFontNodeLabel::InitFromLayout(frameName, entry, animated);
    // The entry's width is in the HD art's pixels whatever the display, while
    // the node wraps at the box and the alignment moves it by half the box in
    // its own font's pixels: kept in those, as the full constructor keeps it.
    SetBoxWidth(GetLayoutWidthInNodeUnits(entry.w));
    setType(entry.type);
}

void KSBMFontLabel::InitWithString(const std::string& text, const std::string& fontFile, int alignment) {
    setLabel(nullptr);
    // The box width is in the node's units already (InitFromLayout).
    setLabel(engine::BitmapFontText::create(text, GetHDExtesion(fontFile), GetBoxSize().width, alignment));
    SetAlignment(alignment);
    SetVisible(true);
    SetOrigin(GetOrigin());
    ResetAxisRotations();
    SetScalingFactor(1);
}

}  // namespace zobrin
