// The base game screen: camera dragging from the third move after a
// touch-up, clamping inside the zoomed world (also when it is narrower than
// the layout), pinch zoom, the layout creation hook handed to the older form,
// sprites built by frame name, the reveal notification and the audio wrappers.
#include "framework/ui/ZBRGameScreen.h"

#include "audio/AudioRecorder.h"
#include "engine/Touch.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/ZBRScreenManager.h"

#include "support/NotificationCatcher.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::EngineUtils;
using zobrin::ZBRGameScreen;

// Overrides nothing, so the tests see the base screen's own behaviour.
class PlainScreen : public ZBRGameScreen {};

// The screen isn't put on the manager's stack; most tests call its handlers directly. The fixture
// holds the reference and releases it before the scene is torn down.
class ZBRGameScreenTest : public zbrtest::ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        screen = new PlainScreen();
    }
    void TearDown() override {
        screen->release();
        ScreenTestScene::TearDown();
    }
    // The camera is kept in the EngineUtils singleton and not in the screen, so the tests set and
    // read it there.
    static float CameraX() { return EngineUtils::GetInstance()->getCameraX(); }
    static float CameraY() { return EngineUtils::GetInstance()->getCameraY(); }
    PlainScreen* screen = nullptr;
};

// At zoom 2 the camera may go up to 2 × 480 − 480 = 480, so 100 is a position that clamping alone
// wouldn't change. The moves aren't even counted.
TEST_F(ZBRGameScreenTest, WithScrollingOffTouchMovesChangeNothing) {
    EngineUtils::GetInstance()->setScreenZoomFactor(2);
    EngineUtils::GetInstance()->setCameraX(100);
    for (int i = 0; i < 5; ++i) screen->HandleTouchMoveAtX(10 * i, 0);
    EXPECT_FLOAT_EQ(CameraX(), 100);
    EXPECT_EQ(screen->getDragMoves(), 0);
}

TEST_F(ZBRGameScreenTest, DraggingMovesTheCameraFromTheThirdMoveAfterATouchUp) {
    EngineUtils* u = EngineUtils::GetInstance();
    u->setScreenZoomFactor(2);  // world 960 × 640 zoomed against a 480 × 320 layout
    u->setCameraX(200);
    u->setCameraY(100);
    // Turning on zoom turns on scrolling as well; without it the moves below would be ignored.
    screen->EnableZoom();
    EXPECT_TRUE(screen->IsScreenScrollEnabled());

    // The first two moves are counted but leave the camera still.
    screen->HandleTouchMoveAtX(50, 50);
    screen->HandleTouchMoveAtX(60, 40);
    EXPECT_FLOAT_EQ(CameraX(), 200);
    EXPECT_FLOAT_EQ(CameraY(), 100);
    screen->HandleTouchMoveAtX(70, 45);  // moved by (+10, +5): the camera goes the other way
    // The step is measured from the previous move, (60, 40), and not from where the drag began:
    // 200 − 10 = 190 and 100 − 5 = 95.
    EXPECT_FLOAT_EQ(CameraX(), 190);
    EXPECT_FLOAT_EQ(CameraY(), 95);

    // A touch-up starts the count again.
    screen->HandleTouchEndAtX(70, 45);
    EXPECT_EQ(screen->getDragMoves(), 0);
    screen->HandleTouchMoveAtX(0, 0);
    screen->HandleTouchMoveAtX(100, 100);
    EXPECT_FLOAT_EQ(CameraX(), 190);
    // Dragging past the world's edge is clamped.
    screen->HandleTouchMoveAtX(400, 300);
    // The third move after the touch-up is (+300, +200) from (100, 100), so the camera would go to
    // 190 − 300 = −110 and 95 − 200 = −105; both are brought back to 0.
    EXPECT_FLOAT_EQ(CameraX(), 0);
    EXPECT_FLOAT_EQ(CameraY(), 0);
}

TEST_F(ZBRGameScreenTest, ClampKeepsTheCameraInsideTheZoomedWorld) {
    struct Case {
        float zoom, worldWidth, cameraX, expected;
    };
    // With a layout width of 480 the upper bound is 2 × 480 − 480 = 480 in the first rows and 1 ×
    // 400 − 480 = −80 in the last two. There the upper bound lies below the lower one, so the
    // result depends on which is tested first.
    const Case cases[] = {
        {2, 480, 600, 480},  // upper bound z × Ww − W
        {2, 480, -5, 0},     // lower bound
        {1, 480, 30, 0},     // the world just fits
        {1, 400, -10, 0},    // narrower world: below 0 becomes 0 (the lower bound is tested first) ...
        {1, 400, 10, -80},   // ... any other becomes the negative bound
    };
    EngineUtils* u = EngineUtils::GetInstance();
    for (const Case& c : cases) {
        // Zoom, world width and camera persist in the singleton from row to row, so each row sets
        // all three before clamping.
        u->setScreenZoomFactor(c.zoom);
        u->setWorldWidth(c.worldWidth);
        u->setCameraX(c.cameraX);
        screen->ClampCamera();
        EXPECT_FLOAT_EQ(CameraX(), c.expected)
            << "zoom " << c.zoom << " world " << c.worldWidth << " camera " << c.cameraX;
    }
    // Crossed bounds again, directly: 5 is below the lower bound 10, so 10 is returned before the
    // upper bound 0 is looked at.
    EXPECT_FLOAT_EQ(ZBRGameScreen::Clamp(5, 10, 0), 10);
}

// Checks that a pinch is ignored until zoom is enabled, then that it sets the factor and moves the
// camera a small part of the way towards the pinch centre.
TEST_F(ZBRGameScreenTest, PinchZoomSetsTheZoomAndFollowsTheCentre) {
    EngineUtils* u = EngineUtils::GetInstance();
    screen->HandlePinchZoom(1.5f, engine::Point{100, 100}, 1);
    EXPECT_FLOAT_EQ(u->getScreenZoomFactor(), 1) << "zoom is off after LoadContent and by default";

    screen->EnableZoom();
    screen->HandlePinchZoom(1.5f, engine::Point{200, 100}, 1);
    EXPECT_FLOAT_EQ(u->getScreenZoomFactor(), 1.5f);
    // A twentieth of the way to (300, 150).
    EXPECT_FLOAT_EQ(CameraX(), 15);
    // The target is the pinch centre in zoomed coordinates, 1.5 × (200, 100) = (300, 150); from a
    // camera at 0 a twentieth of that is 15 and 7.5.
    EXPECT_FLOAT_EQ(CameraY(), 7.5f);
    // The two conversions are inverses that use both zoom and camera: (45 + 15) / 1.5 = 40, and 40
    // × 1.5 − 15 = 45.
    EXPECT_FLOAT_EQ(screen->ScreenToWorldX(45), 40);
    EXPECT_FLOAT_EQ(screen->WorldToScreenX(40), 45);

    // Loading the content turns zoom off again, so a screen that wants it must enable it
    // afterwards.
    screen->LoadContent();
    EXPECT_FALSE(screen->IsZoomEnabled());
}

// Records what the layout hook hands to the older creation form.
class OlderFormScreen : public ZBRGameScreen {
public:
    using ZBRGameScreen::CreateCustomObject;
    // Overriding one overload hides the others of that name in C++; the using-declaration above
    // keeps the layout form callable on this class.
    engine::Object* CreateCustomObject(engine::String* frame, zobrin::ZBRString* type, int x, int y, int w,
                                       int h) override {
        seen.push_back(frame->getString() + " " + type->getString() + " " + std::to_string(x) + "," +
                       std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h));
        // Null for any other type lets the test check that the hook passes a refusal on to its
        // caller.
        if (type->getString() != "Button") return nullptr;
        auto* object = new zobrin::ZBRBasicObject();
        // The new object is added to the screen here, by the older form itself, and then returned
        // for the hook to hand back as a drawable.
        addDisplayChild(object);
        return object;
    }
    std::vector<std::string> seen;
};

TEST_F(ZBRGameScreenTest, TheLayoutHookHandsEntriesToTheOlderFormTruncated) {
    auto* older = new OlderFormScreen();
    zobrin::layoutData entry;
    entry.type = "Button";
    entry.name = "ok";
    // The fractions are cut off towards zero, not rounded or floored: 10.9 becomes 10, −3.7
    // becomes −3 and 120.5 becomes 120.
    entry.x = 10.9f;
    entry.y = -3.7f;
    entry.w = 120.5f;
    entry.h = 60;
    zobrin::ZBRDrawable* made =
        older->CreateCustomObject(engine::String::create("Reward_00/ok"), entry, false);
    EXPECT_NE(made, nullptr);
    entry.type = "Rect";
    EXPECT_EQ(older->CreateCustomObject(engine::String::create("Reward_00/x"), entry, false), nullptr);
    EXPECT_EQ(older->seen, (std::vector<std::string>{"Reward_00/ok Button 10,-3,120,60",
                                                     "Reward_00/x Rect 10,-3,120,60"}));
    // The base builds nothing.
    EXPECT_EQ(screen->CreateCustomObject(engine::String::create("Reward_00/ok"), entry, false), nullptr);
    older->release();
}

TEST_F(ZBRGameScreenTest, CreateBasicObjectShowsTheNamedFrameCentredAndNamed) {
    // The sheet must be loaded first, so that the frame names used below can be found.
    LoadSheet("Reward_00");
    zobrin::ZBRBasicObject* bg = screen->CreateBasicObject("Reward_00/bg", 240, 160, false);
    // The name is the part of the frame name after the slash.
    EXPECT_EQ(bg->getName(), "bg");
    EXPECT_FLOAT_EQ(bg->GetCenterX(), 240);
    EXPECT_FLOAT_EQ(bg->GetCenterY(), 160);
    EXPECT_NE(bg->GetTexture(), nullptr);
    EXPECT_FALSE(bg->IsAnimated());
    zobrin::ZBRBasicObject* glow = screen->CreateBasicObject("Reward_00/glow", 10, 10, true);
    EXPECT_TRUE(glow->IsAnimated());
    // Each created object has been added to the screen, so the test doesn't release them itself.
    EXPECT_EQ(screen->getNumberOfChildren(), 2);

    // Doubling the scale has to keep the centre at (240, 160), so the object's position is
    // adjusted along with it.
    screen->ApplyObjectScaleFromCenter(bg, 2);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), 240);
    EXPECT_FLOAT_EQ(bg->GetCenterY(), 160);
    EXPECT_FLOAT_EQ(bg->GetXScale(), 2);
    // Taken before the call, since the object is moved in place and the factors are checked
    // against its old position.
    const float x = glow->GetX(), y = glow->GetY();
    screen->TranslateObjectForiPad(glow);
    EXPECT_FLOAT_EQ(glow->GetX(), x * 1.2f);
    // The product is formed left to right in floating point, so 16 / 15 isn't cut to 1; a y of 15
    // would become 16.
    EXPECT_FLOAT_EQ(glow->GetY(), y * 16 / 15);
}

TEST_F(ZBRGameScreenTest, RevealScreenSetsTheFlagAndPostsTheNotification) {
    // Created before the reveal, so that it is already listening when the notification is posted.
    zbrtest::NotificationCatcher revealed(ZBRGameScreen::kRevealedScreenNotification);
    EXPECT_FALSE(screen->getRevealed());
    screen->RevealScreen();
    EXPECT_TRUE(screen->getRevealed());
    EXPECT_TRUE(revealed.WaitFor(1, 1));
}

TEST_F(ZBRGameScreenTest, AudioWrappersAreOneCallEachWithTheFileUnchanged) {
    engine::hosttest::resetAudio();
    screen->PlayBackgroundMusic("Lobby.mp3", true);
    EXPECT_TRUE(screen->IsBackgroundMusicPlaying());
    screen->PauseBackgroundMusic();
    screen->ResumeBackgroundMusic();
    screen->StopBackgroundMusic();
    // The id returned here is what the stop call needs; 0 would mean that no effect was started.
    unsigned int id = screen->PlaySoundEffectSimple("sfx/Tap.wav", false);
    EXPECT_NE(id, 0u);
    screen->StopSoundEffectWithID(id);
    screen->PauseAllSoundEffects();
    screen->ResumeAllSoundEffects();
    screen->StopAllSoundEffects();
    std::vector<std::string> actions;
    // Calls that carry no file have a blank path, which leaves the trailing space in the expected
    // strings. The query for playing music adds no entry.
    for (const auto& call : engine::hosttest::audioCalls()) actions.push_back(call.action + " " + call.path);
    EXPECT_EQ(actions, (std::vector<std::string>{"playBackgroundMusic Lobby.mp3", "pauseBackgroundMusic ",
                                                 "resumeBackgroundMusic ", "stopBackgroundMusic ",
                                                 "playEffect sfx/Tap.wav", "stopEffect ", "pauseAllEffects ",
                                                 "resumeAllEffects ", "stopAllEffects "}));
}

}  // namespace

namespace {

// One engine touch point with the layout point expected for it, under a given orientation and
// device kind.
struct ViewPointCase {
    int orientation;
    bool tablet;
    float x, y, expectedX, expectedY;
};

TEST_F(ZBRGameScreenTest, EngineTouchesAreTurnedIntoLayoutPointsByOrientation) {
    // Rows traced: 480 − 80 = 400; (1024 − 24) / 2 = 500 with x halved to 50; (320 − 80, 480 −
    // 100) = (240, 380); (768 − 68) / 2 = 350 with (1024 − 100) / 2 = 462.
    const ViewPointCase cases[] = {
        {1, false, 100, 80, 100, 400},  // y flipped on a phone
        {1, true, 100, 24, 50, 500},    // flipped on 1024, then halved
        {3, false, 100, 80, 240, 380},  // turned: (320 − y, 480 − x)
        {3, true, 100, 68, 350, 462},   // turned on 768 × 1024, then halved
    };
    EngineUtils* u = EngineUtils::GetInstance();
    // Orientation is held in the singleton, so it is saved here and put back at the end for the
    // tests that follow.
    const auto savedOrientation = u->getZBRUIInterfaceOrientation();
    for (const ViewPointCase& c : cases) {
        u->setZBRUIInterfaceOrientation(static_cast<zobrin::ZBR_UI_INTERFACE_ORIENTATION>(c.orientation));
        u->setIsIPad(c.tablet);
        engine::Point p = screen->convertViewPointToOpenGL(engine::Point{c.x, c.y});
        EXPECT_FLOAT_EQ(p.x, c.expectedX) << c.orientation << (c.tablet ? " tablet" : " phone");
        EXPECT_FLOAT_EQ(p.y, c.expectedY) << c.orientation << (c.tablet ? " tablet" : " phone");
    }
    // The engine form reaches the coordinate handler through the stack.
    u->setZBRUIInterfaceOrientation(static_cast<zobrin::ZBR_UI_INTERFACE_ORIENTATION>(1));
    // The last row left the tablet setting on, which would flip on 1024 and halve the point.
    u->setIsIPad(false);
    auto* recording = new zbrtest::RecordingScreen("R", &log);
    manager->AddScreen(recording);
    // Fractions show the order of the steps: y is flipped first, 480 − 70.2 = 409.8, and then cut
    // to 409. Cutting first would give 410.
    auto* touch = new engine::Touch(1, engine::Point{10.7f, 70.2f});
    manager->TouchBegan(touch, nullptr);
    manager->TouchMoved(touch, nullptr);
    manager->TouchEnded(touch, nullptr);
    touch->release();
    EXPECT_EQ(Matching("R:Touch"),
              (std::vector<std::string>{"R:TouchDown 10,409", "R:TouchMove 10,409", "R:TouchUp 10,409"}));
    u->setZBRUIInterfaceOrientation(savedOrientation);
}

}  // namespace
