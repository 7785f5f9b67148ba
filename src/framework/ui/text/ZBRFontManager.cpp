/*
 * Parses a font description into glyph metrics once, then draws text by moving a single sprite
 * from cell to cell of the texture. Initialization runs the XML parser with this object as its
 * delegate, so startElement fills the line height, glyph table and kerning list before that call
 * returns. Measuring and drawing both walk the string byte by byte through GetLetterForIndex and
 * add the same advance, so alignment matches what is drawn. Without glyphs, widths are 0 and
 * nothing is drawn.
 */
#include "framework/ui/text/ZBRFontManager.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRTexture2D.h"

#include <cstdlib>
#include <cstring>

namespace zobrin {

namespace {

// Missing attributes read as empty text, which reads as 0.
const char* Attribute(const char** atts, const char* name) {
    // The parser passes names and values alternately in one array ended by a null, hence the step
    // of two.
    if (!atts) return "";
    for (int i = 0; atts[i] && atts[i + 1]; i += 2) {
        if (std::strcmp(atts[i], name) == 0) return atts[i + 1];
    }
    return "";
}

float Number(const char** atts, const char* name) {
    return static_cast<float>(std::atof(Attribute(atts, name)));
}

// Reads leading digits only, so "12.5" gives 12 and text without a number gives 0.
int Integer(const char** atts, const char* name) {
    return std::atoi(Attribute(atts, name));
}

}  // namespace

ZBRFontManager::~ZBRFontManager() {
    engine::safeRelease(m_glyph);
    if (m_kernings) {
        // Empties the list first, so the pairs are let go even if a caller of getKerningList still
        // holds the array.
        m_kernings->removeAllObjects();
        engine::safeRelease(m_kernings);
    }
    // The table is a plain array that keeps the reference each glyph was created with, so each one
    // is released by hand.
    for (int i = 0; i < m_letterCount; ++i) engine::safeRelease(m_letters[i]);
    engine::safeRelease(m_texture);
}

// One factor both selects the description file and divides its metrics, which keeps the two
// consistent: an xadvance of 24 in the "-hd.fnt" file becomes 12 layout units at factor 2.
float ZBRFontManager::ScaleFactor() const {
    EngineUtils* utils = EngineUtils::GetInstance();
    // The description is written for HD sheets; standard displays that use
    // the HD images at half size read it halved too, unless told to keep it.
    if (utils->getIsHDDisplay()) return 2;
    if (utils->getAutoNonRetinaTextureSupport() && !m_keepFullSize) return 2;
    return 1;
}

void ZBRFontManager::InitializeWithFontTexture(ZBRTexture2D* texture, float textureX, float textureY,
                                               const std::string& fontFile, float spacing, int direction,
                                               bool keepFullSize) {
    if (m_texture) return;
    // Has to be set before the first ScaleFactor call, which reads it to choose the file and again
    // for each parsed element.
    m_keepFullSize = keepFullSize;
    m_direction = direction;
    engine::assignRetained(m_texture, texture);

    m_glyph = new ZBRBasicObject();
    // The 10 by 10 cell is only a starting value; DrawString sets the real cell before each glyph
    // is drawn.
    m_glyph->InitializeSimple(0, 0, 10, 10, texture);
    if (direction == kDirectionVertical) {
        m_glyph->SetRotationCenter(0, 0);
        m_glyph->SetRotation(-90);
    } else {
        m_glyph->SetRotation(0);
    }

    m_textureX = textureX;
    m_textureY = textureY;
    m_spacing = spacing;
    // Must exist before parsing, since startElement skips kerning pairs when there is no list.
    m_kernings = new engine::Array();

    std::string file = fontFile + (ScaleFactor() == 2 ? "-hd.fnt" : ".fnt");
    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    engine::SAXParser parser;
    if (!parser.init("UTF-8")) return;
    parser.setDelegator(this);
    if (!parser.parse(path)) {
        engine::log("[ZBRFontManager] cannot read font description %s", file.c_str());
    }
}

// Called by the parser for each opening tag; tags other than the three handled here are ignored.
void ZBRFontManager::startElement(void*, const char* name, const char** atts) {
    if (!name) return;
    float scale = ScaleFactor();
    if (std::strcmp(name, "common") == 0) {
        m_lineHeight = static_cast<float>(Integer(atts, "lineHeight")) / scale;
    } else if (std::strcmp(name, "char") == 0) {
        // Glyphs past the table's capacity are dropped, and their codes are then drawn as the last
        // stored glyph.
        if (m_letterCount >= kMaxLetters) return;
        auto* letter = new ZBRFontLetter();
        letter->id = Integer(atts, "id");
        letter->x = Number(atts, "x") / scale;
        letter->y = Number(atts, "y") / scale;
        letter->width = Number(atts, "width") / scale;
        letter->height = Number(atts, "height") / scale;
        letter->xoffset = Number(atts, "xoffset") / scale;
        letter->yoffset = Number(atts, "yoffset") / scale;
        letter->xadvance = Number(atts, "xadvance") / scale;
        m_letters[m_letterCount++] = letter;
    } else if (std::strcmp(name, "kerning") == 0) {
        if (!m_kernings) return;
        auto* kerning = new ZBRFontKerning();
        kerning->first = static_cast<int>(static_cast<float>(Integer(atts, "first")) / scale);
        kerning->second = static_cast<int>(static_cast<float>(Integer(atts, "second")) / scale);
        kerning->amount = Number(atts, "amount") / scale;
        m_kernings->addObject(kerning);
        // The array holds its own reference, so the one from creation is given up.
        kerning->release();
    }
}

void ZBRFontManager::endElement(void*, const char*) {}

void ZBRFontManager::textHandler(void*, const char*, int) {}

// Searches in file order, so the glyph stored last decides what unknown characters look like.
ZBRFontLetter* ZBRFontManager::GetLetterForIndex(int code) const {
    if (m_letterCount == 0) return nullptr;
    for (int i = 0; i < m_letterCount; ++i) {
        if (m_letters[i]->id == code) return m_letters[i];
    }
    return m_letters[m_letterCount - 1];
}

ZBRFontLetter* ZBRFontManager::getLetter(int index) const {
    return index >= 0 && index < m_letterCount ? m_letters[index] : nullptr;
}

// Spacing is added after the last glyph too: two glyphs with an advance of 10 and a spacing of 1
// total 22.
float ZBRFontManager::TotalAdvance(const std::string& text) const {
    float total = 0;
    // Unsigned, so bytes above 127 give codes 128 to 255 instead of negative ones. A character
    // encoded in several bytes counts as several glyphs.
    for (unsigned char c : text) {
        ZBRFontLetter* letter = GetLetterForIndex(c);
        if (letter) total += letter->xadvance + m_spacing;
    }
    return total;
}

int ZBRFontManager::getWidthOfString(const std::string& text) const {
    return static_cast<int>(TotalAdvance(text));
}

// Truncated to a whole number: a line height of 18.5 at scale 1 gives 18.
int ZBRFontManager::getHeightOfString() const {
    float scale = m_glyph ? m_glyph->GetYScale() : 1;
    return static_cast<int>(m_lineHeight * scale);
}

void ZBRFontManager::DrawString(float x, float y, const std::string& text, int alignment) {
    if (!m_glyph || m_letterCount == 0) return;
    bool vertical = m_direction == kDirectionVertical;
    float pen = static_cast<float>(static_cast<int>(vertical ? y : x));
    // With a total of 100 and x = 200, centred text starts at 150 and end-aligned text at 100.
    // Vertical text runs towards smaller y, so the shift is added instead: centred on y = 200, it
    // starts at 250 and ends at 150.
    if (alignment != -1) {
        float total = TotalAdvance(text);
        float shift = alignment == 0 ? total / 2 : total;
        pen += vertical ? shift : -shift;
    }
    for (unsigned char c : text) {
        ZBRFontLetter* letter = GetLetterForIndex(c);
        // Glyph cells are relative to the font's sheet, and the texture offset places that sheet
        // inside the texture: x = 30 with an offset of 512 is cut at 542.
        m_glyph->SetRect(m_textureX + letter->x, m_textureY + letter->y, letter->width, letter->height);
        if (vertical) {
            m_glyph->SetPosition(
                static_cast<float>(static_cast<int>(x - letter->height + m_lineHeight - letter->yoffset)),
                static_cast<float>(static_cast<int>(pen - letter->xoffset)));
        } else {
            // The y offset counts down from the top of the line. With y = 100, line height 40, y
            // offset 8 and glyph height 20, the glyph is placed at 100 + 40 - 8 - 20 = 112.
            m_glyph->SetPosition(
                static_cast<float>(static_cast<int>(pen + letter->xoffset)),
                static_cast<float>(static_cast<int>(y - letter->height + m_lineHeight - letter->yoffset)));
        }
        m_glyph->Draw();
        // The pen keeps its fraction and only the glyph positions are truncated, so rounding does
        // not add up along the line.
        float advance = letter->xadvance + m_spacing;
        pen += vertical ? -advance : advance;
    }
}

void ZBRFontManager::DrawMultipleLineString(int limit, float x, float y, const std::string& text,
                                            int alignment) {
    if (limit == 0) {
        DrawString(x, y, text, alignment);
        return;
    }
    int lineLimit = limit;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        line += text[i];
        // The index counts from the start of the whole text, not of the line. With limit 10 and
        // spaces at 12 and 21, the lines are bytes 0 to 12, 13 to 21 and the rest. The space stays
        // at the end of its line and counts towards its width when aligning.
        if (static_cast<int>(i) >= lineLimit && text[i] == ' ') {
            DrawString(x, y, line, alignment);
            y -= static_cast<float>(getHeightOfString());
            lineLimit += limit;
            line.clear();
        }
    }
    // Draws what follows the last break; if the text ended on a break, the line is empty and
    // nothing appears.
    DrawString(x, y, line, alignment);
}

void ZBRFontManager::setAlpha(float alpha) {
    if (m_glyph) m_glyph->SetAlpha(alpha);
}

float ZBRFontManager::getAlpha() const {
    return m_glyph ? m_glyph->GetAlpha() : 0;
}

}  // namespace zobrin
