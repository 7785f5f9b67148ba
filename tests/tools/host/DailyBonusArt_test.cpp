// The desktop host's daily bonus sheets: every object of the screen's, the wheel's, the panel's, its share
// widget's and the stages' layouts that is drawn from a frame finds that frame (or animation) in its screen's
// sheet, at the size its layout entry gives, in both the standard and the HD sheet; and each sheet's image
// loads. The HUD's three currency flights find their turning animations.
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/ZBRSpriteFrame.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kAssets = std::string(ZBR_FIXTURES_DIR) + "/../../tools/host/assets";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Text(engine::Dictionary* entry, const char* key) {
    auto* value = dynamic_cast<const engine::String*>(entry->objectForKey(key));
    return value ? value->getString() : std::string();
}

// Objects the views build without a frame of their own: labels, holders of other widgets, particle effects,
// the wedges' anchor and the wheel built from the wheel's own layout.
bool DrawnFromAFrame(const std::string& type, const std::string& name) {
    static const std::set<std::string> frameless{"Label", "Holder", "Particles", "Segment"};
    if (frameless.count(type)) return false;
    return !(type == "SpinWheel" && name == "SpinWheel");
}

class DailyBonusArtTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        folders.SetPackageFromFolder(kAssets);
    }
};

TEST_F(DailyBonusArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    const char* layouts[] = {
        "DailyBonusScreen_layout_iPhone4.json",     "DailyBonusScreen_layout_iPhone5.json",
        "DailyBonusWheelWidget_layout_widget.json", "SpinWheel_layout_widget.json",
        "SpinWheelWedge_layout_widget.json",        "DailyBonusBaseWidget_layout_widget.json",
        "VipBonusWidget_layout_widget.json",        "RetentionBonusWidget_layout_widget.json",
        "FriendBonusWidget_layout_widget.json",     "ActionShareWidget_layout_widget.json"};
    for (bool hd : {false, true}) {
        SCOPED_TRACE(hd ? "HD" : "standard");
        SetHD(hd);
        zobrin::ZBRSpriteFrameCache::PurgeCachedData();
        std::set<std::string> loaded;
        for (const char* file : layouts) {
            SCOPED_TRACE(file);
            auto* layout = dynamic_cast<engine::Dictionary*>(
                zobrin::ZBRJSONParser::ParseData(ReadFile(kAssets + "/" + file)));
            ASSERT_NE(layout, nullptr);
            const std::string sheet = Text(layout, "screenName") + "_00";
            if (loaded.insert(sheet).second) {
                EXPECT_NE(zobrin::ZBRTextureCache::LoadTexture(sheet, false, "png", false), nullptr) << sheet;
                zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheet, false);
            }
            auto* objects = dynamic_cast<engine::Array*>(layout->objectForKey("objects"));
            ASSERT_NE(objects, nullptr);
            for (engine::Object* item : *objects) {
                auto* entry = dynamic_cast<engine::Dictionary*>(item);
                ASSERT_NE(entry, nullptr);
                const std::string name = Text(entry, "name");
                if (!DrawnFromAFrame(Text(entry, "type"), name)) continue;
                const std::string path = sheet + "/" + name;
                SCOPED_TRACE(path);
                // A still is a frame of the sheet's own folder; an animation is a folder of its own.
                const zobrin::ZBRSpriteFrame* frame = nullptr;
                zobrin::ZBRSpriteAnimation* folder =
                    zobrin::ZBRSpriteFrameCache::SpriteAnimationByName(sheet);
                if (zobrin::ZBRSpriteFrameCache::ContainsSpriteFramesWithName(path)) {
                    frame = folder->FrameAtIndex(folder->FrameIndexWithName(name));
                } else if (zobrin::ZBRSpriteAnimation* animation =
                               zobrin::ZBRSpriteFrameCache::SpriteAnimationByName(path)) {
                    EXPECT_GE(animation->count(), 2);
                    frame = animation->FrameAtIndex(0);
                }
                ASSERT_NE(frame, nullptr);
                // Layout sizes are HD pixels; frames are points.
                EXPECT_FLOAT_EQ(frame->getRect()->width, std::stof(Text(entry, "w")) / 2);
                EXPECT_FLOAT_EQ(frame->getRect()->height, std::stof(Text(entry, "h")) / 2);
            }
        }
    }
}

TEST_F(DailyBonusArtTest, TheHudFlightsFindTheirTurningCoins) {
    for (bool hd : {false, true}) {
        SCOPED_TRACE(hd ? "HD" : "standard");
        SetHD(hd);
        zobrin::ZBRSpriteFrameCache::PurgeCachedData();
        for (const char* sheet : {"CoinAnim_00", "PowerUpAnim_00", "EnergyAnim_00"}) {
            SCOPED_TRACE(sheet);
            EXPECT_NE(zobrin::ZBRTextureCache::LoadTexture(sheet, false, "png", false), nullptr);
            zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheet, false);
            // A flight plays the sheet's own folder as one animation.
            zobrin::ZBRSpriteAnimation* animation = zobrin::ZBRSpriteFrameCache::SpriteAnimationByName(sheet);
            ASSERT_NE(animation, nullptr);
            EXPECT_GE(animation->count(), 2);
        }
    }
}

}  // namespace
