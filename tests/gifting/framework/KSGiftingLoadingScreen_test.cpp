// The framework gifting loading screen: pushed by the manager, deaf to the
// back button, the whole screen dimmed at 35 % with its margins, and the box
// swinging between -45 and +45 degrees while it grows to 1.2 and brightens
// halfway through each 30-frame swing, back and forth.
#include "gifting/framework/KSGiftingLoadingScreen.h"

#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/ZBRScreenManager.h"
#include "gifting/framework/KSGiftingManager.h"
#include "gl/GLRecorder.h"
#include "support/FrameworkGiftingKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using zbrtest::FrameworkGiftingWorld;
using zobrin::KSGiftingLoadingScreen;
using zobrin::KSGiftingManager;

// Raises the loading screen through the manager, as the game does, and then examines it directly.
// SetUp fixes the screen size and margins first, so the dimmed area has known numbers. The swing
// is tested twice: once by giving ApplySwing single values, and once by stepping the tweens that
// feed it frame by frame.
class KSGiftingLoadingScreenTest : public zbrtest::HubTest {
protected:
    // The sizes are set before ShowLoadingPopup, so that the screen is built with them. One frame
    // then runs before a test looks at it.
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        world.Install();
        world.facebook.state().loggedIn = false;
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        utils->screenWidth = 1000;
        utils->screenHeight = 600;
        utils->setscreenWidthOffset(40);
        utils->setscreenHeightOffset(20);
        KSGiftingManager::GetInstance()->ShowLoadingPopup();
        screen = KSGiftingManager::GetInstance()->GetLoadingScreen();
        Frame();
    }
    // The engine's utilities are shared by all tests in the process, so the margins go back to
    // zero.
    void TearDown() override {
        FrameworkGiftingWorld::Finish();
        zobrin::EngineUtils::GetInstance()->setscreenWidthOffset(0);
        zobrin::EngineUtils::GetInstance()->setscreenHeightOffset(0);
        HubTest::TearDown();
    }
    // Builds the box from a hand-made layout entry through the screen's own hook for custom
    // objects, so the screen keeps it as its loading box without a layout file.
    zobrin::ZBRBasicObject* MakeBox() {
        zobrin::layoutData entry;
        entry.type = "bo";
        entry.name = "Box";
        screen->CreateCustomObject(engine::String::create("loading_00/Box"), entry, false);
        return screen->GetLoadingBox();
    }
    FrameworkGiftingWorld world;
    KSGiftingLoadingScreen* screen = nullptr;
};

TEST_F(KSGiftingLoadingScreenTest, TheBackButtonCannotCloseIt) {
    ASSERT_NE(screen, nullptr);
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    ASSERT_EQ(screens->GetTopScreen(), screen);
    screens->HandleBackButton();
    // Ten frames give an exit time to show, if the back button had started one.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(screens->GetTopScreen(), screen);
    EXPECT_FALSE(screen->getExitingPopUp());
    EXPECT_EQ(screen->getLoaderCount(), 1);
}

TEST_F(KSGiftingLoadingScreenTest, DimsTheWholeScreenWithItsMargins) {
    const engine::Rect& dim = screen->GetDimRect();
    EXPECT_FLOAT_EQ(dim.origin.x, -40);
    EXPECT_FLOAT_EQ(dim.origin.y, -20);
    // The margins count on both sides: 1000 + 2 * 40 is 1080 and 600 + 2 * 20 is 640, starting at
    // -40 and -20.
    EXPECT_FLOAT_EQ(dim.size.width, 1080);
    EXPECT_FLOAT_EQ(dim.size.height, 640);
    EXPECT_FALSE(screen->getShowBlackBG()) << "its own shade replaces the popup's";
    gl::hosttest::BeginFrame();
    screen->Draw();
    const auto& calls = gl::hosttest::DrawCalls();
    ASSERT_FALSE(calls.empty());
    // The shade must be the first thing drawn, or it would cover the box.
    const auto& corner = gl::hosttest::Corner(calls.front(), 0);
    EXPECT_FLOAT_EQ(corner.r, 0);
    EXPECT_FLOAT_EQ(corner.a, KSGiftingLoadingScreen::kDimAlpha);
}

TEST_F(KSGiftingLoadingScreenTest, TheBoxSwingsGrowsAndBrightensHalfway) {
    zobrin::ZBRBasicObject* box = MakeBox();
    ASSERT_NE(box, nullptr);
    struct Case {
        float value;
        float rotation;
        float scale;
        float alpha;
    };
    // Past an end (the ease overshoots) the growth falls again.
    const Case cases[] = {{0, -45, 1, 1},
                          {45, 0, 1.2f, 1.5f},
                          {90, 45, 1, 1},
                          {22.5f, -22.5f, 1.1f, 1.25f},
                          {99, 54, 1 + 0.2f * (2 - 99 / 45.0f), 1 + 0.5f * (2 - 99 / 45.0f)}};
    // Rotation is the value less 45. Growth is value / 45 up to 45, then 2 - value / 45, times 0.2
    // for scale and 0.5 for alpha. At 22.5 that is a half, so 1.1 and 1.25; at 99 it is -0.2, so
    // 0.96 and 0.9.
    for (const Case& c : cases) {
        screen->ApplySwing(c.value);
        EXPECT_FLOAT_EQ(box->GetRotation(), c.rotation) << c.value;
        EXPECT_NEAR(box->GetScaleFromCenter(), c.scale, 1e-5) << c.value;
        EXPECT_NEAR(box->GetAlpha(), c.alpha, 1e-5) << c.value;
    }

    // Driven by the tweens: each 30-frame swing peaks halfway and the next
    // one runs the other way. Loading ran the first (0 to 90), so this one
    // goes from 90 to 0.
    zobrin::Tweener::RemoveTweensInAScreen(screen);
    // Called by hand in place of the first swing's end, which starts the swing back.
    screen->LoadingObjectTweenComplete();
    float peak = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        zobrin::Tweener::UpdateTweens();
        // The scale is 1 at both ends, so only its highest value on the way shows the growth.
        peak = std::max(peak, box->GetScaleFromCenter());
        if (frame == 15) {
            EXPECT_NEAR(box->GetRotation(), 0, 1.0) << "halfway";
        }
    }
    EXPECT_NEAR(peak, 1.2f, 0.01f);
    EXPECT_NEAR(box->GetRotation(), -45, 0.5);
    // The second swing starts by itself when the first one ends.
    for (int frame = 0; frame < 30; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_NEAR(box->GetRotation(), 45, 0.5) << "and back";
}

}  // namespace
