// The TrueType node stand-in: the texture it renders for text and boxes (the
// glyphs' place, size and alignment, wrapped lines, the font it takes and a
// missing system font), when it renders again, the glyphs it keeps, the quad
// it draws around its anchor, and the colour value it shares with the
// bitmap-font text node.
#include "engine/LabelTTF.h"

#include "engine/AutoreleasePool.h"
#include "engine/BitmapFontText.h"
#include "engine/LogCapture.h"
#include "engine/MatrixStack.h"
#include "engine/TextControl.h"
#include "engine/Texture2D.h"
#include "engine/TrueTypeFont.h"
#include "gl/GLRecorder.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using engine::LabelTTF;

class LabelTTFTest : public ::testing::Test {
protected:
    void SetUp() override { engine::resetMatrixStacks(); }
    void TearDown() override {
        engine::TrueTypeFont::SetSystemFontPath("");
        engine::AutoreleasePool::shared().drain();
    }
    static LabelTTF* Make(const std::string& text, engine::Size box = engine::Size()) {
        return LabelTTF::create(text, "Font.ttf", 20, box, engine::TextAlignment::Left,
                                engine::VerticalTextAlignment::Top);
    }
};

TEST_F(LabelTTFTest, RendersTextSizedTextOrItsBox) {
    const float line = std::ceil(engine::TrueTypeFont::SystemFont()->Metrics(20).lineHeight);
    const float abcdef = Make("abcdef")->getContentSize().width;
    struct Case {
        std::string text;
        engine::Size box;
        float width, height;
    } cases[] = {
        {"abcdef", {}, abcdef, line},
        {"ab\nabcdef", {}, abcdef, 2 * line},                                  // the widest line, every line
        {"\xC3\xA9t\xC3\xA9", {}, Make("ete")->getContentSize().width, line},  // characters, not bytes
        {"abcd", {200, 80}, 200, 80},
        {"", {200, 80}, 0, 0},
    };
    EXPECT_GT(abcdef, 40);
    EXPECT_LT(abcdef, 100);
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
    // The alignments place the lines in the texture: a change renders, the same one does not.
    label->setVerticalAlignment(engine::VerticalTextAlignment::Center);
    label->setHorizontalAlignment(engine::TextAlignment::Right);
    EXPECT_EQ(engine::LabelTTFRenderCount(label), 7);
    label->setVerticalAlignment(engine::VerticalTextAlignment::Center);
    label->setHorizontalAlignment(engine::TextAlignment::Right);
    // Colour and opacity are drawing state only.
    label->setColor(engine::Color3B{1, 2, 3});
    label->setOpacity(4);
    EXPECT_EQ(engine::LabelTTFRenderCount(label), 7);
}

TEST_F(LabelTTFTest, DrawsAroundItsAnchorInTheColourAndOpacity) {
    LabelTTF* label = Make("abcd", engine::Size{40, 20});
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

// Where a label's texture has ink (coverage above half), in texture pixels
// with rows from the top; empty (right < left) when it has none.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    float MiddleX() const { return (left + right + 1) / 2.0f; }
    float MiddleY() const { return (top + bottom + 1) / 2.0f; }
};

int Coverage(const LabelTTF* label, int x, int y) {
    const gl::GLuint name = label->getTexture()->getName();
    const int wide = gl::hosttest::TextureSize(name).first;
    return gl::hosttest::TexturePixels(name)[(static_cast<size_t>(y) * wide + x) * 4 + 3];
}

Ink InkOf(const LabelTTF* label, int fromRow = 0, int toRow = 1 << 20) {
    Ink ink;
    const auto size = gl::hosttest::TextureSize(label->getTexture()->getName());
    for (int y = fromRow; y < std::min<int>(toRow, size.second); ++y)
        for (int x = 0; x < size.first; ++x)
            if (Coverage(label, x, y) > 127) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// The bands of rows with ink, top to bottom: one per drawn line of text.
std::vector<std::pair<int, int>> InkBands(const LabelTTF* label) {
    std::vector<std::pair<int, int>> bands;
    const auto size = gl::hosttest::TextureSize(label->getTexture()->getName());
    bool inBand = false;
    for (int y = 0; y < size.second; ++y) {
        bool inked = false;
        for (int x = 0; x < size.first && !inked; ++x) inked = Coverage(label, x, y) > 127;
        if (inked && !inBand) bands.emplace_back(y, y);
        if (inked) bands.back().second = y;
        inBand = inked;
    }
    return bands;
}

// The glyphs are white coverage, premultiplied: every texel's colour equals its alpha.
TEST_F(LabelTTFTest, DrawsGlyphsAsWhiteCoverage) {
    LabelTTF* label = Make("Hg");
    const gl::GLuint name = label->getTexture()->getName();
    const auto size = gl::hosttest::TextureSize(name);
    const unsigned char* pixels = gl::hosttest::TexturePixels(name);
    int inked = 0, clear = 0;
    for (int i = 0; i < size.first * size.second; ++i) {
        const unsigned char* p = pixels + i * 4;
        ASSERT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]) << "texel " << i;
        inked += p[3] == 255;
        clear += p[3] == 0;
    }
    EXPECT_GT(inked, 20);
    EXPECT_GT(clear, inked);
}

// In a box, each alignment puts the ink at its side or in the middle, and a
// larger size draws larger glyphs.
TEST_F(LabelTTFTest, PlacesTheTextByItsAlignmentsAndSize) {
    using H = engine::TextAlignment;
    using V = engine::VerticalTextAlignment;
    struct Case {
        H horizontal;
        V vertical;
    } cases[] = {{H::Left, V::Top},
                 {H::Center, V::Center},
                 {H::Right, V::Bottom},
                 {H::Left, V::Bottom},
                 {H::Right, V::Top}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.horizontal) * 10 + static_cast<int>(c.vertical));
        LabelTTF* label =
            LabelTTF::create("HH", "Font.ttf", 20, engine::Size{200, 100}, c.horizontal, c.vertical);
        const Ink ink = InkOf(label);
        ASSERT_GT(ink.Width(), 0);
        if (c.horizontal == H::Left) {
            EXPECT_LE(ink.left, 4);
        }
        if (c.horizontal == H::Right) {
            EXPECT_GE(ink.right, 195);
        }
        if (c.horizontal == H::Center) {
            EXPECT_NEAR(ink.MiddleX(), 100, 2);
        }
        // The capitals stand on the baseline, the ascender above them.
        if (c.vertical == V::Top) {
            EXPECT_LE(ink.top, 8);
        }
        if (c.vertical == V::Bottom) {
            EXPECT_GE(ink.bottom, 90);
        }
        if (c.vertical == V::Center) {
            EXPECT_NEAR(ink.MiddleY(), 50, 4);
        }
    }
    const Ink small = InkOf(Make("H"));
    const Ink large = InkOf(LabelTTF::create("H", "Font.ttf", 40, engine::Size(), engine::TextAlignment::Left,
                                             engine::VerticalTextAlignment::Top));
    // A capital H is about three quarters of the size high.
    EXPECT_NEAR(small.Height(), 15, 2);
    EXPECT_NEAR(large.Height(), 2 * small.Height(), 2);
    EXPECT_NEAR(large.Width(), 2 * small.Width(), 2);
}

// Lines break at the text's breaks and, in a box, wrap at the last space
// that fits; a word wider than the box breaks at its edge.
TEST_F(LabelTTFTest, WrapsLinesInsideItsBox) {
    struct Case {
        std::string text;
        float width;
        size_t lines;
    } cases[] = {
        // Capitals, so every line's ink starts at the same height below its top.
        {"ONE TWO THREE FOUR", 0, 1},   {"ONE TWO\nTHREE", 0, 2},
        {"ONE TWO THREE FOUR", 70, 4},  {"ONE TWO THREE FOUR", 110, 3},
        {"ONE TWO THREE FOUR", 135, 2}, {"HHHHHHHHHHHH", 62, 3},  // four of 15 pixels a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        LabelTTF* label =
            LabelTTF::create(c.text, "Font.ttf", 20, engine::Size{c.width, c.width > 0 ? 200.0f : 0.0f},
                             engine::TextAlignment::Left, engine::VerticalTextAlignment::Top);
        const auto bands = InkBands(label);
        EXPECT_EQ(bands.size(), c.lines);
        const float lineHeight = engine::TrueTypeFont::SystemFont()->Metrics(20).lineHeight;
        for (size_t i = 1; i < bands.size(); ++i)
            EXPECT_NEAR(bands[i].first - bands[i - 1].first, lineHeight, 1.5f);
        // Nothing is cut at the box's right edge: every line fits.
        if (c.width > 0) {
            for (int y = 0; y < 200; ++y) EXPECT_LT(Coverage(label, static_cast<int>(c.width) - 1, y), 128);
        }
    }
    // The words are kept whole: "THREE" is on a line of its own at 70 wide.
    LabelTTF* wrapped = LabelTTF::create("ONE TWO THREE FOUR", "Font.ttf", 20, engine::Size{70, 200},
                                         engine::TextAlignment::Left, engine::VerticalTextAlignment::Top);
    const auto bands = InkBands(wrapped);
    ASSERT_EQ(bands.size(), 4u);
    const Ink three = InkOf(wrapped, bands[2].first, bands[2].second + 1);
    EXPECT_NEAR(three.Width(), InkOf(Make("THREE")).Width(), 1);
}

// A size from a configuration that is not a size draws small, and one far too
// large draws at the largest size: neither asks for a texture of gigabytes.
TEST_F(LabelTTFTest, OddFontSizesStayBounded) {
    const float sizes[] = {0, -5, std::nanf(""), 1e9f};
    for (float size : sizes) {
        SCOPED_TRACE(size);
        LabelTTF* label = LabelTTF::create("ab", "Font.ttf", size, engine::Size(),
                                           engine::TextAlignment::Left, engine::VerticalTextAlignment::Top);
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_GE(label->getContentSize().width, 1);
        EXPECT_LE(label->getContentSize().width, 2 * 512);
        EXPECT_LE(label->getContentSize().height, 2 * 512);
    }
}

// The same text again costs no new glyph: a screen of repeated labels, or a
// counting number, renders each glyph once per size.
TEST_F(LabelTTFTest, KeepsTheGlyphsItRendered) {
    engine::TrueTypeFont* font = engine::TrueTypeFont::SystemFont();
    Make("0123456789 coins");
    const size_t rendered = font->GlyphsRendered();
    for (int i = 0; i < 50; ++i) Make(std::to_string(i * 37) + " coins");
    EXPECT_EQ(font->GlyphsRendered(), rendered);
    Make("Q");
    EXPECT_EQ(font->GlyphsRendered(), rendered + 1);
}

// A font file of the label's name in the app package is drawn with; any
// other name takes the system font.
TEST_F(LabelTTFTest, TakesThePackagedFontOfItsName) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    const std::string mono((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(mono.empty());
    zbrtest::TempAppFolders folders;
    folders.Reset();
    folders.SetPackagedAssets({{"fonts/Mono.ttf", mono}});
    auto width = [](const std::string& text, const std::string& font) {
        return LabelTTF::create(text, font, 20, engine::Size(), engine::TextAlignment::Left,
                                engine::VerticalTextAlignment::Top)
            ->getContentSize()
            .width;
    };
    EXPECT_EQ(width("iiii", "fonts/Mono.ttf"), width("MMMM", "fonts/Mono.ttf"));
    EXPECT_LT(width("iiii", "fonts/Other.ttf"), width("MMMM", "fonts/Other.ttf"));
    folders.Reset();
}

// Without a system font the labels keep their sizes as blank boxes, and the
// log says which file is missing or unreadable, once.
TEST_F(LabelTTFTest, ReportsAMissingSystemFont) {
    zbrtest::TempAppFolders folders;
    folders.Reset();
    const std::string notAFont = zbrtest::TempAppFolders::ScratchPath() + "/not-a-font.ttf";
    std::ofstream(notAFont) << "plain text";
    struct Case {
        std::string path;
        std::string says;
    } cases[] = {
        {"/nowhere/NoSuchFont.ttf", "system font /nowhere/NoSuchFont.ttf cannot be read"},
        {notAFont, "system font " + notAFont + " is not a font FreeType reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::TrueTypeFont::SetSystemFontPath(c.path);
        engine::hosttest::LogCapture log;
        LabelTTF* label = Make("abcd");
        EXPECT_TRUE(log.contains("[TrueTypeFont] " + c.says));
        EXPECT_TRUE(log.contains("install fonts-dejavu-core"));
        EXPECT_EQ(label->getContentSize().width, 40);
        EXPECT_EQ(label->getContentSize().height, 20);
        EXPECT_EQ(Coverage(label, 5, 5), 255);
        log.clear();
        Make("efgh");
        EXPECT_FALSE(log.contains("system font"));
    }
}

}  // namespace
