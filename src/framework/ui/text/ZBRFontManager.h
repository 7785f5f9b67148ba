// Draws strings glyph by glyph from a font texture and its XML font
// description (".fnt"), across the screen or rotated a quarter turn down it,
// with one reusable sprite. The renderer owns its glyphs, kerning pairs and
// sprite, and holds a reference to the font texture.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "engine/SAXParser.h"

#include <string>

namespace zobrin {

class ZBRBasicObject;
class ZBRTexture2D;

// One glyph of the description: its character code, its cell in the sheet
// and how it sits on the line.
class ZBRFontLetter : public engine::Object {
public:
    int id = 0;
    float width = 0;
    float height = 0;
    float x = 0;
    float y = 0;
    float xoffset = 0;
    float yoffset = 0;
    float xadvance = 0;
};

class ZBRFontKerning : public engine::Object {
public:
    int first = 0;
    int second = 0;
    float amount = 0;
};

class ZBRFontManager : public engine::SAXDelegator, public engine::Object {
public:
    static constexpr int kMaxLetters = 200;
    static constexpr int kDirectionHorizontal = 251;
    // The sprite is turned -90 degrees about its corner and the pen moves
    // down the screen's y axis.
    static constexpr int kDirectionVertical = 252;

    // Empty: no texture, no glyphs, no kerning list.
    ZBRFontManager() = default;

    // Works once: a renderer that has a texture ignores later calls. The file
    // name has no extension ("-hd.fnt" or ".fnt" is added by the scale).
    void InitializeWithFontTexture(ZBRTexture2D* texture, float textureX, float textureY,
                                   const std::string& fontFile, float spacing, int direction,
                                   bool keepFullSize);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;
    ~ZBRFontManager() override;

    // The first glyph of that code; the last glyph when none matches; null
    // without glyphs.
    ZBRFontLetter* GetLetterForIndex(int code) const;
    int getWidthOfString(const std::string& text) const;
    int getHeightOfString() const;
    // Kerning is read but not applied.
    int GetKerningForIndex(int) const { return 0; }

    // Alignment -1 starts at (x, y), 0 centres the text on it, any other
    // value ends the text there.
    void DrawString(float x, float y, const std::string& text, int alignment);
    // Breaks at the first space at or after every multiple of `limit` bytes;
    // each further line is one line height lower. Limit 0: one line.
    void DrawMultipleLineString(int limit, float x, float y, const std::string& text, int alignment);

    void setAlpha(float alpha);
    float getAlpha() const;

    // For callers that read the parsed description.
    int getLetterCount() const { return m_letterCount; }
    ZBRFontLetter* getLetter(int index) const;
    engine::Array* getKerningList() const { return m_kernings; }
    float getLineHeight() const { return m_lineHeight; }
    ZBRBasicObject* getGlyphObject() const { return m_glyph; }

private:
    float ScaleFactor() const;
    float TotalAdvance(const std::string& text) const;

    ZBRTexture2D* m_texture = nullptr;
    ZBRBasicObject* m_glyph = nullptr;
    ZBRFontLetter* m_letters[kMaxLetters] = {};
    int m_letterCount = 0;
    engine::Array* m_kernings = nullptr;
    float m_textureX = 0;
    float m_textureY = 0;
    float m_lineHeight = 0;
    float m_spacing = 0;
    int m_direction = kDirectionHorizontal;
    bool m_keepFullSize = false;
};

}  // namespace zobrin
