// The gifting introduction popup: what its layouts build, the box floating
// between its two marks, the turning glow, rays and stars, Accept (once
// only) opening the box and then the gift center and the lobby's hand
// animation, and its unload taking only its own tweens.
#include "gifting/GiftingSurfacingPopup.h"

#include "audio/AudioRecorder.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "support/GiftCenterTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lvb::GiftingSurfacingPopup;

// Counts effect plays of exactly this path since the last resetAudio; other audio actions and
// other sounds are left out. The fixture resets the record before it makes the popup, so an
// expected 1 means once in the popup's whole life, loading included.
int Plays(const std::string& sound) {
    int plays = 0;
    for (const engine::hosttest::AudioCall& call : engine::hosttest::audioCalls())
        if (call.action == "playEffect" && call.path == sound) ++plays;
    return plays;
}

// A tween target of another screen.
class OtherScreen : public engine::Object {
public:
    // Counts its steps, so a test can tell a tween that still runs from one that was removed.
    void Step(engine::Object*) { ++steps; }
    void Done() {}
    int steps = 0;
};

class GiftingSurfacingPopupTest : public zbrtest::GiftCenterTest {
protected:
    void SetUp() override {
        GiftCenterTest::SetUp();
        // Tweens and audio are cleared before the popup exists. Done after AddPopup, the clearing
        // would also drop the popup's own float and the two sounds it plays on loading.
        zobrin::Tweener::RemoveAllTweens();
        engine::hosttest::resetAudio();
        popup = new GiftingSurfacingPopup();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        // One frame runs here so that each test body finds the popup with its scene already built.
        HubTest::Frame();
    }
    void TearDown() override {
        // The tweens go before the base fixture is torn down, so none is left over to step this
        // test's objects in the next test.
        zobrin::Tweener::RemoveAllTweens();
        GiftCenterTest::TearDown();
    }
    // Frames with the tweens stepped, as the game layer runs them.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The tweens step ahead of the frame, so after Frames(n) each running tween has had n
            // steps.
            zobrin::Tweener::UpdateTweens();
            HubTest::Frame();
        }
    }
    GiftingSurfacingPopup* popup = nullptr;  // the popup queue's
};

TEST_F(GiftingSurfacingPopupTest, LoadingBuildsTheSceneAndStartsTheBoxFloating) {
    ASSERT_NE(popup->GetBox(), nullptr);
    ASSERT_NE(popup->GetConfetti(), nullptr);
    ASSERT_NE(popup->GetGlow(), nullptr);
    ASSERT_NE(popup->GetRays(), nullptr);
    for (int i = 0; i < GiftingSurfacingPopup::kStarCount; ++i) EXPECT_NE(popup->GetStar(i), nullptr) << i;
    EXPECT_FLOAT_EQ(popup->GetGlow()->GetScaleFromCenter(), 2);
    EXPECT_FLOAT_EQ(popup->GetRays()->GetScaleFromCenter(), 2);
    EXPECT_FALSE(popup->GetConfettiShown()) << "the confetti waits for Accept";
    EXPECT_FLOAT_EQ(popup->GetConfetti()->GetCenterX(), popup->GetBox()->GetCenterX());
    EXPECT_EQ(Plays("BG_SFX.mp3"), 1);
    EXPECT_EQ(Plays("Box_appear.mp3"), 1);

    const float rest = popup->GetBoxRestY();
    // The box swings five units to either side of its rest height. After kFloatFrames + 2 steps it
    // is close to rest + 5, and another kFloatFrames steps bring it close to rest - 5. The
    // half-unit tolerance absorbs the two extra steps, which already belong to the next leg.
    Frames(GiftingSurfacingPopup::kFloatFrames + 2);
    EXPECT_NEAR(popup->GetBox()->GetCenterY(), rest + 5, 0.5f) << "the first leg rises";
    Frames(GiftingSurfacingPopup::kFloatFrames);
    EXPECT_NEAR(popup->GetBox()->GetCenterY(), rest - 5, 0.5f) << "then it sinks below its rest";
}

TEST_F(GiftingSurfacingPopupTest, TheStarsTurnTenDegreesAheadOfTheGlow) {
    const float glow = popup->GetGlow()->GetRotation();
    // Three steps turn the glow by three degrees, one per frame. Rays and stars are compared with
    // the glow's present angle and not with their own start, which checks the link between them: a
    // glow at 3 means rays at 3 and stars at 13.
    Frames(3);
    EXPECT_FLOAT_EQ(popup->GetGlow()->GetRotation(), glow + 3);
    EXPECT_FLOAT_EQ(popup->GetRays()->GetRotation(), popup->GetGlow()->GetRotation());
    for (int i = 0; i < GiftingSurfacingPopup::kStarCount; ++i)
        EXPECT_FLOAT_EQ(popup->GetStar(i)->GetRotation(), popup->GetGlow()->GetRotation() + 10) << i;
}

TEST_F(GiftingSurfacingPopupTest, AcceptOpensTheBoxOnceThenTheGiftCenterAndTheHandAnimation) {
    zbrtest::NotificationCatcher hand(GiftingSurfacingPopup::kHandAnimationNotification);
    Frames(40);  // into the first leg
    popup->AcceptButtonCLicked();
    popup->AcceptButtonCLicked();
    EXPECT_TRUE(popup->GetAccepted());
    EXPECT_TRUE(popup->GetConfettiShown());
    EXPECT_EQ(Plays("Accept.mp3"), 1) << "a second press does nothing";
    EXPECT_EQ(Plays("Box_Open.mp3"), 0);
    // Accept by itself asks for no popup. The gift center and the hand animation come later, when
    // the opening has run, which the next 32 frames allow for.
    EXPECT_TRUE(product->popupsAsked.empty());

    Frames(32);
    // Counts this one name instead of comparing the list, so other popups asked for meanwhile
    // would not matter.
    EXPECT_EQ(std::count(product->popupsAsked.begin(), product->popupsAsked.end(), "GiftCenterPopup"), 1);
    EXPECT_EQ(hand.Count(), 1u);
    EXPECT_EQ(Plays("Box_Open.mp3"), 0) << "the opening's sound check never matches";
}

TEST_F(GiftingSurfacingPopupTest, TheBoxStopsFloatingOnceItsLegEndsAfterAccept) {
    // Each leg's end starts the next one until Accept.
    Frames(10);
    // With the running leg removed, a move in the next step can come only from the leg that
    // OnBoxUpdateComplete starts.
    zobrin::Tweener::RemoveTweensInAScreen(popup);
    popup->OnBoxUpdateComplete();
    float y = popup->GetBox()->GetCenterY();
    zobrin::Tweener::UpdateTweens();
    EXPECT_NE(popup->GetBox()->GetCenterY(), y) << "a new leg runs";

    popup->AcceptButtonCLicked();
    zobrin::Tweener::RemoveTweensInAScreen(popup);  // the running leg and the opening, as if both ended
    popup->OnBoxUpdateComplete();
    y = popup->GetBox()->GetCenterY();
    zobrin::Tweener::UpdateTweens();
    EXPECT_FLOAT_EQ(popup->GetBox()->GetCenterY(), y) << "no leg after Accept";
}

TEST_F(GiftingSurfacingPopupTest, ClosingTakesOnlyThePopupsOwnTweens) {
    auto* other = new OtherScreen();
    zobrin::Tweener::AddTween("EaseNone", 0, 1, 600, other, engine::callfunc_selector(&OtherScreen::Done),
                              engine::callfuncO_selector(&OtherScreen::Step), 0);
    popup->UnloadContent();
    // The height is read after the unload and compared across a single step, so a float that
    // survived the unload would show as a difference.
    const float y = popup->GetBox()->GetCenterY();
    zobrin::Tweener::UpdateTweens();
    EXPECT_EQ(other->steps, 1) << "another screen's tween runs on";
    EXPECT_FLOAT_EQ(popup->GetBox()->GetCenterY(), y) << "the popup's float is gone";
    // The tween is taken out before the object is released, so the tweener is not left with a
    // target this test has given up.
    zobrin::Tweener::RemoveTweensInAScreen(other);
    other->release();
}

}  // namespace
