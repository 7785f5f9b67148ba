// Draws the host's bitmap font sheets (assets/fonts/TestFont.png and its HD
// twin) with glyphs of DejaVu Sans Mono through the engine's FreeType fonts.
// The font descriptions (.fnt) stay as they are: every character keeps its
// cell, offsets and advance, so layouts and label widths do not move; each
// cell gets the character's glyph, centred on its advance, white and
// premultiplied as the engine draws its sheets. Run by hand after a change:
//   build/dev/tools/zbr_font_art tools/host/assets/fonts
#include "engine/Image.h"
#include "engine/TrueTypeFont.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kMonoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

int Field(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + "=");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + name.size() + 2);
}

// One sheet from its description: the cells of every character filled with
// its glyph at a size that fits the cell (baseline three quarters down).
bool DrawSheet(const std::string& folder, const std::string& name) {
    std::ifstream in(folder + "/" + name + ".fnt");
    if (!in) {
        std::fprintf(stderr, "no %s/%s.fnt\n", folder.c_str(), name.c_str());
        return false;
    }
    int width = 0, height = 0;
    struct Cell {
        int id, x, y, w, h;
    };
    std::vector<Cell> cells;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("common ", 0) == 0) {
            width = Field(line, "scaleW");
            height = Field(line, "scaleH");
        } else if (line.rfind("char ", 0) == 0) {
            cells.push_back({Field(line, "id"), Field(line, "x"), Field(line, "y"), Field(line, "width"),
                             Field(line, "height")});
        }
    }
    if (width <= 0 || height <= 0) return false;
    engine::TrueTypeFont* font = engine::TrueTypeFont::SystemFont();
    if (!font) return false;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 0);
    for (const Cell& cell : cells) {
        if (cell.w <= 0 || cell.h <= 0) continue;
        // The mono font's advance is 0.6 of its size: a size that fills the cell's width.
        const float size = std::floor(cell.w / 0.6f);
        const engine::Glyph& glyph = font->GlyphFor(static_cast<uint32_t>(cell.id), size);
        const int baseline = cell.y + (cell.h * 3) / 4;
        const int left = cell.x + static_cast<int>(std::lround((cell.w - glyph.advance) / 2)) + glyph.left;
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column) {
                const int x = left + column;
                const int y = baseline - glyph.top + row;
                if (x < cell.x || x >= cell.x + cell.w || y < cell.y || y >= cell.y + cell.h) continue;
                const unsigned char c = glyph.coverage[static_cast<size_t>(row) * glyph.width + column];
                unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = p[1] = p[2] = p[3] = c;
            }
    }
    engine::Image image;
    const std::string out = folder + "/" + name + ".png";
    if (!image.initWithRawData(rgba.data(), width, height) || !image.saveToFile(out)) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return false;
    }
    std::printf("wrote %s (%zu glyphs)\n", out.c_str(), cells.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FONTS_FOLDER\n", argv[0]);
        return 64;
    }
    engine::TrueTypeFont::SetSystemFontPath(kMonoFont);
    const bool drawn = DrawSheet(argv[1], "TestFont") && DrawSheet(argv[1], "TestFont-hd");
    return drawn ? 0 : 1;
}
