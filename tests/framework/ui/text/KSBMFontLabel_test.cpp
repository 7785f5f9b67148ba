// The widget bitmap-font label: a fixed box centred on the origin in which
// the alignment places the node, text changes that move nothing, labels from
// layout entries, the retaining node accessors, the node's own visibility,
// and labels without a node or font.
#include "framework/ui/text/KSBMFontLabel.h"

#include "framework/display/layoutData.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::KSBMFontLabel;
using zobrin::layoutData;
namespace hosttest = gl::hosttest;

const std::string kFont = zbrtest::kTestFont;

class KSBMFontLabelTest : public zbrtest::UITestScene {
protected:
    template <class... Args>
    static KSBMFontLabel* Make(Args... args) {
        auto* label = new KSBMFontLabel(args...);
        label->autorelease();
        return label;
    }
    static zbrtest::DrawnBounds DrawBounds(KSBMFontLabel* label) {
        hosttest::BeginFrame();
        label->Draw();
        return TextBounds();
    }
    static KSBMFontLabel* FromLayout(float x, float y, float w) {
        layoutData entry;
        entry.type = "bmlabel";
        entry.name = "Coins";
        entry.x = x;
        entry.y = y;
        entry.w = w;
        entry.h = 40;
        KSBMFontLabel* label = Make();
        label->InitFromLayout(nullptr, entry, false);
        return label;
    }
};

TEST_F(KSBMFontLabelTest, OpensTheHDFontOnHDDisplays) {
    SetHD(true);
    EXPECT_EQ(Make(kFont)->getLabel()->getFntFile(), kFont + "-hd.fnt");
    SetHD(false);
    EXPECT_EQ(KSBMFontLabel::GetHDExtesion("F"), "F.fnt");
    EXPECT_EQ(KSBMFontLabel::GetHDWidth(30), 30);
    EXPECT_EQ(Make(kFont)->getLabel()->getFntFile(), kFont + ".fnt");
}

TEST_F(KSBMFontLabelTest, AlignmentMovesTheNodeInsideTheBox) {
    struct Case {
        const char* label;
        bool fromLayout;
        int alignment;
        float nodeX, anchorX;
    } cases[] = {
        // Layout boxes are stored as given; the full constructor doubles on HD.
        {"layout left", true, 0, -150, 0},       {"layout centre", true, 1, 0, 0.5f},
        {"layout right", true, 2, 150, 1},       {"constructor right", false, 2, 300, 1},
        {"constructor left", false, 0, -300, 0},
    };
    for (const Case& c : cases) {
        KSBMFontLabel* label;
        if (c.fromLayout) {
            label = FromLayout(100, 50, 300);
            label->InitWithString("Hi", kFont, c.alignment);
        } else {
            label = Make(kFont, std::string("Hi"), 300.0f, c.alignment);
            label->SetOrigin(engine::Point{100, 50});
        }
        ASSERT_NE(label->getLabel(), nullptr) << c.label;
        EXPECT_EQ(label->getLabel()->getPosition().x, c.nodeX) << c.label;
        EXPECT_EQ(label->getLabel()->getPosition().y, 0) << c.label;
        EXPECT_EQ(label->getLabel()->getAnchorPoint().x, c.anchorX) << c.label;
        EXPECT_EQ(label->getLabel()->getAlignment(), c.alignment) << c.label;
        // The node's right edge (glyphs end 2 pixels inside it), from the
        // origin at window x 200.
        zbrtest::DrawnBounds bounds = DrawBounds(label);
        float rightEdge = 200 + c.nodeX + (1 - c.anchorX) * 40;
        EXPECT_FLOAT_EQ(bounds.right + 2, rightEdge) << c.label;
        EXPECT_FLOAT_EQ(bounds.MidY(), 100) << c.label;
    }
}

TEST_F(KSBMFontLabelTest, LongerTextMovesNothing) {
    KSBMFontLabel* label = Make(kFont, std::string("Hi"), 100.0f, 0);
    label->SetOrigin(engine::Point{100, 50});
    float x = label->GetX(), y = label->GetY();
    engine::Point node = label->getLabel()->getPosition();
    float left = DrawBounds(label).left;
    label->SetText("Hello there");
    EXPECT_EQ(label->GetText(), "Hello there");
    EXPECT_FLOAT_EQ(label->GetX(), x);
    EXPECT_FLOAT_EQ(label->GetY(), y);
    EXPECT_EQ(label->getLabel()->getPosition().x, node.x);
    EXPECT_FLOAT_EQ(DrawBounds(label).left, left);
    // The drawable stays an empty rectangle on the origin.
    EXPECT_EQ(label->GetWidth(), 0);
    EXPECT_FLOAT_EQ(label->GetX(), 100);
}

TEST_F(KSBMFontLabelTest, WidthTakesEffectAtTheNextAlignment) {
    KSBMFontLabel* label = Make(kFont, std::string("Hi"), 100.0f, 0);
    EXPECT_EQ(label->getLabel()->getPosition().x, -100);
    label->SetWidth(300);
    EXPECT_EQ(label->GetBoxSize().width, 300);
    EXPECT_EQ(label->getLabel()->getWidth(), 600);
    EXPECT_EQ(label->getLabel()->getPosition().x, -100);
    label->SetAlignment(0);
    EXPECT_EQ(label->getLabel()->getPosition().x, -150);
    // Unknown values leave anchor and position.
    label->SetAlignment(9);
    EXPECT_EQ(label->getLabel()->getPosition().x, -150);
    EXPECT_EQ(label->getLabel()->getAnchorPoint().x, 0);
}

TEST_F(KSBMFontLabelTest, InitWithStringResetsScaleAndAxisRotations) {
    KSBMFontLabel* label = FromLayout(100, 50, 200);
    EXPECT_EQ(label->getName(), "Coins");
    EXPECT_EQ(label->getType(), "bmlabel");
    label->SetScalingFactor(2);
    label->setRotationXAxis(30);
    label->setRotationYAxis(15);
    label->SetVisible(false);
    label->InitWithString("Hi", kFont, 2);
    EXPECT_EQ(label->GetScale(), 1);
    EXPECT_EQ(label->getLabel()->getScaleX(), 1);
    EXPECT_EQ(label->getRotationXAxis(), 0);
    EXPECT_EQ(label->getRotationYAxis(), 0);
    EXPECT_TRUE(label->IsVisible());
    // Wrapped at the box as stored.
    EXPECT_EQ(label->getLabel()->getWidth(), 200);
    EXPECT_FLOAT_EQ(label->GetCenterX(), 100);
}

TEST_F(KSBMFontLabelTest, SetLabelHoldsOneReference) {
    KSBMFontLabel* label = Make(kFont);
    engine::BitmapFontText* first = label->getLabel();
    unsigned held = first->retainCount();
    label->setLabel(first);
    EXPECT_EQ(first->retainCount(), held);
    first->retain();
    engine::BitmapFontText* second = engine::BitmapFontText::create("x", kFont + "-hd.fnt", 0, 1);
    label->setLabel(second);
    EXPECT_EQ(label->getLabel(), second);
    EXPECT_EQ(first->retainCount(), held);
    first->release();
}

TEST_F(KSBMFontLabelTest, TheCentreWidthConstructorIgnoresItsAlignment) {
    KSBMFontLabel* label = Make(kFont, 100.0f, 0);
    EXPECT_EQ(label->getLabel()->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(label->getLabel()->getAlignment(), 1);
    EXPECT_EQ(label->GetBoxSize().width, 200);
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(KSBMFontLabelTest, DrawingFollowsBothVisibilities) {
    KSBMFontLabel* label = Make(kFont, std::string("Hi"), 0.0f, 1);
    EXPECT_FALSE(label->ZBRBasicObject::IsVisible());
    EXPECT_TRUE(DrawBounds(label).drawn);
    label->SetVisible(false);
    EXPECT_FALSE(DrawBounds(label).drawn);
    label->SetVisible(true);
    // The full visit honours the node's own flag.
    label->getLabel()->setVisible(false);
    EXPECT_FALSE(DrawBounds(label).drawn);
}

TEST_F(KSBMFontLabelTest, ScaleAndColourReachTheNode) {
    KSBMFontLabel* label = Make(kFont, std::string("Hi"), 0.0f, 1);
    label->SetOrigin(engine::Point{100, 50});
    label->SetScaleFromCenter(2);
    EXPECT_FLOAT_EQ(label->GetCenterX(), 100);
    EXPECT_EQ(label->getLabel()->getScaleY(), 2);
    zbrtest::DrawnBounds bounds = DrawBounds(label);
    EXPECT_FLOAT_EQ(bounds.right - bounds.left, 2 * 36);
    EXPECT_FLOAT_EQ(bounds.MidX(), 200);
    label->SetColor(0.0f, 1.0f, 0.5f, 0.0f);
    EXPECT_EQ(label->getLabel()->getColor().g, 255);
    EXPECT_EQ(label->getLabel()->getColor().b, 127);
    EXPECT_EQ(label->GetAlpha(), 0);
    label->MoveX(5);
    EXPECT_FLOAT_EQ(label->GetOrigin().x, 105);
    EXPECT_FLOAT_EQ(label->GetCenterX(), 105);
}

TEST_F(KSBMFontLabelTest, LabelsWithoutNodeOrFontDrawNothingAndDoNotFail) {
    KSBMFontLabel* empty = Make();
    empty->SetText("x");
    empty->SetAlignment(0);
    empty->SetWidth(10);
    empty->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    empty->SetAlpha(uint8_t{3});
    empty->SetLineBreakWithoutSpace(true);
    empty->SetScalingFactor(2);
    EXPECT_EQ(empty->GetText(), "");
    EXPECT_EQ(empty->GetSize().height, 0);
    EXPECT_FALSE(DrawBounds(empty).drawn);

    KSBMFontLabel* missing = Make(std::string("fonts/Missing"), std::string("Hi"), 0.0f, 1);
    ASSERT_NE(missing->getLabel(), nullptr);
    EXPECT_FALSE(DrawBounds(missing).drawn);
    missing->InitWithString("Hi", "fonts/Missing", 1);
    EXPECT_EQ(missing->getLabel(), nullptr);
    EXPECT_FALSE(DrawBounds(missing).drawn);
}

}  // namespace
