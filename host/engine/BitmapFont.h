// The engine's bitmap font: the glyph metrics of a font description file in
// the text ".fnt" form (lines "common", "page", "char" and "kerning" of
// key=value pairs) and the page images it names, loaded through the texture
// cache. A font holds one reference to each page texture. Main thread only.
#pragma once

#include "engine/Texture2D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct BitmapGlyph {
    // The glyph's rectangle in its page image, pixels with rows from the top.
    int x = 0, y = 0, width = 0, height = 0;
    // From the pen position to the glyph's left edge, and from the line's top
    // down to the glyph's top edge.
    int xOffset = 0, yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

class BitmapFont {
public:
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Reads the description file (resolved like every engine file: absolute,
    // documents folder, then app package) and its pages, which are named
    // relative to the description's folder. Null, and logged, when the file
    // cannot be read, has no "common" line or glyphs, or a page image cannot
    // be loaded.
    static std::shared_ptr<const BitmapFont> load(const std::string& fontFile);

    const std::string& getFontFile() const { return m_fontFile; }
    int getLineHeight() const { return m_metrics->lineHeight; }
    // Null for a code point the font has no glyph for.
    const BitmapGlyph* glyph(uint32_t codePoint) const;
    int kerning(uint32_t first, uint32_t second) const;
    // Null for an unknown page.
    Texture2D* page(int id) const;

private:
    // What the description file says; shared by every font loaded from the
    // same text, so a label does not parse its font again.
    struct Metrics {
        Metrics() = default;
        // `ascii` points into this object's own glyphs.
        Metrics(const Metrics&) = delete;
        Metrics& operator=(const Metrics&) = delete;

        int lineHeight = 0;
        std::map<uint32_t, BitmapGlyph> glyphs;
        std::map<uint64_t, int> kernings;
        std::map<int, std::string> pageFiles;
        // The glyphs of the ASCII code points, found without a search: every
        // label of a list lays its text out afresh. Null where the font has none.
        const BitmapGlyph* ascii[128] = {};
    };

    BitmapFont() = default;
    static std::shared_ptr<const Metrics> parse(const std::string& text);
    static std::shared_ptr<const Metrics> metricsOf(const std::string& fontFile, const std::string& text);

    std::string m_fontFile;
    std::shared_ptr<const Metrics> m_metrics;
    std::map<int, Texture2D*> m_pages;
};

}  // namespace engine
