// The loading spinner: its centre from the screen size, the dimming fader and
// the wheel's panel from its layout, the 12-frame growth, the 5.5-degree turn
// per frame, the 10-frame shrink, and the product delegate's show and hide on
// the overlay layer, where a second show releases the spinner it does not use.
#include "framework/ui/LoadingSpinner.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSScreenFader.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "product/LVBGameDelegate.h"

#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

namespace {

using zobrin::LoadingSpinner;

class LoadingSpinnerTest : public zbrtest::ScreenTestScene {
protected:
    // Takes away a spinner a test may have left on the overlay, and does so before the base tears
    // down the scene the overlay belongs to.
    void TearDown() override {
        Overlay()->RemoveZBRUpdatable("LoadingSpinner", true);
        ScreenTestScene::TearDown();
    }
    static zobrin::ZBROverlayScreen* Overlay() {
        return zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
    }
    // Null when the overlay has nothing under that name, which the tests use to tell that the
    // spinner has gone.
    static LoadingSpinner* Shown() {
        return dynamic_cast<LoadingSpinner*>(Overlay()->GetZBRUpdatable("LoadingSpinner"));
    }
};

// The centre is known right after construction, before any layout. The splash id puts it at 128, a
// fifth of the 640 height, while the purchase id stays in the middle.
TEST_F(LoadingSpinnerTest, TheCentreIsTheMiddleOfTheScreenOrLowForSplashes) {
    struct Case {
        const char* id;
        float x, y;
    };
    for (const Case& c : {Case{"LoadingSpinner", 480, 320}, Case{"SplashLoadingSpinnerTop", 480, 128},
                          Case{"PurchaseMachineLoadingSpinner", 480, 320}}) {
        auto* spinner = new LoadingSpinner(c.id);
        EXPECT_FLOAT_EQ(spinner->GetSpinnerCentre().x, c.x) << c.id;
        EXPECT_FLOAT_EQ(spinner->GetSpinnerCentre().y, c.y) << c.id;
        spinner->Destroy();  // never laid out: its wheel panel goes with it
    }
}

TEST_F(LoadingSpinnerTest, LoadingLaysOutTheDimmingAndTheWheelAndGrowsItInTwelveFrames) {
    auto* spinner = new LoadingSpinner("LoadingSpinner");
    // Adding the spinner to the overlay is what loads its layout; the children checked below exist
    // as soon as this returns.
    Overlay()->AddZBRUpdatable(spinner, "LoadingSpinner", false);
    ASSERT_EQ(spinner->getNumberOfChildren(), 2) << "the fader, then the wheel";
    auto* fader = dynamic_cast<zobrin::KSScreenFader*>(spinner->getChildren().front());
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(fader->getAlpha(), 0.4f);
    zobrin::KSWidgetPanel* wheel = spinner->GetSpinnerPanel();
    EXPECT_EQ(spinner->GetWidget("SpinnerObject"), wheel);
    // The clip rectangle is set explicitly to the full 960 × 640 screen instead of the panel's
    // default.
    EXPECT_FALSE(wheel->GetUsesDefaultClipRect());
    EXPECT_FLOAT_EQ(wheel->GetClipRect().size.width, 960);
    EXPECT_FLOAT_EQ(wheel->GetClipRect().size.height, 640);
    // The centre less a quarter of the 128 × 128 entry.
    EXPECT_EQ(wheel->GetOrigin().x, 448);
    // 320 − 128 / 4 = 288, and likewise 480 − 32 = 448 for x.
    EXPECT_EQ(wheel->GetOrigin().y, 288);
    ASSERT_NE(spinner->GetProgressAnimation(), nullptr);
    EXPECT_TRUE(spinner->GetProgressAnimation()->IsFlipHorizontal());
    EXPECT_EQ(wheel->getNumberOfChildren(), 2) << "both progress objects are on the wheel";

    // The growth is already set up but hasn't taken a step, so the wheel starts at nothing.
    EXPECT_FLOAT_EQ(wheel->GetScaleX(), 0);
    // The scale point is twice the centre: 2 × 480 = 960 and 2 × 320 = 640.
    EXPECT_EQ(wheel->GetScalePoint().x, 960);
    EXPECT_EQ(wheel->GetScalePoint().y, 640);
    for (int frame = 1; frame <= 12; ++frame) {
        // Steps the tweens directly, without the screen manager, so each pass is exactly one tween
        // frame; after the sixth the scale is 0.5.
        zobrin::Tweener::UpdateTweens();
        EXPECT_NEAR(wheel->GetScaleX(), frame / 12.0f, 1e-5) << frame;
        EXPECT_FLOAT_EQ(wheel->GetScaleY(), wheel->GetScaleX());
    }
}

TEST_F(LoadingSpinnerTest, TheWheelTurnsFiveAndAHalfDegreesAFrame) {
    Overlay()->AddZBRUpdatable(new LoadingSpinner("LoadingSpinner"), "LoadingSpinner", false);
    // The elapsed time passed is 0, so the turn depends on the number of updates and not on time.
    for (int i = 0; i < 60; ++i) manager->Update(0);
    // 60 × 5.5 = 330, with a negative sign for the direction; the angle isn't wrapped into a 0 to
    // 360 range.
    EXPECT_FLOAT_EQ(Shown()->GetProgressAnimation()->GetRotation(), -330);
}

TEST_F(LoadingSpinnerTest, UnloadingShrinksTheWheelOverTenFrames) {
    auto* spinner = new LoadingSpinner("LoadingSpinner");
    Overlay()->AddZBRUpdatable(spinner, "LoadingSpinner", false);
    // Lets the growth finish first, because the shrink is expected to start from a scale of 1.
    for (int i = 0; i < 12; ++i) zobrin::Tweener::UpdateTweens();
    // Starts the shrink and leaves the panel in place, so its scale can still be read: 0.7 after
    // the third step.
    spinner->UnLoad();
    for (int frame = 1; frame <= 10; ++frame) {
        zobrin::Tweener::UpdateTweens();
        EXPECT_NEAR(spinner->GetSpinnerPanel()->GetScaleX(), 1 - frame / 10.0f, 1e-5) << frame;
    }
}

// Adds the product's delegate to the scene. It is released before the base teardown removes the
// spinner it may have shown.
class SpinnerDelegateTest : public LoadingSpinnerTest {
protected:
    void SetUp() override {
        LoadingSpinnerTest::SetUp();
        delegate = new lvb::LVBGameDelegate();
    }
    void TearDown() override {
        delegate->release();
        LoadingSpinnerTest::TearDown();
    }
    lvb::LVBGameDelegate* delegate = nullptr;
};

// The name need only contain "LoadingSpinner", and the view gets that plain id whatever stood
// before it. A name with just "Spinner" yields null.
TEST_F(SpinnerDelegateTest, TheProductMakesSpinnersForEveryNameWithLoadingSpinner) {
    zobrin::KSWidgetView* view = delegate->CreateWidgetView("PurchaseLoadingSpinner");
    ASSERT_NE(dynamic_cast<LoadingSpinner*>(view), nullptr);
    EXPECT_EQ(view->GetWidgetId(), "LoadingSpinner");
    // The view was never added to the overlay, so the test has to dispose of it.
    view->Destroy();
    EXPECT_EQ(delegate->CreateWidgetView("Spinner"), nullptr);
}

TEST_F(SpinnerDelegateTest, ASecondShowKeepsTheFirstSpinnerAndReleasesTheNewOne) {
    delegate->OnShowLoadSpinner("");
    LoadingSpinner* first = Shown();
    ASSERT_NE(first, nullptr);
    // Counted once the first spinner is up, so that anything the second show creates and keeps
    // would raise the number.
    const long alive = engine::Object::liveObjects();
    delegate->OnShowLoadSpinner("Purchase");
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(Overlay()->GetUpdatableCount(), 1u);
    EXPECT_EQ(engine::Object::liveObjects(), alive) << "the unused spinner is not left behind";

    // One hide removes it: hidden at once, gone at the stack's next update.
    delegate->OnHideLoadSpinner("");
    // The hide just queues the removal; the spinner leaves the overlay when the manager updates.
    EXPECT_TRUE(Overlay()->IsInRemovePool("LoadingSpinner"));
    manager->Update(0);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(SpinnerDelegateTest, AHideForAMachinePurchaseLeavesTheSpinnerUp) {
    delegate->OnShowLoadSpinner("");
    delegate->OnHideLoadSpinner("PurchaseMachine");
    // A queued removal takes effect at an update, so without this one the check below would pass
    // even if the hide had been accepted.
    manager->Update(0);
    EXPECT_NE(Shown(), nullptr);
    delegate->OnHideLoadSpinner("Lobby");
    manager->Update(0);
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
