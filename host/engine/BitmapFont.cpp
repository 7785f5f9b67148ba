/*
 * Turns a font description into shared glyph metrics plus retained page textures, and answers
 * glyph, kerning and page lookups from them. Loading resolves the path, then reuses a live font or
 * its metrics when the package generation matches; otherwise it reads the text, which is parsed
 * again if it changed. Two static maps carry this state between calls, one keyed by resolved path
 * and one by font file name, so loading must stay on one thread. Page textures are fetched last,
 * once valid metrics exist.
 */
#include "engine/BitmapFont.h"

#include "engine/FileUtils.h"
#include "engine/FileUtilsControl.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>

namespace engine {

namespace {

// A key=value pair of a description line; values may be quoted.
struct Pair {
    std::string key;
    std::string value;
};

// Scans from `from`, just past the tag, and keeps the pairs in line order. For example, ` id=0
// file="my page.png"` gives id with 0 and file with my page.png: quotes are stripped and protect
// the space inside. A key with no equals sign gets an empty value.
std::vector<Pair> splitPairs(const std::string& line, size_t from) {
    std::vector<Pair> pairs;
    size_t i = from;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        Pair pair;
        pair.key = line.substr(keyStart, i - keyStart);
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                size_t close = line.find('"', i + 1);
                // An unclosed quote takes the rest of the line as the value, and the scan then
                // ends.
                if (close == std::string::npos) close = n;
                pair.value = line.substr(i + 1, close - i - 1);
                i = close < n ? close + 1 : n;
            } else {
                size_t valueStart = i;
                while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
                pair.value = line.substr(valueStart, i - valueStart);
            }
        }
        // The key is empty after trailing blanks or at a stray equals sign; such a pair is
        // dropped, yet the scan has still moved on, so the loop ends.
        if (!pair.key.empty()) pairs.push_back(pair);
    }
    return pairs;
}

// Garbage and out-of-range numbers read as 0 so that a damaged file cannot
// produce huge glyphs.
int toInt(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // Digits followed by other characters still count: "12px" reads as 12, while "px" and "70000"
    // both read as 0.
    if (end == text.c_str() || errno == ERANGE || value > 65535 || value < -65535) return 0;
    return static_cast<int>(value);
}

// Keeps the trailing slash, so a page name can be appended directly: "fonts/a.fnt" gives "fonts/",
// and "a.fnt" gives an empty folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

BitmapFont::~BitmapFont() {
    // Gives back the reference that load() took for each page.
    for (auto& entry : m_pages) entry.second->release();
}

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& fontFile) {
    // A packaged description is read once while the package stays the same,
    // as the engine keeps each font's description: every label loads its font,
    // so the package is examined once a frame.
    // A list's labels share the font too while any of them holds it: making
    // one per label cost a path lookup and a texture-cache search per page.
    // Held weakly, so the pages still go with the last label that shows them.
    struct Packaged {
        // The package generation the metrics were read under; a different one makes the entry
        // stale.
        unsigned long generation;
        std::shared_ptr<const Metrics> metrics;
        std::weak_ptr<const BitmapFont> font;
    };
    static std::map<std::string, Packaged> packaged;
    const std::string resolved = FileUtils::getInstance()->fullPathForFilename(fontFile);
    // A resolved path that is empty or absolute is treated as outside the package. It gets
    // generation 0, which turns off both the lookup and the storing below, so such a file is read
    // on each load.
    const bool inPackage = !resolved.empty() && resolved[0] != '/';
    const unsigned long generation = inPackage ? hosttest::appPackageGenerationOfFrame() : 0;
    std::shared_ptr<const Metrics> metrics;
    auto known = packaged.find(resolved);
    if (known != packaged.end() && generation != 0 && known->second.generation == generation) {
        std::shared_ptr<const BitmapFont> shared = known->second.font.lock();
        // Two names can resolve to the same path. Page names are joined to the folder of the name
        // as given, and getFontFile() reports that name, so a font is shared only under an equal
        // name; otherwise just the metrics are reused.
        if (shared && shared->m_fontFile == fontFile) return shared;
        metrics = known->second.metrics;
    } else {
        std::string text =
            fontFile.empty() ? std::string() : FileUtils::getInstance()->getStringFromFile(fontFile);
        if (text.empty()) {
            log("[BitmapFont] cannot read font file %s", fontFile.c_str());
            return nullptr;
        }
        metrics = metricsOf(fontFile, text);
        if (!metrics) {
            log("[BitmapFont] %s is not a font description", fontFile.c_str());
            return nullptr;
        }
        // Stored before the pages load, so a failed page image does not cost a second read of the
        // description.
        if (generation != 0) packaged[resolved] = Packaged{generation, metrics, {}};
    }
    // The constructor is private, which rules out make_shared. Returning early below destroys this
    // font, and its destructor releases the pages retained so far.
    std::shared_ptr<BitmapFont> font(new BitmapFont());
    font->m_fontFile = fontFile;
    font->m_metrics = metrics;
    std::string folder = folderOf(fontFile);
    for (const auto& entry : metrics->pageFiles) {
        Texture2D* texture = TextureCache::getInstance()->addImage(folder + entry.second);
        if (!texture) {
            log("[BitmapFont] cannot load page %s of %s", entry.second.c_str(), fontFile.c_str());
            return nullptr;
        }
        // The font needs its own reference, as its destructor releases one for each page in the
        // map.
        texture->retain();
        font->m_pages[entry.first] = texture;
    }
    // The entry exists by now, either found above with this generation or just stored. Recording
    // the font after its last page means a partly loaded one is never shared.
    if (generation != 0) packaged[resolved].font = font;
    return font;
}

std::shared_ptr<const BitmapFont::Metrics> BitmapFont::metricsOf(const std::string& fontFile,
                                                                 const std::string& text) {
    // The last text read for each file name: a file rewritten in place (a
    // downloaded pack, a test's fixture) is parsed again.
    struct Parsed {
        std::string text;
        std::shared_ptr<const Metrics> metrics;
    };
    static std::map<std::string, Parsed> parsed;
    auto found = parsed.find(fontFile);
    // The whole text is compared, so equal content shares one Metrics object and any edit leads to
    // a new parse. Fonts already made keep the old metrics through their own pointer.
    if (found != parsed.end() && found->second.text == text) return found->second.metrics;
    std::shared_ptr<const Metrics> metrics = parse(text);
    // Text that does not parse also removes the previous entry for that name, and null goes back
    // to the caller.
    if (metrics)
        parsed[fontFile] = Parsed{text, metrics};
    else if (found != parsed.end())
        parsed.erase(found);
    return metrics;
}

std::shared_ptr<const BitmapFont::Metrics> BitmapFont::parse(const std::string& text) {
    auto metrics = std::make_shared<Metrics>();
    bool sawCommon = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline leaves the carriage return of a CRLF file on the line, where it would end up in
        // the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t tagEnd = line.find_first_of(" \t");
        std::string tag = line.substr(0, tagEnd);
        std::vector<Pair> pairs =
            tagEnd == std::string::npos ? std::vector<Pair>() : splitPairs(line, tagEnd);
        if (tag == "common") {
            sawCommon = true;
            for (const Pair& p : pairs) {
                if (p.key == "lineHeight") metrics->lineHeight = toInt(p.value);
            }
        } else if (tag == "page") {
            int id = 0;
            std::string file;
            for (const Pair& p : pairs) {
                if (p.key == "id") id = toInt(p.value);
                if (p.key == "file") file = p.value;
            }
            // A page line without a file name is ignored; a repeated id keeps the later file.
            if (!file.empty()) metrics->pageFiles[id] = file;
        } else if (tag == "char") {
            BitmapGlyph glyph;
            // Stays -1 when the line has no id, so the range check below drops the glyph.
            long id = -1;
            for (const Pair& p : pairs) {
                if (p.key == "id")
                    id = std::strtol(p.value.c_str(), nullptr, 10);
                else if (p.key == "x")
                    glyph.x = toInt(p.value);
                else if (p.key == "y")
                    glyph.y = toInt(p.value);
                else if (p.key == "width")
                    glyph.width = toInt(p.value);
                else if (p.key == "height")
                    glyph.height = toInt(p.value);
                else if (p.key == "xoffset")
                    glyph.xOffset = toInt(p.value);
                else if (p.key == "yoffset")
                    glyph.yOffset = toInt(p.value);
                else if (p.key == "xadvance")
                    glyph.xAdvance = toInt(p.value);
                else if (p.key == "page")
                    glyph.page = toInt(p.value);
            }
            // Negative sizes become 0, and a glyph without area draws nothing but still advances
            // the pen.
            if (glyph.width < 0) glyph.width = 0;
            if (glyph.height < 0) glyph.height = 0;
            // 0x10FFFF is the last Unicode code point. A repeated id replaces the earlier glyph.
            if (id >= 0 && id <= 0x10FFFF) metrics->glyphs[static_cast<uint32_t>(id)] = glyph;
        } else if (tag == "kerning") {
            long first = -1, second = -1;
            int amount = 0;
            for (const Pair& p : pairs) {
                if (p.key == "first") first = std::strtol(p.value.c_str(), nullptr, 10);
                if (p.key == "second") second = std::strtol(p.value.c_str(), nullptr, 10);
                if (p.key == "amount") amount = toInt(p.value);
            }
            // Both code points are range-checked before packing, so neither half can spill into
            // the other. The first goes in the upper 32 bits: the pair 65, 86 is stored under 65 *
            // 2^32 + 86, apart from 86, 65. kerning() must build its key the same way.
            if (first >= 0 && first <= 0x10FFFF && second >= 0 && second <= 0x10FFFF)
                metrics->kernings[(static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second)] =
                    amount;
        }
    }
    if (metrics->lineHeight < 0) metrics->lineHeight = 0;
    if (!sawCommon || metrics->glyphs.empty()) return nullptr;
    // The map's nodes stay where they are while the metrics live.
    for (const auto& entry : metrics->glyphs) {
        // The map is ordered by code point, so the ASCII glyphs come first and the loop can stop
        // at 128.
        if (entry.first >= 128) break;
        metrics->ascii[entry.first] = &entry.second;
    }
    return metrics;
}

const BitmapGlyph* BitmapFont::glyph(uint32_t codePoint) const {
    // The comparison also keeps the index inside the 128-entry table.
    if (codePoint < 128) return m_metrics->ascii[codePoint];
    auto it = m_metrics->glyphs.find(codePoint);
    return it == m_metrics->glyphs.end() ? nullptr : &it->second;
}

// The order of the pair matters, and a pair without an entry adds 0.
int BitmapFont::kerning(uint32_t first, uint32_t second) const {
    auto it = m_metrics->kernings.find((static_cast<uint64_t>(first) << 32) | second);
    return it == m_metrics->kernings.end() ? 0 : it->second;
}

// The texture is borrowed: the font keeps the reference, so a caller that outlives the font must
// retain it.
Texture2D* BitmapFont::page(int id) const {
    auto it = m_pages.find(id);
    return it == m_pages.end() ? nullptr : it->second;
}

}  // namespace engine
