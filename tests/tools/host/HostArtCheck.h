// What the desktop host's art tests share: each object of a host layout that its view draws from a frame
// finds that frame in its screen's sheet ("<screenName>_00") at the size its layout entry gives, and the
// sheet's image loads, at both scales; and where a label of a host layout shows a text.
#pragma once

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/ZBRSpriteFrame.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/text/PlatformFontAssetManager.h"
#include "support/DisplayTestScene.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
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
