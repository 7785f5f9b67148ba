// What the desktop host's art tests share: each object of a host layout that its view draws from a frame
// finds that frame in its screen's sheet ("<screenName>_00") at the size its layout entry gives, and the
// sheet's image loads, at both scales; where a label of a host layout shows a text; and that a frame that
// carries its own caption shows it whole and readable.
#pragma once

#include "engine/Image.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/ZBRSpriteFrame.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/text/PlatformFontAssetManager.h"
#include "support/DisplayTestScene.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hostart {

inline const std::string& Assets() {
    static const std::string folder = std::string(ZBR_FIXTURES_DIR) + "/../../tools/host/assets";
    return folder;
}

using zbrtest::ReadFile;

inline std::string Text(engine::Dictionary* entry, const char* key) {
    auto* value = dynamic_cast<const engine::String*>(entry->objectForKey(key));
    return value ? value->getString() : std::string();
}

// A layout file, the entry types and names its views build without a frame of their own ("type:name" for
// one entry whose name is also a type of others), and the names it plays as an animation: a folder of its
// own in the sheet, of two frames or more.
struct LayoutCase {
    const char* file;
    std::set<std::string> frameless;
    std::set<std::string> animated = {};
};

// A rectangle in layout points, y up.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The entry of that name in a host layout: its centre in points, its size in HD pixels; a nameless entry when
// there is none.
inline zobrin::layoutData LayoutEntry(const std::string& layoutFile, const std::string& name) {
    auto* layout = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(ReadFile(Assets() + "/" + layoutFile)));
    auto* objects = layout ? dynamic_cast<engine::Array*>(layout->objectForKey("objects")) : nullptr;
    if (!objects) return {};
    for (engine::Object* item : *objects) {
        auto* entry = dynamic_cast<engine::Dictionary*>(item);
        if (!entry || Text(entry, "name") != name) continue;
        return {Text(entry, "type"),         name,
                std::stof(Text(entry, "x")), std::stof(Text(entry, "y")),
                std::stof(Text(entry, "w")), std::stof(Text(entry, "h"))};
    }
    return {};
}

// What the entry covers, in points.
inline Box EntryBox(const zobrin::layoutData& entry) {
    return {entry.x - entry.w / 4, entry.y - entry.h / 4, entry.x + entry.w / 4, entry.y + entry.h / 4};
}

// The line a label of a host layout shows the text on, in points, when its view builds it as a Label from its
// entry, styled by the font configuration; an empty box without the entry or a font for it.
template <class Label>
Box LabelLine(const std::string& fontConfig, const std::string& layoutFile, const std::string& name,
              const std::string& text) {
    const zobrin::layoutData entry = LayoutEntry(layoutFile, name);
    zobrin::PlatformFontAssetManager fonts;
    fonts.LoadFontConfigFile(fontConfig, "");
    Label* label = entry.name.empty() ? nullptr : fonts.CreateCustomLabel<Label>(text, nullptr, entry);
    if (!label) return {};
    // The text node counts HD pixels on an HD display; the line is centred on the label's origin.
    const float divisor = zobrin::EngineUtils::GetInstance()->getIsHDDisplay() ? 2 : 1;
    const float w = label->GetSize().width * label->GetXScale() / divisor;
    const float h = label->GetSize().height * label->GetYScale() / divisor;
    const engine::Point at = label->GetOrigin();
    label->release();
    return {at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2};
}

// A frame that carries its caption: its sheet and name, and, for a caption drawn clear of any back of its own
// (laid over a button), the colour of what it sits on; a round frame's edge is the white rim of its disc.
struct CaptionCase {
    const char* sheet;
    const char* frame;
    std::vector<int> under = {};
    bool round = false;
};

// The contrast ratio of two colours, from their relative luminances.
inline double Contrast(const int* a, const int* b) {
    const auto luminance = [](const int* c) {
        double sum = 0;
        const double weights[3] = {0.2126, 0.7152, 0.0722};
        for (int k = 0; k < 3; ++k) {
            const double v = c[k] / 255.0;
            sum += weights[k] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each frame's caption, at both scales: its letters (pixels other than the frame's back colour inside its
// white edge, or any drawn pixel of a clear caption) are there, stop short of the edge, so none is cut off by
// it, and their strongest pixel stands out from the back by 2.5 to 1 at least, as white on gold does not.
inline void ExpectCaptions(const std::vector<CaptionCase>& cases) {
    for (const char* suffix : {"", "-hd"}) {
        SCOPED_TRACE(*suffix ? "HD" : "standard");
        const int scale = *suffix ? 2 : 1;
        std::map<std::string, engine::Image> images;
        std::map<std::string, Json::Value> sheets;
        for (const CaptionCase& c : cases) {
            SCOPED_TRACE(std::string(c.sheet) + "/" + c.frame);
            const std::string sheet = c.sheet + std::string(suffix);
            if (!sheets.count(sheet)) {
                std::istringstream(ReadFile(Assets() + "/" + sheet + ".json")) >> sheets[sheet];
                ASSERT_TRUE(zbrtest::ReadImageFile(Assets() + "/" + sheet + ".png", &images[sheet]));
            }
            const engine::Image& image = images[sheet];
            Json::Value place;
            for (const Json::Value& frame : sheets[sheet]["frames"])
                if (frame["filename"].asString() == std::string(c.sheet) + "/" + c.frame + ".png")
                    place = frame["frame"];
            ASSERT_TRUE(place.isObject()) << "no such frame";
            const int x0 = place["x"].asInt(), y0 = place["y"].asInt();
            const int w = place["w"].asInt(), h = place["h"].asInt();
            const auto at = [&](int x, int y) {
                return image.getData() + (static_cast<size_t>(y0 + y) * image.getWidth() + x0 + x) * 4;
            };
            const bool clear = !c.under.empty();
            // A clear caption has no edge; a framed one's back is the commonest colour inside its edge.
            const int edge = clear ? 0 : scale;
            // How far a pixel's centre lies inside a round frame's disc; outside it is clear.
            const auto inside = [&](int x, int y) {
                return std::min(w, h) / 2.0 - std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
            };
            const auto onEdge = [&](int x, int y) {
                return c.round ? inside(x, y) < edge : x < edge || y < edge || x >= w - edge || y >= h - edge;
            };
            const auto nextToEdge = [&](int x, int y) {
                return c.round ? inside(x, y) < 2 * edge
                               : x == edge || y == edge || x == w - edge - 1 || y == h - edge - 1;
            };
            int back[3] = {0, 0, 0};
            if (clear) {
                std::copy(c.under.begin(), c.under.end(), back);
            } else {
                std::map<std::vector<int>, int> counts;
                for (int y = edge; y < h - edge; ++y)
                    for (int x = edge; x < w - edge; ++x) {
                        if (onEdge(x, y)) continue;
                        const unsigned char* p = at(x, y);
                        ++counts[{p[0], p[1], p[2]}];
                    }
                const auto commonest =
                    std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
                std::copy(commonest->first.begin(), commonest->first.end(), back);
            }
            int letters = 0, touching = 0;
            double strongest = 1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const unsigned char* p = at(x, y);
                    if (c.round && inside(x, y) < 0) continue;
                    if (onEdge(x, y)) {
                        // Letters run over the white edge only where the caption is too wide or tall for it.
                        if (p[0] != 255 || p[1] != 255 || p[2] != 255) ++touching;
                        continue;
                    }
                    int seen[3];
                    for (int k = 0; k < 3; ++k) seen[k] = clear ? p[k] + back[k] * (255 - p[3]) / 255 : p[k];
                    const bool letter = clear ? p[3] > 0
                                              : std::abs(seen[0] - back[0]) + std::abs(seen[1] - back[1]) +
                                                        std::abs(seen[2] - back[2]) >
                                                    24;
                    if (!letter) continue;
                    ++letters;
                    strongest = std::max(strongest, Contrast(seen, back));
                    if (nextToEdge(x, y)) ++touching;
                }
            EXPECT_GE(letters, 12 * scale * scale) << "no caption";
            EXPECT_EQ(touching, 0) << "the caption reaches the frame's edge";
            EXPECT_GE(strongest, 2.5) << "the caption does not stand out from its back";
        }
    }
}

class ArtTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        folders.SetPackageFromFolder(Assets());
    }

    void ExpectFramesInSheets(const std::vector<LayoutCase>& layouts) {
        for (bool hd : {false, true}) {
            SCOPED_TRACE(hd ? "HD" : "standard");
            SetHD(hd);
            zobrin::ZBRSpriteFrameCache::PurgeCachedData();
            std::set<std::string> loaded;
            for (const LayoutCase& layoutCase : layouts) ExpectFramesInSheet(layoutCase, hd, loaded);
        }
    }

private:
    void ExpectFramesInSheet(const LayoutCase& layoutCase, bool hd, std::set<std::string>& loaded) {
        SCOPED_TRACE(layoutCase.file);
        auto* layout = dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRJSONParser::ParseData(ReadFile(Assets() + "/" + layoutCase.file)));
        ASSERT_NE(layout, nullptr);
        const std::string sheet = Text(layout, "screenName") + "_00";
        if (loaded.insert(sheet).second) {
            // Also the empty sheets of screens that draw nothing of their own: a missing one is reported.
            EXPECT_FALSE(ReadFile(Assets() + "/" + sheet + (hd ? "-hd.json" : ".json")).empty()) << sheet;
            EXPECT_NE(zobrin::ZBRTextureCache::LoadTexture(sheet, false, "png", false), nullptr) << sheet;
            zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheet, false);
        }
        auto* objects = dynamic_cast<engine::Array*>(layout->objectForKey("objects"));
        ASSERT_NE(objects, nullptr);
        for (engine::Object* item : *objects) {
            auto* entry = dynamic_cast<engine::Dictionary*>(item);
            ASSERT_NE(entry, nullptr);
            const std::string name = Text(entry, "name");
            const std::string type = Text(entry, "type");
            if (layoutCase.frameless.count(type) || layoutCase.frameless.count(name) ||
                layoutCase.frameless.count(type + ":" + name))
                continue;
            const std::string path = sheet + "/" + name;
            SCOPED_TRACE(path);
            const zobrin::ZBRSpriteFrame* frame = nullptr;
            if (layoutCase.animated.count(name)) {
                zobrin::ZBRSpriteAnimation* animation =
                    zobrin::ZBRSpriteFrameCache::SpriteAnimationByName(path);
                ASSERT_NE(animation, nullptr);
                EXPECT_GE(animation->count(), 2);
                frame = animation->FrameAtIndex(0);
            } else {
                // A still is a frame of the sheet's own folder.
                ASSERT_TRUE(zobrin::ZBRSpriteFrameCache::ContainsSpriteFramesWithName(path));
                zobrin::ZBRSpriteAnimation* folder =
                    zobrin::ZBRSpriteFrameCache::SpriteAnimationByName(sheet);
                ASSERT_NE(folder, nullptr);
                frame = folder->FrameAtIndex(folder->FrameIndexWithName(name));
            }
            ASSERT_NE(frame, nullptr);
            // Layout sizes are HD pixels; frames are points.
            EXPECT_FLOAT_EQ(frame->getRect()->width, std::stof(Text(entry, "w")) / 2);
            EXPECT_FLOAT_EQ(frame->getRect()->height, std::stof(Text(entry, "h")) / 2);
        }
    }
};

}  // namespace hostart
