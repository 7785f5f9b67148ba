// The welcome bonus's bouncer: what each key of its tween does to a letter and
// to the caption, that values between keys change nothing, and a whole
// 20-frame bounce run through the tween engine.
#include "rewards/welcome/WelcomeBonusBouncer.h"

#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"

#include <gtest/gtest.h>

namespace {

using Bouncer = whitelabel::WelcomeBonus::Bouncer;

// Each test drives a bouncer against one real display object. Tweens live in an engine shared by
// the whole process, so what a test starts there has to be cleared in TearDown.
class WelcomeBonusBouncerTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A new two-frame object, hidden, faint and large, in the bouncer.
    void Fresh() {
        // SetUp makes the first call with object still null; later calls drop the previous object
        // before building the next.
        engine::safeRelease(object);
        object = new zobrin::ZBRBasicObject();
        object->Initialize(false, 0, 2, 2, 20, 20, 0);
        // No key sets scale 7 or alpha 0.25, so finding them afterwards proves that a key left
        // that property alone.
        object->SetVisible(false);
        object->SetAlpha(0.25f);
        object->SetScaleFromCenter(7);
        bouncer.SetObject(object);
    }
    void TearDown() override {
        // Tweens go before the object they animate is released.
        zobrin::Tweener::RemoveAllTweens();
        engine::safeRelease(object);
    }
    zobrin::ZBRBasicObject* object = nullptr;
    Bouncer bouncer;
};

// One row per key and style. Style 0 is the letter's, style 1 the caption's: only style 1 rows
// change alpha, only style 0 rows change the frame.
struct Key {
    float value;
    int style;
    float scale;   // expected scale (7: unchanged)
    float alpha;   // expected alpha (0.25: unchanged)
    bool visible;  // expected visibility
    int frame;     // expected frame after the key, starting from frame 0
};

TEST_F(WelcomeBonusBouncerTest, EachKeyOfTheBounceSetsItsScaleAlphaAndFrame) {
    const Key keys[] = {
        {0.05f, 0, 4, 0.25f, true, 0},
        {0.05f, 1, 4, 0.5f, true, 0},
        {0.15f, 0, 3, 0.25f, false, 0},
        {0.15f, 1, 3, 0.25f, false, 0},
        {0.2f, 0, 2, 0.25f, false, 0},
        {0.2f, 1, 2, 0.8f, false, 0},
        {0.4f, 0, 0.8f, 0.25f, false, 0},
        {0.4f, 1, 0.8f, 1.0f, false, 0},
        {0.5f, 0, 1.2f, 0.25f, false, 1},
        {0.5f, 1, 1.1f, 0.25f, false, 0},
        {0.6f, 0, 7, 0.25f, false, 0},
        {0.6f, 1, 0.9f, 0.25f, false, 0},
        {0.65f, 0, 0.9f, 0.25f, false, 1},
        {0.65f, 1, 7, 0.25f, false, 0},
        {0.7f, 0, 7, 0.25f, false, 0},
        {0.7f, 1, 1.1f, 0.25f, false, 0},
        {0.8f, 0, 1.1f, 0.25f, false, 0},
        {0.8f, 1, 1.0f, 0.25f, false, 0},
        {0.9f, 0, 1.0f, 0.25f, false, 0},
        {0.9f, 1, 7, 0.25f, false, 0},
        // Between keys nothing happens.
        {0.3f, 0, 7, 0.25f, false, 0},
        {0.3f, 1, 7, 0.25f, false, 0},
        {0.55f, 0, 7, 0.25f, false, 0},
        {1.0f, 1, 7, 0.25f, false, 0},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(testing::Message() << "value " << key.value << " style " << key.style);
        // A new object per row keeps rows independent; otherwise the row for 0.6, style 0, would
        // find the 1.1 left by the row before instead of 7.
        Fresh();
        bouncer.setBounceStyle(key.style);
        bouncer.BounceUpdateValue(key.value);
        EXPECT_FLOAT_EQ(object->GetScaleFromCenter(), key.scale);
        EXPECT_FLOAT_EQ(object->GetAlpha(), key.alpha);
        EXPECT_EQ(object->IsVisible(), key.visible);
        EXPECT_EQ(object->GetFrame(), key.frame);
    }
}

// The keys toggle the frame rather than set it: 0.65 gives frame 1 from 0 in the table above, but
// 0 from 1 here. No style is set, so this also relies on a new bouncer behaving as a letter.
TEST_F(WelcomeBonusBouncerTest, TheFrameSwitchesBackAndForth) {
    bouncer.BounceUpdateValue(0.5f);
    EXPECT_EQ(object->GetFrame(), 1);
    bouncer.BounceUpdateValue(0.65f);
    EXPECT_EQ(object->GetFrame(), 0);
}

TEST_F(WelcomeBonusBouncerTest, AWholeBounceSettlesAtItsSizeAfterTwentyFrames) {
    for (int style : {Bouncer::kLetterStyle, Bouncer::kCaptionStyle}) {
        SCOPED_TRACE(style);
        // Both styles share one object, so its state is reset by hand. Alpha starts at 0 so that
        // the caption's fade to 1 differs from the letter, which stays at 0.
        object->SetScaleFromCenter(7);
        object->SetVisible(false);
        object->SetAlpha(0);
        object->SetFrame(0);
        bouncer.setBounceStyle(style);
        bouncer.StartAnimation();
        for (int frame = 0; frame < Bouncer::kBounceFrames; ++frame) zobrin::Tweener::UpdateTweens();
        EXPECT_FLOAT_EQ(object->GetScaleFromCenter(), 1.0f);
        EXPECT_TRUE(object->IsVisible());
        // The letter's frame went over and back; the caption faded in.
        EXPECT_EQ(object->GetFrame(), 0);
        EXPECT_FLOAT_EQ(object->GetAlpha(), style == Bouncer::kCaptionStyle ? 1.0f : 0.0f);
        // The engine is expected to be idle only after one update beyond the bounce's own frames.
        zobrin::Tweener::UpdateTweens();
        EXPECT_FALSE(zobrin::Tweener::IsTweenerActive());
    }
}

TEST_F(WelcomeBonusBouncerTest, ABouncerWithoutObjectIgnoresItsKeys) {
    // A separate bouncer is needed because the fixture's already holds an object. Passing means
    // that none of these calls crashes.
    Bouncer empty;
    empty.SetVisible(true);
    empty.SetAlpha(1);
    for (float value : {0.05f, 0.5f, 0.65f}) empty.BounceUpdateValue(value);
    empty.AddEffect();
    EXPECT_EQ(empty.GetObject(), nullptr);
}

}  // namespace
