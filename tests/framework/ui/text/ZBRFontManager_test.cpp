// The glyph-by-glyph font renderer: which description file it reads and how
// it scales it, glyph lookup, and where DrawString and DrawMultipleLineString
// put each glyph across and down the screen.
#include "framework/ui/text/ZBRFontManager.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRRectangle.h"
#include "framework/display/ZBRTextureCache.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using zobrin::EngineUtils;
using zobrin::ZBRFontKerning;
using zobrin::ZBRFontLetter;
using zobrin::ZBRFontManager;
namespace hosttest = gl::hosttest;

// A path without an extension; the renderer adds "-hd.fnt" or ".fnt" according to the display
// settings.
const std::string kFont = std::string(ZBR_FIXTURES_DIR) + "/ui/TestFont";

// Screen extent of one glyph quad. Y grows upwards, so maxY is the top edge.
struct Box {
    float minX, minY, maxX, maxY;
};

class ZBRFontManagerTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        // EngineUtils is one shared instance, so a value changed here would leak into later tests.
        // It is saved before each test and put back in TearDown.
        m_autoNonRetina = EngineUtils::GetInstance()->getAutoNonRetinaTextureSupport();
    }
    void TearDown() override {
        EngineUtils::GetInstance()->setAutoNonRetinaTextureSupport(m_autoNonRetina);
        DisplayTestScene::TearDown();
    }
    ZBRFontManager* Make(const std::string& file = kFont,
                         int direction = ZBRFontManager::kDirectionHorizontal, float spacing = 0,
                         bool keepFullSize = false) {
        // The sheet is loaded first because the texture is then fetched from the cache by the same
        // name. Display settings must also be chosen before Make, since the description is read
        // during initialisation.
        LoadSheet("Reward_00");
        auto* font = new ZBRFontManager();
        font->autorelease();
        // Spacing comes before direction here, the reverse of Make's own parameters. The 3 and 5
        // are the sheet offset added to each glyph's cell.
        font->InitializeWithFontTexture(zobrin::ZBRTextureCache::GetTextureWithName("Reward_00"), 3, 5, file,
                                        spacing, direction, keepFullSize);
        return font;
    }
    // The screen box of every quad drawn.
    static std::vector<Box> Draw(const std::function<void()>& draw) {
        hosttest::BeginFrame();
        draw();
        std::vector<Box> boxes;
        for (const hosttest::DrawCall& call : hosttest::DrawCalls()) {
            // The limits start inverted so that the first corner replaces all four of them.
            Box b{1e9f, 1e9f, -1e9f, -1e9f};
            for (size_t i = 0; i < call.vertexCount; ++i) {
                const hosttest::RecordedVertex& v = hosttest::Corner(call, i);
                b.minX = std::min(b.minX, v.x);
                b.minY = std::min(b.minY, v.y);
                b.maxX = std::max(b.maxX, v.x);
                b.maxY = std::max(b.maxY, v.y);
            }
            boxes.push_back(b);
        }
        return boxes;
    }

private:
    bool m_autoNonRetina = false;
};

TEST_F(ZBRFontManagerTest, ReadsTheDescriptionForTheDisplayAndScalesIt) {
    struct Case {
        bool hd, autoNonRetina, keepFullSize;
        // Expected from the file chosen: line height, 'A' x and width, glyph count.
        float lineHeight, x, width;
        // The glyph count shows which file was read: 3 for "-hd.fnt" and 7 for ".fnt". The sizes
        // show whether it was halved, as a line height of 64 becomes 32.
        int letters;
    } cases[] = {
        {true, false, false, 32, 10, 15, 3},   // "-hd.fnt", halved
        {true, false, true, 32, 10, 15, 3},    // keeping full size matters only off HD
        {false, true, false, 32, 10, 15, 3},   // HD images at half size: halved too
        {false, true, true, 30, 20, 30, 7},    // ".fnt" as written; the integer part of 30.7
        {false, false, false, 30, 20, 30, 7},  // ".fnt" as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "hd " << c.hd << " auto " << c.autoNonRetina << " keep " << c.keepFullSize);
        SetHD(c.hd);
        EngineUtils::GetInstance()->setAutoNonRetinaTextureSupport(c.autoNonRetina);
        ZBRFontManager* font = Make(kFont, ZBRFontManager::kDirectionHorizontal, 0, c.keepFullSize);
        EXPECT_FLOAT_EQ(font->getLineHeight(), c.lineHeight);
        ASSERT_EQ(font->getLetterCount(), c.letters);
        ZBRFontLetter* a = font->GetLetterForIndex('A');
        EXPECT_EQ(a->id, 'A');
        EXPECT_FLOAT_EQ(a->x, c.x);
        EXPECT_FLOAT_EQ(a->width, c.width);
        ASSERT_EQ(font->getKerningList()->count(), 1u);
    }
}

TEST_F(ZBRFontManagerTest, HalvedKerningTruncatesItsCodes) {
    SetHD(true);
    ZBRFontManager* font = Make();
    auto* kerning = static_cast<ZBRFontKerning*>(font->getKerningList()->objectAtIndex(0));
    EXPECT_EQ(kerning->first, 32);   // 65 / 2
    EXPECT_EQ(kerning->second, 33);  // 67 / 2
    // The amount keeps its fraction when halved, -5 becoming -2.5, unlike the two codes.
    EXPECT_FLOAT_EQ(kerning->amount, -2.5f);
    EXPECT_EQ(font->GetKerningForIndex(0), 0);
}

TEST_F(ZBRFontManagerTest, LooksGlyphsUpWithTheLastAsFallback) {
    SetHD(false);
    ZBRFontManager* font = Make();
    EXPECT_EQ(font->GetLetterForIndex('C')->id, 'C');
    // Unknown codes and UTF-8 bytes fall back on the last glyph, "Z".
    EXPECT_EQ(font->GetLetterForIndex('q')->id, 'Z');
    EXPECT_EQ(font->GetLetterForIndex(0xC3)->id, 'Z');
    // Attributes the file leaves out read as 0.
    ZBRFontLetter* z = font->GetLetterForIndex('Z');
    // With an advance of 0, a character that falls back on "Z" is drawn but moves the pen by the
    // spacing alone.
    EXPECT_FLOAT_EQ(z->xadvance, 0);
    EXPECT_FLOAT_EQ(z->yoffset, 0);
    EXPECT_FLOAT_EQ(z->width, 12);
}

TEST_F(ZBRFontManagerTest, AnUnreadableDescriptionLeavesAnEmptyRendererThatDrawsNothing) {
    SetHD(false);
    // The two cases are a file that does not exist and one whose XML breaks off. The second holds
    // a line height and the start of a glyph, yet nothing from it may be kept.
    for (const std::string& file :
         {std::string("NoSuchFont"), zbrtest::TempAppFolders::DocumentsPath() + "/Broken"}) {
        SCOPED_TRACE(file);
        zbrtest::TempAppFolders::WriteDocument("Broken.fnt",
                                               "<font><common lineHeight=\"3\"><char id=\"65\"");
        ZBRFontManager* font = Make(file);
        EXPECT_EQ(font->getLetterCount(), 0);
        // The fallback needs at least one glyph. An empty renderer returns null, so callers have
        // to check the result.
        EXPECT_EQ(font->GetLetterForIndex('A'), nullptr);
        EXPECT_EQ(font->getWidthOfString("AB"), 0);
        EXPECT_TRUE(Draw([&] { font->DrawString(10, 10, "AB", -1); }).empty());
    }
}

TEST_F(ZBRFontManagerTest, KeepsTheFirst200GlyphsAndInitialisesOnce) {
    SetHD(false);
    std::string xml = "<font><common lineHeight=\"10\"/><chars>";
    // Ids count from 1 in file order, so an id is also the glyph's position and the last one kept
    // must be 200.
    for (int id = 1; id <= 230; ++id) {
        xml += "<char id=\"" + std::to_string(id) +
               "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xadvance=\"" + std::to_string(id) + "\"/>";
    }
    xml += "</chars></font>";
    zbrtest::TempAppFolders::WriteDocument("Many.fnt", xml);
    ZBRFontManager* font = Make(zbrtest::TempAppFolders::DocumentsPath() + "/Many");
    EXPECT_EQ(font->getLetterCount(), ZBRFontManager::kMaxLetters);
    // Glyph 220 was dropped, so the lookup falls back on the last glyph stored.
    EXPECT_EQ(font->GetLetterForIndex(220)->id, 200);
    // A second initialisation changes nothing.
    font->InitializeWithFontTexture(nullptr, 0, 0, kFont, 9, ZBRFontManager::kDirectionVertical, false);
    EXPECT_EQ(font->getLetterCount(), ZBRFontManager::kMaxLetters);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 10);
}

TEST_F(ZBRFontManagerTest, MeasuresWithSpacingAndTheSpriteScale) {
    SetHD(false);
    ZBRFontManager* font = Make(kFont, ZBRFontManager::kDirectionHorizontal, 2);
    // Each glyph counts its advance of 20 plus the spacing of 2, the last one included: 5 × 22 =
    // 110.
    EXPECT_EQ(font->getWidthOfString("ABCDE"), 110);
    EXPECT_EQ(font->getWidthOfString(""), 0);
    EXPECT_EQ(font->getHeightOfString(), 30);
    // One sprite draws all the glyphs, so its vertical scale enters the measured height: 30 × 1.5
    // = 45. Alpha is passed on to the same sprite.
    font->getGlyphObject()->SetScaleY(1.5f);
    EXPECT_EQ(font->getHeightOfString(), 45);
    font->setAlpha(0.25f);
    EXPECT_FLOAT_EQ(font->getAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(font->getGlyphObject()->GetAlpha(), 0.25f);
}

TEST_F(ZBRFontManagerTest, DrawsAcrossFromThePenWithTheAlignmentShift) {
    SetHD(false);
    ZBRFontManager* font = Make(kFont, ZBRFontManager::kDirectionHorizontal, 2);
    struct Case {
        int alignment;
        // The pen starts back by nothing for -1, by half the measured 110 for 0, and by all of it
        // for 1 and 2 alike.
        float firstPen;
    } cases[] = {{-1, 100}, {0, 100 - 55}, {1, 100 - 110}, {2, 100 - 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        // x and y are cut to whole units first.
        std::vector<Box> boxes = Draw([&] { font->DrawString(100.8f, 50, "ABCDE", c.alignment); });
        ASSERT_EQ(boxes.size(), 5u);
        for (size_t i = 0; i < boxes.size(); ++i) {
            // pen + xoffset 1; y - height 24 + line height 30 - yoffset 2.
            EXPECT_FLOAT_EQ(boxes[i].minX, c.firstPen + 22 * i + 1) << i;
            EXPECT_FLOAT_EQ(boxes[i].minY, 54) << i;
            EXPECT_FLOAT_EQ(boxes[i].maxX - boxes[i].minX, 30) << i;
            EXPECT_FLOAT_EQ(boxes[i].maxY - boxes[i].minY, 24) << i;
        }
    }
    // Each glyph shows its own cell, moved by the sheet offset (3, 5).
    font->DrawString(0, 0, "C", -1);
    // The sprite keeps the cell of the last glyph drawn, so a one-letter string leaves the cell of
    // "C" to inspect: 80 + 3 = 83 across and 0 + 5 = 5 down.
    EXPECT_FLOAT_EQ(font->getGlyphObject()->GetDrawRect()->x, 83);
    EXPECT_FLOAT_EQ(font->getGlyphObject()->GetDrawRect()->y, 5);
}

TEST_F(ZBRFontManagerTest, VerticalTextRunsDownTheScreen) {
    SetHD(false);
    ZBRFontManager* font = Make(kFont, ZBRFontManager::kDirectionVertical, 2);
    std::vector<Box> boxes = Draw([&] { font->DrawString(40, 300, "AB", -1); });
    ASSERT_EQ(boxes.size(), 2u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Turned about its corner: x from (x - height + line height - yoffset),
        // the top at (pen - xoffset), the pen moving down by the advance.
        EXPECT_FLOAT_EQ(boxes[i].minX, 40 - 24 + 30 - 2) << i;
        EXPECT_FLOAT_EQ(boxes[i].maxY, 300 - 22 * i - 1) << i;
        EXPECT_FLOAT_EQ(boxes[i].maxX - boxes[i].minX, 24) << i;
        EXPECT_FLOAT_EQ(boxes[i].maxY - boxes[i].minY, 30) << i;
    }
    // Centred text starts half its length higher.
    boxes = Draw([&] { font->DrawString(40, 300, "AB", 0); });
    ASSERT_EQ(boxes.size(), 2u);
    // Two advances of 22 make the text 44 long, so the pen starts 22 higher, at 322, and the x
    // offset brings the top to 321.
    EXPECT_FLOAT_EQ(boxes[0].maxY, 300 + 22 - 1);
}

TEST_F(ZBRFontManagerTest, MultipleLinesBreakAtTheFirstSpaceAfterEachLimit) {
    SetHD(false);
    ZBRFontManager* font = Make();
    //                        0         1         2
    //                        01234567890123456789012345
    const std::string text = "AA AA AAAAAA BB BBBBBBB CC";
    // The first argument is the limit, counted in bytes and not in pixels. Byte 10 falls inside a
    // word, so the line runs on to the space at 12; the next starts at 13 and its limit, 23, is
    // itself a space.
    std::vector<Box> boxes = Draw([&] { font->DrawMultipleLineString(10, 0, 200, text, -1); });
    // Spaces are drawn as glyphs too, so there is one box for each byte and none is lost at a
    // break.
    ASSERT_EQ(boxes.size(), text.size());
    // Rows are grouped by exact float value, which works here because all the positions are whole
    // numbers.
    std::map<float, int> glyphsPerRow;
    for (const Box& b : boxes) ++glyphsPerRow[b.minY];
    // Lines of bytes 0-12 and 13-23 (each with its space) and the rest, one
    // line height (30) apart.
    std::map<float, int> expected{{204, 13}, {174, 11}, {144, 2}};
    EXPECT_EQ(glyphsPerRow, expected);
    // Limit 0 draws one line.
    boxes = Draw([&] { font->DrawMultipleLineString(0, 0, 200, text, -1); });
    ASSERT_EQ(boxes.size(), text.size());
    // The last glyph still sits on the first row, 200 - 24 + 30 - 2 = 204, so no break was made.
    EXPECT_FLOAT_EQ(boxes.back().minY, 204);
}

}  // namespace
