// The widget layer's bitmap-font label: a fixed-width box centred on its
// origin in which the alignment moves the engine's text node, so changing the
// text never moves the drawable. Widget views, captions of generic buttons
// and the counting labels use it. The label holds one reference to its text
// node (setLabel); a reference-counted engine object, given up through
// Destroy. Main thread only.
#pragma once

#include "engine/BitmapFontText.h"
#include "engine/Types.h"
#include "framework/ui/text/BMFontNodeLabel.h"

#include <string>

namespace zobrin {

class KSBMFontLabel : public BMFontNodeLabel {
public:
    // No text node until InitWithString.
    KSBMFontLabel() = default;
    // Font names come without extension. The box is the width (doubled on HD
    // displays) centred on the origin.
    KSBMFontLabel(const std::string& fontFile, const std::string& text, float width, int alignment);
    // Empty text, centred, width 0.
    explicit KSBMFontLabel(const std::string& fontFile);
    // Empty text, centred: the alignment argument is not used.
    KSBMFontLabel(const std::string& fontFile, float width, int alignment);
    ~KSBMFontLabel() override;

    // ---- ZBRBasicObject ----
    // The node's full visit (its own visibility, transform and glyphs).
    void PostDraw() override;
    // Origin, box, name and type from the entry, the box's width in the
    // node's units (GetLayoutWidthInNodeUnits); makes no text node.
    void InitFromLayout(engine::String* frameName, const layoutData& entry, bool animated) override;

    virtual engine::BitmapFontText* getLabel() { return Node(); }
    // Holds a reference on the new node and drops the old one.
    virtual void setLabel(engine::BitmapFontText* node);

    // 0 left, 1 centre, 2 right: anchors the node at the box's left edge, its
    // middle or its right edge (another value changes nothing).
    void SetAlignment(int alignment);
    // Centres the drawable on the origin again; nothing else moves.
    void SetText(const std::string& text);
    // Box width as given, node wrap width doubled on HD; the node moves at
    // the next SetAlignment.
    void SetWidth(float width);
    // Replaces the node with one made from the text and font, wrapped at the
    // box width as stored, then aligns, shows, and resets axis rotations and
    // scale. A font that cannot be loaded leaves no node.
    void InitWithString(const std::string& text, const std::string& fontFile, int alignment);
};

}  // namespace zobrin
