// The TrueType label: the node it makes (font file, HD sizes, boxes and
// alignment), when the node renders again, colours, and where the node is
// drawn inside the sprite's transform.
#include "framework/ui/text/ZBRTTFLabel.h"

#include "engine/TextControl.h"
#include "framework/display/ZBRRectangle.h"
#include "framework/display/layoutData.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::LabelTTF;
using zobrin::ZBRTTFLabel;
namespace hosttest = gl::hosttest;

// Every test runs against a fresh display scene and reads its results from the label's text node
// or from the recorded draw calls. Sizes given to the label are mostly in points, while the node
// works in pixels, so the tests switch HD on or off and check which side of that line a value
// falls.
class ZBRTTFLabelTest : public zbrtest::DisplayTestScene {
protected:
    // The label is handed to the autorelease pool at once, so a test uses the pointer without
    // deleting it. The default alignment 1 means centred.
    static ZBRTTFLabel* Make(const std::string& font = "Arial", float size = 12, int alignment = 1) {
        auto* label = new ZBRTTFLabel(font, size, alignment);
        label->autorelease();
        return label;
    }
    // Renders are counted per node, and building the label may already have cost some. Tests
    // therefore take a starting count and compare against it, rather than expecting absolute
    // numbers.
    static int Renders(ZBRTTFLabel* label) { return engine::LabelTTFRenderCount(label->getZBRLabelTTF()); }
};

TEST_F(ZBRTTFLabelTest, TheFontConstructorOpensTheTtfFileAndShowsLabel) {
    // The integer alignments 0, 1 and 2 stand for left, centre and right. The 12-point font
    // becomes 24 on HD and stays 12 otherwise.
    struct Case {
        bool hd;
        int alignment;
        float nodeSize;
        engine::TextAlignment nodeAlignment;
    } cases[] = {
        {true, 0, 24, engine::TextAlignment::Left},
        {false, 1, 12, engine::TextAlignment::Center},
        {true, 2, 24, engine::TextAlignment::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        // The display is chosen before the label is built, because the node must already carry the
        // scaled font size when the constructor returns.
        SetHD(c.hd);
        ZBRTTFLabel* label = Make("Arial", 12, c.alignment);
        LabelTTF* node = label->getZBRLabelTTF();
        ASSERT_NE(node, nullptr);
        // This constructor adds ".ttf" to the font name. SetFont and InitWithString pass the name
        // through unchanged, so the two kinds of name are not interchangeable.
        EXPECT_EQ(node->getFontName(), "Arial.ttf");
        EXPECT_EQ(node->getString(), "Label");
        EXPECT_EQ(label->getText(), "Label");
        EXPECT_FLOAT_EQ(node->getFontSize(), c.nodeSize);
        EXPECT_EQ(node->getHorizontalAlignment(), c.nodeAlignment);
        // Sized to its text and centred vertically.
        EXPECT_EQ(node->getDimensions().width, 0);
        EXPECT_EQ(node->getDimensions().height, 0);
        EXPECT_EQ(node->getVerticalAlignment(), engine::VerticalTextAlignment::Center);
        EXPECT_TRUE(label->IsVisible());
        // The qualified call runs the base class's own check, which answers false for the same
        // label. Code asking through the base version gets a different answer from code asking the
        // label.
        EXPECT_FALSE(label->ZBRBasicObject::IsVisible());
    }
}

TEST_F(ZBRTTFLabelTest, SetTextRendersOnlyWhenTheTextChanges) {
    ZBRTTFLabel* label = Make();
    int renders = Renders(label);
    // "Label" is the text the constructor put there, so this call finds nothing changed and must
    // not render.
    label->setText("Label");
    EXPECT_EQ(Renders(label), renders);
    label->setText("Hello");
    // The increment moves the baseline along with the label, so each later check asks for exactly
    // one render more, or none.
    EXPECT_EQ(Renders(label), ++renders);
    EXPECT_EQ(label->getZBRLabelTTF()->getString(), "Hello");
    label->setText("Hello");
    EXPECT_EQ(Renders(label), renders);
    // Empty text always clears the node, even when nothing is shown.
    label->setText("");
    EXPECT_EQ(Renders(label), ++renders);
    EXPECT_EQ(label->getZBRLabelTTF()->getString(), "");
    label->setText("");
    // The text was already empty, yet the node renders again: the unchanged-text shortcut does not
    // cover the empty string.
    EXPECT_EQ(Renders(label), ++renders);
    EXPECT_EQ(label->getText(), "");
    // UTF-8 text is kept whole.
    label->setText("Zo\xC3\xAB");
    // The last character is two bytes long, so a cut or a byte-wise conversion would show up here.
    EXPECT_EQ(label->getZBRLabelTTF()->getString(), "Zo\xC3\xAB");
}

TEST_F(ZBRTTFLabelTest, FontsAndBoxesAreDoubledOnHD) {
    for (bool hd : {true, false}) {
        SCOPED_TRACE(hd);
        SetHD(hd);
        float f = hd ? 2 : 1;
        ZBRTTFLabel* label = Make();
        // The box is given in points. On HD the node gets 200 by 80 pixels, the draw rectangle
        // stays at 100 by 40, and the texture size follows the node.
        label->SetDimensions(engine::Size{100, 40});
        EXPECT_EQ(label->getZBRLabelTTF()->getDimensions().width, 100 * f);
        EXPECT_EQ(label->getZBRLabelTTF()->getDimensions().height, 40 * f);
        EXPECT_EQ(label->GetDrawRect()->width, 100);
        EXPECT_EQ(label->GetDrawRect()->height, 40);
        EXPECT_EQ(label->GetTextureSize().width, 100 * f);
        // The name is used as given here.
        label->SetFont("Other", 10);
        EXPECT_EQ(label->getZBRLabelTTF()->getFontName(), "Other");
        EXPECT_FLOAT_EQ(label->getZBRLabelTTF()->getFontSize(), 10 * f);
        // Changing the size alone applies the same doubling as SetFont does: 7 becomes 14 on HD.
        label->SetFontSize(7);
        EXPECT_FLOAT_EQ(label->getZBRLabelTTF()->getFontSize(), 7 * f);
        label->SetVerticalAlignment(engine::VerticalTextAlignment::Bottom);
        EXPECT_EQ(label->getZBRLabelTTF()->getVerticalAlignment(), engine::VerticalTextAlignment::Bottom);
    }
}

TEST_F(ZBRTTFLabelTest, ColoursAreTruncatedToBytes) {
    ZBRTTFLabel* label = Make();
    LabelTTF* node = label->getZBRLabelTTF();
    label->SetColor(0, 0, 1, 0.5f);
    EXPECT_EQ(node->getColor(), (engine::Color3B{0, 0, 255}));
    // Half of 255 is 127.5, and the fraction is dropped. Rounding would give 128.
    EXPECT_EQ(node->getOpacity(), 127);
    // The form without an alpha leaves the opacity at the earlier 127. Here 0.1 gives 25.5, which
    // becomes 25.
    label->SetColor(0.5f, 1, 0.1f);
    EXPECT_EQ(node->getColor(), (engine::Color3B{127, 255, 25}));
    EXPECT_EQ(node->getOpacity(), 127);
    // Byte colours are taken as they are, without scaling by 255.
    label->SetColor(engine::Color3B{1, 2, 3});
    EXPECT_EQ(node->getColor(), (engine::Color3B{1, 2, 3}));
    label->SetAlpha(1);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ZBRTTFLabelTest, DrawsTheNodeCentredOnTheLabelWithItsScale) {
    SetHD(true);
    ZBRTTFLabel* label = Make();
    label->SetDimensions(engine::Size{100, 40});
    label->SetCenter(engine::Point{200, 100});
    label->SetColor(1, 0, 0, 1);
    // A new frame starts an empty recording, so the count below covers this one Draw.
    hosttest::BeginFrame();
    label->Draw();
    ASSERT_EQ(hosttest::DrawCalls().size(), 1u);
    const hosttest::DrawCall& call = hosttest::DrawCalls()[0];
    // The limits start far outside the screen on the wrong sides, so the first vertex replaces all
    // four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t i = 0; i < call.vertexCount; ++i) {
        minX = std::min(minX, hosttest::Corner(call, i).x);
        maxX = std::max(maxX, hosttest::Corner(call, i).x);
        minY = std::min(minY, hosttest::Corner(call, i).y);
        maxY = std::max(maxY, hosttest::Corner(call, i).y);
    }
    // The 200 × 80 pixel text around the label's centre in pixels.
    EXPECT_FLOAT_EQ(minX, 300);
    // The centre (200, 100) in points is (400, 200) in pixels. Half of 200 by 80 on either side
    // gives x from 300 to 500 and y from 160 to 240.
    EXPECT_FLOAT_EQ(maxX, 500);
    EXPECT_FLOAT_EQ(minY, 160);
    EXPECT_FLOAT_EQ(maxY, 240);
    EXPECT_FLOAT_EQ(hosttest::Corner(call, 0).r, 1);
    EXPECT_FLOAT_EQ(hosttest::Corner(call, 0).g, 0);

    // The sprite's scale scales the text about the same point.
    label->SetScalingFactor(2);
    // The centre is given again after the scale, so that the measurement below can rely on 400 as
    // the middle in pixels.
    label->SetCenter(engine::Point{200, 100});
    hosttest::BeginFrame();
    label->Draw();
    ASSERT_EQ(hosttest::DrawCalls().size(), 1u);
    const hosttest::DrawCall& scaled = hosttest::DrawCalls()[0];
    float width = 0;
    for (size_t i = 0; i < scaled.vertexCount; ++i) {
        // Twice the greatest distance from the middle is the width of text spread evenly about it.
        // At scale 2 the 200-pixel text reaches 200 pixels to a side, which makes 400.
        width = std::max(width, std::abs(hosttest::Corner(scaled, i).x - 400) * 2);
    }
    EXPECT_FLOAT_EQ(width, 400);

    // Hidden, it draws nothing.
    label->SetVisible(false);
    hosttest::BeginFrame();
    label->Draw();
    EXPECT_TRUE(hosttest::DrawCalls().empty());
}

TEST_F(ZBRTTFLabelTest, LayoutLabelsMakeTheirNodeFromTheEntry) {
    SetHD(true);
    auto* label = new ZBRTTFLabel();
    label->autorelease();
    EXPECT_EQ(label->getZBRLabelTTF(), nullptr);
    EXPECT_EQ(label->GetTextureSize().width, 0);
    // Nothing to draw and nothing to colour without a node.
    label->SetColor(1, 1, 1, 1);
    hosttest::BeginFrame();
    label->Draw();
    EXPECT_TRUE(hosttest::DrawCalls().empty());

    zobrin::layoutData entry;
    entry.type = "ttf";
    entry.name = "Title";
    entry.x = 240;
    entry.y = 160;
    entry.w = 120;
    entry.h = 30;
    // This step takes the name, box and position but still makes no node. It has to come before
    // InitWithString, which builds the node with the box stored here.
    label->InitFromLayout(nullptr, entry, false);
    EXPECT_EQ(label->getName(), "Title");
    EXPECT_EQ(label->getZBRLabelTTF(), nullptr);
    label->InitWithString("Welcome", "Fonts/Bold.otf", 14, 0);
    LabelTTF* node = label->getZBRLabelTTF();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getString(), "Welcome");
    EXPECT_EQ(node->getFontName(), "Fonts/Bold.otf");
    // The font size is in points and is doubled to 28, unlike the box, which is already in HD
    // pixels.
    EXPECT_FLOAT_EQ(node->getFontSize(), 28);
    // The entry's box, not doubled.
    EXPECT_EQ(node->getDimensions().width, 120);
    EXPECT_EQ(node->getDimensions().height, 30);
    EXPECT_EQ(node->getVerticalAlignment(), engine::VerticalTextAlignment::Center);
    EXPECT_EQ(node->getHorizontalAlignment(), engine::TextAlignment::Left);
    EXPECT_EQ(label->GetDrawRect()->width, 120);
    EXPECT_FLOAT_EQ(label->GetCenterX(), 240);
    EXPECT_FLOAT_EQ(label->GetCenterY(), 160);
    // A second initialisation replaces the node.
    label->InitWithString("Again", "Fonts/Bold.otf", 14, 1);
    EXPECT_NE(label->getZBRLabelTTF(), nullptr);
    EXPECT_EQ(label->getZBRLabelTTF()->getString(), "Again");
}

TEST_F(ZBRTTFLabelTest, LayoutLabelsLayTheirTextOutInTheEntrysBoxOnEveryDisplay) {
    // The entry's box is in the HD art's pixels whatever the display: 60 by
    // 15 points around (240, 160), which the window shows twice over on HD
    // and once otherwise. The node lays the text out in window pixels, so its
    // box, and the texture it draws the aligned text into, is the entry's box
    // as the window shows it.
    zobrin::layoutData entry;
    entry.type = "ttf";
    entry.name = "Title";
    entry.x = 240;
    entry.y = 160;
    entry.w = 120;
    entry.h = 30;
    // The alignment number is used as the index, so the order must stay left, centre, right.
    const engine::TextAlignment sides[] = {engine::TextAlignment::Left, engine::TextAlignment::Center,
                                           engine::TextAlignment::Right};
    for (bool hd : {true, false}) {
        SetHD(hd);
        // The window has two pixels per point on HD and one otherwise. The expected 60 by 15 point
        // box is therefore 120 by 30 pixels on HD and 60 by 15 on the standard display.
        const float windowPixelsPerPoint = hd ? 2 : 1;
        for (int alignment : {0, 1, 2}) {
            SCOPED_TRACE(std::string(hd ? "HD " : "standard ") + std::to_string(alignment));
            auto* label = new ZBRTTFLabel();
            label->autorelease();
            label->InitFromLayout(nullptr, entry, false);
            label->InitWithString("Hi", "Fonts/Bold.otf", 14, alignment);
            LabelTTF* node = label->getZBRLabelTTF();
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getHorizontalAlignment(), sides[alignment]);
            EXPECT_FLOAT_EQ(node->getDimensions().width, 60 * windowPixelsPerPoint);
            EXPECT_FLOAT_EQ(node->getDimensions().height, 15 * windowPixelsPerPoint);
            hosttest::BeginFrame();
            label->Draw();
            ASSERT_EQ(hosttest::DrawCalls().size(), 1u);
            const hosttest::DrawCall& call = hosttest::DrawCalls()[0];
            for (size_t i = 0; i < call.vertexCount; ++i) {
                // On HD the corners must lie within x 420 to 540 and y 305 to 335, on the standard
                // display within 210 to 270 and 152.5 to 167.5. These are bounds and not exact
                // values, so the same checks hold for all three alignments.
                EXPECT_GE(hosttest::Corner(call, i).x, (240 - 30) * windowPixelsPerPoint);
                EXPECT_LE(hosttest::Corner(call, i).x, (240 + 30) * windowPixelsPerPoint);
                EXPECT_GE(hosttest::Corner(call, i).y, (160 - 7.5f) * windowPixelsPerPoint);
                EXPECT_LE(hosttest::Corner(call, i).y, (160 + 7.5f) * windowPixelsPerPoint);
            }
        }
    }
}

}  // namespace
