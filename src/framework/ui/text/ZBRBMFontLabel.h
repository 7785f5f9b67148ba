// A label that shows one string in a bitmap font: the engine's text node is
// placed, scaled, coloured and rotated inside the framework's drawing pass.
// The drawable's rectangle is the text's size, centred on the origin, where
// the node's anchor sits. The label owns its text node (released when
// replaced and on destruction); a reference-counted engine object, given up
// through Destroy. Main thread only.
#pragma once

#include "engine/BitmapFontText.h"
#include "engine/Types.h"
#include "framework/ui/text/BMFontNodeLabel.h"
#include "framework/ui/text/ZBRLabelBase.h"

#include <string>

namespace zobrin {

class ZBRBMFontLabel : public BMFontNodeLabel, public ZBRLabelBase {
public:
    // No text node until InitWithString.
    ZBRBMFontLabel() = default;
    // Font names come without extension. Unwrapped, left line alignment, the
    // node's default (middle) anchor; the stored alignment says centre.
    explicit ZBRBMFontLabel(const std::string& fontFile);
    ZBRBMFontLabel(const std::string& fontFile, float width, int alignment);
    ZBRBMFontLabel(const std::string& fontFile, const std::string& text, float width, int alignment);

    // ---- ZBRBasicObject ----
    // The node's own transform and draw.
    void PostDraw() override;

    // Re-measures and centres the drawable on the origin again.
    void SetText(const std::string& text) override;
    std::string GetText() override { return BMFontNodeLabel::GetText(); }

    // Rectangle (0, 0, content size), rotation centre in its middle.
    void SetDimensions();
    // 0 left, 1 centre, 2 right: the node's anchor (another value keeps it)
    // and line alignment; re-measures without re-centring.
    void SetAlignment(int alignment);
    int GetAlignment() const { return m_alignment; }
    void SetWidth(float width);
    // Re-measures without re-centring.
    void SetLineBreakWithoutSpace(bool breakAnywhere);
    void SetScaleXFromCenter(float scale);
    void SetScaleYFromCenter(float scale);
    // The label's flag only.
    void SetVisiblity(bool visible) { SetLabelVisible(visible); }
    // Replaces the node with one made from the text and font, wrapped at the
    // layout box's width (GetLayoutWidthInNodeUnits); keeps the node's middle
    // anchor, so the text is centred on the origin until SetAlignment. A font
    // that cannot be loaded leaves no node.
    void InitWithString(const std::string& text, const std::string& fontFile, int alignment);
    // The text's rectangle in layout coordinates, placed by the alignment.
    engine::Rect GetLabelRect() const;
    // The text node, or null.
    engine::BitmapFontText* GetTextNode() const { return Node(); }

private:
    void MakeNode(const std::string& fontFile, const std::string& text, float width, int alignment);

    int m_alignment = 1;
};

}  // namespace zobrin
