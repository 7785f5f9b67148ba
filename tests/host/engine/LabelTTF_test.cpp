// The TrueType node stand-in: the texture it renders for text and boxes, when
// it renders again, the quad it draws around its anchor, and the colour value
// it shares with the bitmap-font text node.
#include "engine/LabelTTF.h"

#include "engine/AutoreleasePool.h"
#include "engine/BitmapFontText.h"
#include "engine/MatrixStack.h"
#include "engine/TextControl.h"
#include "engine/Texture2D.h"
#include "gl/GLRecorder.h"

#include <gtest/gtest.h>

namespace {

using engine::LabelTTF;

class LabelTTFTest : public ::testing::Test {
protected:
    void SetUp() override { engine::resetMatrixStacks(); }
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
    static LabelTTF* Make(const std::string& text, engine::Size box = engine::Size()) {
        return LabelTTF::create(text, "Font.ttf", 20, box, engine::TextAlignment::Left,
                                engine::VerticalTextAlignment::Top);
    }
};

TEST_F(LabelTTFTest, RendersTextSizedTextOrItsBox) {
    struct Case {
        std::string text;
        engine::Size box;
        float width, height;
    } cases[] = {
        {"abcd", {}, 40, 20},       {"\xC3\xA9t\xC3\xA9", {}, 30, 20},  // characters, not bytes
        {"ab\nabcdef", {}, 60, 40}, {"abcd", {200, 80}, 200, 80},      {"", {200, 80}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabelTTF* label = Make(c.text, c.box);
        EXPECT_EQ(label->getContentSize().width, c.width);
        EXPECT_EQ(label->getContentSize().height, c.height);
        EXPECT_EQ(label->getTexture() == nullptr, c.text.empty());
    }
}

TEST_F(LabelTTFTest, EveryChangeRendersAgain) {
    LabelTTF* label = Make("a");
    EXPECT_EQ(engine::LabelTTFRenderCount(label), 1);
    label->setString("a");
    label->setFontName("Other.ttf");
    label->setFontSize(10);
    label->setDimensions(engine::Size{10, 10});
    EXPECT_EQ(engine::LabelTTFRenderCount(label), 5);
    // Colour, opacity and alignment are drawing state only.
    label->setColor(engine::Color3B{1, 2, 3});
    label->setOpacity(4);
    label->setVerticalAlignment(engine::VerticalTextAlignment::Center);
    EXPECT_EQ(engine::LabelTTFRenderCount(label), 5);
}

TEST_F(LabelTTFTest, DrawsAroundItsAnchorInTheColourAndOpacity) {
    LabelTTF* label = Make("abcd");
    label->setPosition(engine::Point{100, 50});
    label->setColor(engine::Color3B{255, 0, 0});
    label->setOpacity(51);
    gl::hosttest::BeginFrame();
    label->visit();
    ASSERT_EQ(gl::hosttest::DrawCalls().size(), 1u);
    const auto& call = gl::hosttest::DrawCalls()[0];
    EXPECT_FLOAT_EQ(gl::hosttest::Corner(call, 0).x, 80);
    EXPECT_FLOAT_EQ(gl::hosttest::Corner(call, 0).y, 40);
    EXPECT_FLOAT_EQ(gl::hosttest::Corner(call, 3).x, 120);
    EXPECT_FLOAT_EQ(gl::hosttest::Corner(call, 3).y, 60);
    EXPECT_FLOAT_EQ(gl::hosttest::Corner(call, 0).r, 0.2f);
    EXPECT_FLOAT_EQ(gl::hosttest::Corner(call, 0).a, 0.2f);
    EXPECT_EQ(engine::matrixDepth(engine::MatrixMode::ModelView), 1);
    // Nothing for empty text or full transparency.
    label->setOpacity(0);
    gl::hosttest::BeginFrame();
    label->visit();
    label->setOpacity(255);
    label->setString("");
    label->visit();
    EXPECT_TRUE(gl::hosttest::DrawCalls().empty());
}

// Both text nodes are used side by side (a screen with bitmap and TrueType
// labels), so they take one colour type.
TEST_F(LabelTTFTest, TakesTheBitmapFontTextsColour) {
    engine::BitmapFontText* bitmap = engine::BitmapFontText::create();
    bitmap->setColor(engine::Color3B{10, 20, 30});
    LabelTTF* label = Make("a");
    label->setColor(bitmap->getColor());
    EXPECT_EQ(label->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(engine::Color3B(), (engine::Color3B{255, 255, 255}));
}

}  // namespace
