// What both bitmap-font labels share: a label made from a layout entry wraps
// its text at the entry's box on every display, whose width the layout gives
// in the HD art's pixels while the text node counts in its own font's, and
// draws it inside the box at the side its alignment asks for.
#include "framework/ui/text/BMFontNodeLabel.h"

#include "framework/display/layoutData.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using zobrin::KSBMFontLabel;
using zobrin::layoutData;
using zobrin::ZBRBMFontLabel;

engine::BitmapFontText* NodeOf(KSBMFontLabel* label) {
    return label->getLabel();
}

engine::BitmapFontText* NodeOf(ZBRBMFontLabel* label) {
    return label->GetTextNode();
}

// The window-pixel span of each line of glyphs drawn since the last
// BeginFrame, top line first: a line's glyphs share their top.
std::vector<zbrtest::DrawnBounds> DrawnLines() {
    std::map<float, zbrtest::DrawnBounds, std::greater<float>> byTop;
    for (const gl::hosttest::DrawCall& call : gl::hosttest::DrawCalls()) {
        if (call.mode != gl::kTriangles) continue;
        const gl::hosttest::RecordedVertex* vertices = gl::hosttest::Vertices(call);
        // Six corners a glyph.
        for (size_t glyph = 0; glyph + 6 <= call.vertexCount; glyph += 6) {
            zbrtest::DrawnBounds quad{true, vertices[glyph].x, vertices[glyph].x, vertices[glyph].y,
                                      vertices[glyph].y};
            for (size_t i = glyph; i < glyph + 6; ++i) {
                quad.left = std::min(quad.left, vertices[i].x);
                quad.right = std::max(quad.right, vertices[i].x);
                quad.bottom = std::min(quad.bottom, vertices[i].y);
                quad.top = std::max(quad.top, vertices[i].y);
            }
            zbrtest::DrawnBounds& line = byTop[quad.top];
            if (!line.drawn) {
                line = quad;
                continue;
            }
            line.left = std::min(line.left, quad.left);
            line.right = std::max(line.right, quad.right);
        }
    }
    std::vector<zbrtest::DrawnBounds> lines;
    for (const auto& entry : byTop) lines.push_back(entry.second);
    return lines;
}

class BMFontNodeLabelTest : public zbrtest::UITestScene {
protected:
    // A label of the family placed from a layout entry of the box's width and
    // given the text, as a font configuration builds it.
    template <class Label>
    static Label* FromLayout(float boxWidth, const std::string& text, int alignment) {
        layoutData entry;
        entry.type = "Label";
        entry.name = "Message";
        entry.x = 200;
        entry.y = 100;
        entry.w = boxWidth;
        entry.h = 80;
        auto* label = new Label();
        label->autorelease();
        label->InitFromLayout(nullptr, entry, false);
        label->InitWithString(text, zbrtest::kTestFont, alignment);
        return label;
    }

    static std::vector<std::string> LinesOf(engine::BitmapFontText* node) {
        std::vector<std::string> lines;
        for (const auto& line : node->getLines())
            lines.emplace_back(line.codePoints.begin(), line.codePoints.end());
        return lines;
    }

    // How a family places the text made from a layout entry: the widget label
    // aligns it in the box; the other keeps it centred on the entry's point
    // until it is aligned, its lines aligned against each other.
    enum class Placement { InTheBox, CentredOnTheOrigin };

    // Lays the text out in a label of the family from a box of the width,
    // left, centred and right aligned, on an HD display and on a standard
    // one, and checks the lines and the drawn glyphs against the box as it
    // appears in the window at either.
    template <class Label>
    static void ExpectWrappedInTheBox(const char* family, Placement placement) {
        struct Case {
            float boxWidth;  // the layout's HD pixels: 20 per glyph of the fixture font
            const char* text;
            std::vector<std::string> lines;
        } cases[] = {
            {200, "Hello", {"Hello"}},
            // Exactly as wide as the box.
            {200, "aaaaa bbbb", {"aaaaa bbbb"}},
            {200, "aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},
            {200, "one two three four five six", {"one two", "three four", "five six"}},
            {120, "Hello there", {"Hello", "there"}},
            {120, "Hi you", {"Hi you"}},
            {120, "ab cd ef gh", {"ab cd", "ef gh"}},
        };
        const char* sides[] = {" left ", " centre ", " right "};
        for (bool hd : {true, false}) {
            SetHD(hd);
            // The window shows the layout's points twice over on HD, once
            // otherwise; the layout's width is twice its points.
            const float windowPixelsPerPoint = hd ? 2.0f : 1.0f;
            // A glyph is drawn a point inside its advance on either side.
            const float inset = windowPixelsPerPoint;
            for (const Case& c : cases) {
                const float boxInWindow = c.boxWidth / 2 * windowPixelsPerPoint;
                const float boxLeft = (200 - c.boxWidth / 4) * windowPixelsPerPoint;
                const float boxRight = (200 + c.boxWidth / 4) * windowPixelsPerPoint;
                const float origin = 200 * windowPixelsPerPoint;
                for (int alignment : {0, 1, 2}) {
                    const std::string where =
                        std::string(family) + (hd ? " HD" : " standard") + sides[alignment] + c.text;
                    Label* label = FromLayout<Label>(c.boxWidth, c.text, alignment);
                    engine::BitmapFontText* node = NodeOf(label);
                    ASSERT_NE(node, nullptr) << where;
                    EXPECT_EQ(LinesOf(node), c.lines) << where;
                    // The node's units are the window's pixels on either display.
                    for (const auto& line : node->getLines()) EXPECT_LE(line.width, boxInWindow) << where;
                    gl::hosttest::BeginFrame();
                    label->Draw();
                    zbrtest::DrawnBounds bounds = TextBounds();
                    ASSERT_TRUE(bounds.drawn) << where;
                    EXPECT_LE(bounds.right - bounds.left, boxInWindow) << where;
                    std::vector<zbrtest::DrawnBounds> drawn = DrawnLines();
                    ASSERT_EQ(drawn.size(), c.lines.size()) << where;
                    for (const zbrtest::DrawnBounds& line : drawn) {
                        EXPECT_GE(line.left, boxLeft) << where;
                        EXPECT_LE(line.right, boxRight) << where;
                        // Each line at the side asked for within the text.
                        const float side[] = {line.left, line.MidX(), line.right};
                        const float textSide[] = {bounds.left, bounds.MidX(), bounds.right};
                        EXPECT_FLOAT_EQ(side[alignment], textSide[alignment]) << where;
                    }
                    if (placement == Placement::CentredOnTheOrigin || alignment == 1) {
                        EXPECT_FLOAT_EQ(bounds.MidX(), origin) << where;
                    } else if (alignment == 0) {
                        EXPECT_FLOAT_EQ(bounds.left, boxLeft + inset) << where;
                    } else {
                        EXPECT_FLOAT_EQ(bounds.right, boxRight - inset) << where;
                    }
                }
            }
        }
    }
};

TEST_F(BMFontNodeLabelTest, LayoutLabelsWrapAtTheirBoxAndAlignInItOnEveryDisplay) {
    ExpectWrappedInTheBox<KSBMFontLabel>("KSBMFontLabel", Placement::InTheBox);
    ExpectWrappedInTheBox<ZBRBMFontLabel>("ZBRBMFontLabel", Placement::CentredOnTheOrigin);
}

}  // namespace
