// What the desktop host's art tests share: each object of a host layout that its view draws from a frame
// finds that frame in its screen's sheet ("<screenName>_00") at the size its layout entry gives, and the
// sheet's image loads, at both scales.
#pragma once

#include "framework/core/ZBRJSONParser.h"
#include "framework/display/ZBRSpriteFrame.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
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
