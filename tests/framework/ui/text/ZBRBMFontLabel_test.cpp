// The first bitmap-font label: HD font files and widths, the rectangle that
// follows the text and is centred on the origin, alignment by the node's
// anchor, labels made from layout entries, colour, scale, visibility, axis
// rotations, and labels without a text node or font.
#include "framework/ui/text/ZBRBMFontLabel.h"

#include "engine/Log.h"
#include "framework/display/layoutData.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::layoutData;
using zobrin::ZBRBMFontLabel;
namespace hosttest = gl::hosttest;

// Held as a std::string so that Make deduces a string argument from it and endings such as
// "-hd.fnt" can be added with +.
const std::string kFont = zbrtest::kTestFont;

class ZBRBMFontLabelTest : public zbrtest::UITestScene {
protected:
    // Released by the test's pool drain.
    template <class... Args>
    static ZBRBMFontLabel* Make(Args... args) {
        // The argument types choose the constructor: Make() gives a label with no text node,
        // Make(kFont) one that has a node. The autorelease pool owns the result, so a test must
        // not delete it or use it after the drain.
        auto* label = new ZBRBMFontLabel(args...);
        label->autorelease();
        return label;
    }
    static zbrtest::DrawnBounds DrawBounds(ZBRBMFontLabel* label) {
        // Starting a new frame first limits the bounds to this draw; otherwise a hidden label
        // would still report glyphs left from an earlier draw.
        hosttest::BeginFrame();
        label->Draw();
        return TextBounds();
    }
    static layoutData Entry(float x, float y, float w, float h) {
        layoutData entry;
        entry.type = "label";
        entry.name = "Title";
        entry.x = x;
        entry.y = y;
        entry.w = w;
        entry.h = h;
        return entry;
    }
};

TEST_F(ZBRBMFontLabelTest, OpensTheHDFontOnHDDisplays) {
    // The display setting must be in place before Make, because the label picks its font file
    // while it is being built.
    SetHD(true);
    EXPECT_EQ(ZBRBMFontLabel::GetHDExtesion("F"), "F-hd.fnt");
    EXPECT_EQ(ZBRBMFontLabel::GetHDWidth(100), 200);
    EXPECT_EQ(Make(kFont)->GetTextNode()->getFntFile(), kFont + "-hd.fnt");
    SetHD(false);
    EXPECT_EQ(ZBRBMFontLabel::GetHDExtesion("F"), "F.fnt");
    EXPECT_EQ(ZBRBMFontLabel::GetHDWidth(100), 100);
    EXPECT_EQ(Make(kFont)->GetTextNode()->getFntFile(), kFont + ".fnt");
}

TEST_F(ZBRBMFontLabelTest, ConstructorsSetUpNodeAndAlignment) {
    ZBRBMFontLabel* plain = Make(kFont);
    EXPECT_EQ(plain->GetAlignment(), 1);
    // The label's own alignment starts at 1 while its node stays at 0 with no wrap width, so one
    // getter cannot stand in for the other.
    EXPECT_EQ(plain->GetTextNode()->getAlignment(), 0);
    EXPECT_EQ(plain->GetTextNode()->getWidth(), 0);
    // The label's IsVisible answers for the text, whereas the base class's flag describes the
    // drawable, which stays hidden.
    EXPECT_TRUE(plain->IsVisible());
    EXPECT_FALSE(plain->ZBRBasicObject::IsVisible());

    ZBRBMFontLabel* full = Make(kFont, std::string("Hello"), 50.0f, 2);
    EXPECT_EQ(full->GetText(), "Hello");
    EXPECT_EQ(full->GetAlignment(), 2);
    EXPECT_EQ(full->GetTextNode()->getAlignment(), 2);
    EXPECT_EQ(full->GetTextNode()->getAnchorPoint().x, 1);
    // HD doubles the wrap width.
    EXPECT_EQ(full->GetTextNode()->getWidth(), 100);
    EXPECT_EQ(full->GetScale(), 1);
}

TEST_F(ZBRBMFontLabelTest, AlignmentPutsTheTextsEdgeOrMiddleOnTheOrigin) {
    // HD: window pixels are twice the layout's, so the origin (100, 50) is
    // at (200, 100); glyphs sit 2 pixels inside each advance.
    struct Case {
        int alignment;
        // "Hello" is five advances of 20 pixels, 100 in all. Alignment 1 spans 150 to 250 around
        // pixel 200, and the inset at both ends leaves 152 to 248. Alignment 0 starts at 200 and
        // alignment 2 ends there.
        float left, right;
    } cases[] = {{0, 202, 298}, {1, 152, 248}, {2, 102, 198}};
    for (const Case& c : cases) {
        ZBRBMFontLabel* label = Make(kFont, std::string("Hello"), 0.0f, 1);
        label->SetOrigin(engine::Point{100, 50});
        // The alignment changes after the origin is set, so the text has to move around the
        // existing origin without waiting for another SetOrigin.
        label->SetAlignment(c.alignment);
        zbrtest::DrawnBounds bounds = DrawBounds(label);
        ASSERT_TRUE(bounds.drawn);
        EXPECT_FLOAT_EQ(bounds.left, c.left) << c.alignment;
        EXPECT_FLOAT_EQ(bounds.right, c.right) << c.alignment;
        EXPECT_FLOAT_EQ(bounds.MidY(), 100) << c.alignment;
    }
}

TEST_F(ZBRBMFontLabelTest, UnknownAlignmentKeepsTheAnchorButReMeasures) {
    ZBRBMFontLabel* label = Make(kFont, std::string("ab"), 0.0f, 0);
    label->SetAlignment(0);
    // Changed behind the label's back: only a re-measure shows it.
    label->GetTextNode()->setString("abcd");
    label->SetAlignment(5);
    EXPECT_EQ(label->GetAlignment(), 5);
    EXPECT_EQ(label->GetTextNode()->getAnchorPoint().x, 0);
    // Four advances of 20 give 80; the width measured for "ab" would still read 40. The unknown
    // value 5 is stored, but the anchor stays at the 0 set by the earlier alignment.
    EXPECT_EQ(label->GetWidth(), 80);
}

TEST_F(ZBRBMFontLabelTest, TextChangesReMeasureAndReCentre) {
    ZBRBMFontLabel* label = Make(kFont, std::string("Hi"), 0.0f, 1);
    label->SetOrigin(engine::Point{100, 50});
    label->SetText("Hello");
    EXPECT_EQ(label->GetWidth(), 100);
    EXPECT_EQ(label->GetHeight(), 40);
    // The text grows from 40 to 100 pixels, so the rectangle's left edge has to move to 100 - 50 =
    // 50 for the centre to stay on the origin.
    EXPECT_FLOAT_EQ(label->GetCenterX(), 100);
    EXPECT_FLOAT_EQ(label->GetCenterY(), 50);
    EXPECT_FLOAT_EQ(DrawBounds(label).MidX(), 200);

    label->SetText("");
    EXPECT_EQ(label->GetWidth(), 0);
    EXPECT_EQ(label->GetHeight(), 0);
    // With no width or height, the corner and the centre are the same point, so the position reads
    // as the origin itself.
    EXPECT_FLOAT_EQ(label->GetX(), 100);
    EXPECT_FLOAT_EQ(label->GetY(), 50);
    EXPECT_FALSE(DrawBounds(label).drawn);
}

TEST_F(ZBRBMFontLabelTest, WidthChangesMoveTheTextUntilItIsReCentred) {
    ZBRBMFontLabel* label = Make(kFont, std::string("aa bb"), 0.0f, 1);
    label->SetOrigin(engine::Point{100, 50});
    // 100 pixels of text wrap into a 40-pixel line: the rectangle shrinks by
    // 60 but keeps its position, so the anchor moves 30 left.
    label->SetWidth(25);
    EXPECT_EQ(label->GetTextNode()->getWidth(), 50);
    EXPECT_EQ(label->GetWidth(), 40);
    EXPECT_FLOAT_EQ(label->GetCenterX(), 70);
    // SetWidth leaves the stored origin at 100, so setting the same origin again is enough to
    // re-centre. Callers that change the width of a placed label need this step.
    label->SetOrigin(label->GetOrigin());
    EXPECT_FLOAT_EQ(label->GetCenterX(), 100);
}

TEST_F(ZBRBMFontLabelTest, LayoutLabelsAreCentredUntilAligned) {
    ZBRBMFontLabel* label = Make();
    EXPECT_EQ(label->GetTextNode(), nullptr);
    label->InitFromLayout(nullptr, Entry(100, 50, 100, 40), false);
    EXPECT_EQ(label->getName(), "Title");
    // Only the name is expected to reach the label from the entry; its type "label" is not copied.
    // The node also waits for InitWithString, which supplies the text and font.
    EXPECT_EQ(label->getType(), "");
    EXPECT_EQ(label->GetTextNode(), nullptr);
    label->InitWithString("Hi", kFont, 0);
    ASSERT_NE(label->GetTextNode(), nullptr);
    // The box's width as stored, not doubled.
    EXPECT_EQ(label->GetTextNode()->getWidth(), 100);
    EXPECT_EQ(label->GetTextNode()->getAlignment(), 0);
    // The layout box is the rectangle until the next re-measure.
    EXPECT_EQ(label->GetWidth(), 100);
    EXPECT_TRUE(label->IsVisible());
    zbrtest::DrawnBounds bounds = DrawBounds(label);
    // The middle lands on twice the entry's (100, 50) even though InitWithString was given
    // alignment 0: that value reaches the node's line alignment but does not move the anchor.
    EXPECT_FLOAT_EQ(bounds.MidX(), 200);
    EXPECT_FLOAT_EQ(bounds.MidY(), 100);
    // Setting the same text is not skipped: it re-measures, and the width drops from the layout's
    // 100 to two advances of 20.
    label->SetText("Hi");
    EXPECT_EQ(label->GetWidth(), 40);
}

TEST_F(ZBRBMFontLabelTest, InitWithStringKeepsScaleAndAxisRotations) {
    ZBRBMFontLabel* label = Make(kFont);
    // Scale and rotation are set before InitWithString, which replaces the text node. They survive
    // because the label holds them itself, and the scale must then be applied to the replacement.
    label->SetScalingFactor(2);
    label->setRotationXAxis(30);
    label->InitWithString("Hi", kFont, 1);
    EXPECT_EQ(label->GetScale(), 2);
    // The new node shows the kept scale.
    EXPECT_EQ(label->GetTextNode()->getScaleX(), 2);
    EXPECT_EQ(label->getRotationXAxis(), 30);
}

TEST_F(ZBRBMFontLabelTest, VisibilityHidesTextAndNeverShowsTheDrawable) {
    ZBRBMFontLabel* label = Make(kFont, std::string("Hi"), 0.0f, 1);
    label->SetVisible(false);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_FALSE(label->ZBRBasicObject::IsVisible());
    EXPECT_FALSE(DrawBounds(label).drawn);
    label->SetVisible(true);
    EXPECT_FALSE(label->ZBRBasicObject::IsVisible());
    EXPECT_TRUE(DrawBounds(label).drawn);
    // A second setter with the same effect on the text as SetVisible(false).
    label->SetVisiblity(false);
    EXPECT_FALSE(DrawBounds(label).drawn);
    // Only the text is ever drawn.
    label->SetVisible(true);
    hosttest::BeginFrame();
    label->Draw();
    // Both glyphs of "Hi" go out in one call, so a second call would mean that the drawable had
    // been drawn as well.
    EXPECT_EQ(hosttest::DrawCalls().size(), 1u);
}

TEST_F(ZBRBMFontLabelTest, ColoursAreBytesOfTheNode) {
    ZBRBMFontLabel* label = Make(kFont, std::string("Hi"), 0.0f, 1);
    label->SetColor(1.0f, 0.5f, 0.0f, 1.0f);
    engine::Color3B colour = label->GetTextNode()->getColor();
    EXPECT_EQ(colour.r, 255);
    // Fractions are cut, not rounded: 0.5 × 255 = 127.5 becomes 127.
    EXPECT_EQ(colour.g, 127);
    EXPECT_EQ(colour.b, 0);
    EXPECT_EQ(label->GetAlpha(), 255);
    // Out of range is pinned, not wrapped.
    label->SetColor(1.5f, -0.5f, 0.2f, 0.5f);
    colour = label->GetTextNode()->getColor();
    EXPECT_EQ(colour.r, 255);
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.b, 51);
    EXPECT_EQ(label->GetAlpha(), 127);
    // The casts select the overload that takes bytes as they are. Read as a float, the 3 would be
    // pinned to 255.
    label->SetColor(uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4});
    EXPECT_EQ(label->GetTextNode()->getColor().b, 3);
    EXPECT_EQ(label->GetAlpha(), 4);
}

TEST_F(ZBRBMFontLabelTest, ScaleFromCenterKeepsTheCentre) {
    ZBRBMFontLabel* label = Make(kFont, std::string("Hello"), 0.0f, 1);
    label->SetOrigin(engine::Point{100, 50});
    // The width is taken before scaling, as the reference for the check below: 96 pixels at scale
    // 1, which is 100 less the inset at both ends, and so 192 at scale 2.
    float width = DrawBounds(label).right - DrawBounds(label).left;
    label->SetScaleFromCenter(2);
    EXPECT_FLOAT_EQ(label->GetCenterX(), 100);
    EXPECT_FLOAT_EQ(label->GetCenterY(), 50);
    EXPECT_EQ(label->GetTextNode()->getScaleX(), 2);
    zbrtest::DrawnBounds bounds = DrawBounds(label);
    EXPECT_FLOAT_EQ(bounds.right - bounds.left, 2 * width);
    EXPECT_FLOAT_EQ(bounds.MidX(), 200);
    label->SetScaleXFromCenter(3);
    EXPECT_FLOAT_EQ(label->GetCenterX(), 100);
    EXPECT_EQ(label->GetXScale(), 3);
    // Only the horizontal scale moved to 3; the vertical one keeps the 2 set by
    // SetScaleFromCenter.
    EXPECT_EQ(label->GetYScale(), 2);
}

TEST_F(ZBRBMFontLabelTest, LabelRectFollowsTheAlignment) {
    struct Case {
        int alignment;
        // The rectangle is 50 units wide, so its left edge is 100, 100 - 25 = 75 or 100 - 50 = 50.
        // Its top and bottom do not depend on the alignment: y is 50 - 20 / 2 = 40 in each case.
        float x;
    } cases[] = {{0, 100}, {1, 75}, {2, 50}};
    for (const Case& c : cases) {
        ZBRBMFontLabel* label = Make(kFont, std::string("Hello"), 0.0f, c.alignment);
        label->SetOrigin(engine::Point{100, 50});
        engine::Rect rect = label->GetLabelRect();
        EXPECT_FLOAT_EQ(rect.origin.x, c.x) << c.alignment;
        EXPECT_FLOAT_EQ(rect.origin.y, 40) << c.alignment;
        // Node pixels halved on HD.
        EXPECT_FLOAT_EQ(rect.size.width, 50) << c.alignment;
        EXPECT_FLOAT_EQ(rect.size.height, 20) << c.alignment;
    }
}

TEST_F(ZBRBMFontLabelTest, MovesCarryTheOrigin) {
    ZBRBMFontLabel* label = Make(kFont, std::string("Hi"), 0.0f, 1);
    label->SetOrigin(engine::Point{100, 50});
    label->MoveX(10);
    label->MoveY(-5);
    EXPECT_FLOAT_EQ(label->GetOrigin().x, 110);
    EXPECT_FLOAT_EQ(label->GetOrigin().y, 45);
    EXPECT_FLOAT_EQ(label->GetCenterX(), 110);
    // New text is re-centred on the stored origin. Had the moves shifted only the rectangle, the
    // label would jump back to (100, 50) here.
    label->SetText("Hello");
    EXPECT_FLOAT_EQ(label->GetCenterX(), 110);
    EXPECT_FLOAT_EQ(label->GetCenterY(), 45);
}

TEST_F(ZBRBMFontLabelTest, AxisRotationsTurnTheText) {
    ZBRBMFontLabel* label = Make(kFont, std::string("Hi"), 0.0f, 1);
    label->SetOrigin(engine::Point{100, 50});
    label->setRotationXAxis(90);
    zbrtest::DrawnBounds bounds = DrawBounds(label);
    // Seen edge-on: every glyph lies on the origin's row.
    EXPECT_NEAR(bounds.top - bounds.bottom, 0, 1e-3);
    EXPECT_NEAR(bounds.MidY(), 100, 1e-3);
    // The first rotation is cleared so that the second acts alone; a turn about the Y axis then
    // collapses the width instead of the height.
    label->setRotationXAxis(0);
    label->setRotationYAxis(90);
    bounds = DrawBounds(label);
    EXPECT_NEAR(bounds.right - bounds.left, 0, 1e-3);
}

TEST_F(ZBRBMFontLabelTest, CrossCastFromTheTextInterface) {
    ZBRBMFontLabel* label = Make(kFont, std::string("Hi"), 0.0f, 1);
    zobrin::ZBRLabelBase* text = label;
    text->SetText("Hello");
    EXPECT_EQ(text->GetText(), "Hello");
    // The text interface and the drawable are separate bases of the label, so going from one to
    // the other needs a dynamic_cast through the whole object; a static_cast between them would
    // not compile.
    EXPECT_EQ(dynamic_cast<zobrin::ZBRDrawable*>(text), static_cast<zobrin::ZBRDrawable*>(label));
}

TEST_F(ZBRBMFontLabelTest, LabelsWithoutNodeOrFontDrawNothingAndDoNotFail) {
    ZBRBMFontLabel* empty = Make();
    empty->SetText("x");
    empty->SetAlignment(2);
    empty->SetWidth(10);
    empty->SetLineBreakWithoutSpace(true);
    empty->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    empty->SetColorRGB(1, 2, 3);
    empty->SetAlpha(uint8_t{9});
    empty->SetScaleFromCenter(2);
    // Text and alpha live in the node, so without one the setters have nowhere to store them: "x"
    // and 9 are dropped and the getters give an empty string and 0.
    EXPECT_EQ(empty->GetText(), "");
    EXPECT_EQ(empty->GetAlpha(), 0);
    EXPECT_EQ(empty->GetSize().width, 0);
    EXPECT_EQ(empty->GetLabelRect().size.width, 0);
    EXPECT_FALSE(DrawBounds(empty).drawn);

    // Constructors keep an empty node; InitWithString keeps none.
    ZBRBMFontLabel* missing = Make(std::string("fonts/Missing"), std::string("Hello"), 0.0f, 1);
    ASSERT_NE(missing->GetTextNode(), nullptr);
    EXPECT_FALSE(missing->GetTextNode()->hasFont());
    EXPECT_FALSE(DrawBounds(missing).drawn);
    missing->InitWithString("Hello", "fonts/Missing", 1);
    // A failed InitWithString also discards the node that the constructor made, so code that uses
    // GetTextNode afterwards must check it for null.
    EXPECT_EQ(missing->GetTextNode(), nullptr);
    EXPECT_FALSE(DrawBounds(missing).drawn);
}

}  // namespace
