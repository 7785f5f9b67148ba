// The platform's TrueType fonts as the text node draws them: a font file
// opened once with FreeType, and each glyph rendered once per pixel size and
// kept, so laying out the same characters again copies coverage instead of
// rasterising. A label names its font file; a file of that name in the app
// package is used, else the system font (DejaVu Sans where Debian installs
// it; the "ZBR_SYSTEM_FONT" environment variable or SetSystemFontPath names
// another). The fonts live for the process. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Where Debian's fonts-dejavu-core installs the font the system draws labels with.
constexpr const char* kDebianSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One glyph at one pixel size: its coverage (one byte a pixel, rows from the
// top), its place from the pen on the baseline and how far the pen moves on.
struct Glyph {
    std::vector<uint8_t> coverage;
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the bitmap's left column
    int top = 0;   // from the baseline up to the bitmap's top row
    float advance = 0;
};

class TrueTypeFont {
public:
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // The font a label with this font name draws with: the packaged file of
    // that name when it is a font, else the system font; null when the system
    // font cannot be opened either (logged once per path, with the reason).
    static TrueTypeFont* ForLabelFont(const std::string& fontName);
    // The system font alone; null (logged once) when it cannot be opened.
    static TrueTypeFont* SystemFont();
    // The path the system font is read from: the override, else the
    // environment's "ZBR_SYSTEM_FONT", else Debian's.
    static std::string SystemFontPath();
    // Names another system font file (empty restores the default). For the
    // desktop host and tests.
    static void SetSystemFontPath(const std::string& path);

    // Lines at the pixel size: ascender above the baseline, descender below
    // it (positive), and the distance from one baseline to the next.
    struct LineMetrics {
        float ascender = 0;
        float descender = 0;
        float lineHeight = 0;
    };
    LineMetrics Metrics(float pixelSize);
    // The glyph of the code point at the pixel size, rendered on first use;
    // a code point the font lacks gives its missing-glyph box.
    const Glyph& GlyphFor(uint32_t codePoint, float pixelSize);

    // The file it was read from.
    const std::string& Path() const { return m_path; }
    // Glyphs rendered since the font was opened (each once per size).
    size_t GlyphsRendered() const { return m_rendered; }

private:
    struct Face;
    struct SizeCache {
        LineMetrics metrics;
        std::unordered_map<uint32_t, Glyph> glyphs;
    };
    TrueTypeFont(std::string path, std::unique_ptr<Face> face);
    static TrueTypeFont* Open(const std::string& key, const std::string& path, std::vector<uint8_t> bytes);
    SizeCache& CacheFor(float pixelSize);

    std::string m_path;
    std::unique_ptr<Face> m_face;
    std::unordered_map<int, SizeCache> m_sizes;  // by pixel size in 1/64 pixel
    int m_currentSize = -1;
    size_t m_rendered = 0;
};

}  // namespace engine
