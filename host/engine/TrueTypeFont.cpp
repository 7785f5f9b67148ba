/*
 * Finds a font for a label, opens it through FreeType and hands out glyph coverage and line
 * metrics, each worked out once and kept. ForLabelFont tries the package first and falls back to
 * SystemFont; both look in the shared Fonts() map before they read a file, and Open fills that
 * map, with a null entry for a failure. Within a font, Metrics and GlyphFor go through CacheFor,
 * which also puts the FreeType face at the requested size. That step has to precede loading a
 * glyph, because a face holds one current size at a time.
 */
#include "engine/TrueTypeFont.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace engine {

struct TrueTypeFont::Face {
    FT_Face face = nullptr;
    // FreeType reads a memory face in place: the bytes live as long as it.
    std::vector<uint8_t> bytes;
    // The destructor body runs before the members are destroyed, so FreeType lets go of the face
    // while the bytes it reads are still there.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

// Starts FreeType on the first call. A failed start is kept as null, so it is logged once and not
// tried again, and Open then records each font it is asked for as unusable.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            log("[TrueTypeFont] FreeType could not start: no label text is drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return library;
}

std::string& SystemFontOverride() {
    static std::string path;
    return path;
}

// Every font opened, by the key it was asked under; a null entry is a name
// that was tried and is not a font (so it is neither read nor reported again).
std::map<std::string, std::unique_ptr<TrueTypeFont>>& Fonts() {
    static std::map<std::string, std::unique_ptr<TrueTypeFont>> fonts;
    return fonts;
}

// An empty file counts as a failed read, the same as one that cannot be opened.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes->empty();
}

// Rounds to whole 1/64 pixels, the unit FreeType sizes use: 12.5 pixels gives 800. Sizes that
// round to the same key share one cache.
int SizeKey(float pixelSize) {
    return static_cast<int>(std::lround(pixelSize * 64));
}

}  // namespace

TrueTypeFont::TrueTypeFont(std::string path, std::unique_ptr<Face> face)
    : m_path(std::move(path)), m_face(std::move(face)) {}

TrueTypeFont::~TrueTypeFont() = default;

std::string TrueTypeFont::SystemFontPath() {
    if (!SystemFontOverride().empty()) return SystemFontOverride();
    // A variable that is set but empty counts as not set.
    const char* fromEnvironment = std::getenv("ZBR_SYSTEM_FONT");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return kDebianSystemFontPath;
}

// Takes effect at the next SystemFont call, since the path is part of the key. Fonts opened under
// the earlier path stay in the map, so pointers to them remain valid.
void TrueTypeFont::SetSystemFontPath(const std::string& path) {
    SystemFontOverride() = path;
}

TrueTypeFont* TrueTypeFont::Open(const std::string& key, const std::string& path,
                                 std::vector<uint8_t> bytes) {
    auto& fonts = Fonts();
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second.get();
    FT_Library library = Library();
    auto face = std::make_unique<Face>();
    // The bytes move into the Face before FreeType sees them, so the address it is given is the
    // buffer that lives as long as the face.
    face->bytes = std::move(bytes);
    if (!library || face->bytes.empty() ||
        FT_New_Memory_Face(library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0,
                           &face->face) != 0) {
        // Remembers the failure, so the next request for this key ends at the lookup above.
        fonts[key] = nullptr;
        return nullptr;
    }
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    auto* font = new TrueTypeFont(path, std::move(face));
    fonts[key].reset(font);
    return font;
}

TrueTypeFont* TrueTypeFont::SystemFont() {
    const std::string path = SystemFontPath();
    // The "system:" and "label:" prefixes keep the two kinds of key apart when a label's font name
    // equals a system path.
    const std::string key = "system:" + path;
    auto& fonts = Fonts();
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second.get();
    std::vector<uint8_t> bytes;
    const bool read = ReadWholeFile(path, &bytes);
    TrueTypeFont* font = Open(key, path, std::move(bytes));
    if (!font)
        log("[TrueTypeFont] system font %s %s: labels in system fonts are drawn as blank boxes (install "
            "fonts-dejavu-core, or name a font file in ZBR_SYSTEM_FONT)",
            path.c_str(), read ? "is not a font FreeType reads" : "cannot be read");
    return font;
}

TrueTypeFont* TrueTypeFont::ForLabelFont(const std::string& fontName) {
    if (!fontName.empty()) {
        FileUtils* files = FileUtils::getInstance();
        // A package rebuilt at the same path may hold other fonts: its time and size are in the key.
        const std::string package = files->getAppPackagePath();
        std::error_code failure;
        // The error_code forms do not throw when the package is missing; the size then goes into
        // the key as 0.
        const auto written = std::filesystem::last_write_time(package, failure).time_since_epoch().count();
        const auto bytes = std::filesystem::file_size(package, failure);
        const std::string key = "label:" + package + "|" + std::to_string(written) + "|" +
                                std::to_string(failure ? 0 : bytes) + "|" + fontName;
        auto& fonts = Fonts();
        auto found = fonts.find(key);
        if (found == fonts.end()) {
            // Most label fonts are not shipped in the package: those fall to the system font.
            TrueTypeFont* packaged = Open(key, fontName, files->getDataFromFile(fontName));
            if (packaged) return packaged;
        } else if (found->second) {
            return found->second.get();
        }
    }
    return SystemFont();
}

// Returns the cache for the size and leaves the face set to that size. A cached size still needs
// FT_Set_Char_Size when another was used in between, or new glyphs would be rendered at the wrong
// size.
TrueTypeFont::SizeCache& TrueTypeFont::CacheFor(float pixelSize) {
    const int key = SizeKey(pixelSize);
    auto found = m_sizes.find(key);
    if (found != m_sizes.end()) {
        if (m_currentSize != key) {
            FT_Set_Char_Size(m_face->face, 0, key, 72, 72);
            m_currentSize = key;
        }
        return found->second;
    }
    // At 72 dots per inch a point is a pixel, so the 1/64 pixel key passes unchanged as the
    // height; a width of 0 means the same as the height.
    FT_Set_Char_Size(m_face->face, 0, key, 72, 72);
    m_currentSize = key;
    SizeCache& cache = m_sizes[key];
    const FT_Size_Metrics& metrics = m_face->face->size->metrics;
    cache.metrics.ascender = static_cast<float>(metrics.ascender) / 64;
    // FreeType gives the descender as negative below the baseline; the sign is turned so that
    // callers get a positive distance.
    cache.metrics.descender = static_cast<float>(-metrics.descender) / 64;
    cache.metrics.lineHeight = static_cast<float>(metrics.height) / 64;
    return cache;
}

TrueTypeFont::LineMetrics TrueTypeFont::Metrics(float pixelSize) {
    return CacheFor(pixelSize).metrics;
}

// The reference stays good as more glyphs are added, because unordered_map does not move its
// elements when it grows and nothing here erases them.
const Glyph& TrueTypeFont::GlyphFor(uint32_t codePoint, float pixelSize) {
    SizeCache& cache = CacheFor(pixelSize);
    auto found = cache.glyphs.find(codePoint);
    if (found != cache.glyphs.end()) return found->second;
    // The entry goes in before rendering, so a glyph that fails to load is kept as an empty one
    // with no advance and is not tried again.
    Glyph& glyph = cache.glyphs[codePoint];
    ++m_rendered;
    FT_Face face = m_face->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    // Other bitmap formats keep their advance and offsets but stay 0 by 0 with no coverage.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        // Rows are copied one at a time because the pitch, the bytes from one row to the next, may
        // be larger than the width; the kept coverage has no padding.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.width,
                  glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
    }
    return glyph;
}

}  // namespace engine
