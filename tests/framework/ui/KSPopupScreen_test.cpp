// Popup screens through the queue and the stack: the 30-frame back-eased
// tween-in and the 6-frame linear tween-out, the backdrop at 0.8 of the tween
// value, the scaling about the screen, touches ignored while tweening, the
// reveal at the end of the tween-in, closing with and without a tween, the
// back button with and without a close button, the entry and exit sounds.
#include "framework/ui/KSPopupScreen.h"

#include "audio/AudioRecorder.h"
#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "gl/GLRecorder.h"

#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using zbrtest::RecordingPopup;
using zobrin::KSPopupManager;
using Lines = std::vector<std::string>;

// Records the model-view scale and x translation it is drawn under.
class MatrixProbe final : public zobrin::ZBRDrawable {
public:
    // Reads the matrix while the popup is drawing, so the values are those of the latest draw. A
    // popup that isn't drawn leaves the old ones in place. Element 0 holds the x scale and element
    // 12 the x translation.
    void Draw() override {
        engine::Mat4 m = engine::getMatrix(engine::MatrixMode::ModelView);
        scale = m.m[0];
        translateX = m.m[12];
        ++draws;
    }
    // Empty because the probe is a member of the fixture, not a heap object: a popup that destroys
    // its children must leave it intact.
    void Destroy() override {}
    float scale = 0, translateX = 0;
    int draws = 0;
};

// A touchable that counts the touch-downs it is offered.
class TouchProbe final : public zobrin::ZBRTouchable {
public:
    void EnableTouch() override {}
    void DisableTouch() override {}
    // The comma expression counts the touch first and then returns true, so the probe claims each
    // touch-down it is offered.
    bool HandleTouchAtX(int, int) override { return ++downs, true; }
    bool HandleTouchMoveAtX(int, int) override { return false; }
    bool HandleTouchEndAtX(int, int) override { return false; }
    int downs = 0;
};

// The probes belong to the fixture and are shared by every popup made through Open. With two
// popups up, scale and translateX come from whichever drew last, and touch.downs adds up touches
// from both.
class KSPopupScreenTest : public zbrtest::ScreenTestScene {
protected:
    // The probes are attached before AddPopup, since content is loaded inside that call: the first
    // test finds LoadContent in the log as soon as Open returns. The manager then holds the popup,
    // so the tests don't release the returned pointer.
    RecordingPopup* Open(const std::string& name, bool tween = true, bool overlay = false) {
        auto* popup = new RecordingPopup(name, &log, tween);
        popup->addDisplayChild(&probe);
        popup->AddToInteractiveList(&touch);
        KSPopupManager::GetInstance()->AddPopup(popup, overlay);
        return popup;
    }
    // The alpha of the backdrop when the frame's first draw is a black fill, else -1.
    static float BackdropAlpha() {
        // The backdrop has to be the frame's first draw to be found here, which also shows that it
        // lies beneath the popup's content. The value -1 can't be confused with a real alpha, not
        // even with 0 at the start of a tween.
        const auto& calls = gl::hosttest::DrawCalls();
        if (calls.empty()) return -1;
        const auto& v = gl::hosttest::Corner(calls.front(), 0);
        return v.r + v.g + v.b == 0 ? v.a : -1;
    }
    MatrixProbe probe;
    TouchProbe touch;
};

// Steps one frame at a time and ties the backdrop, the matrix and touch handling to the same tween
// value, so a change to the easing curve alone wouldn't upset those three checks.
TEST_F(KSPopupScreenTest, TweensInOverThirtyFramesWithTheBackdropAtEightTenthsOfTheValue) {
    RecordingPopup* popup = Open("P");
    EXPECT_EQ(log, (Lines{"P:LoadContent"}));
    EXPECT_FLOAT_EQ(popup->getTweenValue(), 0);
    EXPECT_TRUE(popup->IsPopUpTweening());

    float highest = 0;
    bool touchedDuringOvershoot = false;
    // Thirty frames carry the value to 1; the thirty-first is there for the completion step, in
    // which the reveal is logged.
    for (int frame = 1; frame <= 31; ++frame) {
        Frame();
        const float s = popup->getTweenValue();
        highest = std::max(highest, s);
        // The factor holds during the overshoot as well: a value of 1.1 would give an alpha of
        // 0.88.
        EXPECT_NEAR(BackdropAlpha(), 0.8f * s, 1e-5) << "frame " << frame;
        EXPECT_NEAR(probe.scale, s, 1e-5) << "frame " << frame;
        // Scaling about x = 480 maps x to s × x + 480 × (1 − s), so at s = 0.5 the translation is
        // 240 and at s = 1 it is gone. During the overshoot it turns negative.
        EXPECT_NEAR(probe.translateX, 480 * (1 - s), 1e-3) << "frame " << frame;
        // The count is compared before and after because touch.downs keeps growing over the loop.
        // The touch-up follows so that each frame begins with no touch held.
        const int before = touch.downs;
        manager->HandleTouchAtX(10, 10);
        manager->HandleTouchEndAtX(10, 10);
        const bool taken = touch.downs > before;
        EXPECT_EQ(taken, s >= 1) << "touches are ignored only while the value is below 1, frame " << frame;
        if (s > 1) touchedDuringOvershoot = taken;
        // Pins the value to 1 from frame 30 on. For earlier frames both sides are s, so the curve
        // is left open there.
        EXPECT_FLOAT_EQ(s, frame >= 30 ? 1 : s) << "frame " << frame;
        // The tween engine completes a tween at the step after its last value.
        EXPECT_EQ(Matching("P:ScreenRevealed").size(), frame == 31 ? 1u : 0u) << "frame " << frame;
    }
    EXPECT_GT(highest, 1.0f) << "the back ease overshoots";
    EXPECT_TRUE(touchedDuringOvershoot);
    EXPECT_FLOAT_EQ(popup->getTweenValue(), 1);
    EXPECT_FALSE(popup->IsPopUpTweening());
}

// Follows a close through its three stages: exiting while the value falls, exited once it has
// reached 0, destroyed a frame later.
TEST_F(KSPopupScreenTest, TheBottomPopupTweensOutOverSixFramesThenLeaves) {
    zbrtest::CountingPopupDelegate delegate;
    KSPopupManager::GetInstance()->SetNotificationDelegate(&delegate);
    // A reference, because the popup is given the address and the flag has to be readable after
    // the popup is gone.
    bool& gone = destroyed[0];
    auto* popup = new RecordingPopup("P", &log, true, &gone);
    KSPopupManager::GetInstance()->AddPopup(popup, false);
    // The tween-in must have reached 1 first, as the expected values below start from there.
    Frames(30);
    EXPECT_EQ(delegate.opened, 1);
    log.clear();

    // The delegate is told of the close at the request, before the first tween-out frame, not when
    // the popup disappears.
    popup->ClosePopUp();
    EXPECT_TRUE(popup->getExitingPopUp());
    EXPECT_EQ(delegate.closed, 1);
    // A second close request through the back button starts no second tween-out.
    manager->HandleBackButton();
    // Linear steps of a sixth: after frame n the value is 1 − n / 6, so 5/6 after the first and 0
    // after the sixth.
    const float expected[] = {5 / 6.0f, 4 / 6.0f, 3 / 6.0f, 2 / 6.0f, 1 / 6.0f, 0};
    for (float value : expected) {
        Frame();
        EXPECT_NEAR(popup->getTweenValue(), value, 1e-5);
        // Still alive in the sixth frame too, although the value is 0 by then. Reading popup after
        // the loop depends on this.
        EXPECT_FALSE(gone);
    }
    EXPECT_EQ(Matching("P:TweenOut").size(), 1u);
    EXPECT_TRUE(popup->getExited()) << "exits from its Draw once the value is 0";
    Frame();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(KSPopupManager::GetInstance()->PollIdleStatus());
}

// Without a tween the value is 1 before any frame has run, so touches get through from the first
// frame.
TEST_F(KSPopupScreenTest, AnUntweenedPopupIsOpenAtOnceAndLeavesAtOnce) {
    RecordingPopup* popup = Open("U", false);
    EXPECT_FLOAT_EQ(popup->getTweenValue(), 1);
    Frame();
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.8f);
    EXPECT_FLOAT_EQ(probe.scale, 1) << "no scaling without the tween";
    manager->HandleTouchAtX(1, 1);
    manager->HandleTouchEndAtX(1, 1);
    EXPECT_EQ(touch.downs, 1);
    // Longer than the 31 frames a tweened popup needs for its reveal, so a late one would show up
    // in the log.
    Frames(40);
    EXPECT_TRUE(Matching("U:ScreenRevealed").empty()) << "no tween, no reveal";

    popup->ClosePopUp();
    // Exited is set inside ClosePopUp itself, without passing through the exiting state or waiting
    // for a Draw. Removal from the stack still takes the next frame.
    EXPECT_TRUE(popup->getExited());
    EXPECT_FALSE(popup->getExitingPopUp());
    Frame();
    EXPECT_EQ(manager->GetScreenCount(), 0);
}

// Covers a popup with an overlay popup and then uncovers it. The value runs up again, which
// affects the backdrop and touches, while the matrix stays unscaled because the popup was made
// without a tween.
TEST_F(KSPopupScreenTest, AnUntweenedPopupUncoveredRunsTheTweenInAgainWithoutScaling) {
    RecordingPopup* below = Open("Below", false);
    Frame();
    // The overlay flag puts this popup on the stack while the first is still open, hence index 1;
    // it doesn't wait for the first to close.
    RecordingPopup* over = Open("Over", true, true);
    EXPECT_EQ(over->getStackIndex(), 1);
    Frame();
    EXPECT_TRUE(below->getTweenAgain()) << "covered: not drawn";
    Frames(30);
    over->ClosePopUp();  // index 1: no tween-out
    EXPECT_TRUE(over->getExited());
    EXPECT_TRUE(Matching("Over:TweenOut").empty());
    Frame();  // the overlay popup leaves
    // Cleared between the two frames so that the single Draw counted below belongs to the frame
    // after the overlay popup has left.
    log.clear();
    Frame();  // uncovered
    EXPECT_EQ(Matching("Below:Draw").size(), 1u);
    EXPECT_FALSE(below->getTweenAgain());
    EXPECT_LT(BackdropAlpha(), 0.8f) << "the backdrop fades in again";
    // The probe is a child of both popups, but Below is the one drawing now, so this is its scale.
    EXPECT_FLOAT_EQ(probe.scale, 1);
    const int before = touch.downs;
    manager->HandleTouchAtX(1, 1);
    manager->HandleTouchEndAtX(1, 1);
    EXPECT_EQ(touch.downs, before) << "ignored until the value is back at 1";
}

TEST_F(KSPopupScreenTest, WithoutTheBackdropNothingIsDimmed) {
    RecordingPopup* popup = Open("P", false);
    // Set after the popup was added and before its first frame, so the switch is read at drawing
    // time. The probes issue no draw calls of their own that could pass for a backdrop.
    popup->setShowBlackBG(false);
    Frame();
    EXPECT_EQ(BackdropAlpha(), -1);
}

// One row of the back button test; label is printed when the row fails.
struct BackCase {
    const char* label;
    bool hasCloseButton, visible, disabled, closes;
};

class KSPopupScreenBackTest : public KSPopupScreenTest, public ::testing::WithParamInterface<BackCase> {};

// The popup has no tween, so a single frame after the back button is enough to tell a close from a
// refusal.
TEST_P(KSPopupScreenBackTest, TheBackButtonClosesUnlessTheCloseButtonIsHiddenOrDisabled) {
    const BackCase& c = GetParam();
    bool& gone = destroyed[0];
    auto* popup = new RecordingPopup("P", &log, false, &gone);
    KSPopupManager::GetInstance()->AddPopup(popup, false);
    auto* button = new zobrin::KSButton();
    popup->addDisplayChild(button);
    // The button is a child of the popup in every row, but it affects the back button only when
    // registered here. The first row shows this: its button is hidden and disabled, and the popup
    // still closes.
    if (c.hasCloseButton) popup->setCloseButton(button);
    button->SetVisible(c.visible);
    if (c.disabled) button->DisableButton();
    Frame();
    manager->HandleBackButton();
    Frame();
    EXPECT_EQ(gone, c.closes) << c.label;
}

INSTANTIATE_TEST_SUITE_P(CloseButton, KSPopupScreenBackTest,
                         ::testing::Values(BackCase{"no close button", false, false, true, true},
                                           BackCase{"usable close button", true, true, false, true},
                                           BackCase{"hidden close button", true, false, false, false},
                                           BackCase{"disabled close button", true, true, true, false}));

TEST_F(KSPopupScreenTest, EntryAndExitSoundsPlayOnlyWhenNamedAndEnabled) {
    // Drops calls recorded earlier, since the test compares the whole list of audio calls.
    engine::hosttest::resetAudio();
    RecordingPopup* silent = Open("Silent", false);  // names still empty
    silent->ClosePopUp();
    Frame();
    EXPECT_TRUE(engine::hosttest::audioCalls().empty());

    // The names are static, so they apply to every popup opened from here on, not to a single
    // instance.
    zobrin::KSPopupScreen::_popupEntrySound = "PopupEntry.mp3";
    zobrin::KSPopupScreen::_popupExitSound = "PopupExit.mp3";
    RecordingPopup* loud = Open("Loud", false);
    loud->ClosePopUp();
    Frames(2);
    auto* muted = new RecordingPopup("Muted", &log, false);
    // Sounds must be off before AddPopup, which is where the entry sound would start. Open adds
    // the popup itself, so this one is built by hand.
    muted->setPopupTweenSoundsEnabled(false);
    KSPopupManager::GetInstance()->AddPopup(muted, false);
    muted->ClosePopUp();
    Frames(2);
    std::vector<std::string> played;
    for (const auto& call : engine::hosttest::audioCalls()) played.push_back(call.action + " " + call.path);
    // Both entries come from Loud, which shows that the sounds don't depend on a tween. Muted adds
    // nothing on entry or exit, though the names are set by then.
    EXPECT_EQ(played, (std::vector<std::string>{"playEffect PopupEntry.mp3", "playEffect PopupExit.mp3"}));
}

}  // namespace
