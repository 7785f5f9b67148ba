/*
 * Tests the game layer on its own: fitting a design size to the window, running one frame's work
 * in a fixed order, and giving cached textures their standard shader back. The layer works through
 * process-wide objects such as the director, the engine utilities, the timer pool and the
 * notification center. Each test therefore puts the window size or the pending work in place
 * first, then calls ResizeEngine or draw by hand. What would outlive a test, such as tweens,
 * observers and textures, is removed at its end.
 */
#include "game/hub/ZBRGameLayer.h"

#include "engine/Director.h"
#include "engine/GLProgram.h"
#include "engine/ShaderCache.h"
#include "engine/TextureCache.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRTextureCache.h"
#include "game/hub/ZBRGameLayerUpdateDelagate.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zobrin::EngineUtils;
using zobrin::ZBRGameLayer;

namespace {

// One window size in pixels, followed by the device kind, design size and flags that ResizeEngine
// must derive from it.
struct DeviceCase {
    float width, height;
    int kind;
    int designWidth, designHeight;
    bool iPad, iPhone5, iPhoneX;
};

class GameLayerDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(GameLayerDevices, PicksNearestAspectRatio) {
    const DeviceCase& c = GetParam();
    EngineUtils* utils = EngineUtils::GetInstance();
    // The utilities object is shared by all rows. Without clearing, the iPad flag set by the 1024
    // × 768 row could still be true in the next one.
    utils->setIsIPad(false);
    utils->setIsIPhone5(false);
    utils->setIsIPhoneX(false);
    engine::Director::getInstance().setWinSizeInPixels({c.width, c.height});

    ZBRGameLayer layer(nullptr);
    layer.ResizeEngine();
    // The choice goes by the shape of the window, not its size: 1920 / 1080 is about 1.778, next
    // to 568 / 320 = 1.775, and 2340 / 1080 is about 2.167, next to 706 / 326. The 960 × 640
    // window, at 1.5, is expected to take the 568 × 320 design too.
    EXPECT_EQ(layer.getDeviceKind(), c.kind);
    EXPECT_EQ(utils->designWidth, c.designWidth);
    EXPECT_EQ(utils->designHeight, c.designHeight);
    EXPECT_TRUE(utils->getIsHDDisplay());
    EXPECT_EQ(utils->getIsIPad(), c.iPad);
    EXPECT_EQ(utils->getIsIPhone5(), c.iPhone5);
    EXPECT_EQ(utils->getIsIPhoneX(), c.iPhoneX);
}

// The last row expects the iPhone5 flag together with the iPhoneX one, so code that must tell the
// two apart has to ask for iPhoneX first.
INSTANTIATE_TEST_SUITE_P(Frames, GameLayerDevices,
                         ::testing::Values(DeviceCase{1024, 768, 1001, 512, 384, true, false, false},
                                           DeviceCase{960, 640, 1002, 568, 320, false, true, false},
                                           DeviceCase{1920, 1080, 1002, 568, 320, false, true, false},
                                           DeviceCase{2340, 1080, 1003, 706, 326, false, true, true}));

TEST(GameLayer, ResizeComputesScaleAndCentringOffsets) {
    engine::Director::getInstance().setWinSizeInPixels({1920, 1080});
    ZBRGameLayer layer(nullptr);
    layer.ResizeEngine();
    EngineUtils* utils = EngineUtils::GetInstance();
    // The scale is taken against the doubled design size, 1136 × 640, and the smaller ratio wins:
    // 1080 / 640 = 1.6875 against 1920 / 1136, about 1.690. The scaled width is 1136 × 1.6875 =
    // 1917, which leaves 3 pixels; half of that, as a whole number, is the offset of 1. The height
    // fits exactly and gives 0.
    EXPECT_FLOAT_EQ(utils->getResolutionHandler(), 1.6875f);
    EXPECT_EQ(utils->getscreenWidthOffset(), 1);
    EXPECT_EQ(utils->getscreenHeightOffset(), 0);
    EXPECT_EQ(utils->screenWidth, 1920);
    EXPECT_EQ(utils->screenHeight, 1080);
}

// One object serves as update delegate, timer target, observer and tween target, so a single list
// shows the order across all four.
class Recorder : public engine::Object, public zobrin::ZBRGameLayerUpdateDelagate {
public:
    std::vector<std::string> events;
    void OnUpdate() override { events.push_back("update"); }
    void OnTimer() { events.push_back("timer"); }
    void OnNote(engine::Object*) { events.push_back("notification"); }
    void OnTween(engine::Object*) { events.push_back("tween"); }
};

TEST(GameLayer, FrameRunsUpdateThenTimersThenNotificationsThenTweens) {
    // With the clock fixed at 1000, a timer of duration 0 is due in the first frame, whatever the
    // real time is.
    zobrin::ZBRTimerPool::SetTimeSource([]() -> time_t { return 1000; });
    Recorder recorder;
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(&recorder, engine::callfuncO_selector(&Recorder::OnNote), "GAME_LAYER_TEST", nullptr);
    // A main-thread timer hands its callback to the notification pass of the same frame.
    zobrin::ZBRTimer::setTimerWithDurationInMainThread(0, &recorder,
                                                       engine::callfunc_selector(&Recorder::OnTimer), false);
    // The notification is still waiting when draw starts; delivered at once, it would stand before
    // "update" in the list.
    center->postNotification("GAME_LAYER_TEST", false);
    zobrin::Tweener::AddTween("EaseNone", 0, 1, 10, &recorder, nullptr,
                              engine::callfuncO_selector(&Recorder::OnTween), 0);

    ZBRGameLayer layer(&recorder);
    layer.draw();
    // "timer" comes after "notification" although the timers run first: their pass only queues the
    // callback, which lands behind the notification posted before the frame.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"update", "notification", "timer", "tween"}));
    // The recorder lives on the stack, and the tween and the observer entry both point to it. They
    // have to be removed before the test returns.
    zobrin::Tweener::RemoveTweensInAScreen(&recorder);

    center->removeObserver(&recorder, "GAME_LAYER_TEST");
    center->ClearFiredNotifications();
    zobrin::ZBRTimerPool::SetTimeSource(nullptr);
}

}  // namespace

TEST(GameLayer, ShaderResetsComeFromTheNotificationAndTheFlag) {
    // A cached texture whose program gets swapped for another one.
    auto* other = new engine::GLProgram();
    engine::GLProgram* standard =
        engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor);
    zbrtest::TempAppFolders folders;
    folders.Reset();
    folders.SetPackagedAssets({{"layer_sheet.png", zbrtest::MakePNG(2, 2)}});
    zobrin::ZBRTexture2D* cached = zobrin::ZBRTextureCache::LoadTexture("layer_sheet", false, "png", false);
    ASSERT_NE(cached->getTexture(), nullptr);

    {
        ZBRGameLayer layer(nullptr);
        engine::Director::getInstance().setWinSizeInPixels({960, 640});
        layer.onEnter();
        cached->getTexture()->setShaderProgram(other);
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("ResetShader");
        layer.draw();
        EXPECT_EQ(cached->getTexture()->getShaderProgram(), standard);

        // The program is swapped again, so the second check can't pass on the work of the first
        // reset.
        cached->getTexture()->setShaderProgram(other);
        // The second route needs no notification: draw sees the flag, resets the shaders and
        // clears the flag, so one request gives one reset.
        layer.setShouldResetShader(true);
        layer.draw();
        EXPECT_FALSE(layer.getShouldResetShader());
        EXPECT_EQ(cached->getTexture()->getShaderProgram(), standard);
    }
    // The layer is gone: a later notification reaches nobody.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("ResetShader");
    // No layer draws any more, so the queue is run by hand. An observer entry left behind would
    // call into the destroyed layer here.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    // Drops the reference held since new, after the texture has gone back to the standard program.
    other->release();
    zobrin::ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
    engine::TextureCache::getInstance()->removeAllTextures();
}
