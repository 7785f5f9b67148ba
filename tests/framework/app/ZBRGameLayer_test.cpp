// The game layer: resizing, the per-frame order, the launch hook, touches, pinches and the back key.
#include "framework/app/ZBRGameLayer.h"

#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/Director.h"
#include "engine/GLProgram.h"
#include "engine/LogCapture.h"
#include "engine/MatrixStack.h"
#include "engine/ShaderCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "framework/app/ZBRGameLayerUpdateDelagate.h"
#include "framework/app/ZBRGameScene.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRTexture2D.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/ZBRScreenManager.h"
#include "support/HubTestKit.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zobrin::EngineUtils;
using zobrin::ZBRGameLayer;

namespace {

// Sizes, scale and device flags live in this one shared object. ResizeEngine writes its results
// there, so the tests read them back from it and must allow for values left by earlier tests.
EngineUtils* Utils() {
    return EngineUtils::GetInstance();
}

// The flags outlive the test that set them. Clearing them first means that a true seen after a
// resize was set by that resize.
void ClearDeviceFlags() {
    Utils()->setIsIPad(false);
    Utils()->setIsIPhone5(false);
    Utils()->setIsIPhoneX(false);
    Utils()->setIsHDDisplay(false);
}

// ---- Sizing ---------------------------------------------------------------------------

struct DeviceCase {
    // Becomes the suffix of the generated test's name, so it must be unique within the list and
    // hold letters, digits and underscores alone.
    const char* name;
    // The frame in pixels, as handed to the director.
    float width, height;
    int kind;
    int designWidth, designHeight;  // halved: every display counts as HD
    // The flags do not exclude each other: the extra tall frame expects iPhone5 and iPhoneX
    // together.
    bool iPad, iPhone5, iPhoneX;
};

class GameLayerDevices : public ::testing::TestWithParam<DeviceCase> {};

// The frame's width over height picks the design size with the closest ratio. For 1920 x 1080 that
// is 1.778, nearest to 1136 / 640 = 1.775, so kind 1002 is chosen and the design is stored halved,
// as 568 x 320.
TEST_P(GameLayerDevices, PicksTheNearestAspectRatio) {
    const DeviceCase& c = GetParam();
    ClearDeviceFlags();
    engine::Director::getInstance().setWinSizeInPixels({c.width, c.height});
    // The null argument means no update delegate. The test owns the reference made by new and
    // gives it up with release() at the end.
    ZBRGameLayer* layer = new ZBRGameLayer(nullptr);
    layer->ResizeEngine();
    EXPECT_EQ(layer->getDeviceKind(), c.kind);
    EXPECT_EQ(Utils()->designWidth, c.designWidth);
    EXPECT_EQ(Utils()->designHeight, c.designHeight);
    EXPECT_TRUE(Utils()->getIsHDDisplay());
    EXPECT_EQ(Utils()->getIsIPad(), c.iPad);
    EXPECT_EQ(Utils()->getIsIPhone5(), c.iPhone5);
    EXPECT_EQ(Utils()->getIsIPhoneX(), c.iPhoneX);
    layer->release();
}

// One pixel of width decides the midpoint cases: 1416 / 1000 = 1.416 lies below 1.41667 and counts
// as a tablet, while 1417 / 1000 = 1.417 lies above it and counts as a tall phone. In the same way
// 1.970 and 1.971 fall on either side of 1.97017.
INSTANTIATE_TEST_SUITE_P(
    Frames, GameLayerDevices,
    ::testing::Values(DeviceCase{"tablet", 1024, 768, 1001, 512, 384, true, false, false},
                      DeviceCase{"tablet_hd", 2048, 1536, 1001, 512, 384, true, false, false},
                      // 3:2 is the start value's own ratio; it still gets the tall phone's size.
                      DeviceCase{"three_by_two", 960, 640, 1002, 568, 320, false, true, false},
                      DeviceCase{"full_hd", 1920, 1080, 1002, 568, 320, false, true, false},
                      DeviceCase{"extra_tall", 2340, 1080, 1003, 706, 326, false, true, true},
                      // Either side of the point halfway between 4:3 and 3:2 (1.41667).
                      DeviceCase{"below_tablet_midpoint", 1416, 1000, 1001, 512, 384, true, false, false},
                      DeviceCase{"above_tablet_midpoint", 1417, 1000, 1002, 568, 320, false, true, false},
                      // Either side of the point halfway between 1.775 and 2.16533 (1.97017).
                      DeviceCase{"below_extra_tall_midpoint", 1970, 1000, 1002, 568, 320, false, true, false},
                      DeviceCase{"above_extra_tall_midpoint", 1971, 1000, 1003, 706, 326, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The smaller of the two scales wins so that the whole design fits: 1080 / 640 = 1.6875 against
// 1920 / 1136 = 1.690. The width then fills 1136 * 1.6875 = 1917 pixels.
TEST(GameLayer, ResizeComputesScaleOffsetsAndLogs) {
    engine::Director::getInstance().setWinSizeInPixels({1920, 1080});
    ZBRGameLayer* layer = new ZBRGameLayer(nullptr);
    // The capture has to exist before the resize, since the lines checked below are written during
    // it.
    engine::hosttest::LogCapture log;
    layer->ResizeEngine();
    // min(1080 / 640, 1920 / 1136); the scaled design (1917 x 1080) is centred.
    EXPECT_FLOAT_EQ(Utils()->getResolutionHandler(), 1.6875f);
    // The native factor is the plain width ratio, not the smaller ratio used for the scale, so
    // here the two differ slightly.
    EXPECT_FLOAT_EQ(Utils()->getNativeResolutionFactor(), 1920.0f / 1136.0f);
    EXPECT_FLOAT_EQ(Utils()->getNativeResolutionWidth(), 1920.0f);
    // Three pixels are left over, 1920 - 1917; half of that is 1.5, and the whole-number offset
    // keeps 1.
    EXPECT_EQ(Utils()->getscreenWidthOffset(), 1);
    EXPECT_EQ(Utils()->getscreenHeightOffset(), 0);
    EXPECT_EQ(Utils()->screenWidth, 1920);
    EXPECT_EQ(Utils()->screenHeight, 1080);
    // The text is compared literally, spelling and spacing included, so rewording a log line in
    // the layer means changing it here too. The resource size is logged before halving, as 1136 x
    // 640.
    for (const char* line :
         {"[ZBRGameLayer] : Actual FrameSize : (1920.000000 X 1080.000000)",
          "[ZBRGameLayer] : Resouce Size FrameSize : (1136.000000 X 640.000000)",
          "Frame Size : 1920.000000, 1080.000000", "Resource Size : 1136.000000, 640.000000",
          "[ZBRGameLayer] : Scaled UP FrameSize : (1917 X 1080)", "[ZBRGameLayer] : Screen Offset : (1, 0)",
          "[ZBRGameLayer] : Screen Resolution : 1.687500"})
        EXPECT_TRUE(log.contains(line)) << line;
    layer->release();
}

// The lookup has no side effect on the shared flags. They are cleared first, so one found true
// afterwards could only have come from this call.
TEST(GameLayer, IdentifyingForAResizeSetsNoFlag) {
    ClearDeviceFlags();
    ZBRGameLayer* layer = new ZBRGameLayer(nullptr);
    const engine::Size design = layer->IdentifyDeviceForResize({2048, 1536});
    // The returned size is the full one, 1024 x 768, twice the 512 x 384 that ResizeEngine stores
    // for the same frame.
    EXPECT_FLOAT_EQ(design.width, 1024);
    EXPECT_FLOAT_EQ(design.height, 768);
    EXPECT_FALSE(Utils()->getIsIPad());
    EXPECT_FALSE(Utils()->getIsHDDisplay());
    layer->release();
}

TEST(GameLayer, PortraitResizeMeasuresThePortraitFrameOnce) {
    engine::Director& director = engine::Director::getInstance();
    director.setWinSizeInPixels({1920, 1080});
    // The mark is shared state. If an earlier test had left it true, the portrait frame would not
    // be measured here.
    Utils()->setIsPortraitSizeCalculated(false);
    Utils()->setIsHDDisplay(true);
    ZBRGameLayer* layer = new ZBRGameLayer(nullptr);
    // This landscape resize comes first because its values are the ones ResizeEngineToLandscape()
    // has to bring back at the end.
    layer->ResizeEngine();

    director.setWinSizeInPixels({1080, 1920});
    layer->ResizeEngineForPortrait(true);
    EXPECT_TRUE(Utils()->getIsPortraitSizeCalculated());
    EXPECT_EQ(Utils()->screenWidth, 1080);
    EXPECT_EQ(Utils()->screenHeight, 1920);
    // Looked up as 1920 x 1080: the tall phone's 1136 x 640, halved.
    EXPECT_EQ(Utils()->designWidth, 568);
    EXPECT_EQ(Utils()->designHeight, 320);
    // In portrait the frame's width is set against the short side of the design: 1080 / 640 =
    // 1.6875.
    EXPECT_FLOAT_EQ(Utils()->getNativeResolutionFactor(), 1080.0f / 640.0f);
    // min(1920 / 640, 1080 / 1024).
    EXPECT_FLOAT_EQ(Utils()->getResolutionHandler(), 1080.0f / 1024.0f);

    // Later portrait resizes keep the first measurement.
    director.setWinSizeInPixels({100, 100});
    // A second measurement would give a width of 100 here.
    layer->ResizeEngineForPortrait(true);
    EXPECT_EQ(Utils()->screenWidth, 1080);

    // The window still reports 100 x 100 at this point, so 1920 x 1080 can only come from what the
    // first resize stored.
    layer->ResizeEngineToLandscape();
    EXPECT_EQ(Utils()->screenWidth, 1920);
    EXPECT_EQ(Utils()->screenHeight, 1080);
    EXPECT_FLOAT_EQ(Utils()->getResolutionHandler(), 1.6875f);
    EXPECT_FLOAT_EQ(director.getProjectionSize().width, 1920);
    // Puts the shared mark and the window size back for the tests that follow.
    Utils()->setIsPortraitSizeCalculated(false);
    director.setWinSizeInPixels({1920, 1080});
    layer->release();
}

// ---- The frame --------------------------------------------------------------------------

class FrameRecorder : public zobrin::ZBRGameLayerUpdateDelagate {
public:
    // The journal is borrowed, not owned, and must outlive the recorder. All the recorders of a
    // test write to the same one, which makes their order comparable.
    explicit FrameRecorder(std::vector<std::string>* journal) : journal(journal) {}
    void OnUpdate() override { journal->push_back("update"); }
    std::vector<std::string>* journal;
};

// One receiver for timers, notifications and tweens. It derives from engine::Object because the
// selectors call methods on such an object.
class Callbacks : public engine::Object {
public:
    explicit Callbacks(std::vector<std::string>* journal) : journal(journal) {}
    void OnTimer() { journal->push_back("timer"); }
    void OnNote(engine::Object*) {
        journal->push_back("notification");
        if (repost) {
            // Cleared before posting so that the second delivery does not post a third. Without
            // this each delivery would queue another.
            repost = false;
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("GAME_LAYER_TEST",
                                                                                        false);
        }
    }
    void OnTween(engine::Object*) { journal->push_back("tween"); }
    std::vector<std::string>* journal;
    bool repost = false;
};

// Stands in for the casino HUD and notes the matrix in force when the layer calls it.
class RecordingHUD : public kestova::KSCasinoHUD {
public:
    explicit RecordingHUD(std::vector<std::string>* journal) : journal(journal) {}
    void PostDraw() override {
        // Element 12 is the horizontal shift and element 0 the horizontal scale. An offset of 1
        // and a scale of 1.6875 give "hud 1 1.687500", as to_string prints six decimals.
        const engine::Mat4 m = engine::getMatrix(engine::MatrixMode::ModelView);
        journal->push_back("hud " + std::to_string(static_cast<int>(m.m[12])) + " " + std::to_string(m.m[0]));
    }
    std::vector<std::string>* journal;
};

class DrawingScreen : public zbrtest::TestScreen {
public:
    using TestScreen::TestScreen;
    // Keeps the time the layer passed in, so that the test can tell which clock it came from.
    void Update(int64_t now) override {
        journal->push_back("screen update");
        lastUpdate = now;
    }
    void Draw() override { journal->push_back("screen draw"); }
    int64_t lastUpdate = 0;
};

// Fixture for tests that build their own layer and call draw() by hand, without running a scene.
class GameLayerFrame : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        // A layer resized by an earlier test leaves the display marked HD,
        // and textures would then be looked up under their "-hd" names.
        ClearDeviceFlags();
        // This frame gives the offset 1 and scale 1.6875 that the HUD entry is checked against.
        engine::Director::getInstance().setWinSizeInPixels({1920, 1080});
        // Holds ZBRClock at second 1000, so time does not move between the frames of a test.
        zobrin::ZBRClock::SetSource([]() -> time_t { return 1000; });
    }
    void TearDown() override {
        // The manager is shared and would keep the recording HUD, whose journal pointer leads into
        // this fixture. It has to go before the fixture does.
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        zobrin::ZBRClock::SetSource(nullptr);
        zbrtest::HubTest::TearDown();
    }
    std::vector<std::string> journal;
};

// Each subsystem gets one piece of work before a single draw(), and the shared journal then shows
// the order in which the layer served them.
TEST_F(GameLayerFrame, RunsItsStepsInTheFixedOrder) {
    FrameRecorder recorder(&journal);
    Callbacks callbacks(&journal);
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(&callbacks, engine::callfuncO_selector(&Callbacks::OnNote), "GAME_LAYER_TEST",
                        nullptr);
    // A main-thread timer hands its call to the notification pass of the same frame.
    zobrin::ZBRTimer::setTimerWithDuration(0, &callbacks, engine::callfunc_selector(&Callbacks::OnTimer),
                                           false);
    // Posting just queues the note; nothing is delivered until the layer draws.
    center->postNotification("GAME_LAYER_TEST", false);
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 10, &callbacks, nullptr,
                              engine::callfuncO_selector(&Callbacks::OnTween), 0);
    auto* screen = new DrawingScreen("screen", &journal);
    Utils()->screenManager->AddScreen(screen);
    auto* hud = new RecordingHUD(&journal);
    kestova::KSCasinoManager::GetInstance()->setHUD(hud);
    // The manager holds its own reference, so the HUD still draws after the test drops this one.
    hud->release();

    ZBRGameLayer* layer = new ZBRGameLayer(&recorder);
    // Needed for the HUD entry: the offset and scale applied while drawing come from this resize.
    layer->ResizeEngine();
    // Drops whatever the set-up wrote, leaving a list that covers exactly one frame.
    journal.clear();
    layer->draw();
    const std::vector<std::string> expected = {"update",        "timer",       "notification",  "tween",
                                               "screen update", "screen draw", "hud 1 1.687500"};
    EXPECT_EQ(journal, expected);
    // The held ZBRClock stands at 1000 seconds, or 1,000,000 milliseconds. A larger value shows
    // that screens are updated from the real clock instead.
    EXPECT_GT(screen->lastUpdate, 1000000000000LL);  // wall-clock milliseconds
    // Every matrix pushed during the frame has been popped again; a missing pop would make the
    // stack grow with each frame.
    EXPECT_EQ(engine::matrixDepth(engine::MatrixMode::ModelView), 1);

    // The receiver lives on this function's stack, so the observer and the tween must be gone
    // before it is destroyed, or a later frame would call into a dead object.
    center->removeObserver(&callbacks, "GAME_LAYER_TEST");
    zobrin::Tweener::RemoveAllTweens();
    layer->release();
}

// A note posted by an observer waits for the next pass, so an observer that keeps posting cannot
// hold up a frame forever.
TEST_F(GameLayerFrame, NotificationPostedDuringDeliveryArrivesOneFrameLater) {
    Callbacks callbacks(&journal);
    callbacks.repost = true;
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(&callbacks, engine::callfuncO_selector(&Callbacks::OnNote), "GAME_LAYER_TEST",
                        nullptr);
    center->postNotification("GAME_LAYER_TEST", false);
    ZBRGameLayer* layer = new ZBRGameLayer(nullptr);
    layer->draw();
    // OnNote has already posted again by now, yet the list has one entry: the new note is still
    // queued.
    EXPECT_EQ(journal, std::vector<std::string>{"notification"});
    layer->draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"notification", "notification"}));
    center->removeObserver(&callbacks, "GAME_LAYER_TEST");
    layer->release();
}

// Two ways lead to the same reset: the "ResetShader" notification and the layer's own flag. Each
// is tried after giving the cached texture a foreign program.
TEST_F(GameLayerFrame, ShaderResetsComeFromTheNotificationAndTheFlag) {
    // A cached texture whose program gets swapped for another one.
    auto* other = new engine::GLProgram();
    engine::GLProgram* standard =
        engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor);
    folders.SetPackagedAssets({{"layer_sheet.png", zbrtest::MakePNG(2, 2)}});
    zobrin::ZBRTexture2D* cached = zobrin::ZBRTextureCache::LoadTexture("layer_sheet", false, "png", false);
    // The steps below use the texture directly, so the test stops here if it was not loaded.
    ASSERT_NE(cached->getTexture(), nullptr);

    ZBRGameLayer* layer = new ZBRGameLayer(nullptr);
    // Called by hand because no scene runs this layer; onExit() below is its counterpart.
    layer->onEnter();
    cached->getTexture()->setShaderProgram(other);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("ResetShader");
    layer->draw();
    // The post alone changes nothing. The draw delivers the note, and the texture then has the
    // shader cache's standard program again.
    EXPECT_EQ(cached->getTexture()->getShaderProgram(), standard);

    cached->getTexture()->setShaderProgram(other);
    // The flag asks for a single reset: the next frame carries it out and clears the flag.
    layer->setShouldResetShader(true);
    layer->draw();
    EXPECT_FALSE(layer->getShouldResetShader());
    EXPECT_EQ(cached->getTexture()->getShaderProgram(), standard);
    layer->onExit();
    layer->release();

    // The layer is gone: a later notification reaches nobody.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("ResetShader");
    // No layer is left to draw, so the delivery pass is run directly. An observer entry left
    // behind would be called on the released layer here.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    other->release();
    // The picture exists just in this test's assets, so both caches are emptied to keep it from
    // turning up in later tests.
    zobrin::ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
    engine::TextureCache::getInstance()->removeAllTextures();
}

// A request is a yes-or-no mark, not a count. Two calls before a frame therefore leave one
// request, which the next draw serves and clears.
TEST_F(GameLayerFrame, TwoScreenshotRequestsWriteOnePicture) {
    ZBRGameLayer* layer = new ZBRGameLayer(nullptr);
    ZBRGameLayer::CaptureScreen();
    ZBRGameLayer::CaptureScreen();
    EXPECT_TRUE(ZBRGameLayer::IsScreenshotRequested());
    layer->draw();
    EXPECT_FALSE(ZBRGameLayer::IsScreenshotRequested());
    EXPECT_TRUE(zbrtest::TempAppFolders::DocumentExists(ZBRGameLayer::kScreenshotFileName));
    layer->release();
}

// ---- Entering the scene, touches and keys ---------------------------------------------------

class Launch : public engine::Object {
public:
    void Run() {
        ++runs;
        // Copied during the call, because a check made afterwards could not show whether the
        // sizing came before the hook.
        trackedAtLaunch = Utils()->screenWidth;
    }
    int runs = 0;
    int trackedAtLaunch = 0;
};

// Fixture that runs the layer inside a real scene, with one recording screen on the stack to
// receive the input.
class GameLayerInput : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        // A layer resized by an earlier test leaves the display marked HD,
        // and textures would then be looked up under their "-hd" names.
        ClearDeviceFlags();
        engine::Director::getInstance().setWinSizeInPixels({1920, 1080});
        layer = new ZBRGameLayer(nullptr);
        scene = new zobrin::ZBRGameScene(layer);
        scene->init();
        // Has to be set before the scene runs, since entering the scene is what calls the hook.
        Utils()->SetLaunchFunc(&launch, engine::callfunc_selector(&Launch::Run));
        engine::Director::getInstance().runWithScene(scene);
        screen = new zbrtest::TestScreen("top", &journal);
        Utils()->screenManager->AddScreen(screen);
        journal.clear();
    }
    void TearDown() override {
        // Leaves the scene while the layer, the scene and the launch hook still exist; the
        // references made with new are released after that.
        engine::Director::getInstance().runWithScene(nullptr);
        // The hook points at a member of this fixture and must not outlast it.
        Utils()->SetLaunchFunc(nullptr, nullptr);
        layer->release();
        scene->release();
        zbrtest::HubTest::TearDown();
    }

    // Positions are in view coordinates, with y growing downwards. The id tells the fingers apart,
    // and a test moves a finger by changing the same touch object.
    static engine::Touch* NewTouch(int id, float x, float y) {
        auto* touch = new engine::Touch(id, {x, y});
        touch->autorelease();
        return touch;
    }
    // The fingers of one event. Several can arrive in one call or one by one in separate calls,
    // and the tests use both forms.
    static engine::Array* Touches(std::initializer_list<engine::Touch*> touches) {
        engine::Array* array = engine::Array::create();
        for (engine::Touch* touch : touches) array->addObject(touch);
        return array;
    }

    Launch launch;
    ZBRGameLayer* layer = nullptr;
    zobrin::ZBRGameScene* scene = nullptr;
    zbrtest::TestScreen* screen = nullptr;
    std::vector<std::string> journal;
};

// The width seen by the hook is the proof of order: it already reads 1920 when the hook runs.
TEST_F(GameLayerInput, EnteringTheSceneSizesTheEngineThenRunsTheLaunchHook) {
    EXPECT_EQ(launch.runs, 1);
    EXPECT_EQ(launch.trackedAtLaunch, 1920);
    EXPECT_EQ(Utils()->gameLayer, layer);
    EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->hasDelegate(layer));
    EXPECT_TRUE(layer->isKeypadEnabled());
}

TEST_F(GameLayerInput, OneFingerGoesToTheScreensInLayoutCoordinates) {
    // (961 - 1) / 1.6875 = 568, (1080 - 540) / 1.6875 = 320; the stack halves both on HD.
    engine::Touch* finger = NewTouch(1, 961, 540);
    layer->touchesBegan(Touches({finger}), nullptr);
    // (1130 - 1) / 1.6875 is about 669, which halves to 334.5 and is written as 334.
    finger->setLocationInView({1130, 540});
    layer->touchesMoved(Touches({finger}), nullptr);
    layer->touchesEnded(Touches({finger}), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"top down 284,160", "top move 334,160", "top up 334,160"}));
    // Lifting the finger also ends its tracking; an entry left behind would make the next single
    // finger look like a second one.
    EXPECT_EQ(layer->getTrackedTouchCount(), 0u);
}

TEST_F(GameLayerInput, TwoFingersPinchAndLiftingOneGivesPlainMovesAgain) {
    // Screens see this finger at (800 - 1) / 1.6875 / 2 = 236.7 and (1080 - 500) / 1.6875 / 2 =
    // 171.9, cut to 236,171.
    engine::Touch* first = NewTouch(1, 800, 500);
    engine::Touch* second = NewTouch(2, 1200, 500);
    layer->touchesBegan(Touches({first}), nullptr);
    layer->touchesBegan(Touches({second}), nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"top down 236,171"});  // the second touch-down is not sent
    // Pinch values stay in view pixels: neither the offset nor the scale is taken out, unlike the
    // positions sent for a single finger.
    EXPECT_FLOAT_EQ(layer->getPinchDistance(), 400);
    EXPECT_FLOAT_EQ(layer->getPinchCentre().x, 1000);
    EXPECT_FLOAT_EQ(layer->getPinchCentre().y, 580);  // flipped: 1080 - 500

    first->setLocationInView({700, 500});
    second->setLocationInView({1300, 500});
    layer->touchesMoved(Touches({first, second}), nullptr);
    // zoom = 1 + (600 - 400) / 400
    EXPECT_EQ(journal.back(), "top pinch 1.500 1000.0,580.0 1");
    // The stored distance moves on with the fingers, so the next zoom is measured from 600 and not
    // from the start of the pinch.
    EXPECT_FLOAT_EQ(layer->getPinchDistance(), 600);

    layer->touchesEnded(Touches({second}), nullptr);
    // The lifted finger was at 1300: (1300 - 1) / 1.6875 / 2 = 384.9. Its touch-up is sent
    // although its touch-down was not.
    EXPECT_EQ(journal.back(), "top up 384,171");
    first->setLocationInView({701, 500});
    layer->touchesMoved(Touches({first}), nullptr);
    // With one finger tracked again, a shift of a single pixel counts as a plain move: (701 - 1) /
    // 1.6875 / 2 = 207.4.
    EXPECT_EQ(journal.back(), "top move 207,171");
}

// Cancelling skips the offset and scale. An ordinary lift at the same place would be reported as
// 118,231 instead.
TEST_F(GameLayerInput, CancelledTouchEndsAtTheUnconvertedFlippedViewPosition) {
    engine::Touch* finger = NewTouch(1, 400, 300);
    layer->touchesBegan(Touches({finger}), nullptr);
    layer->touchesCancelled(Touches({finger}), nullptr);
    // (400, 1080 - 300), halved by the stack on HD.
    EXPECT_EQ(journal.back(), "top up 200,390");
    EXPECT_EQ(layer->getTrackedTouchCount(), 0u);
}

TEST_F(GameLayerInput, ClearingTheTouchesByNotificationForgetsThem) {
    layer->touchesBegan(Touches({NewTouch(1, 400, 300), NewTouch(2, 500, 300)}), nullptr);
    EXPECT_EQ(layer->getTrackedTouchCount(), 2u);
    // The tracked touches are dropped without any touch-up call, and not before the frame that
    // delivers this note.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        ZBRGameLayer::kClearTouchArrayNotification, false);
    Frame();
    EXPECT_EQ(layer->getTrackedTouchCount(), 0u);
}

// The key press is held until the next frame, so screens get it inside the frame and not in the
// middle of the key callback.
TEST_F(GameLayerInput, BackKeyReachesTheTopScreenAtTheNextFrame) {
    layer->keyBackClicked();
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"top back"});
}

TEST(GameLayerClock, AbsoluteTimeIsWallClockMilliseconds) {
    // Cut down to a whole second, so it can lie up to 999 milliseconds behind the real time; the
    // 5000 allowed below covers that and a slow run.
    const int64_t before = static_cast<int64_t>(time(nullptr)) * 1000;
    const int64_t now = ZBRGameLayer::getAbsoluteTime();
    EXPECT_GE(now, before);
    EXPECT_LT(now, before + 5000);
}

}  // namespace
