// The desktop host's daily bonus sheets: every object of the screen's, the wheel's, the panel's, its share
// widget's and the stages' layouts that is drawn from a frame finds that frame (or animation) in its screen's
// sheet, at the size its layout entry gives, in both the standard and the HD sheet; and each sheet's image
// loads. The HUD's three currency flights find their turning animations. The screen's animations give back
// every scale they add, so the mascot and the total end each one at their own size; the labels that stand
// side by side on a stage keep their texts apart; the collect buttons show their captions whole and readable.
#include "tools/host/HostArtCheck.h"

#include "framework/ui/text/KSBMFontLabel.h"

#include <json/json.h>

#include <map>

namespace {

// Objects the views build without a frame of their own: labels, holders of other widgets, particle effects,
// the wedges' anchor and the wheel built from the wheel's own layout.
const std::set<std::string> kFrameless{"Label", "Holder", "Particles", "Segment", "SpinWheel:SpinWheel"};

using DailyBonusArtTest = hostart::ArtTest;

TEST_F(DailyBonusArtTest, EveryFrameTheLayoutsNameIsInItsSheetAtItsLayoutSize) {
    ExpectFramesInSheets({
        {"DailyBonusScreen_layout_iPhone4.json", kFrameless, {"Mascot"}},
        {"DailyBonusScreen_layout_iPhone5.json", kFrameless, {"Mascot"}},
        {"DailyBonusWheelWidget_layout_widget.json", kFrameless, {"QuickStopAnim"}},
        {"SpinWheel_layout_widget.json", kFrameless},
        {"SpinWheelWedge_layout_widget.json", kFrameless},
        {"DailyBonusBaseWidget_layout_widget.json", kFrameless},
        {"VipBonusWidget_layout_widget.json", kFrameless},
        {"RetentionBonusWidget_layout_widget.json", kFrameless},
        {"FriendBonusWidget_layout_widget.json", kFrameless},
        {"ActionShareWidget_layout_widget.json", kFrameless},
    });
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

// The screen plays its sequences one after another and the amounts add up: a growth left standing grew the
// mascot with every sequence until it ran off the screen.
TEST_F(DailyBonusArtTest, EachAnimationGivesBackTheScaleItAdds) {
    Json::Value config;
    std::istringstream(hostart::ReadFile(hostart::Assets() + "/DailyBonusAnimConfig.json")) >> config;
    const Json::Value& actions = config["action"];
    ASSERT_TRUE(actions.isObject());
    for (const std::string& animation : config.getMemberNames()) {
        if (animation == "action" || animation == "init") continue;
        SCOPED_TRACE(animation);
        std::map<std::string, double> added;
        for (const Json::Value& group : config[animation])
            for (const std::string& object : group.getMemberNames())
                for (const std::string& action : group[object].getMemberNames()) {
                    ASSERT_TRUE(actions.isMember(action)) << action;
                    added[object] += actions[action]["s"].asDouble();
                }
        for (const auto& [object, scale] : added) EXPECT_NEAR(scale, 0, 1e-9) << object;
    }
}

// Two numbers closer than a space read as one ("1,000 1").
TEST_F(DailyBonusArtTest, TheStagesSideBySideLabelsStandFurtherApartThanASpace) {
    const struct {
        const char* layout;
        const char* left;
        const char* leftText;
        const char* right;
        const char* rightText;
    } pairs[] = {
        {"VipBonusWidget_layout_widget.json", "VipBonusAmount", "1,000", "VipBonusMultiplier", "10X"},
        {"FriendBonusWidget_layout_widget.json", "FriendBonusAmount", "1,000", "FriendsNumber", "99"},
    };
    for (bool hd : {false, true}) {
        SCOPED_TRACE(hd ? "HD" : "standard");
        SetHD(hd);
        for (const auto& pair : pairs) {
            SCOPED_TRACE(pair.right);
            const auto line = [&pair](const char* label, const std::string& text) {
                return hostart::LabelLine<zobrin::KSBMFontLabel>("DailyBonusFontConfig.json", pair.layout,
                                                                 label, text);
            };
            const hostart::Box left = line(pair.left, pair.leftText);
            const hostart::Box right = line(pair.right, pair.rightText);
            ASSERT_LT(left.x0, left.x1);
            ASSERT_LT(right.x0, right.x1);
            const hostart::Box space = line(pair.right, " ");
            EXPECT_GT(right.x0 - left.x1, space.x1 - space.x0);
        }
    }
}

// The panel lays the buy caption over its button, but nothing over the collect button, which carries its own.
TEST_F(DailyBonusArtTest, TheCollectButtonsShowTheirCaptionsWholeAndReadable) {
    hostart::ExpectCaptions({
        {"DailyBonusBaseWidget_00", "CollectBtn"},
        {"DailyBonusBaseWidget_00", "CollectAndBuy", {230, 180, 40}},
    });
}

}  // namespace
