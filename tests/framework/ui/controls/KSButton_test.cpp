// The push button: taps through its states with sound and callback, presses
// cancelled by sliding off, disabled and invisible buttons passing touches
// on, translation and parallax hit tests, callback values, the generic sound,
// the disabled tint and state frames, and the pulse with its delay.
#include "framework/ui/controls/KSButton.h"

#include "audio/AudioRecorder.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRInteractionHandler.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/layoutData.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zobrin::KSButton;
using zobrin::Tweener;

// Receives the taps.
class TapTarget : public engine::Object {
public:
    // Values are stored as bare pointers, null included, so a test can compare how many taps came
    // in, in which order and with which object. Nothing is retained here; the test keeps the
    // values alive.
    void OnTap(engine::Object* value) { values.push_back(value); }
    std::vector<engine::Object*> values;
};

class KSButtonTest : public zbrtest::UITestScene {
protected:
    void TearDown() override {
        // The generic sound is shared by the whole class and copied into each button when it is
        // made. Without this reset, a test that sets it would give its sound to the buttons of the
        // next test.
        KSButton::SetGenericButtonSound("");
        UITestScene::TearDown();
    }
    // A 100 × 40 button centred at (200, 100) that taps `target`.
    KSButton* MakeButton(engine::Object* value = nullptr) {
        // InitializeSimple sets the size and SetCenter then places it, so the button covers x 150
        // to 250 and y 80 to 120. The touch points in the tests below are chosen against these
        // edges. The pool owns the button, so tests don't delete it.
        auto* button = new KSButton(&target, engine::callfuncO_selector(&TapTarget::OnTap), value);
        button->autorelease();
        button->InitializeSimple(0, 0, 100, 40, nullptr);
        button->SetCenter(200, 100);
        return button;
    }
    // A button of the fixture sheet's three-frame animation.
    static KSButton* LayoutButton() {
        // The sheet comes first because the layout call below names an image inside it.
        LoadSheet("Reward_00");
        zobrin::layoutData entry;
        entry.type = "Button";
        entry.name = "okButton";
        entry.x = 200;
        entry.y = 100;
        entry.w = 40;
        entry.h = 40;
        KSButton* button =
            zobrin::CreateObjectFromLayout<KSButton>(engine::String::create("Reward_00/glow"), entry, true);
        button->autorelease();
        return button;
    }
    static size_t EffectsPlayed(const std::string& path) {
        size_t count = 0;
        for (const auto& call : engine::hosttest::audioCalls()) {
            // Looped calls, other actions and other paths are left out, so the result is the
            // number of times this one sound was started.
            if (call.action == "playEffect" && call.path == path && !call.loop) ++count;
        }
        return count;
    }
    // One frame: draw (the pulse), then the tweens.
    static void Frame(KSButton* button) {
        // Draw decides whether a pulse starts and UpdateTweens then moves the scale. In this order
        // a pulse shows a scale above 1 in the very frame that starts it, which is why the pulse
        // tests expect their first start at frame 1.
        button->Draw();
        Tweener::UpdateTweens();
    }
    TapTarget target;
};

TEST_F(KSButtonTest, ATapHoldsPlaysAndCallsWithTheValue) {
    engine::String* value = engine::String::create("buy");
    KSButton* button = MakeButton(value);
    button->setButtonSound("tap.mp3");
    EXPECT_TRUE(button->HandleTouchAtX(210, 105));
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateHeld);
    EXPECT_TRUE(button->isHeld());
    // The sound belongs to the press and the callback to the release: one effect has played here
    // while the target has heard nothing. The count is checked again after the release to show
    // that no second sound is added.
    EXPECT_EQ(EffectsPlayed("tap.mp3"), 1u);
    EXPECT_TRUE(target.values.empty());
    // (220, 110) is still inside 150 to 250 by 80 to 120, so the finger may wander over the button
    // without losing the press.
    EXPECT_TRUE(button->HandleTouchMoveAtX(220, 110));
    EXPECT_TRUE(button->HandleTouchEndAtX(220, 110));
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateNormal);
    EXPECT_FALSE(button->isHeld());
    EXPECT_EQ(target.values, std::vector<engine::Object*>{value});
    EXPECT_EQ(EffectsPlayed("tap.mp3"), 1u);
}

TEST_F(KSButtonTest, PressesThatLeaveTheButtonAreCancelled) {
    KSButton* button = MakeButton();
    // Down, off, back on, up on the button.
    EXPECT_TRUE(button->HandleTouchAtX(200, 100));
    // x 400 is past the right edge at 250. The move returns false and drops the hold at once, and
    // coming back does not restore it, so the release on the button is refused as well.
    EXPECT_FALSE(button->HandleTouchMoveAtX(400, 100));
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateNormal);
    EXPECT_FALSE(button->HandleTouchMoveAtX(200, 100));
    EXPECT_FALSE(button->HandleTouchEndAtX(200, 100));
    // Down, up outside.
    EXPECT_TRUE(button->HandleTouchAtX(200, 100));
    // No move comes before this release, so the end handler has to test the point itself and can't
    // rely on an earlier cancel.
    EXPECT_FALSE(button->HandleTouchEndAtX(400, 100));
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateNormal);
    // Down outside, slide onto it, up.
    EXPECT_FALSE(button->HandleTouchAtX(400, 100));
    EXPECT_FALSE(button->HandleTouchMoveAtX(200, 100));
    EXPECT_FALSE(button->HandleTouchEndAtX(200, 100));
    EXPECT_TRUE(target.values.empty());
}

TEST_F(KSButtonTest, DisabledAndInvisibleButtonsPassTheTouchOn) {
    KSButton* front = MakeButton(engine::String::create("front"));
    engine::String* backValue = engine::String::create("back");
    KSButton* back = MakeButton(backValue);
    zobrin::ZBRInteractionHandler list;
    list.AddToInteractiveList(front);
    list.AddToInteractiveList(back);
    // Variant 0 disables the front button, variant 1 hides it. Both buttons cover the same area,
    // so the touch at (200, 100) would hit either of them.
    for (int variant = 0; variant < 2; ++variant) {
        target.values.clear();
        // Both settings are restored first, so that variant 1 tests a hidden button that is
        // enabled and not one still disabled by variant 0.
        front->EnableButton();
        front->SetVisible(true);
        if (variant == 0) front->DisableButton();
        if (variant == 1) front->SetVisible(false);
        EXPECT_TRUE(list.HandleTouchAtX(200, 100)) << variant;
        // Hiding is not a button state: the hidden button still reports normal, and it is the
        // visibility alone that keeps the touch from it.
        EXPECT_EQ(front->getCurrentState(),
                  variant == 0 ? zobrin::kButtonStateDisabled : zobrin::kButtonStateNormal);
        EXPECT_FALSE(front->HandleTouchMoveAtX(200, 100));
        EXPECT_TRUE(list.HandleTouchEndAtX(200, 100)) << variant;
        // The list must hold the back value and nothing else; a tap that also reached the front
        // button would add a second entry.
        EXPECT_EQ(target.values, std::vector<engine::Object*>{backValue}) << variant;
    }
}

TEST_F(KSButtonTest, DisablingMidPressDropsTheTap) {
    KSButton* button = MakeButton();
    EXPECT_TRUE(button->HandleTouchAtX(200, 100));
    // Disabling replaces the held state, and the release only calls back for a held button, so the
    // press that was under way ends without a tap.
    button->DisableButton();
    EXPECT_FALSE(button->isHeld());
    EXPECT_FALSE(button->HandleTouchEndAtX(200, 100));
    EXPECT_TRUE(target.values.empty());
    // A touch list switching everything off and on reaches the button.
    zobrin::ZBRInteractionHandler list;
    list.AddToInteractiveList(button);
    list.EnableAllInteractions();
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateNormal);
    list.DisableAllInteractions();
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateDisabled);
    EXPECT_FALSE(list.HandleTouchAtX(200, 100));
}

TEST_F(KSButtonTest, TranslationAndParallaxMoveTheHitArea) {
    KSButton* button = MakeButton();
    // A scroller moved the content up by 120.
    button->SetTranslationY(120);
    // The hit area moves with the offset, from y 80 to 120 up to y 200 to 240. The old centre at y
    // 100 now misses and y 220 is the new centre.
    EXPECT_FALSE(button->HandleTouchAtX(200, 100));
    EXPECT_TRUE(button->HandleTouchAtX(200, 220));
    // Clears the hold left by the press above, so the parallax checks start from a normal button
    // with no offset.
    button->EnableButton();
    button->SetTranslationY(0);
    // Layer 2 with the camera at x 100: the point moves by 50.
    zobrin::EngineUtils::GetInstance()->setCameraX(100);
    // x 120 lies left of the edge at 150. Once the layer adds 50, the same point counts as 170 and
    // hits.
    EXPECT_FALSE(button->ContainsPoint(120, 100));
    button->SetObjectLayer(2);
    EXPECT_TRUE(button->ContainsPoint(120, 100));
    zobrin::EngineUtils::GetInstance()->setScreenZoomFactor(2);
    // (50 + 300) / 2 = 175.
    EXPECT_TRUE(button->ContainsPoint(300, 200));
    // With the zoom, x 120 becomes (50 + 120) / 2 = 85, left of the edge at 150, so the point that
    // hit before the zoom now misses.
    EXPECT_FALSE(button->ContainsPoint(120, 100));
}

TEST_F(KSButtonTest, CallbackValueRules) {
    engine::String* other = engine::String::create("other");
    KSButton* button = MakeButton();
    // A full press and release at the centre, so each call adds exactly one value to the current
    // target's list.
    auto tap = [button]() {
        button->HandleTouchAtX(200, 100);
        button->HandleTouchEndAtX(200, 100);
    };
    tap();
    // Passing the button itself only sets the flag and leaves the stored value null. The tap still
    // delivers the button, without the button having to keep a counted reference to itself.
    button->setCallbackValue(button);
    EXPECT_TRUE(button->getReturnSelf());
    EXPECT_EQ(button->getCallbackValue(), nullptr);
    tap();
    unsigned before = other->retainCount();
    button->setCallbackValue(other);
    // The button holds one reference to its value, and a real value also switches the flag off
    // again.
    EXPECT_EQ(other->retainCount(), before + 1);
    EXPECT_FALSE(button->getReturnSelf());
    tap();
    // Going back to returning itself must give up the reference to the old value, which the count
    // on the next line shows.
    button->ReturnSelf();
    EXPECT_EQ(other->retainCount(), before);
    // Null does not clear the flag, unlike a real value: the fourth tap below still delivers the
    // button.
    button->setCallbackValue(nullptr);
    tap();
    EXPECT_EQ(target.values, (std::vector<engine::Object*>{nullptr, button, other, button}));
    // Replacing the target and function keeps taps going to the new pair.
    TapTarget second;
    button->ChangeTargetFunction(&second, engine::callfuncO_selector(&TapTarget::OnTap), other);
    tap();
    EXPECT_EQ(second.values, std::vector<engine::Object*>{other});
}

TEST_F(KSButtonTest, ButtonsWithoutATargetIgnoreTaps) {
    auto* button = new KSButton();
    button->autorelease();
    button->InitializeSimple(0, 0, 100, 40, nullptr);
    button->SetCenter(200, 100);
    // The touch is taken even though there is nobody to tell. Both handlers return true, and the
    // missing target only skips the callback.
    EXPECT_TRUE(button->HandleTouchAtX(200, 100));
    EXPECT_TRUE(button->HandleTouchEndAtX(200, 100));
    // A target without a function is no callback either.
    button->SetCallback(&target, nullptr);
    EXPECT_TRUE(button->HandleTouchAtX(200, 100));
    EXPECT_TRUE(button->HandleTouchEndAtX(200, 100));
    EXPECT_TRUE(target.values.empty());
}

TEST_F(KSButtonTest, EachButtonCopiesTheGenericSoundWhenMade) {
    KSButton* early = MakeButton();
    KSButton::SetGenericButtonSound("button_tap.mp3");
    KSButton* late = MakeButton();
    EXPECT_EQ(early->getButtonSound(), "");
    EXPECT_EQ(late->getButtonSound(), "button_tap.mp3");
    // An empty sound name makes no audio call at all, so the recorder stays empty and not merely
    // free of one path.
    early->HandleTouchAtX(200, 100);
    EXPECT_TRUE(engine::hosttest::audioCalls().empty());
    late->HandleTouchAtX(200, 100);
    EXPECT_EQ(EffectsPlayed("button_tap.mp3"), 1u);
    // The copy is made once, at construction. Changing the generic sound later leaves existing
    // buttons with the one they had.
    KSButton::SetGenericButtonSound("other.mp3");
    EXPECT_EQ(late->getButtonSound(), "button_tap.mp3");
}

TEST_F(KSButtonTest, DisabledTintOnlyWithTheColourCode) {
    KSButton* button = MakeButton();
    button->DisableButton();
    engine::Color4F colour = button->GetColor();
    EXPECT_EQ(colour.r, 1);
    // Setting the flag does not recolour anything by itself. The second DisableButton call applies
    // the tint, so it must take effect on a button that is already disabled.
    button->setDisableWithColorCode(true);
    button->DisableButton();
    colour = button->GetColor();
    EXPECT_EQ(colour.r, 0.5f);
    EXPECT_EQ(colour.g, 0.5f);
    EXPECT_EQ(colour.b, 0.5f);
    // Only the colour channels are halved; the alpha stays at 1, so a disabled button is darker
    // but not see-through.
    EXPECT_EQ(colour.a, 1);
    button->EnableButton();
    colour = button->GetColor();
    EXPECT_EQ(colour.r, 1);
    EXPECT_EQ(colour.a, 1);
}

TEST_F(KSButtonTest, AnimatedImagesShowTheStateFrame) {
    KSButton* button = LayoutButton();
    ASSERT_TRUE(button->IsAnimated());
    EXPECT_EQ(button->getName(), "okButton");
    EXPECT_EQ(button->GetFrame(), 0);
    ASSERT_TRUE(button->HandleTouchAtX(200, 100));
    // The frame follows the state: 0 for normal, 1 for held and 2 for disabled. A sheet animation
    // for a button therefore needs its frames in this order.
    EXPECT_EQ(button->GetFrame(), 1);
    // Drawing never advances it.
    for (int i = 0; i < 10; ++i) button->Draw();
    EXPECT_EQ(button->GetFrame(), 1);
    button->DisableButton();
    EXPECT_EQ(button->GetFrame(), 2);
    button->EnableButton();
    EXPECT_EQ(button->GetFrame(), 0);
}

TEST_F(KSButtonTest, PulsesGrowAndShrinkEveryDelay) {
    KSButton* button = MakeButton();
    button->setPulseDelay(100);
    button->EnablePulsatingAnimation();
    std::vector<int> starts;
    float largest = 1;
    float previous = 1;
    for (int frame = 1; frame <= 250; ++frame) {
        Frame(button);
        float scale = button->GetScaleFromCenter();
        // A start is the step from exactly 1 to above 1. This works only because each pulse lands
        // back on exactly 1; a small remainder would hide the next start.
        if (previous == 1 && scale > 1) starts.push_back(frame);
        largest = std::max(largest, scale);
        previous = scale;
        // The pulse scales about the centre.
        EXPECT_FLOAT_EQ(button->GetCenterX(), 200);
    }
    // The delay counts frames from one start to the next, not from the end of a pulse: 1 + 100 =
    // 101 and 101 + 100 = 201.
    EXPECT_EQ(starts, (std::vector<int>{1, 101, 201}));
    EXPECT_NEAR(largest, 1.1f, 1e-4);
    // 70 frames after the last start the pulse has ended at scale 1.
    for (int frame = 251; frame <= 270; ++frame) Frame(button);
    EXPECT_FLOAT_EQ(button->GetScaleFromCenter(), 1);
}

TEST_F(KSButtonTest, DisablingMidPulseFinishesThePulseThenStandsStill) {
    KSButton* button = MakeButton();
    button->EnablePulsatingAnimation();
    for (int i = 0; i < 10; ++i) Frame(button);
    button->DisableButton();
    // While disabled, the running tween is still updated and finishes its way back to 1, but the
    // pulse counter stands still, so none of these 300 frames starts a new pulse.
    for (int i = 0; i < 300; ++i) Frame(button);
    EXPECT_FLOAT_EQ(button->GetScaleFromCenter(), 1);
    EXPECT_FALSE(Tweener::IsTweenerActive());
    button->EnableButton();
    // The counter stood at 10; the next pulse waits for the rest of the 180.
    int frames = 0;
    // The limit of 400 makes a pulse that never comes fail the check below and not hang the test.
    while (button->GetScaleFromCenter() == 1 && frames < 400) {
        Frame(button);
        ++frames;
    }
    // Counted from the first frame, the second pulse is due at frame 181 (1 + 180). Ten frames
    // were drawn before the button was disabled, so it comes on the 171st frame after enabling.
    EXPECT_EQ(frames, 171);
}

TEST_F(KSButtonTest, PulseDelaysBelowOneAreTakenAsOne) {
    for (int delay : {0, -5}) {
        KSButton* button = MakeButton();
        button->setPulseDelay(delay);
        EXPECT_EQ(button->getPulseDelay(), 1) << delay;
        button->EnablePulsatingAnimation();
        // A pulse follows the previous one at once.
        std::vector<int> starts;
        float previous = 1;
        for (int frame = 1; frame <= 150; ++frame) {
            Frame(button);
            float scale = button->GetScaleFromCenter();
            if (previous == 1 && scale > 1) starts.push_back(frame);
            previous = scale;
        }
        // With starts 70 to 72 frames apart, 150 frames hold three of them: the third falls
        // between 141 and 145, a fourth not before 211. This is an ASSERT because the lines below
        // index the list.
        ASSERT_EQ(starts.size(), 3u) << delay;
        EXPECT_EQ(starts[0], 1) << delay;
        // Just over the 70 frames of one pulse apart, every time.
        EXPECT_EQ(starts[2] - starts[1], starts[1] - starts[0]) << delay;
        EXPECT_GE(starts[1] - starts[0], 70) << delay;
        EXPECT_LE(starts[1] - starts[0], 72) << delay;
        // The third pulse is still running at frame 150. Its tween is removed so that the next
        // round's updates drive only the new button.
        Tweener::RemoveAllTweens();
    }
}

TEST_F(KSButtonTest, DestructionDropsTweensAndTheValue) {
    engine::String* value = engine::String::create("v");
    unsigned before = value->retainCount();
    // Not autoreleased: the test holds the only reference and gives it up through Destroy below.
    auto* button = new KSButton(&target, engine::callfuncO_selector(&TapTarget::OnTap), value);
    button->InitializeSimple(0, 0, 100, 40, nullptr);
    button->EnablePulsatingAnimation();
    // One frame is needed to start the pulse; without a running tween the check after Destroy
    // would prove nothing.
    Frame(button);
    EXPECT_TRUE(Tweener::IsTweenerActive());
    EXPECT_EQ(value->retainCount(), before + 1);
    button->Destroy();
    EXPECT_EQ(value->retainCount(), before);
    EXPECT_FALSE(Tweener::IsTweenerActive());
    // An update after the button is gone: a tween left behind would write to a destroyed object
    // here.
    Tweener::UpdateTweens();
}

}  // namespace
