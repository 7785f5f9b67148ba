// The engine's bitmap font and text node stand-in: glyph metrics from the
// description file, measurement, wrapping, line alignment, the node's
// transform and the glyph quads it draws (also after its text or looks
// change between frames), and fonts that cannot be loaded.
#include "engine/BitmapFontText.h"

#include "engine/BitmapFont.h"
#include "engine/MatrixStack.h"
#include "gl/GLRecorder.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::BitmapFontText;
namespace hosttest = gl::hosttest;

// Loads bitmap fonts and builds text nodes from them, then checks the measured lines, the quads a
// GL recorder captured and the font objects that come back from repeated loads. Drawing tests call
// BeginFrame, then visit or draw, and then read DrawCalls, which covers that frame only. Most
// expected numbers follow from the test font: a 20-high line, an advance of 10 per letter, an x
// offset of 1, and -2 of kerning between A and V. Tests that need other fonts write them to the
// documents folder or set them as packaged assets.
const std::string kFont = std::string(zbrtest::kTestFont) + ".fnt";

class BitmapFontTextTest : public zbrtest::UITestScene {};

TEST_F(BitmapFontTextTest, ReadsGlyphMetricsAndKerning) {
    auto font = engine::BitmapFont::load(kFont);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getLineHeight(), 20);
    const engine::BitmapGlyph* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(a->height, 16);
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 2);
    EXPECT_EQ(a->xAdvance, 10);
    EXPECT_EQ(font->glyph(0x263A), nullptr);
    EXPECT_EQ(font->kerning('A', 'V'), -2);
    // Kerning depends on the order of the pair: "AV" is tightened, and "VA" has no entry and gives
    // 0.
    EXPECT_EQ(font->kerning('V', 'A'), 0);
    EXPECT_NE(font->page(0), nullptr);
}

TEST_F(BitmapFontTextTest, FindsGlyphsOnBothSidesOfTheAsciiRange) {
    // Ids 127 and 128 sit on either side of the ASCII limit, and 65 is listed last, so lookup must
    // not rely on the file listing ids in ascending order. There is no page line, and the font
    // still loads.
    zbrtest::TempAppFolders::WriteDocument(
        "Edges.fnt",
        "common lineHeight=10\nchar id=0 xadvance=1\nchar id=127 xadvance=2\nchar id=128 xadvance=3\n"
        "char id=233 xadvance=4\nchar id=65 xadvance=5\n");
    auto font = engine::BitmapFont::load(zbrtest::TempAppFolders::DocumentsPath() + "/Edges.fnt");
    ASSERT_NE(font, nullptr);
    // Besides the listed ids, the cases probe their missing neighbours 126 and 129 and the highest
    // Unicode code point, which must give null and not a nearby glyph.
    struct Case {
        uint32_t codePoint;
        int advance;  // 0: no glyph
    } cases[] = {{0, 1}, {127, 2}, {128, 3}, {233, 4}, {'A', 5}, {'B', 0}, {126, 0}, {129, 0}, {0x10FFFF, 0}};
    for (const Case& c : cases) {
        const engine::BitmapGlyph* glyph = font->glyph(c.codePoint);
        if (c.advance == 0) {
            EXPECT_EQ(glyph, nullptr) << c.codePoint;
        } else {
            ASSERT_NE(glyph, nullptr) << c.codePoint;
            EXPECT_EQ(glyph->xAdvance, c.advance) << c.codePoint;
        }
    }
}

TEST_F(BitmapFontTextTest, MeasuresLinesAndWraps) {
    struct Case {
        const char* label;
        std::string text;
        float width;
        bool breakAnywhere;
        std::vector<float> lineWidths;
    };
    // Widths add 10 per letter or space and take 2 off for each A followed by V; width 0 means no
    // wrapping. "AV AVA" is 18 + 10 + 28 = 56, which fits in 100. At 40 it splits into 18 and 28,
    // and the space at the break counts for neither line. "aa bb cc" at 55 keeps "aa bb" (50)
    // because " cc" would make 80. A newline at the end opens one more line of width 0.
    const Case cases[] = {
        {"empty", "", 0, false, {}},
        {"one line", "Hello", 0, false, {50}},
        {"kerned pair", "AVA", 0, false, {28}},
        {"newlines", "ab\ncdef\n", 0, false, {20, 40, 0}},
        {"wraps at spaces", "aa bb cc", 55, false, {50, 20}},
        {"long word stands alone", "abcdefgh ij", 30, false, {80, 20}},
        {"breaks inside words", "abcdefgh", 30, true, {30, 30, 20}},
        {"kerned words on one wrapped line", "AV AVA", 100, false, {56}},
        {"kerned words wrap", "AV AVA", 40, false, {18, 28}},
        {"kerned pairs break anywhere", "AVAV", 25, true, {18, 18}},
        {"unknown glyphs take no room",
         "a\xE2\x98\xBA"
         "b",
         0,
         false,
         {20}},
        {"malformed bytes are skipped",
         "a\xFF\xC3"
         "b",
         0,
         false,
         {20}},
    };
    for (const Case& c : cases) {
        BitmapFontText* node = BitmapFontText::create(c.text, kFont, c.width, 0);
        ASSERT_NE(node, nullptr) << c.label;
        // The node was already laid out by create, so this setter has to lay the lines out again
        // for getLines to show the new rule. "abcdefgh" at width 30 goes from one line of 80 to
        // 30, 30 and 20.
        node->setLineBreakWithoutSpace(c.breakAnywhere);
        std::vector<float> widths;
        float widest = 0;
        for (const auto& line : node->getLines()) {
            widths.push_back(line.width);
            widest = std::max(widest, line.width);
        }
        EXPECT_EQ(widths, c.lineWidths) << c.label;
        // The content width is that of the widest line and not the wrap width: "aa bb cc" wrapped
        // at 55 reports 50.
        EXPECT_EQ(node->getContentSize().width, widest) << c.label;
        // Height counts lines, including a last one with no letters: "ab\ncdef\n" is three lines,
        // so 60.
        EXPECT_EQ(node->getContentSize().height, 20.0f * c.lineWidths.size()) << c.label;
    }
}

TEST_F(BitmapFontTextTest, DrawsGlyphQuadsThroughTheTransform) {
    BitmapFontText* node = BitmapFontText::create("AB", kFont, 0, 0);
    ASSERT_NE(node, nullptr);
    // With the anchor at the lower left corner, the position is where the text box starts, so the
    // corners below can be worked out directly.
    node->setAnchorPoint(engine::Point{0, 0});
    node->setPosition(engine::Point{100, 50});
    node->setScale(2);
    node->setColor(engine::Color3B{255, 0, 0});
    node->setOpacity(128);
    hosttest::BeginFrame();
    node->visit();
    ASSERT_EQ(hosttest::DrawCalls().size(), 1u);
    const hosttest::DrawCall& call = hosttest::DrawCalls()[0];
    EXPECT_EQ(call.mode, gl::kTriangles);
    // Two glyphs with two triangles each make 12 corners. Corners 0 to 5 belong to "A", with 0 its
    // lower left and 5 its upper right, and "B" starts at 6.
    ASSERT_EQ(call.vertexCount, 12u);
    // "A": x 1..9, y 2..18 below the top of a 20-high line, scaled by 2.
    const hosttest::RecordedVertex& lowerLeft = hosttest::Corner(call, 0);
    const hosttest::RecordedVertex& upperRight = hosttest::Corner(call, 5);
    // Left is 100 + 2 * 1 = 102 and right is 100 + 2 * 9 = 118. Glyph offsets count down from the
    // top of the line while y grows upwards, so the bottom is 50 + 2 * (20 - 18) = 54 and the top
    // 50 + 2 * (20 - 2) = 86.
    EXPECT_FLOAT_EQ(lowerLeft.x, 102);
    EXPECT_FLOAT_EQ(lowerLeft.y, 54);
    EXPECT_FLOAT_EQ(upperRight.x, 118);
    EXPECT_FLOAT_EQ(upperRight.y, 86);
    // "B" starts one advance further.
    EXPECT_FLOAT_EQ(hosttest::Corner(call, 6).x, 122);
    // Premultiplied colour.
    EXPECT_NEAR(lowerLeft.r, 128 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(lowerLeft.g, 0);
    EXPECT_NEAR(lowerLeft.a, 128 / 255.0f, 1e-4);
    // The matrix stack is back where it was.
    EXPECT_EQ(engine::matrixDepth(engine::MatrixMode::ModelView), 1);
}

TEST_F(BitmapFontTextTest, LineAlignmentPlacesShorterLines) {
    // "abc" is 30 wide and "d" is 10, which leaves 20 to share out: 0 on the left when left
    // aligned, 10 when centred, 20 when right aligned. The x offset of 1 is added to each.
    const float expectedLeft[] = {1, 11, 21};
    for (int alignment = 0; alignment < 3; ++alignment) {
        BitmapFontText* node = BitmapFontText::create("abc\nd", kFont, 0, alignment);
        ASSERT_NE(node, nullptr);
        node->setAnchorPoint(engine::Point{0, 0});
        hosttest::BeginFrame();
        node->visit();
        ASSERT_EQ(hosttest::DrawCalls().size(), 1u);
        // The fourth glyph is "d" on the second line.
        EXPECT_FLOAT_EQ(hosttest::Corner(hosttest::DrawCalls()[0], 18).x, expectedLeft[alignment])
            << "alignment " << alignment;
    }
    BitmapFontText* node = BitmapFontText::create("x", kFont, 0, 2);
    // An alignment outside 0 to 2 is ignored, and the node keeps the one it had.
    node->setAlignment(7);
    EXPECT_EQ(node->getAlignment(), 2);
}

// One frame of a node's drawing as the recorder read it: per draw its
// texture and corner count, then each corner's window position, texture
// coordinates and colour.
std::vector<float> DrawnFrame(BitmapFontText* node) {
    // Starts the recorder's list afresh, so the result holds this node's draws and nothing from an
    // earlier frame.
    hosttest::BeginFrame();
    node->visit();
    std::vector<float> frame;
    for (const hosttest::DrawCall& call : hosttest::DrawCalls()) {
        // The texture is part of the comparison, so a node that changed its font but still drew
        // with the old page would differ even where the corners agree.
        frame.push_back(static_cast<float>(call.textures[0]));
        frame.push_back(static_cast<float>(call.vertexCount));
        const hosttest::RecordedVertex* v = hosttest::Vertices(call);
        for (size_t i = 0; i < call.vertexCount; ++i)
            frame.insert(frame.end(), {v[i].x, v[i].y, v[i].u, v[i].v, v[i].r, v[i].g, v[i].b, v[i].a});
    }
    return frame;
}

// Guards against stale drawing data: a node that has been drawn, changed and drawn again is
// compared with one that received the same settings before its first frame. A new setter that
// affects the look belongs in the table below.
TEST_F(BitmapFontTextTest, ANodeChangedBetweenFramesDrawsWhatANewNodeWithTheSameSettingsDraws) {
    zbrtest::TempAppFolders::WriteDocument("Other.png", zbrtest::MakePNG(32, 16));
    zbrtest::TempAppFolders::WriteDocument(
        "Other.fnt",
        "common lineHeight=12\npage id=0 file=\"Other.png\"\n"
        "char id=120 x=4 y=2 width=6 height=9 xoffset=1 yoffset=2 xadvance=8 page=0\n"
        "char id=121 x=12 y=2 width=5 height=10 xadvance=7 page=0\n");
    // Some lambdas in the table capture this by reference, so it must stay alive until the last
    // case has run.
    const std::string otherFont = zbrtest::TempAppFolders::DocumentsPath() + "/Other.fnt";
    using Change = std::function<void(BitmapFontText*)>;
    struct Case {
        const char* label;
        // Applied one after the other, a frame drawn after each.
        std::vector<Change> changes;
    };
    // Some cases need more than one step because the settings interact. Breaking anywhere matters
    // only once a wrap width is set, and colour set after opacity must still be combined with that
    // opacity. Others end where they began, or pass a value that changes nothing, and must still
    // draw correctly.
    const Case cases[] = {
        {"nothing", {[](BitmapFontText*) {}}},
        {"text", {[](BitmapFontText* n) { n->setString("VA\nab cd"); }}},
        {"the same text again", {[](BitmapFontText* n) { n->setString(n->getString()); }}},
        {"alignment", {[](BitmapFontText* n) { n->setAlignment(engine::kBitmapTextRight); }}},
        {"an alignment out of range", {[](BitmapFontText* n) { n->setAlignment(9); }}},
        {"wrap width", {[](BitmapFontText* n) { n->setWidth(30); }}},
        {"breaking anywhere",
         {[](BitmapFontText* n) { n->setWidth(25); },
          [](BitmapFontText* n) { n->setLineBreakWithoutSpace(true); }}},
        {"colour", {[](BitmapFontText* n) {
             n->setColor(engine::Color3B{10, 200, 30});
         }}},
        {"opacity, then colour",
         {[](BitmapFontText* n) { n->setOpacity(77); },
          [](BitmapFontText* n) {
              n->setColor(engine::Color3B{0, 0, 255});
          }}},
        {"colour there and back",
         {[](BitmapFontText* n) {
              n->setColor(engine::Color3B{1, 2, 3});
          },
          [](BitmapFontText* n) { n->setColor(engine::Color3B{}); }}},
        {"no text, then text again",
         {[](BitmapFontText* n) { n->setString(""); }, [](BitmapFontText* n) { n->setString("ab\nAV"); }}},
        {"another font", {[&](BitmapFontText* n) { n->initWithString("xyx\nyx", otherFont, 0, 1); }}},
        {"another font, then the first again",
         {[&](BitmapFontText* n) { n->initWithString("xy", otherFont, 0, 0); },
          [](BitmapFontText* n) { n->initWithString("AVA b", kFont, 0, 2); }}},
        {"a font that cannot be loaded",
         {[](BitmapFontText* n) { n->initWithString("ab", "fonts/Missing.fnt", 0, 0); }}},
        {"position and scale", {[](BitmapFontText* n) {
             n->setPosition(engine::Point{40, 30});
             n->setScale(1.5f);
         }}},
    };
    const std::string text = "AV ab\ncd efg";
    for (const Case& c : cases) {
        BitmapFontText* drawn = BitmapFontText::create(text, kFont, 0, engine::kBitmapTextCenter);
        ASSERT_NE(drawn, nullptr);
        // Draws a first frame with the original settings, so that whatever the node keeps from
        // drawing exists before the first change. Without this frame the comparison would only be
        // between two new nodes.
        ASSERT_FALSE(DrawnFrame(drawn).empty()) << c.label;
        for (size_t step = 0; step < c.changes.size(); ++step) {
            c.changes[step](drawn);
            // A node never drawn before, given every change so far.
            BitmapFontText* fresh = BitmapFontText::create(text, kFont, 0, engine::kBitmapTextCenter);
            // Replays the changes from 0 up to this step with no frame in between, so this node
            // never holds drawing data from an earlier state.
            for (size_t i = 0; i <= step; ++i) c.changes[i](fresh);
            const std::vector<float> expected = DrawnFrame(fresh);
            // Exact equality of floats is intended: both nodes should go through the same
            // arithmetic for the same settings.
            EXPECT_EQ(DrawnFrame(drawn), expected) << c.label << ", step " << step;
            // Drawn again unchanged, it draws the same.
            EXPECT_EQ(DrawnFrame(drawn), expected) << c.label << ", step " << step;
        }
    }
}

TEST_F(BitmapFontTextTest, HiddenNodeVisitsNothingButDrawStillDraws) {
    BitmapFontText* node = BitmapFontText::create("a", kFont, 0, 0);
    node->setVisible(false);
    hosttest::BeginFrame();
    node->visit();
    EXPECT_TRUE(hosttest::DrawCalls().empty());
    // Visibility is checked by visit and not by draw. No new frame is begun here, so the count of
    // 1 below also confirms that the hidden visit added nothing.
    node->draw();
    EXPECT_EQ(hosttest::DrawCalls().size(), 1u);
}

TEST_F(BitmapFontTextTest, FontsThatCannotBeLoadedDrawNothing) {
    // The files fail for different reasons: one has no font lines at all, one names a page image
    // that does not exist, and one has a line height but no glyphs.
    zbrtest::TempAppFolders::WriteDocument("NotAFont.fnt", "this is not a font\n");
    zbrtest::TempAppFolders::WriteDocument(
        "NoPage.fnt",
        "common lineHeight=10\npage id=0 file=\"Missing.png\"\nchar id=97 width=4 height=4 xadvance=5\n");
    zbrtest::TempAppFolders::WriteDocument("NoGlyphs.fnt", "common lineHeight=10\n");
    const std::string docs = zbrtest::TempAppFolders::DocumentsPath();
    const std::string files[] = {"fonts/Missing.fnt", docs + "/NotAFont.fnt", docs + "/NoPage.fnt",
                                 docs + "/NoGlyphs.fnt", ""};
    for (const std::string& file : files) {
        EXPECT_EQ(engine::BitmapFont::load(file), nullptr) << file;
        EXPECT_EQ(BitmapFontText::create("a", file, 0, 0), nullptr) << file;
        // create with a bad font returns null, whereas a node made first and initialised
        // afterwards survives the failure. It must then be usable without a font: it keeps its
        // string, measures 0 wide and can be visited without drawing.
        BitmapFontText* empty = BitmapFontText::create();
        EXPECT_FALSE(empty->initWithString("abc", file, 0, 0)) << file;
        EXPECT_FALSE(empty->hasFont());
        EXPECT_EQ(empty->getString(), "abc");
        EXPECT_EQ(empty->getContentSize().width, 0);
        hosttest::BeginFrame();
        empty->visit();
        EXPECT_TRUE(hosttest::DrawCalls().empty()) << file;
    }
}

TEST_F(BitmapFontTextTest, AFontFileRewrittenInPlaceIsReadAgain) {
    const std::string file = zbrtest::TempAppFolders::DocumentsPath() + "/Changing.fnt";
    zbrtest::TempAppFolders::WriteDocument("Changing.fnt",
                                           "common lineHeight=10\nchar id=97 width=4 height=4 xadvance=5\n");
    auto first = engine::BitmapFont::load(file);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLineHeight(), 10);
    // The new text has exactly as many bytes as the old, so comparing file sizes alone would not
    // notice the change.
    zbrtest::TempAppFolders::WriteDocument("Changing.fnt",
                                           "common lineHeight=30\nchar id=98 width=4 height=4 xadvance=7\n");
    auto second = engine::BitmapFont::load(file);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getLineHeight(), 30);
    // The second load replaces the glyph table as a whole: "a" was only in the earlier text and
    // must not linger.
    EXPECT_EQ(second->glyph('a'), nullptr);
    EXPECT_EQ(second->glyph('b')->xAdvance, 7);
    // The font loaded earlier keeps what its file said then.
    EXPECT_EQ(first->glyph('a')->xAdvance, 5);
    zbrtest::TempAppFolders::WriteDocument("Changing.fnt", "not a font any more\n");
    // Once the file no longer parses, load returns null, although fonts read from its earlier
    // contents are still held here.
    EXPECT_EQ(engine::BitmapFont::load(file), nullptr);
}

TEST_F(BitmapFontTextTest, APackagedFontIsReadAgainOnlyWhenThePackageOrItsDocumentsCopyChanges) {
    const std::string a = "common lineHeight=10\nchar id=97 width=4 height=4 xadvance=5\n";
    const std::string b = "common lineHeight=20\nchar id=97 width=4 height=4 xadvance=6\n";
    folders.SetPackagedAssets({{"Packaged.fnt", a}});
    auto first = engine::BitmapFont::load("Packaged.fnt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLineHeight(), 10);
    // Loads once more with the package unchanged, so the rewrite below follows a repeated load as
    // well as a first one.
    ASSERT_NE(engine::BitmapFont::load("Packaged.fnt"), nullptr);
    // Rewritten in place with the same size.
    folders.SetPackagedAssets({{"Packaged.fnt", b}});
    auto second = engine::BitmapFont::load("Packaged.fnt");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getLineHeight(), 20);
    // A downloaded copy takes over, and when it goes the package's own counts again.
    zbrtest::TempAppFolders::WriteDocument("Packaged.fnt", a);
    // The documents copy holds text a, so 10 here shows that it is preferred over the package,
    // which now says 20.
    EXPECT_EQ(engine::BitmapFont::load("Packaged.fnt")->getLineHeight(), 10);
    // Removes the file directly, so load has to find out for itself that the copy is gone.
    std::remove((zbrtest::TempAppFolders::DocumentsPath() + "/Packaged.fnt").c_str());
    EXPECT_EQ(engine::BitmapFont::load("Packaged.fnt")->getLineHeight(), 20);
    // Gone from the package.
    folders.SetPackagedAssets({});
    // Still null although first and second hold fonts read under this name: a held font does not
    // stand in for a missing asset.
    EXPECT_EQ(engine::BitmapFont::load("Packaged.fnt"), nullptr);
}

TEST_F(BitmapFontTextTest, LabelsShareAPackagedFontOnlyWhileOneHoldsItAndThePackageStaysTheSame) {
    const std::string text =
        "common lineHeight=10\npage id=0 file=\"Shared.png\"\n"
        "char id=97 width=4 height=4 xadvance=5 page=0\n";
    folders.SetPackagedAssets({{"Shared.fnt", text}, {"Shared.png", zbrtest::MakePNG(4, 4)}});
    auto first = engine::BitmapFont::load("Shared.fnt");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->page(0), nullptr);
    // Compares pointers: while first is held and the package is unchanged, load hands back the
    // same font object and does not parse again.
    EXPECT_EQ(engine::BitmapFont::load("Shared.fnt"), first);
    // The page is held once by the font, however many labels show it.
    engine::Texture2D* page = first->page(0);
    // The test takes its own reference so that the page outlives the font, and its count can still
    // be read after the font is gone.
    page->retain();
    const unsigned int held = page->retainCount();
    // Drops the last holder of the font, which then releases its page. The count falls by exactly
    // one, although the font was handed out twice.
    first.reset();
    EXPECT_EQ(page->retainCount(), held - 1);
    page->release();
    // A package rewritten while a label still shows the old font.
    auto old = engine::BitmapFont::load("Shared.fnt");
    ASSERT_NE(old, nullptr);
    folders.SetPackagedAssets({{"Shared.fnt",
                                "common lineHeight=30\npage id=0 file=\"Shared.png\"\n"
                                "char id=97 width=4 height=4 xadvance=5 page=0\n"},
                               {"Shared.png", zbrtest::MakePNG(4, 4)}});
    // old is still held under the same name, so this load must notice the changed package and not
    // simply return the shared font.
    auto fresh = engine::BitmapFont::load("Shared.fnt");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->getLineHeight(), 30);
    // The reload builds a separate font and leaves the old one as it was, so a label still showing
    // it keeps its metrics.
    EXPECT_EQ(old->getLineHeight(), 10);
}

}  // namespace
