// The cloud cover of the map transitions: the clouds laid out from their
// "Tween" entries with their sheet frames and centred on their left edges,
// the closing and opening tweens picked by the device's suffix and started
// once per phase while the screen is drawn every call, a missing cloud, and
// a whole transition run by the loading screen with the cloud screen as its
// delegate, released when the delegate is replaced.
#include "framework/ui/screens/LobbyCloudAnimationScreen.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRMotionTween.h"
#include "framework/display/ZBRMotionTweenCache.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"

#include "support/ScreenTestKit.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using zobrin::EngineUtils;
using zobrin::LobbyCloudAnimationScreen;

const char kSheet[] = R"({"frames": [
  {"filename": "Lumbra_TransitionScreen_00/Cloud1.png", "frame": {"x": 0, "y": 0, "w": 100, "h": 50},
   "rotated": false, "trimmed": false, "spriteSourceSize": {"x": 0, "y": 0, "w": 100, "h": 50},
   "sourceSize": {"w": 100, "h": 50}},
  {"filename": "Lumbra_TransitionScreen_00/Cloud2.png", "frame": {"x": 0, "y": 50, "w": 100, "h": 50},
   "rotated": false, "trimmed": false, "spriteSourceSize": {"x": 0, "y": 0, "w": 100, "h": 50},
   "sourceSize": {"w": 100, "h": 50}}],
  "meta": {"image": "Lumbra_TransitionScreen_00.png", "format": "RGBA8888", "size": {"w": 100, "h": 100}}})";

std::string Layout(bool withCloud2) {
    std::string objects =
        R"({"name": "Cloud1", "type": "Tween", "x": 100, "y": 160, "w": 200, "h": 100},
           {"name": "Haze", "type": "Tween", "x": 10, "y": 10, "w": 20, "h": 20},
           {"name": "Cloud2", "type": "Decoration", "x": 20, "y": 20, "w": 20, "h": 20})";
    if (withCloud2)
        objects += R"(, {"name": "Cloud2", "type": "Tween", "x": 380, "y": 150, "w": 200, "h": 100})";
    return R"({"screenName": "Lumbra_TransitionScreen", "objects": [)" + objects + "]}";
}

// A 60-frame tween whose x runs from 0 to `endX`, so that each file moves its
// cloud distinctly.
std::string Tween(int endX) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Motion duration="60" xmlns="fl.motion.*">
  <source><Source frameRate="60" x="0" y="0" scaleX="1" scaleY="1" rotation="0"/></source>
  <Keyframe index="0" x="0" y="0"/>
  <Keyframe index="59" x=")" +
           std::to_string(endX) + R"(" y="0"/>
</Motion>)";
}

class LobbyCloudAnimationScreenTest : public zbrtest::ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        EngineUtils* u = EngineUtils::GetInstance();
        saved[0] = u->getIsIPad();
        saved[1] = u->getIsIPhone5();
        saved[2] = u->getIsIPhoneX();
        Package(true);
    }
    void TearDown() override {
        zobrin::ZBRLoadingScreen::GetInstance()->SetDelegate(nullptr);
        SetDevice(saved[0], saved[1], saved[2]);
        ScreenTestScene::TearDown();
    }
    void Package(bool withCloud2) {
        std::vector<std::pair<std::string, std::string>> assets{
            {"Lumbra_TransitionScreen_00.json", kSheet},
            {"Lumbra_TransitionScreen_00-hd.json", kSheet},
            {"Lumbra_TransitionScreen_00.png", zbrtest::MakePNG(100, 100)},
            {"Lumbra_TransitionScreen_00-hd.png", zbrtest::MakePNG(100, 100)}};
        for (const char* device : {"iPhone4", "iPhone5", "iPad", "iPhoneX"})
            assets.emplace_back(std::string("Lumbra_TransitionScreen_layout_") + device + ".json",
                                Layout(withCloud2));
        int endX = 100;
        for (const char* suffix : {"", "_iPad", "_iPhoneX"})
            for (const char* cloud : {"Lumbra_Cloud1", "Lumbra_Cloud2", "Lumbra_Cloud3", "Lumbra_Cloud4"}) {
                assets.emplace_back(std::string(cloud) + suffix + ".xml", Tween(endX));
                endX += 10;
            }
        folders.SetPackagedAssets(assets);
    }
    static void SetDevice(bool iPad, bool iPhone5, bool iPhoneX) {
        EngineUtils* u = EngineUtils::GetInstance();
        u->setIsIPad(iPad);
        u->setIsIPhone5(iPhone5);
        u->setIsIPhoneX(iPhoneX);
    }
    // Where the tween of that name puts a cloud after `frames` steps.
    static float TweenX(const std::string& name, int frames) {
        zobrin::ZBRMotionTween* tween = zobrin::ZBRMotionTweenCache::GetMotionTweenByName(name);
        return tween ? tween->GetCenterXOffset(frames) : -1;
    }
    static LobbyCloudAnimationScreen* Make() { return new LobbyCloudAnimationScreen(); }
    static void Release(LobbyCloudAnimationScreen* screen) {
        static_cast<zobrin::ZBRLoadingScreenDelegate*>(screen)->release();
    }

    bool saved[3] = {false, false, false};
};

TEST_F(LobbyCloudAnimationScreenTest, TheCloudsComeFromTheirTweenEntriesCentredOnTheirLeftEdges) {
    LobbyCloudAnimationScreen* screen = Make();
    ASSERT_NE(screen->GetCloud1(), nullptr);
    ASSERT_NE(screen->GetCloud2(), nullptr);
    EXPECT_EQ(screen->getNumberOfChildren(), 2) << "only the two clouds are built";
    EXPECT_EQ(screen->GetLayoutObjectCount(), 0) << "nothing is handed back to the layouter";
    EXPECT_NE(screen->GetCloud1()->GetTexture(), nullptr);
    // Centre x 100, width 100 points: the left edge at 50 becomes the centre.
    EXPECT_FLOAT_EQ(screen->GetCloud1()->GetCenterX(), 50);
    EXPECT_FLOAT_EQ(screen->GetCloud1()->GetCenterY(), 160);
    EXPECT_FLOAT_EQ(screen->GetCloud2()->GetCenterX(), 330);
    EXPECT_FLOAT_EQ(screen->GetCloud2()->GetCenterY(), 150);
    EXPECT_EQ(screen->getWaitTime(), 40);
    Release(screen);
}

TEST_F(LobbyCloudAnimationScreenTest, TheDeviceSuffixPicksTheTweensOfBothPhases) {
    struct Case {
        const char* device;
        bool iPad, iPhone5, iPhoneX;
        const char* suffix;
    };
    const Case cases[] = {
        {"iPad", true, false, false, "_iPad"},
        {"iPad that also says iPhone X", true, true, true, "_iPad"},
        {"iPhone X", false, true, true, "_iPhoneX"},
        {"iPhone 5", false, true, false, ""},
        {"other", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        SetDevice(c.iPad, c.iPhone5, c.iPhoneX);
        EXPECT_EQ(LobbyCloudAnimationScreen::DeviceSuffix(), c.suffix);
        LobbyCloudAnimationScreen* screen = Make();
        const std::string s = c.suffix;
        screen->ScreenAnimatingIn();
        EXPECT_TRUE(screen->GetCloudsInStarted());
        EXPECT_TRUE(screen->GetCloud1()->IsMotionTweening());
        EXPECT_FLOAT_EQ(screen->GetCloud1()->GetCenterX(), TweenX("Lumbra_Cloud2" + s, 1));
        EXPECT_FLOAT_EQ(screen->GetCloud2()->GetCenterX(), TweenX("Lumbra_Cloud1" + s, 1));
        screen->ScreenAnimatingOut();
        EXPECT_TRUE(screen->GetCloudsOutStarted());
        EXPECT_FLOAT_EQ(screen->GetCloud1()->GetCenterX(), TweenX("Lumbra_Cloud4" + s, 1));
        EXPECT_FLOAT_EQ(screen->GetCloud2()->GetCenterX(), TweenX("Lumbra_Cloud3" + s, 1));
        Release(screen);
    }
}

TEST_F(LobbyCloudAnimationScreenTest, EachPhaseStartsItsTweensOnceAndDrawsOnEveryCall) {
    SetDevice(false, false, false);
    LobbyCloudAnimationScreen* screen = Make();
    for (int call = 1; call <= 30; ++call) screen->ScreenAnimatingIn();
    // Thirty draws advanced one tween by thirty frames: it was never restarted.
    EXPECT_FLOAT_EQ(screen->GetCloud1()->GetCenterX(), TweenX("Lumbra_Cloud2", 30));
    EXPECT_FLOAT_EQ(screen->GetCloud2()->GetCenterX(), TweenX("Lumbra_Cloud1", 30));
    for (int call = 1; call <= 70; ++call) screen->ScreenAnimatingIn();
    EXPECT_FALSE(screen->GetCloud1()->IsMotionTweening()) << "one pass only";
    for (int call = 1; call <= 10; ++call) screen->ScreenAnimatingOut();
    EXPECT_FLOAT_EQ(screen->GetCloud1()->GetCenterX(), TweenX("Lumbra_Cloud4", 10));
    Release(screen);
}

TEST_F(LobbyCloudAnimationScreenTest, AMissingCloudIsLeftOutAndItsTweenNotPlayed) {
    Package(false);
    LobbyCloudAnimationScreen* screen = Make();
    EXPECT_NE(screen->GetCloud1(), nullptr);
    EXPECT_EQ(screen->GetCloud2(), nullptr);
    screen->ScreenAnimatingIn();
    screen->ScreenAnimatingOut();
    EXPECT_TRUE(screen->GetCloud1()->IsMotionTweening());
    Release(screen);
}

TEST_F(LobbyCloudAnimationScreenTest, TheLoadingScreenRunsATransitionThroughTheClouds) {
    SetDevice(false, false, false);
    zobrin::ZBRLoadingScreen* loading = zobrin::ZBRLoadingScreen::GetInstance();
    LobbyCloudAnimationScreen* clouds = Make();
    loading->SetDelegate(clouds);
    auto* map = new zbrtest::RecordingScreen("Map", &log, &destroyed[0]);
    map->revealOnLoad = true;
    loading->LoadScreen(map, false, nullptr);
    EXPECT_EQ(loading->GetWaitTime(), 40);
    Frame();
    EXPECT_TRUE(clouds->GetCloudsInStarted());
    EXPECT_FALSE(clouds->GetCloudsOutStarted());
    Frames(30);
    EXPECT_TRUE(Matching("Map:LoadContent").empty()) << "the clouds wait at least 40 frames";
    for (int frame = 0; frame < 100 && !clouds->GetCloudsOutStarted(); ++frame) Frame();
    EXPECT_EQ(Matching("Map:LoadContent").size(), 1u);
    EXPECT_TRUE(clouds->GetCloudsOutStarted());
    EXPECT_FLOAT_EQ(clouds->GetCloud1()->GetCenterX(), TweenX("Lumbra_Cloud4", 1));
    // The next screen request releases it; under ASan a second release or a
    // later call into it would show.
    loading->SetDelegate(nullptr);
    Frames(5);
}

}  // namespace
