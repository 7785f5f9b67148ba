// What both bitmap-font labels share: a label made from a layout entry wraps
// its text at the entry's box on every display, whose width the layout gives
// in the HD art's pixels while the text node counts in its own font's.
#include "framework/ui/text/BMFontNodeLabel.h"

#include "framework/display/layoutData.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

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

class BMFontNodeLabelTest : public zbrtest::UITestScene {
protected:
    // A label of the family placed from a layout entry of the box's width and
    // given the text, as a font configuration builds it.
    template <class Label>
    static Label* FromLayout(float boxWidth, const std::string& text) {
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
        label->InitWithString(text, zbrtest::kTestFont, 1);
        return label;
    }

    static std::vector<std::string> LinesOf(engine::BitmapFontText* node) {
        std::vector<std::string> lines;
        for (const auto& line : node->getLines())
            lines.emplace_back(line.codePoints.begin(), line.codePoints.end());
        return lines;
    }

    // Lays the text out in a label of the family from a box of the width on
    // an HD display and on a standard one, and checks the lines and the drawn
    // glyphs against the box as it appears in the window at either.
    template <class Label>
    static void ExpectWrappedInTheBox(const char* family) {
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
        for (bool hd : {true, false}) {
            SetHD(hd);
            // The window shows the layout's points twice over on HD, once
            // otherwise; the layout's width is twice its points.
            const float windowPixelsPerPoint = hd ? 2.0f : 1.0f;
            for (const Case& c : cases) {
                const std::string where = std::string(family) + (hd ? " HD " : " standard ") + c.text;
                Label* label = FromLayout<Label>(c.boxWidth, c.text);
                engine::BitmapFontText* node = NodeOf(label);
                ASSERT_NE(node, nullptr) << where;
                EXPECT_EQ(LinesOf(node), c.lines) << where;
                const float boxInWindow = c.boxWidth / 2 * windowPixelsPerPoint;
                // The node's units are the window's pixels on either display.
                for (const auto& line : node->getLines()) EXPECT_LE(line.width, boxInWindow) << where;
                gl::hosttest::BeginFrame();
                label->Draw();
                zbrtest::DrawnBounds bounds = TextBounds();
                ASSERT_TRUE(bounds.drawn) << where;
                EXPECT_LE(bounds.right - bounds.left, boxInWindow) << where;
                // Centred on the entry's point, so inside the box on both sides.
                EXPECT_GE(bounds.left, (200 - c.boxWidth / 4) * windowPixelsPerPoint) << where;
                EXPECT_LE(bounds.right, (200 + c.boxWidth / 4) * windowPixelsPerPoint) << where;
            }
        }
    }
};

TEST_F(BMFontNodeLabelTest, LayoutLabelsWrapAtTheirBoxOnEveryDisplay) {
    ExpectWrappedInTheBox<KSBMFontLabel>("KSBMFontLabel");
    ExpectWrappedInTheBox<ZBRBMFontLabel>("ZBRBMFontLabel");
}

}  // namespace
